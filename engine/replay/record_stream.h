#pragma once
// Packs a battle's event records small enough to travel inside the web page of
// the battle. Each record becomes a few bytes: its kind and unit in one
// number, then its two values as the change from the last record of the same
// kind and unit, all as variable-length numbers. A unit's figures only go in
// when they changed, since a figure set again to the value it has changes
// nothing in a replay; the records after the last click mark (the final
// scores) always go in. The page unpacks them in the same order.

#include <string>
#include <string_view>
#include <vector>

#include "replay/script_reader.h"

namespace zentrik {

struct PackedRecords {
    std::vector<std::string> kinds;  // type and action letters ("CF"), in order of first use
    std::string bytes;
    std::size_t records = 0;  // records packed (the unchanged figures left out)
};

// Unit numbers 0-14 share the first number with the kind; any other (a
// damaged record) follows as a number of its own.
inline constexpr int kPackedUnitSlots = 16;

PackedRecords packRecords(const std::vector<ScriptEvent>& events);

// The bytes as base64 text, which a page script turns back with atob().
std::string toBase64(std::string_view bytes);

}  // namespace zentrik
