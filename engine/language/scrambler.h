#pragma once
// The scrambler that keeps a program's text out of plain sight in its file.
// Every character becomes three digits (its code plus the code of the next key
// character, the key used round and round), and the digit string is read in
// pairs as characters of a 100-character alphabet; an odd last digit stays a
// digit. It hides the text from a casual look and nothing more: the key and the
// alphabet are built into the game, and a file written with one pair can only
// be read back with the same pair.

#include <cstddef>
#include <string>
#include <string_view>

namespace zentrik {

inline constexpr std::string_view kScrambleKey = "GrEy wOLF StaLKs tHe MooRs";

// Letters, punctuation and a few characters above code 127; no digit, so an odd
// last digit of a scrambled text can always be told apart.
inline constexpr std::string_view kScrambleAlphabet =
    "QWERTYUIOPASDFGHJKLZXCVBNM"
    "qwertyuiopasdfghjklzxcvbnm"
    "!#$%&()*+,-./:;<=>?@[]^_{|}~\"'\\`"
    "\xA3\xA4\xA5\xA7\xA9\xAE\xB1\xB5\xB6\xBF\xC6\xD8\xDF\xE6\xF8\xFE";

// Scrambles a text of 8-bit characters: n characters give ceil(3n / 2) characters.
// With an empty key there is nothing to add and the text comes back unchanged.
std::string scrambleText(std::string_view plain, std::string_view key = kScrambleKey);

// Unscrambles a text handed over piece by piece, so a large program file is
// never held whole: each piece's plain characters are appended to `plain` as
// soon as their group of three digits is complete. Once the text cannot be
// unscrambled (see unscrambleText) every further call returns false.
class Unscrambler {
public:
    explicit Unscrambler(std::string_view key = kScrambleKey) : key_(key) {}
    bool feed(std::string_view piece, std::string& plain);
    // The end of the text: an odd last digit, and whole groups of three.
    bool finish(std::string& plain);

private:
    bool addDigit(int d, std::string& plain);

    std::string_view key_;
    std::size_t produced_ = 0;  // plain characters so far: where the key stands
    int group_ = 0;
    int groupDigits_ = 0;
    int lastDigit_ = -1;  // a digit seen, which only the very last character may be
    bool failed_ = false;
};

// The inverse of scrambleText. A text that does not unscramble (a character
// outside the alphabet, a digit anywhere but last, a digit string that is not
// whole groups of three, a code outside 0..255) comes back unchanged.
std::string unscrambleText(std::string_view scrambled, std::string_view key = kScrambleKey);

}  // namespace zentrik
