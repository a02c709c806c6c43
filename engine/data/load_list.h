#pragma once
// loadlist.dat: the title music and the arena the setup screen starts with.
// A key is found anywhere in a line; its value is the rest of the line after
// the key's length, trimmed. A key the file lacks leaves its value empty.

#include <filesystem>
#include <string>
#include <string_view>

#include "data/load_error.h"
#include "data/map_selection.h"

namespace zentrik {

inline constexpr const char* kLoadListFile = "loadlist.dat";

struct LoadList {
    std::string titleMusic;          // "Title_Screen_Music_Play="
    std::string defaultMap;          // "Default_Map="
    std::string defaultBackground;   // "Default_Map_Background="
    std::string defaultBackground3d; // "Default_Map_Background_R="
    std::string defaultTitle;        // "Default_Map_Background_Title="
};

LoadList parseLoadList(std::string_view text);
// A missing file is an error: the game cannot start without it.
Loaded<LoadList> readLoadList(const std::filesystem::path& file);

// The map selection the setup screen starts with.
MapSelection startupMapSelection(const LoadList& list);

}  // namespace zentrik
