#pragma once
// The statements that compute: "math" (left to right, no precedence), "cmath"
// (an expression with precedence and functions) and "if value" (a comparison
// of two values). Each rewrites the statement and has it dispatched again.

#include <optional>
#include <string>
#include <string_view>

#include "language/text_outcome.h"

namespace zentrik {
class Battle;

// "math" v = a op b op c ...: stores the result through an "assign" statement.
// A statement without any operator stores its first operand read as a number.
void mathStatement(Battle& battle);
// "cmath" v = expression.
void cmathStatement(Battle& battle);
// The comparison of "if value": a op c for the operators > < = <> >= => <= =<;
// any other operator never holds.
bool compareValues(std::string_view op, double a, double c);
// "if value" a op b then s: the comparison of the condition.
bool ifValueHolds(Battle& battle, std::string_view statement);
// The statement of "if value" to run when it holds: words 7 onward, as they
// stand in the statement.
std::string_view ifValueTail(std::string_view statement);

// The two worked out from the text alone, for statements met again and again.
// Whether "if value" holds; nothing when that is not the text's alone (fewer
// than five words read what earlier statements left in the token list) or the
// statement fails (more than 100 words).
std::optional<bool> ifValueByText(std::string_view statement);
// What "cmath" makes of the statement, when that is the text's alone: unknown
// when it draws a random number ("rnd") or its arithmetic fails the statement.
TextOutcome cmathByText(std::string_view statement);

}  // namespace zentrik
