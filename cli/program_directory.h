#pragma once
// Where the runner finds the game files: --home, or the directory of the executable.

#include <filesystem>
#include <optional>
#include <string>

namespace zentrik::cli {

std::filesystem::path programDirectory(const std::optional<std::string>& home);

}  // namespace zentrik::cli
