#pragma once
// Cutting a statement into words the way substitution, "math" and "if value"
// read it: one blank is appended and the text is cut at every blank, so two
// blanks in a row or a leading blank give an empty word.

#include <string>
#include <string_view>
#include <vector>

namespace zentrik {
struct TurnState;

// The words of `text` (1 for "a", 2 for "a b", 2 for " a").
std::vector<std::string> cutAtBlanks(std::string_view text);
// Cuts `text` into turn.tokens from entry 1 and returns the number of words.
// More words than tokens abandons the statement.
int cutIntoTokens(TurnState& turn, std::string_view text);
// Words `first` onward joined with single blanks.
std::string joinWords(const std::vector<std::string>& words, std::size_t first);

}  // namespace zentrik
