/*
 * Reads the command line of a battle replayed from its card and builds that battle. asksForCard
 * chooses this path, and readCardRequest checks the options, loads the game files and the card's
 * battle. cardBattle then constructs a Battle from the card's setup and seed, restores its random
 * state and adds only the script path.
 */
#include "card_request.h"

#include <algorithm>
#include <iostream>

#include "core/battle.h"
#include "game_setup.h"
#include "program_directory.h"

namespace zentrik::cli {

// Matches any argument equal to "--card", wherever it stands.
bool asksForCard(const Args& args) { return std::find(args.begin(), args.end(), "--card") != args.end(); }

CardRequestRead readCardRequest(const Args& args) {
    const std::optional<CommandLine> line =
        splitCommandLine(args, {"--home", "--card", "--click", "--script", "--trace", "--json", "--password"});
    if (!line || !line->has("--card")) return {std::nullopt, usage()};
    // A card supplies its own roster, so program operands are refused.
    if (!line->operands.empty()) {
        std::cerr << "zentrik-cli: a card names the battle's programs itself\n";
        return {std::nullopt, usage()};
    }
    BattleOutputs outputs{std::nullopt, 1, line->last("--trace"), line->last("--json")};
    std::optional<GameFiles> files = gameFilesOrReport(programDirectory(line->last("--home")));
    if (!files) return {std::nullopt, 1};
    // The dereference relies on the has("--card") check above.
    Loaded<BattleFromCard> battle = battleFromCard(*line->last("--card"), *files);
    if (!battle) {
        std::cerr << battle.error().text() << '\n';
        return {std::nullopt, 1};
    }
    // A version note is only printed; the battle still proceeds.
    if (const std::optional<std::string> note = cardVersionNote(*battle)) std::cerr << *note << '\n';
    return {CardRequest{*line, outputs, std::move(*files), std::move(*battle)}, 0};
}

std::unique_ptr<Battle> cardBattle(const CardRequest& request, Host& host) {
    auto battle = std::make_unique<Battle>(request.files.blob.params, host, request.files.home, request.battle.setup,
                                           request.battle.seed);
    // This overwrites the generator that the constructor seeded from request.battle.seed.
    battle->random = request.battle.random();  // with the clock's values the battle had
    if (const std::optional<std::string> script = request.line.last("--script"))
        battle->scriptPath = std::filesystem::absolute(*script);
    return battle;
}

}  // namespace zentrik::cli
