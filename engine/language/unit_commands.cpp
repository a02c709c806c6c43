#include "language/unit_commands.h"

#include "core/battle.h"
#include "core/parameter_rows.h"
#include "util/text_util.h"
#include "language/number_text.h"

namespace zentrik {

namespace {

// An event of the current unit at its cell.
void unitEvent(Battle& b, record::Code code) {
    const Unit& u = b.cur();
    b.recordScriptEvent(code, b.currentUnit - 1, b.columnOf(u), b.rowOf(u));
}

}  // namespace

void layMinesOn(Battle& b) { b.cur().layingMines = 1; }

void layMinesOff(Battle& b) { b.cur().layingMines = 0; }

void setGrenadeFuse(Battle& b) {
    b.cur().grenadeRange = toInt16(textToNumber(trimBlanks(mid(b.turn.currentStatement, 17))));
}

void generateRandom(Battle& b) {
    b.random.reseedFromClock();
    b.cur().randomValue = static_cast<int16_t>(4.0 * b.random.next()) + 1;
}

void raiseShield(Battle& b) {
    b.turn.turnEnded = true;
    b.cur().shield = 1;
    unitEvent(b, record::kRaisesShield);
}

void lowerShield(Battle& b) {
    b.turn.turnEnded = true;
    b.cur().shield = 0;
    unitEvent(b, record::kLowersShield);
}

void beep(Battle& b) {
    if (b.settings.soundOn) b.host.beep();
}

// Cloaking costs nothing now: the click loop charges it while it lasts.
void cloakOn(Battle& b) {
    b.turn.turnEnded = true;
    Unit& u = b.cur();
    if (u.ammo < b.params.ammoCost[param::kCloakCost] || u.fuel < b.params.fuelCost[param::kCloakCost]) return;
    u.cloaked = -1;
    unitEvent(b, record::kCloaks);
}

void cloakOff(Battle& b) {
    b.turn.turnEnded = true;
    b.cur().cloaked = 0;
    unitEvent(b, record::kUncloaks);
}

// IFF codes come from the battle setup; programs cannot change them.
void iffCode(Battle& b) { b.recordTraceLine(">>> IFF Not Supported in This version of Zentrik: "); }

}  // namespace zentrik
