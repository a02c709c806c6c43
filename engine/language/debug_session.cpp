// The session's stops. A stop first forgets where to stop next, so a front
// end that steps on without a word lets the battle run on to the next
// breakpoint instead of standing still forever.

#include "language/debug_session.h"

#include <algorithm>

#include "core/battle.h"

namespace zentrik {

// Ids rise by one per call and deletions never lower nextId_, so an id is never reused within a
// session; several breakpoints may share a line.
int DebugSession::addBreakpoint(int unit, int line, std::optional<BreakCondition> condition) {
    breakpoints_.push_back({nextId_, unit, line, std::move(condition)});
    return nextId_++;
}

bool DebugSession::deleteBreakpoint(int id) {
    // Removes every breakpoint with this id; an unknown id returns false and changes nothing.
    const auto gone = std::remove_if(breakpoints_.begin(), breakpoints_.end(), [id](const Breakpoint& p) { return p.id == id; });
    const bool found = gone != breakpoints_.end();
    breakpoints_.erase(gone, breakpoints_.end());
    return found;
}

void DebugSession::resume() { stopAt_ = StopAt::Nothing; }
void DebugSession::stepStatement() { stopAt_ = StopAt::Statement; }
void DebugSession::stepTurn() { stopAt_ = StopAt::Turn; }
void DebugSession::stepClick() { stopAt_ = StopAt::Click; }

void DebugSession::runToClick(int32_t click) {
    stopAt_ = StopAt::ClickNumber;
    stopClick_ = click;
}

// Besides stopping, quitting drops every breakpoint, so no later statement can pause.
void DebugSession::quit() {
    quitting_ = true;
    stopAt_ = StopAt::Nothing;
    breakpoints_.clear();
}

const Breakpoint* DebugSession::breakpointHit(Battle& b) const {
    const int unit = b.currentUnit, line = b.cur().program.programCounter;
    // Returns the first breakpoint, in order of adding, on this unit and line whose condition is
    // absent or holds.
    for (const Breakpoint& p : breakpoints_)
        if (p.unit == unit && p.line == line && (!p.condition || conditionHolds(b, unit, *p.condition))) return &p;
    return nullptr;
}

// Always returns true, so callers can chain it after a test with &&.
bool DebugSession::stop(const DebugPause& at) {
    stopAt_ = StopAt::Nothing;
    pause_ = at;
    return true;
}

bool DebugSession::beforeStatement(Battle& b) {
    // Without breakpoints or a statement step, no breakpoint lookup is needed.
    if (breakpoints_.empty() && stopAt_ != StopAt::Statement) return false;
    const int line = b.cur().program.programCounter;
    // A breakpoint takes precedence over a statement step and is reported with its id.
    if (const Breakpoint* hit = breakpointHit(b)) return stop({PauseReason::Breakpoint, b.currentUnit, line, hit->id});
    if (stopAt_ == StopAt::Statement) return stop({PauseReason::Statement, b.currentUnit, line, 0});
    return false;
}

bool DebugSession::endOfTurn(Battle& b) {
    return stopAt_ == StopAt::Turn && stop({PauseReason::Turn, b.currentUnit, 0, 0});
}

bool DebugSession::endOfClick(Battle& b) {
    if (stopAt_ == StopAt::Click) return stop({PauseReason::Click, 0, 0, 0});
    // Uses >=, so a target click that has already passed stops at the very next end of a click.
    if (stopAt_ == StopAt::ClickNumber && b.clickCount >= stopClick_) return stop({PauseReason::ClickReached, 0, 0, 0});
    return false;
}

}  // namespace zentrik
