// The tournament list tbattle.dat: read and played as a tournament in a
// program directory that holds one small program and the fallback arena.
// Battles are cut short so that a list of any length plays quickly.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/battle.h"
#include "core/game_parameters.h"
#include "core/host.h"
#include "runs/tournament.h"
#include "support/game_files.h"
#include "support/scratch_home.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const zentrik::fuzz::ScratchHome& home = zentrik::fuzz::scratchHome();
    static const std::string arena = zentrik::fuzz::openArenaMap();
    home.write("default.dat", arena);
    home.write("walker.ai", zentrik::fuzz::walkerProgram());
    const std::filesystem::path list = home.write(zentrik::kTournamentListFile, zentrik::fuzz::bytesOf(data, size));
    zentrik::readTournamentList(list);

    const zentrik::GameParameters params{};
    zentrik::Host host;
    zentrik::Battle lead(params, host, home.path(), 1);
    lead.settings.mode3D = false;
    lead.settings.clickLimit = 3;
    lead.settings.disableNode = true;
    zentrik::TournamentOptions options;
    options.seed = 1;
    options.startedAt = std::chrono::system_clock::time_point{};
    zentrik::runTournament(lead, options);
    home.clear();
    return 0;
}
