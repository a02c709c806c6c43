/*
 * Cell-level helpers: reading the eight neighbours of a cell, and view requests that erase one
 * cell, flash a picture over a 3 x 3 block, or show a small blast with its script record.
 */
#include "mechanics/neighbourhood.h"

#include "core/battle.h"
#include "core/picture_codes.h"

namespace zentrik {

std::array<int16_t, 8> readNeighbours(const Battle& battle, int column, int row) {
    std::array<int16_t, 8> values{};
    // Entry i is the cell at offset kCompass[i]; no bounds are checked here.
    for (std::size_t i = 0; i < kCompass.size(); ++i)
        values[i] = battle.arena.at(column + kCompass[i].dc, row + kCompass[i].dr);
    return values;
}

void redrawCell(Battle& battle, int column, int row) {
    const int w = battle.arena.cellWidth, h = battle.arena.cellHeight;
    battle.clearArea(column * w, row * h, w, h);
}

void flashBlock(Battle& battle, int picId, int column, int row) {
    const int w = battle.arena.cellWidth, h = battle.arena.cellHeight;
    // The block starts one cell up and left: column 5 with w = 10 gives left 40 and width 30,
    // covering columns 4 to 6.
    const int left = (column - 1) * w, top = (row - 1) * h;
    battle.showPicture(picId, left, top, 3 * w, 3 * h);
    // Cleared straight after showing, so the picture only flashes.
    battle.clearArea(left, top, 3 * w, 3 * h);
}

void smallBlast(Battle& battle, const Unit& unit) {
    battle.recordScriptEvent(record::kSmallBlast, battle.currentUnit - 1, battle.columnOf(unit), battle.rowOf(unit));
    battle.showPicture(picture::kSmallBlast, unit.x, unit.y, battle.arena.cellWidth, battle.arena.cellHeight);
}

}  // namespace zentrik
