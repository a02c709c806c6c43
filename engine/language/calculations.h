#pragma once
// The statements that compute: "math" (left to right, no precedence), "cmath"
// (an expression with precedence and functions) and "if value" (a comparison
// of two values). Each rewrites the statement and has it dispatched again.

#include <string>
#include <string_view>

namespace zentrik {
class Battle;

// "math" v = a op b op c ...: stores the result through an "assign" statement.
// A statement without any operator stores its first operand read as a number.
void mathStatement(Battle& battle);
// "cmath" v = expression.
void cmathStatement(Battle& battle);
// "if value" a op b then s: the comparison of the condition.
bool ifValueHolds(Battle& battle, std::string_view statement);
// The statement of "if value" to run when it holds: words 7 onward.
std::string ifValueTail(std::string_view statement);

}  // namespace zentrik
