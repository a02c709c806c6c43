#pragma once
// A debugging session on one battle: the player's breakpoints (a unit's line,
// perhaps only when a condition holds) and where the battle is to stand still
// next (before the next statement, at the end of the turn or the click under
// way, at the end of click N). The battle's stepper asks it at each of those
// points; when it says stand still, the step returns with the stop, and the
// front end (the desktop game's panel, the terminal) reads any unit and tells
// the session how to go on before it steps again. Standing still never
// changes what the battle produces.

#include <cstdint>
#include <optional>
#include <vector>

#include "language/break_condition.h"

namespace zentrik {
class Battle;
class DebugSession;

enum class PauseReason { Breakpoint, Statement, Turn, Click, ClickReached };

struct DebugPause {
    PauseReason reason = PauseReason::Statement;
    int unit = 0;        // the unit about to run a statement or whose turn ended; 0 at a click's end
    int line = 0;        // the line it is about to run, 0 at a turn's or a click's end
    int breakpoint = 0;  // the breakpoint that stopped it
};

// A front end that answers each stop as it comes, for a battle played to
// its end by a loop of steps (the terminal, tests).
class DebugFrontEnd {
public:
    virtual ~DebugFrontEnd() = default;
    // The battle stands still. Return once the session has been told how to
    // go on; returning without a word runs on to the next breakpoint.
    virtual void paused(DebugSession& session, Battle& battle, const DebugPause& pause) = 0;
};

struct Breakpoint {
    int id = 0;
    int unit = 0;
    int line = 0;
    std::optional<BreakCondition> condition;
};

class DebugSession final {
public:
    // A new session stands still before the first statement of the battle.
    DebugSession() = default;

    // Gives the new breakpoint's number (1, 2, ... never reused).
    int addBreakpoint(int unit, int line, std::optional<BreakCondition> condition = std::nullopt);
    bool deleteBreakpoint(int id);
    const std::vector<Breakpoint>& breakpoints() const { return breakpoints_; }

    // How to go on; breakpoints stop the battle on the way in every case.
    void resume();                       // to the next breakpoint
    void stepStatement();                // before the next statement any unit runs
    void stepTurn();                     // at the end of the turn under way
    void stepClick();                    // at the end of the click under way
    void runToClick(int32_t click);      // at the end of click `click`
    // Stops pausing and ends the battle at the end of its click, as quitting does.
    void quit();
    bool quitting() const { return quitting_; }

    // Whether the battle stands still here; the stop is then pause().
    bool beforeStatement(Battle& battle);
    bool endOfTurn(Battle& battle);
    bool endOfClick(Battle& battle);
    // Where the battle stood still last.
    const DebugPause& pause() const { return pause_; }

private:
    enum class StopAt { Nothing, Statement, Turn, Click, ClickNumber };

    bool stop(const DebugPause& pause);
    const Breakpoint* breakpointHit(Battle& battle) const;

    DebugPause pause_;
    std::vector<Breakpoint> breakpoints_;
    int nextId_ = 1;
    StopAt stopAt_ = StopAt::Statement;
    int32_t stopClick_ = 0;
    bool quitting_ = false;
};

}  // namespace zentrik
