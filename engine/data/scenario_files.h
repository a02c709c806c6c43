#pragma once
// A scenario holds its paths and map title in lower case. On a file system
// that keeps case, the runner finds the real files behind those names before
// a battle reads them: every part of a path that does not exist as written is
// matched against its directory's entries without regard to case.

#include <filesystem>
#include <vector>

#include "data/map_list.h"
#include "data/map_selection.h"
#include "data/roster.h"

namespace zentrik {

// `path` itself when it exists, otherwise the path whose parts match it
// without regard to case; the parts no entry matches are kept as written.
std::filesystem::path findIgnoringCase(const std::filesystem::path& path);

// Points the roster's files and the map selection at the real files and the
// map list's title. Relative names stay relative to `home`; a program named
// by a full path is read from wherever the player keeps it.
void findScenarioFiles(Roster& roster, MapSelection& map, const std::vector<MapListEntry>& mapList,
                       const std::filesystem::path& home);

}  // namespace zentrik
