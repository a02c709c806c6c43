#pragma once
// A unit's turn: up to ten statements of its program, each fetched and
// prepared by the battle's statement cycle, then run through the dispatch
// passes and the frame's checks around them.

#include <string_view>

#include "language/statement_text.h"

namespace zentrik {
class Battle;

// Runs the turn of battle.currentUnit.
void runUnitTurn(Battle& battle);
// Executes battle.turn.currentStatement for the current unit.
void executeStatement(Battle& battle);
// Carries out a header statement ("name", "author", "queen") met while a
// line is prepared; `prepared` is the prepared text, case kept.
void applyHeaderStatement(Battle& battle, HeaderStatement header, std::string_view prepared);

}  // namespace zentrik
