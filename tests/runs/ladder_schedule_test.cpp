// The ladder's schedule: matches played in every seat order on every map with
// one seed, and the neediest programs chosen first.

#include <gtest/gtest.h>

#include <map>

#include "runs/ladder_schedule.h"

namespace zentrik {
namespace {

TEST(LadderSchedule, AMatchPlaysEverySeatOrderOnEveryMapWithOneSeed) {
    struct Case {
        std::vector<int> group;
        int maps;
    };
    // The cases are a pair on one and three maps, a trio on two maps and five programs on one map.
    for (const Case& c : std::vector<Case>{{{4, 9}, 1}, {{4, 9}, 3}, {{1, 2, 3}, 2}, {{5, 6, 7, 8, 9}, 1}}) {
        const std::vector<LadderGameSpec> games = matchGames(c.group, 7, c.maps);
        // A match has group size × maps games, so {1, 2, 3} on 2 maps gives 6 games.
        ASSERT_EQ(games.size(), c.group.size() * static_cast<std::size_t>(c.maps));
        for (int map = 0; map < c.maps; ++map) {
            // On each map every program sits in every seat exactly once.
            std::map<std::pair<int, std::size_t>, int> seated;
            for (const LadderGameSpec& g : games) {
                // Every game of the match uses the one seed, whatever its map.
                EXPECT_EQ(g.seed, 7);
                if (g.map != map) continue;
                std::vector<int> sorted = g.seats;
                std::sort(sorted.begin(), sorted.end());
                EXPECT_EQ(sorted, c.group);
                for (std::size_t seat = 0; seat < g.seats.size(); ++seat) ++seated[{g.seats[seat], seat}];
            }
            // There are n programs times n seats, each (program, seat) seen once, so each map's
            // games form a Latin square.
            EXPECT_EQ(seated.size(), c.group.size() * c.group.size()) << "map " << map;
            for (const auto& [key, times] : seated) EXPECT_EQ(times, 1);
        }
    }
    // Two programs: the second game is the first mirrored.
    const std::vector<LadderGameSpec> pair = matchGames({4, 9}, 1, 1);
    EXPECT_EQ(pair[0].seats, (std::vector<int>{4, 9}));
    EXPECT_EQ(pair[1].seats, (std::vector<int>{9, 4}));
}

TEST(LadderSchedule, TheNeediestProgramsMeetFirst) {
    const Rating settled{30, 1.0}, unsure{25, 5.0};
    struct Case {
        const char* what;
        std::vector<LadderEntrant> entrants;
        Meetings meetings;
        int size;
        std::vector<int> group;
    };
    const std::vector<Case> cases = {
        {"a new program comes first, then the most uncertain",
         {{1, settled, 40}, {2, unsure, 10}, {3, Rating{}, 0}}, {}, 2, {3, 2}},
        {"the partner is the program met least",
         {{1, unsure, 10}, {2, settled, 40}, {3, settled, 40}}, {{{1, 2}, 3}, {{1, 3}, 1}}, 2, {1, 3}},
        {"equal needs go to the lower id", {{5, settled, 4}, {2, settled, 4}, {3, settled, 4}}, {}, 2, {2, 3}},
        {"a group larger than the ladder takes everyone", {{1, settled, 1}, {2, unsure, 1}}, {}, 4, {2, 1}},
        {"a larger group adds the least met each time",
         {{1, unsure, 9}, {2, settled, 9}, {3, settled, 9}, {4, settled, 9}},
         {{{1, 2}, 1}, {{2, 4}, 5}, {{1, 3}, 1}}, 3, {1, 4, 3}},
    };
    // nextGroup lists the neediest program first, then its partners. In the last case 1 comes
    // first; 4 has met 1 zero times, so it joins; then 3 has met {1, 4} once in all, against 6 for
    // 2.
    for (const Case& c : cases) EXPECT_EQ(nextGroup(c.entrants, c.meetings, c.size), c.group) << c.what;
}

TEST(LadderSchedule, MeetingsCountEveryPairOfAGame) {
    Meetings m;
    // Each game counts every pair once, keyed lower id first. {3, 1, 2} adds (1, 2), (1, 3) and
    // (2, 3), and {2, 1} raises (1, 2) to 2.
    countMeetings(m, {3, 1, 2});
    countMeetings(m, {2, 1});
    EXPECT_EQ(m, (Meetings{{{1, 2}, 2}, {{1, 3}, 1}, {{2, 3}, 1}}));
}

}  // namespace
}  // namespace zentrik
