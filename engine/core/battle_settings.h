#pragma once
// The settings a battle runs with, captured from the setup state when the
// battle starts. Scenarios and tournaments overwrite them the same way.

#include <array>
#include <cstdint>
#include <string>

namespace zentrik {

struct BattleSettings {
    int16_t startAmmo = 30;
    int16_t maxDamage = 10;
    int16_t startFuel = 2500;
    int16_t flagAmmo = 30;
    int16_t flagFuel = 350;
    int16_t overheatLimit = 30;
    int16_t nodeAmmo = 0;
    int16_t nodeFuel = 0;
    int16_t nodePoints = 10;
    int16_t clickLimit = 0;
    int16_t battlesRequested = 1;
    int16_t markedUnit = 1;
    int16_t nodeColumn = 22;
    int16_t nodeRow = 15;
    // The texts the numeric settings stand as; programs read some of them verbatim.
    std::string startAmmoText = "30";
    std::string maxDamageText = "10";
    std::string startFuelText = "2500";

    bool mode3D = true;
    bool soundOn = false;
    bool showNames = false;
    bool debugOn = false;
    bool tournamentOptions = true;
    bool disableIff = false;
    bool disableNode = false;
    bool disableOverheat = false;
    bool lastAliveFuelBonus = false;
    bool bloodMode = false;
    bool endOnQueenDeath = false;
    bool endWhenNoMovement = false;
    bool positionNode = false;
    bool showSettingsInSummary = false;
};

}  // namespace zentrik
