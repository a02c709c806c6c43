// The ladder file: programs and their versions, the schedule, and a finished
// game written once with its ratings.

#include <gtest/gtest.h>

#include "ladder_store.h"
#include "util/sha256.h"
#include "support/test_battle.h"

namespace zentrik::store {
namespace {

class LadderStoreTest : public ::testing::Test {
protected:
    test::TempDir dir;
    std::filesystem::path file = dir.path() / "ladder.db";
    LadderSetup setup{"/games", "abc", 2, {{"Node Field", "Node Field.map", "f00d"}}, {{"clickLimit", "30"}}};
};

TEST_F(LadderStoreTest, KeepsItsSetupAndEveryProgramVersion) {
    {
        LadderStore ladder = LadderStore::create(file, setup);
        EXPECT_EQ(ladder.addProgram("pike.ai", "/p/pike.ai", "one"), LadderStore::Added::New);
        EXPECT_EQ(ladder.addProgram("pike.ai", "/p/pike.ai", "one"), LadderStore::Added::Unchanged);
        EXPECT_EQ(ladder.addProgram("rook.ai", "/p/rook.ai", "rook"), LadderStore::Added::New);
        EXPECT_EQ(ladder.addProgram("pike.ai", "/q/pike.ai", "two"), LadderStore::Added::NewVersion);
    }
    LadderStore ladder = LadderStore::open(file);
    EXPECT_EQ(ladder.setup().home, "/games");
    EXPECT_EQ(ladder.setup().group, 2);
    ASSERT_EQ(ladder.setup().maps.size(), 1u);
    EXPECT_EQ(ladder.setup().maps[0].sha256, "f00d");
    EXPECT_EQ(ladder.setup().settings, setup.settings);
    const std::vector<LadderProgram> programs = ladder.programs();
    ASSERT_EQ(programs.size(), 3u);
    EXPECT_EQ(programs[0].version, 1);
    EXPECT_FALSE(programs[0].current);  // replaced by version 2
    EXPECT_TRUE(programs[1].current);
    EXPECT_EQ(programs[2].version, 2);
    EXPECT_EQ(programs[2].bytes, "two");
    EXPECT_EQ(programs[2].file, "/q/pike.ai");
    EXPECT_EQ(programs[2].sha256, sha256Hex("two"));
}

TEST_F(LadderStoreTest, AFinishedGameIsWrittenOnceWithItsRatings) {
    LadderStore ladder = LadderStore::create(file, setup);
    ladder.addProgram("a.ai", "a.ai", "a");
    ladder.addProgram("b.ai", "b.ai", "b");
    EXPECT_EQ(ladder.nextSeed(), 1);
    const std::vector<LadderGame> games = ladder.schedule(matchGames({1, 2}, ladder.nextSeed(), 1));
    ASSERT_EQ(games.size(), 2u);
    EXPECT_EQ(ladder.nextSeed(), 2);
    EXPECT_EQ(ladder.pendingGames().size(), 2u);

    EXPECT_TRUE(ladder.recordGame(games[1].id, {{2, 900, 1}, {1, 100, 2}}, "cafe"));
    EXPECT_FALSE(ladder.recordGame(games[1].id, {{2, 900, 1}, {1, 100, 2}}, "cafe"));  // never twice
    const std::vector<LadderGame> pending = ladder.pendingGames();
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0].id, games[0].id);
    EXPECT_EQ(ladder.game(games[1].id)->scriptSha256, "cafe");
    EXPECT_EQ(ladder.game(games[1].id)->spec.seats, (std::vector<int>{2, 1}));

    const std::vector<Rating> expected = rateBattle({Rating{}, Rating{}}, {1, 2});
    const std::vector<LadderProgram> programs = ladder.programs();
    EXPECT_DOUBLE_EQ(programs[1].rating.mu, expected[0].mu);
    EXPECT_DOUBLE_EQ(programs[0].rating.sigma, expected[1].sigma);
    EXPECT_EQ(programs[0].games, 1);
    const std::vector<GameRecord> records = ladder.finishedRecords();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].entries[0].program, 2);
    EXPECT_EQ(records[0].entries[0].score, 900);
    EXPECT_EQ(ladder.ratingHistory().size(), 2u);
}

TEST_F(LadderStoreTest, WrongFilesAreErrors) {
    LadderStore::create(file, setup);
    EXPECT_THROW(LadderStore::create(file, setup), StoreError);  // never overwrites
    EXPECT_THROW(LadderStore::open(dir.path() / "missing.db"), StoreError);
    EXPECT_THROW(LadderStore::open(dir.write("text.db", "not a database at all, just some text")), StoreError);
}

}  // namespace
}  // namespace zentrik::store
