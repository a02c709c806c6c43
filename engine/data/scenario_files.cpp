/*
 * Resolves scenario file names on a file system that keeps case. findIgnoringCase rebuilds a path
 * part by part, taking each missing part's case-insensitive match from its directory.
 * findScenarioFiles applies it to every roster file and the map file, and writes each back
 * relative to home unless it was given as a full path.
 */
#include "data/scenario_files.h"

#include <system_error>

#include "util/text_util.h"

namespace zentrik {

namespace {

// The entry of `directory` named `name` apart from case, or `name` itself.
std::filesystem::path entryIgnoringCase(const std::filesystem::path& directory, const std::filesystem::path& name) {
    std::error_code ec;
    if (std::filesystem::exists(directory / name, ec)) return name;
    const std::string wanted = toLower(name.string());
    // An empty directory means the first part of a relative path, so the current directory is
    // searched; a listing error ends the loop and the name is kept.
    for (std::filesystem::directory_iterator it(directory.empty() ? "." : directory, ec), end; !ec && it != end;
         it.increment(ec))
        if (toLower(it->path().filename().string()) == wanted) return it->path().filename();
    return name;
}

// The name relative to `home` when the file lies there, so the battle finds it as before.
std::string relativeTo(const std::filesystem::path& home, const std::filesystem::path& found, const std::string& name) {
    if (std::filesystem::path(name).is_absolute()) return found.string();
    // The result is worked out from the text alone: home "/g" and found "/g/Tanks/a.ai" give
    // "Tanks/a.ai".
    return found.lexically_relative(home).string();
}

}  // namespace

std::filesystem::path findIgnoringCase(const std::filesystem::path& path) {
    std::error_code ec;
    if (std::filesystem::exists(path, ec)) return path;
    std::filesystem::path found;
    for (const std::filesystem::path& part : path) {
        // Root and dot parts are not directory entries, so they are copied unchanged.
        if (part == path.root_path() || part == path.root_name() || part == path.root_directory() || part == "." ||
            part == "..")
            found /= part;
        else
            found /= entryIgnoringCase(found, part);
    }
    return found;
}

void findScenarioFiles(Roster& roster, MapSelection& map, const std::vector<MapListEntry>& mapList,
                       const std::filesystem::path& home) {
    for (std::string& file : roster.rosterFile) {
        const std::string name = trimBlanks(file);
        if (!name.empty()) file = relativeTo(home, findIgnoringCase(home / name), name);
    }
    const std::string title = toLower(trimBlanks(map.mapTitle));
    for (const MapListEntry& entry : mapList) {
        if (toLower(entry.title) != title) continue;
        // The first entry that matches apart from case wins.
        map.mapTitle = entry.title;
        lookUpMapTitle(map, mapList);
        break;
    }
    const std::string mapFile = trimBlanks(map.mapFile);
    if (!mapFile.empty()) map.mapFile = relativeTo(home, findIgnoringCase(home / mapFile), mapFile);
}

}  // namespace zentrik
