#pragma once
// Cell-level helpers the arena mechanics share: the eight cells around a unit
// or a blast, read once in compass order, and the 2D view requests that erase
// a cell, flash a picture over the 3 x 3 block around one or show a small blast.

#include <array>
#include <cstdint>

namespace zentrik {
class Battle;
struct Unit;

// Cell values of the eight neighbours of (column, row) in compass order.
std::array<int16_t, 8> readNeighbours(const Battle& battle, int column, int row);

// Erases one cell of the battle picture back to its terrain.
void redrawCell(Battle& battle, int column, int row);

// Paints a 3 x 3-cell picture centred on (column, row), then restores the block.
void flashBlock(Battle& battle, int picId, int column, int row);

// A small blast on the unit's cell (a flag overload, a mine going off, a shot
// that finds a unit): a script record of the current unit and the picture.
void smallBlast(Battle& battle, const Unit& unit);

}  // namespace zentrik
