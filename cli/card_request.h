#pragma once
// What `battle --card` and `debug --card` read from their command lines: the
// program directory and its game files, and the battle of the card checked
// against them. The card says everything that made the battle (seed,
// settings, map, roster, armies), so only where the outputs go is left to the
// command line.

#include <memory>
#include <optional>

#include "battle_output.h"
#include "command_line.h"
#include "commands.h"
#include "data/game_files.h"
#include "replay/battle_from_card.h"

namespace zentrik {
class Battle;
class Host;
}  // namespace zentrik

namespace zentrik::cli {

struct CardRequest {
    CommandLine line;
    BattleOutputs outputs;
    GameFiles files;
    BattleFromCard battle;
};

// The request, or the exit status of a command line that asks for no battle
// (usage printed: 2), or of a program directory or card that cannot be used
// (what stands in the way on stderr: 1). "--click N" is read here for the
// debugger; the command that has no use for it refuses it.
struct CardRequestRead {
    std::optional<CardRequest> request;
    int status = 0;
};
CardRequestRead readCardRequest(const Args& args);

// Whether the command line plays a battle from its card.
bool asksForCard(const Args& args);

// The battle of the card, its script where --script says (by default the
// program directory's "3DBattle.dat").
std::unique_ptr<Battle> cardBattle(const CardRequest& request, Host& host);

}  // namespace zentrik::cli
