/*
 * Cuts statement text into words at single blanks. cutAtBlanks returns the words as a fresh
 * vector; cutIntoTokens writes them into turn.tokens from entry 1 and records their count;
 * wordsFrom returns the tail of the text from a given word on, without copying it.
 */
#include "language/statement_words.h"

#include <algorithm>

#include "core/numeric.h"
#include "core/turn_state.h"

namespace zentrik {

std::vector<std::string> cutAtBlanks(std::string_view text) {
    std::vector<std::string> words;
    std::size_t start = 0;
    // Each blank ends a word, so "a  b" gives "a", "", "b".
    for (std::size_t blank = text.find(' '); blank != std::string_view::npos; blank = text.find(' ', start)) {
        words.emplace_back(text.substr(start, blank - start));
        start = blank + 1;
    }
    words.emplace_back(text.substr(start));  // the blank appended at the end
    return words;
}

int cutIntoTokens(TurnState& turn, std::string_view text, std::size_t kept) {
    // The count is blanks plus one and is checked before any token is written, so a statement with
    // too many words throws and leaves turn.tokens and tokenCount as they were.
    const std::size_t count = static_cast<std::size_t>(std::count(text.begin(), text.end(), ' ')) + 1;
    if (count > static_cast<std::size_t>(kTokenCount)) throw StatementFailure("more than 100 words");
    std::size_t start = 0;
    for (std::size_t i = 1; i <= std::min(count, kept); ++i) {
        // The last word has no blank after it; min turns npos into the text's end.
        const std::size_t blank = std::min(text.find(' ', start), text.size());
        turn.tokens[i].assign(text.substr(start, blank - start));
        start = blank + 1;
    }
    // This is the full count, even when only `kept` words were stored.
    turn.tokenCount = static_cast<int>(count);
    return turn.tokenCount;
}

std::string_view wordsFrom(std::string_view text, std::size_t first) {
    std::size_t start = 0;
    for (std::size_t i = 1; i < first; ++i) {
        const std::size_t blank = text.find(' ', start);
        if (blank == std::string_view::npos) return {};
        start = blank + 1;
    }
    return text.substr(start);
}

}  // namespace zentrik
