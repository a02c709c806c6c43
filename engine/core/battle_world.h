#pragma once
// The world of one battle as it plays: the ten units and their programs, the
// shared hive rows, the arena, the battle-wide counters and the turn of the
// unit whose statements run. Built afresh for every battle; nothing here is
// shared with another battle.

#include <array>
#include <cstdint>
#include <string>

#include "core/arena.h"
#include "core/turn_state.h"
#include "core/unit.h"
#include "language/ai_program.h"

namespace zentrik {

// One row of shared variables h1..hz, owned by every unit whose IFF code is its key.
struct HiveRow {
    std::string key;
    std::array<std::string, kUnitVariableCount + 1> values{};  // 1..36
};

// The click label of a battle that has not had its first click.
inline constexpr const char* kFirstClickLabel = "Click:  0     ";

struct BattleWorld {
    std::array<Unit, kMaxUnits + 1> units{};  // 1..10
    std::array<AiProgram, kMaxUnits + 1> programs{};
    std::array<HiveRow, kMaxUnits + 1> hive{};  // rows 1..10
    Arena arena;

    // ---- battle-wide counters ----
    int16_t battleMode = 0;  // 1 while a battle runs; 0 stops it after the step it is in
    int16_t unitCount = 0;
    int16_t currentUnit = 0;
    int32_t clickCount = 0;
    int16_t battleNumber = 0;
    int16_t count = 0;  // clicks since a unit last tried to move
    int16_t aliveCount = 0;
    bool statsOn = false;
    bool quitRequested = false;  // the user asked to quit while a battle runs
    bool multipleRun = false;
    int16_t battlesBeforeInRun = 0;  // a later battle of a multiple-battle run counts on from here
    bool tournamentRunning = false;
    bool redo = true;  // programs must be loaded again
    std::string clickLabel = kFirstClickLabel;
    int cscanMode = 0;
    int cscanHit = 0;

    // ---- the turn of currentUnit ----
    TurnState turn;
};

}  // namespace zentrik
