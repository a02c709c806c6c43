#pragma once
// Cutting a statement into words the way substitution, "math" and "if value"
// read it: one blank is appended and the text is cut at every blank, so two
// blanks in a row or a leading blank give an empty word.

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "core/turn_state.h"

namespace zentrik {

// The words of `text` (1 for "a", 2 for "a b", 2 for " a").
std::vector<std::string> cutAtBlanks(std::string_view text);
// No statement reads a word of the token list past the fifth ("if value"
// compares words 3 to 5), nor the first two.
constexpr std::size_t kFirstReadToken = 3;
constexpr std::size_t kLastReadToken = 5;

// Cuts `text` into turn.tokens from entry 1 and returns the number of words.
// More words than tokens abandons the statement. Only the first `kept` words
// are stored when the caller reads no further.
int cutIntoTokens(TurnState& turn, std::string_view text, std::size_t kept = 100);
// Empties the words of the last cut, as every dispatch pass does first; with
// `readOnly`, only those that are ever read.
inline void clearTokens(TurnState& turn, bool readOnly) {
    const auto count = static_cast<std::size_t>(turn.tokenCount);
    turn.tokenCount = 0;
    if (count < kFirstReadToken && readOnly) return;
    const std::size_t last = readOnly ? std::min(count, kLastReadToken) : count;
    for (std::size_t i = readOnly ? kFirstReadToken : 1; i <= last; ++i) turn.tokens[i].clear();
}
// Words `first` onward of `text` as they stand in it (empty when it has fewer).
std::string_view wordsFrom(std::string_view text, std::size_t first);

}  // namespace zentrik
