#pragma once
// How a unit leaves the battle when its damage reaches the maximum: the
// memorial flag, the narrative line, the Hive Commander rules.

namespace zentrik {
class Battle;

void killUnit(Battle& battle, int unitNumber);

}  // namespace zentrik
