/*
 * Computes the map editor's checksum from cell letters, then either tests a map against its stored
 * value or rewrites a file with the right value. mapChecksum walks all 45 x 32 cells through
 * MapText::letter and adds cellWeight of each. withChecksumLine rebuilds the text, parses it again
 * and sums it.
 */
#include "data/map_checksum.h"

#include <vector>

#include "core/arena.h"
#include "util/text_util.h"
#include "data/map_letters.h"
#include "util/text_file.h"

namespace zentrik {

namespace {

// Letters other than these four weigh 0, including '\0' past the end of a short text. A border 'F'
// adds 6, an inner one 3.
int32_t cellWeight(char letter, bool border, bool nodeCentre) {
    switch (letter) {
        case map_letter::kOpen: return kChecksumWeightOpen;
        case map_letter::kFlag: return border ? 2 * kChecksumWeightFlag : kChecksumWeightFlag;
        case map_letter::kMine: return border ? 2 * kChecksumWeightMine : kChecksumWeightMine;
        case map_letter::kBarrierAcross: return nodeCentre ? 0 : kChecksumWeightBarrier;
        default: return 0;
    }
}

// 45 x 32 = 1440 letters fill the arena.
constexpr std::size_t kCellLetters = static_cast<std::size_t>(kArenaColumns) * kArenaRows;

}  // namespace

int32_t mapChecksum(const MapText& map, std::optional<NodeCentre> node) {
    int32_t sum = kChecksumStart;
    for (int row = 0; row < kArenaRows; ++row)
        for (int column = 0; column < kArenaColumns; ++column) {
            const bool centre = node && node->column == column && node->row == row;
            sum += cellWeight(map.letter(column, row), borderCell(column, row), centre);
        }
    return sum;
}

bool checksumMatches(const MapText& map, std::optional<NodeCentre> node) {
    // A map without a checksum line never matches. The stored number must equal the sum exactly,
    // so a fractional value fails.
    return map.checksum && *map.checksum == static_cast<double>(mapChecksum(map, node));
}

Loaded<std::string> withChecksumLine(std::string_view fileContent, const std::string& fileName) {
    std::vector<std::string> lines = splitLines(fileContent);
    std::size_t at = lines.size();
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (contains(lines[i], "chksum=")) at = i;
    // The appended empty line becomes the checksum line.
    if (at == lines.size()) lines.emplace_back();

    std::size_t lettersBefore = 0;
    for (std::size_t i = 0; i < at; ++i)
        if (!trimBlanks(lines[i]).empty()) lettersBefore += lines[i].size();
    if (lettersBefore < kCellLetters)
        return LoadError{fileName, static_cast<int>(at + 1),
                         "the map holds " + std::to_string(lettersBefore) + " cell letters before its checksum line, " +
                             std::to_string(kCellLetters) + " are needed (32 rows of 45)"};

    // Every cell letter lies before the checksum line, so the line's own text cannot change the sum.
    auto joined = [&lines] {
        std::string content;
        for (const std::string& line : lines) content += line + "\r\n";
        return content;
    };
    // Clears any old value on the line, which is rebuilt with the new sum.
    lines[at] = "chksum=";
    // Summed with no node centre, so an 'H' at any cell counts.
    const int32_t sum = mapChecksum(parseMapText(joined()));
    // A map of 1440 open cells, for example, gets "chksum=4440".
    lines[at] += std::to_string(sum);
    return joined();
}

}  // namespace zentrik
