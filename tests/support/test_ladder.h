#pragma once
// A small ladder for the ladder commands' tests: three programs that only
// wait, on both test arenas, in 30-click battles, so a game takes moments
// and the seed and seat order decide who wins.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ladder_store.h"
#include "support/cli_run.h"
#include "support/game_home.h"

namespace zentrik::test {

class TestLadder : public ::testing::Test {
protected:
    GameHome home;
    std::string db = home.at("ladder.db");
    std::vector<std::string> files;
    // The settings every game of the ladder is played with.
    const std::vector<std::string> sets = {"--set", "clickLimit=30", "--set", "positionNode=1",
                                           "--set", "nodeColumn=10", "--set", "nodeRow=10"};

    void SetUp() override {
        for (const char* name : {"pike", "quill", "rook"})
            files.push_back(
                home.program(std::string(name) + ".ai", std::string("name ") + name + "\r\nl:\r\ngoto l\r\n"));
    }
    // The ladder of the three programs on both test arenas, made at `path`.
    void makeLadder(const std::string& path) {
        std::vector<std::string> init = {
            "ladder",          "init", path, "--home", home.path().string(), "--map", GameHome::kLotteryMap, "--map",
            GameHome::kNodeMap};
        init.insert(init.end(), sets.begin(), sets.end());
        const CliRun made = runCli(init);
        ASSERT_EQ(made.status, 0) << made.err;
        std::vector<std::string> add = {"ladder", "add", path};
        add.insert(add.end(), files.begin(), files.end());
        const CliRun added = runCli(add);
        ASSERT_EQ(added.status, 0) << added.err;
        EXPECT_EQ(added.out, "pike.ai: added\nquill.ai: added\nrook.ai: added\n");
    }
    void makeLadder() { makeLadder(db); }
    int finishedGames(const std::string& path) {
        return static_cast<int>(store::LadderStore::open(path).finishedRecords().size());
    }
    int finishedGames() { return finishedGames(db); }
};

}  // namespace zentrik::test
