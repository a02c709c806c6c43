#pragma once
// What stands on each cell of the 2D battle picture: the map's trees, flags
// and mines painted while the arena is built, and once the battle runs the
// last picture of a unit (with the marks of the marked unit and of a Hive
// Commander over it), a memorial flag or a laid mine painted there. None of
// them is part of the clean terrain copy, so restoring a wider rectangle from
// it (the marker of a perimeter scan, a blast) wipes them; the cells the
// arena still marks as taken get their picture back from here.

#include <array>
#include <optional>

#include "core/arena.h"
#include "core/picture_codes.h"

namespace zentrik::gui {

class StandingPictures {
public:
    struct Picture {
        int picId = 0;  // 0: nothing stands here
        int army = 0;
        bool map = false;             // painted while the arena was built: picId is read as a terrain number
        std::array<bool, 2> marks{};  // the marks over the unit, in kMarks order
    };
    // The pictures painted over a unit: the marked unit's light, the Hive Commander's crown.
    static constexpr std::array<int, 2> kMarks = {picture::kMarkedUnit, picture::kQueen};

    // True for the picture numbers of a unit itself, a memorial flag and a laid
    // mine; while the arena is built, of a tree, a flag and a mine.
    static bool stands(int picId, bool buildingArena);

    void clear() { cells_ = {}; }
    // A standing picture painted on the cell replaces what stood there.
    void note(int column, int row, int picId, int army, bool buildingArena = false);
    // One of kMarks painted over the cell's unit.
    void noteMark(int column, int row, int picId);
    void forget(int column, int row);
    std::optional<Picture> at(int column, int row) const;

private:
    std::array<Picture, kGridColumns * kGridRows> cells_{};
};

}  // namespace zentrik::gui
