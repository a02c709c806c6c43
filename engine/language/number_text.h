#pragma once
// The one way the language reads numbers from statement text and writes
// numbers into it. The short form is what substitution and "math" produce
// (" 3", " .5", "-.25"); the standard form is what "cmath" stores ("0.5").

#include <string>
#include <string_view>

namespace zentrik {

enum class NumberForm { Short, Standard };
enum class Precision { Double, Single };  // 15 or 7 significant digits

// Reads a number from the start of the text: sign, digits, decimal point,
// exponent, blanks skipped anywhere; "&H" hex and "&O" octal integers; no
// number gives 0. A value too large for a double abandons the statement.
double textToNumber(std::string_view text);

std::string numberToText(double value, NumberForm form = NumberForm::Short, Precision precision = Precision::Double);

// Short form trimmed: what substitution writes into a statement.
std::string shortNumber(double value, Precision precision = Precision::Double);
// The short form trimmed of a whole number, appended: what substitution
// writes for the counters of a unit.
void appendWholeNumber(std::string& out, long long value);

}  // namespace zentrik
