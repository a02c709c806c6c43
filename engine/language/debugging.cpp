/*
 * Carries out the marked unit's debugging hooks. They switch a unit's trace flag, check a guarded
 * program's password against the answer the player gave, and read that password out of a program's
 * lines. They also copy the marked unit's state into the debug panel. Every hook works on
 * battle.cur(), and the two password checks act only when the debugged unit is the marked one.
 * passwordStatement uses up battle.turn.passwordEntry, so asksForPassword has to bring the battle
 * to the question before that statement runs.
 */
#include "language/debugging.h"

#include "core/battle.h"
#include "util/text_util.h"
#include "language/ai_program.h"
#include "language/command_set.h"
#include "language/debug_output.h"
#include "language/statement_text.h"

namespace zentrik {

void debugOn(Battle& b) {
    b.cur().program.traceOn = 1;
    b.recordTraceLine("Debug mode on for " + b.cur().name);
}

void debugOff(Battle& b) { b.cur().program.traceOn = 0; }

bool asksForPassword(const Battle& b) {
    return b.settings.debugOn && b.currentUnit == b.settings.markedUnit && contains(b.turn.currentStatement, "password");
}

void passwordStatement(Battle& b) {
    if (!b.settings.debugOn || b.currentUnit != b.settings.markedUnit) return;
    const std::string password = trimBlanks(mid(b.turn.currentStatement, 10));
    std::optional<std::string> entry;
    // The answer is moved out and cleared before the comparison, so each password statement needs
    // a fresh answer; a missing entry counts as wrong.
    if (b.turn.passwordEntry) entry = std::move(*b.turn.passwordEntry);
    b.turn.passwordEntry.reset();
    if (entry && *entry == password) return;
    b.host.showMessage("Debug on: Password Required! Security and file passwords do not match. Battle Terminating.");
    // battleMode 0 ends the battle, and the throw abandons the rest of the statement.
    b.battleMode = 0;
    throw StatementEnded{};
}

std::optional<std::string> programPassword(const AiProgram& program) {
    for (const std::string& line : program.lines) {
        // Each line is normalised as a statement would be (blanks collapsed, trimmed, lower case),
        // so spacing and case don't matter; the first matching line wins.
        const std::string statement = toLower(trimBlanks(collapseBlanks(line)));
        if (statement.starts_with("password")) return trimBlanks(mid(statement, 10));
    }
    return std::nullopt;
}

void updateDebugPanel(Battle& b) {
    if (b.currentUnit != b.settings.markedUnit) return;
    const Unit& u = b.cur();
    DebugPanel& panel = b.debugPanel;
    const std::string& s = b.turn.currentStatement;
    // assignMasked, not a plain copy, keeps a password statement out of the panel in the clear.
    assignMasked(panel.command, s);
    panel.random = std::to_string(u.randomValue);
    panel.shield = u.shield == 1 ? "on" : "off";
    // Only a statement with a colon replaces the routine field, so it keeps the last label in
    // between.
    if (contains(s, ":")) assignMasked(panel.routine, s);
    panel.scan = u.scanResult;
}

}  // namespace zentrik
