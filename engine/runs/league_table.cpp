/*
 * Ranks a league's programs from its game records and prints the table. rankLeague tallies each
 * program's battles, wins, draws, losses and total score, then sorts by win rate and average
 * score. leagueTable prints the league's description and column heads, then one row per program in
 * rank order, with a Wilson interval for the win rate.
 */
#include "runs/league_table.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "util/text_util.h"

namespace zentrik {

namespace {

std::string plural(long long n, const std::string& word) {
    return std::to_string(n) + " " + word + (n == 1 ? "" : "s");
}

}  // namespace

Interval wilsonInterval(double successes, int trials, double z) {
    // With no trials nothing is known, so the interval is the whole range [0, 1].
    if (trials <= 0) return {0.0, 1.0};
    const double n = trials;
    const double p = successes / n;
    const double z2 = z * z;
    // For 8 successes in 10 at z = 1.96: p 0.8, centre 0.992/1.384 ≈ 0.717, half 1.96 × 0.160 /
    // 1.384 ≈ 0.227, giving about [0.490, 0.943].
    const double centre = (p + z2 / (2 * n)) / (1 + z2 / n);
    const double half = z * std::sqrt(p * (1 - p) / n + z2 / (4 * n * n)) / (1 + z2 / n);
    return {std::max(0.0, centre - half), std::min(1.0, centre + half)};
}

std::vector<LeagueRow> rankLeague(const LeagueSpec& spec, const std::vector<GameRecord>& records) {
    // One row per program, in program order, so a program with no games still gets a row.
    std::vector<LeagueRow> rows(spec.programs.size());
    for (std::size_t p = 0; p < rows.size(); ++p) rows[p].program = static_cast<int>(p);
    for (const GameRecord& r : records) {
        // A first place is a win only when no one else shares it: places 1, 1, 3 give the first
        // two a draw each.
        const auto firsts = std::count_if(r.entries.begin(), r.entries.end(), [](const GameEntry& e) { return e.place == 1; });
        for (const GameEntry& e : r.entries) {
            // at() throws when a record names a program outside the league's list.
            LeagueRow& row = rows.at(static_cast<std::size_t>(e.program));
            ++row.battles;
            row.totalScore += e.score;
            if (e.place != 1) ++row.losses;
            else if (firsts == 1) ++row.wins;
            else ++row.draws;
        }
    }
    // stable_sort leaves programs with equal win rate and average score in program order.
    std::stable_sort(rows.begin(), rows.end(), [](const LeagueRow& a, const LeagueRow& b) {
        if (a.winRate() != b.winRate()) return a.winRate() > b.winRate();
        return a.averageScore() > b.averageScore();
    });
    return rows;
}

std::string leagueTable(const LeagueSpec& spec, const std::vector<GameRecord>& records) {
    std::string t = "League: " + plural(static_cast<long long>(spec.programs.size()), "program") + " in groups of " +
                    std::to_string(spec.group) + ", " + plural(static_cast<long long>(spec.maps.size()), "map") + ", " +
                    plural(spec.seeds, "seed") + ": " + plural(static_cast<long long>(records.size()), "battle") + "\n";
    for (const std::string& map : spec.maps) t += "  map: " + map + "\n";
    t += "Win rate counts a draw as half a win; 95% confidence interval by the Wilson score method.\n\n";
    char line[256];
    std::snprintf(line, sizeof line, "%4s  %-24s %7s %6s %6s %6s %11s %8s  %s\n", "Rank", "Program", "Battles", "Wins",
                  "Draws", "Losses", "Avg score", "Win rate", "95% interval");
    t += line;
    int rank = 0;
    for (const LeagueRow& row : rankLeague(spec, records)) {
        // Draws count as half a success here, as the header line states.
        const Interval ci = wilsonInterval(row.wins + 0.5 * row.draws, row.battles);
        std::string interval = "[";
        interval += percentText(ci.low);
        interval += ", ";
        interval += percentText(ci.high);
        interval += ']';
        std::snprintf(line, sizeof line, "%4d  %-24s %7d %6d %6d %6d %11.1f %8s  %s\n", ++rank,
                      spec.programs[static_cast<std::size_t>(row.program)].c_str(), row.battles, row.wins, row.draws,
                      row.losses, row.averageScore(), percentText(row.winRate()).c_str(), interval.c_str());
        t += line;
    }
    return t;
}

}  // namespace zentrik
