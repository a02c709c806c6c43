/*
 * Prepares and plays a ladder's games. It checks the set-up's parameter file and maps against the
 * stored checksums, adds matches until enough games wait, and plays waiting games through the
 * league player, recording each game as it finishes. playLadder repeats a cycle: check the stop
 * flag and limits, schedule, claim games for this runner, then call playStoredGames. That callback
 * records each game, renews the claims and can throw RunStopped to leave the league early.
 * playStoredGames loads only the versions seated in its games and maps ladder ids to league
 * indexes and back through a LadderPlay.
 */
#include "ladder_run.h"

#include <algorithm>
#include <iostream>
#include <map>

#include "data/parameter_file.h"
#include "language/program_loader.h"
#include "util/text_file.h"
#include "runs/ladder_schedule.h"
#include "util/sha256.h"

namespace zentrik::cli {

namespace {

using store::LadderProgram;
using store::LadderStore;

// Thrown out of a league being played when the run is stopped: the league
// then drops the games it was playing, as a killed run would.
struct RunStopped {};

// Games queued per thread before the next match is chosen: enough to keep
// every thread busy, few enough that the schedule follows the ratings.
constexpr int kGamesQueuedPerJob = 4;

// The play of the ladder's games: every stored program version ready, by id.
struct LadderPlay {
    LeaguePlay play;
    std::map<int, int> indexOf;  // program id -> index into play.files
    // The reverse of indexOf: idOf[i] is the ladder id of play.files[i] and play.programs[i], used
    // to turn league results back into ladder ids.
    std::vector<int> idOf;
};

// Each version is loaded from its stored text, never from its file. If one version fails to load,
// the whole play is nothing, which playStoredGames reports as LoadFailed. The index saved for an
// id is taken before the push, so it is that version's position in files and programs.
std::optional<LadderPlay> ladderPlay(const PlayedGames& played, const std::vector<LadderProgram>& programs, int jobs) {
    LadderPlay lp{LeaguePlay{*played.model, {}, {}, played.maps, jobs, {}, {}}, {}, {}};
    for (const LadderProgram& p : programs) {
        std::optional<AiProgram> program = programFromBytes(shownName(p), p.bytes);
        if (!program) return std::nullopt;
        lp.indexOf[p.id] = static_cast<int>(lp.play.files.size());
        lp.idOf.push_back(p.id);
        lp.play.files.push_back(p.file);
        lp.play.programs.push_back(std::move(*program));
    }
    return lp;
}

// Seats become league indexes through indexOf.at, which throws std::out_of_range when a seated id
// was not among the versions loaded.
LeagueGame leagueGameOf(const LadderPlay& lp, const store::LadderGame& g, int number) {
    LeagueGame game;
    game.number = number;
    for (const int id : g.spec.seats) game.programs.push_back(lp.indexOf.at(id));
    game.map = g.spec.map;
    game.seed = g.spec.seed;
    return game;
}

}  // namespace

// Version 1 shows the bare name; name "pike.ai" at version 3 shows as "pike.ai#3".
std::string shownName(const LadderProgram& p) {
    return p.version == 1 ? p.name : p.name + "#" + std::to_string(p.version);
}

// Adds whole matches only while fewer than `wanted` games wait, so it can overshoot. With wanted
// 8, 3 games waiting and matches of 4 games, it adds two matches and ends with 11 waiting.
void scheduleMatches(LadderStore& ladder, int wanted, const std::optional<store::LadderRunner>& runner) {
    std::vector<store::LadderGame> pending = ladder.pendingGames();
    // Games other runners are playing wait for them, not for this one.
    int waiting = runner ? ladder.freeGames(*runner, store::claimClock()) : static_cast<int>(pending.size());
    if (waiting >= wanted) return;
    std::vector<LadderEntrant> entrants;
    for (const LadderProgram& p : ladder.programs())
        if (p.current) entrants.push_back({p.id, p.rating, p.games});
    // Fewer current programs than a group holds: no group can be filled, so nothing is scheduled.
    if (static_cast<int>(entrants.size()) < ladder.setup().group) return;
    Meetings meetings;
    for (const GameRecord& r : ladder.finishedRecords()) {
        std::vector<int> seats;
        for (const GameEntry& e : r.entries) seats.push_back(e.program);
        countMeetings(meetings, seats);
    }
    // Games already waiting count as met, so the next match looks elsewhere.
    for (const store::LadderGame& g : pending) countMeetings(meetings, g.spec.seats);
    while (waiting < wanted) {
        const std::vector<int> group = nextGroup(entrants, meetings, ladder.setup().group);
        const std::vector<LadderGameSpec> games =
            matchGames(group, ladder.nextSeed(), static_cast<int>(ladder.setup().maps.size()));
        ladder.schedule(games);
        // The new games' meetings are counted before the next nextGroup call, so the following
        // match is chosen knowing this one.
        for (const LadderGameSpec& g : games) countMeetings(meetings, g.seats);
        waiting += static_cast<int>(games.size());
    }
}

std::optional<store::LadderSetup> ladderSetup(const std::filesystem::path& home, const SettingPairs& sets,
                                              const std::vector<std::string>& titles, int group, int& status) {
    const std::unique_ptr<PlayedGames> played = setUpPlayedGames(home, sets, titles, status);
    if (!played) return std::nullopt;
    // From here a file that cannot be read ends with status 1; status goes back to 0 only once
    // every checksum is in.
    status = 1;
    store::LadderSetup setup;
    setup.home = home.string();
    setup.group = group;
    setup.settings = sets;
    // The parameter file's and each map's checksums are stored so gamesOfSetup can later refuse
    // changed game files.
    const std::optional<std::string> parameters = fileSha256Hex(home / kParameterFile);
    if (!parameters) {
        std::cerr << (home / kParameterFile).string() << ": cannot be read\n";
        return std::nullopt;
    }
    setup.parameterSha256 = *parameters;
    for (const MapSelection& map : played->maps) {
        const std::optional<std::string> sha = fileSha256Hex(home / map.mapFile);
        if (!sha) {
            std::cerr << (home / map.mapFile).string() << ": cannot be read\n";
            return std::nullopt;
        }
        setup.maps.push_back({map.mapTitle, map.mapFile, *sha});
    }
    status = 0;
    return setup;
}

std::optional<LadderStore::Added> addProgramFile(LadderStore& ladder, const std::string& file) {
    const std::optional<std::string> bytes = readTextFile(file);
    // Loading the text is only a check here. Only the unreadable case prints a message in this
    // function.
    if (!bytes || !programFromBytes(file, *bytes)) {
        if (!bytes) std::cerr << kLoadFailureMessage << file << '\n';
        return std::nullopt;
    }
    // Stored under the bare file name, with the absolute path kept as the version's file.
    return ladder.addProgram(std::filesystem::path(file).filename().string(), std::filesystem::absolute(file).string(),
                             *bytes);
}

std::unique_ptr<PlayedGames> ladderGames(const LadderStore& ladder, int& status) {
    return gamesOfSetup(ladder.setup(), status);
}

std::unique_ptr<PlayedGames> gamesOfSetup(const store::LadderSetup& setup, int& status) {
    std::vector<std::string> titles;
    for (const store::LadderMap& m : setup.maps) titles.push_back(m.title);
    std::unique_ptr<PlayedGames> played = setUpPlayedGames(setup.home, setup.settings, titles, status);
    if (!played) return nullptr;
    // setUpPlayedGames already set status for its own failures; a checksum mismatch below exits
    // with 1.
    status = 1;
    // A file that cannot be read gives nullopt, which never equals the stored checksum, so it is
    // reported as changed.
    if (fileSha256Hex(std::filesystem::path(setup.home) / kParameterFile) != setup.parameterSha256) {
        std::cerr << kParameterFile << " has changed since the ladder was made\n";
        return nullptr;
    }
    for (const store::LadderMap& m : setup.maps)
        if (fileSha256Hex(std::filesystem::path(setup.home) / m.file) != m.sha256) {
            std::cerr << "The map \"" << m.title << "\" has changed since the ladder was made\n";
            return nullptr;
        }
    status = 0;
    return played;
}

// Ladder ids in the records are rewritten to row indexes into `entries`, because ladderStandings
// works on positions. A record naming an id missing from programs() makes indexOf.at throw.
Standings standingsOf(LadderStore& ladder, std::vector<StandingsEntry>* shown) {
    const std::vector<LadderProgram> programs = ladder.programs();
    std::vector<StandingsEntry> entries;
    std::map<int, int> indexOf;
    for (const LadderProgram& p : programs) {
        indexOf[p.id] = static_cast<int>(entries.size());
        entries.push_back({shownName(p), p.rating, p.current});
    }
    std::vector<GameRecord> records = ladder.finishedRecords();
    for (GameRecord& r : records)
        for (GameEntry& e : r.entries) e.program = indexOf.at(e.program);
    Standings s = ladderStandings(entries, records);
    if (shown) *shown = std::move(entries);
    return s;
}

LadderRunResult playLadder(LadderStore& ladder, const PlayedGames& played, const LadderRunLimits& limits) {
    const auto stopping = [&limits] { return limits.stop && limits.stop->load(); };
    const store::LadderRunner me = store::thisRunner();
    // However the run ends, the games it claimed and did not play go back to the other runners at once.
    struct Release {
        LadderStore& ladder;
        const store::LadderRunner& me;
        ~Release() {
            try {
                ladder.releaseClaims(me);
            } catch (const store::StoreError&) {
                // The claims run out by themselves; the error that ended the run is the one told.
            }
        }
    } release{ladder, me};
    LadderRunResult result;
    for (;;) {
        if (stopping()) {
            result.stopped = true;
            break;
        }
        if (limits.games && result.played >= *limits.games) break;
        // Without a game limit the standings are recomputed each round, and the run ends once they
        // are stable.
        if (!limits.games && standingsOf(ladder).stable()) break;
        // The queue is sized by threads: jobs 3 asks for 12 games free to this runner.
        int wanted = kGamesQueuedPerJob * limits.jobs;
        scheduleMatches(ladder, wanted, me);
        // The cap comes after scheduling. With games 10 and 7 played, at most 3 are claimed while
        // up to 12 may still be queued for later.
        if (limits.games) wanted = std::min(wanted, *limits.games - result.played);
        const std::vector<store::LadderGame> pending = ladder.claimGames(me, wanted, store::claimClock());
        // Nothing could be claimed: every waiting game is held by other runners, or no match could
        // be scheduled.
        if (pending.empty()) break;
        // With no game limit, the total is the games played plus this batch: 12 played and 8
        // claimed gives 20.
        const int total = limits.games.value_or(result.played + static_cast<int>(pending.size()));
        const int before = result.played;
        ProgressSink progress;
        // The sink counts games done within this batch, so `before` is added to report the run's
        // own count.
        if (limits.progress) progress = [&](int done, int) { limits.progress(before + done, total); };
        try {
            result.outcome = playStoredGames(played, ladder.programs(), pending, {limits.jobs, progress},
                                             [&](const store::LadderGame& g, const PlayedGame& r) {
                                                 // A game another runner took over and finished first is its.
                                                 if (ladder.recordGame(g.id, r.entries, r.scriptSha256))
                                                     ++result.played;
                                                 // Claims are renewed after each stored game, so
                                                 // games still queued in a long batch keep this
                                                 // runner's claim.
                                                 ladder.renewClaims(me, store::claimClock());
                                                 // Thrown from inside playLeague's record callback;
                                                 // the league gives up the games it was playing and
                                                 // the catch below ends the run.
                                                 if (stopping()) throw RunStopped{};
                                             });
        } catch (const RunStopped&) {
            result.stopped = true;
            break;
        }
        // LoadFailed or any other outcome that is not Completed ends the run and is returned in
        // result.outcome.
        if (result.outcome != StartOutcome::Completed) break;
    }
    return result;
}

StartOutcome playStoredGames(const PlayedGames& played, const std::vector<LadderProgram>& programs,
                             const std::vector<store::LadderGame>& games, const StoredGamesPlay& how,
                             const std::function<void(const store::LadderGame&, const PlayedGame&)>& onGame) {
    // Only versions seated in `games` are loaded, in the order of `programs`, so one bad unseated
    // version does not stop the play.
    std::vector<LadderProgram> seated;
    for (const LadderProgram& p : programs)
        for (const store::LadderGame& g : games)
            if (std::find(g.spec.seats.begin(), g.spec.seats.end(), p.id) != g.spec.seats.end()) {
                seated.push_back(p);
                break;
            }
    std::optional<LadderPlay> lp = ladderPlay(played, seated, how.jobs);
    if (!lp) return StartOutcome::LoadFailed;
    std::vector<LeagueGame> leagueGames;
    for (const store::LadderGame& g : games)
        leagueGames.push_back(leagueGameOf(*lp, g, static_cast<int>(leagueGames.size())));
    lp->play.progress = how.progress;
    PlayedGame result;
    // `result` is shared by both hooks: the record hook hands on whatever script checksum the
    // script hook last stored.
    lp->play.scripts = [&](int, const std::string& script) {
        result.scriptSha256 = sha256Hex(script);
        if (how.keepScript) result.script = script;
    };
    return playLeague(lp->play, leagueGames, [&](const GameRecord& r) {
        result.entries = r.entries;
        // League indexes go back to ladder ids through idOf.
        for (GameEntry& e : result.entries) e.program = lp->idOf[static_cast<std::size_t>(e.program)];
        onGame(games[static_cast<std::size_t>(r.game)], result);
    });
}

std::optional<std::string> replayedScript(LadderStore& ladder, const PlayedGames& played,
                                          const store::LadderGame& game) {
    std::string script;
    StoredGamesPlay how;
    // One game on the default single job, with its script kept so the caller gets the text, not
    // only its checksum.
    how.keepScript = true;
    const StartOutcome outcome =
        playStoredGames(played, ladder.programs(), {game}, how,
                        [&](const store::LadderGame&, const PlayedGame& r) { script = r.script; });
    if (outcome != StartOutcome::Completed) return std::nullopt;
    return script;
}

}  // namespace zentrik::cli
