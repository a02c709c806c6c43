#pragma once
// Scenario files (".scn"): a whole battle setup (title, map, roster, numeric
// settings and option switches) as lines of key, "=" and value, so that the
// same battle can be set up again. Loading goes through the setup's own entry
// rules, so a scenario can never set a value the user could not type.
//
// Reading lowers the case of every whole line, values included, and finds a
// key anywhere in a line, taking as value the rest of the line from the
// character after the key's length. Some keys therefore also match inside
// others: "shieldoverheat=no" also sets the overheat text, briefly, to the
// tail of that line (which the overheat rule corrects to 1) until the later
// "overheat=" line gives the saved value.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "data/map_list.h"
#include "data/map_selection.h"
#include "data/roster.h"
#include "data/setup_settings.h"

namespace zentrik {

inline constexpr const char* kScenarioExtension = ".scn";
inline constexpr const char* kScenarioTitlePrompt = "Enter Scenario Title:";
inline constexpr const char* kScenarioFilePrompt = "Enter Scenario File Name: (.SCN file extension.)";

// The parts of the battle setup a scenario records and restores.
struct ScenarioSetup {
    SetupSettings& settings;
    Roster& roster;
    MapSelection& map;
    std::string& music;  // the music selection; a load keeps its file part (from the 31st character)
    bool& redo;          // the programs must be loaded again
};

// The file's lines in the order the save writes them, CR LF after each.
std::string scenarioText(const ScenarioSetup& setup, std::string_view title);

// The file a typed name stands for: only its last part counts (see
// plainFileName), so a scenario can only be written into the program
// directory; ".scn" is appended unless the name holds it in any case. Empty
// when nothing is left of the name, or it was "." or ".." or held a NUL.
std::string scenarioFileName(std::string_view typed);

enum class ScenarioSaveOutcome { Saved, Cancelled, Failed };

struct ScenarioSaved {
    ScenarioSaveOutcome outcome;
    std::filesystem::path file;  // what was (or could not be) written
};

// Writes the scenario under `fileName` into `home`, replacing any file of
// that name without ever leaving half of one. The title and file name are
// the answers to the two prompts above; an empty answer cancels.
ScenarioSaved saveScenario(const ScenarioSetup& setup, const std::filesystem::path& home, std::string_view title,
                           std::string_view fileName);

// Replaces the roster and the settings by the file's content and selects its
// map from `mapList`. The caller plays the selection sound and draws the
// preview. False when the file cannot be read: the roster is then empty and
// the option switches off, as the load leaves them before reading.
bool loadScenario(const std::filesystem::path& file, ScenarioSetup& setup, const std::vector<MapListEntry>& mapList);

}  // namespace zentrik
