// Positions in UTF-16 code units, line ends of every kind, and edits.

#include "text_document.h"

#include <gtest/gtest.h>

namespace zentrik::test {
namespace {

using lsp::Position;
using lsp::TextDocument;

TEST(LspTextDocument, PositionsAndOffsets) {
    // "é" is two bytes and one unit, "😀" four bytes and two units.
    const TextDocument d(
        "a\xC3\xA9"
        "b\r\n\xF0\x9F\x98\x80x\rlast");
    EXPECT_EQ(d.lineCount(), 3u);
    EXPECT_EQ(d.line(0),
              "a\xC3\xA9"
              "b");
    EXPECT_EQ(d.line(2), "last");
    const struct {
        Position position;
        std::size_t offset;
    } cases[] = {
        {{0, 0}, 0},  {{0, 2}, 3},  {{0, 3}, 4},  {{0, 99}, 4},  // past a line's end: its end
        {{1, 2}, 10}, {{1, 3}, 11}, {{2, 4}, 16}, {{7, 0}, 16},  // past the last line: the text's end
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.position.line) + ":" + std::to_string(c.position.character));
        EXPECT_EQ(d.offsetOf(c.position), c.offset);
    }
    EXPECT_EQ(d.positionOf(10).character, 2u);
    EXPECT_EQ(d.positionOf(99).line, 2u);
}

TEST(LspTextDocument, Edits) {
    TextDocument d("beep\nbeep\n");
    d.replace({0, 4}, {1, 0}, " ; joined ");
    EXPECT_EQ(d.text(), "beep ; joined beep\n");
    d.replace({0, 99}, {0, 4}, "");  // a range given back to front
    EXPECT_EQ(d.text(), "beep\n");
    d.replace({5, 0}, {5, 0}, "end\n");  // past the end: appended
    EXPECT_EQ(d.text(), "beep\nend\n");
    EXPECT_EQ(d.lineCount(), 3u);
}

}  // namespace
}  // namespace zentrik::test
