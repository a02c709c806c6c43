#pragma once
// The commands of zentrik-cli. Each takes the arguments after its name and
// returns the process exit status: 0 done, 1 the game refused or failed, 2 a
// bad command line.

#include <string>
#include <vector>

namespace zentrik::cli {

using Args = std::vector<std::string>;

int runBattle(const Args& args);
int runBench(const Args& args);
int runDebug(const Args& args);
int runEncode(const Args& args);
int runDecode(const Args& args);
int runMapChecksum(const Args& args);
int runVerify(const Args& args);
int runScenario(const Args& args);
int runTournamentCommand(const Args& args);
int runLeague(const Args& args);
int runLeagueMerge(const Args& args);
int runReplayHtml(const Args& args);
int runLadderCommand(const Args& args);
int runCompare(const Args& args);

// Prints the usage text to stderr and returns 2.
int usage();

}  // namespace zentrik::cli
