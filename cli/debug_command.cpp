// zentrik-cli debug: the battle `battle` would start from the same options,
// played under the debugger with its commands read from stdin. It stands
// still before the first statement; when the battle is over it prints what
// `battle` prints.

#include <iostream>

#include "battle_output.h"
#include "battle_request.h"
#include "cli_host.h"
#include "commands.h"
#include "core/battle.h"
#include "debug_console.h"

namespace zentrik::cli {

int runDebug(const Args& args) {
    BattleRequestRead read = readBattleRequest(args);
    if (!read.request) return read.status;
    BattleRequest& request = *read.request;
    request.outputs.jobs = 1;
    const std::optional<std::string> password = request.line.last("--password");
    CliHost host(password);
    Battle battle(request.files.blob.params, host, request.files.home, battleSetup(request.setup, request.files),
                  request.outputs.seed);
    if (!setUpRequestedBattle(battle, request)) return usage();
    if (battle.settings.battlesRequested > 1) {
        std::cerr << "the debugger follows one battle: set battlesRequested=1\n";
        return 2;
    }
    DebugConsole console(std::cin, std::cout, password);
    DebugSession session(console);
    battle.debugger = &session;
    const int status = runAndPrint(battle, request.outputs);
    return session.quitting() ? 0 : status;
}

}  // namespace zentrik::cli
