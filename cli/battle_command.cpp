// zentrik-cli battle: fills the roster from the files given, starts the battle
// as the start button does and prints what the summary screen shows.

#include <iostream>
#include <optional>
#include <sstream>

#include "battle_output.h"
#include "cli_host.h"
#include "command_line.h"
#include "commands.h"
#include "core/battle.h"
#include "core/battle_run_jobs.h"
#include "game_setup.h"
#include "program_directory.h"

namespace zentrik::cli {

namespace {

// "1,2,3": the army number of each roster slot in order, 1 to 5.
bool parseArmies(const std::string& text, std::array<int, 10>& armies) {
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

int runBattle(const Args& args) {
    const std::optional<CommandLine> line =
        splitCommandLine(args, {"--home", "--map", "--map-file", "--seed", "--set", "--army", "--script", "--trace",
                                "--json", "--password", "--jobs"},
                         {"--literal"});
    BattleOutputs outputs{std::nullopt, 1, std::nullopt, std::nullopt};
    if (!line || !seedOption(*line, outputs.seed) || !jobsOption(*line, outputs.jobs)) return usage();
    if (!operandCount(*line, {1, kRosterSlots, "a battle needs at least one program file", "at most ten programs fight a battle"}))
        return usage();
    const std::optional<std::string> mapTitle = line->last("--map"), mapFile = line->last("--map-file");
    const std::optional<std::string> armies = line->last("--army"), script = line->last("--script");
    std::optional<SettingPairs> sets = settingPairs(*line);
    if (!sets || (mapTitle && mapFile)) return usage();
    outputs.trace = line->last("--trace");
    outputs.json = line->last("--json");
    const std::filesystem::path home = programDirectory(line->last("--home"));

    std::optional<GameFiles> files = gameFilesOrReport(home);
    if (!files) return 1;
    std::optional<SetupSettings> setup = commandSettings(*files, *sets);
    if (!setup) return usage();

    CliHost host(line->last("--password"));
    Battle battle(files->blob.params, host, home, battleSetup(*setup, *files), outputs.seed);
    battle.chooseCycle(line->has("--literal") ? CycleKind::Literal : CycleKind::Prepared);  // every statement prepared and matched afresh
    if (mapTitle) {
        battle.map.mapTitle = *mapTitle;
        selectMap(battle.map, files->mapList);
    } else if (mapFile) {
        battle.map.mapFile = std::filesystem::absolute(*mapFile).string();
    }
    if (armies && !parseArmies(*armies, battle.roster.armyOf)) return usage();
    const std::vector<std::string>& programs = line->operands;
    for (std::size_t i = 0; i < programs.size(); ++i)
        battle.roster.rosterFile[i] = std::filesystem::absolute(programs[i]).string();
    battle.roster.unitCount = static_cast<int>(programs.size());
    if (script) battle.scriptPath = std::filesystem::absolute(*script);

    return runAndPrint(battle, outputs);
}

}  // namespace zentrik::cli
