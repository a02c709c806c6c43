/*
 * Small text tests and rewrites a statement goes through: skipping blank or comment lines,
 * collapsing blanks, spotting labels, if-blocks and header statements, spacing operators for math,
 * and working out the status a statement ends with. The case-insensitive helpers fold only ASCII
 * capitals in the text and expect their pattern already in lower case.
 */
#include "language/statement_text.h"

#include "util/text_util.h"
#include "core/turn_state.h"

namespace zentrik {

namespace {

// Only s is folded, so a capital letter in lowerPrefix can never match.
bool startsWithNoCase(std::string_view s, std::string_view lowerPrefix) {
    if (s.size() < lowerPrefix.size()) return false;
    for (std::size_t i = 0; i < lowerPrefix.size(); ++i) {
        char c = s[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != lowerPrefix[i]) return false;
    }
    return true;
}

bool equalsNoCase(std::string_view s, std::string_view lower) {
    return s.size() == lower.size() && startsWithNoCase(s, lower);
}

bool isOperatorCharacter(char c) {
    switch (c) {
        case '#': case '~': case '^': case '(': case ')': case '*': case '+': case '-': case '/': return true;
        default: return false;
    }
}

}  // namespace

// Only spaces count as blank here, so a line holding a tab is not skipped.
bool isSkippedLine(std::string_view line) {
    const std::size_t first = line.find_first_not_of(' ');
    return first == std::string_view::npos || line[first] == ';';
}

// Tabs become spaces before the run test, so a tab after a space collapses too; e.g. "a \t b"
// gives "a b". Leading and trailing blanks remain, one each.
std::string collapseBlanks(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c == '\t') c = ' ';
        if (c == ' ' && !out.empty() && out.back() == ' ') continue;
        out += c;
    }
    return out;
}

bool isLabelLine(std::string_view text) { return contains(text, ":"); }

bool isEndIf(std::string_view text) {
    const std::string_view t = trimmedView(text);
    return equalsNoCase(t, "end if") || equalsNoCase(t, "endif");
}

bool isIfBlockHeader(std::string_view text) {
    const std::string_view t = trimmedView(text);
    // Longer than four characters, so a bare "then" is not a block header.
    return t.size() > 4 && endsWithNoCase(t, "then");
}

bool wantsOperatorBlanks(std::string_view text) {
    // Looks at every position for "math" in any case, so "cmath" or "MATH" also qualifies.
    for (std::size_t i = 0; i + 4 <= text.size(); ++i)
        if (startsWithNoCase(text.substr(i), "math")) return true;
    return false;
}

void insertBlanksBeforeOperators(std::string& text) {
    std::string out;
    out.reserve(text.size() * 2);
    for (char c : text) {
        // A blank goes before every operator, even one already preceded by a blank; e.g. "a+b"
        // becomes "a +b" and "a +b" becomes "a  +b".
        if (isOperatorCharacter(c)) out += ' ';
        out += c;
    }
    text.swap(out);
}

bool mayNameVariables(std::string_view text) { return text.find_first_of("~#") != std::string_view::npos; }

bool lacksValueKeyword(std::string_view line) { return contains(line, "if ~") || contains(line, "if #"); }

HeaderStatement headerStatementOf(std::string_view prepared) {
    const std::string_view t = trimmedView(prepared);
    if (startsWithNoCase(t, "name")) return HeaderStatement::Name;
    if (startsWithNoCase(t, "author")) return HeaderStatement::Author;
    if (equalsNoCase(t, "queen")) return HeaderStatement::Queen;
    return HeaderStatement::None;
}

void assignLowerTrimmed(std::string& out, std::string_view text) {
    out.assign(trimmedView(text));
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
}

int16_t statusAtEnd(int16_t status, std::string_view s, bool nextLineLacksValue) {
    const std::string_view t = trimmedView(s);
    if (t.empty()) status = kRecognised;
    if (s.find(':') != std::string_view::npos) status = kRecognised;
    // This comparison, like the "if" search below, is case-sensitive, unlike isEndIf.
    if (t == "end if") status = kRecognised;
    // "iff code", "end if" and "endif" all hold an "if", so one walk over the
    // "if"s of the statement finds them too.
    bool anyIf = false, blockOrIff = false;
    // Each "if" is checked against three forms: "iff code" starting at it, "end if" with it four
    // characters in, "endif" with it three characters in.
    for (std::size_t k = s.find("if"); k != std::string_view::npos && !blockOrIff; k = s.find("if", k + 1)) {
        anyIf = true;
        blockOrIff = s.compare(k, 8, "iff code") == 0 || (k >= 4 && s.compare(k - 4, 6, "end if") == 0) ||
                     (k >= 3 && s.compare(k - 3, 5, "endif") == 0);
    }
    // Later assignments win: a next line lacking "value" overrides an if's status, but "iff code",
    // "end if" or "endif" still make the statement recognised.
    if (anyIf) status = contains(s, "then") ? kRecognised : kIfWithoutThen;
    if (nextLineLacksValue) status = kAdvancedIfWithoutValue;
    if (blockOrIff) status = kRecognised;
    return status;
}

}  // namespace zentrik
