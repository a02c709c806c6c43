#pragma once
// Writing one of the game's JSON files in the layout it has always had:
// stored files are compared and sealed by their bytes, so key order, line
// breaks, number forms and the codes of a text's characters never change.
// nlohmann-json writes every number and text; this only lays them out.

#include <string>
#include <string_view>
#include <vector>

#include "util/json_value.h"

namespace zentrik {

// How the control characters of a text and the page's markup are written.
enum class JsonCodes {
    Short,   // tab, line feed and return as \t, \n and \r; every other control character as its code
    Coded,   // every control character as its code
    InPage,  // as Short, and "<", ">" and "&" as their codes, so a page's script element holds the text
};

struct JsonLayout {
    // With an indent, the document and the members named in `laidOpen` put
    // each item on a line of its own; everything else stays on one line.
    std::string_view indent{};
    std::vector<std::string_view> laidOpen{};
    bool spaced = false;  // ", " and ": " on a line; "," and ":" otherwise
    JsonCodes codes = JsonCodes::Short;
    int decimals = 4;  // a number with a fraction is written with this many decimals
};

std::string writeJson(const Json& value, const JsonLayout& layout = {});

}  // namespace zentrik
