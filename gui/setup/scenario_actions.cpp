/*
 * Saves or loads a scenario for the session, asking the player through the given dialogs. Both
 * actions build a ScenarioSetup from the session's settings, roster, map, music file and battle
 * redo.
 */
#include "setup/scenario_actions.h"

#include "shell/dialogs.h"
#include "shell/game_session.h"

#include "data/scenario.h"
#include "data/scenario_files.h"

namespace zentrik::gui {

namespace {

ScenarioSetup setupOf(GameSession& session) {
    return ScenarioSetup{session.settings, session.roster, session.map, session.musicFile, session.battle->redo};
}

}  // namespace

bool saveScenarioFile(GameSession& session, Dialogs& dialogs) {
    const std::optional<QString> title = dialogs.prompt(kScenarioTitlePrompt);
    // A cancelled or blank answer at either prompt ends the save before anything is written.
    if (!title || title->trimmed().isEmpty()) return false;
    const std::optional<QString> file = dialogs.prompt(kScenarioFilePrompt);
    if (!file || file->trimmed().isEmpty()) return false;
    const ScenarioSaved saved = saveScenario(setupOf(session), session.home, title->toStdString(), file->toStdString());
    if (saved.outcome == ScenarioSaveOutcome::Failed)
        dialogs.inform(QString::fromStdString("The scenario could not be written: " + saved.file.string()));
    // Only the Saved outcome returns true, and only Failed is reported to the player, with the
    // file path.
    return saved.outcome == ScenarioSaveOutcome::Saved;
}

bool loadScenarioFile(GameSession& session, Dialogs& dialogs) {
    const std::optional<QString> file =
        dialogs.chooseFile("Load Scenario", QString::fromStdString(session.home.string()), "Scenario files (*.scn *.SCN)");
    // Cancelling the file choice returns false before anything is loaded.
    if (!file) return false;
    ScenarioSetup setup = setupOf(session);
    const bool loaded = loadScenario(file->toStdString(), setup, session.mapList);
    // The scenario keeps its names in lower case: find the files they stand for.
    findScenarioFiles(session.roster, session.map, session.mapList, session.home);
    return loaded;
}

}  // namespace zentrik::gui

