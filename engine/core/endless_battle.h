#pragma once
// Whether anything can end a battle. Units that stand still lose fuel only to
// the ten-click upkeep of blob.dat; without it nothing but a click limit or
// the no-movement rule ends their battle, which would then run (and write its
// script) without bound. Runners ask before they start.

#include <optional>
#include <string>

#include "core/battle_settings.h"
#include "core/game_parameters.h"

namespace zentrik {

// Why a battle of these parameters and settings might never end; nothing when it ends.
std::optional<std::string> endlessBattleReason(const GameParameters& params, const BattleSettings& settings);

}  // namespace zentrik
