#pragma once
// Moving a unit one cell forward or backward and turning it a quarter turn,
// with what it meets in the cell it enters: open ground, a flag, a mine, or
// something that blocks it.

namespace zentrik {
class Battle;

// "move forward" / "move backward" for the current unit.
void moveCommand(Battle& battle, bool forward);
// "turn right" (direction 'R') / "turn left" ('L') for the current unit.
void turnCommand(Battle& battle, char direction);

}  // namespace zentrik
