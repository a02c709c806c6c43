// zentrik-cli battle: fills the roster from the files given, starts the battle
// as the start button does and prints what the summary screen shows; with
// --card it plays the battle of a card again instead.

#include "battle_output.h"
#include "battle_request.h"
#include "card_request.h"
#include "cli_host.h"
#include "commands.h"
#include "core/battle.h"

namespace zentrik::cli {

namespace {

// The battle of a card played again to its end.
int runBattleFromCard(const Args& args) {
    CardRequestRead read = readCardRequest(args);
    if (!read.request) return read.status;
    CardRequest& request = *read.request;
    if (request.line.has("--click")) return usage();  // the debugger's option
    CliHost host(request.line.last("--password"));
    const std::unique_ptr<Battle> battle = cardBattle(request, host);
    request.outputs.alone = true;
    return runAndPrint(*battle, request.outputs);
}

}  // namespace

int runBattle(const Args& args) {
    if (asksForCard(args)) return runBattleFromCard(args);
    BattleRequestRead read = readBattleRequest(args);
    if (!read.request) return read.status;
    const BattleRequest& request = *read.request;
    CliHost host(request.line.last("--password"));
    Battle battle(request.files.blob.params, host, request.files.home, battleSetup(request.setup, request.files),
                  request.outputs.seed);
    if (!setUpRequestedBattle(battle, request)) return usage();
    return runAndPrint(battle, request.outputs);
}

}  // namespace zentrik::cli
