#pragma once
// The league's ranking: per program its battles, wins, draws, losses, average
// score and win rate with a 95% confidence interval. A win is a first place
// held alone, a draw a first place shared; the win rate counts a draw as half
// a win. The interval is the Wilson score interval, which stays inside 0-100%
// and behaves for small numbers of battles and for rates near 0 or 1.

#include <string>
#include <vector>

#include "runs/league.h"

namespace zentrik {

struct LeagueRow {
    int program = 0;
    int battles = 0, wins = 0, draws = 0, losses = 0;
    long long totalScore = 0;

    double winRate() const { return battles == 0 ? 0.0 : (wins + 0.5 * draws) / battles; }
    double averageScore() const { return battles == 0 ? 0.0 : static_cast<double>(totalScore) / battles; }
};

struct Interval {
    double low = 0.0, high = 0.0;
};

// The Wilson score interval for `successes` out of `trials` at normal quantile z.
Interval wilsonInterval(double successes, int trials, double z = 1.959963984540054);

// The rows, ranked: win rate from the highest down, then average score, then
// the order the programs were given in. The records may come in any order.
std::vector<LeagueRow> rankLeague(const LeagueSpec& spec, const std::vector<GameRecord>& records);

// The ranking as printed, LF line ends.
std::string leagueTable(const LeagueSpec& spec, const std::vector<GameRecord>& records);

}  // namespace zentrik
