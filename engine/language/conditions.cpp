/*
 * Evaluates the condition tests against the unit that is taking its turn. Every test takes the
 * battle and the whole statement, so the command set can hold them in one table. Flag, heading and
 * random tests read a single field of the unit indexed by b.currentUnit. Comparisons read a
 * one-character operator and a two-character value at fixed positions in the statement, then
 * compare the unit's quantity with that value; damage and fuel values are first scaled as
 * percentages of the battle's settings. tailAt supplies the part of the statement that follows
 * "then".
 */
#include "language/conditions.h"

#include "core/battle.h"
#include "core/parameter_rows.h"
#include "util/text_util.h"
#include "language/number_text.h"
#include "language/statement_text.h"

namespace zentrik {

namespace {

// A kind is ready only when none of it is in flight (inFlight is 0) and the unit's ammo and fuel
// each reach that kind's cost; `kind` indexes both cost rows of the parameters.
bool ready(const Battle& b, int16_t inFlight, int kind) {
    const Unit& u = b.units[static_cast<std::size_t>(b.currentUnit)];
    return inFlight == 0 && u.ammo >= b.params.ammoCost[static_cast<std::size_t>(kind)] &&
           u.fuel >= b.params.fuelCost[static_cast<std::size_t>(kind)];
}

const Unit& current(const Battle& b) { return b.units[static_cast<std::size_t>(b.currentUnit)]; }

// The value of a comparison: the two characters that begin two after the operator.
double valueAfter(std::string_view statement, std::size_t operatorAt) {
    // The value is converted by textToNumber from the two characters that start two after the
    // operator; for the coordinate operator at 20, those are characters 22 and 23.
    return textToNumber(midView(statement, operatorAt + 2, 2));
}

// For example, whole 200 and percent 25 give 50.
double percentOf(double whole, double percent) { return whole * percent / 100.0; }

// Any character other than ">", "<" or "=" makes the condition false rather than failing the
// statement.
bool compare(std::string_view statement, std::size_t operatorAt, double quantity, double value) {
    const std::string_view op = midView(statement, operatorAt, 1);
    if (op == ">") return quantity > value;
    if (op == "<") return quantity < value;
    if (op == "=") return quantity == value;
    return false;
}

// Where the operator stands in each comparison.
constexpr std::size_t kCoordinateOperator = 20;
// The x and y comparisons share position 20, so their condition texts are laid out alike; fuel and
// ammo share 12.
constexpr std::size_t kDamageOperator = 14;
constexpr std::size_t kSupplyOperator = 12;

}  // namespace

// `trimmed` selects trimmedView of the tail instead of the tail as it stands.
std::string_view tailAt(std::string_view statement, std::size_t from, bool trimmed) {
    const std::string_view tail = midView(statement, from);
    return trimmed ? trimmedView(tail) : tail;
}

namespace condition {

bool missileReady(Battle& b, std::string_view) { return ready(b, current(b).missileActive, param::kMissileCost); }
// The negation of ready, so it holds even when only fuel or only ammo falls short.
bool missileNotReady(Battle& b, std::string_view s) { return !missileReady(b, s); }
bool grenadeReady(Battle& b, std::string_view) { return ready(b, current(b).grenadeActive, param::kGrenadeCost); }
bool grenadeNotReady(Battle& b, std::string_view s) { return !grenadeReady(b, s); }
// Only 1 and 0 are tested, so any other stored value makes both barrier conditions false; the
// shield conditions work the same way.
bool bumpedBarrier(Battle& b, std::string_view) { return current(b).bumpedBarrier == 1; }
bool notBumpedBarrier(Battle& b, std::string_view) { return current(b).bumpedBarrier == 0; }
bool shieldUp(Battle& b, std::string_view) { return current(b).shield == 1; }
bool shieldDown(Battle& b, std::string_view) { return current(b).shield == 0; }
// Uses <= 0, so a negative count also counts as no ammunition.
bool noAmmo(Battle& b, std::string_view) { return current(b).ammo <= 0; }
bool headingIs(const Battle& b, int heading) { return current(b).heading == heading; }
bool randomValueIs(const Battle& b, int value) { return current(b).randomValue == value; }

bool xCoordinate(Battle& b, std::string_view s) {
    return compare(s, kCoordinateOperator, b.columnOf(current(b)), valueAfter(s, kCoordinateOperator));
}
bool yCoordinate(Battle& b, std::string_view s) {
    return compare(s, kCoordinateOperator, b.rowOf(current(b)), valueAfter(s, kCoordinateOperator));
}
// Example: maxDamage 400 and value "50" give a threshold of 200, so ">" holds once damage exceeds
// 200.
bool damageIs(Battle& b, std::string_view s) {
    return compare(s, kDamageOperator, current(b).damage,
                   percentOf(b.settings.maxDamage, valueAfter(s, kDamageOperator)));
}
bool fuelIs(Battle& b, std::string_view s) {
    return compare(s, kSupplyOperator, current(b).fuel, percentOf(b.settings.startFuel, valueAfter(s, kSupplyOperator)));
}
// Ammo is compared in plain rounds, with no percentage scaling.
bool ammoIs(Battle& b, std::string_view s) {
    return compare(s, kSupplyOperator, current(b).ammo, valueAfter(s, kSupplyOperator));
}

// kWords must list the words in the same order as the ScanWord enumerators; the match is exact and
// case-sensitive.
bool scanResultIs(const Battle& b, ScanWord word) {
    static constexpr std::string_view kWords[] = {"barrier", "tree", "mine", "enemy", "friend", "flag", "nothing"};
    return current(b).scanResult == kWords[static_cast<std::size_t>(word)];
}

}  // namespace condition
}  // namespace zentrik
