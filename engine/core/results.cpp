#include "core/results.h"

#include <algorithm>
#include <array>
#include <set>

#include "core/battle.h"
#include "core/numeric.h"
#include "util/text_util.h"
#include "replay/battle_card.h"
#include "replay/recordings.h"

namespace zentrik {

namespace {

const std::string kRule(kRuleWidth, '_');

constexpr std::array<const char*, 10> kPlaceLabels = {
    "1st Place      ", "2nd Place      ", "3rd Place      ", "4th Place      ", "5th Place      ",
    "6th Place      ", "7th Place      ", "8th Place      ", "9th Place      ", "10th Place     "};

bool tournamentRun(const Battle& b) { return b.settings.tournamentOptions && !b.tournamentBoxTicked; }

}  // namespace

std::string resultsLine(const std::string& placeLabel, const std::string& name, int damage, int fuel, long score,
                        long teamScore, const std::string& author) {
    std::string s = padCut(placeLabel, 15);
    s += padCut(name, 13);
    s += " Damage:" + padCut(std::to_string(damage), 4);
    s += " Fuel:" + padCut(std::to_string(fuel), 8);
    s += " Score: " + padCut(std::to_string(score), 8);
    s += "  Team: " + padCut(std::to_string(teamScore), 8);
    s += " " + padCut(author, 31);
    return s;
}

namespace {

// The summary button tells how far down the scores the ranking has come, in tenths of the top score.
void showRankingProgress(Battle& b, int32_t score, int32_t top) {
    const auto tenths = static_cast<long long>(roundHalfEven(10.0 * score / top));
    std::string caption = "Terminating Battle... Please Wait " + std::to_string(tenths);
    if (caption == b.summaryCaption) return;
    b.summaryCaption = std::move(caption);
    b.host.setSummaryCaption(b.summaryCaption);
}

}  // namespace

void battleResults(Battle& b) {
    std::string results = "\r\nBattle Results:\r\n" + kRule + "\r\n";
    const int16_t maxDamage = b.settings.maxDamage;
    for (int n = 1; n <= kMaxUnits; ++n) {
        Unit& u = b.unit(n);
        try {
            if (!b.settings.bloodMode) add32(u.score, (static_cast<long long>(maxDamage) - u.damage) * 50 - u.burn);
            if (b.settings.lastAliveFuelBonus && u.damage < maxDamage) add32(u.score, u.fuel);
        } catch (const StatementFailure&) {
        }
    }
    std::array<long long, kMaxUnits + 1> team{};
    for (int n = 1; n <= kMaxUnits; ++n)
        for (int m = 1; m <= kMaxUnits; ++m)
            if (b.unit(m).iffCode == b.unit(n).iffCode) team[static_cast<std::size_t>(n)] += b.unit(m).score;

    // Scores from the highest down; equal scores share a place. Only the scores
    // that occur can list a unit, so the walk visits those alone.
    // The walk still starts at the top (at least 0) and ends at the bottom (at
    // most 1), which may list nobody, so the summary button counts all the way down.
    std::set<int32_t, std::greater<>> scores;
    for (int n = 1; n <= kMaxUnits; ++n) scores.insert(b.unit(n).score);
    const int32_t top = std::max(0, *scores.begin());
    scores.insert({top, std::min(1, *scores.rbegin())});
    std::size_t place = 0;
    b.results.clear();
    for (int32_t s : scores) {
        if (top > 0) showRankingProgress(b, s, top);
        const std::string label = kPlaceLabels[std::min<std::size_t>(place, 9)];
        if (!b.tournamentRunning) b.nextWinner = 1;
        bool listed = false;
        for (int n = 1; n <= kMaxUnits; ++n) {
            const Unit& u = b.unit(n);
            if (u.aiFile.empty() || u.score != s) continue;
            results += resultsLine(label, u.name, u.damage, u.fuel, u.score, static_cast<long>(team[static_cast<std::size_t>(n)]),
                                   u.author) + "\r\n";
            if (place == 0) {
                if (b.winners.size() <= static_cast<std::size_t>(b.nextWinner))
                    b.winners.resize(static_cast<std::size_t>(b.nextWinner) + 1);
                b.winners[static_cast<std::size_t>(b.nextWinner)] = u.aiFile;
                ++b.nextWinner;
            }
            b.results.push_back({n, static_cast<int>(place) + 1, team[static_cast<std::size_t>(n)]});
            listed = true;
        }
        if (listed) ++place;
    }
    b.narrative += "\r\n\r\n" + kRule + "\r\nEnd of Battle sequence\r\n" + kRule + "\r\n\r\n";
    b.narrative = results + b.narrative;
    for (int n = 1; n <= kMaxUnits; ++n) b.recordScriptEvent(record::kScore, n - 1, 0, b.unit(n).score);
    b.script.close();
    if (b.script.failure()) {
        b.writeFailures.push_back(*b.script.failure());
    } else if (b.scriptTarget == ScriptTarget::File) {
        // The card beside the script says how to play this very battle again.
        const std::filesystem::path script = b.scriptPath.value_or(b.home / kBattleScriptFile);
        if (std::optional<std::string> failure = writeBattleCard(b, script)) b.writeFailures.push_back(*failure);
    }
    if (b.multipleRun)
        for (int n = 1; n <= kMaxUnits; ++n) b.runTotals[static_cast<std::size_t>(n)] += b.unit(n).score;
    b.summaryCaption = "Battle complete, click here to see summary";
    if (tournamentRun(b)) {
        pressSummary(b);
        return;
    }
    if (b.settings.mode3D && b.settings.battlesRequested == 1) pressSummary(b);
}

void cancelBattle(Battle& b) {
    b.settings.battlesRequested = 1;
    b.multipleRun = false;
    b.settings.tournamentOptions = false;
    b.requestStop();
    b.appendNarrativeLine(b.clickLabel + " Battle Terminated by User!");
    b.summaryCaption = "Terminating Battle...  Please Wait.";
}

void pressSummary(Battle& b) {
    b.settings.battlesRequested = 1;
    b.multipleRun = false;
    const std::filesystem::path script = b.scriptPath.value_or(b.home / "3DBattle.dat");
    if (b.settings.mode3D) b.host.startViewer(script.string());
    if (b.scriptTarget != ScriptTarget::File) return;  // the runner keeps or drops such scripts
    if (b.script.failure()) return;  // the file holds the previous battle, already kept
    // A copy that fails leaves the previous one whole; the battle's results stand.
    if (std::optional<std::string> failure = keepLastBattle(b.home, script)) b.writeFailures.push_back(*failure);
}

}  // namespace zentrik
