#pragma once
// The ladder's table: for each program its rating with its uncertainty, its
// record and win rate with a 95% interval, whether its place is settled
// ("stable"), and the pairwise scores of every two programs that have met.
// A program is stable once it has met every other program of the ladder and
// its rating's uncertainty (two standard deviations, about a 95% band) is at
// most kStableUncertainty; the ladder is stable when all its programs are.

#include <string>
#include <string_view>
#include <vector>

#include "runs/league.h"
#include "runs/league_table.h"
#include "runs/rating.h"

namespace zentrik {

inline constexpr double kStableUncertainty = 6.0;

// One program of the ladder as the table sees it. Earlier versions of a
// changed program stay in the ladder's history but are not listed.
struct StandingsEntry {
    std::string name;
    Rating rating;
    bool listed = true;
};

struct StandingsRow {
    int program = 0;  // index into the entries
    Rating rating;
    double uncertainty = 0.0;  // two standard deviations
    LeagueRow record;
    Interval winRate;
    int opponentsMet = 0;
    bool stable = false;
};

struct Standings {
    std::vector<StandingsRow> rows;  // listed programs, the highest rating first
    // score[i][j]: how row i did against row j in the games both played: the
    // share of those games it finished ahead, a shared place counting half;
    // negative when they have not met.
    std::vector<std::vector<double>> pairwise;
    int games = 0;
    bool stable() const;
};

// The records' programs are indices into `entries`.
Standings ladderStandings(const std::vector<StandingsEntry>& entries, const std::vector<GameRecord>& records);

// What each column of the table means, one line each, in the table's order:
// shown by the command's help and as the desktop game's column tooltips.
struct ColumnHelp {
    std::string_view column, meaning;
};
const std::vector<ColumnHelp>& standingsColumns();

// The table as printed (LF line ends) and as JSON.
std::string standingsText(const std::vector<StandingsEntry>& entries, const Standings& standings);
std::string standingsJson(const std::vector<StandingsEntry>& entries, const Standings& standings);

}  // namespace zentrik
