#pragma once
// Runs zentrik-cli as a player runs it and captures what it printed.

#include <string>
#include <vector>

namespace zentrik::test {

struct CliRun {
    int status;  // exit status, -1 when the process did not exit normally
    std::string out, err;
};

CliRun runCli(const std::vector<std::string>& args);

// Runs another copy of the runner, with `environment` ("NAME=VALUE ...", each
// already quoted for the shell) set for it alone.
CliRun runCliAt(const std::string& program, const std::vector<std::string>& args, const std::string& environment);

}  // namespace zentrik::test
