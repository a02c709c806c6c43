/*
 * Turns a battle's event records into one compact byte string, then into base64 text. packRecords
 * numbers each kind of record in order of first use and keeps the previous values of each kind and
 * unit. It writes every record as variable-length numbers, leaving out figures that did not
 * change, and toBase64 encodes the resulting bytes for a page script.
 */
#include "replay/record_stream.h"

#include <cstdint>
#include <map>
#include <unordered_map>

#include "replay/record_codes.h"

namespace zentrik {

namespace {

// Base 128 with the low seven bits first; a set high bit means another byte follows. Example: 300
// becomes 0xAC, then 0x02.
void putNumber(std::string& out, std::uint64_t v) {
    while (v >= 0x80) {
        out += static_cast<char>((v & 0x7f) | 0x80);
        v >>= 7;
    }
    out += static_cast<char>(v);
}

// Small changes either way stay small: 0, -1, 1, -2, ... become 0, 1, 2, 3, ...
void putSigned(std::string& out, std::int64_t v) {
    // The cast keeps the bit pattern: -1 gives ~(...FE) = 1, -2 gives 3, and 2 gives 4.
    const std::uint64_t u = static_cast<std::uint64_t>(v);
    putNumber(out, v < 0 ? ~(u << 1) : u << 1);
}

// Values of the previous record of one kind and unit slot; a first record is packed as a change
// from 0, 0.
struct Last {
    std::int64_t px = 0, py = 0;
    bool seen = false;
};

}  // namespace

PackedRecords packRecords(const std::vector<ScriptEvent>& events) {
    PackedRecords p;
    std::map<std::pair<char, char>, int> kindIndex;
    std::unordered_map<int, Last> last;  // by kind and unit slot
    // Index just past the last click-end record; with no click end it stays 0, and no figure is
    // ever left out.
    std::size_t lastMarkEnd = 0;
    for (std::size_t i = 0; i < events.size(); ++i)
        if (record::Code{events[i].type, events[i].action} == record::kClickEnds) lastMarkEnd = i + 1;

    for (std::size_t i = 0; i < events.size(); ++i) {
        const ScriptEvent& e = events[i];
        auto [it, added] = kindIndex.try_emplace({e.type, e.action}, static_cast<int>(p.kinds.size()));
        if (added) p.kinds.push_back(std::string{e.type, e.action});
        // Units 0-14 keep their own number; any other id shares slot 15 and has its id written
        // after the first number.
        const int slot = e.puppetId >= 0 && e.puppetId < kPackedUnitSlots - 1 ? e.puppetId : kPackedUnitSlots - 1;
        Last& l = last[it->second * kPackedUnitSlots + slot];
        // Slot 15 records are never left out, since every out-of-range id shares that slot's Last.
        const bool unchangedFigure = e.type == record::kStatusType && i < lastMarkEnd && l.seen && l.px == e.px &&
                                     l.py == e.py && slot < kPackedUnitSlots - 1;
        if (unchangedFigure) continue;
        // Example: kind 2 and unit 3 give 2 * 16 + 3 = 35, a single byte.
        putNumber(p.bytes, static_cast<std::uint64_t>(it->second) * kPackedUnitSlots + static_cast<std::uint64_t>(slot));
        if (slot == kPackedUnitSlots - 1) putSigned(p.bytes, e.puppetId);
        putSigned(p.bytes, e.px - l.px);
        putSigned(p.bytes, e.py - l.py);
        l = {e.px, e.py, true};
        ++p.records;
    }
    return p;
}

std::string toBase64(std::string_view bytes) {
    static constexpr std::string_view kDigits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    // Each full group of three bytes forms a 24-bit number that gives four digits of six bits
    // each.
    for (; i + 2 < bytes.size(); i += 3) {
        const std::uint32_t n = static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i])) << 16 |
                                static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i + 1])) << 8 |
                                static_cast<unsigned char>(bytes[i + 2]);
        for (int shift : {18, 12, 6, 0}) out += kDigits[(n >> shift) & 63];
    }
    // One leftover byte gives two digits and "=="; two leftover bytes give three digits and "=".
    // The reserve above already counted these four characters.
    const std::size_t rest = bytes.size() - i;
    if (rest > 0) {
        std::uint32_t n = static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i])) << 16;
        if (rest == 2) n |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i + 1])) << 8;
        out += kDigits[(n >> 18) & 63];
        out += kDigits[(n >> 12) & 63];
        out += rest == 2 ? kDigits[(n >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

}  // namespace zentrik
