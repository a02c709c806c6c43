#pragma once
// The game's files are 8-bit text in the Windows western code page: program
// files, help documents and configuration. These convert between its bytes
// and Unicode characters, for the desktop game's widgets and for editors
// that speak UTF-8.

#include <string>
#include <string_view>

namespace zentrik {

// The character of one code-page byte. The five codes the page leaves unused
// stand for themselves, so no byte is ever lost.
char16_t cp1252Char(unsigned char byte);
// The byte of a character; characters the code page cannot hold become "?".
char cp1252Byte(char32_t c);

// UTF-8 text as code-page bytes (broken UTF-8 sequences become "?"), and back.
std::string cp1252FromUtf8(std::string_view utf8);
std::string utf8FromCp1252(std::string_view bytes);
// One character as UTF-8.
void appendUtf8(std::string& out, char32_t c);

}  // namespace zentrik
