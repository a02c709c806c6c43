/*
 * Turns a command's arguments into a CommandLine and reads typed values out of it.
 * splitCommandLine runs first, and every other function reads its options vector: last takes the
 * final occurrence of a name and all takes each occurrence in order. A failure prints one line on
 * stderr and yields nullopt or false, which leaves the caller to answer with usage.
 */
#include "command_line.h"

#include <algorithm>
#include <charconv>
#include <iostream>

#include "runs/battle_run_jobs.h"

namespace zentrik::cli {

// Scans to the end instead of stopping at the first match, so a later occurrence overrides an
// earlier one: "--seed 1 --seed 2" gives "2".
std::optional<std::string> CommandLine::last(std::string_view name) const {
    std::optional<std::string> value;
    for (const auto& [option, v] : options)
        if (option == name) value = v;
    return value;
}

std::vector<std::string> CommandLine::all(std::string_view name) const {
    std::vector<std::string> values;
    for (const auto& [option, v] : options)
        if (option == name) values.push_back(v);
    return values;
}

std::optional<CommandLine> splitCommandLine(const Args& args, std::initializer_list<std::string_view> known,
                                            std::initializer_list<std::string_view> switches) {
    CommandLine line;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Anything without a leading "--" is an operand, so "-1" or a lone "-" lands among the
        // operands instead of being refused here.
        if (!a.starts_with("--")) {
            line.operands.push_back(a);
            continue;
        }
        // Switches are checked before known options, so a name listed in both acts as a switch.
        if (std::find(switches.begin(), switches.end(), a) != switches.end()) {
            line.options.emplace_back(a, std::string());
            continue;
        }
        if (std::find(known.begin(), known.end(), a) == known.end()) {
            std::cerr << "zentrik-cli: unknown option " << a << '\n';
            return std::nullopt;
        }
        if (i + 1 >= args.size()) {
            std::cerr << "zentrik-cli: " << a << " needs a value\n";
            return std::nullopt;
        }
        // The value is the next argument as it stands, even one starting with "--", and ++i keeps
        // it from being read again as an option.
        line.options.emplace_back(a, args[++i]);
    }
    return line;
}

std::optional<uint64_t> parseUnsigned(const std::string& text) {
    uint64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars takes no sign or leading blank, so "-1" and " 5" fail. "5x" stops short of the
    // end, and a number past 2^64 - 1 sets an error.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<int> parseCount(const std::string& text, int least, int most) {
    const std::optional<uint64_t> value = parseUnsigned(text);
    // The range is checked in uint64_t before narrowing, so a huge number is refused instead of
    // wrapping. With 1 and 1024, "0" and "1025" fail and "8" gives 8.
    if (!value || *value < static_cast<uint64_t>(least) || *value > static_cast<uint64_t>(most)) return std::nullopt;
    return static_cast<int>(*value);
}

std::optional<SettingPairs> settingPairs(const CommandLine& line) {
    SettingPairs pairs;
    for (const std::string& s : line.all("--set")) {
        const std::size_t eq = s.find('=');
        // The split is at the first "=": "a=b=c" gives ("a", "b=c") and "x=" gives ("x", ""),
        // while "=x" is refused for its empty name.
        if (eq == std::string::npos || eq == 0) {
            std::cerr << "zentrik-cli: --set takes NAME=VALUE, not \"" << s << "\"\n";
            return std::nullopt;
        }
        pairs.emplace_back(s.substr(0, eq), s.substr(eq + 1));
    }
    return pairs;
}

bool seedOption(const CommandLine& line, std::optional<uint64_t>& seed) {
    const std::optional<std::string> text = line.last("--seed");
    // When absent, seed is left as it was and the call succeeds; a bad number sets seed to nullopt
    // and fails.
    if (!text) return true;
    seed = parseUnsigned(*text);
    if (!seed) std::cerr << "zentrik-cli: --seed takes a whole number from 0 to 18446744073709551615, not \"" << *text << "\"\n";
    return seed.has_value();
}

bool jobsOption(const CommandLine& line, int& jobs) {
    const std::optional<std::string> text = line.last("--jobs");
    if (!text) {
        jobs = defaultJobs();
        return true;
    }
    const std::optional<int> value = parseCount(*text, 1, 1024);
    if (value) jobs = *value;
    else std::cerr << "zentrik-cli: --jobs takes a whole number from 1 to 1024, not \"" << *text << "\"\n";
    return value.has_value();
}

bool operandCount(const CommandLine& line, const OperandLimits& limits) {
    const std::size_t got = line.operands.size();
    if (got < limits.least) std::cerr << "zentrik-cli: " << limits.tooFew << "\n";
    else if (got > limits.most) std::cerr << "zentrik-cli: " << limits.tooMany << "; got " << got << "\n";
    return got >= limits.least && got <= limits.most;
}

}  // namespace zentrik::cli
