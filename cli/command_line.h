#pragma once
// The one parser of every command's options: an option takes one value
// ("--seed 5") unless it is a switch ("--literal"), may be given more than
// once (the last counts, or all of them for the repeatable ones), and
// everything else is an operand. Numbers are whole decimal numbers, nothing
// else, so "-1" or "5x" is refused by every command alike.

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
    std::vector<std::pair<std::string, std::string>> options;  // in the order given; a switch has an empty value
    std::vector<std::string> operands;

    std::optional<std::string> last(std::string_view name) const;
    std::vector<std::string> all(std::string_view name) const;
    bool has(std::string_view name) const { return last(name).has_value(); }
};

// Nullopt for an option that is neither in `known` nor in `switches`, or one
// without its value; the reason is printed on stderr.
std::optional<CommandLine> splitCommandLine(const Args& args, std::initializer_list<std::string_view> known,
                                            std::initializer_list<std::string_view> switches = {});

// A whole decimal number, nothing else.
std::optional<uint64_t> parseUnsigned(const std::string& text);
// A whole number from `least` to `most`.
std::optional<int> parseCount(const std::string& text, int least, int most);

// Each "--set NAME=VALUE" as its pair; nullopt when one has no name or no "=".
std::optional<SettingPairs> settingPairs(const CommandLine& line);

// "--seed N": nothing when absent; a wrong number makes the command line bad (said on stderr).
bool seedOption(const CommandLine& line, std::optional<uint64_t>& seed);
// "--jobs J": one per core when absent.
bool jobsOption(const CommandLine& line, int& jobs);

// The operands counted: false, with the reason on stderr, when there are
// fewer than `least` or more than `most`.
struct OperandLimits {
    std::size_t least, most;
    std::string_view tooFew;   // e.g. "a battle needs at least one program file"
    std::string_view tooMany;  // e.g. "at most ten programs fight a battle"
};
bool operandCount(const CommandLine& line, const OperandLimits& limits);

}  // namespace zentrik::cli
