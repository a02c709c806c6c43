/*
 * Checks the text scrambler from the outside. Each plain byte plus the key byte at its position
 * becomes a three-digit decimal number. The digits are paired into indexes of the 100-character
 * alphabet, and an odd last digit stays as a digit. The helpers read a scrambled text back into
 * its digits and build a text that pairs every byte with every key position, so the round-trip,
 * length, key-restart and key-choice tests can trace exact numbers. Other tests pin the shape of
 * the key and alphabet constants and require that text which cannot be decoded comes back
 * unchanged.
 */
#include "language/scrambler.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace zentrik {
namespace {

// Only ASCII '0' to '9' count; the alphabet test uses this to keep digits out of the alphabet, so
// a trailing digit can't be taken for an alphabet character.
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The digit string behind a scrambled text, read back through the alphabet.
std::string digitsOf(const std::string& scrambled) {
    std::string digits;
    for (std::size_t i = 0; i < scrambled.size(); ++i) {
        // A digit can only be the last character, where it is the third digit of the final group;
        // "A" scrambles to alphabet[13] then '6', which reads back as "136".
        if (i + 1 == scrambled.size() && isDigit(scrambled[i])) {
            digits += scrambled[i];
            break;
        }
        // Each alphabet character stands for its two-digit index, so index 13 gives '1' then '3';
        // this helper is only fed scrambler output, since a character outside the alphabet would
        // yield npos and meaningless digits.
        const std::size_t index = kScrambleAlphabet.find(scrambled[i]);
        digits += static_cast<char>('0' + index / 10);
        digits += static_cast<char>('0' + index % 10);
    }
    return digits;
}

// Every byte value meets every key position once.
std::string everyByteAtEveryKeyPosition() {
    std::string text;
    // Byte value i / keySize repeats for keySize positions in a row. With the 26-character key,
    // byte 0 fills positions 0–25 and byte 1 fills 26–51, so each byte meets every key position
    // once; the text is 256 × 26 = 6656 bytes.
    for (std::size_t i = 0; i < 256 * kScrambleKey.size(); ++i)
        text += static_cast<char>(i / kScrambleKey.size() % 256);
    return text;
}

// Twenty-six characters with four blanks, none at either end and none right after another blank,
// means exactly five words of letters, with at least one capital and one small letter somewhere.
TEST(ScramblerConstants, KeyIsFiveMixedCaseWordsOf26Characters) {
    ASSERT_EQ(kScrambleKey.size(), 26u);
    int blanks = 0;
    bool upper = false, lower = false;
    for (std::size_t i = 0; i < kScrambleKey.size(); ++i) {
        const char c = kScrambleKey[i];
        if (c == ' ') {
            ++blanks;
            EXPECT_TRUE(i > 0 && i + 1 < kScrambleKey.size() && kScrambleKey[i - 1] != ' ');
        } else {
            EXPECT_TRUE((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) << c;
            upper = upper || (c >= 'A' && c <= 'Z');
            lower = lower || (c >= 'a' && c <= 'z');
        }
    }
    EXPECT_EQ(blanks, 4);
    EXPECT_TRUE(upper && lower);
}

// One hundred distinct characters, all above the blank and none a digit, give every pair 00–99 its
// own character and keep a final lone digit unambiguous.
TEST(ScramblerConstants, AlphabetIsHundredDistinctNonDigits) {
    ASSERT_EQ(kScrambleAlphabet.size(), 100u);
    std::set<unsigned char> seen;
    for (char c : kScrambleAlphabet) {
        EXPECT_FALSE(isDigit(c));
        EXPECT_GT(static_cast<unsigned char>(c), ' ') << "no blanks or control characters";
        seen.insert(static_cast<unsigned char>(c));
    }
    EXPECT_EQ(seen.size(), 100u);
}

// With n bytes there are 3n digits, paired into characters plus one lone digit when 3n is odd,
// hence (3n + 1) / 2: n = 1 gives 2, n = 2 gives 3, n = 27 gives 41.
TEST(Scrambler, RoundTripsAndHasTheScrambledLength) {
    const std::vector<std::string> texts = {
        "",
        "a",
        "ab",
        "abc",
        std::string(26, 'x'),
        std::string(27, 'x'),
        "name Sentinel\r\nscan\r\nif scan = tank then\r\n  fire\r\nendif\r\n",
        everyByteAtEveryKeyPosition(),
    };
    for (const std::string& plain : texts) {
        const std::string scrambled = scrambleText(plain);
        EXPECT_EQ(scrambled.size(), (3 * plain.size() + 1) / 2) << plain.size();
        EXPECT_EQ(scrambleText(plain), scrambled) << "the same text always scrambles alike";
        EXPECT_EQ(unscrambleText(scrambled), plain) << plain.size();
        // Every character but the last must come from the alphabet; the last may be the lone
        // digit.
        for (std::size_t i = 0; i + 1 < scrambled.size(); ++i)
            EXPECT_NE(kScrambleAlphabet.find(scrambled[i]), std::string_view::npos);
    }
}

TEST(Scrambler, OneCharacterEndsWithItsThirdDigit) {
    // 'A' (65) + 'G' (71) = 136: pair "13", then the lone digit 6.
    EXPECT_EQ(scrambleText("A"), std::string({kScrambleAlphabet[13], '6'}));
}

// Two bytes make six digits, which is three whole pairs, so no digit is left over.
TEST(Scrambler, TwoCharactersGiveThreeAlphabetCharacters) {
    const std::string scrambled = scrambleText("Hi");
    ASSERT_EQ(scrambled.size(), 3u);
    for (char c : scrambled) EXPECT_FALSE(isDigit(c));
}

// 28 bytes give 84 digits. The 27th byte starts at digit 26 × 3 = 78 and adds the key's first
// character just as the first byte did, so the key wraps after 26 bytes.
TEST(Scrambler, KeyStartsAgainAtThe27thCharacter) {
    const std::string digits = digitsOf(scrambleText(std::string(28, 'A')));
    ASSERT_EQ(digits.size(), 84u);
    EXPECT_EQ(digits.substr(0, 3), "136");   // 'A' + 'G'
    EXPECT_EQ(digits.substr(3, 3), "179");   // 'A' + 'r'
    EXPECT_EQ(digits.substr(78, 3), "136");  // 27th: 'G' again
    EXPECT_EQ(digits.substr(81, 3), "179");
}

TEST(Scrambler, UsesTheGivenKey) {
    // 'A' + 1 = 066, 'A' + 2 = 067, 'A' + 1 = 066 -> pairs 06 60 67 06, digit 6.
    const std::string key = "\x01\x02";
    const std::string expected = {kScrambleAlphabet[6], kScrambleAlphabet[60], kScrambleAlphabet[67],
                                  kScrambleAlphabet[6], '6'};
    EXPECT_EQ(scrambleText("AAA", key), expected);
    EXPECT_EQ(unscrambleText(expected, key), "AAA");
    // Under the default key the same text decodes to something else, which shows the key passed in
    // is the one used.
    EXPECT_NE(unscrambleText(expected), "AAA");
}

// Each case breaks one rule of a well-formed scrambled text, and unscrambleText then hands back
// its input as it was.
TEST(Scrambler, TextThatDoesNotUnscrambleComesBackUnchanged) {
    const std::vector<std::string> garbage = {
        "QW\x01ER",                 // a character outside the alphabet
        "QW ER",                    // a blank
        "Q5WE",                     // a digit before the last character
        "QQ",                       // four digits: not whole groups of three
        "\xFE\xFE\xFE",             // 999 - key code: above 255
        "QQQ",                      // 000 - key code: below 0
        std::string(1, '7'),        // one digit alone
        "<v4ai>\r\nnot a program",  // a whole file passed by mistake
    };
    for (const std::string& text : garbage) EXPECT_EQ(unscrambleText(text), text) << text;
}

// An empty key means no scrambling in either direction.
TEST(Scrambler, EmptyKeyLeavesTextAlone) {
    EXPECT_EQ(scrambleText("move", ""), "move");
    EXPECT_EQ(unscrambleText("QWER", ""), "QWER");
}

}  // namespace
}  // namespace zentrik
