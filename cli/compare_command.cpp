// zentrik-cli compare: did a change to a program help? The new and the old
// version play the same games against a testbed of opponents: same opponent,
// map, seed and seats for both, so luck falls on both alike. A sequential test
// stops as soon as the answer is clear. The same inputs give the same numbers
// on any number of threads: games are judged in their fixed order, and games
// played past the decision are not counted.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "command_line.h"
#include "commands.h"
#include "runs/league.h"
#include "played_games.h"
#include "program_directory.h"
#include "runs/sprt.h"

namespace zentrik::cli {

namespace {

// These are indices into play.files and names. The new version's file comes first, the old one
// second, and the sorted opponents follow from index 2, so a game's programs list names them by
// these numbers.
constexpr int kNew = 0, kOld = 1, kFirstOpponent = 2;
// Each round queues this many pairs per job, so with 4 jobs a round plays 16 pairs, 32 games,
// before their results are folded into the test.
constexpr int kPairsQueuedPerJob = 4;
constexpr int kDefaultMaxGames = 1000;

// One pair: both versions against `opponent` on `map` with `seed`, the
// version in the first seat or the second.
struct PairSpec {
    // seed starts at 1 because pairAt numbers seeds from 1.
    int opponent = 0, map = 0, seed = 1;
    bool versionFirst = true;
};

// Pair k of the fixed order: seeds outermost, then opponents, maps and the two seat orders.
PairSpec pairAt(int k, int opponents, int maps) {
    // Decodes k in mixed radix: its lowest bit picks the seat order, then come map, opponent and
    // seed. With 3 opponents and 2 maps, k = 13 gives versionFirst false, rest 6, map 0, rest 3,
    // opponent 0 and seed 2.
    PairSpec p;
    p.versionFirst = k % 2 == 0;
    int rest = k / 2;
    p.map = rest % maps;
    rest /= maps;
    p.opponent = rest % opponents;
    p.seed = rest / opponents + 1;
    return p;
}

// Both games of a pair are built from one PairSpec with only `version` differing, so each version
// takes the same seat against the same opponent, on the same map and seed.
LeagueGame gameOf(const PairSpec& p, int version, int number) {
    LeagueGame g;
    g.number = number;
    const int opponent = kFirstOpponent + p.opponent;
    g.programs = p.versionFirst ? std::vector<int>{version, opponent} : std::vector<int>{opponent, version};
    g.map = p.map;
    g.seed = p.seed;
    return g;
}

// 1 when the version finished ahead of the opponent, 0.5 level, 0 behind.
double pointsOf(const GameRecord& r, int version) {
    int mine = 0, theirs = 0;
    // A lower place is better. Every entry that is not `version` is taken as the opponent, and
    // gameOf puts just two programs in a game.
    for (const GameEntry& e : r.entries) (e.program == version ? mine : theirs) = e.place;
    return mine < theirs ? 1.0 : mine == theirs ? 0.5 : 0.0;
}

// strtod must consume the whole text, and the value must lie strictly between `above` and `below`.
// With 0 and 0.5, "0" and "0.5" are refused and "0.05" is accepted; a NaN fails both comparisons
// and is refused too.
std::optional<double> parseReal(const std::string& text, double above, double below) {
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (text.empty() || *end != '\0' || !(value > above && value < below)) return std::nullopt;
    return value;
}

// Kept per opponent beside the overall tally for the report; only the overall tally feeds
// sprtVerdict.
struct OpponentTally {
    PairTally pairs;
    double newPoints = 0.0, oldPoints = 0.0;
};

std::string fixed(double value, int decimals) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

}  // namespace

int runCompare(const Args& args) {
    const std::optional<CommandLine> line = splitCommandLine(
        args, {"--home", "--testbed", "--map", "--set", "--jobs", "--alpha", "--beta", "--margin", "--max-games"});
    // Exactly two operands are needed: the new version's file, then the old one's.
    if (!line || line->operands.size() != 2) return usage();
    int jobs = 1;
    const std::optional<SettingPairs> sets = settingPairs(*line);
    if (!sets || !jobsOption(*line, jobs)) return usage();
    SprtBounds bounds;
    const std::optional<double> alpha = parseReal(line->last("--alpha").value_or("0.05"), 0.0, 0.5);
    const std::optional<double> beta = parseReal(line->last("--beta").value_or("0.05"), 0.0, 0.5);
    const std::optional<double> margin = parseReal(line->last("--margin").value_or("0.1"), 0.0, 0.5);
    // At least 2, since a pair is two games.
    const std::optional<int> maxGames =
        parseCount(line->last("--max-games").value_or(std::to_string(kDefaultMaxGames)), 2, 1 << 24);
    if (!alpha || !beta || !margin || !maxGames) return usage();
    bounds = {*alpha, *beta, *margin};

    const std::filesystem::path home = programDirectory(line->last("--home"));
    int status = 0;
    const std::unique_ptr<PlayedGames> played = setUpPlayedGames(home, *sets, line->all("--map"), status);
    if (!played) return status;

    LeaguePlay play{*played->model, {}, {}, played->maps, jobs, {}, {}};
    std::vector<std::string> names;
    for (const std::string& file : line->operands) play.files.push_back(std::filesystem::absolute(file).string());
    // Without --testbed, the opponents are the .ai files in the program directory.
    const std::filesystem::path testbed = std::filesystem::absolute(line->last("--testbed").value_or(home.string()));
    std::vector<std::string> opponents;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(testbed, ec)) {
        const std::filesystem::path& p = entry.path();
        if (p.extension() != ".ai" || !entry.is_regular_file()) continue;
        // The two compared files are skipped by filesystem identity, not by name, so a version
        // kept in the testbed never plays itself.
        if (std::filesystem::equivalent(p, play.files[kNew], ec) || std::filesystem::equivalent(p, play.files[kOld], ec)) continue;
        opponents.push_back(p.string());
    }
    if (opponents.empty()) {
        std::cerr << testbed.string() << ": no opponents (.ai files) to compare against\n";
        return 1;
    }
    // Sorting fixes the opponent order that pairAt indexes, so the same directory gives the same
    // games whatever order directory_iterator yields.
    std::sort(opponents.begin(), opponents.end());
    play.files.insert(play.files.end(), opponents.begin(), opponents.end());
    for (const std::string& f : play.files) names.push_back(std::filesystem::path(f).filename().string());
    // When both versions share a file name, the prefixes keep the two names in the report apart.
    if (names[kNew] == names[kOld]) {
        names[kNew] = "new " + names[kNew];
        names[kOld] = "old " + names[kOld];
    }
    Battle loader(played->files.blob.params, played->host, home);
    if (!loadLeaguePrograms(loader, play.files, play.programs)) return 1;

    const int opponentCount = static_cast<int>(opponents.size());
    const int mapCount = static_cast<int>(played->maps.size());
    // An odd maximum is rounded down to whole pairs: 1001 gives 500 pairs.
    const int maxPairs = *maxGames / 2;
    const int batch = kPairsQueuedPerJob * std::max(jobs, 1);
    PairTally tally;
    std::vector<OpponentTally> perOpponent(opponents.size());
    SprtVerdict verdict = SprtVerdict::Undecided;
    while (verdict == SprtVerdict::Undecided && tally.pairs() < maxPairs) {
        // Each round plays the pairs from tally.pairs() on, at most `batch` of them and never past
        // maxPairs.
        const int first = tally.pairs();
        const int count = std::min(batch, maxPairs - first);
        std::vector<LeagueGame> games;
        for (int k = first; k < first + count; ++k)
            for (const int version : {kNew, kOld})
                games.push_back(gameOf(pairAt(k, opponentCount, mapCount), version, static_cast<int>(games.size())));
        std::vector<GameRecord> records;
        const StartOutcome outcome = playLeague(play, games, [&](const GameRecord& r) { records.push_back(r); });
        if (outcome == StartOutcome::Refused)
            std::cerr << "The battle cannot start: start ammo, maximum damage and start fuel must all be above 0.\n";
        // Any outcome but Completed ends the command with status 1; only Refused gets an
        // explanation.
        if (outcome != StartOutcome::Completed) return 1;
        // Folding stops at the first decisive verdict, so pairs played past it in the same round
        // count nowhere and the result does not depend on the round size, and so not on --jobs.
        for (int k = 0; k < count && verdict == SprtVerdict::Undecided; ++k) {
            const double newPoints = pointsOf(records[static_cast<std::size_t>(2 * k)], kNew);
            const double oldPoints = pointsOf(records[static_cast<std::size_t>(2 * k + 1)], kOld);
            OpponentTally& o = perOpponent[static_cast<std::size_t>(pairAt(first + k, opponentCount, mapCount).opponent)];
            // Each pair adds one to newBetter, oldBetter or same in both the overall tally and its
            // opponent's tally. For example, new 1 against old 0.5 counts as newBetter.
            for (PairTally* t : {&tally, &o.pairs}) ++(newPoints > oldPoints ? t->newBetter : newPoints < oldPoints ? t->oldBetter : t->same);
            o.newPoints += newPoints;
            o.oldPoints += oldPoints;
            verdict = sprtVerdict(tally, bounds);
        }
    }

    const std::string& newName = names[kNew];
    const std::string& oldName = names[kOld];
    std::cout << "Compare " << newName << " with " << oldName << ": " << opponentCount
              << (opponentCount == 1 ? " opponent, " : " opponents, ") << mapCount << (mapCount == 1 ? " map" : " maps")
              << ", paired games (same opponent, map, seed and seats for both)\n";
    // With the default margin 0.1 this prints 0.60 and 0.40.
    std::cout << "Test: a pair whose games differ favours " << newName << " with probability " << fixed(0.5 + bounds.margin, 2)
              << " (better) or " << fixed(0.5 - bounds.margin, 2) << " (worse); alpha " << fixed(bounds.alpha, 3)
              << ", beta " << fixed(bounds.beta, 3) << ", bounds " << fixed(sprtLowerBound(bounds), 2) << " and "
              << fixed(sprtUpperBound(bounds), 2) << "\n";
    const double llr = sprtLogRatio(tally, bounds);
    const std::string howMany = std::to_string(tally.pairs()) + " pairs (" + std::to_string(2 * tally.pairs()) + " games)";
    std::cout << "Result: ";
    if (verdict == SprtVerdict::Better) {
        std::cout << newName << " is better: log-likelihood ratio " << fixed(llr, 2) << " reached the upper bound after " << howMany << "\n";
    } else if (verdict == SprtVerdict::Worse) {
        std::cout << newName << " is worse: log-likelihood ratio " << fixed(llr, 2) << " reached the lower bound after " << howMany << "\n";
    } else if (tally.newBetter == 0 && tally.oldBetter == 0) {
        std::cout << "equal: every one of " << howMany << " ended the same for both versions\n";
    } else {
        std::cout << "inconclusive after " << howMany << ": log-likelihood ratio " << fixed(llr, 2);
        if (const std::optional<int> more = sprtPairsStillNeeded(tally, bounds))
            std::cout << "; about " << *more << " more pairs (" << 2 * *more << " games) at the rate so far\n";
        else
            std::cout << "; the pairs so far point nowhere, so the games still needed cannot be estimated\n";
    }
    char row[256];
    // Names longer than 24 characters widen their row instead of being cut.
    std::snprintf(row, sizeof row, "\n%-24s %6s %10s %10s %10s %10s %6s\n", "Opponent", "Pairs", "New points", "Old points",
                  "New better", "Old better", "Same");
    std::cout << row;
    for (std::size_t o = 0; o < perOpponent.size(); ++o) {
        const OpponentTally& t = perOpponent[o];
        std::snprintf(row, sizeof row, "%-24s %6d %10.1f %10.1f %10d %10d %6d\n",
                      names[static_cast<std::size_t>(kFirstOpponent) + o].c_str(), t.pairs.pairs(), t.newPoints,
                      t.oldPoints, t.pairs.newBetter, t.pairs.oldBetter, t.pairs.same);
        std::cout << row;
    }
    return 0;
}

}  // namespace zentrik::cli
