// The card is read through nlohmann-json, as the game's JSON files are; every
// file it names is checked by its SHA-256 before a set-up is made, and every
// setting the battle captured must be on the card, so that nothing is left to
// today's defaults.

#include "replay/battle_from_card.h"

#include <algorithm>
#include <charconv>
#include <system_error>
#include <vector>

#include "data/map_selection.h"
#include "data/parameter_file.h"
#include "data/setup_settings.h"
#include "replay/battle_card.h"
#include "util/json_reader.h"
#include "util/sha256.h"
#include "util/text_file.h"

namespace zentrik {

namespace {

// A card is a few kilobytes; anything far larger is not one.
constexpr std::uintmax_t kLargestCard = 1 << 20;

// The texts and whole numbers of the card; nullopt for a missing member or one of another kind.
std::optional<std::string> textMember(const Json& object, std::string_view name) {
    const Json* value = jsonMember(object, name);
    return value ? bytesFromJson(*value) : std::nullopt;
}

std::optional<long long> wholeMember(const Json& object, std::string_view name) {
    const Json* value = jsonMember(object, name);
    if (!value || !value->is_number_integer()) return std::nullopt;
    return value->get<long long>();
}

std::optional<bool> switchMember(const Json& object, std::string_view name) {
    const Json* value = jsonMember(object, name);
    if (!value || !value->is_boolean()) return std::nullopt;
    return value->get<bool>();
}

std::optional<uint64_t> wholeNumber(const std::string& text) {
    uint64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

// The settings of the card, every one of them; what is wrong otherwise.
std::optional<std::string> readSettings(const Json& card, BattleSettings& settings) {
    const Json* named = jsonMember(card, "settings");
    if (!named || !named->is_object()) return "it has no settings";
    std::vector<std::string> known;
    for (const auto& [name, unused] : settingsByName(settings)) {
        const std::optional<long long> value = wholeMember(*named, name);
        if (!value || !setCapturedSetting(settings, name, *value))
            return "the setting \"" + name + "\" is missing or out of its range";
        known.push_back(name);
    }
    for (const NumberSetting& s : kNumberSettings) {
        if (!s.textField) continue;
        const std::string key = cardTextKey(s);
        const std::optional<std::string> text = textMember(*named, key);
        if (!text) return "the setting \"" + key + "\" is missing";
        settings.*(s.textField) = *text;
        known.push_back(key);
    }
    for (const auto& [name, unused] : named->items())
        if (std::find(known.begin(), known.end(), name) == known.end())
            return "the setting \"" + bytesFromJson(name).value_or(name) + "\" is unknown to this version of the game";
    return std::nullopt;
}

// Where a file of the card is: a name relative to the program directory, or a full path.
std::filesystem::path inHome(const GameFiles& files, const std::string& file) { return files.home / file; }

// Nothing when `path` holds the file the battle was fought with; else what became of it.
std::optional<std::string> changedFile(const std::filesystem::path& path, const std::string& sha256) {
    std::error_code error;
    const std::optional<std::string> now =
        std::filesystem::is_regular_file(path, error) ? fileSha256Hex(path) : std::nullopt;
    if (!now) return std::string("is missing");
    if (*now == sha256) return std::nullopt;
    return "has changed since the battle (SHA-256 " + sha256.substr(0, 16) + "..., now " + now->substr(0, 16) + "...)";
}

// The map of the card as the battle chose it; what is wrong otherwise.
std::optional<std::string> readMap(const Json& card, const GameFiles& files, MapSelection& map,
                                   std::vector<std::string>& changed) {
    const Json* part = jsonMember(card, "map");
    const std::optional<std::string> title = part ? textMember(*part, "title") : std::nullopt;
    const std::optional<std::string> file = part ? textMember(*part, "file") : std::nullopt;
    const std::optional<std::string> sha256 = part ? textMember(*part, "sha256") : std::nullopt;
    if (!title || !file || !sha256 || file->empty()) return "it names no map";
    map.mapTitle = *title;
    lookUpMapTitle(map, files.mapList);
    map.mapFile = *file;
    if (const std::optional<std::string> backdrop = textMember(*part, "backdrop")) map.smlmap = *backdrop;
    if (std::optional<std::string> what = changedFile(inHome(files, *file), *sha256))
        changed.push_back("map \"" + *title + "\" (" + *file + ") " + *what);
    return std::nullopt;
}

// The parameter file of the battle (weapons, costs, bonuses) must be the one
// of the program directory; a card from before cards named it says nothing of it.
void checkParameters(const Json& card, const GameFiles& files, std::vector<std::string>& changed) {
    const Json* part = jsonMember(card, "parameters");
    const std::optional<std::string> sha256 = part ? textMember(*part, "sha256") : std::nullopt;
    if (!sha256) return;
    if (std::optional<std::string> what = changedFile(files.home / kParameterFile, *sha256))
        changed.push_back("parameter file \"" + std::string(kParameterFile) + "\" " + *what);
}

// The roster of the card, slot by slot; what is wrong otherwise.
std::optional<std::string> readRoster(const Json& card, const GameFiles& files, Roster& roster,
                                      std::vector<std::string>& changed) {
    const Json* slots = jsonMember(card, "roster");
    if (!slots || !slots->is_array() || slots->empty() || slots->size() > static_cast<std::size_t>(kRosterSlots))
        return "its roster holds no programs, or more than ten";
    for (const Json& entry : *slots) {
        const std::optional<long long> slot = wholeMember(entry, "slot");
        const std::optional<long long> army = wholeMember(entry, "army");
        const std::optional<std::string> file = textMember(entry, "file");
        const std::optional<std::string> sha256 = textMember(entry, "sha256");
        if (!slot || !army || !file || !sha256 || file->empty() || *slot < 1 || *slot > kRosterSlots || *army < 1 ||
            *army > 5)
            return "a slot of its roster is not a program file with a slot 1 to 10 and an army 1 to 5";
        const auto k = static_cast<std::size_t>(*slot - 1);
        if (!roster.rosterFile[k].empty()) return "its roster fills slot " + std::to_string(k + 1) + " twice";
        roster.rosterFile[k] = *file;
        roster.armyOf[k] = static_cast<int>(*army);
        roster.unitCount = std::max(roster.unitCount, static_cast<int>(k + 1));
        if (std::optional<std::string> what = changedFile(inHome(files, *file), *sha256))
            changed.push_back("program \"" + *file + "\" " + *what);
    }
    return std::nullopt;
}

std::optional<std::string> readCard(const Json& card, const GameFiles& files, BattleFromCard& battle) {
    const std::optional<std::string> version = textMember(card, "version");
    const std::optional<std::string> seedText = textMember(card, "seed");
    const std::optional<uint64_t> seed = seedText ? wholeNumber(*seedText) : std::nullopt;
    const std::optional<bool> reseeded = switchMember(card, "reseededFromClock");
    const std::optional<bool> literal = switchMember(card, "literal");
    if (!version || !seed || !reseeded || !literal) return "not a battle card";
    if (*reseeded)
        return "a program had the random numbers reseeded from the clock during this battle, so it cannot be "
               "played the same again";
    battle.version = *version;
    battle.seed = *seed;
    BattleSetup& setup = battle.setup;
    setup.statementCycle = *literal ? CycleKind::Literal : CycleKind::Prepared;
    std::vector<std::string> changed;
    for (std::optional<std::string> wrong : {readSettings(card, setup.settings), readMap(card, files, setup.map, changed),
                                            readRoster(card, files, setup.roster, changed)})
        if (wrong) return "not a battle card: " + *wrong;
    checkParameters(card, files, changed);
    // As the command line and the 3D mode start a battle.
    setup.settings.mode3D = true;
    setup.tournamentBoxTicked = setup.settings.tournamentOptions;
    setup.roster.markedUnit = setup.settings.markedUnit;
    if (changed.empty()) return std::nullopt;
    std::string told = "the battle cannot be played again: ";
    for (std::size_t i = 0; i < changed.size(); ++i) told += (i ? "; " : "") + changed[i];
    return told;
}

}  // namespace

Loaded<BattleFromCard> battleFromCard(const std::filesystem::path& card, const GameFiles& files) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(card, error);
    if (error || !std::filesystem::is_regular_file(card, error)) return LoadError{card.string(), 0, "the card cannot be read"};
    if (size > kLargestCard) return LoadError{card.string(), 0, "not a battle card"};
    const std::optional<std::string> text = readTextFile(card);
    if (!text) return LoadError{card.string(), 0, "the card cannot be read"};
    const std::optional<Json> json = readJson(*text);
    if (!json) return LoadError{card.string(), 0, "not a battle card"};
    BattleFromCard battle;
    if (std::optional<std::string> wrong = readCard(*json, files, battle)) return LoadError{card.string(), 0, *wrong};
    return battle;
}

std::optional<std::string> cardVersionNote(const BattleFromCard& battle) {
    if (battle.version == ZENTRIK_VERSION) return std::nullopt;
    return "The battle was fought with version " + battle.version + " of the game; this is version " +
           std::string(ZENTRIK_VERSION) + ", which may play it differently.";
}

}  // namespace zentrik
