#pragma once
// A program's plain text as the editor holds it: lines separated by CR LF.

#include <string>

namespace zentrik::cli {

// Every line end a player's editor may write (CR LF, a bare LF, a lone CR)
// becomes CR LF; a UTF-8 byte-order mark at the start is dropped.
std::string withCrLf(const std::string& text);

}  // namespace zentrik::cli
