#pragma once
// Loading the programs of a battle (loadBattlePrograms) and of the editor (readProgramForEditor).
// Both read files through ai_file; this is where a file's text becomes program
// lines, and where the editor asks for a protected file's password.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "language/ai_file.h"
#include "language/ai_program.h"

#include "language/master_password.h"

namespace zentrik {
class Battle;
class Host;

inline constexpr std::string_view kLoadFailureMessage = "A.I. File corruption detected or file not found: ";
inline constexpr std::string_view kAccessDenied = "Access denied...";
inline constexpr std::string_view kErrorLoadingFile = "Error loading file...";
inline constexpr std::string_view kPasswordPrompt = "Password required:";

// Loads the program files named by the units' aiFile fields when battle.redo is
// set (relative names are found in battle.home), sets unitCount and clears redo.
// A file that cannot be loaded shows kLoadFailureMessage + its name, clears
// battle.battleMode and leaves redo set: the battle does not start.
void loadBattlePrograms(Battle& battle);

// Stores a file's text into program lines as a battle loads them: current
// layout lines end with LF (CR dropped) and every line past the last one a
// program holds lands in that last line; legacy layout lines end with CR, and
// a file of more lines than a program holds cannot be loaded. The text may
// come in pieces; characters after the last line end make no line.
// onLegacyLine hears the count of legacy lines stored so far.
class ProgramLineStore {
public:
    ProgramLineStore(AiLayout layout, AiProgram& program, std::function<void(int)> onLegacyLine = {});
    // False once the legacy program has more lines than a program holds.
    bool add(std::string_view text);

private:
    char lineEnd_, dropped_;
    bool legacy_;
    AiProgram& program_;
    std::function<void(int)> onLegacyLine_;
    std::string line_;
    int stored_ = 0;
};

// The whole text of a file stored at once; false as ProgramLineStore::add.
bool storeProgramLines(const AiFileText& file, AiProgram& program,
                       const std::function<void(int)>& onLegacyLine = {});

// Reads the program file at `path` into `program` piece by piece, holding no
// more of the file than one of its lines: what a battle loads and verify
// checks. A file that cannot be read (or a legacy program of too many lines)
// gives the reason and leaves the program cleared.
std::optional<AiFileError> loadProgramFile(const std::filesystem::path& path, AiProgram& program,
                                           const std::function<void(int)>& onLegacyLine = {});

// Asks for a password; a cancelled prompt gives the empty entry.
std::string askPassword(Host& host);

// The text the editor shows for the file at `aifile`: the program text,
// kAccessDenied when the file's password is not given, kErrorLoadingFile when
// the file cannot be read. An empty path gives empty text.
std::string readProgramForEditor(const std::string& aifile, Host& host,
                      std::string_view masterPassword = kDefaultMasterPassword);

}  // namespace zentrik
