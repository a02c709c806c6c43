#pragma once
// The replayed battle as words, for a player who cannot see the 3D view: the
// click, then every unit of the battle with its cell, damage and state.

#include <QString>

#include "battle_state.h"
#include "event_text.h"

namespace zentq3d {

QString describeReplayState(const BattleState& state, const UnitNames& names, long damageLimit);

}  // namespace zentq3d
