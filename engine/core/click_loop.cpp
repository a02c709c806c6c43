/*
 * Runs a battle's clicks. The first call resets every unit and opens the battle script; then each
 * click gives every unit still in battle a turn in number order and ends with bookkeeping that may
 * end the battle. runClicks keeps its place in a ClickLoopPosition, so it can return in the middle
 * of a click (a statement standing still, a debugger stopping at a turn's or click's end) and
 * carry on at the same unit when called again. The clicks stop when battleMode is not 1 at the
 * start of a click, and the results are then made.
 */
#include "core/click_loop.h"

#include <cstdio>

#include "core/battle.h"
#include "core/parameter_rows.h"
#include "core/picture_codes.h"
#include "core/results.h"
#include "core/sound_codes.h"
#include "util/text_util.h"
#include "language/battle_debugger.h"
#include "language/execution_cycle.h"
#include "language/if_blocks.h"
#include "language/number_text.h"
#include "language/variables.h"
#include "mechanics/projectiles.h"
#include "replay/script_header.h"

namespace zentrik {

namespace {

// With endWhenNoMovement set, once count reaches this many clicks the fuel of all units is zeroed.
constexpr int kNoMovementClicks = 100;
// An overheated unit's program is skipped until cooldown, lowered by one each turn, is back at 0.
constexpr int kShutdownClicks = 10;

// A step that cannot be carried out is skipped; the click goes on.
template <typename Step>
void step(Step&& s) {
    // Only StatementFailure is caught; any other exception leaves the click loop.
    try {
        s();
    } catch (const StatementFailure&) {
    }
}

// "Click: " followed by the count fitted to seven characters, 14 in all like kFirstClickLabel.
std::string makeClickLabel(int32_t clicks) { return "Click: " + padCut(numberToText(clicks), 7); }

void startOfBattle(Battle& b) {
    b.clickLabel = kFirstClickLabel;
    b.playSoundRequest(sound::kDeath);
    b.debugOutput.reset();
    b.count = 0;
    for (int n = 1; n <= kMaxUnits; ++n) {
        Unit& u = b.unit(n);
        u.program.traceOn = 0;
        u.heat = u.cooldown = 0;
        u.missileX = u.missileY = u.grenadeX = u.grenadeY = 0;
        u.queen = 0;
        u.cloaked = 0;
        closeIfBlocks(u.program);
        u.program.gosubDepth = 0;
    }
    ++b.battleNumber;
    b.narrative += "\r\nZentrik (Quorvane) - Battle results and narrative:\r\n" + std::string(116, '_') + "\r\n";
    // Units past unitCount keep one of these ten distinct codes; units 1..unitCount get "ARMY_"
    // plus their roster army number, so units of one army share a code.
    static constexpr const char* kVacantCodes[] = {"111", "222", "333", "444", "555", "666", "777", "888", "999", "AAA"};
    for (int n = 1; n <= kMaxUnits; ++n) b.unit(n).iffCode = kVacantCodes[n - 1];
    for (int k = 1; k <= b.unitCount; ++k)
        b.unit(k).iffCode = "ARMY_" + std::to_string(b.roster.armyOf[static_cast<std::size_t>(k - 1)]);
    for (int n = 1; n <= kMaxUnits; ++n) {
        Unit& u = b.unit(n);
        char name[16];
        std::snprintf(name, sizeof name, "AI #%02d", n);
        u.outOfBattle = 0;
        u.scanResult = "nothing";
        u.score = 0;
        u.fuel = b.settings.startFuel;
        u.author = "Author Unknown";
        u.layingMines = 0;
        u.shield = 0;
        u.name = name;
        u.damage = 0;
        u.outOfFuelTold = 0;
        u.missileActive = 0;
        u.grenadeActive = 0;
        u.burn = 1;
        u.program.programCounter = 1;
        u.inNode = 0;
        u.ammo = b.settings.startAmmo;
    }
    // Units past unitCount start with no fuel, out of battle, and already told of it, so they
    // never get a turn or an out-of-fuel line.
    for (int n = b.unitCount + 1; n <= kMaxUnits; ++n) {
        Unit& u = b.unit(n);
        u.fuel = 0;
        u.outOfFuelTold = 1;
        u.outOfBattle = 1;
    }
    resetVariables(b);
    b.cycle().startOfBattle();
    b.clickCount = 0;
    switch (b.scriptTarget) {
        case ScriptTarget::File: b.script.open(b.scriptPath.value_or(b.home / "3DBattle.dat"), makeScriptHeader(b)); break;
        case ScriptTarget::Memory: b.script.openInMemory(makeScriptHeader(b)); break;
        case ScriptTarget::None: break;
    }
    // Taken before endOnQueenDeath is forced on, so the battle's card holds the settings as
    // chosen.
    b.settingsAtStart = b.settings;
    b.settings.endOnQueenDeath = true;
    if (b.settings.mode3D) b.host.setProgress("0");
}

// A shielded unit gains 1 heat (2 when cloaked is -1), an unshielded one loses 1 heat and 1
// cooldown, neither below 0. With limit 30, heat 29 shielded becomes 30: cooldown 10, shield
// dropped. Ten unshielded turns later cooldown is 0 and heat 20, so it runs again.
void heatAndProgram(Battle& b, Unit& u) {
    if (b.settings.disableOverheat) {
        runUnitTurn(b);
        return;
    }
    if (u.shield == 1) {
        add16(u.heat, u.cloaked == -1 ? 2 : 1);
    } else {
        add16(u.heat, -1);
        add16(u.cooldown, -1);
    }
    if (u.heat < 0) u.heat = 0;
    if (u.cooldown < 0) u.cooldown = 0;
    if (u.heat < b.settings.overheatLimit && u.cooldown == 0) {
        runUnitTurn(b);
    } else if (u.cooldown == 0) {
        u.cooldown = kShutdownClicks;
        b.appendNarrative(b.currentUnit, " overheats tank power module and shuts down to cool off.");
        u.shield = 0;
        b.showPicture(picture::kOverheating, u.x, u.y, b.arena.cellWidth, b.arena.cellHeight);
        b.recordScriptEvent(record::kOverheats, b.currentUnit - 1, b.columnOf(u), b.rowOf(u));
    }
}

void strategyNode(Battle& b, Unit& u) {
    // Skipped only when disableNode and tournamentOptions are both on.
    if (b.settings.disableNode && b.settings.tournamentOptions) return;
    if (b.columnOf(u) == b.arena.nodeX && b.rowOf(u) == b.arena.nodeY) {
        // Points, fuel and ammo are paid on every turn spent on the node; the narrative line comes
        // only on the turn it is entered.
        add32(u.score, b.settings.nodePoints);
        add16(u.fuel, b.settings.nodeFuel);
        add16(u.ammo, b.settings.nodeAmmo);
        if (u.inNode == 0) b.appendNarrative(b.currentUnit, " moves into the strategy node! ");
        u.inNode = 1;
    } else {
        u.inNode = 0;
    }
}

void cloakUpkeep(Battle& b, Unit& u) {
    // Only a unit with cloaked at -1 pays. Ammo is checked before the charge, so the turn that
    // drives ammo below 0 keeps the cloak and the next turn drops it.
    if (u.cloaked != -1) return;
    if (u.ammo < 0) {
        u.ammo = 0;
        u.cloaked = 0;
        b.recordScriptEvent(record::kUncloaks, b.currentUnit - 1, b.columnOf(u), b.rowOf(u));
    } else {
        add16(u.fuel, -b.params.fuelCost[param::kCloakCost]);
        add16(u.ammo, -b.params.ammoCost[param::kCloakCost]);
    }
}

void projectiles(Battle& b, Unit& u) {
    // A missile moves up to four steps per turn and a grenade up to two, stopping early once
    // either is no longer active.
    for (int i = 0; i < 4 && u.missileActive == 1; ++i) flyMissileStep(b);
    for (int i = 0; i < 2 && u.grenadeActive == 1; ++i) flyGrenadeStep(b);
}

void statusEvents(Battle& b, const Unit& u) {
    const int id = b.currentUnit - 1;
    using namespace record;
    const ScriptWriter::Value values[] = {{kScore.action, u.score}, {kDamage.action, u.damage}, {kFuel.action, u.fuel},
                                          {kAmmo.action, u.ammo},   {kBurn.action, u.burn},     {kHeat.action, u.heat}};
    b.recordScriptEvents(kStatusType, id, values);
}

// A turn that stood still before a statement goes on with that statement:
// its start (the cell, the heat) is behind it.
void unitTurn(Battle& b) {
    Unit& u = b.cur();
    // A resumed turn skips marking the cell and the heat step and goes on from the statement it
    // stood at.
    if (b.turn.standing) {
        step([&] { runUnitTurn(b); });
    } else {
        step([&] { b.arena.at(b.columnOf(u), b.rowOf(u)) = b.currentUnit; });
        step([&] { heatAndProgram(b, u); });
    }
    // While the turn stands still, the node, cloak, projectile and status steps wait until it
    // finishes.
    if (b.turn.standing) return;
    step([&] { strategyNode(b, u); });
    step([&] { cloakUpkeep(b, u); });
    step([&] { projectiles(b, u); });
    step([&] { statusEvents(b, u); });
}

void endOfClick(Battle& b, int& tenClickCounter) {
    step([&] {
        if (b.settings.endWhenNoMovement) {
            // Compared before the increment, so fuel is zeroed on the click where count is exactly
            // 100; later steps of this click then also see every unit out of fuel.
            if (b.count == kNoMovementClicks) {
                for (int n = 1; n <= kMaxUnits; ++n) b.unit(n).fuel = 0;
                b.battleMode = 0;
                b.appendNarrativeLine(b.clickLabel +
                                      " No movement detected, fuel levels have been zeroed to force end of battle.");
            }
            add16(b.count, 1);
        }
    });
    // The first click ends with clickCount 1, and the label for the next click's narrative is made
    // from it.
    ++b.clickCount;
    b.recordScriptEvent(record::kClickEnds, b.unitCount, 0, b.clickCount);
    if (b.settings.mode3D) b.host.setProgress(std::to_string(b.clickCount));
    // A click limit applies only under tournament options, and 0 means no limit.
    if (b.settings.tournamentOptions && b.settings.clickLimit != 0 && b.clickCount >= b.settings.clickLimit)
        b.battleMode = 0;
    b.clickLabel = makeClickLabel(b.clickCount);
    std::string title;
    b.writeWindowTitle(title);
    b.setTitle(std::move(title));
    step([&] {
        // The counter lives in the loop position, so upkeep fuel is charged every tenth click even
        // across stops.
        if (++tenClickCounter == 10) {
            tenClickCounter = 0;
            for (int n = 1; n <= kMaxUnits; ++n) add16(b.unit(n).fuel, -b.params.fuelCost[param::kUpkeepCost]);
        }
    });
    int dead = 0;
    for (int n = 1; n <= b.unitCount; ++n)
        if (b.unit(n).outOfBattle == 1) ++dead;
    // Battle ends when at most one unit remains: with 4 units and 3 out it ends; with a single
    // unit it ends after the first click.
    if (dead >= b.unitCount - 1) b.battleMode = 0;
    b.aliveCount = static_cast<int16_t>(b.unitCount - dead);
    int outOfFuel = 0;
    // Vacant units have fuel 0, so they count here and the battle ends once all real units are dry
    // too.
    for (int n = 1; n <= kMaxUnits; ++n)
        if (b.unit(n).fuel < 1) ++outOfFuel;
    if (outOfFuel == kMaxUnits) b.battleMode = 0;
    if (!(b.settings.disableIff && b.settings.tournamentOptions)) {
        std::string remembered;
        int codes = 0;
        for (int n = 1; n <= kMaxUnits; ++n) {
            const Unit& u = b.unit(n);
            // Counts changes of code between consecutive living units, not distinct codes: codes
            // A, A give 1 and end the battle, and A, B, A gives 3. With no living unit the count
            // is 0.
            if (u.outOfBattle == 0 && !sameText(u.iffCode, remembered)) {
                ++codes;
                remembered = u.iffCode;
            }
        }
        if (codes == 1) b.battleMode = 0;
    }
    // Negative fuel is clamped first so no unit is left below zero by costs.
    for (int n = 1; n <= kMaxUnits; ++n)
        if (b.unit(n).fuel < 0) b.unit(n).fuel = 0;
    for (int n = 1; n <= kMaxUnits; ++n) {
        Unit& u = b.unit(n);
        // outOfFuelTold makes the line appear once per unit per battle.
        if (u.outOfFuelTold == 0 && u.fuel < 1) {
            u.outOfFuelTold = 1;
            b.appendNarrative(n, " runs out of fuel and sputters to a stop awaiting possible doom!");
            u.fuel = 0;
        }
    }
}

}  // namespace

ClickLoopStop runClicks(Battle& b, ClickLoopPosition& at) {
    // Only the first call starts the battle; later calls resume from the position.
    if (!at.started) {
        startOfBattle(b);
        at.started = true;
    }
    for (;;) {
        if (!at.inClick) {
            // battleMode is checked only here, so a stop made during a click takes effect after
            // that click's bookkeeping.
            if (b.battleMode != 1) break;
            at.inClick = true;
            b.currentUnit = 1;
        } else if (at.turnDone) {
            at.turnDone = false;
            ++b.currentUnit;
        }
        for (; b.currentUnit <= b.unitCount; ++b.currentUnit) {
            // An out-of-battle unit is skipped unless its turn is standing still.
            if (!b.turn.standing && b.cur().outOfBattle != 0) continue;
            unitTurn(b);
            // currentUnit is not advanced, so the next call resumes the same unit's turn.
            if (b.turn.standing) return ClickLoopStop::Statement;
            if (b.debugger != nullptr && b.debugger->endOfTurn(b)) {
                at.turnDone = true;
                return ClickLoopStop::TurnEnd;
            }
        }
        endOfClick(b, at.tenClickCounter);
        // Cleared before the debugger is asked, so a stop here resumes at a new click.
        at.inClick = false;
        const bool standStill = b.debugger != nullptr && b.debugger->endOfClick(b);
        // Quit is noticed only after the click's bookkeeping, so the click finishes first.
        if (b.quitRequested) return ClickLoopStop::Quit;
        if (standStill) return ClickLoopStop::ClickEnd;
    }
    // Reached only through the break, when no click is in progress and battleMode is not 1.
    battleResults(b);
    return ClickLoopStop::End;
}

}  // namespace zentrik
