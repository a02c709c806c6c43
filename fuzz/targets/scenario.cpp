// A scenario file as players trade them: loaded into the setup screen's state
// (settings, roster, map, music), its lower-cased names found again on disk
// as the runner finds them, saved back, and the battle it sets up started
// (cut short after a few clicks) in a program directory holding the arenas of
// the map list and one small program.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/battle.h"
#include "core/battle_driver.h"
#include "core/game_parameters.h"
#include "core/host.h"
#include "data/map_list.h"
#include "data/map_selection.h"
#include "data/roster.h"
#include "data/scenario.h"
#include "data/scenario_files.h"
#include "data/setup_settings.h"
#include "support/game_files.h"
#include "support/scratch_home.h"

namespace {

const std::vector<zentrik::MapListEntry> kMapList = {
    {"Tank Base 1", "Tank Base 1", "Ground7.bmp", "Ground7r.bmp"},
    {"Open Field", "Open Field", "Ground1.bmp", "Ground1r.bmp"},
};
constexpr int16_t kClicksAtMost = 5;

void playScenarioBattle(const zentrik::fuzz::ScratchHome& home, const zentrik::SetupSettings& settings,
                        const zentrik::Roster& roster, const zentrik::MapSelection& map) {
    const zentrik::GameParameters params{};
    zentrik::Host host;
    zentrik::Battle battle(params, host, home.path(), 1);
    battle.settings = settings.capture();
    battle.settings.mode3D = false;
    battle.settings.battlesRequested = 1;
    battle.tournamentBoxTicked = battle.settings.tournamentOptions;
    // The click limit holds only with the tournament settings on.
    battle.settings.tournamentOptions = true;
    battle.settings.clickLimit = std::clamp<int16_t>(battle.settings.clickLimit, 1, kClicksAtMost);
    battle.roster.rosterFile = roster.rosterFile;
    battle.roster.unitCount = roster.unitCount;
    battle.roster.markedUnit = battle.settings.markedUnit;
    battle.map = map;
    if (battle.roster.unitCount > 0) zentrik::startBattle(battle);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const zentrik::fuzz::ScratchHome& home = zentrik::fuzz::scratchHome();
    static const std::string arena = zentrik::fuzz::openArenaMap();
    for (const zentrik::MapListEntry& entry : kMapList) home.write(entry.title + ".map", arena);
    home.write("walker.ai", zentrik::fuzz::walkerProgram());
    const std::filesystem::path file = home.write("load.scn", zentrik::fuzz::bytesOf(data, size));

    zentrik::SetupSettings settings;
    zentrik::Roster roster;
    zentrik::MapSelection map;
    std::string music = "Title music                   title.mid";
    bool redo = false;
    zentrik::ScenarioSetup setup{settings, roster, map, music, redo};
    if (zentrik::loadScenario(file, setup, kMapList)) {
        zentrik::findScenarioFiles(roster, map, kMapList, home.path());
        for (int slot = 0; slot < zentrik::kRosterSlots; ++slot) roster.slotLabel(slot);
        zentrik::saveScenario(setup, home.path(), "again", "again");
        playScenarioBattle(home, settings, roster, map);
    }
    home.clear();
    return 0;
}
