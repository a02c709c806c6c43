/*
 * Builds two small game files in memory: an arena map text finished with a checksum line by
 * withChecksumLine, and a looping three-line program converted by currentLayoutBytes.
 */
#include "support/game_files.h"

#include "core/arena.h"
#include "data/map_checksum.h"
#include "language/ai_file.h"

namespace zentrik::fuzz {

std::string openArenaMap() {
    std::string map;
    for (int row = 0; row < kArenaRows; ++row) {
        // The first and last rows are all H. Every other row is 0 with an H at each end, and row 5
        // also gets Z at indexes 5 and 39.
        std::string line(kArenaColumns, row == 0 || row == kArenaRows - 1 ? 'H' : '0');
        line.front() = line.back() = 'H';
        if (row == 5) line[5] = line[39] = 'Z';
        map += line + "\r\n";
    }
    return *withChecksumLine(map, "arena.map");
}

std::string walkerProgram() { return currentLayoutBytes("start:\r\nmove\r\ngoto start\r\n"); }

}  // namespace zentrik::fuzz
