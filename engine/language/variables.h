#pragma once
// A program's own values: the 36 variables of each unit (v1-v9, v0, va-vz)
// and the hive variables (h1-h9, h0, ha-hz) that friends share. Both are read
// by substitution while a statement is prepared and written by "assign".

#include <string>
#include <string_view>

namespace zentrik {
class Battle;

// Entry 1..36 of a variable letter ('1'-'9' 1-9, '0' 10, 'a'-'z' 11-36), 0 for any other.
int variableIndex(char letter);

// Replaces every variable and system variable word of `text` by its value.
// More than 100 words abandons the statement.
void substituteVariables(Battle& battle, std::string& text);
// "assign": stores the rest of the statement into the named variable.
void assignStatement(Battle& battle);
// Battle start: clears every variable and gives each distinct IFF code of the
// battle a hive row of its own, in unit order, so friends share their h-variables.
void resetVariables(Battle& battle);

}  // namespace zentrik
