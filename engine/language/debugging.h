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
// The prompt of a guarded program's password when its unit is debugged.
inline constexpr const char* kPasswordQuestion = "This Tank is password protected.. Enter Password to continue:";
// Whether the statement about to run will ask the player for the password:
// the marked unit is debugged and the statement contains "password", which
// the first dispatch pass tests before anything else. The battle stands at
// the question before the statement runs, and the answer is put in
// battle.turn.passwordEntry.
bool asksForPassword(const Battle& battle);
// Any statement containing "password". When the marked unit is debugged, the
// answer given to the question must be the password; a wrong or cancelled
// entry (or none) ends the battle and the statement (StatementEnded).
void passwordStatement(Battle& battle);
// The password a program demands before it lets itself be watched, as its
// "password" statement compares it (lower case), or nothing for an open program.
// A debugger shows a guarded program only to whoever gives it.
std::optional<std::string> programPassword(const AiProgram& program);
// The panel shows the marked unit's statement, last label, random value,
// shield and last scan; a password never shows in the clear.
void updateDebugPanel(Battle& battle);

}  // namespace zentrik
