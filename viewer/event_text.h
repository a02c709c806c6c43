#pragma once
// Puts one event record into words for the event log, as something the unit
// did ("fires its weapon facing east", "takes the flag at (12, 5)"). The
// states just before and just after the record say where things were.

#include <array>
#include <optional>
#include <string>

#include "battle_state.h"

namespace zentq3d {

struct EventWords {
    std::string text;
    bool routine = false;  // moves, turns, scans and the like: every click has plenty of them
};

// Nothing for the records the log leaves out: click marks, flights, figures
// that do not tell a story.
using UnitNames = std::array<std::string, kUnits>;
std::optional<EventWords> describeEvent(const zentrik::ScriptEvent& event, const UnitState& before,
                                        const BattleState& after, const UnitNames& names);

std::string headingName(int heading);

}  // namespace zentq3d
