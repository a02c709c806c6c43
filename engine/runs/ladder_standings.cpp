/*
 * Builds a ladder's standings from its programs and game records, then renders them as text or
 * JSON. ladderStandings takes the league ranking from rankLeague and keeps rows for listed
 * programs only. It gives each row its rating, a Wilson win-rate interval and a stability flag,
 * orders the rows by rating, and fills a pairwise matrix in that row order. standingsText and
 * standingsJson both take the entries as well as the standings, because rows hold only program
 * indices into them.
 */
#include "runs/ladder_standings.h"

#include <algorithm>
#include <cstdio>

#include "util/json_writer.h"
#include "util/text_util.h"

namespace zentrik {

bool Standings::stable() const {
    // An empty table counts as stable.
    return std::all_of(rows.begin(), rows.end(), [](const StandingsRow& r) { return r.stable; });
}

Standings ladderStandings(const std::vector<StandingsEntry>& entries, const std::vector<GameRecord>& records) {
    LeagueSpec spec;
    // Every entry goes in, listed or not, in entry order; row.program later serves as an index
    // into entries.
    for (const StandingsEntry& e : entries) spec.programs.push_back(e.name);
    const std::size_t n = entries.size();
    // Ahead counts (ties as half) and meetings of every two programs.
    std::vector<std::vector<double>> ahead(n, std::vector<double>(n, 0.0));
    std::vector<std::vector<int>> met(n, std::vector<int>(n, 0));
    // Every ordered pair in a game counts, so each game adds one meeting both ways. Places 1 and 2
    // give ahead[A][B] += 1 and ahead[B][A] += 0; a shared place gives each 0.5.
    for (const GameRecord& r : records)
        for (const GameEntry& a : r.entries)
            for (const GameEntry& b : r.entries) {
                // A program never meets itself, so the diagonal of met stays 0.
                if (a.program == b.program) continue;
                const auto i = static_cast<std::size_t>(a.program), j = static_cast<std::size_t>(b.program);
                ++met[i][j];
                ahead[i][j] += a.place < b.place ? 1.0 : a.place == b.place ? 0.5 : 0.0;
            }

    Standings s;
    s.games = static_cast<int>(records.size());
    int listedCount = 0;
    for (const StandingsEntry& e : entries) listedCount += e.listed ? 1 : 0;
    for (const LeagueRow& row : rankLeague(spec, records)) {
        const auto p = static_cast<std::size_t>(row.program);
        if (!entries[p].listed) continue;
        StandingsRow out;
        out.program = row.program;
        out.rating = entries[p].rating;
        // Two standard deviations: sigma 2.5 gives 5.0.
        out.uncertainty = 2.0 * out.rating.sigma;
        out.record = row;
        // Draws count half: 6 wins and 2 draws in 10 battles give 7 successes out of 10.
        out.winRate = wilsonInterval(row.wins + 0.5 * row.draws, row.battles);
        for (std::size_t q = 0; q < n; ++q)
            if (q != p && entries[q].listed && met[p][q] > 0) ++out.opponentsMet;
        // Stable needs every other listed program met, which is listedCount - 1 of them, and a
        // small enough uncertainty.
        out.stable = out.opponentsMet == listedCount - 1 && out.uncertainty <= kStableUncertainty;
        s.rows.push_back(out);
    }
    // Higher mu first; equal mu puts the lower sigma first; otherwise rankLeague's order is kept.
    std::stable_sort(s.rows.begin(), s.rows.end(), [](const StandingsRow& a, const StandingsRow& b) {
        if (a.rating.mu != b.rating.mu) return a.rating.mu > b.rating.mu;
        return a.rating.sigma < b.rating.sigma;
    });
    for (const StandingsRow& a : s.rows) {
        std::vector<double> line;
        for (const StandingsRow& b : s.rows) {
            const auto i = static_cast<std::size_t>(a.program), j = static_cast<std::size_t>(b.program);
            // A share from 0 to 1, or -1 for a pair that never met, which includes each row
            // against itself.
            line.push_back(met[i][j] == 0 ? -1.0 : ahead[i][j] / met[i][j]);
        }
        s.pairwise.push_back(std::move(line));
    }
    return s;
}

const std::vector<ColumnHelp>& standingsColumns() {
    static const std::vector<ColumnHelp> columns = {
        {"Rank", "place in the table, by rating"},
        {"Program", "the program's file name; #N marks the N-th version of a changed file"},
        {"Rating", "the skill the ladder believes most likely (new programs start at 25)"},
        {"+/-", "how unsure that rating still is: two standard deviations, about a 95% band"},
        {"Games", "battles this version has finished in the ladder"},
        {"Wins", "battles it finished in first place alone"},
        {"Draws", "battles it finished in a shared first place"},
        {"Losses", "battles it finished below first place"},
        {"Win rate", "wins plus half the draws, as a share of its games"},
        {"95% interval", "the range the true win rate lies in with 95% confidence (Wilson score interval)"},
        {"Met", "how many of the other listed programs it has met in at least one battle"},
        {"Stable", "yes once it has met every other program and its +/- is at most 6.0"},
    };
    return columns;
}

std::string standingsText(const std::vector<StandingsEntry>& entries, const Standings& s) {
    std::string t = "Ladder: " + std::to_string(s.rows.size()) + " programs, " + std::to_string(s.games) + " games\n";
    // Program names are counted up to 400 characters at most toward the column width.
    int width = 24;  // the program column fits the longest name
    for (const StandingsEntry& e : entries) width = std::max(width, static_cast<int>(std::min<std::size_t>(e.name.size(), 400)));
    char line[512];
    std::snprintf(line, sizeof line, "%4s  %-*s %7s %6s %6s %5s %5s %6s %8s  %-16s %4s  %s\n", "Rank", width, "Program",
                  "Rating", "+/-", "Games", "Wins", "Draws", "Losses", "Win rate", "95% interval", "Met", "Stable");
    t += line;
    int rank = 0;
    std::vector<std::string> unsettled;
    for (const StandingsRow& r : s.rows) {
        const std::string& name = entries[static_cast<std::size_t>(r.program)].name;
        const std::string interval = "[" + percentText(r.winRate.low) + ", " + percentText(r.winRate.high) + "]";
        // Each name is cut to the same 400 characters that the width allowed for.
        std::snprintf(line, sizeof line, "%4d  %-*s %7.2f %6.2f %6d %5d %5d %6d %8s  %-16s %4d  %s\n", ++rank,
                      width, name.substr(0, 400).c_str(), r.rating.mu, r.uncertainty, r.record.battles, r.record.wins, r.record.draws,
                      r.record.losses, percentText(r.record.winRate()).c_str(), interval.c_str(), r.opponentsMet,
                      r.stable ? "yes" : "no");
        t += line;
        if (!r.stable) unsettled.push_back(name);
    }
    t += "Stable: has met every other program and its +/- is at most 6.0.\n";
    if (unsettled.empty()) {
        t += "All programs are stable.\n";
    } else {
        t += "Not stable yet:";
        for (const std::string& name : unsettled) t += " " + name;
        t += "\n";
    }
    t += "\nPairwise score (row against column: share of their meetings the row finished ahead, a shared place counting half):\n      ";
    for (std::size_t j = 0; j < s.rows.size(); ++j) {
        std::snprintf(line, sizeof line, "%6zu", j + 1);
        t += line;
    }
    t += "\n";
    for (std::size_t i = 0; i < s.rows.size(); ++i) {
        std::snprintf(line, sizeof line, "%4zu  ", i + 1);
        t += line;
        for (std::size_t j = 0; j < s.rows.size(); ++j) {
            const double v = s.pairwise[i][j];
            // The diagonal shows "-", a pair that never met shows ".", and a share of 0.75 shows "
            // 75%".
            if (i == j) std::snprintf(line, sizeof line, "%6s", "-");
            else if (v < 0) std::snprintf(line, sizeof line, "%6s", ".");
            else std::snprintf(line, sizeof line, "%5.0f%%", 100.0 * v);
            t += line;
        }
        t += "\n";
    }
    return t;
}

std::string standingsJson(const std::vector<StandingsEntry>& entries, const Standings& s) {
    Json programs = Json::array();
    for (std::size_t i = 0; i < s.rows.size(); ++i) {
        const StandingsRow& r = s.rows[i];
        programs.push_back({{"rank", i + 1},
                            {"name", jsonFromBytes(entries[static_cast<std::size_t>(r.program)].name)},
                            {"rating", r.rating.mu},
                            {"sigma", r.rating.sigma},
                            {"uncertainty", r.uncertainty},
                            {"games", r.record.battles},
                            {"wins", r.record.wins},
                            {"draws", r.record.draws},
                            {"losses", r.record.losses},
                            {"winRate", r.record.winRate()},
                            {"winRateLow", r.winRate.low},
                            {"winRateHigh", r.winRate.high},
                            {"met", r.opponentsMet},
                            {"stable", r.stable}});
    }
    Json pairwise = Json::array();
    for (const std::vector<double>& line : s.pairwise) {
        Json shares = Json::array();
        // A pair that never met becomes JSON null, not -1.
        for (const double share : line) shares.push_back(share < 0 ? Json() : Json(share));
        pairwise.push_back(std::move(shares));
    }
    // The top-level "stable" is true only when every row is stable.
    const Json standings = {{"games", s.games},
                            {"stable", s.stable()},
                            {"stableUncertainty", kStableUncertainty},
                            {"programs", programs},
                            {"pairwise", pairwise}};
    // Ratings and shares with four decimals.
    return writeJson(standings, {.decimals = 4}) + "\n";
}

}  // namespace zentrik
