#pragma once
// Every battle setting once. A number is a text the player types (or a
// slider moves) that passes its entry rule; a switch is a check box. Each
// row says which field of BattleSettings it fills, its name (what `--set`
// takes and the battle card keys it by), its default, where the parameter
// file and the stored settings string carry it, its caption on the setup
// screen, its label in the summary's settings table and its scenario keys.
// Code names a setting by its field, so a misspelt one does not compile;
// names are looked up only for what a player types.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/battle_settings.h"

namespace zentrik {

enum class EntryRule {
    Maximum,  // above `maximum`: the maximum and `message`; then the slider
    Slider,   // the slider alone: a value it cannot take resets the default
    Clamped,  // clamped silently into minimum..maximum, then the slider if any
};

using NumberField = int16_t BattleSettings::*;
using SwitchField = bool BattleSettings::*;

struct NumberSetting {
    NumberField field;
    std::string_view name;
    std::string_view defaultText;
    EntryRule rule;
    int minimum = 0, maximum = 0;  // limits of a clamped setting; `maximum` of a Maximum one
    std::string_view message{};    // what a Maximum one says when it corrects
    bool hasSlider = true;
    int sliderMin = 0, sliderMax = 0;
    int longestTyped = 0;                // the most characters typing may enter; 0 = no limit (loads are not cut)
    int sliderStep = 0, sliderPage = 0;  // the slider's arrow and page moves; 0: the toolkit's own
    std::string BattleSettings::*textField = nullptr;  // the text it stands as, which programs read verbatim
    std::string_view parameterKey{};                   // its key in the parameter file; empty: not there
    std::string_view caption{};                        // beside its field on the setup screen
    std::string_view summaryLabel{};                   // its line in the settings table; empty: not there
    std::string_view scenarioKey{};                    // its scenario line ("ammo="); empty: not saved
};

struct SwitchSetting {
    SwitchField field;
    std::string_view name;
    bool designDefault = false;
    std::size_t storedPosition = 0;  // its character in the stored settings string; 0: not carried
    std::string_view caption{};      // of its check box on the setup screen
    std::string_view summaryText{};  // its "Option selected:" line in the settings table; empty: not there
    std::string_view scenarioOn{}, scenarioOff{};  // its scenario lines; empty: not saved that way
};

inline constexpr int kLargest16 = 32767;

// In the order the battle card lists them, numbers first.
inline constexpr std::array<NumberSetting, 14> kNumberSettings{{
    {.field = &BattleSettings::flagAmmo,
     .name = "flagAmmo",
     .defaultText = "30",
     .rule = EntryRule::Maximum,
     .minimum = 0,
     .maximum = 9999,
     .message = "9999 is the Maximum allowed.(t3)",
     .sliderMin = 0,
     .sliderMax = 9999,
     .parameterKey = "a7",
     .caption = "Flag ammo",
     .summaryLabel = "Flag ammo bonus:               ",
     .scenarioKey = "flagguns="},
    {.field = &BattleSettings::flagFuel,
     .name = "flagFuel",
     .defaultText = "350",
     .rule = EntryRule::Maximum,
     .minimum = 0,
     .maximum = 9999,
     .message = "9999 is the Maximum allowed.(t2)",
     .sliderMin = 0,
     .sliderMax = 9999,
     .parameterKey = "f7",
     .caption = "Flag fuel",
     .summaryLabel = "Flag fuel bonus:               ",
     .scenarioKey = "flagfill="},
    {.field = &BattleSettings::overheatLimit,
     .name = "overheatLimit",
     .defaultText = "30",
     .rule = EntryRule::Clamped,
     .minimum = 1,
     .maximum = 500,
     .sliderMin = 0,
     .sliderMax = 500,
     .parameterKey = "m4",
     .caption = "Overheat",
     .summaryLabel = "Shield overheat:               ",
     .scenarioKey = "overheat="},
    {.field = &BattleSettings::nodeAmmo,
     .name = "nodeAmmo",
     .defaultText = "0",
     .rule = EntryRule::Maximum,
     .minimum = 0,
     .maximum = 99,
     .message = "99 is the Maximum allowed.(t20)",
     .sliderMin = 0,
     .sliderMax = 99,
     .parameterKey = "a6",
     .caption = "Node ammo",
     .summaryLabel = "Strategy node ammo bonus:      ",
     .scenarioKey = "nodeguns="},
    {.field = &BattleSettings::nodeFuel,
     .name = "nodeFuel",
     .defaultText = "0",
     .rule = EntryRule::Maximum,
     .minimum = 0,
     .maximum = 9999,
     .message = "9999 is the Maximum allowed.(t7)",
     .sliderMin = 0,
     .sliderMax = 9999,
     .parameterKey = "f6",
     .caption = "Node fuel",
     .summaryLabel = "Strategy node fuel bonus:      ",
     .scenarioKey = "nodefill="},
    {.field = &BattleSettings::nodePoints,
     .name = "nodePoints",
     .defaultText = "10",
     .rule = EntryRule::Maximum,
     .minimum = 0,
     .maximum = 9999,
     .message = "9999 is the Maximum allowed.(t4)",
     .sliderMin = 1,
     .sliderMax = 9999,
     .parameterKey = "s18",
     .caption = "Node points",
     .summaryLabel = "Strategy node point bonus:     ",
     .scenarioKey = "nodebonus="},
    {.field = &BattleSettings::startAmmo,
     .name = "startAmmo",
     .defaultText = "30",
     .rule = EntryRule::Maximum,
     .minimum = 0,
     .maximum = 99,
     .message = "99 is the Maximum allowed.(t1)",
     .sliderMin = 0,
     .sliderMax = 99,
     .longestTyped = 2,
     .sliderStep = 1,
     .sliderPage = 10,
     .textField = &BattleSettings::startAmmoText,
     .parameterKey = "a2",
     .caption = "Start ammo",
     .summaryLabel = "Starting ammo:                 ",
     .scenarioKey = "ammo="},
    {.field = &BattleSettings::maxDamage,
     .name = "maxDamage",
     .defaultText = "10",
     .rule = EntryRule::Maximum,
     .minimum = 0,
     .maximum = 99,
     .message = "99 is the Maximum allowed.(t8)",
     .sliderMin = 0,
     .sliderMax = 99,
     .longestTyped = 2,
     .sliderStep = 1,
     .sliderPage = 10,
     .textField = &BattleSettings::maxDamageText,
     .parameterKey = "d2",
     .caption = "Max damage",
     .summaryLabel = "Maximum damage before death:   ",
     .scenarioKey = "damage="},
    {.field = &BattleSettings::startFuel,
     .name = "startFuel",
     .defaultText = "2500",
     .rule = EntryRule::Slider,
     .sliderMin = 0,
     .sliderMax = 9999,
     .longestTyped = 4,
     .sliderStep = 25,
     .sliderPage = 100,
     .textField = &BattleSettings::startFuelText,
     .parameterKey = "f2",
     .caption = "Start fuel",
     .summaryLabel = "Starting fuel value:           ",
     .scenarioKey = "fuel="},
    {.field = &BattleSettings::nodeColumn,
     .name = "nodeColumn",
     .defaultText = "22",
     .rule = EntryRule::Clamped,
     .minimum = 1,
     .maximum = 43,
     .hasSlider = false,
     .scenarioKey = "positionstrategynodex="},
    {.field = &BattleSettings::nodeRow,
     .name = "nodeRow",
     .defaultText = "15",
     .rule = EntryRule::Clamped,
     .minimum = 1,
     .maximum = 30,
     .hasSlider = false,
     .caption = "y",
     .scenarioKey = "positionstrategynodey="},
    {.field = &BattleSettings::clickLimit,
     .name = "clickLimit",
     .defaultText = "0",
     .rule = EntryRule::Slider,
     .sliderMin = 0,
     .sliderMax = kLargest16,
     .sliderStep = 1,
     .sliderPage = 100,
     .parameterKey = "m2",
     .caption = "Click Limit",
     .summaryLabel = "Stop battle at click:          ",
     .scenarioKey = "clicklimit="},
    {.field = &BattleSettings::battlesRequested,
     .name = "battlesRequested",
     .defaultText = "1",
     .rule = EntryRule::Slider,
     .sliderMin = 1,
     .sliderMax = kLargest16,
     .parameterKey = "m3",
     .caption = "Number of battles",
     .summaryLabel = "Multiple battle setting:       "},
    {.field = &BattleSettings::markedUnit,
     .name = "markedUnit",
     .defaultText = "1",
     .rule = EntryRule::Clamped,
     .minimum = 1,
     .maximum = 10,
     .sliderMin = 1,
     .sliderMax = 10,
     .caption = "Tank #"},
}};

inline constexpr std::array<SwitchSetting, 13> kSwitchSettings{{
    {.field = &BattleSettings::soundOn, .name = "soundOn", .storedPosition = 1, .caption = "Sound effects on"},
    {.field = &BattleSettings::debugOn,
     .name = "debugOn",
     .storedPosition = 2,
     .caption = "Use debug commands on Tank #"},
    {.field = &BattleSettings::showNames,
     .name = "showNames",
     .storedPosition = 3,
     .caption = "Show Tank names in Birds Eye view"},
    {.field = &BattleSettings::disableIff,
     .name = "disableIff",
     .storedPosition = 6,
     .caption = "Disable IFF codes (no friendly Tanks)",
     .summaryText = "IFF disabled (no friendly Vexlings)",
     .scenarioOn = "iffoff=yes",
     .scenarioOff = "iffoff=no"},
    {.field = &BattleSettings::disableNode,
     .name = "disableNode",
     .storedPosition = 7,
     .caption = "Disable strategy node",
     .summaryText = "Disabled strategy node                 ",
     .scenarioOn = "disablestrategynode=yes",
     .scenarioOff = "disablestrategynode=no"},
    {.field = &BattleSettings::lastAliveFuelBonus,
     .name = "lastAliveFuelBonus",
     .storedPosition = 8,
     .caption = "Last Tank alive fuel to point bonus",
     .summaryText = "Last Vexling alive fuel to point bonus",
     .scenarioOn = "lastalivebonus=yes",
     .scenarioOff = "lastalivebonus=no"},
    {.field = &BattleSettings::bloodMode,
     .name = "bloodMode",
     .designDefault = true,
     .storedPosition = 9,
     .caption = "Blood mode (no health points)",
     .summaryText = "Blood mode enabled (attack points only)",
     .scenarioOn = "bloodmode=yes",
     .scenarioOff = "bloodmode=no"},
    {.field = &BattleSettings::endOnQueenDeath,
     .name = "endOnQueenDeath",
     .designDefault = true,
     .storedPosition = 10,
     .caption = "Battle ends on Queens death",
     .summaryText = "Battle ends when Queen dies            ",
     .scenarioOn = "deadqueen=yes"},
    {.field = &BattleSettings::positionNode,
     .name = "positionNode",
     .storedPosition = 11,
     .caption = "Position strategy node x"},
    {.field = &BattleSettings::disableOverheat,
     .name = "disableOverheat",
     .storedPosition = 15,
     .caption = "Disable shield overheat",
     .summaryText = "Disabled shield overheat               ",
     .scenarioOn = "shieldoverheat=no"},
    {.field = &BattleSettings::showSettingsInSummary,
     .name = "showSettingsInSummary",
     .storedPosition = 16,
     .caption = "Show battle settings in summary"},
    {.field = &BattleSettings::endWhenNoMovement,
     .name = "endWhenNoMovement",
     .designDefault = true,
     .storedPosition = 24,
     .caption = "End battle if Tanks stop roaming",
     .summaryText = "End battle if Vexlings stop roaming      "},
    {.field = &BattleSettings::tournamentOptions,
     .name = "tournamentOptions",
     .designDefault = true,
     .caption = "Use Tournament Battle Settings"},
}};

// The row of a field; every field of the tables has one, so these never fail.
constexpr std::size_t settingIndex(NumberField field) {
    for (std::size_t i = 0; i < kNumberSettings.size(); ++i)
        if (kNumberSettings[i].field == field) return i;
    return kNumberSettings.size();
}
constexpr std::size_t settingIndex(SwitchField field) {
    for (std::size_t i = 0; i < kSwitchSettings.size(); ++i)
        if (kSwitchSettings[i].field == field) return i;
    return kSwitchSettings.size();
}
constexpr const NumberSetting& numberSetting(NumberField field) { return kNumberSettings.at(settingIndex(field)); }
constexpr const SwitchSetting& switchSetting(SwitchField field) { return kSwitchSettings.at(settingIndex(field)); }

// The rows of a name as a player types it; nullptr for another name.
const NumberSetting* numberSettingNamed(std::string_view name);
const SwitchSetting* switchSettingNamed(std::string_view name);

}  // namespace zentrik
