#pragma once
// What the battle looks like at one moment of the replay, rebuilt from the
// battle script alone: the ground of every cell, the ten units with their
// cells, headings, figures and switches, and their missiles and grenades.
// `apply` moves the state on by one event record; nothing else changes it,
// so replaying the same records from the same state always gives the same
// state, which is what lets the replay seek in both directions.

#include <array>
#include <cstdint>

#include "core/arena.h"
#include "replay/script_reader.h"

namespace zentq3d {

constexpr int kColumns = zentrik::kArenaColumns;
constexpr int kRows = zentrik::kArenaRows;
constexpr int kUnits = 10;
// Clicks a unit stays shut down after overheating.
constexpr int kShutdownClicks = 10;

enum class Ground : std::uint8_t { Open, Wall, Barrier, Tree, Flag, Mine };

struct Cell {
    Ground ground = Ground::Open;
    char letter = ' ';       // the map letter the cell was built from
    std::int8_t owner = -1;  // the unit (0-9) that left this memorial flag or laid this mine
    bool operator==(const Cell&) const = default;
};

struct Projectile {
    bool flying = false;
    int column = 0, row = 0;
    int heading = 0;
    bool operator==(const Projectile&) const = default;
};

// The figures of a unit's status records: as the unit stood at the end of its own turn.
struct Figures {
    long score = 0;
    long damage = 0, fuel = 0, ammo = 0, burn = 0, heat = 0;
    bool operator==(const Figures&) const = default;
};

struct UnitState {
    bool inBattle = false;  // the unit took part in this battle
    bool alive = false;
    bool selfDestructed = false;
    int column = 0, row = 0;
    int heading = 0;
    Figures figures;
    bool figuresKnown = false;  // no status record has come yet at the battle's start
    bool finalScore = false;    // the score is the one given after the battle
    bool shield = false;
    bool cloaked = false;
    bool queen = false;
    int overheatedAt = -1;  // click of the last shutdown
    int diedAt = -1;
    int scanKind = 0, scanDetail = 0, scannedAt = -1;
    Projectile missile, grenade;

    bool operator==(const UnitState&) const = default;
    bool shutDown(int click) const { return overheatedAt >= 0 && click - overheatedAt < kShutdownClicks; }
};

class BattleState {
public:
    // The arena and the units as the header describes them before the first click.
    explicit BattleState(const zentrik::ScriptHeader& header);

    void apply(const zentrik::ScriptEvent& event);
    // The click marks are over: the status records that follow give the final scores.
    void endBattle() { ended_ = true; }
    bool ended() const { return ended_; }

    // Clicks completed so far.
    int click() const { return click_; }
    int nodeX() const { return nodeX_; }
    int nodeY() const { return nodeY_; }
    bool nodeEnabled() const { return nodeEnabled_; }
    static bool inside(int column, int row) { return column >= 0 && column < kColumns && row >= 0 && row < kRows; }
    const Cell& cell(int column, int row) const { return cells_[index(column, row)]; }
    const UnitState& unit(int id) const { return units_[static_cast<std::size_t>(id)]; }
    // The unit (0-9) alive at this cell, -1 when none.
    int unitAt(int column, int row) const;

    bool operator==(const BattleState&) const = default;

private:
    static std::size_t index(int column, int row) { return static_cast<std::size_t>(row * kColumns + column); }
    void setGround(int column, int row, Ground ground, int owner = -1);
    void clearGround(int column, int row, Ground ground);
    void unitEvent(UnitState& u, int id, const zentrik::ScriptEvent& e);
    void otherEvent(const zentrik::ScriptEvent& e);

    std::array<Cell, kColumns * kRows> cells_{};
    std::array<UnitState, kUnits> units_{};
    int click_ = 0;
    int nodeX_ = 0, nodeY_ = 0;
    bool nodeEnabled_ = false;
    bool ended_ = false;
};

}  // namespace zentq3d
