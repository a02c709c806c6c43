#pragma once
// Multiple-battle runs: when the number of battles is above 1, the start
// command plays that many battles of the same roster, one after the other (or
// side by side), each with its own narrative and battle script. The programs
// are loaded once; every battle builds its arena afresh and draws its own
// start. The run adds up every battle's scores in runTotals and ends with the
// run table: per unit its name, author, wins, total score and average.

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "core/battle_driver.h"
#include "runs/battle_run_jobs.h"
#include "core/unit.h"

namespace zentrik {
class Battle;

// One unit's line of the run table.
struct RunUnit {
    std::string name;
    std::string author;
    int wins = 0;  // battles it finished in first place, shared or not
    long long totalScore = 0;
};

struct RunSummary {
    int battles = 0;  // battles whose scores count (a cancelled battle's do not)
    int unitCount = 0;
    std::array<RunUnit, kMaxUnits + 1> units{};  // 1..unitCount
};

struct RunOptions {
    std::optional<uint64_t> seed;  // each battle's seed comes from it and the battle's number
    int jobs = 1;                  // battles played side by side
    ProgressSink progress;
    // Each battle just before it starts, on the thread that plays it (the
    // desktop game keeps it for its cancel button).
    std::function<void(Battle&)> starting;
    // Each battle once it is over, in battle order, on the caller's thread.
    std::function<void(const Battle&)> finished;
    // How each battle is played, on the thread that plays it: to its end
    // when none is given (startBattle); a debugger steps it itself.
    std::function<StartOutcome(Battle&)> play;
};

// The start command. With one battle requested this is startBattle(lead),
// unchanged (and `finished` hears of it). With more, `lead` holds the setup of
// the run and afterwards its totals: runTotals, the summary, and as narrative
// the last battle's followed by the run table. The run stops at the first
// battle that does not complete (its outcome is returned) and after a
// cancelled battle (the cancel makes it a single battle).
StartOutcome runBattles(Battle& lead, const RunOptions& options, RunSummary* summary = nullptr);

// Where battle k of a run writes its battle script: the script path with "-k"
// before its extension ("3DBattle-2.dat").
std::filesystem::path runScriptPath(const std::filesystem::path& script, int battle);

// The run table, CR LF line ends, by total score from the highest down (equal
// totals in unit-number order).
std::string runTable(const RunSummary& summary);

}  // namespace zentrik
