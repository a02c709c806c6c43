#include "game_setup.h"

#include <iostream>

#include "core/battle.h"
#include "core/text_util.h"
#include "data/startup_settings.h"

namespace zentrik::cli {

std::optional<GameFiles> readGameFiles(const std::filesystem::path& home) {
    Loaded<ParameterFile> blob = readParameterFile(home / kParameterFile);
    if (!blob) {
        std::cerr << blob.error().text() << '\n';
        return std::nullopt;
    }
    Loaded<LoadList> loadList = readLoadList(home / kLoadListFile);
    if (!loadList) {
        std::cerr << loadList.error().text() << '\n';
        return std::nullopt;
    }
    Loaded<std::vector<MapListEntry>> mapList = readMapList(home / kMapListFile);
    if (!mapList) {
        std::cerr << mapList.error().text() << '\n';
        return std::nullopt;
    }
    return GameFiles{home, std::move(*blob), std::move(*loadList), std::move(*mapList)};
}

void settingMessage(const std::string& message) { std::cerr << message << '\n'; }

std::optional<SetupSettings> commandSettings(const GameFiles& files, const SettingPairs& sets) {
    SetupSettings setup = commandLineSettings(files.blob, settingMessage);
    for (const auto& [name, value] : sets) {
        if (std::optional<std::string> wrong = setup.set(name, value)) {
            std::cerr << *wrong << '\n';
            return std::nullopt;
        }
    }
    return setup;
}

void setUpBattle(Battle& battle, const SetupSettings& setup, const GameFiles& files) {
    battle.settings = setup.capture();
    battle.tournamentBoxTicked = battle.settings.tournamentOptions;
    // The runner starts battles as the start button of the 3D mode does.
    battle.settings.mode3D = true;
    battle.map = startupMapSelection(files.loadList);
    battle.roster.markedUnit = battle.settings.markedUnit;
}

bool chooseListedMap(MapSelection& map, const std::string& title, const GameFiles& files) {
    for (const MapListEntry& entry : files.mapList) {
        if (entry.title != trimBlanks(title)) continue;
        map.mapTitle = entry.title;
        selectMap(map, files.mapList);
        return true;
    }
    return false;
}

}  // namespace zentrik::cli
