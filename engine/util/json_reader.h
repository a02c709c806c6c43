#pragma once
// Reading one of the game's JSON files. The files come from other machines
// and from players' hands, so the reader takes no more than the game writes:
// objects and arrays at most eight deep (a hostile file cannot make the
// reading deep), whole numbers that fit 64 bits, and texts of 8-bit
// characters. Bytes beyond ASCII and control characters standing raw inside a
// text are read as themselves, as the game always read them.

#include <optional>
#include <string_view>

#include "util/json_value.h"

namespace zentrik {

// One JSON value filling the whole text (blanks around it allowed); nullopt
// for anything else, a number with a fraction or exponent included.
std::optional<Json> readJson(std::string_view text);

}  // namespace zentrik
