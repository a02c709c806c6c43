#pragma once
// Following the marked unit: the statements that switch a unit's trace, the
// password a program can demand before it lets itself be watched, and the
// values of the debug panel.

#include <optional>
#include <string>

namespace zentrik {
class Battle;
struct AiProgram;

// "debug on" / "debug off".
void debugOn(Battle& battle);
void debugOff(Battle& battle);
// Any statement containing "password". When the marked unit is debugged, the
// user must type the password; a wrong or cancelled entry ends the battle and
// the statement (StatementEnded).
void passwordStatement(Battle& battle);
// The password a program demands before it lets itself be watched, as its
// "password" statement compares it (lower case), or nothing for an open program.
// A debugger shows a guarded program only to whoever gives it.
std::optional<std::string> programPassword(const AiProgram& program);
// The panel shows the marked unit's statement, last label, random value,
// shield and last scan; a password never shows in the clear.
void updateDebugPanel(Battle& battle);

}  // namespace zentrik
