#pragma once
// Names typed by the player or read from the game's files (a recording's
// name, a scenario's file name, a map title) become files in the game's own
// directories. These keep them there: however such a name is spelled ("..", "../x", "/etc/x",
// "C:\x", or with a NUL that would cut it short), it never leads into
// another directory.

#include <string>
#include <string_view>

namespace zentrik {

// The last part of `name`: what follows its last '/', '\' or ':' (a
// directory or drive separator on one system or another). Empty when that
// part is empty, "." or "..", or when the name holds a NUL.
std::string plainFileName(std::string_view name);

// True when `name` is a file name of its own, one `plainFileName` leaves whole.
bool isPlainFileName(std::string_view name);

}  // namespace zentrik
