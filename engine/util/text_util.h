#pragma once
// Small text helpers in the game's terms: blanks are spaces (tabs are not
// trimmed unless said), fixed-width fields are left-aligned, padded and cut.

#include <cstdint>
#include <cstring>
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
// Equality of two texts, eight characters at a time: quicker than the
// library's comparison for the short texts of statements and captions.
inline bool sameText(std::string_view a, std::string_view b) {
    const std::size_t n = a.size();
    if (n != b.size()) return false;
    const char* p = a.data();
    const char* q = b.data();
    if (n < 8) {
        if (n >= 4) {  // the first four and the last four, overlapping
            uint32_t x, y, xe, ye;
            std::memcpy(&x, p, 4);
            std::memcpy(&y, q, 4);
            std::memcpy(&xe, p + n - 4, 4);
            std::memcpy(&ye, q + n - 4, 4);
            return x == y && xe == ye;
        }
        for (std::size_t i = 0; i < n; ++i)
            if (p[i] != q[i]) return false;
        return true;
    }
    uint64_t x, y;
    if (n <= 16) {  // the first eight and the last eight, overlapping
        uint64_t xe, ye;
        std::memcpy(&x, p, 8);
        std::memcpy(&y, q, 8);
        std::memcpy(&xe, p + n - 8, 8);
        std::memcpy(&ye, q + n - 8, 8);
        return x == y && xe == ye;
    }
    for (std::size_t i = 0; i + 8 < n; i += 8) {
        std::memcpy(&x, p + i, 8);
        std::memcpy(&y, q + i, 8);
        if (x != y) return false;
    }
    std::memcpy(&x, p + n - 8, 8);  // the last eight, overlapping the others
    std::memcpy(&y, q + n - 8, 8);
    return x == y;
}
// A share as the tables print it: 0.125 is "12.5%".
std::string percentText(double fraction);
bool containsNoCase(std::string_view s, std::string_view part);
// 1-based substring like the game's Mid$: characters from `start` (1-based), at most `length`.
std::string mid(std::string_view s, std::size_t start, std::size_t length = std::string::npos);
// The same characters as `mid`, without copying them.
inline std::string_view midView(std::string_view s, std::size_t start, std::size_t length = std::string::npos) {
    if (start < 1 || start > s.size()) return {};
    return s.substr(start - 1, length);
}

}  // namespace zentrik
