// zentrik-cli debug: the battle `battle` would start from the same options,
// played under the debugger with its commands read from stdin. It stands
// still before the first statement; when the battle is over it prints what
// `battle` prints. With --card it plays a recorded battle again from its
// card and may stand still first at the end of click N.

#include <iostream>
#include <limits>

#include "battle_output.h"
#include "battle_request.h"
#include "card_request.h"
#include "cli_host.h"
#include "commands.h"
#include "core/battle.h"
#include "core/battle_stepper.h"
#include "debug_console.h"

namespace zentrik::cli {

namespace {

// The battle played step by step under `session`, the console answering each stop.
std::function<StartOutcome(Battle&)> debugged(DebugSession& session, DebugConsole& console) {
    return [&session, &console](Battle& battle) {
        BattleStepper stepper(battle);
        stepper.attach(session);
        return playToEnd(stepper, &console);
    };
}

// The battle of a card played again under the debugger, standing still at
// the end of click N (with --click) or before its first statement.
int runDebugFromCard(const Args& args) {
    CardRequestRead read = readCardRequest(args);
    if (!read.request) return read.status;
    CardRequest& request = *read.request;
    std::optional<int> click;
    if (const std::optional<std::string> text = request.line.last("--click")) {
        click = parseCount(*text, 1, std::numeric_limits<int>::max());
        if (!click) return usage();
    }
    const std::optional<std::string> password = request.line.last("--password");
    CliHost host(password);
    const std::unique_ptr<Battle> battle = cardBattle(request, host);
    DebugConsole console(std::cin, std::cout, password);
    DebugSession session;
    if (click) session.runToClick(*click);
    request.outputs.alone = true;
    const int status = runAndPrint(*battle, request.outputs, debugged(session, console));
    return session.quitting() ? 0 : status;
}

}  // namespace

int runDebug(const Args& args) {
    if (asksForCard(args)) return runDebugFromCard(args);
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
    DebugSession session;
    const int status = runAndPrint(battle, request.outputs, debugged(session, console));
    return session.quitting() ? 0 : status;
}

}  // namespace zentrik::cli
