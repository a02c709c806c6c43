// The ladder's table: records, pairwise scores and the stable rule.

#include <gtest/gtest.h>

#include "runs/ladder_standings.h"

namespace zentrik {
namespace {

GameRecord game(std::vector<GameEntry> entries) { return GameRecord{0, std::move(entries)}; }

TEST(LadderStandings, RecordsPairwiseScoresAndTheStableRule) {
    const std::vector<StandingsEntry> entries = {
        {"ace.ai", {30, 1.0}, true},      // met everyone, settled
        {"bolt.ai", {20, 2.0}, true},     // met everyone, settled
        {"cub.ai", {25, 3.5}, true},      // met everyone, +/- 7.0 is too wide
        {"ace.ai#0", {10, 1.0}, false},   // an earlier version: its games count, it is not listed
    };
    const std::vector<GameRecord> records = {
        game({{0, 500, 1}, {1, 100, 2}}),
        game({{1, 300, 1}, {0, 300, 1}}),  // a shared first place: a draw for both
        game({{2, 50, 2}, {0, 90, 1}, {1, 20, 3}}),
        game({{3, 90, 1}, {1, 20, 2}}),
    };
    const Standings s = ladderStandings(entries, records);
    ASSERT_EQ(s.rows.size(), 3u);
    EXPECT_EQ(s.games, 4);
    // By rating: ace, cub, bolt.
    EXPECT_EQ(s.rows[0].program, 0);
    EXPECT_EQ(s.rows[1].program, 2);
    EXPECT_EQ(s.rows[2].program, 1);
    const StandingsRow& ace = s.rows[0];
    EXPECT_EQ(ace.record.battles, 3);
    EXPECT_EQ(ace.record.wins, 2);
    EXPECT_EQ(ace.record.draws, 1);
    EXPECT_EQ(ace.record.losses, 0);
    EXPECT_DOUBLE_EQ(ace.uncertainty, 2.0);
    const Interval wilson = wilsonInterval(2.5, 3);
    EXPECT_DOUBLE_EQ(ace.winRate.low, wilson.low);
    EXPECT_EQ(s.rows[2].record.battles, 4);  // bolt's game against the earlier ace counts
    EXPECT_EQ(ace.opponentsMet, 2);
    EXPECT_TRUE(ace.stable);
    EXPECT_TRUE(s.rows[2].stable);
    EXPECT_FALSE(s.rows[1].stable);  // cub's +/- is 7.0
    EXPECT_FALSE(s.stable());

    // Row order ace, cub, bolt. ace ahead of bolt once, level once, ahead in the three-way game: 2.5 of 3.
    EXPECT_DOUBLE_EQ(s.pairwise[0][2], 2.5 / 3);
    EXPECT_DOUBLE_EQ(s.pairwise[2][0], 0.5 / 3);
    EXPECT_DOUBLE_EQ(s.pairwise[0][1], 1.0);
    EXPECT_DOUBLE_EQ(s.pairwise[1][2], 1.0);
    EXPECT_LT(s.pairwise[0][0], 0.0);

    const std::string text = standingsText(entries, s);
    EXPECT_NE(text.find("Not stable yet: cub.ai\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("ace.ai#0"), std::string::npos);
    const std::string json = standingsJson(entries, s);
    EXPECT_NE(json.find("\"name\":\"cub.ai\",\"rating\":25.0000,\"sigma\":3.5000,\"uncertainty\":7.0000"), std::string::npos) << json;
}

TEST(LadderStandings, AProgramThatHasNotMetEveryoneIsNotStable) {
    const std::vector<StandingsEntry> entries = {{"a", {25, 0.5}, true}, {"b", {25, 0.5}, true}, {"c", {25, 0.5}, true}};
    const Standings s = ladderStandings(entries, {game({{0, 10, 1}, {1, 5, 2}}), game({{1, 10, 1}, {2, 5, 2}})});
    int stable = 0;
    for (const StandingsRow& r : s.rows) stable += r.stable ? 1 : 0;
    EXPECT_EQ(stable, 1);  // only b has met both others
    EXPECT_LT(s.pairwise[0][2] + s.pairwise[2][0], 0.0);  // a and c have not met (rows stay in entry order for equal ratings)
}

TEST(LadderStandings, EveryColumnIsExplained) {
    const std::string text = standingsText({{"a", {}, true}}, ladderStandings({{"a", {}, true}}, {}));
    const std::string header = text.substr(text.find('\n') + 1, text.find('\n', text.find('\n') + 1) - text.find('\n') - 1);
    for (const ColumnHelp& c : standingsColumns()) {
        EXPECT_NE(header.find(c.column), std::string::npos) << c.column;
        EXPECT_FALSE(c.meaning.empty());
    }
}

}  // namespace
}  // namespace zentrik
