#pragma once
// A whole battle of given programs on a shipped arena, run in memory the way
// the start button runs it, with everything it leaves behind kept for
// comparison: the fuzz target plays each battle on the fast statement cycle
// and on the literal one and demands the same bytes, the soak counts them.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "core/battle_driver.h"
#include "data/game_files.h"

namespace zentrik::fuzz {

// The game files of `home`; throws std::runtime_error when one is missing or broken.
GameFiles readGameDirectory(const std::filesystem::path& home);
// The program directory the fuzzers and the soak play in: $ZENTRIK_HOME when
// set, else the executable's directory when the build copied the game files
// there, else the shipped game/ folder of the source tree.
std::filesystem::path shippedGameDirectory();

struct GeneratedBattle {
    std::vector<std::vector<std::string>> programs;  // 1 to 10, one per roster slot
    std::string mapTitle;                            // a title of the map list
    uint64_t seed = 1;
    int clickLimit = 300;
    int markedUnit = 1;  // the unit whose trace is kept (0: none)
    bool literal = false;
};

// Everything a battle leaves; two runs of one battle must give equal ones.
struct BattleOutputs {
    StartOutcome outcome = StartOutcome::Refused;
    std::string narrative;
    std::string script;
    std::string trace;
    std::string results;  // per unit: place, team score, score, damage, fuel, ammo
    std::string host;     // what the battle told the player: messages, prompts, sounds
    uint64_t statements = 0;
    int clicks = 0;

    bool sameBytes(const BattleOutputs& o) const {
        return outcome == o.outcome && narrative == o.narrative && script == o.script && trace == o.trace &&
               results == o.results && host == o.host;
    }
    // The first of the outputs above that differs from `o`'s, for the report.
    std::string firstDifference(const BattleOutputs& o) const;
};

BattleOutputs runGeneratedBattle(const GameFiles& game, const GeneratedBattle& battle);

// The program as a player would save it, for replaying a failure with zentrik-cli.
std::string programText(const std::vector<std::string>& lines);

}  // namespace zentrik::fuzz
