/*
 * Sets up the shared game state for ladder and compare, reporting every failure on stderr, and
 * turns stored program bytes into loaded programs.
 */
#include "played_games.h"

#include <iostream>

#include "data/map_list.h"
#include "language/program_loader.h"

namespace zentrik::cli {

std::unique_ptr<PlayedGames> setUpPlayedGames(const std::filesystem::path& home, const SettingPairs& sets,
                                             const std::vector<std::string>& titles, int& status) {
    // The status is set before each step, so an early return carries 1 for unreadable game files
    // and 2 for bad settings or an unknown map title.
    status = 1;
    std::optional<GameFiles> files = gameFilesOrReport(home);
    if (!files) return nullptr;
    status = 2;
    std::optional<SetupSettings> setup = commandSettings(*files, sets);
    if (!setup) return nullptr;
    // The files and host live in the heap object that also owns the model battle built from them.
    auto played = std::make_unique<PlayedGames>(PlayedGames{std::move(*files), CliHost{}, nullptr, {}});
    played->model =
        std::make_unique<Battle>(played->files.blob.params, played->host, home, battleSetup(*setup, played->files));
    if (titles.empty()) played->maps.push_back(played->model->map);
    for (const std::string& title : titles) {
        MapSelection map = played->model->map;
        if (!chooseListedMap(map, title, played->files)) {
            std::cerr << "No map titled \"" << title << "\" in " << kMapListFile << '\n';
            return nullptr;
        }
        played->maps.push_back(map);
    }
    status = 0;
    return played;
}

std::optional<AiProgram> programFromBytes(const std::string& name, const std::string& bytes) {
    const AiFileResult file = parseAiFile(bytes);
    AiProgram program;
    // Only the text form of a program file is accepted, and that only when its lines are stored;
    // anything else prints the failure with `name`.
    if (const auto* text = std::get_if<AiFileText>(&file); text && storeProgramLines(*text, program)) return program;
    std::cerr << kLoadFailureMessage << name << '\n';
    return std::nullopt;
}

}  // namespace zentrik::cli
