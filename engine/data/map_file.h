#pragma once
// A map file: a text picture of 32 rows of 45 letters, one letter per cell,
// closed by a "chksum=" line. The letters are read from one text made of every
// non-blank line in turn, so a row of the wrong width shifts every later cell.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace zentrik {

struct MapText {
    std::string text;                 // the non-blank lines, untrimmed, one after the other
    std::optional<double> checksum;   // from the last line holding "chksum="; none without one

    // Letter of cell (column 0-44, row 0-31); '\0' beyond the end of the text.
    char letter(int column, int row) const;
    bool beyondText(int column, int row) const;
};

// The border cells: row 0, row 31, column 0 and column 44.
bool borderCell(int column, int row);

MapText parseMapText(std::string_view fileContent);
// nullopt when the file cannot be opened or read.
std::optional<MapText> readMapFile(const std::filesystem::path& path);

}  // namespace zentrik
