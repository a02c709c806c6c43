/*
 * Runs a program through the shell (/bin/sh via std::system) and returns its exit status, its
 * stdout and stderr text and, when measured, its peak memory. Each run gets its own TempDir; the
 * output files live there and are read back before it is removed.
 */
#include "support/cli_run.h"

#include <sys/wait.h>

#include <cstdlib>

#include "support/test_battle.h"

namespace zentrik::test {

namespace {
// Wraps the argument in single quotes and turns each embedded quote into '\'' (close, escaped
// quote, reopen), so it's becomes 'it'\''s'.
std::string quoted(const std::string& arg) {
    std::string q = "'";
    for (char c : arg) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}


std::string commandLine(const std::string& program, const std::vector<std::string>& args) {
    std::string command = quoted(program);
    for (const std::string& a : args) command += ' ' + quoted(a);
    return command;
}

CliRun runProgram(const std::string& program, const std::vector<std::string>& args, const std::string& shellBefore,
                  bool measured, const std::string* input = nullptr) {
    TempDir capture;
    // Without input the program reads /dev/null, so it sees end of input at once and never waits
    // on the terminal.
    const std::string in = input ? capture.write("stdin", *input).string() : std::string("/dev/null");
    const auto out = capture.path() / "stdout";
    const auto err = capture.path() / "stderr";
    const auto peak = capture.path() / "peak";
    const std::string timer = measured ? "/usr/bin/time -f 'peak %M' -o " + quoted(peak.string()) + " " : "";
    // exec makes the shell itself become the timer or program, so limits set by shellBefore apply
    // to it and the shell's status is the program's own.
    const std::string command = shellBefore + " exec " + timer + commandLine(program, args) + " >" + quoted(out.string()) +
                                " 2>" + quoted(err.string()) + " <" + quoted(in);
    const int raw = std::system(command.c_str());
    // time says first when the run exited with a failure; the figure is on the line of its own.
    const std::string timed = measured ? readFile(peak) : std::string();
    // For example, "Command exited with non-zero status 1\npeak 5120\n" gives 5120; a missing or
    // unmeasured report gives 0.
    const std::size_t at = timed.rfind("peak ");
    const long peakKb = at == std::string::npos ? 0 : std::atol(timed.c_str() + at + 5);
    // A run ended by a signal, such as one exceeding a ulimit, reports -1.
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, readFile(out), readFile(err), peakKb};
}

}  // namespace

std::string cliCommand(const std::vector<std::string>& args) { return commandLine(ZENTRIK_CLI, args); }

CliRun runCli(const std::vector<std::string>& args, const std::string& shellBefore, bool measured) {
    return runProgram(ZENTRIK_CLI, args, shellBefore, measured);
}

CliRun runCliWithInput(const std::vector<std::string>& args, const std::string& input) {
    return runProgram(ZENTRIK_CLI, args, "", false, &input);
}

CliRun runCliAt(const std::string& program, const std::vector<std::string>& args, const std::string& shellBefore) {
    return runProgram(program, args, shellBefore, false);
}

}  // namespace zentrik::test
