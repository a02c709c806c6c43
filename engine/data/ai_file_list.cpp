/*
 * Lists program files and finds a file again without regard to case, each by walking one directory
 * with an error code. A failed step ends the walk instead of throwing, so an unreadable directory
 * gives an empty list or leaves the path unchanged.
 */
#include "data/ai_file_list.h"

#include <algorithm>
#include <system_error>

#include "util/text_util.h"

namespace zentrik {

std::vector<std::string> aiFileList(const std::filesystem::path& directory) {
    std::vector<std::string> names;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(directory, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        const std::string name = toLower(it->path().filename().string());
        if (!endsWithNoCase(name, ".ai")) continue;
        names.push_back(name.substr(0, name.find(".ai")));
    }
    // Sorting puts equal names side by side for unique: "Tank.AI" and "tank.ai" both become "tank"
    // and are listed once.
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

std::filesystem::path locateAiFile(const std::filesystem::path& path) {
    std::error_code ec;
    if (std::filesystem::exists(path, ec)) return path;
    // A bare file name is looked for in the current directory.
    const std::filesystem::path directory = path.has_parent_path() ? path.parent_path() : ".";
    const std::string wanted = toLower(path.filename().string());
    for (std::filesystem::directory_iterator it(directory, ec), end; !ec && it != end; it.increment(ec))
        if (toLower(it->path().filename().string()) == wanted) return it->path();
    return path;
}

}  // namespace zentrik
