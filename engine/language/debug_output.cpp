/*
 * Masks passwords in displayed statements. It finds the word "password" without regard to case,
 * keeps the text up to and including that word, and replaces the rest with a blank and asterisks.
 */
#include "language/debug_output.h"

#include "util/text_util.h"

namespace zentrik {

namespace {

std::size_t findNoCase(std::string_view text, std::string_view lowerWord) {
    for (std::size_t at = 0; at + lowerWord.size() <= text.size(); ++at) {
        // OR-ing with 0x20 lowers an upper-case letter, giving a cheap first-letter filter;
        // lowerWord must already be lower case.
        if ((text[at] | 0x20) != lowerWord[0]) continue;  // not the first letter in either case
        std::size_t i = 0;
        while (i < lowerWord.size()) {
            char c = text[at + i];
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
            if (c != lowerWord[i]) break;
            ++i;
        }
        if (i == lowerWord.size()) return at;
    }
    return std::string_view::npos;
}

}  // namespace

std::string maskPassword(const std::string& text) {
    std::string masked;
    assignMasked(masked, text);
    return masked;
}

void assignMasked(std::string& out, std::string_view text) {
    constexpr std::string_view kWord = "password";
    const std::size_t at = findNoCase(text, kWord);
    const std::size_t end = at == std::string_view::npos ? text.size() : at + kWord.size();
    // With no "password", or with the word at the very end, the text is copied unchanged: "set
    // password" stays as it is.
    if (end >= text.size()) {
        out.assign(text);
        return;
    }
    // The word keeps its original case: "Password abc" becomes "Password ********".
    out.assign(text.substr(0, end)).append(" ********");
}

}  // namespace zentrik
