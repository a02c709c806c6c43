// zentrik-cli bench: how fast battles run, on a fixed workload. The bench
// battle is the ten sample programs (the first ten program files of the home,
// by name) on the open field with a fixed seed, a click limit of 5000 and the
// tournament settings on, its battle script written to a file; the league is
// every pair of them on two arenas, one battle after the other. It prints
// statements, clicks and battles per second and the peak memory. It measures
// and never fails on a time.

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <optional>

#include "cli_host.h"
#include "commands.h"
#include "core/battle.h"
#include "core/battle_driver.h"
#include "data/load_list.h"
#include "data/map_list.h"
#include "data/parameter_file.h"
#include "data/startup_settings.h"
#include "program_directory.h"

namespace zentrik::cli {

namespace {

constexpr std::size_t kBenchUnits = 10;
constexpr const char* kBenchArena = "Open Field";
constexpr const char* kLeagueArenas[] = {"Open Field", "Tank Base 1"};
constexpr uint64_t kSeed = 1;
constexpr const char* kClickLimit = "5000";
constexpr int kBenchRuns = 3;  // the bench battle's figures are those of its fastest run

// What the workload needs from the home, read once.
struct Game {
    std::filesystem::path home;
    ParameterFile blob;
    LoadList loadList;
    std::vector<MapListEntry> maps;
    std::vector<std::string> programs;  // the sample programs, by name
};

struct Figures {
    uint64_t statements = 0;
    long long clicks = 0;
    int battles = 0;
    double cpuSeconds = 0.0;
    double wallSeconds = 0.0;

    void add(const Figures& f) {
        statements += f.statements;
        clicks += f.clicks;
        battles += f.battles;
        cpuSeconds += f.cpuSeconds;
        wallSeconds += f.wallSeconds;
    }
};

double cpuNow() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

double peakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

std::optional<Game> loadGame(const std::filesystem::path& home) {
    Loaded<ParameterFile> blob = readParameterFile(home / kParameterFile);
    Loaded<LoadList> loadList = readLoadList(home / kLoadListFile);
    Loaded<std::vector<MapListEntry>> maps = readMapList(home / kMapListFile);
    const LoadError* failed = !blob ? &blob.error() : !loadList ? &loadList.error() : !maps ? &maps.error() : nullptr;
    if (failed) {
        std::cerr << failed->text() << '\n';
        return std::nullopt;
    }
    Game g{home, *blob, *loadList, *maps, {}};
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(home, ec))
        if (entry.path().extension() == ".ai") g.programs.push_back(entry.path().string());
    std::sort(g.programs.begin(), g.programs.end());
    if (g.programs.size() > kBenchUnits) g.programs.resize(kBenchUnits);
    if (g.programs.size() < kBenchUnits) {
        std::cerr << "The benchmark needs ten program files (.ai) in " << home.string() << ".\n";
        return std::nullopt;
    }
    return g;
}

// One battle as the start button runs it in 3D mode.
std::optional<Figures> runOne(const Game& g, const std::vector<std::string>& files, const std::string& arena,
                              uint64_t seed, bool literal, const std::filesystem::path& script) {
    const double cpu0 = cpuNow();
    const auto wall0 = std::chrono::steady_clock::now();
    CliHost host;
    Battle battle(g.blob.params, host, g.home, seed);
    SetupSettings setup = commandLineSettings(g.blob, [](const std::string& m) { std::cerr << m << '\n'; });
    setup.set("clickLimit", kClickLimit);
    setup.set("tournamentOptions", "1");
    battle.settings = setup.capture();
    battle.tournamentBoxTicked = battle.settings.tournamentOptions;
    battle.settings.mode3D = true;
    battle.literalPath = literal;
    battle.map = startupMapSelection(g.loadList);
    battle.map.mapTitle = arena;
    selectMap(battle.map, g.maps);
    for (std::size_t i = 0; i < files.size(); ++i) battle.roster.rosterFile[i] = files[i];
    battle.roster.unitCount = static_cast<int>(files.size());
    battle.scriptPath = script;
    if (startBattle(battle) != StartOutcome::Completed) {
        std::cerr << "The battle on " << arena << " did not complete.\n";
        return std::nullopt;
    }
    Figures f;
    f.statements = battle.statementCount;
    f.clicks = battle.clickCount;
    f.battles = 1;
    f.cpuSeconds = cpuNow() - cpu0;
    f.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0).count();
    return f;
}

std::optional<Figures> benchBattle(const Game& g, bool literal, const std::filesystem::path& script) {
    std::optional<Figures> best;
    for (int run = 0; run < kBenchRuns; ++run) {
        std::optional<Figures> f = runOne(g, g.programs, kBenchArena, kSeed, literal, script);
        if (!f) return std::nullopt;
        if (!best || f->cpuSeconds < best->cpuSeconds) best = f;
    }
    return best;
}

// Every pair of the sample programs on each of the two arenas, one after the other.
std::optional<Figures> league(const Game& g, bool literal, const std::filesystem::path& script) {
    Figures total;
    uint64_t seed = kSeed;
    for (const char* arena : kLeagueArenas)
        for (std::size_t i = 0; i < g.programs.size(); ++i)
            for (std::size_t j = i + 1; j < g.programs.size(); ++j) {
                std::optional<Figures> f = runOne(g, {g.programs[i], g.programs[j]}, arena, seed++, literal, script);
                if (!f) return std::nullopt;
                total.add(*f);
            }
    return total;
}

double perSecond(double amount, double seconds) { return seconds > 0.0 ? amount / seconds : 0.0; }

void printFigures(const char* what, const Figures& f) {
    std::printf("  %-7s %3d battle%s %7lld clicks %10llu statements  %8.3f s CPU %8.3f s wall\n", what, f.battles,
                f.battles == 1 ? " " : "s", f.clicks, static_cast<unsigned long long>(f.statements), f.cpuSeconds,
                f.wallSeconds);
    std::printf("          %14.0f statements/s %12.0f clicks/s %10.2f battles/s  (%.1f ns per statement)\n",
                perSecond(static_cast<double>(f.statements), f.cpuSeconds),
                perSecond(static_cast<double>(f.clicks), f.cpuSeconds), perSecond(f.battles, f.cpuSeconds),
                f.statements > 0 ? f.cpuSeconds * 1e9 / static_cast<double>(f.statements) : 0.0);
}

struct PathResult {
    Figures battle, league;
};

std::optional<PathResult> runPath(const Game& g, bool literal, const std::filesystem::path& script) {
    std::printf("%s path:\n", literal ? "Literal" : "Fast");
    std::optional<Figures> battle = benchBattle(g, literal, script);
    if (!battle) return std::nullopt;
    printFigures("battle", *battle);
    std::printf("          peak memory after the bench battle: %.1f MB\n", peakMegabytes());
    std::optional<Figures> pairs = league(g, literal, script);
    if (!pairs) return std::nullopt;
    printFigures("league", *pairs);
    std::printf("          peak memory after the league: %.1f MB\n", peakMegabytes());
    std::fflush(stdout);
    return PathResult{*battle, *pairs};
}

double ratio(const Figures& fast, const Figures& literal) {
    const double f = perSecond(static_cast<double>(fast.statements), fast.cpuSeconds);
    const double l = perSecond(static_cast<double>(literal.statements), literal.cpuSeconds);
    return l > 0.0 ? f / l : 0.0;
}

// A directory of its own for the battle scripts, removed afterwards.
class ScratchDirectory {
public:
    ScratchDirectory()
        : path_(std::filesystem::temp_directory_path() / ("zentrik-bench-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(path_);
    }
    ~ScratchDirectory() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace

int runBench(const Args& args) {
    std::optional<std::string> home;
    bool literal = false, compare = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--home" && i + 1 < args.size()) home = args[++i];
        else if (args[i] == "--literal") literal = true;
        else if (args[i] == "--compare") compare = true;
        else return usage();
    }
    if (literal && compare) return usage();
    const std::optional<Game> game = loadGame(programDirectory(home));
    if (!game) return 1;
    const ScratchDirectory scratch;
    const std::filesystem::path script = scratch.path() / "3DBattle.dat";
    std::printf("Zentrik benchmark: %zu sample programs on %s, seed %llu, click limit %s, tournament settings on;\n"
                "league: every pair of them on %s and %s. CPU time of this process, one core.\n",
                game->programs.size(), kBenchArena, static_cast<unsigned long long>(kSeed), kClickLimit,
                kLeagueArenas[0], kLeagueArenas[1]);
    std::optional<PathResult> first = runPath(*game, literal, script);
    if (!first) return 1;
    if (!compare) return 0;
    std::optional<PathResult> second = runPath(*game, true, script);
    if (!second) return 1;
    std::printf("Fast path against the literal path, statements per second: battle %.1fx, league %.1fx\n",
                ratio(first->battle, second->battle), ratio(first->league, second->league));
    return 0;
}

}  // namespace zentrik::cli
