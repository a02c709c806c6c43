#pragma once
// The tests of the conditional statements: what each condition reads from the
// current unit. The command set places the conditions among its commands with
// their text and the character where the statement after "then" begins.

#include <cstddef>
#include <string>
#include <string_view>

namespace zentrik {
class Battle;

// Whether a condition holds for the current unit, given the whole statement.
using ConditionTest = bool (*)(Battle&, std::string_view statement);
// The statement to run when the condition holds: a part of the statement,
// which it then replaces.
using ConditionTail = std::string_view (*)(std::string_view statement);

// The statement from character `From` on (1-based).
std::string_view tailAt(std::string_view statement, std::size_t from, bool trimmed);
template <std::size_t From>
std::string_view tailFrom(std::string_view statement) {
    return tailAt(statement, From, false);
}
// The comparisons' tail, trimmed: a two-digit value moves it one character on.
template <std::size_t From>
std::string_view trimmedTailFrom(std::string_view statement) {
    return tailAt(statement, From, true);
}

namespace condition {

// Ready: nothing of the kind in flight, and ammunition and fuel for its cost.
bool missileReady(Battle&, std::string_view);
bool missileNotReady(Battle&, std::string_view);
bool grenadeReady(Battle&, std::string_view);
bool grenadeNotReady(Battle&, std::string_view);
bool bumpedBarrier(Battle&, std::string_view);
bool notBumpedBarrier(Battle&, std::string_view);
bool shieldUp(Battle&, std::string_view);
bool shieldDown(Battle&, std::string_view);
bool noAmmo(Battle&, std::string_view);

bool headingIs(const Battle&, int heading);
template <int Heading>
bool facing(Battle& b, std::string_view) {
    return headingIs(b, Heading);
}
template <int Heading>
bool notFacing(Battle& b, std::string_view) {
    return !headingIs(b, Heading);
}

bool randomValueIs(const Battle&, int value);
template <int Value>
bool randomIs(Battle& b, std::string_view) {
    return randomValueIs(b, Value);
}

// The five comparisons read an operator (">", "<" or "=", the unit's quantity
// on the left) two characters after the condition's text and a value from the
// two characters two further on.
bool xCoordinate(Battle&, std::string_view);
bool yCoordinate(Battle&, std::string_view);
bool damageIs(Battle&, std::string_view);  // value: percent of the maximum damage
bool fuelIs(Battle&, std::string_view);    // value: percent of the start fuel
bool ammoIs(Battle&, std::string_view);    // value: rounds

// Scan conditions read the word of the unit's last scan; they never scan.
enum class ScanWord { Barrier, Tree, Mine, Enemy, Friend, Flag, Nothing };
bool scanResultIs(const Battle&, ScanWord word);
template <ScanWord Word>
bool scanFound(Battle& b, std::string_view) {
    return scanResultIs(b, Word);
}

}  // namespace condition
}  // namespace zentrik
