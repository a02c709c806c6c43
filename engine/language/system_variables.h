#pragma once
// The words through which a program reads the battle: "#cur_fuel", "#scan",
// "#enemy_x", "#inbound" and the rest, each with the text it is replaced by.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zentrik {
class Battle;

// The value of a system variable word (lower case) for the current unit, or
// nothing when the word names none.
std::optional<std::string> systemVariable(Battle& battle, const std::string& word);

// The same in two steps, for statements prepared once and substituted often:
// the number of the system variable a word (lower case) names, -1 for none;
// then its value for the current unit, appended to `out`.
int systemVariableNumber(std::string_view word);
void appendSystemVariable(Battle& battle, int number, std::string& out);
// For a system variable whose value is a whole number (most of them), what
// reads that number; its text is the number written out. nullptr for the
// others ("#scan", the settings kept as text, the damage factors).
using SystemNumber = long long (*)(Battle&);
SystemNumber systemNumberOf(int number);

// The names of the system variables, in the order the game looks them up
// ("#damset1".."#damset22" last).
std::vector<std::string> systemVariableNames();

// "#inbound": the heading (1-4) from the current unit towards a missile or
// grenade coming straight at it along its row or column, 0 for none.
int incoming(const Battle& battle);

}  // namespace zentrik
