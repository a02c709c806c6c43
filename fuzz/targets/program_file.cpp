// A program file as players trade them, in either layout: read from its bytes,
// loaded into two roster slots the way a battle loads its programs, opened in
// the editor (its password prompt cancelled), and checked as the verifier
// checks it.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/battle.h"
#include "core/game_parameters.h"
#include "core/host.h"
#include "language/ai_file.h"
#include "language/program_loader.h"
#include "language/verify.h"
#include "support/scratch_home.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes = zentrik::fuzz::bytesOf(data, size);
    zentrik::parseAiFile(bytes);

    const zentrik::fuzz::ScratchHome& home = zentrik::fuzz::scratchHome();
    const std::filesystem::path file = home.write("program.ai", bytes);
    const zentrik::GameParameters params{};
    zentrik::Host host;
    zentrik::Battle battle(params, host, home.path(), 1);
    battle.unit(1).aiFile = "program.ai";
    battle.unit(2).aiFile = file.string();  // the same file by its full name
    battle.battleMode = 1;
    zentrik::loadBattlePrograms(battle);
    zentrik::readProgramForEditor(file.string(), host);
    if (battle.battleMode == 1) {
        const std::vector<std::string>& lines = battle.program(1).lines;
        zentrik::verifyProgram(std::vector<std::string>(lines.begin() + 1, lines.end()));
    }
    home.clear();
    return 0;
}
