// A map file as a player might trade it: read, checksummed, given a checksum
// line by the map tool, and built into an arena with ten units, once with the
// strategy node drawn at random and once without it.

#include <cstddef>
#include <cstdint>

#include "core/battle.h"
#include "core/game_parameters.h"
#include "core/host.h"
#include "data/arena_builder.h"
#include "data/map_checksum.h"
#include "data/map_file.h"
#include "support/scratch_home.h"

namespace {

void buildWithTenUnits(const zentrik::fuzz::ScratchHome& home, bool disableNode) {
    const zentrik::GameParameters params{};
    zentrik::Host host;
    zentrik::Battle battle(params, host, home.path(), 1);
    battle.settings.mode3D = false;
    battle.settings.disableNode = disableNode;
    battle.map.mapFile = "arena.map";
    battle.unitCount = zentrik::kMaxUnits;
    battle.battleMode = 1;
    zentrik::buildArena(battle);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes = zentrik::fuzz::bytesOf(data, size);
    const zentrik::MapText map = zentrik::parseMapText(bytes);
    zentrik::checksumMatches(map);
    zentrik::checksumMatches(map, zentrik::NodeCentre{22, 15});
    zentrik::withChecksumLine(bytes, "arena.map");

    const zentrik::fuzz::ScratchHome& home = zentrik::fuzz::scratchHome();
    home.write("arena.map", bytes);
    zentrik::readMapFile(home.path() / "arena.map");
    buildWithTenUnits(home, false);
    buildWithTenUnits(home, true);
    home.clear();
    return 0;
}
