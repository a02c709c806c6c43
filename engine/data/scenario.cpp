/*
 * Writes a battle setup as key=value lines and reads one back. A save builds the text with
 * scenarioText in a fixed line order and writes it as one file into the home directory. A load
 * clears the roster and the kSwitchesCleared switches, tests every lowered line against every key
 * of kLoadKeys, applies each match through the setup's own entry rules, and then selects the map
 * from the map list. ScenarioSetup holds references, so both directions work on the caller's live
 * settings, roster, map selection and music.
 */
#include "data/scenario.h"

#include "util/file_name.h"
#include "util/text_util.h"
#include "util/text_file.h"

namespace zentrik {

namespace {

constexpr std::string_view kCrLf = "\r\n";
// The music selection names its file from this character of the line on.
constexpr std::size_t kMusicFileColumn = 31;

// The switches a save writes as on and off lines, in the order it writes them.
constexpr SwitchField kSavedSwitches[] = {&BattleSettings::disableIff, &BattleSettings::lastAliveFuelBonus,
                                          &BattleSettings::bloodMode, &BattleSettings::disableNode};

// The switches a load turns off before reading.
constexpr SwitchField kSwitchesCleared[] = {&BattleSettings::disableIff,      &BattleSettings::lastAliveFuelBonus,
                                            &BattleSettings::disableNode,     &BattleSettings::bloodMode,
                                            &BattleSettings::positionNode,    &BattleSettings::disableOverheat,
                                            &BattleSettings::endOnQueenDeath};

// The numeric lines after the switches, in the order the save writes them.
constexpr NumberField kTrailingNumerics[] = {&BattleSettings::clickLimit, &BattleSettings::overheatLimit,
                                             &BattleSettings::flagAmmo,   &BattleSettings::flagFuel,
                                             &BattleSettings::nodePoints, &BattleSettings::nodeFuel,
                                             &BattleSettings::nodeAmmo};

// What a key does to the setup when a line holds it.
enum class Action { MapFile, Unit, Numeric, Music, SwitchOn, SwitchOff, NodePosition, MapTitle };

// number is set only for numeric and node-position keys, flag only for switch keys; the other
// actions read neither.
struct LoadKey {
    std::string_view key;
    Action action;
    NumberField number = nullptr;  // the setting concerned
    SwitchField flag = nullptr;
};

// A setting's keys, as the settings table has them.
constexpr LoadKey numberKey(NumberField f, Action action = Action::Numeric) {
    // The key comes from the settings table, so saving and loading a setting use the same string.
    return {numberSetting(f).scenarioKey, action, f};
}
constexpr LoadKey onKey(SwitchField f) { return {switchSetting(f).scenarioOn, Action::SwitchOn, nullptr, f}; }
constexpr LoadKey offKey(SwitchField f) { return {switchSetting(f).scenarioOff, Action::SwitchOff, nullptr, f}; }

// Every key a line is tested for, in this order.
constexpr LoadKey kLoadKeys[] = {
    {"map=", Action::MapFile},
    {"unit=", Action::Unit},
    numberKey(&BattleSettings::startAmmo),
    numberKey(&BattleSettings::maxDamage),
    numberKey(&BattleSettings::startFuel),
    {"music=", Action::Music},
    onKey(&BattleSettings::disableIff),
    onKey(&BattleSettings::lastAliveFuelBonus),
    onKey(&BattleSettings::bloodMode),
    onKey(&BattleSettings::endOnQueenDeath),
    onKey(&BattleSettings::disableNode),
    offKey(&BattleSettings::disableIff),
    offKey(&BattleSettings::lastAliveFuelBonus),
    offKey(&BattleSettings::bloodMode),
    offKey(&BattleSettings::disableNode),
    numberKey(&BattleSettings::nodeColumn, Action::NodePosition),
    numberKey(&BattleSettings::nodeRow, Action::NodePosition),
    numberKey(&BattleSettings::overheatLimit),
    numberKey(&BattleSettings::flagAmmo),
    numberKey(&BattleSettings::flagFuel),
    numberKey(&BattleSettings::nodePoints),
    numberKey(&BattleSettings::nodeFuel),
    numberKey(&BattleSettings::nodeAmmo),
    numberKey(&BattleSettings::clickLimit),
    onKey(&BattleSettings::disableOverheat),
    {"mapbackbmp=", Action::MapTitle},
};

// The setting's displayed text, which is what a save records, not its int16_t value.
std::string settingText(const ScenarioSetup& s, NumberField field) { return s.settings.numeric(field).text(); }

void applyKey(const LoadKey& k, const std::string& line, ScenarioSetup& s, int& units) {
    // For "unit=tank.ai" the key is five characters long, so the value is "tank.ai", read from the
    // sixth character on.
    const std::string value = trimBlanks(mid(line, k.key.size() + 1));
    switch (k.action) {
        case Action::MapFile: s.map.mapFile = value; break;
        case Action::Unit:
            // Unit lines after the tenth are dropped; unitCount is updated after each one, so it
            // stays in step while the lines are read.
            if (units < kRosterSlots) {
                s.roster.rosterFile[static_cast<std::size_t>(units)] = value;
                s.roster.unitCount = ++units;
            }
            break;
        case Action::Numeric: s.settings.enter(k.number, value); break;
        // The music keeps the line's tail from a fixed column instead of the value after the key.
        case Action::Music: s.music = trimBlanks(mid(line, kMusicFileColumn)); break;
        case Action::SwitchOn: s.settings.setSwitch(k.flag, true); break;
        case Action::SwitchOff: s.settings.setSwitch(k.flag, false); break;
        case Action::NodePosition:
            s.settings.enter(k.number, value);
            // Either node coordinate also turns positionNode on, since a save writes the
            // coordinates only while it is on.
            s.settings.setSwitch(&BattleSettings::positionNode, true);
            break;
        case Action::MapTitle: s.map.mapTitle = value; break;
    }
}

}  // namespace

std::string scenarioText(const ScenarioSetup& s, std::string_view title) {
    std::string text;
    // Every line, the last one included, ends in CR LF.
    auto line = [&text](std::string_view key, std::string_view value = {}) {
        text += key;
        text += value;
        text += kCrLf;
    };
    auto number = [&](NumberField field) { line(numberSetting(field).scenarioKey, trimBlanks(settingText(s, field))); };
    auto on = [&s](SwitchField field) { return s.settings.switchOn(field); };
    line("title=", trimBlanks(title));
    line("map=", trimBlanks(s.map.mapFile));
    number(&BattleSettings::maxDamage);
    number(&BattleSettings::startFuel);
    // Empty slots are skipped, so on reload the units fill the first slots in the same relative
    // order.
    for (const std::string& file : s.roster.rosterFile)
        if (!trimBlanks(file).empty()) line("unit=", file);
    line(numberSetting(&BattleSettings::startAmmo).scenarioKey, settingText(s, &BattleSettings::startAmmo));
    line("music=", s.music);
    // Each saved switch is written exactly once, either as its on key here or as its off key
    // further down, so a load sees only one of the two.
    for (const SwitchField field : kSavedSwitches)
        if (on(field)) line(switchSetting(field).scenarioOn);
    if (on(&BattleSettings::positionNode)) {
        number(&BattleSettings::nodeColumn);
        number(&BattleSettings::nodeRow);
    }
    // These two have no off line; a load relies on kSwitchesCleared having turned them off when
    // their on line is absent.
    for (const SwitchField field : {&BattleSettings::disableOverheat, &BattleSettings::endOnQueenDeath})
        if (on(field)) line(switchSetting(field).scenarioOn);
    line("area=planetside");  // the 2D resolution "800x600" is always selected
    for (const SwitchField field : kSavedSwitches)
        if (!on(field)) line(switchSetting(field).scenarioOff);
    // These follow the off lines, so their keys are read in the same pass as every other line.
    for (const NumberField field : kTrailingNumerics) number(field);
    line("mapbackbmp=", s.map.mapTitle);
    return text;
}

std::string scenarioFileName(std::string_view typed) {
    std::string name = plainFileName(typed);
    if (trimBlanks(name).empty()) return {};
    // The test runs on the lowered name, so "Battle.SCN" stays as typed while "battle" becomes
    // "battle.scn"; "a.scn.bak" is also left alone, because it holds ".scn".
    if (!contains(toLower(name), kScenarioExtension)) name += kScenarioExtension;
    return name;
}

ScenarioSaved saveScenario(const ScenarioSetup& setup, const std::filesystem::path& home, std::string_view title,
                           std::string_view fileName) {
    // An empty answer to either prompt cancels before any name is built or file touched.
    if (title.empty() || fileName.empty()) return {ScenarioSaveOutcome::Cancelled, {}};
    const std::string name = scenarioFileName(fileName);
    if (name.empty()) return {ScenarioSaveOutcome::Cancelled, {}};
    const std::filesystem::path file = home / name;
    // Failed still carries the path, so the caller can name the file it could not write.
    if (!writeFileAtomically(file, scenarioText(setup, title))) return {ScenarioSaveOutcome::Failed, file};
    return {ScenarioSaveOutcome::Saved, file};
}

bool loadScenario(const std::filesystem::path& file, ScenarioSetup& s, const std::vector<MapListEntry>& mapList) {
    // redo is set and the roster and switches are cleared before the read, so the caller must
    // reload the programs even when the read fails.
    s.redo = true;
    s.roster.rosterFile = {};
    s.roster.unitCount = 0;
    for (const SwitchField field : kSwitchesCleared) s.settings.setSwitch(field, false);
    const std::optional<std::string> text = readTextFile(file);
    if (!text) return false;
    int units = 0;
    for (const std::string& raw : splitLines(*text)) {
        const std::string line = toLower(raw);
        // Every key is tried on every line and each match is applied in kLoadKeys order, so one
        // line can trigger several keys.
        for (const LoadKey& k : kLoadKeys)
            if (contains(line, k.key)) applyKey(k, line, s, units);
    }
    s.roster.unitCount = units;
    // selectMap replaces mapFile with the title plus ".map", overwriting the "map=" value; a
    // scenario without "mapbackbmp=" keeps the title that was already selected.
    selectMap(s.map, mapList);
    return true;
}

}  // namespace zentrik
