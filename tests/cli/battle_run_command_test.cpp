// zentrik-cli battle with more than one battle requested: a multiple-battle run.

#include <gtest/gtest.h>

#include "support/cli_run.h"
#include "support/game_home.h"

namespace zentrik::test {
namespace {

// Runs four battles of two looping programs in one command, first with one job and then with two.
// stdout must list every battle and then the multiple-battle table, and stdout and the JSON file
// must be the same for both job counts.
TEST(BattleRunCommand, EveryBattleThenTheRunTableTheSameOnAnyNumberOfCores) {
    GameHome home;
    const std::string a = home.program("alpha.ai", "name Alpha\r\nauthor Ann\r\nl:\r\ngoto l\r\n");
    const std::string b = home.program("beta.ai", "name Beta\r\nauthor Bo\r\nl:\r\ngoto l\r\n");
    // Only --jobs and the JSON file name change between calls. The seed, map and node settings
    // stay fixed, so both runs play the same battles.
    auto run = [&](const std::string& jobs) {
        return runCli({"battle", "--home", home.path().string(), "--seed", "4", "--map", GameHome::kLotteryMap, "--set",
                       "battlesRequested=4", "--set", "clickLimit=30", "--set", "positionNode=1", "--set", "nodeColumn=10",
                       "--set", "nodeRow=10", "--jobs", jobs, "--json", home.at("run" + jobs + ".json"), a, b});
    };
    const CliRun one = run("1");
    ASSERT_EQ(one.status, 0) << one.err;
    for (int k = 1; k <= 4; ++k) {
        EXPECT_NE(one.out.find("\r\nBattle: " + std::to_string(k) + " of 4\r\n"), std::string::npos) << k;
        EXPECT_TRUE(std::filesystem::exists(home.path() / ("3DBattle-" + std::to_string(k) + ".dat"))) << k;
    }
    // The program name and author are searched for from the table's heading onward, so they must
    // be found in the run table and not in a single battle's report.
    const std::size_t table = one.out.find("\r\nMultiple battle results: 4 battles\r\n");
    ASSERT_NE(table, std::string::npos);
    EXPECT_NE(one.out.find("#01 Alpha", table), std::string::npos);
    EXPECT_NE(one.out.find("Bo", table), std::string::npos);

    const CliRun two = run("2");
    EXPECT_EQ(two.out, one.out);
    EXPECT_EQ(readFile(home.at("run2.json")), readFile(home.at("run1.json")));
    EXPECT_NE(readFile(home.at("run1.json")).find("\"totals\": ["), std::string::npos);
}

TEST(BattleRunCommand, BadJobCounts) {
    GameHome home;
    const std::string a = home.program("alpha.ai", "l:\r\ngoto l\r\n");
    // Zero, a non-number and a negative count must each exit with status 2.
    for (const char* jobs : {"0", "x", "-2"}) {
        const CliRun r = runCli({"battle", "--home", home.path().string(), "--jobs", jobs, a});
        EXPECT_EQ(r.status, 2) << jobs;
    }
}

}  // namespace
}  // namespace zentrik::test
