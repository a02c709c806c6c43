/*
 * Converts between code-page bytes and Unicode one character at a time. Bytes 0x80-0x9F are read
 * through the 32-entry table, and every other byte stands for the code point of the same value.
 * utf8FromCp1252 widens each byte and encodes it with appendUtf8. cp1252FromUtf8 decodes UTF-8
 * sequences and narrows each with cp1252Byte, writing '?' for anything it cannot read or hold.
 */
#include "util/cp1252.h"

#include <array>

namespace zentrik {

namespace {

// Codes 0x80-0x9F; the rest of the page agrees with the first 256 code points.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

}  // namespace

char16_t cp1252Char(unsigned char byte) {
    // The table index is the byte's offset from 0x80; for example, 0x85 reads entry 5.
    if (byte >= 0x80 && byte < 0xA0) return kHighControls[byte - 0x80];
    return static_cast<char16_t>(byte);
}

char cp1252Byte(char32_t c) {
    // Only 0x80-0x9F need the table, because those bytes carry other characters than their own
    // code points.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<char>(c);
    for (std::size_t i = 0; i < kHighControls.size(); ++i)
        if (kHighControls[i] == c) return static_cast<char>(0x80 + i);
    return '?';
}

void appendUtf8(std::string& out, char32_t c) {
    // Two bytes carry 11 bits; for example, 0xE9 becomes 0xC3 0xA9.
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::string utf8FromCp1252(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (const char b : bytes) appendUtf8(out, cp1252Char(static_cast<unsigned char>(b)));
    return out;
}

std::string cp1252FromUtf8(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        // The lead byte's high bits give the length: 110xxxxx gives 2, 1110xxxx gives 3 and
        // 11110xxx gives 4. A stray continuation byte or a bad lead gives 0.
        const std::size_t length = lead < 0x80         ? 1
                                   : (lead >> 5) == 6  ? 2
                                   : (lead >> 4) == 14 ? 3
                                   : (lead >> 3) == 30 ? 4
                                                       : 0;
        // A bad lead or a sequence cut off by the end of the text gives one '?' and moves on one
        // byte.
        if (length == 0 || i + length > utf8.size()) {
            out += '?';
            ++i;
            continue;
        }
        // 0x7F >> length keeps the lead's payload bits: 0x1F for 2, 0x0F for 3 and 0x07 for 4.
        auto c = static_cast<char32_t>(length == 1 ? lead : lead & (0x7F >> length));
        bool whole = true;
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(utf8[i + k]);
            whole = whole && (next >> 6) == 2;
            c = (c << 6) | (next & 0x3F);
        }
        out += whole ? cp1252Byte(c) : '?';
        // A broken sequence advances only one byte, so the next byte is decoded as a new lead.
        i += whole ? length : 1;
    }
    return out;
}

}  // namespace zentrik
