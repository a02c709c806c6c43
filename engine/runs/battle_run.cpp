/*
 * Plays the start command's run of battles and sums them up. runBattles loads the roster's
 * programs once on the lead battle. It keeps a window of battles started through BattleJobs, each
 * built by battleLike with a seed derived from the run seed and its index, and finishes them
 * strictly in order. Each finished battle goes to `finished`, is counted into a RunSummary by
 * count(), and is then freed. At the end the totals go into the lead's runTotals, and the lead's
 * narrative gets the last battle's narrative followed by runTable's text.
 */
#include "runs/battle_run.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <numeric>
#include <vector>

#include "core/battle.h"
#include "runs/battle_run_seeds.h"
#include "runs/battle_run_setup.h"
#include "core/results.h"
#include "util/text_util.h"

namespace zentrik {

namespace {

// Finished battles wait for their turn to be handed on; this many per thread at most.
constexpr int kBattlesAheadPerJob = 4;

// Names and authors are taken again from each battle counted. Every result with place 1 gets a
// win, so a shared first place is a win for each unit sharing it.
void count(const Battle& b, RunSummary& summary) {
    ++summary.battles;
    summary.unitCount = b.unitCount;
    for (int n = 1; n <= b.unitCount; ++n) {
        RunUnit& r = summary.units[static_cast<std::size_t>(n)];
        const Unit& u = b.units[static_cast<std::size_t>(n)];
        r.name = u.name;
        r.author = u.author;
        r.totalScore += u.score;
    }
    for (const UnitResult& r : b.results)
        if (r.place == 1) ++summary.units[static_cast<std::size_t>(r.unit)].wins;
}

// Two decimals: a total of 7 over 2 battles gives "3.50". Zero battles gives "0.00" instead of
// dividing.
std::string average(long long total, int battles) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", battles == 0 ? 0.0 : static_cast<double>(total) / battles);
    return text;
}

}  // namespace

std::filesystem::path runScriptPath(const std::filesystem::path& script, int battle) {
    std::filesystem::path numbered = script.parent_path();
    // "3DBattle.dat" with battle 2 gives "3DBattle-2.dat" in the same folder; a name without an
    // extension just gains "-2".
    numbered /= script.stem().string() + "-" + std::to_string(battle) + script.extension().string();
    return numbered;
}

StartOutcome runBattles(Battle& lead, const RunOptions& o, RunSummary* summaryOut) {
    const int requested = lead.settings.battlesRequested;
    // Zero or one battle requested: the lead itself is played, and `finished` is called only if it
    // completed.
    if (requested <= 1) {
        if (o.starting) o.starting(lead);
        const StartOutcome outcome = o.play ? o.play(lead) : startBattle(lead);
        if (outcome == StartOutcome::Completed && o.finished) o.finished(lead);
        return outcome;
    }
    // As the start command refuses, before any program is read.
    if (lead.settings.startAmmo == 0 || lead.settings.maxDamage == 0 || lead.settings.startFuel == 0)
        return StartOutcome::Refused;
    if (!loadRosterPrograms(lead)) return StartOutcome::LoadFailed;

    // Without a script path of its own, the run numbers copies of "3DBattle.dat" in the home
    // folder.
    const std::filesystem::path script = lead.scriptPath.value_or(lead.home / "3DBattle.dat");
    RunSummary summary;
    StartOutcome result = StartOutcome::Completed;
    std::string lastNarrative;
    {
        // Declared before jobs so that jobs is destroyed first. Its destructor joins the threads
        // still playing before these battles and outcomes are freed.
        std::vector<std::unique_ptr<Battle>> battles(static_cast<std::size_t>(requested));
        std::vector<StartOutcome> outcomes(static_cast<std::size_t>(requested));
        BattleJobs jobs(o.jobs, lead.host, o.progress);
        jobs.setTotal(requested);
        // Limit on battles started beyond the one awaited. With 2 jobs it is 8, so at k = 0
        // battles 0 to 7 are started.
        const int ahead = kBattlesAheadPerJob * std::max(o.jobs, 1);
        for (int k = 0; k < requested; ++k) {
            while (jobs.started() < requested && jobs.started() - k < ahead) {
                const int i = jobs.started();
                // The prepare step runs on the playing thread and builds the battle there. Its
                // seed index and script number are both i + 1, so the run's first battle writes
                // "3DBattle-1.dat".
                jobs.start([&, i](Host& host) -> BattleJobs::Job {
                    std::unique_ptr<Battle>& b = battles[static_cast<std::size_t>(i)];
                    b = battleLike(lead, host, deriveSeed(o.seed, static_cast<uint64_t>(i) + 1));
                    b->battlesBeforeInRun = static_cast<int16_t>(i);
                    b->scriptPath = runScriptPath(script, i + 1);
                    return [&o, &outcome = outcomes[static_cast<std::size_t>(i)], &battle = *b] {
                        if (o.starting) o.starting(battle);
                        outcome = o.play ? o.play(battle) : startBattle(battle);
                    };
                });
            }
            // Waits for battle k in order; an exception from its thread is thrown again here.
            jobs.finish(k);
            // Moved out of the vector so the battle is freed at the end of this step.
            std::unique_ptr<Battle> b = std::move(battles[static_cast<std::size_t>(k)]);
            result = outcomes[static_cast<std::size_t>(k)];
            // Any outcome other than Completed ends the run. Leaving the scope drops the battles
            // still queued and waits for those already playing.
            if (result != StartOutcome::Completed) break;
            if (o.finished) o.finished(*b);
            lastNarrative = b->narrative;
            // A cancel makes the battle a single one: its scores stay out of the
            // totals, and the run ends with it.
            if (!b->multipleRun) break;
            count(*b, summary);
            // Only the last battle of the run calls pressSummary.
            if (k + 1 == requested) pressSummary(*b);
        }
    }
    // Totals outside the int32 range are clamped to its limits.
    for (int n = 1; n <= kMaxUnits; ++n)
        lead.runTotals[static_cast<std::size_t>(n)] = static_cast<int32_t>(
            std::clamp<long long>(summary.units[static_cast<std::size_t>(n)].totalScore, INT32_MIN, INT32_MAX));
    // The lead's narrative is left as it was when no battle was counted and none gave a narrative.
    if (summary.battles > 0 || !lastNarrative.empty()) lead.narrative = lastNarrative + runTable(summary);
    if (summaryOut) *summaryOut = summary;
    return result;
}

std::string runTable(const RunSummary& summary) {
    // Unit numbers 1 to unitCount, which stable_sort keeps in this order where totals are equal.
    std::vector<int> order(static_cast<std::size_t>(summary.unitCount));
    std::iota(order.begin(), order.end(), 1);
    // Highest total first: totals 10, 30, 10 for units 1 to 3 give the order 2, 1, 3.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return summary.units[static_cast<std::size_t>(a)].totalScore > summary.units[static_cast<std::size_t>(b)].totalScore;
    });
    // "battle" is singular only when exactly one battle counted.
    std::string table = "\r\nMultiple battle results: " + std::to_string(summary.battles) +
                        (summary.battles == 1 ? " battle" : " battles") + "\r\n" + std::string(kRuleWidth, '_') + "\r\n";
    // Label and field after field, each left-aligned, padded and cut at its width.
    for (int n : order) {
        const RunUnit& u = summary.units[static_cast<std::size_t>(n)];
        const std::pair<const char*, std::string> fields[] = {
            {"", padCut(u.name, 13)},
            {" Wins:", padCut(std::to_string(u.wins), 6)},
            {" Total score: ", padCut(std::to_string(u.totalScore), 12)},
            {" Average: ", padCut(average(u.totalScore, summary.battles), 12)},
            {" ", padCut(u.author, 31)},
        };
        for (const auto& [label, value] : fields) {
            table += label;
            table += value;
        }
        table += "\r\n";
    }
    return table;
}

}  // namespace zentrik
