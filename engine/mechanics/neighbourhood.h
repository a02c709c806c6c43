#pragma once
// Cell-level helpers the arena mechanics share: the eight cells around a unit
// or a blast, read once in compass order, and the 2D view requests that erase
// a cell or flash a picture over the 3 x 3 block around one.

#include <array>
#include <cstdint>

namespace zentrik {
class Battle;

// Cell values of the eight neighbours of (column, row) in compass order.
std::array<int16_t, 8> readNeighbours(const Battle& battle, int column, int row);

// Erases one cell of the battle picture back to its terrain.
void redrawCell(Battle& battle, int column, int row);

// Paints a 3 x 3-cell picture centred on (column, row), then restores the block.
void flashBlock(Battle& battle, int picId, int column, int row);

}  // namespace zentrik
