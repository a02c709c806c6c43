#include "mechanics/weapons.h"

#include <string>

#include "core/battle.h"
#include "core/text_util.h"
#include "language/number_text.h"
#include "mechanics/neighbourhood.h"

namespace zentrik {

namespace {

constexpr int kShotReach = 5;

// Parameter entry and wording of a primary weapon hit, by range and the
// target's shield.
struct RangeEntry {
    int openIndex;
    const char* openText;
    int shieldIndex;
    const char* shieldText;
};

constexpr RangeEntry kRanges[kShotReach + 1] = {
    {0, "", 0, ""},
    {4, " at a range of 1 space for ", 12, " with shields up at a range of 1 space for "},
    {5, " at a range of 2 spaces for ", 13, " with shields up at a range of 2 spaces for "},
    {6, " at a range of 3 spaces for ", 14, " with shields up at a range of 3 spaces for "},
    {15, " at a range of 4 spaces range for ", 16, " with shields up at a range of 4 spaces for "},
    {17, " at a range of 5 spaces for ", 18, " with shields up at a range of 5 spaces for "},
};

// These weapons' damage entries are absolute points: the real amount is added
// to the whole damage and the sum rounded, halves to the even neighbour.
void addPoints(int16_t& damage, float amount) {
    damage = toInt16(static_cast<double>(static_cast<float>(damage) + amount));
}

std::string amountText(float amount) { return numberToText(amount, NumberForm::Short, Precision::Single); }

}  // namespace

void fireWeapon(Battle& b) {
    Unit& u = b.cur();
    u.cloaked = 0;
    b.turn.turnEnded = true;
    b.turn.redrawRequested = true;
    if (u.ammo < 1) return;
    add16(u.ammo, -static_cast<long long>(b.params.ammoCost[3]));
    if (u.shield == 1) return;  // the round is lost on the unit's own shield
    const int col = b.columnOf(u), row = b.rowOf(u);
    b.savemove('C', b.currentUnit - 1, 'C', col, row);
    const Offset step = headingStep(u.heading);
    const int w = b.arena.cellWidth, h = b.arena.cellHeight;
    int range = 0;
    int16_t hit = cell::kOpen;
    for (int d = 1; d <= kShotReach && hit == cell::kOpen; ++d) {
        hit = b.arena.at(col + d * step.dc, row + d * step.dr);
        range = d;
        if (d == 1 && hit == cell::kOpen && u.heading >= 1 && u.heading <= 4) {
            b.paintit(11 + u.heading, (col + step.dc) * w, (row + step.dr) * h, w, h);
            redrawCell(b, col + step.dc, row + step.dr);
        }
    }
    if (!cell::isUnit(hit)) return;  // terrain or nothing within reach: no effect, friends are no exception
    Unit& target = b.unit(hit);
    b.paintit(10, target.x, target.y, w, h);
    b.sounds(4);
    const RangeEntry& entry = kRanges[range];
    const bool shielded = target.shield == 1;
    const int j = shielded ? entry.shieldIndex : entry.openIndex;
    const float amount = b.params.damageFactor[static_cast<std::size_t>(j)];
    addPoints(target.damage, amount);
    b.appendNarrative(b.currentUnit, " hits " + trimBlanks(target.name) + (shielded ? entry.shieldText : entry.openText) +
                                         amountText(amount) + " points of damage!");
    add32(u.score, b.params.pointsAward[static_cast<std::size_t>(j)]);
    b.sounds(2);
    add16(target.burn, b.params.burnIncrease[static_cast<std::size_t>(j)]);
}

void dischargeEnergy(Battle& b) {
    Unit& u = b.cur();
    const int id = b.currentUnit - 1;
    u.cloaked = 0;
    b.turn.turnEnded = true;
    b.turn.redrawRequested = true;
    add16(u.burn, b.params.burnIncrease[9]);
    const int col = b.columnOf(u), row = b.rowOf(u);
    const auto around = readNeighbours(b, col, row);
    // Flags, mines and trees around the unit are burnt away.
    for (std::size_t i = 0; i < around.size(); ++i)
        if (around[i] > cell::kBarrier) b.arena.at(col + kCompass[i].dc, row + kCompass[i].dr) = cell::kOpen;
    flashBlock(b, 48, col, row);
    b.sounds(3);
    b.savemove('C', id, 'D', col, row);
    for (std::size_t i = 0; i < around.size(); ++i)
        if (around[i] == cell::kFlag) b.savemove('F', id, 'D', col + kCompass[i].dc, row + kCompass[i].dr);
    for (std::size_t i = 0; i < around.size(); ++i)
        if (around[i] == cell::kMine) b.savemove('B', id, 'F', col + kCompass[i].dc, row + kCompass[i].dr);
    for (std::size_t i = 0; i < around.size(); ++i)
        if (around[i] > cell::kBarrier) redrawCell(b, col + kCompass[i].dc, row + kCompass[i].dr);
    const float cost = b.params.damageFactor[9];
    addPoints(u.damage, cost);
    b.appendNarrative(b.currentUnit, " discharged energy doing " + amountText(cost) + " point of damage to itself!");
    const float zap = b.params.damageFactor[8];
    for (int16_t v : around) {
        if (!cell::isUnit(v)) continue;
        Unit& target = b.unit(v);
        addPoints(target.damage, zap);
        b.appendNarrative(b.currentUnit, " zaps " + trimBlanks(target.name) + " with energy discharge inflicting " +
                                             amountText(zap) + " points of damage!");
        add16(target.burn, b.params.burnIncrease[8]);
        add32(u.score, b.params.pointsAward[8]);
        b.sounds(2);
    }
}

void selfDestruct(Battle& b) {
    Unit& u = b.cur();
    b.turn.turnEnded = true;
    const int col = b.columnOf(u), row = b.rowOf(u);
    const auto around = readNeighbours(b, col, row);
    flashBlock(b, 30, col, row);
    b.sounds(3);
    b.savemove('C', b.currentUnit - 1, 'Z', col, row);
    for (std::size_t i = 0; i < around.size(); ++i)
        if (around[i] > cell::kBarrier) redrawCell(b, col + kCompass[i].dc, row + kCompass[i].dr);
    redrawCell(b, col, row);
    const int16_t blast = checked16(static_cast<long long>(b.settings.maxDamage) - u.damage);
    u.damage = b.settings.maxDamage;
    b.appendNarrative(b.currentUnit, " self destructs sending out a " + std::to_string(blast) + " point blast wave!");
    // Gone without a memorial flag.
    u.outOfBattle = 1;
    u.fuel = 0;
    u.outOfFuelTold = 1;
    b.arena.at(col, row) = cell::kOpen;
    const std::string destroyer = trimBlanks(u.name);
    for (int16_t v : around) {
        if (!cell::isUnit(v)) continue;
        Unit& target = b.unit(v);
        add16(target.damage, blast);
        b.appendNarrative(v, " is nailed by blast wave when " + destroyer + " takes it's own life!");
        add16(target.burn, b.params.burnIncrease[20]);
        add32(u.score, b.params.pointsAward[10]);
        b.sounds(2);
    }
}

}  // namespace zentrik
