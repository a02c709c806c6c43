#include <gtest/gtest.h>

#include <algorithm>

#include "language/execution_cycle.h"
#include "support/test_battle.h"

namespace zentrik::test {
namespace {

TEST(ExecutionCycle, UnrecognisedStatementIsTracedWithItsLine) {
    TestBattle t;
    t.place(1, 5, 5, 1);
    t.setProgram(1, {"frobnicate"});
    t.battle.unit(1).program.traceOn = 1;
    t.runTurn(1);
    auto trace = t.traceLines();
    ASSERT_GE(trace.size(), 2u);
    EXPECT_EQ(trace[0], "0      0   1   frobnicate");
    EXPECT_EQ(trace[1], "0      0   1   ??? Unrecognized command ??? >>> frobnicate");
}

// A program nests as deep as the unit's stacks go, 50 open if-blocks and 100
// subroutine calls; the statement asking for one more fails and the program
// goes on, on either statement cycle.
TEST(ExecutionCycle, TheFiftyFirstOpenIfBlockFailsAndTheProgramGoesOn) {
    for (const bool literal : {false, true}) {
        SCOPED_TRACE(literal ? "literal" : "fast");
        TestBattle t;
        t.battle.chooseCycle(literal ? CycleKind::Literal : CycleKind::Prepared);
        Unit& u = t.place(1, 5, 5, 1);  // facing north: every header holds
        u.program.traceOn = 1;
        AiProgram& p = t.battle.program(1);
        for (int line = 1; line <= 51; ++line) p.setLine(line, "if facing north then");
        p.setLine(52, "move forward");  // ends the turn before the program starts again
        for (int turn = 0; turn < 7; ++turn) t.runTurn(1);
        EXPECT_EQ(u.program.ifDepth, 50);
        EXPECT_EQ(t.battle.rowOf(u), 4);  // the statement under all fifty headers ran
        const auto texts = t.traceTexts();
        const auto fatal = std::find_if(texts.begin(), texts.end(), [](const std::string& s) {
            return s.rfind("AI #01 Fatal error >> if facing north then", 0) == 0;
        });
        EXPECT_NE(fatal, texts.end());
    }
}

TEST(ExecutionCycle, SubroutinesNestAHundredDeep) {
    for (const bool literal : {false, true}) {
        SCOPED_TRACE(literal ? "literal" : "fast");
        TestBattle t;
        t.battle.chooseCycle(literal ? CycleKind::Literal : CycleKind::Prepared);
        Unit& u = t.place(1, 5, 5, 1);
        u.program.traceOn = 1;
        t.setProgram(1, {"s:", "gosub s", "lay mines on", "return"});
        // The 101st call fails, then a hundred returns empty the stack and one more fails.
        const auto failures = [&t](const std::string& statement) {
            const auto texts = t.traceTexts();
            return std::count(texts.begin(), texts.end(), "AI #01 Fatal error >> " + statement);
        };
        int deepest = 0;
        for (int turn = 0; turn < 60 && failures("return") == 0; ++turn) {
            t.runTurn(1);
            deepest = std::max<int>(deepest, u.program.gosubDepth);
        }
        EXPECT_EQ(deepest, 100);
        EXPECT_EQ(failures("gosub s"), 1);
        EXPECT_EQ(failures("return"), 1);
        EXPECT_EQ(u.layingMines, 1);
    }
}

}  // namespace
}  // namespace zentrik::test
