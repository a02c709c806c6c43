#include <gtest/gtest.h>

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

}  // namespace
}  // namespace zentrik::test
