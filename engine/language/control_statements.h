#pragma once
// "goto", "gosub" and "return": jumps within the current unit's program.

#include <string>

namespace zentrik {
class Battle;
struct AiProgram;

// Line number (1..2000) of the first line that is `label` followed by ":", or 0.
int findLabel(const Battle& battle, int unitNumber, const std::string& label);
int findLabelLine(const AiProgram& program, const std::string& label);
void gotoStatement(Battle& battle);
void gosubStatement(Battle& battle);
void returnStatement(Battle& battle);

}  // namespace zentrik
