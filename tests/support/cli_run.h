#pragma once
// Runs zentrik-cli as a player runs it and captures what it printed.

#include <string>
#include <vector>

namespace zentrik::test {

struct CliRun {
    int status;  // exit status, -1 when the process did not exit normally
    std::string out, err;
    long peakKb = 0;  // with `measured`: the largest resident memory of the run, in kilobytes
};

// `shellBefore` is shell text run first in the same shell (a `ulimit`, a
// variable set for the runner), e.g. "ulimit -f 16;". A measured run goes
// through /usr/bin/time, which sees the runner's own peak memory.
CliRun runCli(const std::vector<std::string>& args, const std::string& shellBefore = "", bool measured = false);

// The command line that runs zentrik-cli with `args`, each quoted for the shell.
std::string cliCommand(const std::vector<std::string>& args);

// Runs another copy of the runner (an installed one), `shellBefore` as for runCli.
CliRun runCliAt(const std::string& program, const std::vector<std::string>& args, const std::string& shellBefore);

}  // namespace zentrik::test
