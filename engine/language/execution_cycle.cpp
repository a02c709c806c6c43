/*
 * Holds the frame pieces of a unit's turn: redrawing the current unit, reporting unrecognised or
 * malformed statements to the trace, and carrying out header statements met during preparation.
 * Running a turn and executing a statement go to the battle's statement cycle (b.cycle()), so the
 * literal and prepared cycles are reached through the same two entry points.
 */
#include "language/execution_cycle.h"

#include <cstdio>

#include "core/battle.h"
#include "core/picture_codes.h"
#include "util/text_util.h"
#include "language/command_set.h"
#include "language/statement_cycle.h"
#include "language/unit_turn.h"
#include "language/variables.h"

namespace zentrik {

namespace turn_frame {

// Its picture by shield, heading and an animation phase that alternates at
// every redraw.
void redrawUnit(Battle& b) {
    Unit& u = b.cur();
    const int w = b.arena.cellWidth, h = b.arena.cellHeight;
    const int col = b.columnOf(u), row = b.rowOf(u);
    // The whole cell is cleared first, so the previous heading or shield phase leaves nothing
    // behind.
    b.clearArea(col * w, row * h, w, h);
    // A heading outside 1..4 draws no tank, only the overlays below.
    if (u.heading >= 1 && u.heading <= 4)
        b.showPicture(picture::tankAtRest(u.shield == 1, u.shieldShown == 1, u.heading), u.x, u.y, w, h);
    // The phase flips after drawing, so successive redraws alternate the shield picture.
    u.shieldShown = u.shieldShown == 1 ? 0 : 1;
    // The marked-unit and queen marks are drawn over the tank picture.
    if (b.currentUnit == b.settings.markedUnit) b.showPicture(picture::kMarkedUnit, u.x, u.y, w, h);
    if (u.queen == -1) b.showPicture(picture::kQueen, u.x, u.y, w, h);
}

void reportStatus(Battle& b) {
    const char* message = nullptr;
    // Only these three statuses produce a trace line; every other status returns without writing.
    switch (b.turn.statementStatus) {
        case kNotRecognised: message = "??? Unrecognized command ??? >>> "; break;
        case kIfWithoutThen: message = "??? IF statement missing THEN ??? >>> "; break;
        case kAdvancedIfWithoutValue:
            message = "??? Advanced IF statement missing variables without VALUE keyword  on or near this line ??? >>> ";
            break;
        default: return;
    }
    b.recordTraceLine(message + b.turn.currentStatement);
}

}  // namespace turn_frame

void applyHeaderStatement(Battle& b, HeaderStatement header, std::string_view prepared) {
    if (header == HeaderStatement::None) return;
    // Any header statement counts as recognised, so the frame reports no error for it.
    b.turn.statementStatus = kRecognised;
    Unit& u = b.cur();
    switch (header) {
        case HeaderStatement::Name: {
            char num[16];
            // For unit 3 the name starts with "#03 ", followed by the slice midView(prepared, 6,
            // 10).
            std::snprintf(num, sizeof num, "#%02d ", b.currentUnit);
            u.name.assign(num).append(midView(prepared, 6, 10));
            break;
        }
        case HeaderStatement::Author: u.author.assign(midView(prepared, 8, 30)); break;
        case HeaderStatement::Queen:
            // The announcement is made only when queen is still 0; afterwards queen is -1, so a
            // repeated "queen" only records the event again.
            if (u.queen == 0)
                b.appendNarrativeLine(b.clickLabel + " " + u.name + " has assumed the Hive Commander (Hive Queen) Role. ");
            u.queen = -1;
            // Script events take a 0-based unit index, hence currentUnit - 1.
            b.recordScriptEvent(record::kBecomesQueen, b.currentUnit - 1, b.columnOf(u), b.rowOf(u));
            break;
        case HeaderStatement::None: break;
    }
}

void executeStatement(Battle& b) { b.cycle().executeStatement(b); }

void runUnitTurn(Battle& b) { b.cycle().runTurn(b); }

}  // namespace zentrik
