// The map list bfield.dat: parsed, read from the program directory, and every
// title of it chosen in the setup screen's map list, and looked up again as a
// battle looks up its arena.

#include <cstddef>
#include <cstdint>

#include "data/map_list.h"
#include "data/map_selection.h"
#include "support/scratch_home.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes = zentrik::fuzz::bytesOf(data, size);
    const std::vector<zentrik::MapListEntry> list = zentrik::parseMapList(bytes);
    for (const zentrik::MapListEntry& entry : list) {
        zentrik::MapSelection selection;
        selection.mapTitle = entry.title;
        zentrik::selectMap(selection, list);
        zentrik::lookUpMapTitle(selection, list);
    }
    zentrik::MapSelection unchosen;
    zentrik::lookUpMapTitle(unchosen, list);

    const zentrik::fuzz::ScratchHome& home = zentrik::fuzz::scratchHome();
    zentrik::readMapList(home.write(zentrik::kMapListFile, bytes));
    home.clear();
    return 0;
}
