/*
 * Holds the setup screen's ten slots: slotLabel and light read them for display, while add, clear
 * and mark change them, with add filling slots strictly in order.
 */
#include "data/roster.h"

#include <algorithm>
#include <cstdio>

namespace zentrik {

std::string Roster::slotLabel(int slot) const {
    char num[16];
    // Slot 2 holding "progs/tank.ai" reads "03 tank": the number is 1-based in two digits, the
    // directory is cut at the last slash or backslash, and the last three characters are dropped.
    std::snprintf(num, sizeof num, "%02d ", slot + 1);
    const std::string& path = rosterFile[static_cast<std::size_t>(slot)];
    if (path.empty()) return num;
    std::size_t cut = path.find_last_of("/\\");
    std::string base = cut == std::string::npos ? path : path.substr(cut + 1);
    if (base.size() >= 3) base.resize(base.size() - 3);
    return num + base;
}

SlotLight Roster::light(int slot) const {
    // markedUnit is 1-based; the marked slot shows as marked even when it is empty.
    if (slot + 1 == markedUnit) return SlotLight::Marked;
    return slot < unitCount ? SlotLight::Lit : SlotLight::Unlit;
}

bool Roster::add(const std::string& entry, const std::filesystem::path& directory) {
    if (unitCount >= kRosterSlots) return false;
    rosterFile[static_cast<std::size_t>(unitCount)] = (directory / (entry + ".ai")).string();
    ++unitCount;
    return true;
}

void Roster::clear() {
    // markedUnit is left as it was.
    rosterFile = {};
    unitCount = 0;
    armyOf = kDefaultArmies;
}

void Roster::mark(int unitNumber) { markedUnit = std::clamp(unitNumber, 1, kRosterSlots); }

}  // namespace zentrik
