// zentrik-cli scenario, run as a player runs it.

#include <gtest/gtest.h>

#include "support/cli_run.h"
#include "support/game_home.h"

namespace zentrik::test {
namespace {

// Played with the same seed, the scenario and a plain battle must print identical output. So the
// scenario's lines must turn into the lottery arena, the strategy node at column 10 and row 10, a
// 30-click limit, and the units in the order they are listed.
TEST(ScenarioCommand, PlaysTheBattleTheScenarioSetsUp) {
    GameHome home;
    home.program("Pilot.ai", "name Pilot\r\nl:\r\ngoto l\r\n");
    home.program("Scout.ai", "name Scout\r\nl:\r\ngosub s\r\ngoto l\r\ns:\r\nreturn\r\n");
    // Written in capitals: the scenario reads everything in lower case and the runner finds the files again.
    const std::string scenario = home.write("Duel.scn", "title=Duel\r\nUNIT=Pilot.ai\r\nunit=Scout.ai\r\n"
                                                        "positionstrategynodex=10\r\npositionstrategynodey=10\r\n"
                                                        "clicklimit=30\r\nmapbackbmp=Lottery Field\r\n");
    const CliRun played = runCli({"scenario", "--home", home.path().string(), "--seed", "5", scenario});
    ASSERT_EQ(played.status, 0) << played.err;
    const CliRun battle = runCli({"battle", "--home", home.path().string(), "--seed", "5", "--map", GameHome::kLotteryMap,
                                  "--set", "clickLimit=30", "--set", "positionNode=1", "--set", "nodeColumn=10", "--set",
                                  "nodeRow=10", home.at("Pilot.ai"), home.at("Scout.ai")});
    ASSERT_EQ(battle.status, 0) << battle.err;
    EXPECT_EQ(played.out, battle.out);
    // "#01 Pilot" shows that the capitalised UNIT line still became unit 1.
    EXPECT_NE(played.out.find("#01 Pilot"), std::string::npos);
}

TEST(ScenarioCommand, RefusalsAndBadCommandLines) {
    GameHome home;
    const std::string h = home.path().string();
    const std::string empty = home.write("empty.scn", "title=Nobody\r\n");
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string err;
    };
    // No scenario file, two of them, or a negative seed are usage errors with status 2. An
    // unreadable scenario, or one without any unit line, fails with status 1. No case prints
    // anything on stdout.
    const std::vector<Case> cases = {
        {{"scenario", "--home", h}, 2, "usage"},
        {{"scenario", "--home", h, empty, empty}, 2, "usage"},
        {{"scenario", "--home", h, "--seed", "-1", empty}, 2, "usage"},
        {{"scenario", "--home", h, home.at("none.scn")}, 1, "cannot be read"},
        {{"scenario", "--home", h, empty}, 1, "names no program file"},
    };
    for (const Case& c : cases) {
        const CliRun r = runCli(c.args);
        // The last argument names the case in a failure message.
        EXPECT_EQ(r.status, c.status) << c.args.back();
        EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
        EXPECT_TRUE(r.out.empty());
    }
}

}  // namespace
}  // namespace zentrik::test
