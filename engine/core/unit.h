#pragma once
// One tank of the battle: its place, facing, supplies, damage, score, shield,
// cloak, projectiles and the execution state of its program. Counters are
// 16-bit because programs can read them and overflow is part of the game.

#include <array>
#include <cstdint>
#include <string>

#include "core/arena.h"

namespace zentrik {

constexpr int kMaxUnits = 10;
constexpr int kIfStackSize = 50;
constexpr int kGosubStackSize = 100;
constexpr int kUnitVariableCount = 36;

// Where a unit's program stands: program counter, open if-blocks, gosub
// return lines, trace switch and the 36 variables v1-v9, v0, va-vz.
struct ProgramState {
    int16_t programCounter = 1;
    std::array<std::string, kIfStackSize + 1> ifStack{};  // slots 1..50
    int16_t ifDepth = 0;
    std::array<int16_t, kGosubStackSize + 1> gosubStack{};  // slots 1..100
    int16_t gosubDepth = 0;
    int16_t traceOn = 0;
    std::array<std::string, kUnitVariableCount + 1> variables{};  // entries 1..36
};

struct Unit {
    std::string aiFile;
    std::string name;
    std::string author;
    int16_t x = 0, y = 0;
    int16_t heading = 0;
    int16_t fuel = 0;
    int16_t ammo = 0;
    int16_t damage = 0;
    int16_t burn = 0;
    int32_t score = 0;
    int16_t heat = 0;
    int16_t cooldown = 0;
    int16_t shield = 0;       // 1 = up
    int16_t cloaked = 0;      // -1 = cloaked
    int16_t layingMines = 0;  // 1 = on
    int16_t bumpedBarrier = 0;
    std::string iffCode;
    std::string scanResult;
    int16_t randomValue = 0;
    int16_t queen = 0;  // -1 = Hive Commander
    int16_t inNode = 0;
    int16_t outOfBattle = 0;
    int16_t outOfFuelTold = 0;
    int16_t missileActive = 0, missileX = 0, missileY = 0, missileHeading = 0;
    int16_t grenadeActive = 0, grenadeX = 0, grenadeY = 0, grenadeHeading = 0;
    int16_t grenadeRange = 0, grenadeTravelled = 0;
    int16_t shieldShown = 0;
    ProgramState program;
    CellMemo cellMemo;  // the cell it stands in, while it stands still
};

}  // namespace zentrik
