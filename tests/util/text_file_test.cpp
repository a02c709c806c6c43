/*
 * Checks splitLines, which cuts text at CR LF, LF or a lone CR, drops a leading UTF-8 byte order
 * mark and adds no empty line after the last line end, and looksLikeUtf16, which knows UTF-16 with
 * or without a mark.
 */
#include "util/text_file.h"

#include <gtest/gtest.h>

namespace zentrik {
namespace {

using Lines = std::vector<std::string>;

TEST(TextFile, EveryLineEndAndAByteOrderMark) {
    const struct {
        std::string text;
        Lines lines;
    } cases[] = {
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\nb", {"a", "b"}},
        {"a\rb\r", {"a", "b"}},
        {"a\r\rb", {"a", "", "b"}},
        {"a\n\r\nb\r\n\r\n", {"a", "", "b", ""}},
        {"\xEF\xBB\xBF" "a\r\n", {"a"}},
        {"\xEF\xBB\xBF", {}},
        {"a\xEF\xBB\xBF\r\n", {"a\xEF\xBB\xBF"}},  // a mark inside the text is text
        {"", {}},
        {"\r\n", {""}},
    };
    for (const auto& c : cases) EXPECT_EQ(splitLines(c.text), c.lines) << c.text;
}

// Eight-bit text with accented bytes and CR LF is not taken for UTF-16.
TEST(TextFile, Utf16IsToldApartFromEightBitText) {
    EXPECT_TRUE(looksLikeUtf16("\xFF\xFE" "a\0"));
    EXPECT_TRUE(looksLikeUtf16("\xFE\xFF\0a"));
    EXPECT_TRUE(looksLikeUtf16(std::string("b\0l\0o\0b\0", 8)));
    EXPECT_FALSE(looksLikeUtf16("          d3        damage \xE9t\xE9           50\r\n"));
    EXPECT_FALSE(looksLikeUtf16(""));
}

}  // namespace
}  // namespace zentrik
