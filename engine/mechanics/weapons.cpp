/*
 * Carries out the three direct-fire commands for the battle's current unit: a straight shot along
 * its heading, an energy discharge on the cells around it, and a self destruct that hits the same
 * cells. Each command ends the unit's turn, then, for every unit it reaches, adds damage and burn,
 * credits the acting unit's score, and queues narrative lines, sounds, pictures and script events
 * on the Battle. Damage, score and burn come from the parameter tables (damageFactor, pointsAward,
 * burnIncrease), each indexed by the same param entry, so one entry fixes all three effects of a
 * hit.
 */
#include "mechanics/weapons.h"

#include <string>

#include "core/battle.h"
#include "core/parameter_rows.h"
#include "core/picture_codes.h"
#include "core/sound_codes.h"
#include "util/text_util.h"
#include "language/number_text.h"
#include "mechanics/neighbourhood.h"

namespace zentrik {

namespace {

// Farthest cell a shot looks at; also the last valid row of kRanges.
constexpr int kShotReach = 5;

// Parameter entry and wording of a primary weapon hit, by range and the
// target's shield.
struct RangeEntry {
    // The chosen index is used for damageFactor, pointsAward and burnIncrease alike.
    int openIndex;
    const char* openText;
    int shieldIndex;
    const char* shieldText;
};

// Indexed by the distance of the hit cell, which is 1 to kShotReach, so row 0 is never read.
constexpr RangeEntry kRanges[kShotReach + 1] = {
    {0, "", 0, ""},
    {param::kShotOpenRange1, " at a range of 1 space for ", param::kShotShieldedRange1,
     " with shields up at a range of 1 space for "},
    {param::kShotOpenRange2, " at a range of 2 spaces for ", param::kShotShieldedRange2,
     " with shields up at a range of 2 spaces for "},
    {param::kShotOpenRange3, " at a range of 3 spaces for ", param::kShotShieldedRange3,
     " with shields up at a range of 3 spaces for "},
    {param::kShotOpenRange4, " at a range of 4 spaces range for ", param::kShotShieldedRange4,
     " with shields up at a range of 4 spaces for "},
    {param::kShotOpenRange5, " at a range of 5 spaces for ", param::kShotShieldedRange5,
     " with shields up at a range of 5 spaces for "},
};

// These weapons' damage entries are absolute points: the real amount is added
// to the whole damage and the sum rounded, halves to the even neighbour.
void addPoints(int16_t& damage, float amount) {
    // For example damage 10 plus 2.5 gives 12.5, stored as 12; plus 3.5 gives 13.5, stored as 14.
    damage = toInt16(static_cast<double>(static_cast<float>(damage) + amount));
}

std::string amountText(float amount) { return numberToText(amount, NumberForm::Short, Precision::Single); }

}  // namespace

void fireWeapon(Battle& b) {
    Unit& u = b.cur();
    u.cloaked = 0;
    b.turn.turnEnded = true;
    b.turn.redrawRequested = true;
    // With no ammo the turn is still spent and the cloak still lost.
    if (u.ammo < 1) return;
    add16(u.ammo, -static_cast<long long>(b.params.ammoCost[param::kShotCost]));
    // Ammo is paid before this check, so a shielded unit spends the round for nothing.
    if (u.shield == 1) return;  // the round is lost on the unit's own shield
    const int col = b.columnOf(u), row = b.rowOf(u);
    b.recordScriptEvent(record::kFires, b.currentUnit - 1, col, row);
    const Offset step = headingStep(u.heading);
    const int w = b.arena.cellWidth, h = b.arena.cellHeight;
    int range = 0;
    int16_t hit = cell::kOpen;
    // Stops at the first cell that is not open; range keeps its distance. If all five cells are
    // open, the loop ends with range 5 and hit still open.
    for (int d = 1; d <= kShotReach && hit == cell::kOpen; ++d) {
        hit = b.arena.at(col + d * step.dc, row + d * step.dr);
        range = d;
        // The shot picture is drawn only in the first cell, and only when it is open and the
        // heading is 1 to 4.
        if (d == 1 && hit == cell::kOpen && u.heading >= 1 && u.heading <= 4) {
            b.showPicture(picture::facing(picture::kShotNorth, u.heading), (col + step.dc) * w, (row + step.dr) * h, w, h);
            redrawCell(b, col + step.dc, row + step.dr);
        }
    }
    if (!cell::isUnit(hit)) return;  // terrain or nothing within reach: no effect, friends are no exception
    Unit& target = b.unit(hit);
    smallBlast(b, target);
    b.playSoundRequest(sound::kShot);
    const RangeEntry& entry = kRanges[range];
    const bool shielded = target.shield == 1;
    // For example a shielded target three cells away uses kShotShieldedRange3 for damage, score
    // and burn.
    const int j = shielded ? entry.shieldIndex : entry.openIndex;
    const float amount = b.params.damageFactor[static_cast<std::size_t>(j)];
    addPoints(target.damage, amount);
    b.appendNarrative(b.currentUnit, " hits " + trimBlanks(target.name) + (shielded ? entry.shieldText : entry.openText) +
                                         amountText(amount) + " points of damage!");
    add32(u.score, b.params.pointsAward[static_cast<std::size_t>(j)]);
    b.playSoundRequest(sound::kHit);
    add16(target.burn, b.params.burnIncrease[static_cast<std::size_t>(j)]);
}

void dischargeEnergy(Battle& b) {
    Unit& u = b.cur();
    const int id = b.currentUnit - 1;
    u.cloaked = 0;
    b.turn.turnEnded = true;
    b.turn.redrawRequested = true;
    add16(u.burn, b.params.burnIncrease[param::kDischargeSelf]);
    const int col = b.columnOf(u), row = b.rowOf(u);
    // Read before any cell is cleared, so the event loops below still see the flags and mines that
    // were burnt away, and the zap loop still finds neighbouring units.
    const auto around = readNeighbours(b, col, row);
    // Flags, mines and trees around the unit are burnt away.
    for (std::size_t i = 0; i < around.size(); ++i)
        if (around[i] > cell::kBarrier) b.arena.at(col + kCompass[i].dc, row + kCompass[i].dr) = cell::kOpen;
    flashBlock(b, picture::kDischargeBlast, col, row);
    b.playSoundRequest(sound::kSurge);
    b.recordScriptEvent(record::kDischarges, id, col, row);
    for (std::size_t i = 0; i < around.size(); ++i)
        if (around[i] == cell::kFlag) b.recordScriptEvent(record::kFlagGone, id, col + kCompass[i].dc, row + kCompass[i].dr);
    for (std::size_t i = 0; i < around.size(); ++i)
        if (around[i] == cell::kMine) b.recordScriptEvent(record::kMineGoesOff, id, col + kCompass[i].dc, row + kCompass[i].dr);
    for (std::size_t i = 0; i < around.size(); ++i)
        if (around[i] > cell::kBarrier) redrawCell(b, col + kCompass[i].dc, row + kCompass[i].dr);
    // The unit damages itself before it zaps others, whether or not any unit stands next to it.
    const float cost = b.params.damageFactor[param::kDischargeSelf];
    addPoints(u.damage, cost);
    b.appendNarrative(b.currentUnit, " discharged energy doing " + amountText(cost) + " point of damage to itself!");
    const float zap = b.params.damageFactor[param::kDischargeZap];
    for (int16_t v : around) {
        if (!cell::isUnit(v)) continue;
        Unit& target = b.unit(v);
        addPoints(target.damage, zap);
        b.appendNarrative(b.currentUnit, " zaps " + trimBlanks(target.name) + " with energy discharge inflicting " +
                                             amountText(zap) + " points of damage!");
        add16(target.burn, b.params.burnIncrease[param::kDischargeZap]);
        add32(u.score, b.params.pointsAward[param::kDischargeZap]);
        b.playSoundRequest(sound::kHit);
    }
}

void selfDestruct(Battle& b) {
    Unit& u = b.cur();
    b.turn.turnEnded = true;
    const int col = b.columnOf(u), row = b.rowOf(u);
    // Read before the unit's own cell is cleared; the blast loop uses these values.
    const auto around = readNeighbours(b, col, row);
    flashBlock(b, picture::kSelfDestructBlast, col, row);
    b.playSoundRequest(sound::kSurge);
    b.recordScriptEvent(record::kSelfDestructs, b.currentUnit - 1, col, row);
    for (std::size_t i = 0; i < around.size(); ++i)
        if (around[i] > cell::kBarrier) redrawCell(b, col + kCompass[i].dc, row + kCompass[i].dr);
    redrawCell(b, col, row);
    // The blast is the damage the unit had left: with maxDamage 100 and damage 30 it is 70, and
    // each neighbouring unit takes 70 whole points.
    const int16_t blast = checked16(static_cast<long long>(b.settings.maxDamage) - u.damage);
    u.damage = b.settings.maxDamage;
    b.appendNarrative(b.currentUnit, " self destructs sending out a " + std::to_string(blast) + " point blast wave!");
    // Gone without a memorial flag.
    u.outOfBattle = 1;
    u.fuel = 0;
    u.outOfFuelTold = 1;
    b.arena.at(col, row) = cell::kOpen;
    // Taken once so each victim's line names the destroyer the same way.
    const std::string destroyer = trimBlanks(u.name);
    for (int16_t v : around) {
        if (!cell::isUnit(v)) continue;
        Unit& target = b.unit(v);
        add16(target.damage, blast);
        b.appendNarrative(v, " is nailed by blast wave when " + destroyer + " takes it's own life!");
        add16(target.burn, b.params.burnIncrease[param::kSelfDestructBurn]);
        // A blast wave scores what a missile hit on a raised shield scores.
        add32(u.score, b.params.pointsAward[param::kMissileHitShielded]);
        b.playSoundRequest(sound::kHit);
    }
}

}  // namespace zentrik
