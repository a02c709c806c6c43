#pragma once
// SHA-256 of a byte string, as lower-case hex: how the ladder tells one
// version of a program file, a map or the parameter file from another, and
// checks that a replayed battle script is the one first written; the battle
// card names each program by it, so a replay knows it plays the same programs.

#include <string>
#include <string_view>

namespace zentrik {

std::string sha256Hex(std::string_view bytes);

}  // namespace zentrik
