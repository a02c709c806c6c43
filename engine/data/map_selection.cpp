/*
 * Fills a MapSelection from the map list: lookUpMapTitle sets the preview and 3D pictures, and
 * selectMap runs it before it derives the map file from the title.
 */
#include "data/map_selection.h"

#include "util/file_name.h"
#include "util/text_util.h"

namespace zentrik {

void lookUpMapTitle(MapSelection& selection, const std::vector<MapListEntry>& list) {
    if (trimBlanks(selection.mapTitle).empty()) {
        selection.mapTitle = kDefaultMapTitle;
        selection.smlmap = kDefaultBackground3d;
        selection.background = kDefaultBackground;
    }
    const std::string wanted = trimBlanks(selection.mapTitle);
    // The loop never stops at a match, so when titles repeat, the pictures of the last matching
    // entry win.
    for (const MapListEntry& entry : list) {
        if (entry.title != wanted) continue;
        selection.smlmap = plainFileName(entry.background3d);
        selection.background = plainFileName(entry.background);
    }
}

void selectMap(MapSelection& selection, const std::vector<MapListEntry>& list) {
    lookUpMapTitle(selection, list);
    // An empty title has already become "Tank Base 1" in the lookup, so the map file is then "Tank
    // Base 1.map".
    selection.mapFile = plainFileName(trimBlanks(selection.mapTitle) + ".map");
}

}  // namespace zentrik
