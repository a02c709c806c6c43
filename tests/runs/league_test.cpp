// Leagues: the order of the games, the slices, the ranking and its interval,
// and slices written out and joined again.

#include "runs/league.h"

#include <gtest/gtest.h>

#include "runs/league_shard.h"
#include "runs/league_table.h"
#include "support/game_home.h"

namespace zentrik::test {
namespace {

LeagueSpec spec(int programs, int maps, int seeds, int group) {
    LeagueSpec s;
    for (int p = 0; p < programs; ++p) s.programs.push_back(std::string(1, static_cast<char>('a' + p)) + ".ai");
    for (int m = 0; m < maps; ++m) s.maps.push_back("Map " + std::to_string(m));
    s.seeds = seeds;
    s.group = group;
    return s;
}

TEST(LeagueGames, EveryGroupOnEveryMapWithEverySeedTheSeatsTurning) {
    // Groups come in ascending order, {0,1}, {0,2}, {1,2}; within a group comes every map, and
    // within a map every seed from 1. Seed 1 seats the group as listed and seed 2 turns it by one
    // seat, so 3 groups × 2 maps × 2 seeds gives these 12 games, numbered from 0.
    const std::vector<LeagueGame> games = leagueGames(spec(3, 2, 2, 2));
    struct Expected {
        std::vector<int> programs;
        int map, seed;
    };
    const Expected expected[] = {
        {{0, 1}, 0, 1}, {{1, 0}, 0, 2}, {{0, 1}, 1, 1}, {{1, 0}, 1, 2}, {{0, 2}, 0, 1}, {{2, 0}, 0, 2},
        {{0, 2}, 1, 1}, {{2, 0}, 1, 2}, {{1, 2}, 0, 1}, {{2, 1}, 0, 2}, {{1, 2}, 1, 1}, {{2, 1}, 1, 2},
    };
    ASSERT_EQ(games.size(), std::size(expected));
    for (std::size_t i = 0; i < games.size(); ++i) {
        EXPECT_EQ(games[i].number, static_cast<int>(i));
        EXPECT_EQ(games[i].programs, expected[i].programs) << i;
        EXPECT_EQ(games[i].map, expected[i].map) << i;
        EXPECT_EQ(games[i].seed, expected[i].seed) << i;
    }
    // Five programs in threes make 5 choose 3 = 10 groups. In the four-seed league the third game
    // is group {0,1,2} with seed 3, turned twice to {2,0,1}. Two programs cannot fill a group of
    // three, so that league has no games.
    EXPECT_EQ(leagueGames(spec(5, 1, 1, 3)).size(), 10u);
    EXPECT_EQ(leagueGames(spec(5, 1, 4, 3))[2].programs, (std::vector<int>{2, 0, 1}));
    EXPECT_TRUE(leagueGames(spec(2, 1, 1, 3)).empty());
}

TEST(LeagueGames, OneGameAndTheCountAgreeWithTheWholeList) {
    // These specs include groups of one, a group as large as the list, a group larger than the
    // list and a league with no maps. leagueGame must rebuild each listed game from its number
    // alone, and leagueGameCount must equal the list's length.
    for (const LeagueSpec& s : {spec(3, 2, 2, 2), spec(5, 1, 4, 3), spec(6, 2, 3, 1), spec(4, 1, 5, 4), spec(7, 3, 1, 5),
                                spec(10, 1, 2, 10), spec(2, 1, 1, 3), spec(3, 0, 2, 2)}) {
        const std::vector<LeagueGame> games = leagueGames(s);
        ASSERT_EQ(leagueGameCount(s), static_cast<long long>(games.size()));
        for (const LeagueGame& g : games) {
            const LeagueGame one = leagueGame(s, g.number);
            EXPECT_EQ(one.programs, g.programs) << g.number;
            EXPECT_EQ(one.map, g.map) << g.number;
            EXPECT_EQ(one.seed, g.seed) << g.number;
        }
    }
}

// A slice's first line can name a league far too large to list; joining its
// slices must not try to.
TEST(LeagueGames, CountsOfHugeLeaguesStopAboveTheLargestGameNumber) {
    // leagueGameCount stops at INT32_MAX + 1, one past the largest game number. Two programs in
    // pairs make one group, so INT32_MAX seeds give exactly INT32_MAX games. Three programs make
    // three groups, so their count hits the cap.
    constexpr long long kTooMany = static_cast<long long>(INT32_MAX) + 1;
    EXPECT_EQ(leagueGameCount(spec(2, 1, INT32_MAX, 2)), INT32_MAX);
    EXPECT_EQ(leagueGameCount(spec(3, 1, INT32_MAX, 2)), kTooMany);
    // 26 choose 10 = 5311735 fits and comes back exactly, while 100 choose 10 is far past the cap.
    EXPECT_EQ(leagueGameCount(spec(26, 1, 1, 10)), 5311735);
    LeagueSpec many = spec(0, 1, 1, 10);
    for (int p = 0; p < 100; ++p) many.programs.push_back("p" + std::to_string(p) + ".ai");
    EXPECT_EQ(leagueGameCount(many), kTooMany);  // 100 choose 10
    // Game numbers start at 0 and seeds at 1, so in a one-group, one-map league game n has seed n
    // + 1.
    EXPECT_EQ(leagueGame(spec(2, 1, INT32_MAX, 2), INT32_MAX - 1).seed, INT32_MAX);

    const LeagueSpec huge = spec(2, 1, INT32_MAX, 2);
    // This header claims all INT32_MAX games but the slice holds only game 0. The error counts the
    // gap, 2147483647 − 1 = 2147483646 missing, and names game 1 as the first.
    const Loaded<std::vector<LeagueShard>> read = parseLeagueSlices(
        shardHeaderLine(huge, INT32_MAX, 1, 1) + gameLine(leagueGame(huge, 0), {0, {{0, 5, 1}, {1, 3, 2}}}), "huge");
    ASSERT_TRUE(read) << read.error().text();
    const Loaded<JoinedLeague> joined = joinLeagueShards(*read);
    ASSERT_FALSE(joined);
    EXPECT_EQ(joined.error().text(), "the slices: 2147483646 of 2147483647 games are missing, the first is game 1");
    // The 100-program league's count is capped at INT32_MAX + 1, so a header stating INT32_MAX
    // games cannot match it. Reading that header still succeeds; only the join refuses it.
    const Loaded<std::vector<LeagueShard>> tooMany =
        parseLeagueSlices(shardHeaderLine(many, INT32_MAX, 1, 1), "many");
    ASSERT_TRUE(tooMany);
    EXPECT_EQ(joinLeagueShards(*tooMany).error().what, "the number of games does not fit the league described");
}

TEST(LeagueGames, SlicesShareOutEveryGameOnce) {
    // Slices are numbered from 1. For 1, 3 and 7 slices, each of games 0 to 19 must fall in
    // exactly one slice, including counts that do not divide 20.
    for (int shards : {1, 3, 7}) {
        std::vector<int> taken(20);
        for (int shard = 1; shard <= shards; ++shard)
            for (int g = 0; g < 20; ++g) taken[static_cast<std::size_t>(g)] += inShard(g, shard, shards);
        EXPECT_EQ(taken, std::vector<int>(20, 1)) << shards;
    }
}

TEST(WilsonInterval, KnownValues) {
    struct Case {
        double successes;
        int trials;
        double low, high;
    };
    // Draws count half, hence 2.5 successes of 5. The bounds are given to four places and fit the
    // Wilson interval with z = 1.96: for 5 of 10 the centre is 0.5 and the half-width 0.2634.
    const Case cases[] = {
        {0, 10, 0.0, 0.2775}, {10, 10, 0.7225, 1.0}, {5, 10, 0.2366, 0.7634}, {4, 6, 0.3000, 0.9032}, {2.5, 5, 0.1704, 0.8296},
    };
    for (const Case& c : cases) {
        const Interval i = wilsonInterval(c.successes, c.trials);
        EXPECT_NEAR(i.low, c.low, 5e-4) << c.successes << "/" << c.trials;
        EXPECT_NEAR(i.high, c.high, 5e-4) << c.successes << "/" << c.trials;
    }
    // With no trials the interval is the whole range 0 to 1.
    const Interval none = wilsonInterval(0, 0);
    EXPECT_EQ(none.low, 0.0);
    EXPECT_EQ(none.high, 1.0);
}

// Game records: {program, score, place}... per game.
std::vector<GameRecord> records(std::initializer_list<std::vector<GameEntry>> games) {
    std::vector<GameRecord> r;
    // Each record's game number is its position in the list.
    for (const std::vector<GameEntry>& g : games) r.push_back({static_cast<int>(r.size()), g});
    return r;
}

TEST(LeagueRanking, AFirstPlaceAloneWinsSharedDrawsAndADrawCountsHalf) {
    const LeagueSpec s = spec(3, 1, 1, 2);
    // Game 1 is a shared first place, so it is a draw for programs 0 and 2. Program 0 wins, draws
    // and loses, scoring 900 + 500 + 10 = 1410. Program 1 plays only twice for 800 + 990 = 1790,
    // and program 2 scores 500 + 100 + 600 = 1200. Each rate, (wins + draws/2) / battles, is 0.5,
    // so average score decides the order.
    const std::vector<LeagueRow> rows = rankLeague(
        s, records({{{0, 900, 1}, {1, 800, 2}}, {{0, 500, 1}, {2, 500, 1}}, {{1, 990, 1}, {2, 100, 2}}, {{2, 600, 1}, {0, 10, 2}}}));
    struct Expected {
        int program, battles, wins, draws, losses;
        long long total;
    };
    // All at 50%: by average score, 895, 470, 400.
    const Expected expected[] = {{1, 2, 1, 0, 1, 1790}, {0, 3, 1, 1, 1, 1410}, {2, 3, 1, 1, 1, 1200}};
    ASSERT_EQ(rows.size(), 3u);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Expected& e = expected[i];
        EXPECT_EQ(rows[i].program, e.program) << i;
        EXPECT_EQ(rows[i].battles, e.battles) << i;
        EXPECT_EQ(rows[i].wins, e.wins) << i;
        EXPECT_EQ(rows[i].draws, e.draws) << i;
        EXPECT_EQ(rows[i].losses, e.losses) << i;
        EXPECT_EQ(rows[i].totalScore, e.total) << i;
        EXPECT_DOUBLE_EQ(rows[i].winRate(), 0.5) << i;
    }
}

TEST(LeagueRanking, EqualRatesGoByAverageScore) {
    const LeagueSpec s = spec(3, 1, 1, 2);
    // Each program wins once and loses once, so every rate is 0.5 and only the averages separate
    // them.
    const std::vector<LeagueRow> rows =
        rankLeague(s, records({{{0, 100, 1}, {1, 50, 2}}, {{1, 300, 1}, {2, 200, 2}}, {{2, 400, 1}, {0, 90, 2}}}));
    EXPECT_EQ(rows[0].program, 2);  // averages 300, 175, 95
    EXPECT_EQ(rows[1].program, 1);
    EXPECT_EQ(rows[2].program, 0);
}

TEST(LeagueShards, LinesReadBackAndJoinIntoTheWholeLeague) {
    const LeagueSpec s = spec(3, 1, 2, 2);
    const std::vector<LeagueGame> games = leagueGames(s);
    // Writes one slice as text: the header, then a line for each of its games. The first seat
    // scores 100 + the game number and the second scores −5, so a joined record can be traced back
    // to its game.
    auto slice = [&](int shard, int shards) {
        std::string text = shardHeaderLine(s, static_cast<int>(games.size()), shard, shards);
        for (const LeagueGame& g : games)
            if (inShard(g.number, shard, shards))
                text += gameLine(g, {g.number, {{g.programs[0], 100 + g.number, 1}, {g.programs[1], -5, 2}}});
        return text;
    };
    std::vector<LeagueShard> shards;
    for (int i = 1; i <= 2; ++i) {
        // The second argument is the file name kept with each slice, and join errors name it.
        Loaded<std::vector<LeagueShard>> read = parseLeagueSlices(slice(i, 2), "s" + std::to_string(i));
        ASSERT_TRUE(read) << read.error().text();
        ASSERT_EQ(read->size(), 1u);
        shards.push_back(read->front());
    }
    EXPECT_EQ(shards[1].spec.programs, s.programs);
    EXPECT_EQ(shards[1].file, "s2");
    const Loaded<JoinedLeague> joined = joinLeagueShards(shards);
    ASSERT_TRUE(joined) << joined.error().text();
    // Joined records are ordered by game number, whichever slice held them, so record 5 carries
    // 100 + 5 = 105.
    ASSERT_EQ(joined->records.size(), games.size());
    EXPECT_EQ(joined->records[5].entries[0].score, 105);
    EXPECT_EQ(joined->records[5].entries[1].score, -5);

    // Both slices one after the other in one file read as the same two slices.
    const Loaded<std::vector<LeagueShard>> together = parseLeagueSlices(slice(2, 2) + slice(1, 2), "both");
    ASSERT_TRUE(together) << together.error().text();
    ASSERT_EQ(together->size(), 2u);
    EXPECT_EQ(joinLeagueShards(*together)->records.size(), games.size());

    struct Case {
        std::vector<int> files;  // which slices, by number
        std::string error;
    };
    // Slice 1 alone leaves 3 of the 6 games unplayed, with game 1 the first of them. Giving slice
    // 2 twice repeats game 1, and the error names the file s2.
    const Case bad[] = {
        {{1}, "3 of 6 games are missing, the first is game 1"},
        {{1, 2, 2}, "s2: game 1 appears twice"},
    };
    for (const Case& c : bad) {
        std::vector<LeagueShard> some;
        for (int f : c.files) some.push_back(shards[static_cast<std::size_t>(f - 1)]);
        const Loaded<JoinedLeague> j = joinLeagueShards(some);
        ASSERT_FALSE(j);
        EXPECT_NE(j.error().text().find(c.error), std::string::npos) << j.error().text();
    }
    // Same games, but this spec has three seeds: slices describing different leagues must not
    // join.
    LeagueShard other = shards[1];
    other.spec.seeds = 3;
    EXPECT_FALSE(joinLeagueShards({shards[0], other}));
}

TEST(LeagueShards, BrokenLinesAreRefusedWithTheirLine) {
    const LeagueSpec s = spec(2, 1, 1, 2);
    // A valid header for a two-program, one-game league in one slice.
    const std::string header = shardHeaderLine(s, 1, 1, 1);
    struct Case {
        std::string text;
        int line;
    };
    const Case cases[] = {
        {"{\"game\":0,\"units\":[]}\n", 1},
        {"", 0},
        {header + "{\"game\":0,\"units\":[{\"program\":0,\"score\":1,\"place\":1}]\n", 2},
        {header + "{\"game\":0,\"units\":[{\"program\":0,\"score\":1.5,\"place\":1}]}\n", 2},
        {header + "{\"game\":-1,\"units\":[]}\n", 2},
        {header + "not json\n", 2},
    };
    for (const Case& c : cases) {
        const Loaded<std::vector<LeagueShard>> read = parseLeagueSlices(c.text, "f");
        ASSERT_FALSE(read) << c.text;
        EXPECT_EQ(read.error().line, c.line) << c.text;
    }
    // Program and map names holding a quote, a backslash and a byte above 127 must come back from
    // the header unchanged.
    const Loaded<std::vector<LeagueShard>> names =
        parseLeagueSlices(shardHeaderLine({{"quote\".ai", "caf\xe9.ai"}, {"A \\ map"}, 1, 2}, 1, 1, 1), "f");
    ASSERT_TRUE(names);
    EXPECT_EQ(names->front().spec.programs, (std::vector<std::string>{"quote\".ai", "caf\xe9.ai"}));
    EXPECT_EQ(names->front().spec.maps, std::vector<std::string>{"A \\ map"});
}

// Whole games: each is the battle the battle command plays with the same files, map and seed.
TEST(LeaguePlay, GamesAreTheSameOnOneThreadOrMany) {
    GameHome home;
    RecordingHost host;
    Battle model(home.params, host, home.path());
    // The model battle is set up on the lottery map, which becomes the league's only map.
    home.setUp(model, {}, {}, GameHome::kLotteryMap);
    LeaguePlay play{model, {}, {}, {model.map}, 1, {}, {}};
    for (const char* name : {"p", "q", "r"})
        play.files.push_back(home.program(std::string(name) + ".ai", std::string("name ") + name + "\r\nl:\r\ngoto l\r\n"));
    Battle loader(home.params, host, home.path());
    // A separate battle loads the three files into play.programs before any game is played.
    ASSERT_TRUE(loadLeaguePrograms(loader, play.files, play.programs));
    const LeagueSpec s{{"p.ai", "q.ai", "r.ai"}, {GameHome::kLotteryMap}, 2, 2};
    const std::vector<LeagueGame> games = leagueGames(s);
    // Plays every game with the given number of jobs. The callback finds each game by r.game and
    // appends its line in the order the records arrive.
    auto lines = [&](int jobs) {
        play.jobs = jobs;
        std::string text;
        EXPECT_EQ(playLeague(play, games, [&](const GameRecord& r) { text += gameLine(games[static_cast<std::size_t>(r.game)], r); }),
                  StartOutcome::Completed);
        return text;
    };
    const std::string one = lines(1);
    // Two and three jobs must produce exactly the same text as one job, so neither the results nor
    // the order of callbacks may depend on the number of threads.
    EXPECT_EQ(lines(2), one);
    EXPECT_EQ(lines(3), one);
    // At least one game has a second place, so the games are not all draws.
    EXPECT_NE(one.find("\"place\":2"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(home.path() / "3DBattle.dat"));  // league games write no script
}

TEST(LeaguePlay, AProgramThatCannotBeLoadedIsReportedOnce) {
    GameHome home;
    RecordingHost host;
    Battle loader(home.params, host, home.path());
    std::vector<AiProgram> programs;
    // home.at names gone.ai without writing it, so only that file fails to load. The host gets
    // exactly one message, for gone.ai, and none for ok.ai.
    EXPECT_FALSE(loadLeaguePrograms(loader, {home.program("ok.ai", "l:\r\ngoto l\r\n"), home.at("gone.ai")}, programs));
    EXPECT_EQ(host.messages, std::vector<std::string>{"A.I. File corruption detected or file not found: " + home.at("gone.ai")});
}

}  // namespace
}  // namespace zentrik::test
