// zentrik-cli ladder: a standing competition kept in one SQLite file. Programs
// are added (and re-added when they change), games are played a match at a
// time for as long as asked and rated as they finish, the table shows where
// everyone stands and how sure that is, and any stored game can be played
// again from what the ladder holds, to the byte.

#include <algorithm>
#include <iostream>

#include "command_line.h"
#include "commands.h"
#include "util/file_replace.h"
#include "runs/league.h"
#include "data/map_list.h"
#include "data/parameter_file.h"
#include "data/roster.h"
#include "util/text_file.h"
#include "language/program_loader.h"
#include "ladder_run.h"
#include "ladder_shards.h"
#include "ladder_store.h"
#include "progress_meter.h"
#include "program_directory.h"
#include "runs/ladder_standings.h"
#include "util/sha256.h"

namespace zentrik::cli {

namespace {

using store::LadderProgram;
using store::LadderStore;

// Prints the synopsis on stderr and returns 2, the status that every malformed ladder command line
// in this file gives, because callers return its value directly.
int ladderUsage() {
    std::cerr << "usage:\n"
                 "  zentrik-cli ladder init DB [--home DIR] [--map TITLE]... [--group G] [--set NAME=VALUE]...\n"
                 "  zentrik-cli ladder add DB FILE.ai...\n"
                 "  zentrik-cli ladder run DB [--games N | --until-stable] [--jobs J]\n"
                 "  zentrik-cli ladder table DB [--json]\n"
                 "  zentrik-cli ladder replay DB GAME --script F\n"
                 "  zentrik-cli ladder export DB --shards K --out DIR [--games N]\n"
                 "  zentrik-cli ladder play-shard SHARD --out RESULT [--home DIR] [--jobs J]\n"
                 "  zentrik-cli ladder import DB RESULT...\n"
                 "  zentrik-cli ladder --help\n";
    return 2;
}

// Help goes to stdout with status 0, unlike the usage text. runLadderCommand looks for --help
// anywhere in the arguments before anything else, so help wins over any other mistake on the line.
int ladderHelp() {
    std::cout << "zentrik-cli ladder: a standing competition kept in one SQLite file.\n"
                 "  init    makes the ladder: program directory, maps, group size, settings\n"
                 "  add     adds programs; a changed file becomes a new version, old games keep theirs\n"
                 "  run     plays games a match at a time (a group on every map in every seat order\n"
                 "          with one seed); new and uncertain programs are scheduled first;\n"
                 "          without --games it runs until every program is stable\n"
                 "  table   the ratings, records and pairwise scores\n"
                 "  replay  plays a stored game again and writes its battle script\n"
                 "  export  writes the games a run would play next (N of them, or the waiting\n"
                 "          ones, else the next match) as K shard files DIR/shard-1.json...,\n"
                 "          each playable without the ladder file\n"
                 "  play-shard  plays a shard's games with the game files of --home and writes\n"
                 "          their results; the game files must be the ladder's\n"
                 "  import  records the results of played shards, each game once, as run does;\n"
                 "          results of unknown games or other program versions are refused\n\n"
                 "Columns of the table:\n";
    // Each column name is padded with spaces to at least 14 characters so the meanings line up. A
    // longer name is kept whole and pushes its meaning further right.
    for (const ColumnHelp& c : standingsColumns()) {
        std::string column(c.column);
        column.resize(std::max<std::size_t>(column.size(), 14), ' ');
        std::cout << "  " << column << c.meaning << '\n';
    }
    std::cout << "Pairwise score: row against column, the share of the games both played that the row\n"
                 "finished ahead in, a shared place counting half; \".\" where they have not met.\n";
    return 0;
}

// init takes no operands beyond the database path. --group defaults to 2 and must lie between 2
// and kRosterSlots. When ladderSetup fails, it leaves the exit status in `status`, which is
// returned unchanged.
int initLadder(const std::string& db, const Args& rest) {
    const std::optional<CommandLine> line = splitCommandLine(rest, {"--home", "--map", "--group", "--set"});
    if (!line || !line->operands.empty()) return ladderUsage();
    const std::optional<SettingPairs> sets = settingPairs(*line);
    const std::optional<int> group = parseCount(line->last("--group").value_or("2"), 2, kRosterSlots);
    if (!sets || !group) return ladderUsage();
    const std::filesystem::path home = programDirectory(line->last("--home"));
    int status = 0;
    const std::optional<store::LadderSetup> setup = ladderSetup(home, *sets, line->all("--map"), *group, status);
    if (!setup) return status;
    // A StoreError thrown here, as anywhere under runLadderCommand's try, is reported there with
    // status 1.
    LadderStore::create(db, *setup);
    std::cout << "Ladder " << db << ": " << setup->maps.size() << (setup->maps.size() == 1 ? " map" : " maps")
              << ", groups of " << setup->group << '\n';
    return 0;
}

// Every argument is checked for a leading "--" before the ladder is opened, so a stray option adds
// nothing. Files are then added in order, and the first one that addProgramFile refuses ends the
// command with status 1, after the files before it have been processed.
int addPrograms(const std::string& db, const Args& files) {
    if (files.empty()) return ladderUsage();
    for (const std::string& f : files)
        if (f.starts_with("--")) return ladderUsage();
    LadderStore ladder = LadderStore::open(db);
    for (const std::string& f : files) {
        const std::optional<LadderStore::Added> added = addProgramFile(ladder, f);
        if (!added) return 1;
        // Each file is reported by its file name alone: added, added as a new version when its
        // content changed, or unchanged.
        std::cout << std::filesystem::path(f).filename().string() << (*added == LadderStore::Added::New          ? ": added\n"
                              : added == LadderStore::Added::NewVersion ? ": changed, added as a new version\n"
                                                                        : ": unchanged\n");
    }
    return 0;
}

int runLadder(const std::string& db, const Args& rest) {
    // --until-stable is removed from a copy of the arguments before splitting, because
    // splitCommandLine is told here only of the value options --games and --jobs.
    std::vector<std::string> args = rest;
    const auto stableFlag = std::find(args.begin(), args.end(), std::string("--until-stable"));
    const bool untilStable = stableFlag != args.end();
    if (untilStable) args.erase(stableFlag);
    const std::optional<CommandLine> line = splitCommandLine(args, {"--games", "--jobs"});
    if (!line || !line->operands.empty()) return ladderUsage();
    int jobs = 1;
    if (!jobsOption(*line, jobs)) return ladderUsage();
    // With no budget, the run plays until every program is stable, so --games together with
    // --until-stable is refused. The budget runs from 1 to 1 << 30, which is 1073741824 games.
    std::optional<int> budget;
    if (const std::optional<std::string> games = line->last("--games")) {
        budget = parseCount(*games, 1, 1 << 30);
        if (!budget || untilStable) return ladderUsage();
    }

    LadderStore ladder = LadderStore::open(db);
    int status = 0;
    const std::unique_ptr<PlayedGames> played = ladderGames(ladder, status);
    if (!played) return status;
    // Counts the programs whose current flag is set. Playing needs at least a group's worth of
    // them unless games are already waiting. For example, with groups of 3 and two current
    // programs, the run still proceeds when pendingGames is non-empty.
    int current = 0;
    for (const LadderProgram& p : ladder.programs()) current += p.current ? 1 : 0;
    if (current < ladder.setup().group && ladder.pendingGames().empty()) {
        std::cerr << "The ladder needs at least " << ladder.setup().group << " programs to play\n";
        return 1;
    }

    ProgressMeter meter;
    // The options are the budget, the job count, a progress callback that passes (done, total) on
    // to the meter, and a last member left null.
    const LadderRunResult run =
        playLadder(ladder, *played, {budget, jobs, [&](int done, int total) { meter.update(done, total); }, nullptr});
    // A refused start gets its own explanation. Any outcome other than Completed, Refused
    // included, ends with status 1 and no summary.
    if (run.outcome == StartOutcome::Refused)
        std::cerr << "The battle cannot start: start ammo, maximum damage and start fuel must all be above 0.\n";
    if (run.outcome != StartOutcome::Completed) return 1;
    const int playedCount = run.played;
    // The standings are computed again from the store after the run, so the summary counts every
    // finished game the ladder holds, not only the games of this run.
    const Standings s = standingsOf(ladder);
    std::cout << "Played " << playedCount << (playedCount == 1 ? " game" : " games") << "; the ladder holds " << s.games
              << " finished " << (s.games == 1 ? "game" : "games") << " and is "
              << (s.stable() ? "stable" : "not stable yet") << ".\n";
    return 0;
}

int showTable(const std::string& db, const Args& rest) {
    // Accepts either nothing or exactly --json. Both forms are printed from the same entries and
    // standings.
    if (rest.size() > 1 || (rest.size() == 1 && rest[0] != "--json")) return ladderUsage();
    LadderStore ladder = LadderStore::open(db);
    std::vector<StandingsEntry> entries;
    const Standings s = standingsOf(ladder, &entries);
    std::cout << (rest.empty() ? standingsText(entries, s) : standingsJson(entries, s));
    return 0;
}

// replay needs a single game-number operand and --script. The game must exist and be finished, and
// the programs are loaded through ladderGames just as run loads them.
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
    const std::optional<std::string> replayed = replayedScript(ladder, *played, *game);
    if (!replayed) return 1;
    const std::string& script = *replayed;
    const std::string path = *line->last("--script");
    // The script is written before the comparison, so a replay that differs still leaves its
    // script at the path. Only then is its SHA-256 checked against the one stored with the game,
    // and a mismatch gives status 1.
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

// The subcommand is args[0] and its first operand is args[1]. An argument list shorter than two,
// or a second argument starting with "--", gets the usage text. For play-shard, that operand is
// the shard file rather than a database.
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
        {"init", initLadder},     {"add", addPrograms},        {"run", runLadder},       {"table", showTable},
        {"replay", replayGame},   {"export", exportShards},    {"play-shard", playShard}, {"import", importResults}};
    // Only StoreError is caught, printed, and turned into status 1. A subcommand name that matches
    // nothing falls through to the usage text.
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
