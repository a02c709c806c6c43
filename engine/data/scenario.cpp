#include "data/scenario.h"

#include "util/file_name.h"
#include "util/text_util.h"
#include "util/text_file.h"

namespace zentrik {

namespace {

constexpr std::string_view kCrLf = "\r\n";
// The music selection names its file from this character of the line on.
constexpr std::size_t kMusicFileColumn = 31;

// Option switches a scenario line turns on or off, in the order the save writes them.
struct SwitchKey {
    std::string_view on, off;  // an empty text: the save writes no such line
    std::string_view name;
};
constexpr SwitchKey kSwitchKeys[] = {
    {"iffoff=yes", "iffoff=no", "disableIff"},
    {"lastalivebonus=yes", "lastalivebonus=no", "lastAliveFuelBonus"},
    {"bloodmode=yes", "bloodmode=no", "bloodMode"},
    {"disablestrategynode=yes", "disablestrategynode=no", "disableNode"},
};

// The switches a load turns off before reading.
constexpr std::string_view kSwitchesCleared[] = {"disableIff",   "lastAliveFuelBonus", "disableNode",    "bloodMode",
                                                 "positionNode", "disableOverheat",    "endOnQueenDeath"};

// The numeric lines after the switches, in the order the save writes them.
struct NumericKey {
    std::string_view key, name;
};
constexpr NumericKey kTrailingNumerics[] = {
    {"clicklimit=", "clickLimit"}, {"overheat=", "overheatLimit"}, {"flagguns=", "flagAmmo"},
    {"flagfill=", "flagFuel"},     {"nodebonus=", "nodePoints"},   {"nodefill=", "nodeFuel"},
    {"nodeguns=", "nodeAmmo"},
};

// What a key does to the setup when a line holds it.
enum class Action { MapFile, Unit, Numeric, Music, SwitchOn, SwitchOff, NodePosition, MapTitle };

struct LoadKey {
    std::string_view key;
    Action action;
    std::string_view name;  // the setting concerned
};

// Every key a line is tested for, in this order.
constexpr LoadKey kLoadKeys[] = {
    {"map=", Action::MapFile, ""},
    {"unit=", Action::Unit, ""},
    {"ammo=", Action::Numeric, "startAmmo"},
    {"damage=", Action::Numeric, "maxDamage"},
    {"fuel=", Action::Numeric, "startFuel"},
    {"music=", Action::Music, ""},
    {"iffoff=yes", Action::SwitchOn, "disableIff"},
    {"lastalivebonus=yes", Action::SwitchOn, "lastAliveFuelBonus"},
    {"bloodmode=yes", Action::SwitchOn, "bloodMode"},
    {"deadqueen=yes", Action::SwitchOn, "endOnQueenDeath"},
    {"disablestrategynode=yes", Action::SwitchOn, "disableNode"},
    {"iffoff=no", Action::SwitchOff, "disableIff"},
    {"lastalivebonus=no", Action::SwitchOff, "lastAliveFuelBonus"},
    {"bloodmode=no", Action::SwitchOff, "bloodMode"},
    {"disablestrategynode=no", Action::SwitchOff, "disableNode"},
    {"positionstrategynodex=", Action::NodePosition, "nodeColumn"},
    {"positionstrategynodey=", Action::NodePosition, "nodeRow"},
    {"overheat=", Action::Numeric, "overheatLimit"},
    {"flagguns=", Action::Numeric, "flagAmmo"},
    {"flagfill=", Action::Numeric, "flagFuel"},
    {"nodebonus=", Action::Numeric, "nodePoints"},
    {"nodefill=", Action::Numeric, "nodeFuel"},
    {"nodeguns=", Action::Numeric, "nodeAmmo"},
    {"clicklimit=", Action::Numeric, "clickLimit"},
    {"shieldoverheat=no", Action::SwitchOn, "disableOverheat"},
    {"mapbackbmp=", Action::MapTitle, ""},
};

std::string settingText(const ScenarioSetup& s, std::string_view name) { return s.settings.numeric(name)->text(); }
bool switchOn(const ScenarioSetup& s, std::string_view name) { return *s.settings.switchOn(name); }

void applyKey(const LoadKey& k, const std::string& line, ScenarioSetup& s, int& units) {
    const std::string value = trimBlanks(mid(line, k.key.size() + 1));
    switch (k.action) {
        case Action::MapFile: s.map.mapFile = value; break;
        case Action::Unit:
            if (units < kRosterSlots) {
                s.roster.rosterFile[static_cast<std::size_t>(units)] = value;
                s.roster.unitCount = ++units;
            }
            break;
        case Action::Numeric: s.settings.enter(k.name, value); break;
        case Action::Music: s.music = trimBlanks(mid(line, kMusicFileColumn)); break;
        case Action::SwitchOn: s.settings.setSwitch(k.name, true); break;
        case Action::SwitchOff: s.settings.setSwitch(k.name, false); break;
        case Action::NodePosition:
            s.settings.enter(k.name, value);
            s.settings.setSwitch("positionNode", true);
            break;
        case Action::MapTitle: s.map.mapTitle = value; break;
    }
}

}  // namespace

std::string scenarioText(const ScenarioSetup& s, std::string_view title) {
    std::string text;
    auto line = [&text](std::string_view key, std::string_view value = {}) {
        text += key;
        text += value;
        text += kCrLf;
    };
    line("title=", trimBlanks(title));
    line("map=", trimBlanks(s.map.mapFile));
    line("damage=", trimBlanks(settingText(s, "maxDamage")));
    line("fuel=", trimBlanks(settingText(s, "startFuel")));
    for (const std::string& file : s.roster.rosterFile)
        if (!trimBlanks(file).empty()) line("unit=", file);
    line("ammo=", settingText(s, "startAmmo"));
    line("music=", s.music);
    for (const SwitchKey& k : kSwitchKeys)
        if (switchOn(s, k.name)) line(k.on);
    if (switchOn(s, "positionNode")) {
        line("positionstrategynodex=", trimBlanks(settingText(s, "nodeColumn")));
        line("positionstrategynodey=", trimBlanks(settingText(s, "nodeRow")));
    }
    if (switchOn(s, "disableOverheat")) line("shieldoverheat=no");
    if (switchOn(s, "endOnQueenDeath")) line("deadqueen=yes");
    line("area=planetside");  // the 2D resolution "800x600" is always selected
    for (const SwitchKey& k : kSwitchKeys)
        if (!switchOn(s, k.name)) line(k.off);
    for (const NumericKey& k : kTrailingNumerics) line(k.key, trimBlanks(settingText(s, k.name)));
    line("mapbackbmp=", s.map.mapTitle);
    return text;
}

std::string scenarioFileName(std::string_view typed) {
    std::string name = plainFileName(typed);
    if (trimBlanks(name).empty()) return {};
    if (!contains(toLower(name), kScenarioExtension)) name += kScenarioExtension;
    return name;
}

ScenarioSaved saveScenario(const ScenarioSetup& setup, const std::filesystem::path& home, std::string_view title,
                           std::string_view fileName) {
    if (title.empty() || fileName.empty()) return {ScenarioSaveOutcome::Cancelled, {}};
    const std::string name = scenarioFileName(fileName);
    if (name.empty()) return {ScenarioSaveOutcome::Cancelled, {}};
    const std::filesystem::path file = home / name;
    if (!writeFileAtomically(file, scenarioText(setup, title))) return {ScenarioSaveOutcome::Failed, file};
    return {ScenarioSaveOutcome::Saved, file};
}

bool loadScenario(const std::filesystem::path& file, ScenarioSetup& s, const std::vector<MapListEntry>& mapList) {
    s.redo = true;
    s.roster.rosterFile = {};
    s.roster.unitCount = 0;
    for (std::string_view name : kSwitchesCleared) s.settings.setSwitch(name, false);
    const std::optional<std::string> text = readTextFile(file);
    if (!text) return false;
    int units = 0;
    for (const std::string& raw : splitLines(*text)) {
        const std::string line = toLower(raw);
        for (const LoadKey& k : kLoadKeys)
            if (contains(line, k.key)) applyKey(k, line, s, units);
    }
    s.roster.unitCount = units;
    selectMap(s.map, mapList);
    return true;
}

}  // namespace zentrik
