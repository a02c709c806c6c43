/*
 * Plays a set-up battle, or the run of battles its settings ask for, and turns what each finished
 * battle reports into console text, a trace file and JSON. runAndPrint fills RunOptions with a
 * finished callback that collects each battle's narrative, debug text, result JSON and write
 * failures into its locals. playAlone or runBattles then drives the play and calls that callback.
 * The run table is printed and the files are written only after play ends.
 */
#include "battle_output.h"

#include <iostream>

#include "core/battle.h"
#include "runs/battle_run.h"
#include "util/file_replace.h"
#include "game_setup.h"
#include "interrupt_cleanup.h"
#include "progress_meter.h"
#include "result_json.h"

namespace zentrik::cli {

namespace {

// The trace and the results go beside whatever file of that name the player
// had; a failed write leaves that file whole and says why.
bool writeText(const std::string& path, const std::string& text) {
    const std::optional<std::string> failure = replaceFile(path, text);
    if (failure) std::cerr << *failure << '\n';
    return !failure;
}

// A run's JSON: each battle's results in order, then the run's totals per unit.
std::string runJson(const std::string& battles, const RunSummary& summary) {
    // Unit n is read from summary.units[n], so index 0 is never used. With unitCount 2, totals
    // holds two objects numbered 1 and 2, and each repeats the run's battle count.
    std::string j = "{\n\"battles\": [\n" + battles + "],\n\"totals\": [";
    for (int n = 1; n <= summary.unitCount; ++n) {
        const RunUnit& u = summary.units[static_cast<std::size_t>(n)];
        j += n == 1 ? "\n" : ",\n";
        j += "  {\"number\": " + std::to_string(n) + ", \"wins\": " + std::to_string(u.wins) +
             ", \"totalScore\": " + std::to_string(u.totalScore) + ", \"battles\": " + std::to_string(summary.battles) + "}";
    }
    return j + "\n]\n}\n";
}

// The callback runs only on Completed, so a refused or failed battle adds nothing to the trace or
// JSON.
StartOutcome playAlone(Battle& battle, const RunOptions& options) {
    const StartOutcome outcome = options.play ? options.play(battle) : startBattle(battle);
    if (outcome == StartOutcome::Completed) options.finished(battle);
    return outcome;
}

}  // namespace

int runAndPrint(Battle& battle, const BattleOutputs& outputs, const std::function<StartOutcome(Battle&)>& play) {
    const int requested = battle.settings.battlesRequested;
    // With battlesRequested 3 and alone set, one battle is played with no "Battle: k of N" header,
    // and the JSON is that battle's object, not a run.
    const bool run = requested > 1 && !outputs.alone;
    std::string trace, battlesJson, lastJson;
    std::vector<std::string> writeFailures;
    ProgressMeter meter;
    RunOptions options;
    options.seed = outputs.seed;
    options.jobs = outputs.jobs;
    options.play = play;
    if (run) options.progress = meter.sink();
    options.finished = [&](const Battle& b) {
        if (run) std::cout << "\r\nBattle: " << b.battleNumber << " of " << requested << "\r\n";
        std::cout << b.narrative << std::flush;
        trace += b.debugOutput.text;
        lastJson = resultJson(b);
        // The first battle's object gets no separator, and each later one is preceded by ",\n".
        battlesJson += (battlesJson.empty() ? "" : ",\n") + lastJson;
        writeFailures.insert(writeFailures.end(), b.writeFailures.begin(), b.writeFailures.end());
    };
    // Returns 1 before any battle is played or any directory is registered.
    if (!battleCanEnd(battle)) return 1;
    auto directoryOf = [](const std::filesystem::path& file) { return std::filesystem::absolute(file).parent_path(); };
    // When there is no script path, home / "x" makes the second entry home's own directory.
    std::vector<std::filesystem::path> outputDirectories{battle.home, directoryOf(battle.scriptPath.value_or(battle.home / "x"))};
    for (const std::optional<std::string>& file : {outputs.trace, outputs.json})
        if (file) outputDirectories.push_back(directoryOf(*file));
    removeTemporaryFilesOnInterrupt(outputDirectories);
    RunSummary summary;
    const StartOutcome outcome = outputs.alone ? playAlone(battle, options) : runBattles(battle, options, &summary);
    if (outcome == StartOutcome::Refused) {
        std::cerr << "The battle cannot start: start ammo, maximum damage and start fuel must all be above 0.\n";
        return 1;
    }
    // The table is also printed for a run that stopped early, as long as at least one battle
    // finished.
    if (run && (outcome == StartOutcome::Completed || summary.battles > 0)) std::cout << runTable(summary) << std::flush;
    if (outcome != StartOutcome::Completed) return 1;

    for (const std::string& failure : writeFailures) std::cerr << failure << '\n';
    bool written = writeFailures.empty();
    // writeText comes before && written, so each file is still attempted after an earlier failure.
    if (outputs.trace) written = writeText(*outputs.trace, trace) && written;
    if (outputs.json) written = writeText(*outputs.json, run ? runJson(battlesJson, summary) : lastJson) && written;
    if (!written) {
        std::cerr << "Could not write an output file.\n";
        return 1;
    }
    return 0;
}

}  // namespace zentrik::cli
