#pragma once
// The start command: captures nothing itself (the caller has put the settings,
// roster and map selection into the battle), gives the units their program
// files and default start cells, builds the arena, loads the programs, runs
// the battle and puts the settings table in front of the narrative.

#include <optional>

namespace zentrik {
class Battle;

enum class StartOutcome {
    Completed,  // the battle ran and its results are in the narrative
    Refused,    // zero start ammo, maximum damage or start fuel
    MapFailed,  // the arena could not be built (message shown)
    LoadFailed, // a program file could not be loaded (message shown)
    Quit,       // the user asked to quit while the battle ran
};

// The start command's set-up, up to the first click: nothing when the battle
// is ready to run, else why it cannot.
std::optional<StartOutcome> setUpBattle(Battle& battle);
// The battle has run to its end: the settings table goes in front of the narrative.
void finishBattle(Battle& battle);

// The start command: the battle played from its set-up to its end as one
// loop of steps (see BattleStepper), the password question answered by the host.
StartOutcome startBattle(Battle& battle);

}  // namespace zentrik
