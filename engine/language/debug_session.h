#pragma once
// A debugging session on one battle: the player's breakpoints (a unit's line,
// perhaps only when a condition holds) and where the battle is to stand still
// next (before the next statement, at the end of the turn or the click under
// way, at the end of click N). When it stands still, the front end (the
// desktop game's panel, the terminal) is asked what to do and may read any
// unit meanwhile; the battle goes on when it returns. Standing still never
// changes what the battle produces.

#include <cstdint>
#include <optional>
#include <vector>

#include "language/battle_debugger.h"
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

class DebugSession final : public BattleDebugger {
public:
    // A new session stands still before the first statement of the battle.
    explicit DebugSession(DebugFrontEnd& frontEnd) : frontEnd_(frontEnd) {}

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

    void beforeStatement(Battle& battle) override;
    void endOfTurn(Battle& battle) override;
    void endOfClick(Battle& battle) override;

private:
    enum class StopAt { Nothing, Statement, Turn, Click, ClickNumber };

    void pause(Battle& battle, const DebugPause& pause);
    const Breakpoint* breakpointHit(Battle& battle) const;

    DebugFrontEnd& frontEnd_;
    std::vector<Breakpoint> breakpoints_;
    int nextId_ = 1;
    StopAt stopAt_ = StopAt::Statement;
    int32_t stopClick_ = 0;
    bool quitting_ = false;
};

}  // namespace zentrik
