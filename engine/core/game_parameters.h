#pragma once
// The tuning tables read from blob.dat at start-up: damage, burn and points per
// event, ammunition and fuel costs per weapon class, the Hive Commander penalty.
// Read-only during battles, so one instance may be shared by many battles.

#include <array>
#include <cstdint>

namespace zentrik {

struct GameParameters {
    std::array<float, 26> damageFactor{};    // 1..25
    std::array<int16_t, 26> burnIncrease{};  // 1..25
    std::array<int16_t, 26> pointsAward{};   // 1..25
    std::array<int16_t, 7> ammoCost{};       // 1..6
    std::array<int16_t, 7> fuelCost{};       // 1..6
    int16_t queenDeathPenalty = 0;
};

}  // namespace zentrik
