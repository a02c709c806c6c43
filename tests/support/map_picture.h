#pragma once
// A 45 x 32 map file for tests: open ground everywhere (the border letters
// "0" make the walls), letters set by hand, and the file text with a right
// checksum line, a wrong one or none.

#include <optional>
#include <string>
#include <vector>

#include "data/map_checksum.h"
#include "data/map_file.h"

namespace zentrik::test {

class MapPicture {
public:
    explicit MapPicture(char fill = '0') : rows_(32, std::string(45, fill)) {}

    MapPicture& set(int column, int row, char letter) {
        rows_[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] = letter;
        return *this;
    }
    // The 32 rows, CR LF after each, without a checksum line.
    std::string rowsText() const {
        std::string text;
        for (const std::string& row : rows_) text += row + "\r\n";
        return text;
    }
    // The file as the map editor writes it: rows and the right checksum for `node`.
    std::string file(std::optional<NodeCentre> node = std::nullopt) const {
        return rowsText() + "chksum=" + std::to_string(mapChecksum(parseMapText(rowsText()), node)) + "\r\n";
    }

private:
    std::vector<std::string> rows_;
};

}  // namespace zentrik::test
