/*
 * Turns the optional --home value into the directory the game files are read from. When none can
 * be opened it prints why and falls back to the executable's folder.
 */
#include "program_directory.h"

#include <iostream>

#include "core/program_directory.h"

namespace zentrik::cli {

std::filesystem::path programDirectory(const std::optional<std::string>& home) {
    std::optional<std::filesystem::path> named;
    if (home) named = *home;
    Loaded<std::filesystem::path> directory = openProgramDirectory(named);
    if (directory) return *directory;
    std::cerr << "zentrik-cli: " << directory.error().text() << "\n";
    return placesOfThisProgram(named).executableDirectory;
}

}  // namespace zentrik::cli
