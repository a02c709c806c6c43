/*
 * Trims, case-folds, pads and compares texts with plain byte loops and string_view searches. Case
 * folding changes ASCII letters only, and the no-case checks fold copies of both texts before
 * comparing them.
 */
#include "util/text_util.h"

#include <algorithm>
#include <cstdio>

namespace zentrik {

std::string trimBlanks(std::string_view s) { return std::string(trimmedView(s)); }

std::string_view trimmedBlanksView(std::string_view s) {
    const std::size_t b = s.find_first_not_of(' ');
    // A text made only of blanks, or an empty text, trims to empty.
    if (b == std::string_view::npos) return {};
    return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

std::string trimWhitespace(std::string_view s) {
    constexpr std::string_view ws = " \t\r\n";
    std::size_t b = s.find_first_not_of(ws);
    if (b == std::string_view::npos) return {};
    std::size_t e = s.find_last_not_of(ws);
    return std::string(s.substr(b, e - b + 1));
}

std::string toLower(std::string_view s) {
    std::string r(s);
    // Bytes outside A to Z, including bytes above 127, are left unchanged.
    for (char& c : r)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return r;
}

std::string toUpper(std::string_view s) {
    std::string r(s);
    for (char& c : r)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return r;
}

std::string padCut(std::string_view s, std::size_t width) {
    // padCut of abc to width 5 gives abc followed by two blanks; padCut of abcdef to width 4 gives
    // abcd.
    std::string r(s.substr(0, std::min(width, s.size())));
    r.resize(width, ' ');
    return r;
}

// substr clamps to the text, so a text shorter than the prefix compares unequal.
bool startsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

bool endsWithNoCase(std::string_view s, std::string_view suffix) {
    // This check comes first because s.size() - suffix.size() would wrap around for a shorter s.
    if (s.size() < suffix.size()) return false;
    return toLower(s.substr(s.size() - suffix.size())) == toLower(suffix);
}

bool contains(std::string_view s, std::string_view part) { return s.find(part) != std::string_view::npos; }

bool containsNoCase(std::string_view s, std::string_view part) { return contains(toLower(s), toLower(part)); }

// mid of HELLO from 2 for 3 gives ELL. A start of 0, or a start past the end, gives an empty text.
std::string mid(std::string_view s, std::size_t start, std::size_t length) { return std::string(midView(s, start, length)); }

std::string percentText(double fraction) {
    // The %% in the format prints a percent sign, so 1.0 gives 100.0%. snprintf cuts any output
    // longer than 15 characters.
    char text[16];
    std::snprintf(text, sizeof text, "%.1f%%", 100.0 * fraction);
    return text;
}

}  // namespace zentrik
