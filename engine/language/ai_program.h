#pragma once
// The text lines of one unit's program, numbered 1..2002 as loaded. The loader
// stores lines and interprets none of them.

#include <string>
#include <vector>

namespace zentrik {

constexpr int kMaxProgramLines = 2002;

struct AiProgram {
    std::vector<std::string> lines = std::vector<std::string>(kMaxProgramLines + 1);  // 1..2002

    void clear() { lines.assign(kMaxProgramLines + 1, std::string()); }
    const std::string& line(int n) const { return lines[static_cast<std::size_t>(n)]; }
};

}  // namespace zentrik
