#include "support/cli_run.h"

#include <sys/wait.h>

#include <cstdlib>

#include "support/test_battle.h"

namespace zentrik::test {

namespace {
std::string quoted(const std::string& arg) {
    std::string q = "'";
    for (char c : arg) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}
}  // namespace

CliRun runCli(const std::vector<std::string>& args) { return runCliAt(ZENTRIK_CLI, args, ""); }

CliRun runCliAt(const std::string& program, const std::vector<std::string>& args, const std::string& environment) {
    TempDir capture;
    std::string command = "env " + environment + " " + quoted(program);
    for (const std::string& a : args) command += ' ' + quoted(a);
    const auto out = capture.path() / "stdout";
    const auto err = capture.path() / "stderr";
    command += " >" + quoted(out.string()) + " 2>" + quoted(err.string()) + " </dev/null";
    const int raw = std::system(command.c_str());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, readFile(out), readFile(err)};
}

}  // namespace zentrik::test
