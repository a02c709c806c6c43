#pragma once
// The battle grid: 45 columns by 32 rows of cell codes, with one spare column
// and two spare rows of storage that stay open ground. Reads and writes outside
// the storage abandon the statement that tried them.

#include <array>
#include <cstdint>
#include <utility>

#include "core/numeric.h"

namespace zentrik {

namespace cell {
constexpr int16_t kOpen = 0;
constexpr int16_t kBarrier = 20;
constexpr int16_t kFlag = 30;
constexpr int16_t kMine = 40;
constexpr int16_t kTree = 50;
inline bool isUnit(int v) { return v >= 1 && v <= 10; }
}  // namespace cell

constexpr int kArenaColumns = 45;
constexpr int kArenaRows = 32;
constexpr int kGridColumns = 46;  // storage: columns 0..45
constexpr int kGridRows = 34;     // storage: rows 0..33

struct Arena;

// The cell a unit stands in, kept while it stands still: the position and the
// cell size it was worked out for, packed into one key. A unit runs many
// statements between two moves.
class CellMemo {
public:
    std::pair<int16_t, int16_t> cellOf(int16_t x, int16_t y, const Arena& arena);

private:
    static uint64_t keyOf(int16_t x, int16_t y, int16_t width, int16_t height) {
        auto part = [](int16_t v) { return static_cast<uint64_t>(static_cast<uint16_t>(v)); };
        return part(x) << 48 | part(y) << 32 | part(width) << 16 | part(height);
    }

    bool known_ = false;
    uint64_t key_ = 0;
    int16_t column_ = 0, row_ = 0;
};

struct Arena {
    std::array<std::array<int16_t, kGridColumns>, kGridRows> grid{};
    int16_t cellWidth = 17;
    int16_t cellHeight = 15;
    int16_t nodeX = 0, nodeY = 0;
    int16_t arenaKind = 2;

    static bool inStorage(int column, int row) {
        return row >= 0 && row < kGridRows && column >= 0 && column < kGridColumns;
    }
    int16_t& at(int column, int row) {
        if (!inStorage(column, row)) throw StatementFailure("cell outside the grid");
        return grid[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
    }
    int16_t at(int column, int row) const {
        if (!inStorage(column, row)) throw StatementFailure("cell outside the grid");
        return grid[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
    }
    void clear() { grid = {}; }

    // Pixel position to cell: the quotient rounded half to even.
    int16_t columnOf(int x) const { return roundedQuotient(x, cellWidth); }
    int16_t rowOf(int y) const { return roundedQuotient(y, cellHeight); }

    // x / size rounded half to even, in whole numbers (what rounding the
    // real quotient gives, since a pixel position and a cell size are small).
    static int16_t roundedQuotient(int x, int size) {
        if (size <= 0) return toInt16(static_cast<double>(x) / size);
        int q = x / size, r = x % size;
        if (r < 0) {
            r += size;
            --q;
        }
        if (2 * r > size || (2 * r == size && (q & 1) != 0)) ++q;
        return checked16(q);
    }
};

// Compass order used by every neighbourhood read: N, NE, E, SE, S, SW, W, NW.
struct Offset {
    int dc, dr;
};
constexpr std::array<Offset, 8> kCompass{{{0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}}};

// Step of heading 1..4 (north, east, south, west).
inline Offset headingStep(int heading) {
    switch (heading) {
        case 1: return {0, -1};
        case 2: return {1, 0};
        case 3: return {0, 1};
        case 4: return {-1, 0};
        default: return {0, 0};
    }
}

inline std::pair<int16_t, int16_t> CellMemo::cellOf(int16_t x, int16_t y, const Arena& arena) {
    const uint64_t key = keyOf(x, y, arena.cellWidth, arena.cellHeight);
    if (!known_ || key_ != key) {
        known_ = true;
        key_ = key;
        column_ = arena.columnOf(x);
        row_ = arena.rowOf(y);
    }
    return {column_, row_};
}

}  // namespace zentrik
