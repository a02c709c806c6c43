/*
 * Builds the grammar as JSON from the two word lists of the colouring rules. Each list, split at
 * blanks, becomes one case-insensitive regular expression made of escaped alternatives with
 * lookarounds that stand for word edges. The entries of "patterns" keep the order comment,
 * variables, keywords.
 */
#include "textmate_grammar.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "language/colouring.h"

namespace zentrik::lsp {

namespace {

std::string escaped(std::string_view word) {
    std::string out;
    for (const char c : word) {
        // Puts a backslash before each character of this set, so "a-b" becomes "a\-b".
        if (std::string_view("\\^$.|?*+()[]{}/#~<>=-;").find(c) != std::string_view::npos) out += '\\';
        out += c;
    }
    return out;
}

// The words of a list as alternatives, longest first so that "<>" is tried before "<".
std::string alternativesOf(std::string_view list) {
    std::vector<std::string> words;
    for (std::size_t start = 0; start < list.size();) {
        // Empty words from repeated blanks are skipped, and so are duplicates; the last word ends
        // at the end of the list.
        const std::size_t end = std::min(list.find(' ', start), list.size());
        if (end > start && std::find(words.begin(), words.end(), list.substr(start, end - start)) == words.end())
            words.emplace_back(list.substr(start, end - start));
        start = end + 1;
    }
    // The sort is stable, so words of equal length keep their order from the list.
    std::stable_sort(words.begin(), words.end(),
                     [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
    std::string out;
    for (const std::string& w : words) out += (out.empty() ? "" : "|") + escaped(w);
    return out;
}

// The lookbehind allows a line start, blank or tab before the word, and the lookahead a blank or
// the line end after it; so in "xabc" the word "abc" is not matched.
std::string wordPattern(std::string_view list) { return "(?i)(?<=^|[ \\t])(?:" + alternativesOf(list) + ")(?= |$)"; }

}  // namespace

nlohmann::json textMateGrammar() {
    return {
        {"$schema", "https://raw.githubusercontent.com/martinring/tmlanguage/master/tmlanguage.json"},
        {"name", "Quellish"},
        {"scopeName", "source.quellish"},
        {"patterns",
         {{{"name", "comment.line.semicolon.quellish"}, {"match", ";.*$"}},
          {{"name", "variable.other.quellish"}, {"match", wordPattern(kVariableList)}},
          {{"name", "keyword.other.quellish"}, {"match", wordPattern(kKeywordList)}}}},
    };
}

}  // namespace zentrik::lsp
