// The prompt and the comparison are the battle's own: the entry must equal
// the password character by character (lower case, no extra blanks).

#include "debugger/program_guard.h"

#include "language/ai_program.h"
#include "language/debugging.h"
#include "shell/dialogs.h"

namespace zentrik::gui {

namespace {
constexpr const char* kPasswordPrompt = "This Tank is password protected.. Enter Password to continue:";
constexpr const char* kWrongPassword = "Security and file passwords do not match.";
}  // namespace

bool ProgramGuard::opens(const AiProgram& program) const {
    const std::optional<std::string> password = programPassword(program);
    return !password || given_.count(*password) > 0;
}

bool ProgramGuard::askToOpen(const AiProgram& program, Dialogs& dialogs) {
    if (opens(program)) return true;
    const std::optional<QString> entry = dialogs.prompt(kPasswordPrompt);
    if (!entry) return false;
    const std::string password = *programPassword(program);
    if (entry->toStdString() != password) {
        dialogs.inform(kWrongPassword);
        return false;
    }
    given_.insert(password);
    return true;
}

}  // namespace zentrik::gui
