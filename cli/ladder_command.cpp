// zentrik-cli ladder: a standing competition kept in one SQLite file. Programs
// are added (and re-added when they change), games are played a match at a
// time for as long as asked and rated as they finish, the table shows where
// everyone stands and how sure that is, and any stored game can be played
// again from what the ladder holds, to the byte.

#include <algorithm>
#include <iostream>
#include <map>

#include "command_line.h"
#include "commands.h"
#include "core/file_replace.h"
#include "core/league.h"
#include "data/map_list.h"
#include "data/parameter_file.h"
#include "data/roster.h"
#include "data/text_file.h"
#include "language/program_loader.h"
#include "ladder_store.h"
#include "played_games.h"
#include "progress_meter.h"
#include "program_directory.h"
#include "runs/ladder_schedule.h"
#include "runs/ladder_standings.h"
#include "core/sha256.h"

namespace zentrik::cli {

namespace {

using store::LadderProgram;
using store::LadderStore;

// Games queued per thread before the next match is chosen: enough to keep
// every thread busy, few enough that the schedule follows the ratings.
constexpr int kGamesQueuedPerJob = 4;

int ladderUsage() {
    std::cerr << "usage:\n"
                 "  zentrik-cli ladder init DB [--home DIR] [--map TITLE]... [--group G] [--set NAME=VALUE]...\n"
                 "  zentrik-cli ladder add DB FILE.ai...\n"
                 "  zentrik-cli ladder run DB [--games N | --until-stable] [--jobs J]\n"
                 "  zentrik-cli ladder table DB [--json]\n"
                 "  zentrik-cli ladder replay DB GAME --script F\n"
                 "  zentrik-cli ladder --help\n";
    return 2;
}

int ladderHelp() {
    std::cout << "zentrik-cli ladder: a standing competition kept in one SQLite file.\n"
                 "  init    makes the ladder: program directory, maps, group size, settings\n"
                 "  add     adds programs; a changed file becomes a new version, old games keep theirs\n"
                 "  run     plays games a match at a time (a group on every map in every seat order\n"
                 "          with one seed); new and uncertain programs are scheduled first;\n"
                 "          without --games it runs until every program is stable\n"
                 "  table   the ratings, records and pairwise scores\n"
                 "  replay  plays a stored game again and writes its battle script\n\n"
                 "Columns of the table:\n";
    for (const ColumnHelp& c : standingsColumns()) {
        std::string column(c.column);
        column.resize(std::max<std::size_t>(column.size(), 14), ' ');
        std::cout << "  " << column << c.meaning << '\n';
    }
    std::cout << "Pairwise score: row against column, the share of the games both played that the row\n"
                 "finished ahead in, a shared place counting half; \".\" where they have not met.\n";
    return 0;
}

std::optional<std::string> fileSha(const std::filesystem::path& path) {
    const std::optional<std::string> bytes = readTextFile(path);
    if (!bytes) return std::nullopt;
    return sha256Hex(*bytes);
}

// The table's name of a program: its file name, with "#N" from version 2 on.
std::string shownName(const LadderProgram& p) {
    return p.version == 1 ? p.name : p.name + "#" + std::to_string(p.version);
}

int initLadder(const std::string& db, const Args& rest) {
    const std::optional<CommandLine> line = splitCommandLine(rest, {"--home", "--map", "--group", "--set"});
    if (!line || !line->operands.empty()) return ladderUsage();
    const std::optional<SettingPairs> sets = settingPairs(*line);
    const std::optional<int> group = parseCount(line->last("--group").value_or("2"), 2, kRosterSlots);
    if (!sets || !group) return ladderUsage();
    const std::filesystem::path home = programDirectory(line->last("--home"));
    int status = 0;
    const std::unique_ptr<PlayedGames> played = setUpPlayedGames(home, *sets, line->all("--map"), status);
    if (!played) return status;

    store::LadderSetup setup;
    setup.home = home.string();
    setup.group = *group;
    setup.settings = *sets;
    const std::optional<std::string> parameters = fileSha(home / kParameterFile);
    if (!parameters) {
        std::cerr << (home / kParameterFile).string() << ": cannot be read\n";
        return 1;
    }
    setup.parameterSha256 = *parameters;
    for (const MapSelection& map : played->maps) {
        const std::optional<std::string> sha = fileSha(home / map.mapFile);
        if (!sha) {
            std::cerr << (home / map.mapFile).string() << ": cannot be read\n";
            return 1;
        }
        setup.maps.push_back({map.mapTitle, map.mapFile, *sha});
    }
    LadderStore::create(db, setup);
    std::cout << "Ladder " << db << ": " << setup.maps.size() << (setup.maps.size() == 1 ? " map" : " maps")
              << ", groups of " << setup.group << '\n';
    return 0;
}

int addPrograms(const std::string& db, const Args& files) {
    if (files.empty()) return ladderUsage();
    for (const std::string& f : files)
        if (f.starts_with("--")) return ladderUsage();
    LadderStore ladder = LadderStore::open(db);
    for (const std::string& f : files) {
        const std::optional<std::string> bytes = readTextFile(f);
        const std::string name = std::filesystem::path(f).filename().string();
        if (!bytes || !programFromBytes(f, *bytes)) {
            if (!bytes) std::cerr << kLoadFailureMessage << f << '\n';
            return 1;
        }
        const LadderStore::Added added = ladder.addProgram(name, std::filesystem::absolute(f).string(), *bytes);
        std::cout << name << (added == LadderStore::Added::New          ? ": added\n"
                              : added == LadderStore::Added::NewVersion ? ": changed, added as a new version\n"
                                                                        : ": unchanged\n");
    }
    return 0;
}

// The game files and maps the ladder was made with; a changed parameter file
// or map would make the stored games impossible to replay, so it stops the command.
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

Standings standingsOf(LadderStore& ladder, std::vector<StandingsEntry>* shown = nullptr) {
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

int runLadder(const std::string& db, const Args& rest) {
    std::vector<std::string> args = rest;
    const auto stableFlag = std::find(args.begin(), args.end(), std::string("--until-stable"));
    const bool untilStable = stableFlag != args.end();
    if (untilStable) args.erase(stableFlag);
    const std::optional<CommandLine> line = splitCommandLine(args, {"--games", "--jobs"});
    if (!line || !line->operands.empty()) return ladderUsage();
    int jobs = 1;
    if (!jobsOption(*line, jobs)) return ladderUsage();
    std::optional<int> budget;
    if (const std::optional<std::string> games = line->last("--games")) {
        budget = parseCount(*games, 1, 1 << 30);
        if (!budget || untilStable) return ladderUsage();
    }

    LadderStore ladder = LadderStore::open(db);
    int status = 0;
    const std::unique_ptr<PlayedGames> played = ladderGames(ladder, status);
    if (!played) return status;
    int current = 0;
    for (const LadderProgram& p : ladder.programs()) current += p.current ? 1 : 0;
    if (current < ladder.setup().group && ladder.pendingGames().empty()) {
        std::cerr << "The ladder needs at least " << ladder.setup().group << " programs to play\n";
        return 1;
    }

    ProgressMeter meter;
    int playedCount = 0;
    for (;;) {
        if (budget && playedCount >= *budget) break;
        if (!budget && standingsOf(ladder).stable()) break;
        scheduleMatches(ladder, kGamesQueuedPerJob * jobs);
        std::vector<store::LadderGame> pending = ladder.pendingGames();
        if (budget) pending.resize(std::min(pending.size(), static_cast<std::size_t>(*budget - playedCount)));
        if (pending.empty()) break;
        std::optional<LadderPlay> lp = ladderPlay(*played, ladder.programs(), jobs);
        if (!lp) return 1;
        std::vector<LeagueGame> games;
        for (const store::LadderGame& g : pending) games.push_back(leagueGameOf(*lp, g, static_cast<int>(games.size())));
        const int total = budget.value_or(playedCount + static_cast<int>(games.size()));
        lp->play.progress = [&](int done, int) { meter.update(playedCount + done, total); };
        std::string scriptSha;
        lp->play.scripts = [&](int, const std::string& script) { scriptSha = sha256Hex(script); };
        const StartOutcome outcome = playLeague(lp->play, games, [&](const GameRecord& r) {
            std::vector<GameEntry> entries = r.entries;
            for (GameEntry& e : entries) e.program = lp->idOf[static_cast<std::size_t>(e.program)];
            ladder.recordGame(pending[static_cast<std::size_t>(r.game)].id, entries, scriptSha);
        });
        if (outcome == StartOutcome::Refused)
            std::cerr << "The battle cannot start: start ammo, maximum damage and start fuel must all be above 0.\n";
        if (outcome != StartOutcome::Completed) return 1;
        playedCount += static_cast<int>(games.size());
    }
    const Standings s = standingsOf(ladder);
    std::cout << "Played " << playedCount << (playedCount == 1 ? " game" : " games") << "; the ladder holds " << s.games
              << " finished " << (s.games == 1 ? "game" : "games") << " and is "
              << (s.stable() ? "stable" : "not stable yet") << ".\n";
    return 0;
}

int showTable(const std::string& db, const Args& rest) {
    if (rest.size() > 1 || (rest.size() == 1 && rest[0] != "--json")) return ladderUsage();
    LadderStore ladder = LadderStore::open(db);
    std::vector<StandingsEntry> entries;
    const Standings s = standingsOf(ladder, &entries);
    std::cout << (rest.empty() ? standingsText(entries, s) : standingsJson(entries, s));
    return 0;
}

int replayGame(const std::string& db, const Args& rest) {
    const std::optional<CommandLine> line = splitCommandLine(rest, {"--script"});
    if (!line || line->operands.size() != 1 || !line->last("--script")) return ladderUsage();
    const std::optional<int> number = parseCount(line->operands[0], 1, INT32_MAX);
    if (!number) return ladderUsage();
    LadderStore ladder = LadderStore::open(db);
    const std::optional<store::LadderGame> game = ladder.game(*number);
    if (!game || !game->finished) {
        std::cerr << "The ladder has no finished game " << *number << '\n';
        return 1;
    }
    int status = 0;
    const std::unique_ptr<PlayedGames> played = ladderGames(ladder, status);
    if (!played) return status;
    std::vector<LadderProgram> programs;
    for (const LadderProgram& p : ladder.programs())
        if (std::find(game->spec.seats.begin(), game->spec.seats.end(), p.id) != game->spec.seats.end())
            programs.push_back(p);
    std::optional<LadderPlay> lp = ladderPlay(*played, programs, 1);
    if (!lp) return 1;
    std::string script;
    lp->play.scripts = [&](int, const std::string& text) { script = text; };
    const StartOutcome outcome = playLeague(lp->play, {leagueGameOf(*lp, *game, 0)}, [](const GameRecord&) {});
    if (outcome != StartOutcome::Completed) return 1;
    const std::string path = *line->last("--script");
    if (std::optional<std::string> why = replaceFile(path, script)) {
        std::cerr << path << ": " << *why << '\n';
        return 1;
    }
    if (sha256Hex(script) != game->scriptSha256) {
        std::cerr << "Game " << *number << " did not replay as it was first played: its battle script differs\n";
        return 1;
    }
    std::cout << "Game " << *number << " replayed into " << path << ", identical to the first time\n";
    return 0;
}

}  // namespace

int runLadderCommand(const Args& args) {
    if (std::find(args.begin(), args.end(), std::string("--help")) != args.end()) return ladderHelp();
    if (args.size() < 2 || args[1].starts_with("--")) return ladderUsage();
    const std::string& db = args[1];
    const Args rest(args.begin() + 2, args.end());
    struct Sub {
        std::string_view name;
        int (*run)(const std::string&, const Args&);
    };
    static constexpr Sub kSubcommands[] = {
        {"init", initLadder}, {"add", addPrograms}, {"run", runLadder}, {"table", showTable}, {"replay", replayGame}};
    try {
        for (const Sub& s : kSubcommands)
            if (args[0] == s.name) return s.run(db, rest);
    } catch (const store::StoreError& e) {
        std::cerr << e.what() << '\n';
        return 1;
    }
    return ladderUsage();
}

}  // namespace zentrik::cli
