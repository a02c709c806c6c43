// Whole battles of generated programs: from the fuzzer's bytes, 2 to 10
// programs on a shipped arena with a short click limit, played on the fast
// statement cycle and on the literal one. Besides crashes and hangs, any
// difference between the two (narrative, battle script, trace, results,
// messages) is a fault: the fast cycle must be the literal one, only faster.

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "support/generated_battle.h"
#include "support/program_generator.h"

namespace {

const zentrik::GameFiles& game() {
    static const zentrik::GameFiles g =
        zentrik::fuzz::readGameDirectory(zentrik::fuzz::shippedGameDirectory());
    return g;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace zentrik::fuzz;
    ChoiceSource choices(data, size);
    GeneratedBattle battle;
    const std::size_t units = 2 + choices.below(9);
    battle.mapTitle = game().mapList[choices.below(game().mapList.size())].title;
    battle.seed = choices.below(1000);
    battle.clickLimit = 300;
    battle.markedUnit = static_cast<int>(choices.below(units + 1));
    GeneratorOptions options;
    options.mostStatements = 40;
    for (std::size_t i = 0; i < units; ++i) battle.programs.push_back(generateProgram(choices, options));

    const BattleOutputs fast = runGeneratedBattle(game(), battle);
    battle.literal = true;
    const BattleOutputs literal = runGeneratedBattle(game(), battle);
    if (!fast.sameBytes(literal)) {
        std::fprintf(stderr, "the fast and the literal cycle differ in the %s\n", fast.firstDifference(literal).c_str());
        for (std::size_t i = 0; i < battle.programs.size(); ++i)
            std::fprintf(stderr, "---- program %zu\n%s", i + 1, programText(battle.programs[i]).c_str());
        std::abort();
    }
    return 0;
}
