// A scenario file as players trade them: loaded into the setup screen's state
// (settings, roster, map, music), its lower-cased names found again on disk
// as the runner finds them, the battle settings captured, and saved back.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "data/map_list.h"
#include "data/map_selection.h"
#include "data/roster.h"
#include "data/scenario.h"
#include "data/scenario_files.h"
#include "data/setup_settings.h"
#include "support/scratch_home.h"

namespace {

const std::vector<zentrik::MapListEntry> kMapList = {
    {"Tank Base 1", "Tank Base 1", "Ground7.bmp", "Ground7r.bmp"},
    {"Open Field", "Open Field", "Ground1.bmp", "Ground1r.bmp"},
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const zentrik::fuzz::ScratchHome& home = zentrik::fuzz::scratchHome();
    // A program of the program directory, for the names that lead to it.
    home.write("walker.ai", "<v4ai>\r\n");
    const std::filesystem::path file = home.write("load.scn", zentrik::fuzz::bytesOf(data, size));

    zentrik::SetupSettings settings;
    zentrik::Roster roster;
    zentrik::MapSelection map;
    std::string music = "Title music                   title.mid";
    bool redo = false;
    zentrik::ScenarioSetup setup{settings, roster, map, music, redo};
    if (zentrik::loadScenario(file, setup, kMapList)) {
        zentrik::findScenarioFiles(roster, map, kMapList, home.path());
        settings.capture();
        for (int slot = 0; slot < zentrik::kRosterSlots; ++slot) roster.slotLabel(slot);
        zentrik::saveScenario(setup, home.path(), "again", "again");
    }
    home.clear();
    return 0;
}
