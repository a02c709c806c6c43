#pragma once
// The vocabulary of Quellish: one dispatch pass tests the current statement
// against every command in the game's fixed order.

namespace zentrik {
class Battle;

// Runs one dispatch pass over battle.turn.currentStatement. A condition that
// holds replaces the statement with what follows its "then" and sets
// battle.turn.anotherPass.
void dispatchPass(Battle& battle);

}  // namespace zentrik
