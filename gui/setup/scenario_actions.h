#pragma once
// Scenario files from the setup screen: the battle setup saved as a scenario
// in the program directory, and a scenario loaded back into the setup.

#include <QString>

namespace zentrik::gui {

class Dialogs;
class GameSession;

// Asks for the title and the file name ("Enter Scenario Title:", "Enter
// Scenario File Name: (.SCN file extension.)") and writes the scenario. True
// when it was written; an empty answer cancels.
bool saveScenarioFile(GameSession& session, Dialogs& dialogs);

// Lets the player choose a scenario file and loads it into the setup: roster,
// settings, map. True when one was loaded.
bool loadScenarioFile(GameSession& session, Dialogs& dialogs);

}  // namespace zentrik::gui
