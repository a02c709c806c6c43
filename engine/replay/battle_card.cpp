// Written through the one JSON string writer and the safe file replace, so a
// card is whole or absent, never half a card beside a whole script.

#include "replay/battle_card.h"

#include <sstream>
#include <system_error>

#include "core/battle.h"
#include "util/file_replace.h"
#include "util/json_text.h"
#include "util/sha256.h"
#include "data/map_checksum.h"
#include "data/parameter_file.h"
#include "data/setup_settings.h"

namespace zentrik {

namespace {

std::string fileSha256(const std::filesystem::path& path) { return fileSha256Hex(path).value_or(std::string()); }

std::string mapPart(const Battle& b) {
    const std::filesystem::path file = b.home / b.map.mapFile;
    std::string checksum = "null";
    if (const std::optional<MapText> map = readMapFile(file)) {
        const std::optional<NodeCentre> node =
            b.settings.disableNode && b.settings.tournamentOptions ? std::nullopt
                                                                   : std::optional<NodeCentre>{{b.arena.nodeX, b.arena.nodeY}};
        checksum = std::to_string(mapChecksum(*map, node));
    }
    return "{\"title\": " + jsonString(b.map.mapTitle) + ", \"file\": " + jsonString(b.map.mapFile) +
           ", \"checksum\": " + checksum + ", \"sha256\": " + jsonString(fileSha256(file)) +
           ", \"backdrop\": " + jsonString(b.map.smlmap) + "}";
}

// Each value the clock gave when a program reseeded from it, in order, as
// texts as the seed is: a JSON number would lose the larger ones.
std::string clockSeedsPart(const Random& random) {
    std::string part = "[";
    for (const uint64_t seed : random.clockSeeds())
        part += (part.size() > 1 ? ", " : "") + jsonString(std::to_string(seed));
    return part + "]";
}

}  // namespace

std::filesystem::path battleCardPath(const std::filesystem::path& script) {
    std::filesystem::path card = script;
    return card.replace_extension(".card.json");
}

std::string battleCardText(const Battle& b) {
    std::ostringstream out;
    out << "{\n  \"version\": " << jsonString(ZENTRIK_VERSION) << ",\n";
    out << "  \"seed\": " << jsonString(std::to_string(b.random.startSeed())) << ",\n";
    out << "  \"seedGiven\": " << (b.random.fixed() ? "true" : "false") << ",\n";
    out << "  \"reseededFromClock\": " << (b.random.reseededFromClock() ? "true" : "false") << ",\n";
    if (b.random.reseededFromClock()) out << "  \"clockSeeds\": " << clockSeedsPart(b.random) << ",\n";
    out << "  \"literal\": " << (b.cycleKind() == CycleKind::Literal ? "true" : "false") << ",\n";
    out << "  \"map\": " << mapPart(b) << ",\n";
    out << "  \"parameters\": {\"file\": " << jsonString(kParameterFile)
        << ", \"sha256\": " << jsonString(fileSha256(b.home / kParameterFile)) << "},\n";
    out << "  \"settings\": {";
    const char* separator = "";
    for (const auto& [name, value] : settingsByName(b.settingsAtStart)) {
        out << separator << "\n    " << jsonString(name) << ": " << value;
        separator = ",";
    }
    out << ",\n    \"startAmmoText\": " << jsonString(b.settingsAtStart.startAmmoText)
        << ",\n    \"maxDamageText\": " << jsonString(b.settingsAtStart.maxDamageText)
        << ",\n    \"startFuelText\": " << jsonString(b.settingsAtStart.startFuelText) << "\n  },\n";
    out << "  \"roster\": [";
    separator = "";
    for (int slot = 0; slot < b.roster.unitCount; ++slot) {
        const std::string& file = b.roster.rosterFile[static_cast<std::size_t>(slot)];
        out << separator << "\n    {\"slot\": " << slot + 1 << ", \"file\": " << jsonString(file)
            << ", \"army\": " << b.roster.armyOf[static_cast<std::size_t>(slot)]
            << ", \"sha256\": " << jsonString(fileSha256(b.home / file)) << "}";
        separator = ",";
    }
    out << "\n  ]\n}\n";
    return out.str();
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
