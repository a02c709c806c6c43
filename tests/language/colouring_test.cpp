/*
 * Tests the editor's colouring. colourText returns ranges with inclusive first and last positions
 * plus a WordColour, and wordColour classifies a single word regardless of case. The cases show
 * that the last word of a text with no line end stays plain, that a lone CR ends a line, that
 * operators need blanks around them, and that a comment runs from ";" to the line end.
 */
#include "language/colouring.h"

#include <gtest/gtest.h>

#include <string>

namespace zentrik::test {
namespace {

// One letter per character: K keyword, V variable, C comment, . plain.
std::string pattern(const std::string& text) {
    // Starts with one '.' per character and overwrites each range from first to last inclusive, so
    // every range must lie inside the text.
    std::string out(text.size(), '.');
    for (const ColouredRange& r : colourText(text))
        for (std::size_t i = r.first; i <= r.last; ++i)
            out[i] = r.colour == WordColour::Keyword ? 'K' : r.colour == WordColour::Variable ? 'V' : 'C';
    return out;
}

TEST(Colouring, TheEditorsRules) {
    const struct {
        const char* name;
        std::string text;
        std::string expected;
    } cases[] = {
        {"a word with a line end after it", "goto 10\n", "KKKK...."},
        {"the last word of a text without a line end", "goto", "...."},
        {"a word and its operator need blanks", "~vy=5\n~vy = 5\n", "......VVV.K..."},
        {"a comment to the line end", "fire weapon ;shoot\n", "KKKK.KKKKKK.CCCCCC."},
        {"case is ignored, variables win", "X #LASTVEXLINGON\r\n", "K.VVVVVVVVVVVVVV.."},
        {"a tab starts a word but ends none", "\tscan\tforward\n", "......KKKKKKK."},
        {"a lone CR ends a line", "beep\rbeep\r", "KKKK.KKKK."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(pattern(c.text), c.expected);
    }
}

TEST(Colouring, WordColour) {
    EXPECT_EQ(wordColour("Fire"), WordColour::Keyword);
    EXPECT_EQ(wordColour("<>"), WordColour::Keyword);
    EXPECT_EQ(wordColour("~HZ"), WordColour::Variable);
    EXPECT_EQ(wordColour("fir"), WordColour::Plain);
}

}  // namespace
}  // namespace zentrik::test
