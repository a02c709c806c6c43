#pragma once
// The ten battle slots: which program file each holds, its army number, and
// the marked unit followed by the debugger. Slot k (0-based here) becomes the
// k-th unit of the battle, empty slots skipped.

#include <array>
#include <string>

namespace zentrik {

constexpr int kRosterSlots = 10;

struct Roster {
    std::array<std::string, kRosterSlots> rosterFile{};
    std::array<int, kRosterSlots> armyOf{1, 2, 3, 4, 5, 1, 2, 3, 4, 5};
    int unitCount = 0;
    int markedUnit = 1;

    // The slot texts as the setup screen shows them: "NN " + file name without
    // directory and extension, or "NN " for an empty slot.
    std::string slotLabel(int slot) const;
};

}  // namespace zentrik
