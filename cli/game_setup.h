#pragma once
// What every command that starts battles does first: read the game files of
// the program directory, start the settings as the game does with nothing
// stored and apply the --set values, and set a battle up as the start button
// of the 3D mode would start it.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "command_line.h"
#include "core/battle_setup.h"
#include "data/game_files.h"
#include "data/setup_settings.h"

namespace zentrik {
class Battle;
}

namespace zentrik::cli {

// The game files of `home` (see readGameFiles); a file that cannot be read is
// reported on stderr and gives nothing.
std::optional<GameFiles> gameFilesOrReport(const std::filesystem::path& home);

// Corrections of the settings' entry rules go to stderr.
void settingMessage(const std::string& message);

// The command line's settings: as the game starts with nothing stored, then
// each --set through the setting's entry rule. A wrong name or switch value is
// reported on stderr and gives nothing.
std::optional<SetupSettings> commandSettings(const GameFiles& files, const SettingPairs& sets);

// The set-up of a battle of the captured settings, on the map the game starts
// with; the roster is left to the caller.
BattleSetup battleSetup(const SetupSettings& setup, const GameFiles& files);

// False, with the reason on stderr, when nothing could end the battle set up in `battle`.
bool battleCanEnd(const Battle& battle);

// The map list's entry titled `title` chosen as the arena; false when the list has no such title.
bool chooseListedMap(MapSelection& map, const std::string& title, const GameFiles& files);

}  // namespace zentrik::cli
