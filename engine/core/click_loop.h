#pragma once
// One battle from its first click to its results: the unit turns in
// unit-number order, the per-click upkeep and the end tests. It runs until
// the battle's watcher asks it to stand still (before a statement, at the end
// of a turn or of a click) or the battle is over, and goes on from where it
// stood when run again.

namespace zentrik {
class Battle;

// Where the click loop stands between two runs.
struct ClickLoopPosition {
    bool started = false;   // the first click's start is done
    bool inClick = false;   // a click is under way (its turns are not all had)
    bool turnDone = false;  // it stands at the end of battle.currentUnit's turn
    int tenClickCounter = 0;
};

enum class ClickLoopStop {
    Statement,  // before a statement (battle.turn.standing)
    TurnEnd,    // at the end of battle.currentUnit's turn
    ClickEnd,   // at the end of a click
    Quit,       // the user asked to quit: the battle ended with its click
    End,        // the battle is over and its results are written
};

// Runs the battle whose arena is built and whose programs are loaded from
// `at` on; the results are written when it ends.
ClickLoopStop runClicks(Battle& battle, ClickLoopPosition& at);

}  // namespace zentrik
