#pragma once
// The one door through which a debugger watches a battle. The battle calls it
// only when one is attached (a null pointer otherwise, so the fast cycle pays
// one predictable test): before each statement a unit runs, at the end of each
// unit's turn and at the end of each click. Whatever the debugger does there
// (pause, look, resume) must leave the battle's outputs as they would be
// without it.

namespace zentrik {
class Battle;

class BattleDebugger {
public:
    virtual ~BattleDebugger() = default;
    // battle.currentUnit is about to run the statement at its program counter;
    // battle.turn.currentStatement holds it as prepared.
    virtual void beforeStatement(Battle& battle) = 0;
    // battle.currentUnit has had its turn of the click.
    virtual void endOfTurn(Battle& battle) = 0;
    // Every unit has had its turn; battle.clickCount counts this click.
    virtual void endOfClick(Battle& battle) = 0;
};

}  // namespace zentrik
