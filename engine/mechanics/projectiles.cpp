#include "mechanics/projectiles.h"

#include <array>
#include <string>

#include "core/battle.h"
#include "core/parameter_rows.h"
#include "core/picture_codes.h"
#include "core/sound_codes.h"
#include "util/text_util.h"
#include "mechanics/neighbourhood.h"

namespace zentrik {

namespace {

// One row of the hit table: the parameter entries a victim suffers and the
// launcher earns, and the two halves of the narrative line around the
// launcher's name.
struct HitRow {
    int damageIndex, burnIndex, pointsIndex;
    const char* before;
    const char* after;
};

// What tells a missile from a grenade: its fields in the unit record, its
// script records, its flight picture (one per heading for a missile) and its
// hit table (index 0 shield down, 1 shield up).
struct ProjectileKind {
    record::Code flies;
    record::Code detonates;
    int flightPicture;
    bool pictureFacesHeading;
    int16_t Unit::*active;
    int16_t Unit::*x;
    int16_t Unit::*y;
    int16_t Unit::*heading;
    bool hasFuse;
    bool destroysTrees;
    std::array<HitRow, 2> direct;
    std::array<HitRow, 2> fragments;
};

const ProjectileKind kMissile{
    record::kMissileFlies,
    record::kMissileDetonates,
    picture::kMissileNorth,
    true,
    &Unit::missileActive,
    &Unit::missileX,
    &Unit::missileY,
    &Unit::missileHeading,
    false,
    true,
    {{{param::kMissileHitOpen, param::kMissileHitOpen, param::kMissileHitOpen, " is crushed by ",
       "'s misile direct hit doing "},
      {param::kMissileHitShielded, param::kMissileHitShielded, param::kMissileHitShielded,
       " protected by shield is slammed by ", "'s misile direct hit doing "}}},
    {{{param::kMissileFragmentOpen, param::kMissileFragmentOpen, param::kMissileFragmentOpen, " is pummled by ",
       "'s misile fragments doing "},
      {param::kMissileFragmentShielded, param::kMissileFragmentShielded, param::kMissileFragmentShielded,
       " protected by shield is shook by ", "'s misile fragments doing "}}},
};

const ProjectileKind kGrenade{
    record::kGrenadeFlies,
    record::kGrenadeDetonates,
    picture::kGrenade,
    false,
    &Unit::grenadeActive,
    &Unit::grenadeX,
    &Unit::grenadeY,
    &Unit::grenadeHeading,
    true,
    false,
    {{{param::kGrenadeHitOpen, param::kGrenadeHitOpenBurn, param::kGrenadeHitOpen, " is humbled by ",
       "'s grenade direct hit doing "},
      {param::kGrenadeHitShielded, param::kGrenadeHitShieldedBurn, param::kGrenadeHitShielded,
       " protected by shield is rocked by ", "'s grenade direct hit doing "}}},
    {{{param::kGrenadeFragmentOpen, param::kGrenadeFragmentOpenBurn, param::kGrenadeFragmentOpen, " is ripped by ",
       "'s grenade fragments doing "},
      {param::kGrenadeFragmentShielded, param::kGrenadeFragmentShieldedBurn, param::kGrenadeFragmentShielded,
       " protected by shield is grazed by ", "'s grenade fragments doing "}}},
};

int flightPicture(const ProjectileKind& k, int heading) {
    return k.pictureFacesHeading ? picture::facing(k.flightPicture, heading) : k.flightPicture;
}

struct Flight {
    Battle& b;
    const ProjectileKind& kind;
    Unit& launcher;

    int16_t& px() { return launcher.*kind.x; }
    int16_t& py() { return launcher.*kind.y; }
    int column() { return b.arena.columnOf(px()); }
    int row() { return b.arena.rowOf(py()); }
    Offset step() { return headingStep(launcher.*kind.heading); }
    int16_t nextCell() { return b.arena.at(column() + step().dc, row() + step().dr); }
    void advance() {
        px() = checked16(px() + static_cast<long long>(step().dc) * b.arena.cellWidth);
        py() = checked16(py() + static_cast<long long>(step().dr) * b.arena.cellHeight);
    }
};

// Moves on into whatever is in the way; true when there was something.
bool impact(Flight& f) {
    if (f.nextCell() == cell::kOpen) return false;
    f.advance();
    return true;
}

// Projectiles of the same kind that meet destroy each other; the other one
// vanishes without going off. Launches spoiled by a raised shield leave their
// position behind and still count.
bool collide(Flight& f) {
    bool met = false;
    for (int j = 1; j <= kMaxUnits; ++j) {
        if (j == f.b.currentUnit) continue;
        Unit& other = f.b.unit(j);
        if (other.*f.kind.x != f.px() || other.*f.kind.y != f.py()) continue;
        met = true;
        other.*f.kind.active = 0;
        other.*f.kind.x = 0;
        other.*f.kind.y = 0;
        f.b.recordScriptEvent(f.kind.detonates, j - 1, f.column(), f.row());
    }
    return met;
}

void hit(Flight& f, int victimNumber, const HitRow& row, bool direct) {
    Battle& b = f.b;
    Unit& victim = b.unit(victimNumber);
    const int16_t n = scaledDamage(b.settings.maxDamage, b.params.damageFactor[static_cast<std::size_t>(row.damageIndex)]);
    add16(victim.damage, n);
    b.appendNarrative(victimNumber, row.before + trimBlanks(f.launcher.name) + row.after + std::to_string(n) + " damage!");
    add16(victim.burn, b.params.burnIncrease[static_cast<std::size_t>(row.burnIndex)]);
    // Fragments of one's own projectile earn nothing.
    if (direct || victimNumber != b.currentUnit) {
        add32(f.launcher.score, b.params.pointsAward[static_cast<std::size_t>(row.pointsIndex)]);
        b.playSoundRequest(sound::kHit);
    }
}

void detonate(Flight& f) {
    Battle& b = f.b;
    const int id = b.currentUnit - 1;
    f.launcher.*f.kind.active = 0;
    const int c = f.column(), r = f.row();
    const int16_t centre = b.arena.at(c, r);
    std::array<int16_t, 8> around{};
    for (std::size_t i = 0; i < around.size(); ++i) {
        const int nc = c + kCompass[i].dc, nr = r + kCompass[i].dr;
        around[i] = nc == -1 || nr == -1 ? cell::kBarrier : b.arena.at(nc, nr);
    }
    // The blast is recorded at the top-left cell of the block it covers.
    b.recordScriptEvent(record::kBlast, id, c - 1, r - 1);
    flashBlock(b, picture::kBlast, c, r);
    b.playSoundRequest(sound::kHit);
    b.recordScriptEvent(f.kind.detonates, id, c, r);
    if (f.kind.destroysTrees && centre == cell::kTree) {
        b.arena.at(c, r) = cell::kOpen;
        b.recordScriptEvent(record::kTreeDestroyed, id, c, r);
    }
    redrawCell(b, c, r);
    for (std::size_t i = 0; i < around.size(); ++i)
        if (around[i] == cell::kOpen) redrawCell(b, c + kCompass[i].dc, r + kCompass[i].dr);
    // Shielded victims first, then the open ones; in each group the
    // neighbours in compass order and then the unit in the centre.
    for (int shield : {1, 0}) {
        const auto inGroup = [&](int16_t v) { return cell::isUnit(v) && (b.unit(v).shield == 1) == (shield == 1); };
        for (int16_t v : around)
            if (inGroup(v)) hit(f, v, f.kind.fragments[static_cast<std::size_t>(shield)], false);
        if (inGroup(centre)) hit(f, centre, f.kind.direct[static_cast<std::size_t>(shield)], true);
    }
    f.px() = 0;
    f.py() = 0;
}

// One flight step of the current unit's projectile: on through open ground,
// into the first obstacle (or, for a grenade, until its fuse runs out), and
// off when it meets something.
void flightStep(Battle& b, const ProjectileKind& kind) {
    Flight f{b, kind, b.cur()};
    if (b.arena.at(f.column(), f.row()) == cell::kOpen) redrawCell(b, f.column(), f.row());
    if (f.nextCell() == cell::kOpen) {
        f.advance();
        const int heading = f.launcher.*kind.heading;
        if (heading >= 1 && heading <= 4) {
            b.recordScriptEvent(kind.flies, b.currentUnit - 1, f.column(), f.row());
            b.showPicture(flightPicture(kind, heading), f.px(), f.py(), b.arena.cellWidth, b.arena.cellHeight);
        }
    }
    bool goesOff;
    if (!kind.hasFuse) {
        goesOff = impact(f);
    } else if (f.launcher.grenadeTravelled < f.launcher.grenadeRange) {
        goesOff = impact(f);
        add16(f.launcher.grenadeTravelled, 1);
    } else {
        goesOff = true;  // the fuse has run out
    }
    if (collide(f)) goesOff = true;
    if (goesOff) detonate(f);
}

}  // namespace

void flyMissileStep(Battle& b) { flightStep(b, kMissile); }
void flyGrenadeStep(Battle& b) { flightStep(b, kGrenade); }

}  // namespace zentrik
