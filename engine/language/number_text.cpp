/*
 * Converts between numbers and statement text. textToNumber reads "&H" and "&O" integers through
 * radixNumber and tries readWholeNumber for plain signed integers. Anything else is gathered by a
 * small state machine and handed to strtod. numberToText writes small whole values directly and
 * everything else from a %e rendering, cut into plain or E notation; shortNumber and
 * appendWholeNumber are the trimmed forms that substitution writes.
 */
#include "language/number_text.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "core/numeric.h"
#include "util/text_util.h"

namespace zentrik {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Accumulates digits from pos on, skipping blanks, and stops at the first character that is no
// digit of the radix, so an 8 ends an octal literal. The value is checked after each digit, so
// anything past 0xFFFFFFFF abandons the statement; no digit at all gives 0.
double radixNumber(std::string_view text, std::size_t pos, int radix) {
    unsigned long long v = 0;
    bool any = false;
    for (; pos < text.size(); ++pos) {
        char c = text[pos];
        int d;
        if (isBlank(c)) continue;
        if (c >= '0' && c <= '9') d = c - '0';
        else if (radix == 16 && c >= 'a' && c <= 'f') d = c - 'a' + 10;
        else if (radix == 16 && c >= 'A' && c <= 'F') d = c - 'A' + 10;
        else break;
        if (d >= radix) break;
        v = v * static_cast<unsigned>(radix) + static_cast<unsigned>(d);
        if (v > 0xFFFFFFFFULL) throw StatementFailure("overflow");
        any = true;
    }
    if (!any) return 0.0;
    // Short literals are 16-bit integers, longer ones 32-bit: &HFFFF is -1.
    if (v <= 0xFFFF) return static_cast<double>(static_cast<int16_t>(static_cast<uint16_t>(v)));
    // From 0x10000 up the value is taken as a 32-bit pattern: &H10000 gives 65536, and &HFFFFFFFF
    // gives -1.
    return static_cast<double>(static_cast<int32_t>(static_cast<uint32_t>(v)));
}

// Most numbers in statements are a sign and a few digits: those read exactly
// as the general reading gives them, without gathering their characters.
// Anything with a decimal point or an exponent, or too many digits to be
// exact, is left to the general reading (false).
bool readWholeNumber(std::string_view text, std::size_t i, double& value) {
    constexpr int kExactDigits = 15;
    bool negative = false, signSeen = false;
    int digits = 0;
    long long v = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (isBlank(c)) continue;
        // A sign counts only before the first digit, and a digit also sets signSeen, so "5-3"
        // stops at the minus and reads 5.
        if (!signSeen && digits == 0 && (c == '+' || c == '-')) {
            negative = c == '-';
            signSeen = true;
        } else if (c >= '0' && c <= '9') {
            // Sixteen digits can pass 2^53, where a double stops being exact, so such numbers go
            // to strtod instead.
            if (++digits > kExactDigits) return false;
            v = v * 10 + (c - '0');
            signSeen = true;
        } else if (c == '.' || c == 'e' || c == 'E' || c == 'd' || c == 'D') {
            return false;
        } else {
            break;
        }
    }
    // No digit at all, as in "abc" or a lone "-", reads 0 and still counts as handled.
    value = digits == 0 ? 0.0 : (negative ? -static_cast<double>(v) : static_cast<double>(v));
    return true;
}

// A whole number below 10 to the power of the digits is written as its digits.
bool isPlainWhole(double magnitude, int digits) {
    // With 7 digits, 1234567 is plain, but 12345678 and 2.5 are not; those go through the exponent
    // rendering.
    return magnitude < (digits == 15 ? 1e15 : 1e7) && magnitude == std::floor(magnitude);
}

}  // namespace

double textToNumber(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && isBlank(text[i])) ++i;
    if (i + 1 < text.size() && text[i] == '&') {
        char k = text[i + 1];
        if (k == 'H' || k == 'h') return radixNumber(text, i + 2, 16);
        if (k == 'O' || k == 'o') return radixNumber(text, i + 2, 8);
    }
    if (double whole; readWholeNumber(text, i, whole)) return whole;
    // Gather the characters of the number with blanks removed, then convert.
    std::string num;
    enum { Sign, Int, Frac, ExpSign, Exp } state = Sign;
    for (; i < text.size(); ++i) {
        char c = text[i];
        if (isBlank(c)) continue;
        if (state == Sign && (c == '+' || c == '-')) {
            num += c;
            state = Int;
        } else if ((state == Sign || state == Int) && c >= '0' && c <= '9') {
            num += c;
            state = Int;
        } else if ((state == Sign || state == Int) && c == '.') {
            num += c;
            state = Frac;
        } else if (state == Frac && c >= '0' && c <= '9') {
            num += c;
        } else if ((state == Int || state == Frac) && (c == 'e' || c == 'E' || c == 'd' || c == 'D')) {
            // D marks an exponent as well and reaches strtod as e: "1D3" becomes "1e3", which is
            // 1000.
            num += 'e';
            state = ExpSign;
        } else if (state == ExpSign && (c == '+' || c == '-')) {
            num += c;
            state = Exp;
        } else if ((state == ExpSign || state == Exp) && c >= '0' && c <= '9') {
            num += c;
            state = Exp;
        } else {
            break;
        }
    }
    // A dangling exponent letter or sign reads as if absent.
    while (!num.empty() && (num.back() == 'e' || num.back() == '+' || num.back() == '-')) num.pop_back();
    // A lone point, as in "." or ".e", reads 0.
    if (num.empty() || num == "." ) return 0.0;
    double v = std::strtod(num.c_str(), nullptr);
    // Only overflow is an error: strtod gives infinity for something like 1e400.
    if (std::isinf(v)) throw StatementFailure("overflow");
    return v;
}

std::string numberToText(double value, NumberForm form, Precision precision) {
    if (std::isnan(value) || std::isinf(value)) throw StatementFailure("overflow");
    const int digits = precision == Precision::Double ? 15 : 7;
    // Single precision first rounds to the nearest float, so the digits written are those the
    // float holds.
    if (precision == Precision::Single) value = static_cast<double>(static_cast<float>(value));
    std::string out;
    if (value == 0.0) {
        out.push_back('0');
    } else if (isPlainWhole(std::fabs(value), digits)) {
        char buf[24];
        const auto end = std::to_chars(buf, buf + sizeof buf, static_cast<long long>(value)).ptr;
        out.assign(buf, end);
    } else {
        char buf[64];
        // Using digits-1 decimals gives exactly `digits` significant digits, rounded:
        // 0.9999999999999999 in Double precision gives 1.00000000000000e+00.
        std::snprintf(buf, sizeof buf, "%.*e", digits - 1, std::fabs(value));
        // buf: d.ddddde[+-]xx
        std::string s(buf);
        std::size_t ePos = s.find('e');
        std::string mant = s.substr(0, ePos);
        int exp = std::atoi(s.c_str() + ePos + 1);
        std::string allDigits;
        for (char c : mant)
            if (c != '.') allDigits += c;
        while (allDigits.size() > 1 && allDigits.back() == '0') allDigits.pop_back();
        // E notation is used from 10^digits up or below 10^-5: 1e20 gives "1E+20", and 1e-6 gives
        // "1E-06".
        if (exp >= digits || exp < -5) {
            out = allDigits.substr(0, 1);
            if (allDigits.size() > 1) out += "." + allDigits.substr(1);
            char eb[16];
            std::snprintf(eb, sizeof eb, "E%c%02d", exp < 0 ? '-' : '+', std::abs(exp));
            out += eb;
        } else if (exp >= 0) {
            std::size_t intLen = static_cast<std::size_t>(exp) + 1;
            // Fewer digits than places before the point are padded with zeros: the rounded
            // 0.9999999999999999 above gives "1", while 123.456 splits into "123.456".
            if (allDigits.size() <= intLen) {
                out = allDigits + std::string(intLen - allDigits.size(), '0');
            } else {
                out = allDigits.substr(0, intLen) + "." + allDigits.substr(intLen);
            }
        } else {
            // Zeros are inserted after the point: 0.0025 has exp -3 and gives ".0025"; the
            // standard form adds a leading "0".
            out = "." + std::string(static_cast<std::size_t>(-exp - 1), '0') + allDigits;
            if (form == NumberForm::Standard) out = "0" + out;
        }
        if (value < 0) out = "-" + out;
    }
    // The short form keeps a blank where a minus would stand: 0.5 gives " .5", and -0.25 gives
    // "-.25".
    if (form == NumberForm::Short && value >= 0) out = " " + out;
    return out;
}

std::string shortNumber(double value, Precision precision) {
    return trimBlanks(numberToText(value, NumberForm::Short, precision));
}

void appendWholeNumber(std::string& out, long long value) {
    // Columns, rows, headings and most counts have a digit or two.
    if (value >= 0 && value < 10) {
        // Values 0 to 99 are written digit by digit; negative and larger values go to to_chars.
        out += static_cast<char>('0' + value);
        return;
    }
    if (value >= 10 && value < 100) {
        out += static_cast<char>('0' + value / 10);
        out += static_cast<char>('0' + value % 10);
        return;
    }
    char buf[24];
    const auto end = std::to_chars(buf, buf + sizeof buf, value).ptr;
    out.append(buf, end);
}

}  // namespace zentrik
