#pragma once
// The prepared statement cycle, the one battles run on: each program line is
// prepared once (prepared_program), each statement's text is matched against
// the command set once (statement_plan), and only what variable values change
// is redone. It falls back on the literal cycle's fetch for the lines it does
// not handle, and on the full walk of the command set for a statement that
// matches more commands than a plan holds.

#include <memory>

#include "language/statement_cycle.h"

namespace zentrik {

std::unique_ptr<StatementCycle> makePreparedCycle();

}  // namespace zentrik
