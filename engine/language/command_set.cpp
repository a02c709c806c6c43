#include "language/command_set.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>
#include <optional>
#include <span>
#include <string_view>

#include "core/battle.h"
#include "util/text_util.h"
#include "language/calculations.h"
#include "language/command.h"
#include "language/conditions.h"
#include "language/control_statements.h"
#include "language/data_link.h"
#include "language/debugging.h"
#include "language/statement_plan.h"
#include "language/statement_text.h"
#include "language/statement_words.h"
#include "language/unit_commands.h"
#include "language/variables.h"
#include "mechanics/movement.h"
#include "mechanics/scanning.h"
#include "mechanics/weapons.h"

namespace zentrik {

namespace {

using Match = Command::Match;
using Kind = Command::Kind;

constexpr Command command(std::string_view text, Match match, void (*act)(Battle&)) {
    return {text, match, Kind::Action, act};
}
constexpr Command rewriting(std::string_view text, void (*act)(Battle&), TextOutcome (*byText)(std::string_view)) {
    return {text, Match::Prefix, Kind::Action, act, nullptr, nullptr, nullptr, nullptr, byText};
}
constexpr Command weapon(std::string_view text, void (*act)(Battle&)) {
    return {text, Match::Whole, Kind::Weapon, act};
}
constexpr Command checked(std::string_view text, Match match, void (*act)(Battle&), bool (*recognises)(std::string_view)) {
    return {text, match, Kind::Checked, act, recognises};
}
// Conditions are matched by their text at the start of the statement.
constexpr Command conditional(std::string_view text, ConditionTest holds, ConditionTail tail,
                              std::optional<bool> (*byText)(std::string_view) = nullptr) {
    return {text, Match::Prefix, Kind::Condition, nullptr, nullptr, holds, tail, byText};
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
    checked("data link", Match::Prefix, dataLinkStatement, isDataLinkStatement),  // 18
    command("generate random", Match::Whole, generateRandom),  // 19
    command("raise shield", Match::Whole, raiseShield),        // 20
    command("lower shield", Match::Whole, lowerShield),        // 21
    command("beep", Match::Whole, beep),                       // 22
    command("cloak on", Match::Whole, cloakOn),                // 23
    command("cloak off", Match::Whole, cloakOff),              // 24
    conditional("if value", ifValueHolds, ifValueTail, ifValueByText),  // 25
    command("debug on", Match::Whole, debugOn),                // 26
    command("debug off", Match::Whole, debugOff),              // 27
    command("math", Match::Prefix, mathStatement),             // 28
    rewriting("cmath", cmathStatement, cmathByText),           // 29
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
    // The weapons come after every pass, on the statement as the passes left it.
    weapon("discharge energy", dischargeEnergy),
    weapon("self destruct", selfDestruct),
    weapon("fire weapon", fireWeapon),
};

// The rows a dispatch pass tests: every row before the weapons.
constexpr std::size_t countPassRows() {
    std::size_t n = 0;
    while (n < std::size(kCommands) && kCommands[n].kind != Kind::Weapon) ++n;
    return n;
}
constexpr std::size_t kPassRowCount = countPassRows();
constexpr std::span<const Command> kPassRows{kCommands, kPassRowCount};
constexpr std::span<const Command> kWeaponRows = std::span<const Command>(kCommands).subspan(kPassRowCount);
static_assert(std::all_of(kWeaponRows.begin(), kWeaponRows.end(), [](const Command& c) { return c.kind == Kind::Weapon; }),
              "the weapons close the table");

const Command* weaponRowOf(std::string_view statement) {
    for (const Command& c : kWeaponRows)
        if (statement == c.text) return &c;
    return nullptr;
}

// A statement can match a whole or prefix command only when it begins as the
// command does: with the same first character and, for the conditions ("if "),
// the same fourth one. A statement's bucket holds, in the order of the tests,
// every command it can match: those that begin that way and those matched
// anywhere. The fast dispatch tests only these.
constexpr std::size_t kBucketCount = 512;
constexpr std::size_t kMostCandidates = 16;

constexpr std::size_t bucketOf(std::string_view s) {
    if (s.size() > 3 && s[0] == 'i' && s[1] == 'f' && s[2] == ' ') return 256 + static_cast<unsigned char>(s[3]);
    return s.empty() ? 0 : static_cast<unsigned char>(s[0]);
}

struct Candidates {
    std::size_t count = 0;
    std::array<uint8_t, kMostCandidates> command{};  // indices into kCommands
};

constexpr std::array<Candidates, kBucketCount> sortIntoBuckets() {
    std::array<Candidates, kBucketCount> buckets{};
    for (std::size_t i = 0; i < kPassRowCount; ++i)
        for (std::size_t k = 0; k < kBucketCount; ++k)
            if (kCommands[i].match == Match::Anywhere || bucketOf(kCommands[i].text) == k)
                buckets[k].command[buckets[k].count++] = static_cast<uint8_t>(i);
    return buckets;
}
constexpr std::array<Candidates, kBucketCount> kBuckets = sortIntoBuckets();

// The statement becomes a part of itself (what follows a "then"), in place.
void keepPart(std::string& s, std::size_t from, std::size_t length) {
    s.erase(std::min(from + length, s.size()));
    s.erase(0, std::min(from, s.size()));
}

// A condition held: what follows its "then" becomes the statement of a new
// pass. The tail is a part of the statement; an empty one may point anywhere.
void runTail(Battle& b, std::string_view tail) {
    const std::string& s = b.turn.currentStatement;
    const bool inside = !tail.empty() && tail.data() >= s.data() && tail.data() + tail.size() <= s.data() + s.size();
    conditionMet(b, inside ? static_cast<std::size_t>(tail.data() - s.data()) : s.size(), tail.size());
}

// Tests one command on the statement and carries it out when it matches; true
// when the pass ends there.
bool tryCommand(Battle& b, const Command& c) {
    TurnState& t = b.turn;
    const std::string& s = t.currentStatement;
    if (!matches(c, s)) return false;
    if (c.kind != Kind::Checked || c.recognises(s)) t.statementStatus = kRecognised;
    if (c.kind == Kind::Condition) {
        if (!c.holds(b, s)) return false;
        runTail(b, c.tail(s));
        return true;
    }
    c.act(b);
    return t.anotherPass;  // the statement was rewritten ("math", "cmath")
}

// ---- the plans of the fast cycle ----

constexpr std::size_t kFirstComparedWord = kFirstReadToken;  // "if value" a op b: words 3 to 5

// The words "if value" compares, and where they stand; its outcome is known
// only when it has all of them.
void notePlanWords(StatementPlan& p) {
    const std::string_view s = p.text;
    p.wordCount = static_cast<int>(std::count(s.begin(), s.end(), ' ')) + 1;
    std::size_t start = 0;
    for (std::size_t word = 1; word <= kFirstComparedWord + p.comparedWords.size() - 1; ++word) {
        const std::size_t blank = std::min(s.find(' ', start), s.size());
        if (word >= kFirstComparedWord)
            p.comparedWords[word - kFirstComparedWord] = {static_cast<uint32_t>(start), static_cast<uint32_t>(blank - start)};
        start = blank + 1;
    }
}

void noteEndChecks(StatementPlan& p) {
    // The checks either set the status or leave it as it came: one call with a
    // status no statement has tells which, for every status at once.
    constexpr int16_t kUnset = -1;
    const int16_t set = statusAtEnd(kUnset, p.text, false);
    for (int16_t status = 0; status < static_cast<int16_t>(p.endStatus.size()); ++status)
        p.endStatus[static_cast<std::size_t>(status)] = set == kUnset ? status : set;
    p.endsRecognised = statusAtEnd(kAdvancedIfWithoutValue, p.text, true) == kRecognised;
}

}  // namespace

void buildPlan(StatementPlan& p) {
    const std::string_view s = p.text;
    const Candidates& candidates = kBuckets[bucketOf(s)];
    for (std::size_t i = 0; i < candidates.count; ++i) {
        const Command& c = kCommands[candidates.command[i]];
        if (!matches(c, s)) continue;
        if (p.stepCount == StatementPlan::kMostSteps) {
            p.complete = false;
            break;
        }
        StatementPlan::Step& step = p.steps[p.stepCount++];
        step.command = &c;
        step.recognised = c.kind != Kind::Checked || c.recognises(s);
        if (c.kind == Kind::Condition) {
            const std::string_view tail = c.tail(s);
            step.tailFrom = tail.empty() ? static_cast<uint32_t>(s.size()) : static_cast<uint32_t>(tail.data() - s.data());
            step.tailLength = static_cast<uint32_t>(tail.size());
            if (c.holdsByText) {
                if (const std::optional<bool> held = c.holdsByText(s)) step.holds = *held ? 1 : 0;
                if (step.holds >= 0) notePlanWords(p);
            }
        }
        if (c.actByText) step.outcome = c.actByText(s);
    }
    noteEndChecks(p);
    p.namesWeapon = weaponRowOf(trimmedView(s)) != nullptr;
}

namespace {


void collectOutcomes(const std::string& s, int16_t status, std::vector<DispatchOutcome>& out) {
    for (const Command& c : kPassRows) {
        if (!matches(c, s)) continue;
        if (c.kind != Kind::Checked || c.recognises(s)) status = kRecognised;
        if (c.kind == Kind::Condition) collectOutcomes(std::string(c.tail(s)), kNotRecognised, out);  // when it holds
    }
    if (weaponRowOf(s) != nullptr) status = kRecognised;  // carried out after the last pass
    out.push_back({s, status});
}

}  // namespace

void dispatchEveryCommand(Battle& b) {
    try {
        for (const Command& c : kPassRows)
            if (tryCommand(b, c)) return;
    } catch (const StatementEnded&) {
    }
}

void carryOutWeaponCommand(Battle& b) {
    const Command* row = weaponRowOf(trimmedView(b.turn.currentStatement));
    if (row == nullptr) return;
    b.turn.statementStatus = kRecognised;
    row->act(b);
}

std::vector<std::string_view> commandTexts() {
    std::vector<std::string_view> texts;
    for (const Command& c : kCommands) texts.push_back(c.text);
    return texts;
}

void conditionMet(Battle& b, std::size_t from, std::size_t length) {
    TurnState& t = b.turn;
    keepPart(t.currentStatement, from, length);
    t.statementStatus = kNotRecognised;
    if (b.tracing()) b.recordTraceLine(">>> condition met executing command: " + t.currentStatement);
    t.anotherPass = true;
}

std::vector<DispatchOutcome> dispatchOutcomes(const std::string& statement, int16_t status) {
    std::vector<DispatchOutcome> out;
    collectOutcomes(statement, status, out);
    return out;
}

}  // namespace zentrik
