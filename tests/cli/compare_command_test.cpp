// zentrik-cli compare, run as a player runs it: a program against itself, and
// against a copy weakened on purpose.

#include <gtest/gtest.h>

#include "support/cli_run.h"
#include "support/game_home.h"

namespace zentrik::test {
namespace {

class CompareCommand : public ::testing::Test {
protected:
    GameHome home;
    std::string testbed = (home.path() / "testbed").string();
    std::string steady = home.program("steady.ai", "name steady\r\nl:\r\ngoto l\r\n");
    // The same program, except that it blows itself up at once.
    std::string weakened = home.program("weakened.ai", "name steady\r\nself destruct\r\nl:\r\ngoto l\r\n");
    void SetUp() override {
        std::filesystem::create_directory(testbed);
        for (const char* name : {"pike", "quill"})
            home.program(std::string("testbed/") + name + ".ai", std::string("name ") + name + "\r\nl:\r\ngoto l\r\n");
    }
    // On the lottery arena the seed decides who starts on the node.
    CliRun compare(const std::string& newer, const std::string& older, std::vector<std::string> more = {}) {
        std::vector<std::string> args = {"compare", "--home", home.path().string(), "--testbed", testbed,
                                         "--map", GameHome::kLotteryMap, "--set", "clickLimit=30",
                                         "--set", "positionNode=1", "--set", "nodeColumn=10", "--set", "nodeRow=10"};
        args.insert(args.end(), more.begin(), more.end());
        args.push_back(newer);
        args.push_back(older);
        return runCli(args);
    }
};

TEST_F(CompareCommand, AProgramAgainstItselfIsEqual) {
    const CliRun same = compare(steady, steady, {"--max-games", "24", "--jobs", "2"});
    ASSERT_EQ(same.status, 0) << same.err;
    EXPECT_NE(same.out.find("Result: equal: every one of 12 pairs (24 games) ended the same for both versions\n"),
              std::string::npos) << same.out;
    EXPECT_NE(same.out.find("pike.ai"), std::string::npos);
}

TEST_F(CompareCommand, AWeakenedCopyIsWorseAndTheNumbersRepeat) {
    const CliRun worse = compare(weakened, steady, {"--jobs", "1"});
    ASSERT_EQ(worse.status, 0) << worse.err;
    EXPECT_NE(worse.out.find("Result: weakened.ai is worse: log-likelihood ratio"), std::string::npos) << worse.out;
    // The same inputs on more threads give the same numbers.
    EXPECT_EQ(compare(weakened, steady, {"--jobs", "2"}).out, worse.out);
    // The other way round it is better.
    EXPECT_NE(compare(steady, weakened).out.find("Result: steady.ai is better:"), std::string::npos);
    // Too few games to decide: inconclusive, with an estimate of what is still needed.
    const CliRun short_ = compare(weakened, steady, {"--max-games", "4"});
    EXPECT_NE(short_.out.find("Result: inconclusive after 2 pairs (4 games)"), std::string::npos) << short_.out;
}

TEST_F(CompareCommand, BadCommandLines) {
    for (const std::vector<std::string>& more : std::vector<std::vector<std::string>>{
             {"--alpha", "0"}, {"--beta", "0.5"}, {"--margin", "x"}, {"--max-games", "1"}, {"--unknown", "1"}}) {
        const CliRun r = compare(steady, weakened, more);
        EXPECT_EQ(r.status, 2) << more[0];
    }
    const CliRun empty = runCli({"compare", "--home", home.path().string(), "--testbed", home.at("nothing"), steady, weakened});
    EXPECT_EQ(empty.status, 1);
    EXPECT_NE(empty.err.find("no opponents"), std::string::npos) << empty.err;
}

}  // namespace
}  // namespace zentrik::test
