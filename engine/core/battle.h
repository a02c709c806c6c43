#pragma once
// The whole world of one battle and its run: the ten units and their programs,
// the arena, the captured settings, the battle-wide counters and the outputs a
// battle produces (narrative, debug trace, battle script). Nothing here is
// shared with another Battle, so battles can run side by side in threads.

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/arena.h"
#include "core/battle_settings.h"
#include "core/game_parameters.h"
#include "core/host.h"
#include "core/random.h"
#include "core/turn_state.h"
#include "core/unit.h"
#include "data/map_selection.h"
#include "data/roster.h"
#include "language/ai_program.h"
#include "language/debug_output.h"
#include "language/prepared_program.h"
#include "replay/record_codes.h"
#include "replay/script_writer.h"

namespace zentrik {

// One row of shared variables h1..hz, owned by every unit whose IFF code is its key.
struct HiveRow {
    std::string key;
    std::array<std::string, kUnitVariableCount + 1> values{};  // 1..36
};

// Where the battle script goes. Battles run side by side keep theirs in memory
// for their runner to write out in order, or write none when nobody replays them.
enum class ScriptTarget { File, Memory, None };

// One listed unit of the results table, in listing order.
struct UnitResult {
    int unit = 0;
    int place = 0;  // 1 for first place; equal scores share a place
    long long teamScore = 0;
};

// The click label of a battle that has not had its first click.
inline constexpr const char* kFirstClickLabel = "Click:  0     ";

class Battle {
public:
    Battle(const GameParameters& params, Host& host, std::filesystem::path home,
           std::optional<uint64_t> seed = std::nullopt);

    // ---- the world ----
    const GameParameters& params;
    Host& host;
    Random random;
    std::filesystem::path home;  // the program directory

    std::array<Unit, kMaxUnits + 1> units{};  // 1..10
    std::array<AiProgram, kMaxUnits + 1> programs{};
    std::array<HiveRow, kMaxUnits + 1> hive{};  // rows 1..10
    Arena arena;
    BattleSettings settings;
    Roster roster;
    MapSelection map;

    // ---- battle-wide counters ----
    int16_t battleMode = 0;  // 1 while a battle runs
    int16_t unitCount = 0;
    int16_t currentUnit = 0;
    int32_t clickCount = 0;
    int16_t battleNumber = 0;
    int16_t count = 0;  // clicks since a unit last tried to move
    int16_t aliveCount = 0;
    std::array<int32_t, kMaxUnits + 1> runTotals{};
    std::vector<std::string> winners = std::vector<std::string>(1);  // 1-based
    int nextWinner = 1;
    bool statsOn = false;
    bool quitRequested = false;  // the user asked to quit while a battle runs
    bool multipleRun = false;
    int16_t battlesBeforeInRun = 0;  // a later battle of a multiple-battle run counts on from here
    bool tournamentRunning = false;
    bool tournamentBoxTicked = true;  // "Use Tournament Battle Settings" on the screen
    bool redo = true;                 // programs must be loaded again
    // Runs every statement the long way, each line prepared and matched afresh
    // as the game describes it: the reference the fast cycle must equal.
    bool literalPath = false;
    uint64_t statementCount = 0;  // statements executed, for the benchmark
    std::string clickLabel = kFirstClickLabel;
    std::string titleText;      // written through setTitle only
    uint32_t titleChanges = 0;  // how often setTitle has changed it
    std::string summaryCaption;
    int cscanMode = 0;
    int cscanHit = 0;

    // ---- outputs ----
    std::string narrative;
    DebugOutput debugOutput;
    DebugPanel debugPanel;
    ScriptWriter script;
    std::optional<std::filesystem::path> scriptPath;  // default: home / "3DBattle.dat"
    ScriptTarget scriptTarget = ScriptTarget::File;
    // Files of this battle (its script, the last battle's copy) that could not be written, each with why.
    std::vector<std::string> writeFailures;
    std::string settingsTable;
    std::vector<UnitResult> results;  // filled when the battle ends

    // ---- the turn of currentUnit ----
    TurnState turn;
    PreparedPrograms prepared;  // what the fast cycle keeps of the programs

    Unit& cur() { return units[static_cast<std::size_t>(currentUnit)]; }
    Unit& unit(int n) { return units[static_cast<std::size_t>(n)]; }
    AiProgram& program(int n) { return programs[static_cast<std::size_t>(n)]; }
    int16_t columnOf(const Unit& u) const { return arena.columnOf(u.x); }
    int16_t rowOf(const Unit& u) const { return arena.rowOf(u.y); }

    // Narrative event line: clickLabel, a blank, the unit's name, the text, CR LF.
    void appendNarrative(int unitNumber, std::string_view text);
    // A whole narrative line followed by CR LF.
    void appendNarrativeLine(std::string_view line);

    // Battle output operations.
    void savemove(record::Code code, int puppetId, int px, int py) {
        script.event(code.type, puppetId, code.action, px, py);
    }
    void savemoves(char type, int puppetId, std::span<const ScriptWriter::Value> values) {
        script.events(type, puppetId, values);
    }
    void paintit(int picId, int px, int py, int pw, int ph);
    void drawit(int x, int y, int w, int h);
    void sounds(int soundRequest);
    // Hands traceLine to the debug output under the recording rules.
    void recordit(std::string_view traceLine);
    // Whether recordit can record anything now (the current unit is the marked
    // one and its trace is on): a trace line need not be made otherwise.
    bool tracing() { return currentUnit == settings.markedUnit && cur().program.traceOn == 1; }
    void setTitle(std::string text);
    // The window title during a battle, into `out` (whose room is kept): the
    // click, the battle and the number of battles.
    void writeWindowTitle(std::string& out) const;
};

}  // namespace zentrik
