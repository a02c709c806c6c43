#pragma once
// The program directory: the one folder where the game finds its maps, data
// files, sample programs, sounds and pictures, and where it writes settings,
// battle scripts, recordings and the player's programs. The game, the viewer
// and the runner all choose it the same way:
//  - a folder named on the command line (`--home`) is used as it is;
//  - the folder of the executable when it holds the game and the game may
//    write there (a build tree, or a copy unpacked into the player's folder);
//  - otherwise the player's own folder, `$XDG_DATA_HOME/zentrik` (normally
//    `~/.local/share/zentrik`), which is filled with the shipped files that it
//    lacks. An installed game always plays from there: its shipped files in
//    `share/zentrik` beside `bin` belong to the system, even for root.

#include <filesystem>
#include <optional>
#include <string>

#include "data/load_error.h"

namespace zentrik {

// What the choice depends on, gathered from the running program and its
// environment (or set by a test).
struct ProgramDirectoryPlaces {
    std::optional<std::filesystem::path> home;  // --home
    std::filesystem::path executableDirectory;
    bool executableDirectoryWritable = false;
    std::string dataHome;  // $XDG_DATA_HOME, empty when unset
    std::string userHome;  // $HOME
};

struct ProgramDirectoryChoice {
    std::filesystem::path directory;
    // Where the shipped files come from when `directory` is the player's own
    // folder; empty when the game plays in place.
    std::filesystem::path shippedFiles;
};

// The executable's folder, whether the game may write there, and the
// environment, for this process.
ProgramDirectoryPlaces placesOfThisProgram(std::optional<std::filesystem::path> home);

// Which folder the game plays in, or why there is none.
Loaded<ProgramDirectoryChoice> chooseProgramDirectory(const ProgramDirectoryPlaces& places);

// Copies every shipped file that `to` lacks (folders included, executables
// left out), so the player's settings and edited programs stay as they are.
std::optional<LoadError> fillProgramDirectory(const std::filesystem::path& shippedFiles,
                                              const std::filesystem::path& to);

// The three steps above: the folder to play in, ready to use.
Loaded<std::filesystem::path> openProgramDirectory(std::optional<std::filesystem::path> home);

}  // namespace zentrik
