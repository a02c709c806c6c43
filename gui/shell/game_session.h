#pragma once
// Everything the screens share besides their widgets: the program directory,
// the parameter tables, the setup state (settings, roster, map selection),
// the map list and the world of the battle, which lives for the whole run
// and is reset at every battle start, so programs stay loaded between
// battles until the roster or a file changes.

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/battle.h"
#include "core/game_parameters.h"
#include "data/load_list.h"
#include "data/map_list.h"
#include "data/map_selection.h"
#include "data/roster.h"
#include "data/setup_settings.h"

namespace zentrik::gui {

inline constexpr const char* kStoredSettingsFile = "settings.dat";
inline constexpr const char* kVersionText = "v1.0.0";

class GameSession {
public:
    GameSession(std::filesystem::path home, Host& host);

    // Where the setting corrections are shown (a message box).
    std::function<void(const std::string&)> inform;

    // The start-up reads in their order: the stored switches, loadlist.dat,
    // blob.dat (tables and setting values), bfield.dat. A missing file gives
    // the error to report before the program ends.
    std::optional<std::string> readStartupFiles();

    // The switches carried from run to run, kept beside the program.
    std::string storedSettings() const;
    void saveSettings() const;

    // The program files the setup screen lists, from "tanks=" of znk_config.ini.
    void refreshAiFiles();
    std::filesystem::path aiDirectory() const { return aiDirectory_; }

    // Reads bfield.dat again; true when its list changed (a map added while the game runs).
    bool refreshMapList();

    // Chooses `title` of the map list (an empty title is the default arena).
    void chooseMap(const std::string& title);

    // What the start command hands to the battle: the settings captured from
    // the setup screen, the roster, the map and the "Use Tournament Battle
    // Settings" box.
    BattleSetup battleSetup(bool tournamentBoxTicked) const;

    const std::filesystem::path home;
    GameParameters params;
    SetupSettings settings;
    Roster roster;
    MapSelection map;
    std::vector<MapListEntry> mapList;
    LoadList loadList;
    std::string musicFile;             // the title screen's music
    std::vector<std::string> aiFiles;  // names of the list, sorted
    std::unique_ptr<Battle> battle;

private:
    std::filesystem::path aiDirectory_;
};

}  // namespace zentrik::gui
