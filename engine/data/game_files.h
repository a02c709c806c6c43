#pragma once
// The game files every battle starts from, read once from the program
// directory: the list of the game's own pictures, sounds and starting map
// (loadlist.dat), the parameter tables and setting values (blob.dat), and the
// list of maps (bfield.dat). The desktop game, the command-line runner and the
// fuzzers all read them here, in the order the game starts up.

#include <filesystem>
#include <vector>

#include "data/load_error.h"
#include "data/load_list.h"
#include "data/map_list.h"
#include "data/parameter_file.h"

namespace zentrik {

struct GameFiles {
    std::filesystem::path home;  // the program directory they were read from
    ParameterFile blob;
    LoadList loadList;
    std::vector<MapListEntry> mapList;
};

// loadlist.dat, blob.dat and bfield.dat of `home`, or the error of the first
// that cannot be read.
Loaded<GameFiles> readGameFiles(const std::filesystem::path& home);

}  // namespace zentrik
