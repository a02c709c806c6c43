#pragma once
// A program's own values: the 36 variables of each unit (v1-v9, v0, va-vz)
// and the hive variables (h1-h9, h0, ha-hz) that friends share. Both are read
// by substitution while a statement is prepared and written by "assign".

#include <cstdint>
#include <string>
#include <string_view>

namespace zentrik {
class Battle;

// Entry 1..36 of a variable letter ('1'-'9' 1-9, '0' 10, 'a'-'z' 11-36), 0 for any other.
int variableIndex(char letter);

// What a word of a statement names, known from its text alone: a unit
// variable ("~v1"), a hive variable ("~h1") or a system variable, with the
// variable's entry or the system variable's number.
struct VariableWord {
    enum class Kind : uint8_t { None, Unit, Hive, System };
    Kind kind = Kind::None;
    int index = 0;
};
VariableWord variableWordOf(std::string_view lowerCaseWord);
// Appends the value the word stands for in the current unit's statement; false
// when the word stays as written (it names nothing, or a hive variable of a
// unit without a hive row).
bool appendVariableValue(Battle& battle, VariableWord word, std::string& out);
// The stored text a unit or hive variable word stands for; nullptr for a
// system variable, and for a word that stays as written.
const std::string* storedVariableText(Battle& battle, VariableWord word);

// Replaces every variable and system variable word of `text` by its value.
// More than 100 words abandons the statement.
void substituteVariables(Battle& battle, std::string& text);
// "assign": stores the rest of the statement into the named variable.
void assignStatement(Battle& battle);
// Battle start: clears every variable and gives each distinct IFF code of the
// battle a hive row of its own, in unit order, so friends share their h-variables.
void resetVariables(Battle& battle);

}  // namespace zentrik
