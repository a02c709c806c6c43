#pragma once
// Variables, hive variables and system variables, substituted into a statement
// while it is prepared.

#include <string>

namespace zentrik {
class Battle;

// Replaces every variable and system variable word of `text` by its value.
// More than 100 words abandons the statement.
void substituteVariables(Battle& battle, std::string& text);
// Battle start: clears the unit variables and gives each IFF code of the battle its hive row.
void resetVariables(Battle& battle);

}  // namespace zentrik
