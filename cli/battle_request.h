#pragma once
// What `battle` and `debug` read from their command lines alike: the program
// directory and its game files, the settings with every --set applied, the
// map, the armies, the roster and where the battle script goes. Both start
// the very same battle from the same options.

#include <filesystem>
#include <optional>
#include <string>

#include "battle_output.h"
#include "command_line.h"
#include "commands.h"
#include "data/setup_settings.h"
#include "game_setup.h"

namespace zentrik {
class Battle;
}

namespace zentrik::cli {

struct BattleRequest {
    CommandLine line;
    BattleOutputs outputs;
    GameFiles files;
    SetupSettings setup;
};

// The request, or the exit status of a command line that asks for no battle
// (usage printed: 2) or a program directory that cannot be read (1).
struct BattleRequestRead {
    std::optional<BattleRequest> request;
    int status = 0;
};
BattleRequestRead readBattleRequest(const Args& args);

// Sets the battle up as the request says; false (the usage is the caller's
// to print) when the armies are not a list of army numbers.
bool setUpRequestedBattle(Battle& battle, const BattleRequest& request);

}  // namespace zentrik::cli
