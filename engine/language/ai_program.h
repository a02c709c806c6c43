#pragma once
// The text lines of one unit's program, numbered 1..2002 as loaded. The loader
// stores lines and interprets none of them.

#include <cstdint>
#include <string>
#include <vector>

namespace zentrik {

constexpr int kMaxProgramLines = 2002;

struct AiProgram {
    std::vector<std::string> lines = std::vector<std::string>(kMaxProgramLines + 1);  // 1..2002
    // Counts the changes of the lines, so that what the battle has prepared
    // from them knows when to prepare them again. Whoever writes `lines`
    // directly calls touch() afterwards.
    uint64_t version = 0;

    void clear() {
        lines.assign(kMaxProgramLines + 1, std::string());
        touch();
    }
    const std::string& line(int n) const { return lines[static_cast<std::size_t>(n)]; }
    void setLine(int n, std::string text) {
        lines[static_cast<std::size_t>(n)] = std::move(text);
        touch();
    }
    void touch() { ++version; }
};

}  // namespace zentrik
