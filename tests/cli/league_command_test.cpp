// zentrik-cli league and league-merge, run as a player runs them.

#include <gtest/gtest.h>

#include "support/cli_run.h"
#include "support/game_home.h"

namespace zentrik::test {
namespace {

// Each test gets a fresh GameHome holding three programs that only loop, so no battle ends before
// its click limit. league() builds one command line: fixed battle settings first, then the test's
// own options, then the program files last.
class LeagueCommand : public ::testing::Test {
protected:
    GameHome home;
    std::vector<std::string> files;
    // The programs are written as pike, quill and rook, and files keeps that order.
    // AGameIsTheBattleTheBattleCommandPlays relies on it: there files[0] and files[1] are pike and
    // quill.
    void SetUp() override {
        for (const char* name : {"pike", "quill", "rook"})
            files.push_back(home.program(std::string(name) + ".ai", std::string("name ") + name + "\r\nl:\r\ngoto l\r\n"));
    }
    // The league of the four programs on the lottery arena, short battles, and `more` options.
    CliRun league(std::vector<std::string> more) {
        // The map, seeds and --set values here must match the ones
        // AGameIsTheBattleTheBattleCommandPlays passes to battle, or the two scores it compares
        // would come from different battles.
        std::vector<std::string> args = {"league", "--home", home.path().string(), "--map", GameHome::kLotteryMap,
                                         "--seeds", "2", "--set", "clickLimit=30", "--set", "positionNode=1",
                                         "--set", "nodeColumn=10", "--set", "nodeRow=10"};
        args.insert(args.end(), more.begin(), more.end());
        args.insert(args.end(), files.begin(), files.end());
        return runCli(args);
    }
};

// Three programs in pairs give 3 pairings; 3 pairings × 2 seeds × 1 map = 6 battles, which is the
// count the header must show.
TEST_F(LeagueCommand, TheSameRankingOnOneCoreOnTwoAndFromSlices) {
    const CliRun one = league({"--jobs", "1"});
    ASSERT_EQ(one.status, 0) << one.err;
    EXPECT_TRUE(one.out.starts_with("League: 3 programs in groups of 2, 1 map, 2 seeds: 6 battles\n")) << one.out;
    EXPECT_NE(one.out.find("95% confidence interval by the Wilson score method"), std::string::npos);
    for (const char* name : {"pike.ai", "quill.ai", "rook.ai"}) EXPECT_NE(one.out.find(name), std::string::npos);
    EXPECT_TRUE(one.err.empty()) << one.err;  // no progress display when stderr is not a terminal

    const CliRun two = league({"--jobs", "2"});
    // Two workers must print exactly the bytes one worker prints, so results cannot depend on the
    // order in which games finish.
    EXPECT_EQ(two.out, one.out);

    std::vector<std::string> merge = {"league-merge"};
    std::string allSlices;
    // The 6 games are split into three slices. The missing-slice check below shows each slice
    // holds 2 games.
    for (int shard = 1; shard <= 3; ++shard) {
        const CliRun slice = league({"--jobs", "2", "--shard", std::to_string(shard) + "/3"});
        ASSERT_EQ(slice.status, 0) << slice.err;
        EXPECT_TRUE(slice.out.starts_with("{\"league\":1,")) << slice.out;
        merge.push_back(home.write("slice" + std::to_string(shard) + ".jsonl", slice.out));
        // Prepending builds the combined file in the order 3, 2, 1, so the single-file merge also
        // shows that slice order does not change the ranking.
        allSlices = slice.out + allSlices;
    }
    const CliRun merged = runCli(merge);
    ASSERT_EQ(merged.status, 0) << merged.err;
    EXPECT_EQ(merged.out, one.out);
    EXPECT_EQ(runCli({"league-merge", home.write("all.jsonl", allSlices)}).out, one.out);  // slices in one file

    // Dropping slice 3 leaves 2 of the 6 games uncovered. The command line itself is well formed,
    // so the refusal is status 1, not the usage status 2.
    merge.pop_back();  // one slice short
    const CliRun missing = runCli(merge);
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("2 of 6 games are missing"), std::string::npos) << missing.err;
}

TEST_F(LeagueCommand, AGameIsTheBattleTheBattleCommandPlays) {
    const CliRun slice = league({"--shard", "1/6"});  // game 0 alone: pike and quill, seed 1
    ASSERT_EQ(slice.status, 0) << slice.err;
    // The same settings as league(), with seed 1 and the first two files, should reproduce that
    // one game; its result goes to game.json.
    const CliRun battle = runCli({"battle", "--home", home.path().string(), "--map", GameHome::kLotteryMap, "--seed", "1",
                                  "--set", "clickLimit=30", "--set", "positionNode=1", "--set", "nodeColumn=10", "--set",
                                  "nodeRow=10", "--json", home.at("game.json"), files[0], files[1]});
    ASSERT_EQ(battle.status, 0) << battle.err;
    const std::string json = readFile(home.at("game.json"));
    for (const std::string& unit : {std::string("{\"program\":0,"), std::string("{\"program\":1,")}) {
        const std::size_t at = slice.out.find(unit);
        ASSERT_NE(at, std::string::npos) << slice.out;
        // The 8 skips the eight characters of "score": to reach the number. The value ends at the
        // next comma.
        const std::size_t score = slice.out.find("\"score\":", at) + 8;
        const std::string value = slice.out.substr(score, slice.out.find(',', score) - score);
        // The battle's JSON puts a space after the colon and the slice's does not, so the value is
        // searched for again in the battle's own form.
        EXPECT_NE(json.find("\"score\": " + value + ","), std::string::npos) << value << "\n" << json;
    }
}

TEST_F(LeagueCommand, BadCommandLines) {
    const std::string h = home.path().string();
    // Usage errors, each exiting 2 with nothing on stdout: one program alone; group 1; group 3
    // with only two programs; zero seeds; shards 0/2, 3/2 and a non-number; zero jobs; an unknown
    // map, setting or option; and league-merge with no file or with an option it does not take.
    const std::vector<std::vector<std::string>> cases = {
        {"league", "--home", h, files[0]},
        {"league", "--home", h, "--group", "1", files[0], files[1]},
        {"league", "--home", h, "--group", "3", files[0], files[1]},
        {"league", "--home", h, "--seeds", "0", files[0], files[1]},
        {"league", "--home", h, "--shard", "0/2", files[0], files[1]},
        {"league", "--home", h, "--shard", "3/2", files[0], files[1]},
        {"league", "--home", h, "--shard", "half", files[0], files[1]},
        {"league", "--home", h, "--jobs", "0", files[0], files[1]},
        {"league", "--home", h, "--map", "No Such Map", files[0], files[1]},
        {"league", "--home", h, "--set", "bogus=1", files[0], files[1]},
        {"league", "--home", h, "--bogus", "1", files[0], files[1]},
        {"league-merge"},
        {"league-merge", "--jobs", "2"},
    };
    for (const std::vector<std::string>& args : cases) {
        const CliRun r = runCli(args);
        EXPECT_EQ(r.status, 2) << args[3];
        EXPECT_TRUE(r.out.empty());
    }
    // A command line that parses but names a file that cannot be loaded fails with status 1, which
    // keeps it apart from usage errors.
    const CliRun gone = runCli({"league", "--home", h, files[0], home.at("gone.ai")});
    EXPECT_EQ(gone.status, 1);
    EXPECT_NE(gone.err.find("A.I. File corruption detected or file not found: "), std::string::npos);
    // A program file is not slice output, so league-merge refuses it while reading, with status 1.
    const CliRun notSlice = runCli({"league-merge", files[0]});
    EXPECT_EQ(notSlice.status, 1);
}

}  // namespace
}  // namespace zentrik::test
