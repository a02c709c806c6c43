#pragma once
// How a unit's statements are fetched and dispatched. The literal cycle reads
// every statement afresh as the game describes it: the reference. The prepared
// cycle prepares each line and each statement's text once and redoes only
// what variable values change; it must give the same battle byte for byte.
// The battle picks one when it is built; the turn (execution_cycle) is written
// once over either.

#include <cstdint>
#include <memory>
#include <string_view>

namespace zentrik {
class Battle;

enum class CycleKind { Prepared, Literal };

// What a fetch found for the current unit.
enum class Fetched {
    Statement,  // battle.turn.currentStatement is ready to run
    Nothing,    // the program has nothing to run: the unit idles for the turn
    Failed,     // the line's preparation failed; the statement has been run as fetched and the turn ends
};

// Each cycle fetches the current unit's next statement (blanks, labels,
// if-blocks, variables, header statements) into battle.turn.currentStatement,
// runs one dispatch pass over it at a time (a condition that holds, or a
// rewriting command, sets battle.turn.anotherPass), and once the passes are
// over carries out the weapon command the statement may be and sets the
// status it ends with. The turn around them is unit_turn.h, which each cycle
// runs on itself.
class StatementCycle {
public:
    virtual ~StatementCycle() = default;
    virtual CycleKind kind() const = 0;

    // Runs the turn of battle.currentUnit.
    virtual void runTurn(Battle& battle) = 0;
    // Executes battle.turn.currentStatement for the current unit.
    virtual void executeStatement(Battle& battle) = 0;
    // The line of the current unit's label as "goto" and "gosub" name it, 0 when none.
    virtual int labelLine(Battle& battle, std::string_view label) = 0;
    // A battle starts: the programs may have been loaded afresh.
    virtual void startOfBattle() = 0;
};

std::unique_ptr<StatementCycle> makeStatementCycle(CycleKind kind);

}  // namespace zentrik
