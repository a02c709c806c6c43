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

}  // namespace zentrik::test
