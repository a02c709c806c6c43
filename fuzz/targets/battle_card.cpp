// A battle card as players hand them over to be played again or debugged from
// a click (`battle --card`, `debug --card`, the game's --debug-card, the
// viewer's "Debug from click N"). Cards are plain JSON, never sealed: the
// reader checks every file they name by its SHA-256. The card is read in a
// program directory holding the shipped parameter file and arenas and two
// small programs, one of which reseeds from the clock, so that cards naming
// them play: such a battle is started from the card (cut short after a few
// clicks), and the card it writes must read again with the same seeds.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/battle.h"
#include "core/battle_driver.h"
#include "core/host.h"
#include "data/parameter_file.h"
#include "language/ai_file.h"
#include "replay/battle_card.h"
#include "replay/battle_from_card.h"
#include "support/game_files.h"
#include "support/generated_battle.h"
#include "support/scratch_home.h"
#include "util/text_file.h"

namespace {

constexpr int16_t kClicksAtMost = 5;

const zentrik::GameFiles& shipped() {
    static const zentrik::GameFiles g = zentrik::fuzz::readGameDirectory(zentrik::fuzz::shippedGameDirectory());
    return g;
}

// The files the cards of the seeds name, as a program directory holds them:
// the parameter file, every arena of the map list and the two programs.
void writeGameFiles(const zentrik::fuzz::ScratchHome& home) {
    static const std::vector<std::pair<std::string, std::string>> files = [] {
        std::vector<std::pair<std::string, std::string>> kept;
        std::vector<std::string> names = {zentrik::kParameterFile, "default.dat"};
        for (const zentrik::MapListEntry& entry : shipped().mapList) names.push_back(entry.title + ".map");
        for (const std::string& name : names)
            if (const std::optional<std::string> bytes = zentrik::readTextFile(shipped().home / name))
                kept.emplace_back(name, *bytes);
        kept.emplace_back("walker.ai", zentrik::fuzz::walkerProgram());
        kept.emplace_back("dicer.ai", zentrik::currentLayoutBytes("start:\r\ngenerate random\r\n"
                                                                  "if random is 1 then turn left\r\n"
                                                                  "move forward\r\ngoto start\r\n"));
        return kept;
    }();
    for (const auto& [name, bytes] : files) home.write(name, bytes);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const zentrik::fuzz::ScratchHome& home = zentrik::fuzz::scratchHome();
    writeGameFiles(home);
    const std::filesystem::path card = home.write("fuzz.card.json", zentrik::fuzz::bytesOf(data, size));
    zentrik::GameFiles files = shipped();
    files.home = home.path();
    const zentrik::Loaded<zentrik::BattleFromCard> read = zentrik::battleFromCard(card, files);
    if (read) {
        zentrik::BattleSetup setup = read->setup;
        // The click limit holds only with the tournament settings on.
        setup.settings.tournamentOptions = true;
        setup.settings.clickLimit = std::clamp<int16_t>(setup.settings.clickLimit, 1, kClicksAtMost);
        setup.scriptTarget = zentrik::ScriptTarget::Memory;
        zentrik::Host host;
        zentrik::Battle battle(files.blob.params, host, home.path(), setup, read->seed);
        battle.random = read->random();
        if (zentrik::startBattle(battle) == zentrik::StartOutcome::Completed) {
            const std::filesystem::path again = home.write("again.card.json", zentrik::battleCardText(battle));
            const zentrik::Loaded<zentrik::BattleFromCard> back = zentrik::battleFromCard(again, files);
            if (!back || back->seed != battle.random.startSeed() || back->clockSeeds != battle.random.clockSeeds())
                __builtin_trap();
        }
    }
    home.clear();
    return 0;
}
