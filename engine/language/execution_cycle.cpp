#include "language/execution_cycle.h"

#include <cstdio>

#include "core/battle.h"
#include "core/death.h"
#include "core/picture_codes.h"
#include "util/text_util.h"
#include "language/battle_debugger.h"
#include "language/command_set.h"
#include "language/debugging.h"
#include "language/statement_cycle.h"
#include "language/variables.h"
#include "mechanics/projectiles.h"

namespace zentrik {

namespace {

constexpr int kStatementsPerTurn = 10;

// Redraws the unit after a move, turn, launch or shot: its picture by shield,
// heading and an animation phase that alternates at every redraw.
void redrawUnit(Battle& b) {
    Unit& u = b.cur();
    const int w = b.arena.cellWidth, h = b.arena.cellHeight;
    const int col = b.columnOf(u), row = b.rowOf(u);
    b.clearArea(col * w, row * h, w, h);
    if (u.heading >= 1 && u.heading <= 4)
        b.showPicture(picture::tankAtRest(u.shield == 1, u.shieldShown == 1, u.heading), u.x, u.y, w, h);
    u.shieldShown = u.shieldShown == 1 ? 0 : 1;
    if (b.currentUnit == b.settings.markedUnit) b.showPicture(picture::kMarkedUnit, u.x, u.y, w, h);
    if (u.queen == -1) b.showPicture(picture::kQueen, u.x, u.y, w, h);
}

void reportStatus(Battle& b) {
    const char* message = nullptr;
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

}  // namespace

void applyHeaderStatement(Battle& b, HeaderStatement header, std::string_view prepared) {
    if (header == HeaderStatement::None) return;
    b.turn.statementStatus = kRecognised;
    Unit& u = b.cur();
    switch (header) {
        case HeaderStatement::Name: {
            char num[16];
            std::snprintf(num, sizeof num, "#%02d ", b.currentUnit);
            u.name.assign(num).append(midView(prepared, 6, 10));
            break;
        }
        case HeaderStatement::Author: u.author.assign(midView(prepared, 8, 30)); break;
        case HeaderStatement::Queen:
            if (u.queen == 0)
                b.appendNarrativeLine(b.clickLabel + " " + u.name + " has assumed the Hive Commander (Hive Queen) Role. ");
            u.queen = -1;
            b.recordScriptEvent(record::kBecomesQueen, b.currentUnit - 1, b.columnOf(u), b.rowOf(u));
            break;
        case HeaderStatement::None: break;
    }
}

void executeStatement(Battle& b) {
    // ---- The statement point ----
    // Unit b.currentUnit is about to run the statement at line
    // b.cur().program.programCounter (b.turn.currentStatement), on either
    // cycle, and so is every statement of every unit: a stop at a statement
    // belongs here and nowhere else.
    Unit& u = b.cur();
    if (u.outOfBattle != 0) return;
    if (u.damage >= b.settings.maxDamage) {
        killUnit(b, b.currentUnit);
        return;
    }
    ++b.statementCount;
    try {
        add16(u.program.programCounter, 1);
        TurnState& t = b.turn;
        t.redrawRequested = false;
        StatementCycle& cycle = b.cycle();
        for (;;) {
            b.host.serveEvents();
            if (u.program.traceOn == 1) b.recordTraceLine(t.currentStatement);
            const auto [column, row] = u.cellMemo.cellOf(u.x, u.y, b.arena);
            b.arena.at(column, row) = b.currentUnit;
            if (u.ammo > 99) u.ammo = 99;
            if (u.damage > 99) u.damage = 99;
            t.anotherPass = false;
            if (b.currentUnit == b.settings.markedUnit) updateDebugPanel(b);  // the panel follows the marked unit
            cycle.dispatch(b);
            if (!t.anotherPass) break;
        }
        cycle.finishStatement(b);
        if (t.redrawRequested && u.outOfBattle == 0) redrawUnit(b);
        if (b.tracing()) reportStatus(b);
    } catch (const StatementFailure&) {
        if (u.program.traceOn == 1) b.recordTraceLine(u.name + " Fatal error >> " + b.turn.currentStatement);
    }
}

void runUnitTurn(Battle& b) {
    TurnState& t = b.turn;
    t.turnEnded = false;
    t.statementsThisTurn = 0;
    Unit& u = b.cur();
    do {
        if (u.missileActive == 1) {
            try {
                flyMissileStep(b);
            } catch (const StatementFailure&) {
            }
        }
        b.showWindowTitle();
        t.statementStatus = kNotRecognised;
        if (b.cycle().fetch(b) != Fetched::Statement) break;
        if (b.debugger != nullptr) b.debugger->beforeStatement(b);
        executeStatement(b);
        ++t.statementsThisTurn;
        if (t.turnEnded) t.statementsThisTurn = kStatementsPerTurn;
    } while (t.statementsThisTurn < kStatementsPerTurn);
    t.turnEnded = false;
    t.statementsThisTurn = 0;
}

}  // namespace zentrik
