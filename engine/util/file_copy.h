#pragma once
// Copying a file over one the player keeps (a recording, the last battle
// completed) the same careful way a save replaces a file: the copy is made
// beside the target and renamed over it, so a failed copy leaves the old
// file whole.

#include <filesystem>
#include <optional>
#include <string>

namespace zentrik {

// Puts a copy of `from` in place of `to`; returns the reason when it could
// not, and `to` is then as it was.
std::optional<std::string> copyFileOver(const std::filesystem::path& from, const std::filesystem::path& to);

}  // namespace zentrik
