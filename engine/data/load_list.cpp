/*
 * Reads loadlist.dat by testing every line against every key, then turns the result into the setup
 * screen's starting map selection.
 */
#include "data/load_list.h"

#include "util/file_name.h"
#include "util/text_util.h"
#include "util/text_file.h"

namespace zentrik {

LoadList parseLoadList(std::string_view text) {
    struct Key {
        std::string_view key;
        std::string LoadList::*value;
    };
    // No key text lies inside another, so a line sets at most one field. A later line with the
    // same key overwrites an earlier one.
    static constexpr Key kKeys[] = {
        {"Title_Screen_Music_Play=", &LoadList::titleMusic},
        {"Default_Map=", &LoadList::defaultMap},
        {"Default_Map_Background=", &LoadList::defaultBackground},
        {"Default_Map_Background_R=", &LoadList::defaultBackground3d},
        {"Default_Map_Background_Title=", &LoadList::defaultTitle},
    };
    LoadList list;
    for (const std::string& line : splitLines(text))
        for (const Key& k : kKeys)
            if (contains(line, k.key)) list.*k.value = trimBlanks(mid(line, k.key.size() + 1));
    return list;
}

Loaded<LoadList> readLoadList(const std::filesystem::path& file) {
    std::optional<std::string> text = readTextFile(file);
    if (!text) return LoadError{file.string(), 0, "the start-up list cannot be read"};
    return parseLoadList(*text);
}

MapSelection startupMapSelection(const LoadList& list) {
    MapSelection selection;
    selection.mapTitle = list.defaultTitle;
    selection.mapFile = plainFileName(list.defaultMap);  // files of the program directory only
    selection.background = plainFileName(list.defaultBackground);
    selection.smlmap = plainFileName(list.defaultBackground3d);
    return selection;
}

}  // namespace zentrik
