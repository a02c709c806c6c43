#pragma once
// The calculator behind "cmath": numbers, the functions of the language and
// the operators by precedence, evaluated as it is read.

#include <string_view>

namespace zentrik {
class Random;

// A mistake in the expression itself (an unknown word, a missing bracket, a
// division by zero...) gives ok = false and value 0. Arithmetic that cannot be
// carried out (an overflow, a zero divisor after rounding in "\" or "mod", a
// fractional power of a negative number) abandons the statement instead.
struct ExpressionResult {
    bool ok = false;
    double value = 0.0;
};

// Brackets and signs may nest this deep; deeper nesting is a mistake, not a crash.
constexpr int kMaxExpressionDepth = 200;

ExpressionResult evaluateExpression(std::string_view text, Random& random);

}  // namespace zentrik
