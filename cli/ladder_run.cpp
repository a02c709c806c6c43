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

std::optional<std::string> fileSha(const std::filesystem::path& path) {
    const std::optional<std::string> bytes = readTextFile(path);
    if (!bytes) return std::nullopt;
    return sha256Hex(*bytes);
}

// The play of the ladder's games: every stored program version ready, by id.
struct LadderPlay {
    LeaguePlay play;
    std::map<int, int> indexOf;  // program id -> index into play.files
    std::vector<int> idOf;
};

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

LeagueGame leagueGameOf(const LadderPlay& lp, const store::LadderGame& g, int number) {
    LeagueGame game;
    game.number = number;
    for (const int id : g.spec.seats) game.programs.push_back(lp.indexOf.at(id));
    game.map = g.spec.map;
    game.seed = g.spec.seed;
    return game;
}

// Chooses matches until at least `wanted` games wait to be played.
void scheduleMatches(LadderStore& ladder, int wanted) {
    std::vector<store::LadderGame> pending = ladder.pendingGames();
    if (static_cast<int>(pending.size()) >= wanted) return;
    std::vector<LadderEntrant> entrants;
    for (const LadderProgram& p : ladder.programs())
        if (p.current) entrants.push_back({p.id, p.rating, p.games});
    if (static_cast<int>(entrants.size()) < ladder.setup().group) return;
    Meetings meetings;
    for (const GameRecord& r : ladder.finishedRecords()) {
        std::vector<int> seats;
        for (const GameEntry& e : r.entries) seats.push_back(e.program);
        countMeetings(meetings, seats);
    }
    // Games already waiting count as met, so the next match looks elsewhere.
    for (const store::LadderGame& g : pending) countMeetings(meetings, g.spec.seats);
    int waiting = static_cast<int>(pending.size());
    while (waiting < wanted) {
        const std::vector<int> group = nextGroup(entrants, meetings, ladder.setup().group);
        const std::vector<LadderGameSpec> games =
            matchGames(group, ladder.nextSeed(), static_cast<int>(ladder.setup().maps.size()));
        ladder.schedule(games);
        for (const LadderGameSpec& g : games) countMeetings(meetings, g.seats);
        waiting += static_cast<int>(games.size());
    }
}

}  // namespace

std::string shownName(const LadderProgram& p) {
    return p.version == 1 ? p.name : p.name + "#" + std::to_string(p.version);
}

std::optional<store::LadderSetup> ladderSetup(const std::filesystem::path& home, const SettingPairs& sets,
                                              const std::vector<std::string>& titles, int group, int& status) {
    const std::unique_ptr<PlayedGames> played = setUpPlayedGames(home, sets, titles, status);
    if (!played) return std::nullopt;
    status = 1;
    store::LadderSetup setup;
    setup.home = home.string();
    setup.group = group;
    setup.settings = sets;
    const std::optional<std::string> parameters = fileSha(home / kParameterFile);
    if (!parameters) {
        std::cerr << (home / kParameterFile).string() << ": cannot be read\n";
        return std::nullopt;
    }
    setup.parameterSha256 = *parameters;
    for (const MapSelection& map : played->maps) {
        const std::optional<std::string> sha = fileSha(home / map.mapFile);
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
    if (!bytes || !programFromBytes(file, *bytes)) {
        if (!bytes) std::cerr << kLoadFailureMessage << file << '\n';
        return std::nullopt;
    }
    return ladder.addProgram(std::filesystem::path(file).filename().string(), std::filesystem::absolute(file).string(),
                             *bytes);
}

std::unique_ptr<PlayedGames> ladderGames(const LadderStore& ladder, int& status) {
    const store::LadderSetup& setup = ladder.setup();
    std::vector<std::string> titles;
    for (const store::LadderMap& m : setup.maps) titles.push_back(m.title);
    std::unique_ptr<PlayedGames> played = setUpPlayedGames(setup.home, setup.settings, titles, status);
    if (!played) return nullptr;
    status = 1;
    if (fileSha(std::filesystem::path(setup.home) / kParameterFile) != setup.parameterSha256) {
        std::cerr << kParameterFile << " has changed since the ladder was made\n";
        return nullptr;
    }
    for (const store::LadderMap& m : setup.maps)
        if (fileSha(std::filesystem::path(setup.home) / m.file) != m.sha256) {
            std::cerr << "The map \"" << m.title << "\" has changed since the ladder was made\n";
            return nullptr;
        }
    status = 0;
    return played;
}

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
    LadderRunResult result;
    for (;;) {
        if (stopping()) {
            result.stopped = true;
            break;
        }
        if (limits.games && result.played >= *limits.games) break;
        if (!limits.games && standingsOf(ladder).stable()) break;
        scheduleMatches(ladder, kGamesQueuedPerJob * limits.jobs);
        std::vector<store::LadderGame> pending = ladder.pendingGames();
        if (limits.games)
            pending.resize(std::min(pending.size(), static_cast<std::size_t>(*limits.games - result.played)));
        if (pending.empty()) break;
        std::optional<LadderPlay> lp = ladderPlay(played, ladder.programs(), limits.jobs);
        if (!lp) {
            result.outcome = StartOutcome::LoadFailed;
            break;
        }
        std::vector<LeagueGame> games;
        for (const store::LadderGame& g : pending) games.push_back(leagueGameOf(*lp, g, static_cast<int>(games.size())));
        const int total = limits.games.value_or(result.played + static_cast<int>(games.size()));
        const int before = result.played;
        if (limits.progress) lp->play.progress = [&](int done, int) { limits.progress(before + done, total); };
        std::string scriptSha;
        lp->play.scripts = [&](int, const std::string& script) { scriptSha = sha256Hex(script); };
        try {
            result.outcome = playLeague(lp->play, games, [&](const GameRecord& r) {
                std::vector<GameEntry> entries = r.entries;
                for (GameEntry& e : entries) e.program = lp->idOf[static_cast<std::size_t>(e.program)];
                ladder.recordGame(pending[static_cast<std::size_t>(r.game)].id, entries, scriptSha);
                ++result.played;
                if (stopping()) throw RunStopped{};
            });
        } catch (const RunStopped&) {
            result.stopped = true;
            break;
        }
        if (result.outcome != StartOutcome::Completed) break;
    }
    return result;
}

std::optional<std::string> replayedScript(LadderStore& ladder, const PlayedGames& played,
                                          const store::LadderGame& game) {
    std::vector<LadderProgram> seated;
    for (const LadderProgram& p : ladder.programs())
        if (std::find(game.spec.seats.begin(), game.spec.seats.end(), p.id) != game.spec.seats.end())
            seated.push_back(p);
    std::optional<LadderPlay> lp = ladderPlay(played, seated, 1);
    if (!lp) return std::nullopt;
    std::string script;
    lp->play.scripts = [&](int, const std::string& text) { script = text; };
    if (playLeague(lp->play, {leagueGameOf(*lp, game, 0)}, [](const GameRecord&) {}) != StartOutcome::Completed)
        return std::nullopt;
    return script;
}

}  // namespace zentrik::cli
