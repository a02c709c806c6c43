/*
 * Reads the three start-up files in the order loadlist, blob, bfield and stops at the first that
 * fails, handing its error on unchanged, so later files are not read.
 */
#include "data/game_files.h"

#include <utility>

namespace zentrik {

Loaded<GameFiles> readGameFiles(const std::filesystem::path& home) {
    Loaded<LoadList> loadList = readLoadList(home / kLoadListFile);
    if (!loadList) return loadList.error();
    Loaded<ParameterFile> blob = readParameterFile(home / kParameterFile);
    if (!blob) return blob.error();
    Loaded<std::vector<MapListEntry>> mapList = readMapList(home / kMapListFile);
    if (!mapList) return mapList.error();
    return GameFiles{home, std::move(*blob), std::move(*loadList), std::move(*mapList)};
}

}  // namespace zentrik
