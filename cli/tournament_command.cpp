// zentrik-cli tournament: runs the tournament of a list of program files
// (tbattle.dat of the program directory unless another list is given) and
// prints every battle's summary, then the final list with the winners that
// joined it.

#include <iostream>
#include <map>

#include "cli_host.h"
#include "command_line.h"
#include "commands.h"
#include "core/battle.h"
#include "runs/tournament.h"
#include "game_setup.h"
#include "progress_meter.h"
#include "program_directory.h"

namespace zentrik::cli {

// Checks the options and builds the lead battle with its settings and map. It then runs the
// tournament, printing each battle's narrative as it ends, and finally the winners list, tagging
// each entry that came from a battle.
int runTournamentCommand(const Args& args) {
    const std::optional<CommandLine> line =
        splitCommandLine(args, {"--home", "--group", "--seed", "--jobs", "--map", "--set"});
    if (!line || !operandCount(*line, {0, 1, "", "a tournament plays one list of program files"})) return usage();
    TournamentOptions options;
    std::optional<SettingPairs> sets = settingPairs(*line);
    if (!sets || !seedOption(*line, options.seed) || !jobsOption(*line, options.jobs)) return usage();
    if (const std::optional<std::string> group = line->last("--group")) {
        // A group runs from 1 up to the roster size.
        const std::optional<int> g = parseCount(*group, 1, kRosterSlots);
        if (!g) return usage();
        options.groupSize = *g;
    }
    const std::filesystem::path home = programDirectory(line->last("--home"));
    std::optional<GameFiles> files = gameFilesOrReport(home);
    if (!files) return 1;
    std::optional<SetupSettings> setup = commandSettings(*files, *sets);
    if (!setup) return usage();

    CliHost host;
    Battle lead(files->blob.params, host, home, battleSetup(*setup, *files), options.seed);
    if (const std::optional<std::string> title = line->last("--map"); title && !chooseListedMap(lead.map, *title, *files)) {
        std::cerr << "No map titled \"" << *title << "\" in " << kMapListFile << '\n';
        return usage();
    }
    if (!battleCanEnd(lead)) return 1;
    // An absolute list path keeps the list found even if the tournament changes the working
    // directory.
    if (!line->operands.empty()) options.list = std::filesystem::absolute(line->operands[0]);

    // Which battle each winner came from, by its place in the list.
    std::map<int, int> wonIn;
    // This counts the winners added by battles so far; each gets the next slot in `wonIn`.
    int listed = 0;
    ProgressMeter meter;
    options.progress = meter.sink();
    options.finished = [&](const Battle& b, int number) {
        std::cout << "\r\nTournament battle " << number << "\r\n" << b.narrative << std::flush;
        // A battle that ends with nextWinner 3 adds two winners. If `listed` was 3, slots 4 and 5
        // then map to this battle's number.
        for (int w = 1; w < b.nextWinner; ++w) wonIn[++listed] = number;
    };
    const TournamentOutcome outcome = runTournament(lead, options);
    // A quit tournament prints no list.
    if (outcome.quit) return 1;
    if (!outcome.listRead) {
        std::cerr << options.list.value_or(home / kTournamentListFile).string() << ": the tournament list cannot be read\n";
        return 1;
    }
    // Entries not won in a battle come first. For example, with nextWinner 11 and 4 battle
    // winners, entries 1..6 came from the list and entries 7..10 are tagged with battles
    // wonIn[1..4].
    const int fromList = lead.nextWinner - 1 - listed;
    std::cout << "\r\nTournament winners list:\r\n";
    for (int i = 1; i < lead.nextWinner; ++i) {
        std::cout << "  " << i << "  " << lead.winners[static_cast<std::size_t>(i)];
        if (i > fromList) std::cout << "  (winner of battle " << wonIn[i - fromList] << ")";
        std::cout << "\r\n";
    }
    if (outcome.drawn)
        std::cout << "\r\nNobody was put out in a whole round: entries " << outcome.battles * options.groupSize + 1
                  << " to " << lead.nextWinner - 1 << " share the win.\r\n";
    std::cout << std::flush;
    // The list is printed even when some battles failed, but the exit status is then 1.
    return outcome.failed > 0 ? 1 : 0;
}

}  // namespace zentrik::cli
