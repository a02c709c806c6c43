// zentrik-cli scenario: sets the battle up from a scenario file, as loading it
// on the setup screen would, starts it and prints what the summary shows.

#include <iostream>

#include "battle_output.h"
#include "cli_host.h"
#include "command_line.h"
#include "commands.h"
#include "core/battle.h"
#include "data/load_list.h"
#include "data/scenario.h"
#include "data/scenario_files.h"
#include "game_setup.h"
#include "program_directory.h"

namespace zentrik::cli {

int runScenario(const Args& args) {
    const std::optional<CommandLine> line = splitCommandLine(args, {"--home", "--seed", "--jobs"});
    BattleOutputs outputs;
    if (!line || !seedOption(*line, outputs.seed) || !jobsOption(*line, outputs.jobs) ||
        !operandCount(*line, {1, 1, "a scenario battle needs its scenario file", "a scenario battle plays one scenario file"}))
        return usage();
    const std::filesystem::path home = programDirectory(line->last("--home"));
    std::optional<GameFiles> files = gameFilesOrReport(home);
    if (!files) return 1;
    std::optional<SetupSettings> setup = commandSettings(*files, {});
    if (!setup) return 1;

    MapSelection map = startupMapSelection(files->loadList);
    Roster roster;
    std::string music;
    bool redo = true;
    ScenarioSetup scenario{*setup, roster, map, music, redo};
    if (!loadScenario(line->operands[0], scenario, files->mapList)) {
        std::cerr << line->operands[0] << ": the scenario file cannot be read\n";
        return 1;
    }
    // The names come back in lower case; find the files they stand for.
    findScenarioFiles(roster, map, files->mapList, home);

    CliHost host;
    Battle battle(files->blob.params, host, home, battleSetup(*setup, *files), outputs.seed);
    battle.roster.rosterFile = roster.rosterFile;
    battle.roster.unitCount = roster.unitCount;
    battle.map = map;
    if (battle.roster.unitCount == 0) {
        std::cerr << line->operands[0] << ": the scenario names no program file\n";
        return 1;
    }
    return runAndPrint(battle, outputs);
}

}  // namespace zentrik::cli
