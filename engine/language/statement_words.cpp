#include "language/statement_words.h"

#include "core/numeric.h"
#include "core/turn_state.h"

namespace zentrik {

std::vector<std::string> cutAtBlanks(std::string_view text) {
    std::vector<std::string> words;
    std::size_t start = 0;
    for (std::size_t blank = text.find(' '); blank != std::string_view::npos; blank = text.find(' ', start)) {
        words.emplace_back(text.substr(start, blank - start));
        start = blank + 1;
    }
    words.emplace_back(text.substr(start));  // the blank appended at the end
    return words;
}

int cutIntoTokens(TurnState& turn, std::string_view text) {
    const std::vector<std::string> words = cutAtBlanks(text);
    if (words.size() > static_cast<std::size_t>(kTokenCount)) throw StatementFailure("more than 100 words");
    for (std::size_t i = 0; i < words.size(); ++i) turn.tokens[i + 1] = words[i];
    turn.tokenCount = static_cast<int>(words.size());
    return turn.tokenCount;
}

std::string joinWords(const std::vector<std::string>& words, std::size_t first) {
    std::string out;
    for (std::size_t i = first; i <= words.size(); ++i) {
        if (i > first) out += ' ';
        out += words[i - 1];
    }
    return out;
}

}  // namespace zentrik
