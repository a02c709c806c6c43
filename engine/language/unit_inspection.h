#pragma once
// What a debugger may read of any unit while the battle stands still: its
// supplies and state, its program's place, open if-blocks and return lines,
// its variables and hive row, and every word a program reads as that unit
// would read it now. Reading changes nothing the battle keeps.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zentrik {
class Battle;
struct AiProgram;

struct UnitInspection {
    int unit = 0;
    std::string name;
    bool inBattle = false;
    int column = 0, row = 0;
    int heading = 0;
    int fuel = 0, ammo = 0, damage = 0, heat = 0;
    bool shieldUp = false;
    bool cloaked = false;
    int programCounter = 0;
    std::string lineText;                 // the program's line at the program counter
    std::vector<std::string> ifBlocks;    // open if-block headers, outermost first
    std::vector<int> returnLines;         // gosub return lines, oldest first
    std::vector<std::pair<std::string, std::string>> variables;  // "~v1".."~vz" with their values
    std::vector<std::pair<std::string, std::string>> hiveRow;    // "~h1".."~hz"; empty without a row
};

UnitInspection inspectUnit(Battle& battle, int unit);

// The first line from `line` on that a unit can stop before: blank and comment
// lines are passed over as the program runs; 0 when none follows.
int statementLineFrom(const AiProgram& program, int line);

// The value of one program word ("~v3", "~h1", "#cur_fuel"; "v3" is read as
// "~v3") as unit `unit` would read it now; nothing when the word names no
// variable, or names a hive variable of a unit without a hive row.
std::optional<std::string> readProgramWord(Battle& battle, int unit, std::string_view word);

// Every system variable with its value as unit `unit` would read it now.
std::vector<std::pair<std::string, std::string>> readSystemVariables(Battle& battle, int unit);

}  // namespace zentrik
