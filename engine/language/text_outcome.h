#pragma once
// What a command that reads only its statement's text makes of it ("cmath"):
// the statement it is rewritten to, the report that it cannot, or nothing
// known when the outcome is not the text's alone. Both statement cycles carry
// the outcome out the same way; the fast one keeps it with the statement's plan.

#include <string>

namespace zentrik {
class Battle;

struct TextOutcome {
    enum class Kind { Unknown, Rewrite, Unable };
    Kind kind = Kind::Unknown;
    std::string statement;  // the rewritten statement
};

// Carries a known outcome out on battle.turn.currentStatement: a rewrite
// replaces the statement and has it dispatched again (true), an expression
// that cannot be evaluated goes to the trace and the pass goes on (false).
bool carryOutTextOutcome(Battle& battle, const TextOutcome& outcome);

}  // namespace zentrik
