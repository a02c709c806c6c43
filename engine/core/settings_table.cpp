/*
 * Builds the settings summary as lines of tab-separated text, each ending in CR LF. A constant
 * table describes each weapon row as nine cells, and each cell pairs a kind with an index into one
 * of the GameParameters arrays. cellText turns one cell into its text. settingsTable writes the
 * map name, three header lines and the weapon rows. It then writes labelled values taken either
 * from the number-settings table or directly from the parameters, an arena upkeep line and, when
 * tournament settings are on, the options that are selected.
 */
#include "core/settings_table.h"

#include <array>

#include "core/battle.h"
#include "core/parameter_rows.h"
#include "core/setting_table.h"
#include "language/number_text.h"

namespace zentrik {

namespace {

constexpr const char* kCrLf = "\r\n";
constexpr char kTab = '\t';

// One cell of a weapon row: an ammo cost, a damage (plain or as a percentage),
// a burn increase, a points award, or "-".
enum class Kind { None, Ammo, Damage, Percent, Burn, Points };
// index selects an entry of the array the kind names: ammoCost, damageFactor, burnIncrease or
// pointsAward; None ignores it.
struct Cell {
    Kind kind;
    int index;
};
struct WeaponRow {
    const char* label;
    // The nine cells follow the header columns: ammo required, then on/off pairs for enemy damage,
    // self damage, fuel burn and points.
    std::array<Cell, 9> cells;
};

using namespace param;

constexpr Cell kNone{Kind::None, 0};
// These short makers keep each weapon row on a few lines; each one only pairs its kind with the
// given parameter index.
constexpr Cell A(int i) { return {Kind::Ammo, i}; }
constexpr Cell D(int i) { return {Kind::Damage, i}; }
constexpr Cell P(int i) { return {Kind::Percent, i}; }
constexpr Cell B(int i) { return {Kind::Burn, i}; }
constexpr Cell S(int i) { return {Kind::Points, i}; }

// Rows print in this order, one line each, under the three header lines.
constexpr std::array<WeaponRow, 13> kWeaponRows{{
    {"Pri Wep 1 spc",
     {A(kShotCost), D(kShotShieldedRange1), D(kShotOpenRange1), kNone, kNone, B(kShotShieldedRange1),
      B(kShotOpenRange1), S(kShotShieldedRange1), S(kShotOpenRange1)}},
    {"Pri Wep 2 spc",
     {A(kShotCost), D(kShotShieldedRange2), D(kShotOpenRange2), kNone, kNone, B(kShotShieldedRange2),
      B(kShotOpenRange2), S(kShotShieldedRange2), S(kShotOpenRange2)}},
    {"Pri Wep 3 spc",
     {A(kShotCost), D(kShotShieldedRange3), D(kShotOpenRange3), kNone, kNone, B(kShotShieldedRange3),
      B(kShotOpenRange3), S(kShotShieldedRange3), S(kShotOpenRange3)}},
    {"Pri Wep 4 spc",
     {A(kShotCost), D(kShotShieldedRange4), D(kShotOpenRange4), kNone, kNone, B(kShotShieldedRange4),
      B(kShotOpenRange4), S(kShotShieldedRange4), S(kShotOpenRange4)}},
    {"Pri Wep 5 spc",
     {A(kShotCost), D(kShotShieldedRange5), D(kShotOpenRange5), kNone, kNone, B(kShotShieldedRange5),
      B(kShotOpenRange5), S(kShotShieldedRange5), S(kShotOpenRange5)}},
    {"Missile      ",
     {A(kMissileCost), P(kMissileHitShielded), P(kMissileHitOpen), P(kMissileHitOpen), kNone, B(kMissileHitShielded),
      B(kMissileHitOpen), S(kMissileHitShielded), S(kMissileHitOpen)}},
    {"Missile frag ",
     {A(kMissileCost), P(kMissileFragmentShielded), P(kMissileFragmentOpen), P(kMissileFragmentShielded),
      P(kMissileFragmentOpen), B(kMissileFragmentShielded), B(kMissileFragmentOpen), S(kMissileFragmentShielded),
      S(kMissileFragmentOpen)}},
    {"Grenade      ",
     {A(kGrenadeCost), P(kGrenadeHitShielded), P(kGrenadeHitOpen), P(kGrenadeHitOpen), kNone,
      B(kGrenadeHitShieldedBurn), B(kGrenadeHitOpenBurn), S(kGrenadeHitShielded), S(kGrenadeHitOpen)}},
    {"Grenade frag ",
     {A(kGrenadeCost), P(kGrenadeFragmentShielded), P(kGrenadeFragmentOpen), P(kGrenadeFragmentShielded),
      P(kGrenadeFragmentOpen), B(kGrenadeFragmentShieldedBurn), B(kGrenadeFragmentOpenBurn),
      S(kGrenadeFragmentShielded), S(kGrenadeFragmentOpen)}},
    {"Mine         ", {A(kMineCost), P(kMine), P(kMine), kNone, kNone, B(kMine), B(kMine), kNone, kNone}},
    {"Energy Disch ",
     {kNone, D(kDischargeZap), D(kDischargeZap), D(kDischargeSelf), D(kDischargeSelf), B(kDischargeZap),
      B(kDischargeZap), S(kDischargeZap), S(kDischargeZap)}},
    {"Self Destruct",
     {kNone, kNone, kNone, kNone, kNone, B(kSelfDestructBurn), B(kSelfDestructBurn), S(kMissileHitShielded),
      S(kMissileHitShielded)}},
    {"System Oload ",
     {kNone, kNone, kNone, P(kFlagOverload), P(kFlagOverload), B(kFlagOverload), B(kFlagOverload), kNone, kNone}},
}};

// Damage factors are floats, so they go through numberToText in single precision rather than
// std::to_string.
std::string single(float v) { return numberToText(v, NumberForm::Standard, Precision::Single); }

std::string cellText(const GameParameters& p, Cell c) {
    const auto i = static_cast<std::size_t>(c.index);
    switch (c.kind) {
        case Kind::None: return "-";
        case Kind::Ammo: return std::to_string(p.ammoCost[i]);
        case Kind::Damage: return single(p.damageFactor[i]);
        // The factor is multiplied by 100 before formatting, so a factor of 0.25 prints as 25
        // followed by the percent sign.
        case Kind::Percent: return single(p.damageFactor[i] * 100.0f) + "%";
        case Kind::Burn: return std::to_string(p.burnIncrease[i]);
        case Kind::Points: return std::to_string(p.pointsAward[i]);
    }
    // Reached only if kind holds a value outside the listed enumerators; it prints the same
    // placeholder as None.
    return "-";
}

}  // namespace

std::string settingsTable(const Battle& b) {
    const GameParameters& p = b.params;
    const BattleSettings& s = b.settings;
    std::string t;
    // Every line, including the blank separators, gets CR LF appended here.
    auto line = [&t](const std::string& text) { t += text + kCrLf; };
    line("Battle map: " + b.map.mapFile);
    line("");
    line(std::string(13, ' ') + kTab + std::string(5, ' ') + kTab + "Enemy      " + kTab + "Self       " + kTab +
         "Fuel       " + kTab + std::string(11, ' '));
    line(std::string("Weapon       ") + kTab + "Ammo " + kTab + "damage shld" + kTab + "damage shld" + kTab +
         "burn   shld  " + kTab + "Pts    shld   ");
    std::string h3 = std::string("type         ") + kTab + "req. ";
    // Four passes give the eight on/off column heads that sit under the four column groups after
    // Ammo.
    for (int i = 0; i < 4; ++i) h3 += std::string(1, kTab) + "on" + kTab + "off";
    line(h3);
    for (const WeaponRow& row : kWeaponRows) {
        std::string r = row.label;
        // Each cell is preceded by a tab, so a row is its label followed by nine tab-separated
        // fields.
        for (const Cell& c : row.cells) r += kTab + cellText(p, c);
        line(r);
    }
    line("");
    // The settings (their labels from the settings table) among rows of the parameter file.
    auto setting = [&s](NumberField field) {
        // The label comes from the field's row in kNumberSettings, and the value is read through
        // the member pointer from the current settings. numberSetting uses at(), so a field with
        // no row would throw here; every field passed below has a row with a summaryLabel.
        return std::pair{numberSetting(field).summaryLabel, std::to_string(s.*field)};
    };
    // All twenty pairs print in this order, with settings and parameter-file values mixed. Each
    // label is padded so the values line up in one column.
    const std::array<std::pair<std::string_view, std::string>, 20> values{{
        setting(&BattleSettings::startAmmo),
        setting(&BattleSettings::maxDamage),
        setting(&BattleSettings::startFuel),
        setting(&BattleSettings::overheatLimit),
        {"Flag point bonus:              ", std::to_string(p.pointsAward[param::kFlagBonusPoints])},
        setting(&BattleSettings::flagAmmo),
        setting(&BattleSettings::flagFuel),
        {"Cloak ammo cost:               ", std::to_string(p.ammoCost[param::kCloakCost])},
        {"Cloak fuel cost:               ", std::to_string(p.fuelCost[param::kCloakCost])},
        setting(&BattleSettings::nodePoints),
        setting(&BattleSettings::nodeFuel),
        setting(&BattleSettings::nodeAmmo),
        setting(&BattleSettings::clickLimit),
        setting(&BattleSettings::battlesRequested),
        {"Burn rate on failed repair:    ", std::to_string(p.burnIncrease[param::kFailedRepairBurn])},
        {"Burn for missile fire w/shld:  ", std::to_string(p.burnIncrease[param::kMissileHitOpen])},
        {"Burn for grenade fire w/shld:  ", std::to_string(p.burnIncrease[param::kGrenadeHitOpenBurn])},
        {"Missile fuel cost:             ", std::to_string(p.fuelCost[param::kMissileCost])},
        {"Grenade fuel cost:             ", std::to_string(p.fuelCost[param::kGrenadeCost])},
        {"Hive Commander death penalty:  ", std::to_string(p.queenDeathPenalty)},
    }};
    for (const auto& [label, value] : values) line(std::string(label) + value);
    // Only arena kinds 1 and 2 add an upkeep line, each from its own fuelCost entry; any other
    // kind prints neither line.
    if (b.arena.arenaKind == 1)
        line("Deep Space 10 click fuel cost: " + std::to_string(p.fuelCost[param::kUpkeepCost]));
    if (b.arena.arenaKind == 2)
        line("Planet side 10 click fuel cost:" + std::to_string(p.fuelCost[param::kPlanetUpkeepCost]));
    // With tournament settings on, the click limit is repeated only when it is above zero. Each
    // listed switch that is true adds its summaryText; every one of these seven switches has that
    // text in kSwitchSettings.
    if (s.tournamentOptions) {
        if (s.clickLimit > 0) line("Click limit:                   " + std::to_string(s.clickLimit));
        for (const SwitchField field :
             {&BattleSettings::disableIff, &BattleSettings::lastAliveFuelBonus, &BattleSettings::bloodMode,
              &BattleSettings::disableNode, &BattleSettings::disableOverheat, &BattleSettings::endOnQueenDeath,
              &BattleSettings::endWhenNoMovement})
            if (s.*field) line("Option selected:               " + std::string(switchSetting(field).summaryText));
    }
    return t;
}

}  // namespace zentrik
