/*
 * A battle counts as endless unless the ten-click fuel upkeep is positive, a click limit applies
 * or the no-movement rule is on.
 */
#include "core/endless_battle.h"

#include "core/parameter_rows.h"

namespace zentrik {

std::optional<std::string> endlessBattleReason(const GameParameters& params, const BattleSettings& settings) {
    // A click limit counts only under tournament options.
    const bool clickLimited = settings.tournamentOptions && settings.clickLimit > 0;
    if (params.fuelCost[param::kUpkeepCost] > 0 || clickLimited || settings.endWhenNoMovement) return std::nullopt;
    return "Nothing would end this battle: blob.dat sets no ten-click fuel upkeep (key f4) and no click limit is set.";
}

}  // namespace zentrik
