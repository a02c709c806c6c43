/*
 * Fills the battle script's header from a battle at its start: the map file and its rows, the
 * node, the unit count, each slot's name, heading, army and start position, and the backdrop.
 */
#include "replay/script_header.h"

#include <fstream>
#include <iterator>

#include "core/battle.h"
#include "util/text_util.h"

namespace zentrik {

namespace {
// The arena rows of the map file: every line 45 characters long once trimmed, as read.
std::vector<std::string> mapRows(const std::filesystem::path& path) {
    std::vector<std::string> rows;
    std::ifstream in(path, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Rows are kept as read, with only the carriage return removed. A line that is not 45
        // characters long once trimmed is skipped, and a file that cannot be opened gives no rows.
        if (trimBlanks(line).size() == 45) rows.push_back(line);
    }
    return rows;
}
}  // namespace

ScriptHeader makeScriptHeader(const Battle& b) {
    ScriptHeader h;
    h.mapFile = b.map.mapFile;
    h.mapRows = mapRows(b.home / b.map.mapFile);
    h.nodeX = b.arena.nodeX;
    h.nodeY = b.arena.nodeY;
    h.nodeEnabled = !b.settings.disableNode;
    h.unitCount = b.unitCount;
    for (std::size_t k = 0; k < 10; ++k) {
        const Unit& u = b.units[k + 1];
        h.names[k] = b.roster.slotLabel(static_cast<int>(k));
        h.headings[k] = u.heading;
        // Start positions stay unrounded quotients of pixel position by cell size, and slot k is
        // read from units[k + 1].
        h.columns[k] = static_cast<double>(u.x) / b.arena.cellWidth;
        h.rows[k] = static_cast<double>(u.y) / b.arena.cellHeight;
        h.armies[k] = b.roster.armyOf[k];
    }
    h.backdrop = trimBlanks(b.map.smlmap);
    return h;
}

}  // namespace zentrik
