#include "data/map_list.h"

#include "util/text_util.h"
#include "util/text_file.h"

namespace zentrik {

std::vector<MapListEntry> parseMapList(std::string_view text) {
    std::vector<MapListEntry> entries;
    for (const std::string& line : splitLines(text))
        entries.push_back({trimBlanks(mid(line, 1, 25)), trimBlanks(mid(line, 1, 24)), trimBlanks(mid(line, 25, 15)),
                           trimBlanks(mid(line, 40, 15))});
    return entries;
}

Loaded<std::vector<MapListEntry>> readMapList(const std::filesystem::path& file) {
    std::optional<std::string> text = readTextFile(file);
    if (!text) return LoadError{file.filename().string(), 0, "the map list cannot be read"};
    return parseMapList(*text);
}

}  // namespace zentrik
