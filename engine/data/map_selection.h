#pragma once
// Which arena the next battle is fought on: the title shown in the map list,
// the map file, the preview background and the 3D backdrop.

#include <string>

namespace zentrik {

struct MapSelection {
    std::string mapTitle;                    // a title of bfield.dat
    std::string mapFile = "default.dat";     // relative to the program directory
    std::string background = "Ground7.bmp";  // preview picture
    std::string smlmap = "Ground7r.bmp";     // 3D backdrop written into the battle script
};

}  // namespace zentrik
