/*
 * Turns the battle command line into a BattleRequest and later applies it to a constructed Battle.
 * readBattleRequest checks options and operands, loads the game files from the program directory
 * and applies the --set pairs. The caller builds the Battle from the request's files and setup,
 * and then setUpRequestedBattle sets the cycle, map, armies, roster and script path.
 */
#include "battle_request.h"

#include <array>
#include <sstream>

#include "core/battle.h"
#include "runs/battle_run_jobs.h"
#include "program_directory.h"

namespace zentrik::cli {

namespace {

// "1,2,3": the army number of each roster slot in order, 1 to 5.
bool parseArmies(const std::string& text, std::array<int, 10>& armies) {
    // Each item must be a single character from '1' to '5'. "1,2,3" sets slots 0 to 2 and leaves
    // the rest as they were. "" or "12" is refused, and so are more than ten items.
    std::stringstream ss(text);
    std::string item;
    std::size_t slot = 0;
    while (std::getline(ss, item, ',')) {
        if (slot >= armies.size() || item.size() != 1 || item[0] < '1' || item[0] > '5') return false;
        armies[slot++] = item[0] - '0';
    }
    return slot > 0;
}

}  // namespace

BattleRequestRead readBattleRequest(const Args& args) {
    std::optional<CommandLine> line =
        splitCommandLine(args, {"--home", "--map", "--map-file", "--seed", "--set", "--army", "--script", "--trace",
                                "--json", "--password", "--jobs"},
                         {"--literal"});
    BattleOutputs outputs{std::nullopt, 1, std::nullopt, std::nullopt};
    // A bad seed or jobs value reports usage, the same as an unsplittable line.
    if (!line || !seedOption(*line, outputs.seed) || !jobsOption(*line, outputs.jobs)) return {std::nullopt, usage()};
    if (!operandCount(*line, {1, kRosterSlots, "a battle needs at least one program file", "at most ten programs fight a battle"}))
        return {std::nullopt, usage()};
    std::optional<SettingPairs> sets = settingPairs(*line);
    // Giving both --map and --map-file is refused.
    if (!sets || (line->has("--map") && line->has("--map-file"))) return {std::nullopt, usage()};
    outputs.trace = line->last("--trace");
    outputs.json = line->last("--json");

    std::optional<GameFiles> files = gameFilesOrReport(programDirectory(line->last("--home")));
    // An unreadable program directory gives status 1, not usage.
    if (!files) return {std::nullopt, 1};
    std::optional<SetupSettings> setup = commandSettings(*files, *sets);
    if (!setup) return {std::nullopt, usage()};
    return {BattleRequest{std::move(*line), outputs, std::move(*files), std::move(*setup)}, 0};
}

bool setUpRequestedBattle(Battle& battle, const BattleRequest& request) {
    const CommandLine& line = request.line;
    battle.chooseCycle(line.has("--literal") ? CycleKind::Literal : CycleKind::Prepared);  // every statement prepared and matched afresh
    // A title is matched against the map list by selectMap, while a map file is only stored as an
    // absolute path.
    if (const std::optional<std::string> mapTitle = line.last("--map")) {
        battle.map.mapTitle = *mapTitle;
        selectMap(battle.map, request.files.mapList);
    } else if (const std::optional<std::string> mapFile = line.last("--map-file")) {
        battle.map.mapFile = std::filesystem::absolute(*mapFile).string();
    }
    // A bad --army returns false after the cycle and map are already set on the battle.
    if (const std::optional<std::string> armies = line.last("--army"); armies && !parseArmies(*armies, battle.roster.armyOf))
        return false;
    const std::vector<std::string>& programs = line.operands;
    // Operands fill roster slots from 0 in order. readBattleRequest already capped their number at
    // kRosterSlots, and each path is made absolute against the current directory.
    for (std::size_t i = 0; i < programs.size(); ++i)
        battle.roster.rosterFile[i] = std::filesystem::absolute(programs[i]).string();
    battle.roster.unitCount = static_cast<int>(programs.size());
    if (const std::optional<std::string> script = line.last("--script")) battle.scriptPath = std::filesystem::absolute(*script);
    return true;
}

}  // namespace zentrik::cli
