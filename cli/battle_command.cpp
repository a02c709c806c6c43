// zentrik-cli battle: fills the roster from the files given, starts the battle
// as the start button does and prints what the summary screen shows.

#include "battle_output.h"
#include "battle_request.h"
#include "cli_host.h"
#include "commands.h"
#include "core/battle.h"

namespace zentrik::cli {

int runBattle(const Args& args) {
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
