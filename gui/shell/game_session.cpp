/*
 * Holds the game state that the screens share and loads it from the program directory. The
 * constructor builds the battle over default parameters and routes the settings' correction
 * messages to inform. readStartupFiles then replaces the load list, music, map selection,
 * parameters, settings and map list with what the game files hold.
 */
#include "shell/game_session.h"

#include "data/ai_file_list.h"
#include "data/game_files.h"
#include "data/startup_settings.h"
#include "util/text_file.h"
#include "data/znk_config.h"

namespace zentrik::gui {

GameSession::GameSession(std::filesystem::path homeDir, Host& host)
    : home(std::move(homeDir)),
      settings([this](const std::string& text) {
          // inform is checked at each call, so a correction raised before anyone assigns inform is
          // dropped rather than calling an empty function.
          if (inform) inform(text);
      }),
      battle(std::make_unique<Battle>(params, host, home)),
      aiDirectory_(home) {}

std::string GameSession::storedSettings() const {
    // A missing or unreadable settings file yields an empty text rather than an error.
    return readTextFile(home / kStoredSettingsFile).value_or(std::string());
}

void GameSession::saveSettings() const { writeFileAtomically(home / kStoredSettingsFile, settings.storedText()); }

std::optional<std::string> GameSession::readStartupFiles() {
    const std::string stored = storedSettings();
    Loaded<GameFiles> files = readGameFiles(home);
    // If the game files cannot be read, the session is left untouched and the error's text is
    // returned for the caller to show.
    if (!files) return files.error().text();
    loadList = files->loadList;
    musicFile = loadList.titleMusic;
    map = startupMapSelection(loadList);
    params = files->blob.params;
    // The settings are replaced as a whole, so the correction callback given here takes over from
    // the constructor's one.
    settings = startupSettings(stored, files->blob, [this](const std::string& text) {
        if (inform) inform(text);
    });
    mapList = files->mapList;
    roster.mark(settings.numeric(&BattleSettings::markedUnit).value());
    return std::nullopt;
}

void GameSession::refreshAiFiles() {
    // The directory is read from the config file on every refresh, so a changed "tanks=" line
    // takes effect the next time the list is refreshed.
    aiDirectory_ = readZnkConfig(home / kConfigFile).tanksDirectory(home);
    aiFiles = aiFileList(aiDirectory_);
}

void GameSession::chooseMap(const std::string& title) {
    map.mapTitle = title;
    selectMap(map, mapList);
}

BattleSetup GameSession::battleSetup(bool tournamentBoxTicked) const {
    BattleSetup setup;
    setup.settings = settings.capture();
    setup.roster = roster;
    setup.map = map;
    setup.tournamentBoxTicked = tournamentBoxTicked;
    return setup;
}

}  // namespace zentrik::gui
