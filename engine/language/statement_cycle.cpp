/*
 * Builds the statement cycle of the kind asked for: the literal cycle for Literal, the prepared
 * cycle for any other kind.
 */
#include "language/statement_cycle.h"

#include "language/literal_cycle.h"
#include "language/prepared_cycle.h"

namespace zentrik {

std::unique_ptr<StatementCycle> makeStatementCycle(CycleKind kind) {
    return kind == CycleKind::Literal ? makeLiteralCycle() : makePreparedCycle();
}

}  // namespace zentrik
