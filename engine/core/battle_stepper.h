#pragma once
// A battle you step: built on a battle that holds its set-up, it plays the
// battle a step at a time and hands control back at the point it was asked
// for: before the next statement any unit runs, at the end of a unit's turn,
// at the end of a click, or at the end of the battle; sooner when the
// debugging session attached to it stands still (a breakpoint, a step the
// player asked for) or when the battle asks the player a question (a guarded
// program's password when its unit is debugged), which it stands at until
// answered. Between two steps the front end draws, plays, reads the battle
// and the session, answers, cancels; nothing in the battle waits on it.
// Stepping in any pattern gives the battle the same outputs as one run to
// the end.

#include <optional>
#include <string>

#include "core/battle_driver.h"
#include "core/click_loop.h"
#include "language/battle_debugger.h"
#include "language/debug_session.h"

namespace zentrik {
class Battle;

// How far a step goes at most.
enum class StepTo { Statement, Turn, Click, End };

// Where a step stopped.
enum class StopKind {
    Statement,  // before a statement: battle.currentUnit's at its program counter
    TurnEnd,    // battle.currentUnit has had its turn
    ClickEnd,   // every unit has had its turn of battle.clickCount
    Pause,      // the debugging session stands still (its pause())
    Question,   // the battle waits for answer(); question() asks it
    End,        // the battle is over (outcome())
};

struct BattleStop {
    StopKind kind = StopKind::End;
    DebugPause pause;  // for a Pause: where and why the session stood still
};

class BattleStepper final : private BattleDebugger {
public:
    explicit BattleStepper(Battle& battle);
    ~BattleStepper() override;
    BattleStepper(const BattleStepper&) = delete;
    BattleStepper& operator=(const BattleStepper&) = delete;

    // The debugging session that may hold the battle still; it outlives the stepper.
    void attach(DebugSession& session) { session_ = &session; }
    DebugSession* session() const { return session_; }

    // Plays on until `until` or an earlier stop. The first step sets the
    // battle up; a battle that cannot start is over at once.
    BattleStop step(StepTo until);

    // The question the battle stands at, while it stands at one.
    std::optional<std::string> question() const;
    // The player's answer to the question (nothing: cancelled); the next step goes on with it.
    void answer(std::optional<std::string> entry);

    bool over() const { return state_ == State::Over; }
    // How the battle ended, once it is over.
    StartOutcome outcome() const { return outcome_; }
    Battle& battle() const { return battle_; }

private:
    enum class State { NotStarted, Running, Over };

    bool watching() const;
    bool waitingForAnswer() const;
    bool beforeStatement(Battle& battle) override;
    bool endOfTurn(Battle& battle) override;
    bool endOfClick(Battle& battle) override;

    Battle& battle_;
    DebugSession* session_ = nullptr;
    State state_ = State::NotStarted;
    StartOutcome outcome_ = StartOutcome::Completed;
    ClickLoopPosition position_;
    StepTo until_ = StepTo::End;
    StopKind watched_ = StopKind::Statement;  // what the watcher stopped for
};

// Plays the battle to its end as a loop of steps: `frontEnd` answers each
// stop of the attached session, the host each question.
StartOutcome playToEnd(BattleStepper& stepper, DebugFrontEnd* frontEnd = nullptr);

}  // namespace zentrik
