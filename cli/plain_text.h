#pragma once
// A program's plain text as the editor holds it: lines separated by CR LF.

#include <string>

namespace zentrik::cli {

// A bare LF becomes CR LF.
std::string withCrLf(const std::string& text);

}  // namespace zentrik::cli
