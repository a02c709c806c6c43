#pragma once
// Texts written into the game's JSON files (battle results, ladder tables).
// Program names and authors are 8-bit texts: each byte outside plain ASCII is
// kept as its own code, so the file stays valid JSON whatever a program says.

#include <string>
#include <string_view>

namespace zentrik {

// `text` as a quoted JSON string.
std::string jsonString(std::string_view text);
// The same, fit to stand inside a web page's script element: no "<" can end
// the element, and "&" and ">" are codes too.
std::string jsonStringInPage(std::string_view text);

}  // namespace zentrik
