// zentrik-cli tournament, run as a player runs it.

#include <gtest/gtest.h>

#include "support/cli_run.h"
#include "support/game_home.h"

namespace zentrik::test {
namespace {

// Each test gets five programs that only loop, plus a tbattle.dat list naming them in order.
// tournament() fixes the seed and the battle settings, then appends the test's own arguments.
class TournamentCommand : public ::testing::Test {
protected:
    GameHome home;
    void SetUp() override {
        for (const char* name : {"ash", "birch", "cedar", "dogwood", "elm"})
            home.program(std::string(name) + ".ai", std::string("name ") + name + "\r\nl:\r\ngoto l\r\n");
        // Tests that pass no list file get these five names, in this order, as the first five
        // entries of the winners list.
        home.write("tbattle.dat", "ash.ai\r\nbirch.ai\r\ncedar.ai\r\ndogwood.ai\r\nelm.ai\r\n");
    }
    CliRun tournament(std::vector<std::string> more) {
        std::vector<std::string> args = {"tournament", "--home", home.path().string(), "--seed", "9",
                                         "--set", "clickLimit=30", "--set", "positionNode=1",
                                         "--set", "nodeColumn=10", "--set", "nodeRow=10"};
        args.insert(args.end(), more.begin(), more.end());
        return runCli(args);
    }
};

// Each battle's winner is added to the list as a new entry. Five entries therefore give four
// battles, and the winners list runs to nine lines; a fifth battle must not appear.
TEST_F(TournamentCommand, PrintsEveryBattleAndTheWinnersListTheSameOnAnyNumberOfCores) {
    const CliRun one = tournament({"--map", GameHome::kNodeMap, "--jobs", "1"});
    ASSERT_EQ(one.status, 0) << one.err;
    // The completion notice goes to stderr, so stdout holds only the battles and the list.
    EXPECT_NE(one.err.find("Tournament is Complete"), std::string::npos);
    for (const char* battle : {"\r\nTournament battle 1\r\n", "\r\nTournament battle 4\r\n"})
        EXPECT_NE(one.out.find(battle), std::string::npos) << battle;
    EXPECT_EQ(one.out.find("Tournament battle 5"), std::string::npos);
    EXPECT_NE(one.out.find("\r\nTournament winners list:\r\n  1  ash.ai\r\n  2  birch.ai\r\n  3  cedar.ai\r\n"
                           "  4  dogwood.ai\r\n  5  elm.ai\r\n  6  ash.ai  (winner of battle 1)\r\n"
                           "  7  cedar.ai  (winner of battle 2)\r\n  8  elm.ai  (winner of battle 3)\r\n"
                           "  9  cedar.ai  (winner of battle 4)\r\n"),
              std::string::npos)
        << one.out;
    // Two workers must print exactly what one prints.
    EXPECT_EQ(tournament({"--map", GameHome::kNodeMap, "--jobs", "2"}).out, one.out);

    // Groups of three on the lottery arena, with three workers, must also match the one-worker
    // run.
    const CliRun lottery = tournament({"--map", GameHome::kLotteryMap, "--jobs", "1", "--group", "3"});
    ASSERT_EQ(lottery.status, 0) << lottery.err;
    EXPECT_EQ(tournament({"--map", GameHome::kLotteryMap, "--jobs", "3", "--group", "3"}).out, lottery.out);
}

TEST_F(TournamentCommand, ListsAndBadCommandLines) {
    // With only elm and ash listed, one battle is fought, and its winner becomes entry 3.
    const std::string other = home.write("other.dat", "elm.ai\r\nash.ai\r\n");
    const CliRun listed = tournament({"--map", GameHome::kNodeMap, other});
    ASSERT_EQ(listed.status, 0) << listed.err;
    EXPECT_NE(listed.out.find("  3  elm.ai  (winner of battle 1)"), std::string::npos) << listed.out;

    // An unreadable list still ends with the completion notice on stderr, but the exit status is
    // 1.
    const CliRun missing = tournament({home.at("none.dat")});
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("Tournament is Complete"), std::string::npos);
    EXPECT_NE(missing.err.find("cannot be read"), std::string::npos);

    // Group sizes 0 and 11, a non-numeric seed, zero jobs, an unknown map, two list files and an
    // unknown option are all usage errors, status 2, with nothing printed.
    for (const std::vector<std::string>& more : std::vector<std::vector<std::string>>{
             {"--group", "0"}, {"--group", "11"}, {"--seed", "x"}, {"--jobs", "0"}, {"--map", "No Such Map"},
             {other, other}, {"--bogus", "1"}}) {
        const CliRun r = tournament(more);
        EXPECT_EQ(r.status, 2) << more[0];
        EXPECT_TRUE(r.out.empty());
    }
}

}  // namespace
}  // namespace zentrik::test
