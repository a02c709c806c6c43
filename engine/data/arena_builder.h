#pragma once
// Builds the arena of a battle from its map file: terrain, strategy node,
// start cells with random headings, and the checksum test.

namespace zentrik {
class Battle;

// The game's `map` step. Reads battle.map and the node settings; places units
// 1..battle.unitCount. On any failure it shows the message through the host and
// clears battle.battleMode.
void buildArena(Battle& battle);

}  // namespace zentrik
