#pragma once
// The literal statement cycle: each statement fetched, prepared and matched
// afresh, exactly as the game describes it. It is the reference the prepared
// cycle must equal, the cycle `--literal` runs, and the reading the verifier
// shares; the prepared cycle falls back on its fetch for the lines it does not
// handle itself.

#include <cstdint>
#include <memory>
#include <string>

#include "language/statement_cycle.h"

namespace zentrik {
class Battle;

std::unique_ptr<StatementCycle> makeLiteralCycle();

// Fetches and prepares the next statement the long way; a line whose
// preparation fails still goes through the frame as it was fetched.
Fetched fetchLiterally(Battle& battle);

// Pieces of the literal reading, shared with the verifier.
// Finds the next executable line from the program counter; false when the
// program has none (the unit then idles for the turn).
bool fetchStatement(Battle& battle, std::string& line);
// Prepares a fetched line in `working`; throws StatementFailure on a bad block
// structure, leaving `working` as far as it was prepared.
void prepareStatement(Battle& battle, std::string& working);
// The status a statement ends with after the frame's own checks: empty
// statements, labels and "end if" are fine, an "if" needs its "then", and a
// next line (the raw line at the program counter) written "if ~" or "if #"
// lacks the keyword "value".
int16_t endOfStatementStatus(int16_t status, const std::string& statement, const std::string& nextLine);

}  // namespace zentrik
