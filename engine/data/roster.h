#pragma once
// The ten battle slots: which program file each holds, its army number, and
// the marked unit followed by the debugger. Slot k (0-based here) becomes the
// k-th unit of the battle, empty slots skipped. Files are added in order, so
// slots 0..unitCount-1 are the filled ones.

#include <array>
#include <filesystem>
#include <string>

namespace zentrik {

constexpr int kRosterSlots = 10;

// The picture beside a slot on the setup screen.
enum class SlotLight { Unlit, Lit, Marked };

struct Roster {
    static constexpr std::array<int, kRosterSlots> kDefaultArmies{1, 2, 3, 4, 5, 1, 2, 3, 4, 5};

    std::array<std::string, kRosterSlots> rosterFile{};
    std::array<int, kRosterSlots> armyOf = kDefaultArmies;
    int unitCount = 0;
    int markedUnit = 1;

    // The slot texts as the setup screen shows them: "NN " + file name without
    // directory and extension, or "NN " for an empty slot.
    std::string slotLabel(int slot) const;
    SlotLight light(int slot) const;

    // Adds the program `entry` (a name of the program list) of `directory` to
    // the next free slot; a full roster ignores it. True when it was added.
    bool add(const std::string& entry, const std::filesystem::path& directory);
    // Empties every slot and puts the armies back to 1..5, 1..5.
    void clear();
    // Marks unit 1..10 (kept within that range), filled or not.
    void mark(int unitNumber);
};

}  // namespace zentrik
