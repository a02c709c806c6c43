#pragma once
// The fast fetch and preparation of a unit's next statement, from its
// prepared program: the same statement, the same program counter, if-blocks,
// header statements and variable values as the literal reading gives, without
// preparing the line's text again.

namespace zentrik {
class Battle;
struct PreparedPrograms;

// Fetches and prepares the current unit's next statement into
// battle.turn.currentStatement. False, before anything has changed, when the
// statement needs the literal reading: a program with nothing to run, and
// every line whose preparation fails.
bool fetchPrepared(Battle& battle, PreparedPrograms& prepared);

}  // namespace zentrik
