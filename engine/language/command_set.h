#pragma once
// The vocabulary of Quellish: one dispatch pass tests the current statement
// against every command and condition in the game's fixed order.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zentrik {
class Battle;

struct StatementPlan;

// Runs one dispatch pass over battle.turn.currentStatement, testing every
// command in order. A condition that holds replaces the statement with what
// follows its "then" and sets battle.turn.anotherPass; the pass then ends.
void dispatchEveryCommand(Battle& battle);
// Once the passes are over: a statement that is a weapon command ("fire
// weapon", "discharge energy", "self destruct") is recognised and carried out.
void carryOutWeaponCommand(Battle& battle);
// A condition held: the part of the statement from `from` (`length`
// characters, what follows its "then") becomes the statement of a new pass.
void conditionMet(Battle& battle, std::size_t from, std::size_t length);
// Fills in the plan of the statement plan.text: the commands it matches and
// what its text alone decides.
void buildPlan(StatementPlan& plan);

// Thrown by a command that ends its statement without failing it: the pass
// stops and no further command is tested.
struct StatementEnded {};

// What a dispatch of a statement can end with, worked out from the text alone:
// the statement as it finally stands and the status it leaves, one outcome for
// every way its conditions can turn out. `status` is the status the statement
// arrives with (1 for the header statements). The verifier reads programs
// through this, so it recognises exactly what a battle recognises.
struct DispatchOutcome {
    std::string statement;
    int16_t status;
};
std::vector<DispatchOutcome> dispatchOutcomes(const std::string& statement, int16_t status);

// The text of every command and condition, in the order of the tests, the
// weapons last: the vocabulary the editor's colouring and completion must know.
std::vector<std::string_view> commandTexts();

}  // namespace zentrik
