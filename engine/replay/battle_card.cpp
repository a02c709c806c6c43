// Written through nlohmann-json in the card's layout and the safe file replace, so a
// card is whole or absent, never half a card beside a whole script.

#include "replay/battle_card.h"

#include <system_error>

#include "core/battle.h"
#include "core/setting_table.h"
#include "data/map_checksum.h"
#include "data/parameter_file.h"
#include "util/file_replace.h"
#include "util/json_writer.h"
#include "util/sha256.h"

namespace zentrik {

namespace {

std::string fileSha256(const std::filesystem::path& path) { return fileSha256Hex(path).value_or(std::string()); }

// The top of the card and its settings and roster have a line per item; the
// map, the parameters and each slot stand on one line.
const JsonLayout kCardLayout{"  ", {"settings", "roster"}, true};

Json mapPart(const Battle& b) {
    const std::filesystem::path file = b.home / b.map.mapFile;
    Json checksum;
    if (const std::optional<MapText> map = readMapFile(file)) {
        const std::optional<NodeCentre> node =
            b.settings.disableNode && b.settings.tournamentOptions ? std::nullopt
                                                                   : std::optional<NodeCentre>{{b.arena.nodeX, b.arena.nodeY}};
        checksum = mapChecksum(*map, node);
    }
    return {{"title", jsonFromBytes(b.map.mapTitle)},
            {"file", jsonFromBytes(b.map.mapFile)},
            {"checksum", checksum},
            {"sha256", fileSha256(file)},
            {"backdrop", jsonFromBytes(b.map.smlmap)}};
}

// Every setting by its name, numbers and switches, then the texts the numbers stand as.
Json settingsPart(const BattleSettings& settings) {
    Json named = Json::object();
    for (const NumberSetting& s : kNumberSettings) named[std::string(s.name)] = settings.*s.field;
    for (const SwitchSetting& s : kSwitchSettings) named[std::string(s.name)] = settings.*s.field ? 1 : 0;
    for (const NumberSetting& s : kNumberSettings)
        if (s.textField) named[cardTextKey(s)] = jsonFromBytes(settings.*s.textField);
    return named;
}

Json rosterPart(const Battle& b) {
    Json slots = Json::array();
    for (int slot = 0; slot < b.roster.unitCount; ++slot) {
        const std::string& file = b.roster.rosterFile[static_cast<std::size_t>(slot)];
        slots.push_back({{"slot", slot + 1},
                         {"file", jsonFromBytes(file)},
                         {"army", b.roster.armyOf[static_cast<std::size_t>(slot)]},
                         {"sha256", fileSha256(b.home / file)}});
    }
    return slots;
}

}  // namespace

std::string cardTextKey(const NumberSetting& setting) { return std::string(setting.name) + "Text"; }

std::filesystem::path battleCardPath(const std::filesystem::path& script) {
    std::filesystem::path card = script;
    return card.replace_extension(".card.json");
}

std::string battleCardText(const Battle& b) {
    const Json card = {{"version", ZENTRIK_VERSION},
                       {"seed", std::to_string(b.random.startSeed())},
                       {"seedGiven", b.random.fixed()},
                       {"reseededFromClock", b.random.reseededFromClock()},
                       {"literal", b.cycleKind() == CycleKind::Literal},
                       {"map", mapPart(b)},
                       {"parameters", {{"file", kParameterFile}, {"sha256", fileSha256(b.home / kParameterFile)}}},
                       {"settings", settingsPart(b.settingsAtStart)},
                       {"roster", rosterPart(b)}};
    return writeJson(card, kCardLayout) + "\n";
}

std::optional<std::string> writeBattleCard(const Battle& b, const std::filesystem::path& script) {
    const std::filesystem::path card = battleCardPath(script);
    std::optional<std::string> failure = replaceFile(card, battleCardText(b));
    // The card of an earlier battle must not stay beside this battle's script.
    std::error_code ec;
    if (failure && !std::filesystem::is_directory(card, ec)) std::filesystem::remove(card, ec);
    return failure;
}

}  // namespace zentrik
