#include "core/battle_stepper.h"

#include "core/battle.h"
#include "language/debugging.h"

namespace zentrik {

BattleStepper::BattleStepper(Battle& battle) : battle_(battle) {}

BattleStepper::~BattleStepper() {
    if (battle_.debugger == this) battle_.debugger = nullptr;
}

// The battle is watched only when a step may end before it does, or when the
// marked unit may ask for its password: otherwise the statements run on the
// fast path untouched.
bool BattleStepper::watching() const {
    return until_ != StepTo::End || session_ != nullptr || battle_.settings.debugOn;
}

bool BattleStepper::waitingForAnswer() const {
    return state_ == State::Running && battle_.turn.standing && !battle_.turn.passwordEntry && asksForPassword(battle_);
}

BattleStop BattleStepper::step(StepTo until) {
    Battle& b = battle_;
    if (state_ == State::Over) return {};
    if (state_ == State::NotStarted) {
        if (const std::optional<StartOutcome> refused = setUpBattle(b)) {
            outcome_ = *refused;
            state_ = State::Over;
            return {};
        }
        state_ = State::Running;
    }
    if (session_ != nullptr && session_->quitting()) b.quitRequested = true;
    if (b.quitRequested && position_.started && !position_.inClick) {
        // Asked between two clicks: the battle ends with the click before.
        outcome_ = StartOutcome::Quit;
        state_ = State::Over;
        return {};
    }
    if (waitingForAnswer()) return {StopKind::Question, {}};
    until_ = until;
    b.debugger = watching() ? this : nullptr;
    const ClickLoopStop stop = runClicks(b, position_);
    b.debugger = nullptr;
    switch (stop) {
        case ClickLoopStop::Statement:
        case ClickLoopStop::TurnEnd:
        case ClickLoopStop::ClickEnd:
            if (watched_ == StopKind::Pause) return {StopKind::Pause, session_->pause()};
            return {watched_, {}};
        case ClickLoopStop::Quit: outcome_ = StartOutcome::Quit; break;
        case ClickLoopStop::End:
            finishBattle(b);
            outcome_ = StartOutcome::Completed;
            break;
    }
    state_ = State::Over;
    return {};
}

std::optional<std::string> BattleStepper::question() const {
    if (!waitingForAnswer()) return std::nullopt;
    return std::string(kPasswordQuestion);
}

void BattleStepper::answer(std::optional<std::string> entry) { battle_.turn.passwordEntry.emplace(std::move(entry)); }

// The session is asked first at every point, so that a stop it was told to
// make is made even where the step would stop anyway; a question comes after
// both, and is asked again if the battle is stepped on unanswered.
bool BattleStepper::beforeStatement(Battle& b) {
    if (session_ != nullptr && session_->beforeStatement(b)) {
        watched_ = StopKind::Pause;
        return true;
    }
    if (until_ == StepTo::Statement) {
        watched_ = StopKind::Statement;
        return true;
    }
    if (!b.turn.passwordEntry && asksForPassword(b)) {
        watched_ = StopKind::Question;
        return true;
    }
    return false;
}

bool BattleStepper::endOfTurn(Battle& b) {
    if (session_ != nullptr && session_->endOfTurn(b)) {
        watched_ = StopKind::Pause;
        return true;
    }
    watched_ = StopKind::TurnEnd;
    return until_ == StepTo::Turn;
}

bool BattleStepper::endOfClick(Battle& b) {
    if (session_ != nullptr && session_->endOfClick(b)) {
        watched_ = StopKind::Pause;
        return true;
    }
    watched_ = StopKind::ClickEnd;
    return until_ == StepTo::Click;
}

StartOutcome playToEnd(BattleStepper& stepper, DebugFrontEnd* frontEnd) {
    Battle& b = stepper.battle();
    for (;;) {
        const BattleStop stop = stepper.step(StepTo::End);
        switch (stop.kind) {
            case StopKind::End: return stepper.outcome();
            case StopKind::Question: stepper.answer(b.host.askLine(*stepper.question())); break;
            case StopKind::Pause:
                if (frontEnd != nullptr) frontEnd->paused(*stepper.session(), b, stop.pause);
                break;
            default: break;
        }
    }
}

}  // namespace zentrik
