// zentrik-cli league and league-merge: every group of programs on every map
// with every seed, ranked; or one slice of such a league written as JSON
// lines, and the slices joined again into the ranking.

#include <climits>
#include <iostream>

#include "cli_host.h"
#include "command_line.h"
#include "commands.h"
#include "core/battle.h"
#include "runs/league.h"
#include "runs/league_shard.h"
#include "runs/league_table.h"
#include "util/text_file.h"
#include "game_setup.h"
#include "progress_meter.h"
#include "program_directory.h"

namespace zentrik::cli {

namespace {

// One slice of the league: slice `number` of `count`, with 1 <= number <= count. The default 1/1
// is the whole league.
struct Shard {
    int number = 1, count = 1;
};

// "I/N" with 1 <= I <= N.
std::optional<Shard> parseShard(const std::string& text) {
    // The count is parsed before the number so that it can bound it. For example, "3/4" gives
    // slice 3 of 4, while "5/4", "0/4" and a text with no slash all give nothing.
    const std::size_t slash = text.find('/');
    if (slash == std::string::npos) return std::nullopt;
    const std::optional<int> count = parseCount(text.substr(slash + 1), 1, 1 << 20);
    if (!count) return std::nullopt;
    const std::optional<int> number = parseCount(text.substr(0, slash), 1, *count);
    if (!number) return std::nullopt;
    return Shard{*number, *count};
}

}  // namespace

// Checks the options, builds a model battle and one arena per map, and loads every program once.
// It then plays this slice's share of the league's games. A slice writes a header and one JSON
// line per game; a whole league prints the ranking at the end.
int runLeague(const Args& args) {
    const std::optional<CommandLine> line =
        splitCommandLine(args, {"--home", "--map", "--seeds", "--group", "--jobs", "--shard", "--set"});
    // A group of at least two needs at least two program files.
    if (!line || !operandCount(*line, {2, SIZE_MAX, "a league needs at least two program files", ""})) return usage();
    LeagueSpec spec;
    int jobs = 1;
    std::optional<SettingPairs> sets = settingPairs(*line);
    if (!sets || !jobsOption(*line, jobs)) return usage();
    const std::optional<int> seeds = parseCount(line->last("--seeds").value_or("1"), 1, 1 << 20);
    const int programCount = static_cast<int>(line->operands.size());
    // The group is between 2 and the smaller of the roster size and the number of programs, so two
    // programs allow only a group of 2.
    const std::optional<int> group = parseCount(line->last("--group").value_or("2"), 2, std::min(kRosterSlots, programCount));
    // The default whole-league slice lets an absent --shard pass the check below, while a --shard
    // text that does not parse leaves nothing and gives the usage.
    std::optional<Shard> shard = Shard{};
    if (const std::optional<std::string> text = line->last("--shard")) shard = parseShard(*text);
    if (!seeds || !group || !shard) return usage();
    spec.seeds = *seeds;
    spec.group = *group;

    const std::filesystem::path home = programDirectory(line->last("--home"));
    std::optional<GameFiles> files = gameFilesOrReport(home);
    if (!files) return 1;
    std::optional<SetupSettings> setup = commandSettings(*files, *sets);
    if (!setup) return usage();

    CliHost host;
    Battle model(files->blob.params, host, home, battleSetup(*setup, *files));
    // The league is refused when the model's settings could not end a battle.
    if (!battleCanEnd(model)) return 1;
    LeaguePlay play{model, {}, {}, {}, jobs, {}, {}};
    std::vector<std::string> titles = line->all("--map");
    // With no --map, the model's start map is the league's one map.
    if (titles.empty()) {
        spec.maps.push_back(model.map.mapTitle);
        play.maps.push_back(model.map);
    }
    for (const std::string& title : titles) {
        // Each title is chosen on a fresh copy of the model's map, so one choice does not carry
        // into the next.
        MapSelection map = model.map;
        if (!chooseListedMap(map, title, *files)) {
            std::cerr << "No map titled \"" << title << "\" in " << kMapListFile << '\n';
            return usage();
        }
        spec.maps.push_back(map.mapTitle);
        play.maps.push_back(map);
    }
    for (const std::string& file : line->operands) {
        // Battles get the absolute path, while the spec, and so the ranking and the slice header,
        // keep only the file name.
        play.files.push_back(std::filesystem::absolute(file).string());
        spec.programs.push_back(std::filesystem::path(file).filename().string());
    }
    Battle loader(files->blob.params, host, home);
    if (!loadLeaguePrograms(loader, play.files, play.programs)) return 1;

    // Only the slice's own games are listed: the whole league may be far larger than memory.
    const long long total = leagueGameCount(spec);
    // Games are numbered as int, so the total must fit into one even when this slice plays only
    // part of it.
    if (total > INT32_MAX) {
        std::cerr << "A league of more than " << INT32_MAX << " games cannot be played, not even in slices.\n";
        return 1;
    }
    std::vector<LeagueGame> games;
    // The slices deal the games out in turn. With 10 games, slice 2/3 plays games 1, 4 and 7, and
    // slices 1..3 together play each game exactly once.
    for (long long n = shard->number - 1; n < total; n += shard->count) games.push_back(leagueGame(spec, static_cast<int>(n)));
    const bool sliced = line->last("--shard").has_value();
    // The header goes out before any game line and is flushed so that a slice cut short still
    // holds it.
    if (sliced) std::cout << shardHeaderLine(spec, static_cast<int>(total), shard->number, shard->count) << std::flush;

    ProgressMeter meter;
    play.progress = meter.sink();
    std::vector<GameRecord> records;
    // A slice writes each game as soon as it ends, which keeps memory small; a whole league
    // collects the records for the ranking.
    const StartOutcome outcome = playLeague(play, games, [&](const GameRecord& r) {
        if (sliced) std::cout << gameLine(leagueGame(spec, r.game), r) << std::flush;
        else records.push_back(r);
    });
    if (outcome == StartOutcome::Refused)
        std::cerr << "The battle cannot start: start ammo, maximum damage and start fuel must all be above 0.\n";
    // Any outcome other than Completed exits with 1, and a whole league then prints no ranking.
    if (outcome != StartOutcome::Completed) return 1;
    if (!sliced) std::cout << leagueTable(spec, records) << std::flush;
    return 0;
}

// Reads every file, where one file may hold several slices, and pools all slices in operand order.
// The pool is joined back into one league and ranked exactly as an unsliced run is; the first
// unreadable file or failed join stops with status 1.
int runLeagueMerge(const Args& args) {
    const std::optional<CommandLine> line = splitCommandLine(args, {});
    if (!line || !operandCount(*line, {1, SIZE_MAX, "league-merge needs at least one file of league slices", ""}))
        return usage();
    std::vector<LeagueShard> shards;
    for (const std::string& file : line->operands) {
        const std::optional<std::string> text = readTextFile(file);
        if (!text) {
            std::cerr << file << ": the league slice cannot be read\n";
            return 1;
        }
        Loaded<std::vector<LeagueShard>> slices = parseLeagueSlices(*text, file);
        if (!slices) {
            std::cerr << slices.error().text() << '\n';
            return 1;
        }
        shards.insert(shards.end(), slices->begin(), slices->end());
    }
    const Loaded<JoinedLeague> league = joinLeagueShards(shards);
    if (!league) {
        std::cerr << league.error().text() << '\n';
        return 1;
    }
    std::cout << leagueTable(league->spec, league->records) << std::flush;
    return 0;
}

}  // namespace zentrik::cli
