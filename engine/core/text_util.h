#pragma once
// Small text helpers in the game's terms: blanks are spaces (tabs are not
// trimmed unless said), fixed-width fields are left-aligned, padded and cut.

#include <string>
#include <string_view>

namespace zentrik {

std::string trimBlanks(std::string_view s);          // spaces only
std::string_view trimmedBlanksView(std::string_view s);
// trimBlanks without copying; most texts have no blank at either end.
inline std::string_view trimmedView(std::string_view s) {
    if (!s.empty() && s.front() != ' ' && s.back() != ' ') return s;
    return trimmedBlanksView(s);
}
std::string trimWhitespace(std::string_view s);      // spaces, tabs, CR, LF
std::string toLower(std::string_view s);
std::string toUpper(std::string_view s);
std::string padCut(std::string_view s, std::size_t width);  // left-aligned, blank-padded, cut
bool startsWith(std::string_view s, std::string_view prefix);
bool endsWithNoCase(std::string_view s, std::string_view suffix);
bool contains(std::string_view s, std::string_view part);
bool containsNoCase(std::string_view s, std::string_view part);
// 1-based substring like the game's Mid$: characters from `start` (1-based), at most `length`.
std::string mid(std::string_view s, std::size_t start, std::size_t length = std::string::npos);
// The same characters as `mid`, without copying them.
inline std::string_view midView(std::string_view s, std::size_t start, std::size_t length = std::string::npos) {
    if (start < 1 || start > s.size()) return {};
    return s.substr(start - 1, length);
}

}  // namespace zentrik
