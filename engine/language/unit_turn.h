#pragma once
// A unit's turn, written once over both statement cycles: up to ten
// statements, each fetched by the cycle, run through the dispatch passes and
// the frame's checks around them. Each cycle instantiates it with itself, so
// the calls into the cycle for every statement are direct (and inlined where
// the cycle allows), and only the turn is reached through the cycle's
// interface.
//
// A cycle provides `Fetched fetch(Battle&)`, `void dispatch(Battle&)` and
// `void finishStatement(Battle&)` (see statement_cycle.h for what each does).

#include "core/battle.h"
#include "core/death.h"
#include "core/numeric.h"
#include "language/battle_debugger.h"
#include "language/debugging.h"
#include "language/statement_cycle.h"
#include "mechanics/projectiles.h"

namespace zentrik {

namespace turn_frame {

inline constexpr int kStatementsPerTurn = 10;

// Redraws the unit after a move, turn, launch or shot.
void redrawUnit(Battle& battle);
// Writes the trace's complaint about a statement that ended unrecognised,
// without its "then", or lacking "value".
void reportStatus(Battle& battle);

}  // namespace turn_frame

// Executes battle.turn.currentStatement for the current unit on `cycle`.
template <class Cycle>
void executeStatementOn(Battle& b, Cycle& cycle) {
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
        for (;;) {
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
        if (t.redrawRequested && u.outOfBattle == 0) turn_frame::redrawUnit(b);
        if (b.tracing()) turn_frame::reportStatus(b);
    } catch (const StatementFailure&) {
        if (u.program.traceOn == 1) b.recordTraceLine(u.name + " Fatal error >> " + b.turn.currentStatement);
    }
}

// Runs the statement fetched for the turn and counts it.
template <class Cycle>
void runFetchedStatementOn(Battle& b, Cycle& cycle) {
    TurnState& t = b.turn;
    executeStatementOn(b, cycle);
    ++t.statementsThisTurn;
    if (t.turnEnded) t.statementsThisTurn = turn_frame::kStatementsPerTurn;
}

// Runs the turn of battle.currentUnit on `cycle`. When the watcher asks to
// stand still before a statement the turn returns with turn.standing set,
// the statement fetched; called again it runs that statement and goes on.
template <class Cycle>
void runUnitTurnOn(Battle& b, Cycle& cycle) {
    TurnState& t = b.turn;
    if (t.standing) {
        t.standing = false;
        runFetchedStatementOn(b, cycle);
    } else {
        t.turnEnded = false;
        t.statementsThisTurn = 0;
    }
    Unit& u = b.cur();
    while (t.statementsThisTurn < turn_frame::kStatementsPerTurn) {
        if (u.missileActive == 1) {
            try {
                flyMissileStep(b);
            } catch (const StatementFailure&) {
            }
        }
        b.showWindowTitle();
        t.statementStatus = kNotRecognised;
        if (cycle.fetch(b) != Fetched::Statement) break;
        if (b.debugger != nullptr && b.debugger->beforeStatement(b)) {
            t.standing = true;
            return;
        }
        runFetchedStatementOn(b, cycle);
    }
    t.turnEnded = false;
    t.statementsThisTurn = 0;
}

}  // namespace zentrik
