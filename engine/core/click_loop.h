#pragma once
// One battle from its first click to its results: the unit turns in
// unit-number order, the per-click upkeep and the end tests.

namespace zentrik {
class Battle;

// Runs the battle whose arena is built and whose programs are loaded, then
// writes its results. Returns early only when the user asked to quit.
void battle(Battle& battle);


}  // namespace zentrik
