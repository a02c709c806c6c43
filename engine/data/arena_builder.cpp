#include "data/arena_builder.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "core/battle.h"
#include "core/picture_codes.h"
#include "data/map_checksum.h"
#include "data/map_file.h"
#include "data/map_letters.h"
#include "data/map_list.h"
#include "data/map_selection.h"

namespace zentrik {

namespace {

constexpr const char* kChecksumFailure = "CheckSum Failure: This map is bad or was not created with the map editor.";
constexpr const char* kNoRoomForNode = "Map Failure: This map has no open cell for the strategy node.";

using namespace map_letter;

// One run of the map step over a map already read: start order, strategy
// node, terrain, start cells and items, then the checksum test. Every step
// writes straight into the battle's arena and units.
class ArenaBuilder {
public:
    ArenaBuilder(Battle& battle, MapText map) : b_(battle), a_(battle.arena), map_(std::move(map)) {}

    void build() {
        drawStartOrder();
        if (!placeNode()) return fail(kNoRoomForNode);
        if (!terrainPass()) return;  // the battle was cancelled meanwhile
        placementPass();
        if (!checksumMatches(map_, node_)) fail(kChecksumFailure);
    }

private:
    void fail(const char* message) {
        b_.host.showMessage(message);
        b_.battleMode = 0;
    }

    int pixelX(int column) const { return column * a_.cellWidth; }
    int pixelY(int row) const { return row * a_.cellHeight; }
    void paintCell(int picture, int column, int row) {
        b_.showPicture(picture, pixelX(column), pixelY(row), a_.cellWidth, a_.cellHeight);
    }
    void paintRaised(int picture, int column, int row) {
        const int x = pixelX(column), y = pixelY(row);
        b_.showPicture(picture::kShadow, x + 1, y + 1, a_.cellWidth, a_.cellHeight);
        for (int lift = 0; lift <= 2; ++lift) b_.showPicture(picture, x - lift, y - lift, a_.cellWidth, a_.cellHeight);
    }

    // A random order of the unit numbers; each position is redrawn until it
    // holds a number not yet taken.
    void drawStartOrder() {
        for (int position = 0; position < b_.unitCount; ++position) {
            int unit;
            do {
                unit = b_.random.uniform(1, b_.unitCount);
            } while (std::find(startOrder_.begin(), startOrder_.end(), unit) != startOrder_.end());
            startOrder_.push_back(unit);
        }
    }

    bool placeNode() {
        const BattleSettings& s = b_.settings;
        if (s.disableNode) {
            a_.nodeX = a_.nodeY = 0;
            return true;
        }
        if (s.positionNode) {
            a_.nodeX = s.nodeColumn;
            a_.nodeY = s.nodeRow;
        } else if (!placeNodeAtRandom()) {
            return false;
        }
        node_ = NodeCentre{a_.nodeX, a_.nodeY};
        b_.showPicture(picture::kNode, pixelX(a_.nodeX - 1), pixelY(a_.nodeY - 1), 3 * a_.cellWidth, 3 * a_.cellHeight);
        return true;
    }

    // Marks every cell the map fills (start and reserved cells included) and
    // draws the centre until it falls on a cell left open. Those marks stay.
    bool placeNodeAtRandom() {
        for (int row = 0; row < kArenaRows; ++row)
            for (int column = 0; column < kArenaColumns; ++column) {
                const char letter = map_.letter(column, row);
                if (isStart(letter) || letter == kReserved || isBarrier(letter) || letter == kFlag || letter == kMine)
                    a_.at(column, row) = cell::kBarrier;
                else if (letter == kTree)
                    a_.at(column, row) = cell::kTree;
            }
        // The draws below cover columns 1-44 and rows 1-31; without an open cell there they would never end.
        bool anyOpen = false;
        for (int row = 1; row < kArenaRows && !anyOpen; ++row)
            for (int column = 1; column < kArenaColumns && !anyOpen; ++column) anyOpen = a_.at(column, row) == cell::kOpen;
        if (!anyOpen) return false;
        do {
            a_.nodeX = static_cast<int16_t>(b_.random.uniform(1, kArenaColumns - 1));
            a_.nodeY = static_cast<int16_t>(b_.random.uniform(1, kArenaRows - 1));
        } while (a_.at(a_.nodeX, a_.nodeY) != cell::kOpen);
        return true;
    }

    bool nodeCentre(int column, int row) const { return node_ && node_->column == column && node_->row == row; }

    // Walls and barriers. Flags, mines and trees get their codes in the placement pass.
    bool terrainPass() {
        for (int row = 0; row < kArenaRows; ++row)
            for (int column = 0; column < kArenaColumns; ++column) {
                if (b_.battleMode == 0) return false;
                const char letter = map_.letter(column, row);
                bool barrierStep = true;
                if (borderCell(column, row)) {
                    if (letter == kOpen || letter == kFlag || letter == kMine || isStart(letter)) {
                        a_.at(column, row) = cell::kBarrier;
                        paintCell(picture::kWall, column, row);
                        barrierStep = letter == kOpen;
                    }
                } else if (letter == kOpen) {
                    a_.at(column, row) = cell::kOpen;
                }
                const int raised = raisedPicture(letter);
                if (barrierStep && raised != 0 && !nodeCentre(column, row)) {
                    a_.at(column, row) = cell::kBarrier;
                    paintRaised(raised, column, row);
                }
            }
        return true;
    }

    // Start cells in row order until every unit has had its place, then flags,
    // mines and trees. A heading is drawn at every cell, used or not.
    void placementPass() {
        int nextStart = 1;
        for (int row = 0; row < kArenaRows; ++row)
            for (int column = 0; column < kArenaColumns; ++column) {
                const int heading = b_.random.uniform(1, 4);
                const char letter = map_.letter(column, row);
                if (nextStart <= b_.unitCount) {
                    int unit = 0;
                    if (letter == kAnyStart)
                        unit = startOrder_[static_cast<std::size_t>(nextStart - 1)];
                    else if (fixedStartUnit(letter) != 0 && b_.unitCount >= fixedStartUnit(letter))
                        unit = fixedStartUnit(letter);
                    if (unit != 0) {
                        Unit& u = b_.unit(unit);
                        u.x = static_cast<int16_t>(pixelX(column));
                        u.y = static_cast<int16_t>(pixelY(row));
                        u.heading = static_cast<int16_t>(heading);
                        paintCell(picture::kStartCell, column, row);
                        ++nextStart;
                    }
                }
                if (letter == kFlag) {
                    a_.at(column, row) = cell::kFlag;
                    paintCell(picture::kFlag, column, row);
                } else if (letter == kMine) {
                    a_.at(column, row) = cell::kMine;
                    paintCell(picture::kMine, column, row);
                } else if (letter == kTree) {
                    a_.at(column, row) = cell::kTree;
                    paintCell(picture::kTree, column, row);
                }
            }
    }

    Battle& b_;
    Arena& a_;
    MapText map_;
    std::vector<int> startOrder_;
    std::optional<NodeCentre> node_;
};

// The chosen map, or default.dat in its place from now on.
std::optional<MapText> readArenaMap(Battle& b) {
    if (std::optional<MapText> map = readMapFile(b.home / b.map.mapFile)) return map;
    const std::string wanted = b.map.mapFile;
    b.map.mapFile = kFallbackMapFile;
    std::optional<MapText> map = readMapFile(b.home / b.map.mapFile);
    if (!map)
        b.host.showMessage("Map Failure: Neither the map file \"" + wanted + "\" nor \"" + kFallbackMapFile +
                           "\" could be read.");
    return map;
}

}  // namespace

void buildArena(Battle& b) {
    b.arena.clear();
    const Loaded<std::vector<MapListEntry>> list = readMapList(b.home / kMapListFile);
    lookUpMapTitle(b.map, list ? *list : std::vector<MapListEntry>{});
    std::optional<MapText> map = readArenaMap(b);
    if (!map) {
        b.battleMode = 0;
        return;
    }
    ArenaBuilder(b, std::move(*map)).build();
}

}  // namespace zentrik
