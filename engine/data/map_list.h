#pragma once
// The map list file bfield.dat: one arena per line in fixed columns, giving
// the title shown in the setup screen's map list, the preview background and
// the backdrop handed to the 3D viewer.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "data/load_error.h"

namespace zentrik {

inline constexpr const char* kMapListFile = "bfield.dat";

struct MapListEntry {
    std::string listText;      // columns 1-25 trimmed: what the map list shows
    std::string title;         // columns 1-24 trimmed: what a selection is matched against
    std::string background;    // columns 25-39 trimmed
    std::string background3d;  // columns 40-54 trimmed
};

// Every line of the file is one entry, in file order.
std::vector<MapListEntry> parseMapList(std::string_view text);
Loaded<std::vector<MapListEntry>> readMapList(const std::filesystem::path& file);

}  // namespace zentrik
