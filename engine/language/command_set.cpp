#include "language/command_set.h"

#include <string_view>

#include "core/battle.h"
#include "core/text_util.h"
#include "language/calculations.h"
#include "language/conditions.h"
#include "language/control_statements.h"
#include "language/data_link.h"
#include "language/debugging.h"
#include "language/unit_commands.h"
#include "language/variables.h"
#include "mechanics/movement.h"
#include "mechanics/scanning.h"
#include "mechanics/weapons.h"

namespace zentrik {

namespace {

enum class Match {
    Whole,     // the statement is the command
    Prefix,    // the statement begins with the command; the rest are arguments
    Anywhere,  // the command's text occurs somewhere in the statement
};

enum class Kind {
    Action,     // recognised whenever it matches
    Checked,    // acts on every match, recognised only in the forms `recognises` accepts
    Condition,  // recognised; when it holds, the statement after "then" is dispatched anew
};

// One row of the vocabulary: the text, how it is matched, and what a match
// does. The same rows serve the battle (dispatchPass) and the verifier
// (dispatchOutcomes), so the two cannot disagree about a statement.
struct Command {
    std::string_view text;
    Match match;
    Kind kind;
    void (*act)(Battle&) = nullptr;
    bool (*recognises)(std::string_view) = nullptr;
    ConditionTest holds = nullptr;
    ConditionTail tail = nullptr;
};

constexpr Command command(std::string_view text, Match match, void (*act)(Battle&)) {
    return {text, match, Kind::Action, act};
}
constexpr Command checked(std::string_view text, Match match, void (*act)(Battle&), bool (*recognises)(std::string_view)) {
    return {text, match, Kind::Checked, act, recognises};
}
// Conditions are matched by their text at the start of the statement.
constexpr Command conditional(std::string_view text, ConditionTest holds, ConditionTail tail) {
    return {text, Match::Prefix, Kind::Condition, nullptr, nullptr, holds, tail};
}

// Moves and turns ask the frame to redraw the unit; the mechanics do the rest.
void moveForward(Battle& b) {
    b.turn.redrawRequested = true;
    moveCommand(b, true);
}
void moveBackward(Battle& b) {
    b.turn.redrawRequested = true;
    moveCommand(b, false);
}
void turnRight(Battle& b) {
    b.turn.redrawRequested = true;
    turnCommand(b, 'R');
}
void turnLeft(Battle& b) {
    b.turn.redrawRequested = true;
    turnCommand(b, 'L');
}

// The scanner is called for every statement that contains "scan"; these are
// the statements it carries out (exactly, or followed by a digit or coordinates).
bool isScanCommand(std::string_view s) {
    struct Form {
        std::string_view text;
        bool withArguments;
    };
    static constexpr Form kForms[] = {
        {"scan perimeter", false}, {"scan position ", true}, {"scan relative ", true}, {"gps scan x ", true},
        {"cross scan", false},     {"corner scan", false},   {"scan forward", false},  {"scan left", false},
        {"scan right", false},     {"long range scan", false},
    };
    for (const Form& f : kForms)
        if (f.withArguments ? startsWith(s, f.text) : s == f.text) return true;
    return false;
}

using condition::ScanWord;

// The order in which a dispatch pass tests the statement; the numbers are the
// game's test numbers. A "math" statement always has its result stored by a
// new pass, so it never reaches the tests after 28.
constexpr Command kCommands[] = {
    command("password", Match::Anywhere, passwordStatement),  // 1
    command("move forward", Match::Whole, moveForward),       // 2
    command("move backward", Match::Whole, moveBackward),     // 3
    command("assign", Match::Prefix, assignStatement),        // 4
    command("lay mines on", Match::Whole, layMinesOn),        // 5
    command("launch missile", Match::Whole, launchMissile),   // 6
    command("launch grenade", Match::Whole, launchGrenade),   // 7
    command("set grenade fuse", Match::Prefix, setGrenadeFuse),  // 8
    conditional("if missile ready then", condition::missileReady, tailFrom<23>),  // 9
    conditional("if missile not ready then", condition::missileNotReady, tailFrom<27>),
    conditional("if grenade ready then", condition::grenadeReady, tailFrom<23>),
    conditional("if grenade not ready then", condition::grenadeNotReady, tailFrom<27>),
    command("lay mines off", Match::Whole, layMinesOff),  // 10
    command("turn right", Match::Whole, turnRight),       // 11
    command("turn left", Match::Whole, turnLeft),         // 12
    conditional("if bump barrier then", condition::bumpedBarrier, tailFrom<22>),  // 13
    conditional("if not bump barrier then", condition::notBumpedBarrier, tailFrom<26>),
    command("goto", Match::Prefix, gotoStatement),      // 14
    command("gosub", Match::Prefix, gosubStatement),    // 15
    command("return", Match::Prefix, returnStatement),  // 16
    command("iff code", Match::Prefix, iffCode),        // 17
    checked("data link", Match::Prefix, dlink, isDataLinkStatement),  // 18
    command("generate random", Match::Whole, generateRandom),  // 19
    command("raise shield", Match::Whole, raiseShield),        // 20
    command("lower shield", Match::Whole, lowerShield),        // 21
    command("beep", Match::Whole, beep),                       // 22
    command("cloak on", Match::Whole, cloakOn),                // 23
    command("cloak off", Match::Whole, cloakOff),              // 24
    conditional("if value", ifValueHolds, ifValueTail),        // 25
    command("debug on", Match::Whole, debugOn),                // 26
    command("debug off", Match::Whole, debugOff),              // 27
    command("math", Match::Prefix, mathStatement),             // 28
    command("cmath", Match::Prefix, cmathStatement),           // 29
    conditional("if facing south then", condition::facing<3>, tailFrom<22>),  // 30
    conditional("if facing north then", condition::facing<1>, tailFrom<22>),
    conditional("if facing east then", condition::facing<2>, tailFrom<21>),
    conditional("if facing west then", condition::facing<4>, tailFrom<21>),
    conditional("if not facing south then", condition::notFacing<3>, tailFrom<26>),
    conditional("if not facing north then", condition::notFacing<1>, tailFrom<26>),
    conditional("if not facing east then", condition::notFacing<2>, tailFrom<25>),
    conditional("if not facing west then", condition::notFacing<4>, tailFrom<25>),
    conditional("if x coordinate is", condition::xCoordinate, trimmedTailFrom<29>),  // 31
    conditional("if y coordinate is", condition::yCoordinate, trimmedTailFrom<29>),
    conditional("if shield is up then", condition::shieldUp, tailFrom<22>),  // 32
    conditional("if shield is down then", condition::shieldDown, tailFrom<24>),
    command("attempt repairs", Match::Whole, attemptRepairs),  // 33
    conditional("if damage is", condition::damageIs, trimmedTailFrom<23>),  // 34
    conditional("if fuel is", condition::fuelIs, trimmedTailFrom<21>),
    conditional("if ammo is", condition::ammoIs, trimmedTailFrom<21>),
    conditional("if random is 1 then", condition::randomIs<1>, tailFrom<21>),
    conditional("if random is 2 then", condition::randomIs<2>, tailFrom<21>),
    conditional("if random is 3 then", condition::randomIs<3>, tailFrom<21>),
    conditional("if random is 4 then", condition::randomIs<4>, tailFrom<21>),
    checked("scan", Match::Anywhere, scanner, isScanCommand),  // 35
    conditional("if scan found barrier then", condition::scanFound<ScanWord::Barrier>, tailFrom<28>),  // 36
    conditional("if scan found tree then", condition::scanFound<ScanWord::Tree>, tailFrom<25>),
    conditional("if scan found mine then", condition::scanFound<ScanWord::Mine>, tailFrom<25>),
    conditional("if scan found enemy then", condition::scanFound<ScanWord::Enemy>, tailFrom<26>),
    conditional("if scan found friend then", condition::scanFound<ScanWord::Friend>, tailFrom<27>),
    conditional("if scan found flag then", condition::scanFound<ScanWord::Flag>, tailFrom<25>),
    conditional("if scan found nothing then", condition::scanFound<ScanWord::Nothing>, tailFrom<28>),
    conditional("if no ammo then", condition::noAmmo, tailFrom<17>),  // 37
};

bool matches(const Command& c, std::string_view s) {
    switch (c.match) {
        case Match::Whole: return s == c.text;
        case Match::Prefix: return startsWith(s, c.text);
        case Match::Anywhere: return contains(s, c.text);
    }
    return false;
}

// A condition held: what follows its "then" becomes the statement of a new pass.
void runTail(Battle& b, std::string tail) {
    TurnState& t = b.turn;
    t.currentStatement = std::move(tail);
    t.statementStatus = kNotRecognised;
    b.recordit(">>> condition met executing command: " + t.currentStatement);
    t.anotherPass = true;
}

void collectOutcomes(const std::string& s, int16_t status, std::vector<DispatchOutcome>& out) {
    for (const Command& c : kCommands) {
        if (!matches(c, s)) continue;
        if (c.kind != Kind::Checked || c.recognises(s)) status = kRecognised;
        if (c.kind == Kind::Condition) collectOutcomes(c.tail(s), kNotRecognised, out);  // when it holds
    }
    if (isWeaponCommand(s)) status = kRecognised;  // carried out by the frame after the last pass
    out.push_back({s, status});
}

}  // namespace

void dispatchPass(Battle& b) {
    updateDebugPanel(b);
    TurnState& t = b.turn;
    try {
        for (const Command& c : kCommands) {
            const std::string& s = t.currentStatement;
            if (!matches(c, s)) continue;
            if (c.kind != Kind::Checked || c.recognises(s)) t.statementStatus = kRecognised;
            if (c.kind == Kind::Condition) {
                if (c.holds(b, s)) {
                    runTail(b, c.tail(s));
                    return;
                }
                continue;
            }
            c.act(b);
            if (t.anotherPass) return;  // the statement was rewritten ("math", "cmath")
        }
    } catch (const StatementEnded&) {
        return;
    }
}

std::vector<DispatchOutcome> dispatchOutcomes(const std::string& statement, int16_t status) {
    std::vector<DispatchOutcome> out;
    collectOutcomes(statement, status, out);
    return out;
}

}  // namespace zentrik
