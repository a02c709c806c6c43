// Stopping a battle through its front door while it plays, as the desktop
// game's Escape key and its quit do between two steps.

#include <gtest/gtest.h>

#include "core/battle_stepper.h"
#include "support/game_home.h"

namespace zentrik::test {
namespace {

TEST(BattleStop, AStopOrAQuitEndsTheBattleAtTheClickItCameIn) {
    const struct {
        const char* name;
        bool quit;
        StartOutcome outcome;
    } cases[] = {
        {"stop", false, StartOutcome::Completed},
        {"quit", true, StartOutcome::Quit},
    };
    for (const auto& c : cases) {
        GameHome home;
        RecordingHost host;
        const std::vector<std::string> files = {home.program("a.ai", "name A\r\nl:\r\ngoto l\r\n"),
                                                home.program("b.ai", "name B\r\nl:\r\ngoto l\r\n")};
        Battle battle(home.params, host, home.path(), 3);
        home.setUp(battle, files);  // a battle of 30 clicks
        BattleStepper stepper(battle);
        while (battle.clickCount < 5) ASSERT_EQ(stepper.step(StepTo::Click).kind, StopKind::ClickEnd) << c.name;
        if (c.quit)
            battle.requestQuit();
        else
            battle.requestStop();
        EXPECT_EQ(playToEnd(stepper), c.outcome) << c.name;
        EXPECT_EQ(battle.quitRequested, c.quit) << c.name;
        EXPECT_EQ(battle.clickCount, 5) << c.name;
    }
}

}  // namespace
}  // namespace zentrik::test
