#pragma once
// Which arena the next battle is fought on: the title shown in the map list,
// the map file, the preview background and the 3D backdrop.

#include <string>
#include <vector>

#include "data/map_list.h"

namespace zentrik {

// The arena used whenever no title is chosen.
inline constexpr const char* kDefaultMapTitle = "Tank Base 1";
inline constexpr const char* kDefaultBackground = "Ground7.bmp";
inline constexpr const char* kDefaultBackground3d = "Ground7r.bmp";
// The map read when the chosen map file cannot be.
inline constexpr const char* kFallbackMapFile = "default.dat";

struct MapSelection {
    std::string mapTitle;                    // a title of bfield.dat
    std::string mapFile = kFallbackMapFile;       // relative to the program directory
    std::string background = kDefaultBackground;  // preview picture
    std::string smlmap = kDefaultBackground3d;    // 3D backdrop written into the battle script
};

// Gives the selection the pictures of its title's entry in the map list; an
// empty title becomes the default arena with the default pictures first. A
// title the list does not hold keeps the pictures it had. The map file is not
// touched (the battle reads the one already chosen).
void lookUpMapTitle(MapSelection& selection, const std::vector<MapListEntry>& list);

// Choosing a title in the map list: the lookup above, then the map file is the
// trimmed title followed by ".map". Maps and their pictures are files of the
// program directory: a title or picture name that holds a directory keeps
// only its last part (see plainFileName).
void selectMap(MapSelection& selection, const std::vector<MapListEntry>& list);

}  // namespace zentrik
