#pragma once
// The checksum that proves a map file came from the map editor: a start value
// plus a weight for every open-ground, flag, mine and "H" barrier cell. Flags
// and mines on the border count twice; an "H" under the strategy node's centre
// does not count, because the node keeps that cell open.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "data/load_error.h"
#include "data/map_file.h"

namespace zentrik {

inline constexpr int32_t kChecksumStart = 3000;
inline constexpr int32_t kChecksumWeightOpen = 1;     // '0'
inline constexpr int32_t kChecksumWeightFlag = 3;     // 'F'
inline constexpr int32_t kChecksumWeightMine = 7;     // '9'
inline constexpr int32_t kChecksumWeightBarrier = 2;  // 'H'

struct NodeCentre {
    int column = 0;
    int row = 0;
};

// The checksum of the 45 x 32 cells of a map; `node` is the strategy node's
// centre when the node is on the arena.
int32_t mapChecksum(const MapText& map, std::optional<NodeCentre> node = std::nullopt);

// True when the map's "chksum=" line holds exactly the checksum of its cells.
bool checksumMatches(const MapText& map, std::optional<NodeCentre> node = std::nullopt);

// The map file content with the right "chksum=" line (node centre: none): the
// last line holding "chksum=" is replaced, or the line is appended. Lines end
// in CR LF. Fails when that line would fall among the cell letters (a map of
// fewer than 1,440 letters), where its own digits would be read as cells.
Loaded<std::string> withChecksumLine(std::string_view fileContent, const std::string& fileName);

}  // namespace zentrik
