#pragma once
// Just enough JSON for the game's own JSON files (a league's slices, a
// battle card): objects, arrays, strings, whole numbers, true, false and null. Names are 8-bit text, so every byte
// outside printable ASCII is written as one \u00XX code and read back as that
// byte.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zentrik {

struct Json {
    // Out of line, so that the fields' pairs of a name and a Json can be
    // instantiated with clang, which checks the pair's default constructor
    // while Json is still incomplete.
    Json();

    enum class Kind { Null, Bool, Number, String, Array, Object } kind = Kind::Null;
    long long number = 0;  // also a Bool's 0 or 1
    std::string text;
    std::vector<Json> items;
    std::vector<std::pair<std::string, Json>> fields;

    // The field of that name of an object; nullptr when it has none.
    const Json* field(std::string_view name) const;
};

// One JSON value filling the whole text (blanks around it allowed); nullopt
// for anything else, a number with a fraction or exponent included.
std::optional<Json> parseJson(std::string_view text);

// A string as JSON text, quotes included.
std::string jsonText(std::string_view text);

}  // namespace zentrik
