/*
 * Moves the current unit one cell or turns it a quarter turn. moveCommand and turnCommand charge
 * the unit's burn against its fuel, request a redraw and erase the unit's cell; a move then goes
 * through stepUnit, which reads the cell ahead (with the heading or against it) and picks open
 * ground, a flag, a mine or a block. Each path clears or mines the cell left, shifts the unit's
 * pixel position by one whole cell, writes the unit's number into the cell entered, and records
 * script events and narrative. A Step carries the battle, unit, direction and both cells through
 * these helpers.
 */
#include "mechanics/movement.h"

#include <string>

#include "core/battle.h"
#include "core/parameter_rows.h"
#include "core/picture_codes.h"
#include "core/sound_codes.h"
#include "mechanics/neighbourhood.h"

namespace zentrik {

namespace {

// One step of the current unit, from the cell it leaves towards the cell it enters.
struct Step {
    Battle& b;
    Unit& u;
    bool forward;
    Offset dir;
    int fromCol, fromRow, toCol, toRow;
    // Set only by leaveCell and read by paintLaidMine, so leaveCell must run first on every path.
    bool mineLaid = false;

    // Script records number units from 0, while currentUnit counts from 1.
    int id() const { return b.currentUnit - 1; }
};

int unitPicture(const Unit& u) { return picture::tankAtRest(u.shield == 1, u.shieldShown == 1, u.heading); }

// dx and dy are pixel distances, scaled by the direction's column and row offsets; the sum is
// formed in long long before checked16 takes it.
void shift(Unit& u, const Offset& dir, int dx, int dy) {
    u.x = checked16(u.x + static_cast<long long>(dir.dc) * dx);
    u.y = checked16(u.y + static_cast<long long>(dir.dr) * dy);
}

record::Code moveCode(bool forward) { return forward ? record::kMovesForward : record::kBacksUp; }

void moveEvent(Step& s) { s.b.recordScriptEvent(moveCode(s.forward), s.id(), s.fromCol, s.fromRow); }

// The cell left becomes open ground, or a mine when the unit is laying them
// and still has more than one round.
void leaveCell(Step& s) {
    int16_t& cellLeft = s.b.arena.at(s.fromCol, s.fromRow);
    cellLeft = cell::kOpen;
    if (s.u.ammo > 1 && s.u.layingMines == 1) {
        cellLeft = cell::kMine;
        s.mineLaid = true;
    }
}

void paintLaidMine(Step& s) {
    if (!s.mineLaid) return;
    const int w = s.b.arena.cellWidth, h = s.b.arena.cellHeight;
    s.b.recordScriptEvent(record::kLaysMine, s.id(), s.fromCol, s.fromRow);
    s.b.showPicture(picture::kMineLaid, s.fromCol * w, s.fromRow * h, w, h);
}

void enterCell(Step& s) { s.b.arena.at(s.toCol, s.toRow) = static_cast<int16_t>(s.b.currentUnit); }

// Half-way through a step into open ground: the move is recorded at the cell
// being left and the unit is drawn between the two cells.
void crawl(Step& s, int stepKind) {
    Battle& b = s.b;
    Unit& u = s.u;
    const int w = b.arena.cellWidth, h = b.arena.cellHeight;
    b.recordScriptEvent(moveCode(stepKind == 1), s.id(), b.columnOf(u), b.rowOf(u));
    if (u.heading >= 1 && u.heading <= 4) b.showPicture(unitPicture(u), u.x, u.y, w, h);
    if (b.currentUnit == b.settings.markedUnit) b.showPicture(picture::kMarkedUnit, u.x, u.y, w, h);
    if (u.queen == -1) b.showPicture(picture::kQueen, u.x, u.y, w, h);
}

void enterOpenGround(Step& s) {
    const int w = s.b.arena.cellWidth, h = s.b.arena.cellHeight;
    leaveCell(s);
    // The two halves are w/2 and w - w/2, so they always add up to one full cell; with w = 15 the
    // unit moves 7 pixels, then 8.
    shift(s.u, s.dir, w / 2, h / 2);
    crawl(s, s.forward ? 1 : 2);
    shift(s.u, s.dir, w - w / 2, h - h / 2);
    paintLaidMine(s);
    enterCell(s);
}

// Unlike open ground, there is no half-way drawing: the unit jumps the whole cell at once.
void takeFlag(Step& s) {
    Battle& b = s.b;
    Unit& u = s.u;
    b.playSoundRequest(sound::kSurge);
    moveEvent(s);
    b.recordScriptEvent(record::kFlagGone, s.id(), s.toCol, s.toRow);
    leaveCell(s);
    paintLaidMine(s);
    shift(u, s.dir, b.arena.cellWidth, b.arena.cellHeight);
    enterCell(s);
    if (u.damage != 0) {
        u.damage = 0;
        b.appendNarrative(b.currentUnit, " takes a flag giving it extra fuel, ammo and complete repairs!");
        add16(u.ammo, b.settings.flagAmmo);
        add16(u.fuel, b.settings.flagFuel);
        add32(u.score, b.params.pointsAward[param::kFlagBonusPoints]);
    } else {
        // A flag taken at full power overloads the unit instead of supplying it.
        smallBlast(b, u);
        // Damage is set, not added, because this branch runs only when damage was 0.
        const int16_t n = scaledDamage(b.settings.maxDamage, b.params.damageFactor[param::kFlagOverload]);
        u.damage = n;
        b.appendNarrative(b.currentUnit,
                          " takes flag at full power overloading all systems doing " + std::to_string(n) + " damage!");
        add16(u.burn, b.params.burnIncrease[param::kFlagOverload]);
    }
}

void rollOverMine(Step& s) {
    Battle& b = s.b;
    Unit& u = s.u;
    moveEvent(s);
    b.recordScriptEvent(record::kMineGoesOff, s.id(), s.toCol, s.toRow);
    b.playSoundRequest(sound::kHit);
    leaveCell(s);
    paintLaidMine(s);
    shift(u, s.dir, b.arena.cellWidth, b.arena.cellHeight);
    enterCell(s);
    const int16_t n = scaledDamage(b.settings.maxDamage, b.params.damageFactor[param::kMine]);
    add16(u.damage, n);
    // Forward gives "rolls over"; backing up with heading 4 gives "backs over on", any other
    // heading "backs over".
    const char* how = s.forward ? " rolls over a mine taking "
                      : u.heading == 4 ? " backs over on a mine taking "
                                       : " backs over a mine taking ";
    b.appendNarrative(b.currentUnit, how + std::to_string(n) + " damage!");
    add16(u.burn, b.params.burnIncrease[param::kMine]);
    smallBlast(b, u);
}

// One step of the current unit with its heading (forward) or against it.
void stepUnit(Battle& b, bool forward) {
    Unit& u = b.cur();
    // Cleared here so moveCommand can tell after the step whether it was blocked.
    u.bumpedBarrier = 0;
    // The turn ends even when the step is blocked.
    b.turn.turnEnded = true;
    const Offset h = headingStep(u.heading);
    // Backing up negates the heading's offset: (1, 0) becomes (-1, 0).
    const Offset dir = forward ? h : Offset{-h.dc, -h.dr};
    const int col = b.columnOf(u), row = b.rowOf(u);
    Step s{b, u, forward, dir, col, row, col + dir.dc, row + dir.dr};
    const int16_t target = b.arena.at(s.toCol, s.toRow);
    switch (target) {
        case cell::kOpen: enterOpenGround(s); break;
        case cell::kFlag: takeFlag(s); break;
        case cell::kMine: rollOverMine(s); break;
        // Any other cell value, such as a tree, a barrier or another unit's number, blocks the
        // step; neither the unit nor the arena changes.
        default: u.bumpedBarrier = 1; break;
    }
}

void moveUnitForward(Battle& b) { stepUnit(b, true); }
void moveUnitBackward(Battle& b) { stepUnit(b, false); }

// The picture between two headings, painted while the unit turns.
void turnUnit(Battle& b, char tdir) {
    using namespace picture;
    // Indexed by heading - 1: a unit at heading 1 turning right shows kTurningNorthEast.
    static constexpr int kRight[] = {kTurningNorthEast, kTurningSouthEast, kTurningSouthWest, kTurningNorthWest};
    static constexpr int kLeft[] = {kTurningNorthWest, kTurningNorthEast, kTurningSouthEast, kTurningSouthWest};
    Unit& u = b.cur();
    // Recorded before turnCommand changes the heading, so the event carries the old one.
    b.recordScriptEvent(tdir == 'R' ? record::kTurnsRight : record::kTurnsLeft, b.currentUnit - 1, b.columnOf(u), b.rowOf(u));
    if (u.heading >= 1 && u.heading <= 4) {
        const int pic = (tdir == 'R' ? kRight : kLeft)[u.heading - 1];
        b.showPicture(pic, u.x, u.y, b.arena.cellWidth, b.arena.cellHeight);
    }
}

}  // namespace

void moveCommand(Battle& b, bool forward) {
    Unit& u = b.cur();
    // Without fuel nothing happens and, unlike a turn, the turn is not ended.
    if (u.fuel < 1) return;
    add16(u.fuel, -static_cast<long long>(u.burn));
    b.turn.redrawRequested = true;
    // The old picture is erased before the step, since the unit may leave this cell.
    redrawCell(b, b.columnOf(u), b.rowOf(u));
    b.count = 0;
    if (forward) moveUnitForward(b);
    else moveUnitBackward(b);
    // The mine's round is charged for every unblocked step while laying is on,
    // even when too little ammunition was left to lay one.
    if (u.bumpedBarrier != 1 && u.layingMines == 1) {
        add16(u.ammo, -static_cast<long long>(b.params.ammoCost[param::kMineCost]));
        // Ammunition is never left below 0.
        if (u.ammo < 0) u.ammo = 0;
    }
}

void turnCommand(Battle& b, char direction) {
    Unit& u = b.cur();
    // Set before the fuel check, so a unit without fuel still ends its turn by trying to turn.
    b.turn.turnEnded = true;
    if (u.fuel < 1) return;
    add16(u.fuel, -static_cast<long long>(u.burn));
    b.turn.redrawRequested = true;
    redrawCell(b, b.columnOf(u), b.rowOf(u));
    turnUnit(b, direction);
    // Headings run 1 to 4 and wrap: right from 4 gives 1, left from 1 gives 4.
    if (direction == 'R') u.heading = static_cast<int16_t>(u.heading + 1 == 5 ? 1 : u.heading + 1);
    else u.heading = static_cast<int16_t>(u.heading - 1 == 0 ? 4 : u.heading - 1);
}

}  // namespace zentrik
