// The ladder file: programs and their versions, the schedule, a finished
// game written once with its ratings, the claims of runners sharing the
// ladder, and files that are not ladders left as they were.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "ladder_store.h"
#include "util/sha256.h"
#include "support/test_battle.h"

namespace zentrik::store {
namespace {

class LadderStoreTest : public ::testing::Test {
protected:
    test::TempDir dir;
    std::filesystem::path file = dir.path() / "ladder.db";
    // The setup written into each new ladder: a home directory, group size 2, one map with its
    // file and hash, and one game setting.
    LadderSetup setup{"/games", "abc", 2, {{"Node Field", "Node Field.map", "f00d"}}, {{"clickLimit", "30"}}};
};

TEST_F(LadderStoreTest, KeepsItsSetupAndEveryProgramVersion) {
    {
        LadderStore ladder = LadderStore::create(file, setup);
        EXPECT_EQ(ladder.addProgram("pike.ai", "/p/pike.ai", "one"), LadderStore::Added::New);
        // The same name with the same file and bytes is Unchanged. A new file and new bytes under
        // a known name add version 2 and keep the old row, which is no longer current.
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
    // Programs come back in the order they were added, old versions included: pike 1, rook, pike
    // 2.
    ASSERT_EQ(programs.size(), 3u);
    EXPECT_EQ(programs[0].version, 1);
    EXPECT_FALSE(programs[0].current);  // replaced by version 2
    EXPECT_TRUE(programs[1].current);
    EXPECT_EQ(programs[2].version, 2);
    EXPECT_EQ(programs[2].bytes, "two");
    EXPECT_EQ(programs[2].file, "/q/pike.ai");
    // The stored hash is taken from the program's bytes.
    EXPECT_EQ(programs[2].sha256, sha256Hex("two"));
}

TEST_F(LadderStoreTest, AFinishedGameIsWrittenOnceWithItsRatings) {
    LadderStore ladder = LadderStore::create(file, setup);
    ladder.addProgram("a.ai", "a.ai", "a");
    ladder.addProgram("b.ai", "b.ai", "b");
    // Seeds start at 1. Scheduling one match of two programs with one seed makes two games, and
    // the next seed moves to 2.
    EXPECT_EQ(ladder.nextSeed(), 1);
    const std::vector<LadderGame> games = ladder.schedule(matchGames({1, 2}, ladder.nextSeed(), 1));
    ASSERT_EQ(games.size(), 2u);
    EXPECT_EQ(ladder.nextSeed(), 2);
    EXPECT_EQ(ladder.pendingGames().size(), 2u);

    EXPECT_TRUE(ladder.recordGame(games[1].id, {{2, 900, 1}, {1, 100, 2}}, "cafe"));
    // A second record for the same id is refused. The single finished record and the two rating
    // points below show it was not applied twice.
    EXPECT_FALSE(ladder.recordGame(games[1].id, {{2, 900, 1}, {1, 100, 2}}, "cafe"));  // never twice
    const std::vector<LadderGame> pending = ladder.pendingGames();
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0].id, games[0].id);
    EXPECT_EQ(ladder.game(games[1].id)->scriptSha256, "cafe");
    // The second game of the match seats the two programs the other way round.
    EXPECT_EQ(ladder.game(games[1].id)->spec.seats, (std::vector<int>{2, 1}));

    // Both programs start from the default rating and program 2 won. So programs[1], id 2, holds
    // the winner's result, and programs[0], id 1, the loser's.
    const std::vector<Rating> expected = rateBattle({Rating{}, Rating{}}, {1, 2});
    const std::vector<LadderProgram> programs = ladder.programs();
    EXPECT_DOUBLE_EQ(programs[1].rating.mu, expected[0].mu);
    EXPECT_DOUBLE_EQ(programs[0].rating.sigma, expected[1].sigma);
    EXPECT_EQ(programs[0].games, 1);
    const std::vector<GameRecord> records = ladder.finishedRecords();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].entries[0].program, 2);
    EXPECT_EQ(records[0].entries[0].score, 900);
    // Each finished game adds one rating point per program in it.
    EXPECT_EQ(ladder.ratingHistory().size(), 2u);
}

TEST_F(LadderStoreTest, WrongFilesAreErrors) {
    LadderStore::create(file, setup);
    EXPECT_THROW(LadderStore::create(file, setup), StoreError);  // never overwrites
    EXPECT_THROW(LadderStore::open(dir.path() / "missing.db"), StoreError);
    EXPECT_THROW(LadderStore::open(dir.write("text.db", "not a database at all, just some text")), StoreError);
}

// Runners sharing a ladder take different games; a claim holds for its time
// unless renewed, and the claims of a process of this machine that is gone
// are free at once.
TEST_F(LadderStoreTest, ClaimsShareTheGamesAndRunOut) {
    LadderStore ladder = LadderStore::create(file, setup);
    ladder.addProgram("a.ai", "a.ai", "a");
    ladder.addProgram("b.ai", "b.ai", "b");
    for (int match = 0; match < 3; ++match) ladder.schedule(matchGames({1, 2}, ladder.nextSeed(), 1));
    const auto ids = [](const std::vector<LadderGame>& games) {
        std::vector<int> list;
        for (const LadderGame& g : games) list.push_back(g.id);
        return list;
    };
    // These runners are on another host and are told apart by process id. Unlike the killed runner
    // below, only claim time ends their claims.
    const LadderRunner first{"elsewhere", 1}, second{"elsewhere", 2};
    const int64_t t = 1000;
    // A claim takes the lowest free ids first, up to the number asked. freeGames counts unfinished
    // games not held by another runner, so the second runner sees 6 − 4 = 2.
    EXPECT_EQ(ids(ladder.claimGames(first, 4, t)), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(ladder.freeGames(second, t), 2);
    EXPECT_EQ(ids(ladder.claimGames(second, 4, t)), (std::vector<int>{5, 6}));
    // Asking for nine at t + 1 returns the first runner's own four, renewed, because 5 and 6 still
    // belong to the second runner.
    EXPECT_EQ(ids(ladder.claimGames(first, 9, t + 1)), (std::vector<int>{1, 2, 3, 4}));  // its own, renewed
    EXPECT_TRUE(ladder.recordGame(1, {{1, 10, 1}, {2, 5, 2}}, "cafe"));

    // The first runner renews its claims as it records games; the second's run out.
    ladder.renewClaims(first, t + kClaimSeconds - 1);
    // Game 1 is finished, so the first runner's free games are its own 2, 3 and 4. The second
    // runner's 5 and 6 stay held until t + kClaimSeconds.
    EXPECT_EQ(ladder.freeGames(first, t + kClaimSeconds - 1), 3);  // its own three
    // At t + kClaimSeconds the second runner's claims from t have run out, so the renewed first
    // runner takes all five unfinished games.
    EXPECT_EQ(ids(ladder.claimGames(first, 9, t + kClaimSeconds)), (std::vector<int>{2, 3, 4, 5, 6}));
    ladder.releaseClaims(first);
    // Once released, all five unfinished games are free again, even at t + 1.
    EXPECT_EQ(ladder.freeGames(second, t + 1), 5);

    // A runner of this machine killed with its claims: they are free at once.
    const pid_t child = fork();
    // The child exits at once and is reaped, so its pid names no live process when it is used as a
    // runner of this machine.
    if (child == 0) _exit(0);
    waitpid(child, nullptr, 0);
    const LadderRunner killed{thisRunner().host, child};
    EXPECT_EQ(ids(ladder.claimGames(killed, 2, t)), (std::vector<int>{2, 3}));
    // The dead runner's claims on 2 and 3 are free although their time has not run out.
    EXPECT_EQ(ids(ladder.claimGames(second, 2, t)), (std::vector<int>{2, 3}));
    // thisRunner() is a live process, so it gets only the games the second runner does not hold.
    EXPECT_EQ(ids(ladder.claimGames(thisRunner(), 9, t)), (std::vector<int>{4, 5, 6}));
}

// Games finished in any order rate as they would in the order of their numbers.
TEST_F(LadderStoreTest, RatingsFollowTheGamesInTheirOrder) {
    // Each run builds a fresh ladder with the same four games, ids 1 to 4, where game 4 is a
    // shared first place. It records them in the given order and returns every program's rating
    // followed by the whole rating history.
    const auto played = [&](const std::filesystem::path& path, const std::vector<int>& order) {
        LadderStore ladder = LadderStore::create(path, setup);
        for (const char* name : {"a.ai", "b.ai", "c.ai"}) ladder.addProgram(name, name, name);
        ladder.schedule({{{1, 2}, 0, 1}, {{2, 3}, 0, 2}, {{1, 3}, 0, 3}, {{3, 1}, 0, 4}});
        const std::vector<std::vector<GameEntry>> results = {
            {{1, 9, 1}, {2, 1, 2}}, {{2, 9, 1}, {3, 1, 2}}, {{1, 1, 2}, {3, 9, 1}}, {{3, 5, 1}, {1, 5, 1}}};
        for (const int id : order) EXPECT_TRUE(ladder.recordGame(id, results[static_cast<std::size_t>(id - 1)], "x"));
        std::vector<std::pair<double, double>> ratings;
        for (const LadderProgram& p : ladder.programs()) ratings.emplace_back(p.rating.mu, p.rating.sigma);
        for (const RatingPoint& r : ladder.ratingHistory()) ratings.emplace_back(r.rating.mu, r.rating.sigma);
        return ratings;
    };
    const auto inTurn = played(dir.path() / "turn.db", {1, 2, 3, 4});
    // Exact comparison: recording out of order must give bit-for-bit the same ratings and history.
    EXPECT_EQ(played(dir.path() / "late.db", {3, 1, 4, 2}), inTurn);
    EXPECT_EQ(played(dir.path() / "back.db", {4, 3, 2, 1}), inTurn);
    // Programs a and b end with different ratings, so the equality above does not compare values
    // that are trivially equal.
    EXPECT_NE(inTurn[0], inTurn[1]);
}

}  // namespace
}  // namespace zentrik::store
