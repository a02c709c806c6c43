#pragma once
// The one door through which a watcher (the battle's stepper, and through it
// a debugging session) looks at a battle as it runs. The battle calls it only
// when one is attached (a null pointer otherwise, so the fast cycle pays one
// predictable test): before each statement a unit runs, at the end of each
// unit's turn and at the end of each click. Each call answers whether the
// battle is to stand still there; standing still hands control back to
// whoever steps the battle, and going on later must leave the battle's
// outputs as they would be without the stop.

namespace zentrik {
class Battle;

class BattleDebugger {
public:
    virtual ~BattleDebugger() = default;
    // battle.currentUnit is about to run the statement at its program counter;
    // battle.turn.currentStatement holds it as prepared.
    virtual bool beforeStatement(Battle& battle) = 0;
    // battle.currentUnit has had its turn of the click.
    virtual bool endOfTurn(Battle& battle) = 0;
    // Every unit has had its turn; battle.clickCount counts this click.
    virtual bool endOfClick(Battle& battle) = 0;
};

}  // namespace zentrik
