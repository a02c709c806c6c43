#pragma once
// The condition of a breakpoint, written as a program writes the comparison of
// "if value": VALUE OP VALUE, each value a number or a program word ("~v3",
// "~h1", "#cur_fuel"), OP one of > < = <> >= <=. It holds when that
// comparison, read as the unit would read it now, holds.

#include <optional>
#include <string>
#include <string_view>

namespace zentrik {
class Battle;

struct BreakCondition {
    std::string left, op, right;  // lower case, "v3" written "~v3"
    std::string text() const { return left + " " + op + " " + right; }
};

// The condition, or nothing when the text is not VALUE OP VALUE.
std::optional<BreakCondition> parseBreakCondition(std::string_view text);

// Whether the condition holds for `unit` now; reading it changes nothing.
bool conditionHolds(Battle& battle, int unit, const BreakCondition& condition);

}  // namespace zentrik
