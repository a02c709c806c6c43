#pragma once
// "&Verify" colours a program so that the words of the language, variable
// names and comments stand out. These are the game's own rules, shared by the
// desktop editor and the language server so both colour alike: the walk goes
// character by character, and its consequences are ones players know: a word
// is coloured only when a blank or a line end follows it, a comment only when
// a line end follows it, and operators only when blanks surround them.

#include <cstddef>
#include <functional>
#include <string_view>
#include <vector>

namespace zentrik {

enum class WordColour { Plain, Keyword, Variable, Comment };

// The words of the language and its variables, each list one text with a
// blank on either side of every word; a word is looked up as " word ",
// ignoring case.
extern const std::string_view kKeywordList;
extern const std::string_view kVariableList;

// The colour a word takes on its own: variable (which wins), keyword or plain.
WordColour wordColour(std::string_view word);

// The walk over a text that may change under it: every character is read
// afresh through `at` (0 outside the text, '\n' for a line end), and each
// coloured range (first and last position) is handed to `paint` as found.
class ColouringWalk {
public:
    using CharAt = std::function<char32_t(std::ptrdiff_t)>;
    using Paint = std::function<void(std::ptrdiff_t first, std::ptrdiff_t last, WordColour)>;

    ColouringWalk(CharAt at, Paint paint) : at_(std::move(at)), paint_(std::move(paint)) {}
    // One character of the walk; `length` is the text's length as it stands.
    void step(std::ptrdiff_t p, std::ptrdiff_t length);

private:
    CharAt at_;
    Paint paint_;
    bool inComment_ = false;
    std::ptrdiff_t commentStart_ = 0;
    std::ptrdiff_t wordStart_ = 0;
};

// A coloured range of a text: byte offsets, `last` included.
struct ColouredRange {
    std::size_t first;
    std::size_t last;
    WordColour colour;
};

// The whole walk over a program's text (line ends CR LF, LF or CR), in the
// order the ranges are painted; a later range over the same characters wins.
std::vector<ColouredRange> colourText(std::string_view text);

}  // namespace zentrik
