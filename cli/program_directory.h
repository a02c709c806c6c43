#pragma once
// Where the runner finds the game files: --home, the directory of the
// executable in a build tree, or the player's own folder for an installed game.

#include <filesystem>
#include <optional>
#include <string>

namespace zentrik::cli {

// When no folder can be made ready, says why on stderr and answers the
// executable's own folder, where loading the game's files then fails as it
// always has.
std::filesystem::path programDirectory(const std::optional<std::string>& home);

}  // namespace zentrik::cli
