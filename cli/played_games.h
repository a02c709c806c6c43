#pragma once
// What the ladder and compare commands set up before they play games: the
// game files of the program directory, a model battle with the settings the
// games are played with, and the arena of each map title; and programs held
// as file bytes (as a ladder stores them) made ready to play.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cli_host.h"
#include "core/battle.h"
#include "data/map_selection.h"
#include "game_setup.h"
#include "language/ai_program.h"

namespace zentrik::cli {

struct PlayedGames {
    GameFiles files;
    CliHost host;
    std::unique_ptr<Battle> model;
    std::vector<MapSelection> maps;  // one per title; the start map when no title was given
};

// Reads the game files of `home`, applies `sets` and chooses the maps; what
// is wrong is reported on stderr and gives nothing (exit status in `status`).
std::unique_ptr<PlayedGames> setUpPlayedGames(const std::filesystem::path& home, const SettingPairs& sets,
                                             const std::vector<std::string>& titles, int& status);

// A program file's bytes as a battle loads them; what is wrong is reported on
// stderr, naming `name`, and gives nothing.
std::optional<AiProgram> programFromBytes(const std::string& name, const std::string& bytes);

}  // namespace zentrik::cli
