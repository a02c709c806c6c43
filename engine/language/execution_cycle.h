#pragma once
// A unit's turn: up to ten statements of its program, each fetched, prepared
// (blanks, labels, if-blocks, variables, header statements) and dispatched.

#include <cstdint>
#include <string>
#include <string_view>

#include "language/statement_text.h"

namespace zentrik {
class Battle;
struct ProgramState;

// Runs the turn of battle.currentUnit.
void read_code(Battle& battle);
// Executes battle.turn.currentStatement for the current unit.
void do_action(Battle& battle);

// Pieces of the turn, exposed for tests and for the verifier.
// Finds the next executable line from the program counter; false when the
// program has none (the unit then idles for the turn).
bool fetchStatement(Battle& battle, std::string& line);
// Prepares a fetched line in `working`; throws StatementFailure on a bad block
// structure, leaving `working` as far as it was prepared.
void prepareStatement(Battle& battle, std::string& working);
// The status a statement ends with after the frame's own checks: empty
// statements, labels and "end if" are fine, an "if" needs its "then", and a
// next line (the raw line at the program counter) written "if ~" or "if #"
// lacks the keyword "value". Shared with the verifier.
int16_t endOfStatementStatus(int16_t status, const std::string& statement, const std::string& nextLine);
// Closes every open if-block, as a label line and the start over at line 1 do.
void closeIfBlocks(ProgramState& program);
// Carries out a header statement ("name", "author", "queen") met while a
// line is prepared; `prepared` is the prepared text, case kept.
void applyHeaderStatement(Battle& battle, HeaderStatement header, std::string_view prepared);

}  // namespace zentrik
