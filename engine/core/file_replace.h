#pragma once
// Writing a file the player keeps (a program, a map, the settings) without
// ever leaving it half-written: the content goes to a temporary file in the
// same directory, which is then renamed over the old one.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace zentrik {

// Replaces the file's content; returns the reason when it could not, and the old file is then whole.
std::optional<std::string> replaceFile(const std::filesystem::path& path, std::string_view content);

}  // namespace zentrik
