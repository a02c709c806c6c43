// The tournament list tbattle.dat: read and played as a tournament in a
// program directory that holds one small program and the fallback arena.
// Battles are cut short so that a list of any length plays quickly; names
// that lead outside the program directory must not load anything from there.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/arena.h"
#include "core/battle.h"
#include "core/game_parameters.h"
#include "core/host.h"
#include "data/listed_program.h"
#include "data/map_checksum.h"
#include "data/tournament.h"
#include "language/ai_file.h"
#include "support/scratch_home.h"

namespace {

// An open arena with walls round it, two start cells and the right checksum.
std::string smallArena() {
    std::string map;
    for (int row = 0; row < zentrik::kArenaRows; ++row) {
        std::string line(zentrik::kArenaColumns, row == 0 || row == zentrik::kArenaRows - 1 ? 'H' : '0');
        line.front() = line.back() = 'H';
        if (row == 5) line[5] = line[39] = 'Z';
        map += line + "\r\n";
    }
    return *zentrik::withChecksumLine(map, "default.dat");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const zentrik::fuzz::ScratchHome& home = zentrik::fuzz::scratchHome();
    static const std::string arena = smallArena();
    home.write("default.dat", arena);
    home.write("walker.ai", zentrik::currentLayoutBytes("start:\r\nmove\r\ngoto start\r\n"));
    const std::filesystem::path list = home.write(zentrik::kTournamentListFile, zentrik::fuzz::bytesOf(data, size));

    if (const auto entries = zentrik::readTournamentList(list))
        for (const std::string& entry : *entries) zentrik::listedProgram(entry, home.path(), home.path());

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
