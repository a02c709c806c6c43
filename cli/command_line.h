#pragma once
// The options of the commands that run many battles: every option takes one
// value ("--seed 5"), may be given more than once (the last counts, or all of
// them for the repeatable ones), and everything else is an operand.

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "commands.h"

namespace zentrik::cli {

using SettingPairs = std::vector<std::pair<std::string, std::string>>;

struct CommandLine {
    std::vector<std::pair<std::string, std::string>> options;  // in the order given
    std::vector<std::string> operands;

    std::optional<std::string> last(std::string_view name) const;
    std::vector<std::string> all(std::string_view name) const;
};

// Nullopt for an option not in `known` or one without its value.
std::optional<CommandLine> splitCommandLine(const Args& args, std::initializer_list<std::string_view> known);

// A whole decimal number, nothing else.
std::optional<uint64_t> parseUnsigned(const std::string& text);
// A whole number from `least` to `most`.
std::optional<int> parseCount(const std::string& text, int least, int most);

// Each "--set NAME=VALUE" as its pair; nullopt when one has no name or no "=".
std::optional<SettingPairs> settingPairs(const CommandLine& line);

// "--seed N": nothing when absent; a wrong number makes the command line bad.
bool seedOption(const CommandLine& line, std::optional<uint64_t>& seed);
// "--jobs J": one per core when absent.
bool jobsOption(const CommandLine& line, int& jobs);

}  // namespace zentrik::cli
