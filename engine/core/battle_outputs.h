#pragma once
// What a battle produces for whoever reads it after a run, or between clicks:
// the narrative, the debug trace and panel, the battle script, the results
// table and the settings table, the run's totals and a tournament's winners,
// the window texts, and the files it could not write.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/battle_settings.h"
#include "core/unit.h"
#include "language/debug_output.h"
#include "replay/script_writer.h"

namespace zentrik {

// One listed unit of the results table, in listing order.
struct UnitResult {
    int unit = 0;
    int place = 0;  // 1 for first place; equal scores share a place
    long long teamScore = 0;
};

struct BattleOutputs {
    std::string narrative;
    DebugOutput debugOutput;
    DebugPanel debugPanel;
    ScriptWriter script;
    // Files of this battle (its script, the last battle's copy) that could not be written, each with why.
    std::vector<std::string> writeFailures;
    std::string settingsTable;
    std::vector<UnitResult> results;  // filled when the battle ends
    std::array<int32_t, kMaxUnits + 1> runTotals{};
    std::vector<std::string> winners = std::vector<std::string>(1);  // 1-based
    int nextWinner = 1;
    uint64_t statementCount = 0;  // statements executed, for the benchmark
    std::string titleText;        // written through setTitle only
    uint32_t titleChanges = 0;    // how often setTitle has changed it
    std::string summaryCaption;
    // The settings as the first click found them, for the battle's card: the
    // battle turns some on as it runs, and a replay must start where it did.
    BattleSettings settingsAtStart;
};

}  // namespace zentrik
