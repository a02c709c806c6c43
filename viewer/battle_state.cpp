/*
 * Rebuilds the battle's look from its script. The constructor lays out each cell's ground from the
 * header's map rows and places the units the header lists. After that, apply moves the state on
 * one record at a time: click marks count clicks, status records set figures, unit records go to
 * unitEvent, and the rest go to otherEvent. Ground changes only through setGround, which ignores
 * cells outside the arena.
 */
#include "battle_state.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "core/numeric.h"
#include "data/map_letters.h"
#include "replay/record_codes.h"

namespace zentq3d {

namespace {

using zentrik::ScriptEvent;

// The ground a map letter gives, as the arena was built for the battle. The
// start and reserved cells are open ground to the eye whatever the battle
// made of them.
Ground groundOf(char letter, bool border, bool nodeCentre) {
    using namespace zentrik::map_letter;
    // Flag, mine, tree and barrier letters keep their ground even on the border; only open and
    // start letters there become wall.
    switch (letter) {
        case kFlag: return Ground::Flag;
        case kMine: return Ground::Mine;
        case kTree: return Ground::Tree;
        case kOpen: return border ? Ground::Wall : Ground::Open;
        default: break;
    }
    if (isBarrier(letter)) return nodeCentre ? Ground::Open : Ground::Barrier;
    if (border && isStart(letter)) return Ground::Wall;
    return Ground::Open;
}

// A cell of the header that may be damaged or far off the arena.
int roundedCell(double quotient) {
    // NaN or infinite values put the unit at cell 0. Other values are clamped to ±1000 before
    // rounding half to even, so 2.5 gives 2, 3.5 gives 4, and the int cast stays in range.
    if (!std::isfinite(quotient)) return 0;
    return static_cast<int>(zentrik::roundHalfEven(std::clamp(quotient, -1000.0, 1000.0)));
}

}  // namespace

BattleState::BattleState(const zentrik::ScriptHeader& header) {
    nodeX_ = header.nodeX;
    nodeY_ = header.nodeY;
    // A node at column 0, row 0 counts as switched off, whatever the header's flag says.
    nodeEnabled_ = header.nodeEnabled && (nodeX_ != 0 || nodeY_ != 0);
    // The rows are read as one text, as the battle read its map: a row of the
    // wrong width shifts every later cell.
    std::string text;
    for (const std::string& row : header.mapRows) text += row;
    // Cells past the end of the joined text get a space. Example: if the first row is one letter
    // short, the last cell of row 0 takes the first letter of row 1, and every later cell takes
    // the letter meant for the cell after it.
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kColumns; ++c) {
            const std::size_t at = static_cast<std::size_t>(c + kColumns * r);
            Cell& cell = cells_[index(c, r)];
            cell.letter = at < text.size() ? text[at] : ' ';
            const bool border = r == 0 || r == kRows - 1 || c == 0 || c == kColumns - 1;
            const bool nodeCentre = nodeEnabled_ && c == nodeX_ && r == nodeY_;
            cell.ground = groundOf(cell.letter, border, nodeCentre);
        }
    }
    // Only the first unitCount units, never more than kUnits, join the battle. The rest keep
    // inBattle false, so apply ignores their records.
    for (int k = 0; k < kUnits && k < header.unitCount; ++k) {
        UnitState& u = units_[static_cast<std::size_t>(k)];
        const std::size_t i = static_cast<std::size_t>(k);
        u.inBattle = true;
        u.alive = true;
        u.column = roundedCell(header.columns[i]);
        u.row = roundedCell(header.rows[i]);
        u.heading = header.headings[i];
    }
}

// Dead units do not count; if two live units share a cell, the lower id wins.
int BattleState::unitAt(int column, int row) const {
    for (int k = 0; k < kUnits; ++k) {
        const UnitState& u = units_[static_cast<std::size_t>(k)];
        if (u.alive && u.column == column && u.row == row) return k;
    }
    return -1;
}

void BattleState::setGround(int column, int row, Ground ground, int owner) {
    if (!inside(column, row)) return;
    Cell& c = cells_[index(column, row)];
    c.ground = ground;
    c.owner = static_cast<std::int8_t>(owner);
}

// Only what the record says vanished goes: a damaged record cannot knock down a wall.
void BattleState::clearGround(int column, int row, Ground ground) {
    // Clearing also resets the owner to -1.
    if (inside(column, row) && cell(column, row).ground == ground) setGround(column, row, Ground::Open);
}

void BattleState::apply(const ScriptEvent& e) {
    using namespace zentrik::record;
    // Only the exact click-end code counts a click; other records of that type are dropped.
    if (e.type == kClickEnds.type) {
        if (e.code() == kClickEnds) ++click_;
        return;
    }
    // The id is checked before indexing units_, which also covers otherEvent.
    if (e.puppetId < 0 || e.puppetId >= kUnits) return;
    UnitState& u = units_[static_cast<std::size_t>(e.puppetId)];
    if (!u.inBattle) return;
    if (e.type == kUnitType) {
        unitEvent(u, e.puppetId, e);
        return;
    }
    if (e.type == kStatusType) {
        Figures& f = u.figures;
        struct Field {
            Code code;
            long Figures::*field;
        };
        // Each status code writes e.py into its own field; any other code changes nothing. A score
        // that arrives after endBattle is marked final.
        static constexpr Field kFields[] = {{kScore, &Figures::score}, {kDamage, &Figures::damage},
                                            {kFuel, &Figures::fuel},   {kAmmo, &Figures::ammo},
                                            {kBurn, &Figures::burn},   {kHeat, &Figures::heat}};
        for (const Field& field : kFields) {
            if (field.code != e.code()) continue;
            f.*field.field = e.py;
            u.figuresKnown = true;
            if (ended_ && e.code() == kScore) u.finalScore = true;
        }
        return;
    }
    otherEvent(e);
}

void BattleState::unitEvent(UnitState& u, int id, const ScriptEvent& e) {
    using namespace zentrik::record;
    // click_ counts completed clicks, so a record belongs to the next click: with click_ at 3 it
    // is stamped 4.
    const int thisClick = click_ + 1;
    const int column = e.px;
    const int row = static_cast<int>(std::clamp<long>(e.py, -1000, 1000));
    switch (e.action) {
        case kMovesForward.action:
        case kBacksUp.action: {
            // The record names the cell left or, half-way through the step,
            // the cell entered; the unit always ends one cell further on.
            zentrik::Offset step = zentrik::headingStep(u.heading);
            if (e.action == kBacksUp.action) step = {-step.dc, -step.dr};
            // Example: a unit at (5,5) whose heading steps (1,0) ends at (6,5) whether the record
            // names (5,5) or (6,5). A record naming any other cell, say (8,3), first moves the
            // unit there, and it ends at (9,3).
            const bool known = (column == u.column && row == u.row) ||
                               (column == u.column + step.dc && row == u.row + step.dr);
            if (!known) {
                u.column = column;
                u.row = row;
            }
            u.column += step.dc;
            u.row += step.dr;
            return;
        }
        // Scans and mine laying leave the unit's cell unchanged. A mine goes on the record's cell,
        // owned by the unit that laid it.
        case kScans.action:
            u.scanKind = e.px;
            u.scanDetail = static_cast<int>(e.py);
            u.scannedAt = thisClick;
            return;
        case kLaysMine.action: setGround(column, row, Ground::Mine, id); return;
        default: break;
    }
    // Every other unit record names the unit's own cell.
    u.column = column;
    u.row = row;
    switch (e.action) {
        // Headings run from 1 to 4 and wrap: left from 1 gives 4, and right from 4 gives 1.
        case kTurnsLeft.action: u.heading = u.heading <= 1 ? 4 : u.heading - 1; break;
        case kTurnsRight.action: u.heading = u.heading >= 4 ? 1 : u.heading + 1; break;
        case kDischarges.action:
            // The blast burns away flags, mines and trees all around.
            for (const zentrik::Offset& o : zentrik::kCompass)
                for (Ground g : {Ground::Flag, Ground::Mine, Ground::Tree}) clearGround(column + o.dc, row + o.dr, g);
            break;
        // Self-destruction leaves no flag; being destroyed leaves a flag owned by the dead unit on
        // its cell.
        case kSelfDestructs.action:
            u.alive = false;
            u.selfDestructed = true;
            u.diedAt = thisClick;
            u.shield = u.cloaked = false;
            break;
        case kDestroyed.action:
            u.alive = false;
            u.diedAt = thisClick;
            u.shield = u.cloaked = false;
            setGround(column, row, Ground::Flag, id);
            break;
        // A projectile starts on the firing unit's cell with its current heading, and otherEvent
        // moves it on.
        case kLaunchesMissile.action: u.missile = {true, column, row, u.heading}; break;
        case kLobsGrenade.action: u.grenade = {true, column, row, u.heading}; break;
        case kRaisesShield.action: u.shield = true; break;
        case kLowersShield.action: u.shield = false; break;
        case kCloaks.action: u.cloaked = true; break;
        case kUncloaks.action: u.cloaked = false; break;
        case kBecomesQueen.action: u.queen = true; break;
        case kOverheats.action:
            u.overheatedAt = thisClick;
            u.shield = false;
            break;
        default: break;  // shots, repairs and data links leave no mark on the state
    }
}

void BattleState::otherEvent(const ScriptEvent& e) {
    UnitState& u = units_[static_cast<std::size_t>(e.puppetId)];
    const int column = e.px;
    const int row = static_cast<int>(std::clamp<long>(e.py, -1000, 1000));
    using namespace zentrik::record;
    const Code code = e.code();
    // A flight or detonation record moves that unit's missile or grenade to the record's cell,
    // sets it flying only for flights, and ends the record. Any other record may clear one kind of
    // ground at its cell.
    for (const auto& [kind, p] : {std::pair{kMissile, &u.missile}, std::pair{kGrenade, &u.grenade}}) {
        if (code != kind.flies && code != kind.detonates) continue;
        p->flying = code == kind.flies;
        p->column = column;
        p->row = row;
        return;
    }
    if (code == kFlagGone) clearGround(column, row, Ground::Flag);
    if (code == kMineGoesOff) clearGround(column, row, Ground::Mine);
    if (code == kTreeDestroyed) clearGround(column, row, Ground::Tree);
}

}  // namespace zentq3d
