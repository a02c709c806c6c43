#pragma once
// Playing a ladder's games: checking that the game files are still the ones
// the ladder was made with, choosing the next matches (new and uncertain
// programs first), playing the waiting games side by side and storing each
// one as it finishes. The command line's `ladder run` and the desktop game's
// Ladder screen both play through here, so both keep the same promises: a
// run stopped or killed loses at most the games it was playing, and a
// finished game is never played twice.

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runs/battle_run_jobs.h"
#include "core/battle_driver.h"
#include "ladder_store.h"
#include "played_games.h"
#include "runs/ladder_standings.h"

namespace zentrik::cli {

// The table's name of a program: its file name, with "#N" from version 2 on.
std::string shownName(const store::LadderProgram& program);

// How a new ladder of the program directory `home` plays: its maps (the
// start map when no title is given), group size and settings, with the
// checksums that later runs hold the game files to. What is wrong is
// reported on stderr and gives nothing (the exit status in `status`).
std::optional<store::LadderSetup> ladderSetup(const std::filesystem::path& home, const SettingPairs& sets,
                                              const std::vector<std::string>& titles, int group, int& status);

// Stores the program file `file` under its file name; a file that cannot be
// read or loaded is reported on stderr and gives nothing.
std::optional<store::LadderStore::Added> addProgramFile(store::LadderStore& ladder, const std::string& file);

// The game files and maps the ladder was made with; a changed parameter file
// or map would make the stored games impossible to replay, so it gives
// nothing (the reason on stderr, the exit status in `status`).
std::unique_ptr<PlayedGames> ladderGames(const store::LadderStore& ladder, int& status);
// The same for the set-up of a ladder's games with `setup.home` as the
// program directory (a machine playing a shard of them).
std::unique_ptr<PlayedGames> gamesOfSetup(const store::LadderSetup& setup, int& status);

// The ladder's table now; `shown` receives the programs the rows point into.
Standings standingsOf(store::LadderStore& ladder, std::vector<StandingsEntry>* shown = nullptr);

// Chooses matches as a run does (new and uncertain programs first, each match
// on every map in every turn of its seat order) until at least `wanted` games
// wait to be played; games already waiting count first, for a `runner` only
// those that no other runner has claimed.
void scheduleMatches(store::LadderStore& ladder, int wanted,
                     const std::optional<store::LadderRunner>& runner = std::nullopt);

// How long a run goes on: `games` games, or until every program is stable.
struct LadderRunLimits {
    std::optional<int> games;
    int jobs = 1;
    // Games played so far and the total the run is heading for (for a run
    // until stable, the games chosen so far); on the playing thread.
    ProgressSink progress;
    // Set from any thread: the run ends as the next game is stored, and the
    // games still being played are dropped unrecorded, as a killed run drops them.
    const std::atomic<bool>* stop = nullptr;
};

struct LadderRunResult {
    int played = 0;
    StartOutcome outcome = StartOutcome::Completed;
    bool stopped = false;
};

// Plays the ladder's games until the limits are reached, there is nothing
// left to play, a game does not complete or the run is stopped. Runs on one
// ladder at the same time share its games: each claims the games it plays,
// and `played` counts the games this run recorded.
LadderRunResult playLadder(store::LadderStore& ladder, const PlayedGames& played, const LadderRunLimits& limits);

// How stored games are played: side by side on `jobs` threads; `keepScript`
// keeps each game's battle script itself, not only its checksum.
struct StoredGamesPlay {
    int jobs = 1;
    ProgressSink progress;
    bool keepScript = false;
};

// What one stored game gave: its entries (programs as ladder ids, in seat
// order) and the checksum of its battle script.
struct PlayedGame {
    std::vector<GameEntry> entries;
    std::string scriptSha256;
    std::string script;  // with keepScript only
};

// Plays `games` with the program versions `programs` holds (by id) and hands
// each game on as it finishes, in the order given, on the caller's thread.
// Stops at the first game that does not complete and gives its outcome.
StartOutcome playStoredGames(const PlayedGames& played, const std::vector<store::LadderProgram>& programs,
                             const std::vector<store::LadderGame>& games, const StoredGamesPlay& how,
                             const std::function<void(const store::LadderGame&, const PlayedGame&)>& onGame);

// Plays a stored game again from the program versions, map and seed the
// ladder holds, and gives its battle script; nothing when it did not complete.
std::optional<std::string> replayedScript(store::LadderStore& ladder, const PlayedGames& played,
                                          const store::LadderGame& game);

}  // namespace zentrik::cli
