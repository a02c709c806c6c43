#pragma once
// The game's JSON files (battle cards, results, league slices, ladder files,
// a battle page's data) are read and written through nlohmann-json. Texts of
// the game (program names, authors, file names, map rows) are 8-bit: inside a
// JSON value each byte stands as the character of the same code (U+0000 to
// U+00FF), so any text makes the trip there and back and the files stay
// plain ASCII.

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace zentrik {

// Members keep the order they were put in: the files list them in a fixed order.
using Json = nlohmann::ordered_json;

// `bytes` as the text of a JSON string, one character per byte.
std::string jsonFromBytes(std::string_view bytes);
// The bytes of a JSON string; nullopt for another value or a character beyond U+00FF.
std::optional<std::string> bytesFromJson(const Json& value);

// The member `name` of `object`; nullptr when `object` is no object or has no such member.
const Json* jsonMember(const Json& object, std::string_view name);

}  // namespace zentrik
