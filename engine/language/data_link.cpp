/*
 * Carries out "data link" statements. Texts that mention "debug on" or "password" are refused.
 * Otherwise the use is recorded as a script event, and recognised forms end the unit's turn. The
 * link fails when the unit's shield is up or no partner stands back to back with it. Otherwise it
 * either overwrites the partner's current program line with the inserted statement or moves fuel
 * or ammunition from the partner to the unit. Both successful forms leave the partner's heat above
 * the overheat limit.
 */
#include "language/data_link.h"

#include <string>

#include "core/battle.h"
#include "util/text_util.h"
#include "language/number_text.h"

namespace zentrik {

namespace {

constexpr std::string_view kInsertion = "data link command";
constexpr std::string_view kGrab = "data link resource";
// Positions are 1-based: "data link command" fills 1 to 17, and "data link resource" fills 1 to
// 18, so its word occupies 20 to 23.
constexpr std::size_t kInsertedFrom = 18;  // the statement to insert, with its leading blank
constexpr std::size_t kWordFrom = 20;      // "fuel" or "ammo", then the amount
constexpr std::size_t kAmountFrom = 24;

// A link may never switch on another unit's trace or answer its password check.
bool refused(std::string_view s) { return contains(s, "debug on") || contains(s, "password"); }

// The unit standing directly behind the current one and facing away from it, or 0.
int backToBackPartner(Battle& b) {
    const Unit& u = b.cur();
    const Offset behind = headingStep(u.heading);
    // The cell behind the unit is its position minus one step in its heading.
    const int code = b.arena.at(b.columnOf(u) - behind.dc, b.rowOf(u) - behind.dr);
    if (!cell::isUnit(code)) return 0;
    // This maps heading 1 to 3, 2 to 4, 3 to 1 and 4 to 2, giving the opposite heading, so the
    // partner faces away.
    const int16_t awayHeading = static_cast<int16_t>((u.heading + 1) % 4 + 1);
    return b.unit(code).heading == awayHeading ? code : 0;
}

// Reads an amount that must be a number ("12", "-5", "2.5", "1e2").
double amount(std::string_view text) {
    const std::string t = trimBlanks(text);
    // The text must hold at least one digit and nothing but signs, dots, digits, e, E or blanks;
    // otherwise the statement fails.
    if (t.find_first_of("0123456789") == std::string::npos || t.find_first_not_of("+-.0123456789eE ") != std::string::npos)
        throw StatementFailure("the amount is not a number");
    return textToNumber(t);
}

void take(int16_t Unit::*supply, Unit& u, Unit& partner, double wanted) {
    // No more than the partner holds moves: with partner fuel 30 and 50 wanted, 30 moves and the
    // partner is left with 0.
    const double a = partner.*supply < wanted ? partner.*supply : wanted;
    partner.*supply = toInt16(partner.*supply - a);
    u.*supply = toInt16(u.*supply + a);
}

void commandInsertion(Battle& b, int partnerNumber) {
    Unit& partner = b.unit(partnerNumber);
    const int line = partner.program.programCounter;
    // Checked before anything changes, so a bad counter fails the statement with both units
    // untouched.
    if (line < 1 || line > kMaxProgramLines) throw StatementFailure("partner program counter out of range");
    b.program(partnerNumber).setLine(line, mid(b.turn.currentStatement, kInsertedFrom));
    // Setting heat to one above the limit overheats the partner's shield.
    partner.heat = checked16(b.settings.overheatLimit + 1);
    b.redo = true;  // the changed program must be loaded afresh for the next battle
    b.appendNarrative(b.currentUnit, " had a successful data link command insertion into " + partner.name);
    b.recordTraceLine(">>> Data link command insertion successful!");
}

void resourceGrab(Battle& b, int partnerNumber) {
    const std::string& s = b.turn.currentStatement;
    Unit& u = b.cur();
    Unit& partner = b.unit(partnerNumber);
    const std::string word = mid(s, kWordFrom, 4);
    // A word other than "fuel" or "ammo" moves nothing, but the partner still overheats and the
    // grab is reported.
    if (word == "fuel") take(&Unit::fuel, u, partner, amount(mid(s, kAmountFrom)));
    if (word == "ammo") take(&Unit::ammo, u, partner, amount(mid(s, kAmountFrom)));
    partner.heat = checked16(b.settings.overheatLimit + 1);
    b.appendNarrative(b.currentUnit,
                      " had a successful data link " + mid(s, kWordFrom) + " resource grab from " + partner.name);
    b.recordTraceLine(">>> Data link resource grab successful!");
}

}  // namespace

bool isDataLinkStatement(std::string_view s) {
    return !refused(s) && (startsWith(s, kInsertion) || startsWith(s, kGrab));
}

void dataLinkStatement(Battle& b) {
    const std::string& s = b.turn.currentStatement;
    // Refused texts return before the script event is recorded, so they leave no trace of the
    // attempt.
    if (refused(s)) return;
    const Unit& u = b.cur();
    b.recordScriptEvent(record::kUsesDataLink, b.currentUnit - 1, b.columnOf(u), b.rowOf(u));
    // A "data link" text that is neither form is recorded as used but does not end the turn.
    if (!isDataLinkStatement(s)) return;
    // The turn ends before the checks, so a link that fails still uses up the turn.
    b.turn.turnEnded = true;
    const bool insertion = startsWith(s, kInsertion);
    const std::string failed =
        insertion ? ">>> Data link command insertion failed!" : ">>> Data link resource grab failed!";
    if (u.shield != 0) {
        b.recordTraceLine(failed + " Shield up");
        return;
    }
    const int partner = backToBackPartner(b);
    if (partner == 0) {
        b.recordTraceLine(failed);
        return;
    }
    if (insertion)
        commandInsertion(b, partner);
    else
        resourceGrab(b, partner);
}

}  // namespace zentrik
