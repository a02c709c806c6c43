#pragma once
// The game's data files are plain 8-bit text with CR LF line ends. These are
// the one way the data loaders read such a file into lines, and the way the
// file tools replace a file without ever leaving half of it behind.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zentrik {

// The whole file as bytes; nullopt when it cannot be opened or read.
std::optional<std::string> readTextFile(const std::filesystem::path& path);

// The lines of a text a player may have written with any editor: CR LF, a
// bare LF or a lone CR ends a line; a UTF-8 byte-order mark before the first
// line is no part of it. A last line without a line end is kept, an empty
// text has no lines.
std::vector<std::string> splitLines(std::string_view text);

// The text without a UTF-8 byte-order mark at its start.
std::string_view withoutByteOrderMark(std::string_view text);

// True for a text saved as UTF-16 (its byte-order mark, or NUL bytes among its
// first characters): the game reads 8-bit text only, and such a file would
// read as garbage.
bool looksLikeUtf16(std::string_view text);

// Writes `content` to a temporary file beside `path` and renames it over
// `path`, so a reader sees either the old file or the new one. False on failure.
bool writeFileAtomically(const std::filesystem::path& path, std::string_view content);

}  // namespace zentrik
