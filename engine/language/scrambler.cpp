/*
 * Turns each character into three digits (its code plus a key code, the key used round and round),
 * packs digit pairs into alphabet characters, and reverses the process. scrambleText works on the
 * whole text at once. Unscrambler takes scrambled text piece by piece: it turns each alphabet
 * character back into two digits, gathers digits into groups of three, and subtracts the key code
 * for the count of plain characters produced so far. finish must come after the last feed, because
 * only there is a held odd digit added and a partial group rejected; unscrambleText does exactly
 * that over one whole text.
 */
#include "language/scrambler.h"

#include <array>
#include <cstddef>

namespace zentrik {

namespace {

constexpr int kDigitsPerCharacter = 3;
constexpr int kNotInAlphabet = -1;

int code(char c) { return static_cast<unsigned char>(c); }
char digit(int d) { return static_cast<char>('0' + d); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Maps every byte to its position in the alphabet, so feed finds a character's two digits with one
// lookup; bytes outside the alphabet keep kNotInAlphabet.
constexpr std::array<int, 256> buildAlphabetIndex() {
    std::array<int, 256> index{};
    index.fill(kNotInAlphabet);
    for (std::size_t i = 0; i < kScrambleAlphabet.size(); ++i)
        index[static_cast<unsigned char>(kScrambleAlphabet[i])] = static_cast<int>(i);
    return index;
}
constexpr std::array<int, 256> kAlphabetIndex = buildAlphabetIndex();

}  // namespace

std::string scrambleText(std::string_view plain, std::string_view key) {
    if (key.empty()) return std::string(plain);
    std::string digits;
    digits.reserve(plain.size() * kDigitsPerCharacter);
    for (std::size_t i = 0; i < plain.size(); ++i) {
        // A sum is at most 255 + 255 = 510, so three digits always hold it; e.g. codes 72 and 71
        // give 143, written '1', '4', '3'.
        const int sum = code(plain[i]) + code(key[i % key.size()]);
        digits += digit(sum / 100);
        digits += digit(sum / 10 % 10);
        digits += digit(sum % 10);
    }
    std::string scrambled;
    scrambled.reserve((digits.size() + 1) / 2);
    std::size_t i = 0;
    // Each digit pair is a number 0..99 used as an alphabet position; e.g. three plain characters
    // give nine digits, so four alphabet characters and one leftover digit.
    for (; i + 1 < digits.size(); i += 2)
        scrambled += kScrambleAlphabet[static_cast<std::size_t>((digits[i] - '0') * 10 + (digits[i + 1] - '0'))];
    if (i < digits.size()) scrambled += digits[i];  // the odd last digit has no partner
    return scrambled;
}

// The digit string is decoded as it is produced, a group of three at a time,
// so a text that does not unscramble is given up at its first fault.
bool Unscrambler::addDigit(int d, std::string& plain) {
    group_ = group_ * 10 + d;
    if (++groupDigits_ < kDigitsPerCharacter) return true;
    // The key character is the one at the position of the plain character being rebuilt, the same
    // one scrambleText added; e.g. group 143 minus key code 71 gives 72.
    const int c = group_ - code(key_[produced_ % key_.size()]);
    group_ = groupDigits_ = 0;
    if (c < 0 || c > 255) return false;
    plain += static_cast<char>(c);
    ++produced_;
    return true;
}

bool Unscrambler::feed(std::string_view piece, std::string& plain) {
    if (failed_) return false;
    for (const char c : piece) {
        // Any character arriving after a held digit fails the text, since scrambleText writes a
        // digit only as its final character.
        if (lastDigit_ >= 0) {  // a digit anywhere but last
            failed_ = true;
            return false;
        }
        if (isDigit(c)) {
            lastDigit_ = c - '0';
            continue;
        }
        const int index = kAlphabetIndex[static_cast<std::size_t>(code(c))];
        if (index == kNotInAlphabet || !addDigit(index / 10, plain) || !addDigit(index % 10, plain)) {
            failed_ = true;
            return false;
        }
    }
    return !failed_;
}

bool Unscrambler::finish(std::string& plain) {
    // The held digit completes the final group; e.g. nine digits came as four pairs and one digit,
    // the pairs give eight and this adds the ninth.
    if (!failed_ && lastDigit_ >= 0) failed_ = !addDigit(lastDigit_, plain);
    lastDigit_ = -1;
    failed_ = failed_ || groupDigits_ != 0;  // not whole groups of three
    return !failed_;
}

std::string unscrambleText(std::string_view scrambled, std::string_view key) {
    if (key.empty()) return std::string(scrambled);
    std::string plain;
    // Roughly two plain characters per three scrambled ones, since each scrambled character
    // carries two of a plain character's three digits.
    plain.reserve(scrambled.size() * 2 / kDigitsPerCharacter + 1);
    Unscrambler unscrambler(key);
    // On any failure the scrambled input itself is returned, and the partial plain text is
    // dropped.
    if (!unscrambler.feed(scrambled, plain) || !unscrambler.finish(plain)) return std::string(scrambled);
    return plain;
}

}  // namespace zentrik
