// "attempt repairs": a one-in-ten chance of mending one point of damage and a
// one-in-twenty chance of damaging the fuel system, only with the shield down.
#include "core/battle.h"
#include "core/parameter_rows.h"
#include "language/unit_commands.h"

namespace zentrik {

namespace {}

void attemptRepairs(Battle& b) {
    b.turn.turnEnded = true;
    Unit& u = b.cur();
    if (u.shield != 0) return;
    const int r1 = static_cast<int>(10.0 * b.random.next()) + 1;
    const int r2 = static_cast<int>(20.0 * b.random.next()) + 1;
    if (r2 == 1 && u.fuel > 0) {
        add16(u.burn, b.params.burnIncrease[param::kFailedRepairBurn]);
        b.appendNarrative(b.currentUnit, " damages fuel system during repair attempt, fuel burn rate increased!");
    }
    if (r1 == 1) {
        add16(u.damage, -1);
        b.appendNarrative(b.currentUnit, " successfully completes repairs lowering damage to " + std::to_string(u.damage));
    }
    if (u.damage < 0) u.damage = 0;
    b.recordScriptEvent(record::kRepairs, b.currentUnit - 1, b.columnOf(u), b.rowOf(u));
}

}  // namespace zentrik
