// The viewer's replay of a battle script: every step played in order, and
// the promise that seeking lands on the same battle as playing up to it
// does, whatever the script holds.

#include <cstddef>
#include <cstdint>

#include "script_model.h"
#include "support/scratch_home.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const zentq3d::ScriptModel model = zentq3d::ScriptModel::fromText(zentrik::fuzz::bytesOf(data, size));
    model.problem();
    if (!model.playable()) return 0;
    zentq3d::BattleState played = model.stateAt(0);
    for (int step = 1; step <= model.lastStep(); ++step) {
        model.stepLabel(step);
        model.replayStep(played, step);
        if (!(model.stateAt(step) == played)) __builtin_trap();
    }
    for (int unit = 0; unit < zentq3d::kUnits; ++unit) model.nextEventStep(unit, 0);
    return 0;
}
