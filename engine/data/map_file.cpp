#include "data/map_file.h"

#include <limits>

#include "core/arena.h"
#include "core/numeric.h"
#include "util/text_util.h"
#include "util/text_file.h"
#include "language/number_text.h"

namespace zentrik {

namespace {

constexpr std::string_view kChecksumKey = "chksum=";

// The number from the 8th character of a checksum line on, read like any
// number the game reads from text; a number too large for the reader never
// matches a checksum.
double checksumValue(const std::string& line) {
    try {
        return textToNumber(mid(line, kChecksumKey.size() + 1));
    } catch (const StatementFailure&) {
        return std::numeric_limits<double>::infinity();
    }
}

std::size_t cellIndex(int column, int row) { return static_cast<std::size_t>(column + kArenaColumns * row); }

}  // namespace

char MapText::letter(int column, int row) const {
    return beyondText(column, row) ? '\0' : text[cellIndex(column, row)];
}

bool MapText::beyondText(int column, int row) const { return cellIndex(column, row) >= text.size(); }

bool borderCell(int column, int row) {
    return row == 0 || row == kArenaRows - 1 || column == 0 || column == kArenaColumns - 1;
}

MapText parseMapText(std::string_view fileContent) {
    MapText map;
    for (const std::string& line : splitLines(fileContent)) {
        if (contains(line, kChecksumKey)) map.checksum = checksumValue(line);
        if (!trimBlanks(line).empty()) map.text += line;
    }
    return map;
}

std::optional<MapText> readMapFile(const std::filesystem::path& path) {
    std::optional<std::string> content = readTextFile(path);
    if (!content) return std::nullopt;
    return parseMapText(*content);
}

}  // namespace zentrik
