#pragma once
// Starting a battle that is set up, or the run of battles its settings ask
// for, and printing what the summary screen shows: for one battle its text as
// the game builds it; for a run each battle's text under "Battle: k of N" and
// then the run table.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "core/battle_driver.h"

namespace zentrik {
class Battle;
}

namespace zentrik::cli {

struct BattleOutputs {
    std::optional<uint64_t> seed;     // the run's seed (one battle: already in the battle's generator)
    int jobs = 1;                     // battles of a run played side by side
    std::optional<std::string> trace;  // the debug output (of every battle of a run, in order)
    std::optional<std::string> json;   // the results as JSON
    // One battle played by itself even when its settings name a run of many,
    // as a battle of a run is played again from its card.
    bool alone = false;
};

// Returns the exit status: 0 when every battle ran, 1 when the game refused
// or failed (its message on stderr) or an output file could not be written.
// `play` plays each battle (to its end when none is given; the debugger steps it).
int runAndPrint(Battle& battle, const BattleOutputs& outputs,
                const std::function<StartOutcome(Battle&)>& play = nullptr);

}  // namespace zentrik::cli
