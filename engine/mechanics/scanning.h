#pragma once
// The ten scan commands and the nearest-unit search behind the #enemy_ and
// #friend_ system variables.

namespace zentrik {
class Battle;

// Performs the scan command of the current statement, if it is one.
void scanner(Battle& battle);
// Nearest enemy (battle.cscanMode 1) or friend (2) of the current unit into battle.cscanHit.
void findNearestUnit(Battle& battle);

}  // namespace zentrik
