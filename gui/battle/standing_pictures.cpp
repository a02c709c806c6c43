/*
 * Keeps one Picture per grid cell in a flat row-major array. note overwrites a cell and clears its
 * marks. noteMark sets a mark only on a cell that already holds a picture, so a mark must be noted
 * after the unit beneath it. forget empties a cell, and at reports nothing for empty or
 * out-of-storage cells.
 */
#include "battle/standing_pictures.h"

namespace zentrik::gui {

namespace {

// Row-major order: with 10 columns, cell (3, 2) sits at index 2 * 10 + 3 = 23.
std::size_t indexOf(int column, int row) { return static_cast<std::size_t>(row * kGridColumns + column); }

}  // namespace

bool StandingPictures::stands(int picId, bool buildingArena) {
    if (buildingArena) return picId == picture::kTree || picId == picture::kFlag || picId == picture::kMine;
    return picture::showsTankAtRest(picId) || picId == picture::kMineLaid || picId == picture::kMemorialFlag;
}

void StandingPictures::note(int column, int row, int picId, int army, bool buildingArena) {
    if (Arena::inStorage(column, row)) cells_[indexOf(column, row)] = Picture{picId, army, buildingArena, {}};
}

void StandingPictures::noteMark(int column, int row, int picId) {
    if (!Arena::inStorage(column, row)) return;
    Picture& p = cells_[indexOf(column, row)];
    for (std::size_t i = 0; i < kMarks.size(); ++i)
        if (kMarks[i] == picId && p.picId != 0) p.marks[i] = true;
}

// A picId of 0 is what at() treats as an empty cell.
void StandingPictures::forget(int column, int row) { note(column, row, 0, 0); }

std::optional<StandingPictures::Picture> StandingPictures::at(int column, int row) const {
    if (!Arena::inStorage(column, row)) return std::nullopt;
    const Picture& p = cells_[indexOf(column, row)];
    if (p.picId == 0) return std::nullopt;
    return p;
}

}  // namespace zentrik::gui
