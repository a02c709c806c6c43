// zentrik-cli bench: how fast battles run, on a fixed workload. The bench
// battle is the ten sample programs (the first ten program files of the home,
// by name) on the open field with a fixed seed, a click limit of 5000 and the
// tournament settings on, its battle script written to a file; the league is
// every pair of them on two arenas, played as `zentrik-cli league` plays it,
// on one thread, on two, and split between two processes of one thread each
// (two league slices side by side), so that threads are seen to scale as
// well as processes do. It prints statements, clicks and battles per
// second and the peak memory, for the fast statement cycle, the literal one
// or both side by side. It measures; it never fails on a time.

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>

#include "cli_host.h"
#include "commands.h"
#include "core/battle.h"
#include "runs/battle_run_jobs.h"
#include "runs/battle_run_setup.h"
#include "runs/league.h"
#include "game_setup.h"
#include "program_directory.h"

namespace zentrik::cli {

namespace {

constexpr std::size_t kBenchUnits = 10;
constexpr const char* kBenchArena = "Open Field";
constexpr const char* kLeagueArenas[] = {"Open Field", "Tank Base 1"};
constexpr uint64_t kSeed = 1;
constexpr int kBenchRuns = 3;  // the bench battle's figures are those of its fastest run
constexpr int kGamesAheadPerJob = 4;

// What the workload needs from the home, read once.
struct Workload {
    GameFiles files;
    SetupSettings setup;
    std::vector<std::string> programs;  // the sample program files, by name
    MapSelection benchMap;
    std::vector<MapSelection> leagueMaps;
    LeagueSpec league;
};

struct Figures {
    uint64_t statements = 0;
    long long clicks = 0;
    int battles = 0;
    double cpuSeconds = 0.0;     // user and system
    double systemSeconds = 0.0;  // of which in the system (files, memory)
    double wallSeconds = 0.0;
};

double seconds(const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6; }

// CPU time so far of this process (or of its finished children): user and
// system, and system alone.
std::pair<double, double> cpuNow(int who = RUSAGE_SELF) {
    rusage usage{};
    getrusage(who, &usage);
    return {seconds(usage.ru_utime) + seconds(usage.ru_stime), seconds(usage.ru_stime)};
}

double wallNow() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

double peakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

double perSecond(double amount, double seconds) { return seconds > 0.0 ? amount / seconds : 0.0; }

std::optional<Workload> loadWorkload(const std::filesystem::path& home) {
    std::optional<GameFiles> files = gameFilesOrReport(home);
    if (!files) return std::nullopt;
    std::optional<SetupSettings> setup =
        commandSettings(*files, {{"clickLimit", "5000"}, {"tournamentOptions", "1"}});
    if (!setup) return std::nullopt;
    Workload w{std::move(*files), std::move(*setup), {}, {}, {}, {}};
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(home, ec))
        if (entry.path().extension() == ".ai") w.programs.push_back(entry.path().string());
    std::sort(w.programs.begin(), w.programs.end());
    if (w.programs.size() < kBenchUnits) {
        std::cerr << "The benchmark needs ten program files (.ai) in " << home.string() << ".\n";
        return std::nullopt;
    }
    w.programs.resize(kBenchUnits);
    w.benchMap = startupMapSelection(w.files.loadList);
    bool listed = chooseListedMap(w.benchMap, kBenchArena, w.files);
    for (const char* title : kLeagueArenas) {
        MapSelection map = w.benchMap;
        listed = chooseListedMap(map, title, w.files) && listed;
        w.leagueMaps.push_back(map);
        w.league.maps.push_back(title);
    }
    if (!listed) {
        std::cerr << "The benchmark's arenas are not in " << kMapListFile << ".\n";
        return std::nullopt;
    }
    for (const std::string& p : w.programs) w.league.programs.push_back(std::filesystem::path(p).filename().string());
    return w;
}

// The bench battle, as `zentrik-cli battle --map "Open Field" --seed 1` plays it.
std::optional<Figures> benchBattle(const Workload& w, bool literal, const std::filesystem::path& script) {
    const auto [cpu0, system0] = cpuNow();
    const double wall0 = wallNow();
    CliHost host;
    BattleSetup setup = battleSetup(w.setup, w.files);
    setup.statementCycle = literal ? CycleKind::Literal : CycleKind::Prepared;
    setup.map = w.benchMap;
    Battle battle(w.files.blob.params, host, w.files.home, setup, kSeed);
    for (std::size_t i = 0; i < w.programs.size(); ++i) battle.roster.rosterFile[i] = w.programs[i];
    battle.roster.unitCount = static_cast<int>(w.programs.size());
    battle.scriptPath = script;
    if (startBattle(battle) != StartOutcome::Completed) {
        std::cerr << "The bench battle did not complete.\n";
        return std::nullopt;
    }
    const auto [cpu1, system1] = cpuNow();
    return Figures{battle.statementCount, battle.clickCount, 1, cpu1 - cpu0, system1 - system0, wallNow() - wall0};
}

std::optional<Figures> fastestBenchBattle(const Workload& w, bool literal, const std::filesystem::path& script) {
    std::optional<Figures> best;
    for (int run = 0; run < kBenchRuns; ++run) {
        const std::optional<Figures> f = benchBattle(w, literal, script);
        if (!f) return std::nullopt;
        if (!best || f->cpuSeconds < best->cpuSeconds) best = f;
    }
    return best;
}

// The league's games played as the league command plays them (the programs
// loaded once, each game a battle of its own, `jobs` at a time), keeping each
// battle until it is counted; `shard` of `shards` plays that slice only.
std::optional<Figures> league(const Workload& w, bool literal, int jobs, int shard = 1, int shards = 1) {
    const auto [cpu0, system0] = cpuNow();
    const double wall0 = wallNow();
    CliHost host;
    BattleSetup setup = battleSetup(w.setup, w.files);
    setup.statementCycle = literal ? CycleKind::Literal : CycleKind::Prepared;
    const Battle model(w.files.blob.params, host, w.files.home, setup);
    std::vector<AiProgram> programs;
    Battle loader(w.files.blob.params, host, w.files.home);
    if (!loadLeaguePrograms(loader, w.programs, programs)) return std::nullopt;
    std::vector<LeagueGame> games;
    for (const LeagueGame& g : leagueGames(w.league))
        if (inShard(g.number, shard, shards)) games.push_back(g);
    std::vector<std::unique_ptr<Battle>> battles(games.size());
    std::vector<StartOutcome> outcomes(games.size(), StartOutcome::Completed);
    Figures f;
    {
        BattleJobs run(jobs, host);
        const int count = static_cast<int>(games.size());
        for (int k = 0; k < count; ++k) {
            while (run.started() < count && run.started() - k < kGamesAheadPerJob * jobs) {
                const auto i = static_cast<std::size_t>(run.started());
                run.start([&, i](Host& gameHost) -> BattleJobs::Job {
                    const LeagueGame& game = games[i];
                    std::unique_ptr<Battle>& b = battles[i];
                    b = battleLike(model, gameHost, static_cast<uint64_t>(game.seed));
                    b->scriptTarget = ScriptTarget::None;
                    b->map = w.leagueMaps[static_cast<std::size_t>(game.map)];
                    b->roster.rosterFile = {};
                    for (std::size_t slot = 0; slot < game.programs.size(); ++slot) {
                        const auto p = static_cast<std::size_t>(game.programs[slot]);
                        b->roster.rosterFile[slot] = w.programs[p];
                        b->program(static_cast<int>(slot) + 1) = programs[p];
                    }
                    b->roster.unitCount = static_cast<int>(game.programs.size());
                    b->redo = false;
                    return [&outcome = outcomes[i], &battle = *b] { outcome = startBattle(battle); };
                });
            }
            run.finish(k);
            const auto at = static_cast<std::size_t>(k);
            if (outcomes[at] != StartOutcome::Completed) {
                std::cerr << "A league game did not complete.\n";
                return std::nullopt;
            }
            f.statements += battles[at]->statementCount;
            f.clicks += battles[at]->clickCount;
            ++f.battles;
            battles[at].reset();
        }
    }
    const auto [cpu1, system1] = cpuNow();
    f.cpuSeconds = cpu1 - cpu0;
    f.systemSeconds = system1 - system0;
    f.wallSeconds = wallNow() - wall0;
    return f;
}

// The league split between `processes` processes of one thread each, started
// together: what running that many league slices side by side gives. CPU
// time is that of the processes.
std::optional<Figures> leagueInProcesses(const Workload& w, bool literal, int processes) {
    const auto [cpu0, system0] = cpuNow(RUSAGE_CHILDREN);
    const double wall0 = wallNow();
    std::fflush(nullptr);
    std::vector<pid_t> children;
    for (int shard = 1; shard <= processes; ++shard) {
        const pid_t pid = ::fork();
        if (pid == 0) _exit(league(w, literal, 1, shard, processes) ? 0 : 1);
        if (pid > 0) children.push_back(pid);
    }
    bool completed = static_cast<int>(children.size()) == processes;
    for (const pid_t pid : children) {
        int status = 0;
        completed = ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0 && completed;
    }
    if (!completed) return std::nullopt;
    const auto [cpu1, system1] = cpuNow(RUSAGE_CHILDREN);
    Figures f;
    f.battles = static_cast<int>(leagueGames(w.league).size());
    f.cpuSeconds = cpu1 - cpu0;
    f.systemSeconds = system1 - system0;
    f.wallSeconds = wallNow() - wall0;
    return f;
}

struct PathFigures {
    Figures battle, league, leagueOnTwo, leagueInTwo;
    double peakAfterBattle = 0.0, peakAfterLeague = 0.0;
};

std::optional<PathFigures> measure(const Workload& w, bool literal, const std::filesystem::path& script,
                                   bool battleAlone) {
    PathFigures p;
    const std::optional<Figures> battle = fastestBenchBattle(w, literal, script);
    if (!battle) return std::nullopt;
    p.battle = *battle;
    p.peakAfterBattle = peakMegabytes();
    if (battleAlone) return p;
    const std::optional<Figures> one = league(w, literal, 1);
    if (!one) return std::nullopt;
    p.league = *one;
    p.peakAfterLeague = peakMegabytes();
    const std::optional<Figures> two = league(w, literal, 2);
    if (!two) return std::nullopt;
    p.leagueOnTwo = *two;
    const std::optional<Figures> processes = leagueInProcesses(w, literal, 2);
    if (!processes) {
        std::cerr << "A league slice did not complete.\n";
        return std::nullopt;
    }
    p.leagueInTwo = *processes;
    return p;
}

// One row of the table: the figure for each path measured, and their ratio.
void row(const char* label, const std::vector<const PathFigures*>& paths, double (*figure)(const PathFigures&),
         const char* format) {
    std::printf("  %-34s", label);
    for (const PathFigures* p : paths) std::printf(format, figure(*p));
    if (paths.size() == 2 && figure(*paths[1]) > 0.0) std::printf("  %9.1fx", figure(*paths[0]) / figure(*paths[1]));
    std::printf("\n");
}

double statementsPerSecond(const Figures& f) { return perSecond(static_cast<double>(f.statements), f.cpuSeconds); }

void report(const std::vector<const char*>& names, const std::vector<const PathFigures*>& paths, bool battleAlone) {
    std::printf("  %-34s", "");
    for (const char* name : names) std::printf("%16s", name);
    if (paths.size() == 2) std::printf("  %10s", "ratio");
    std::printf("\n");
    const PathFigures& first = *paths[0];
    std::printf("bench battle: %llu statements, %lld clicks (fastest of %d runs)\n",
                static_cast<unsigned long long>(first.battle.statements), first.battle.clicks, kBenchRuns);
    row("statements per second", paths, [](const PathFigures& p) { return statementsPerSecond(p.battle); }, "%16.0f");
    row("clicks per second", paths, [](const PathFigures& p) { return perSecond(static_cast<double>(p.battle.clicks), p.battle.cpuSeconds); },
        "%16.0f");
    row("battles per second", paths, [](const PathFigures& p) { return perSecond(1, p.battle.cpuSeconds); }, "%16.2f");
    row("CPU seconds, battle and script", paths, [](const PathFigures& p) { return p.battle.cpuSeconds; }, "%16.4f");
    row("  of which in the system", paths, [](const PathFigures& p) { return p.battle.systemSeconds; }, "%16.4f");
    row("nanoseconds per statement", paths,
        [](const PathFigures& p) { return p.battle.cpuSeconds * 1e9 / static_cast<double>(p.battle.statements); },
        "%16.1f");
    row("peak memory after it, MB", paths, [](const PathFigures& p) { return p.peakAfterBattle; }, "%16.1f");
    // What a player waits for, on a busy machine too: the browser can tell no other time.
    row("statements per wall-clock second", paths,
        [](const PathFigures& p) { return perSecond(static_cast<double>(p.battle.statements), p.battle.wallSeconds); },
        "%16.0f");
    if (battleAlone) return;
    std::printf("league: %d battles (every pair on %s and %s), %llu statements, %lld clicks\n", first.league.battles,
                kLeagueArenas[0], kLeagueArenas[1], static_cast<unsigned long long>(first.league.statements),
                first.league.clicks);
    row("statements per second", paths, [](const PathFigures& p) { return statementsPerSecond(p.league); }, "%16.0f");
    row("clicks per second", paths, [](const PathFigures& p) { return perSecond(static_cast<double>(p.league.clicks), p.league.cpuSeconds); },
        "%16.0f");
    row("battles per second", paths,
        [](const PathFigures& p) { return perSecond(p.league.battles, p.league.cpuSeconds); }, "%16.2f");
    row("peak memory after it, MB", paths, [](const PathFigures& p) { return p.peakAfterLeague; }, "%16.1f");
    row("two threads: wall-clock speed-up", paths,
        [](const PathFigures& p) { return p.leagueOnTwo.wallSeconds > 0 ? p.league.wallSeconds / p.leagueOnTwo.wallSeconds : 0.0; },
        "%15.2fx");
    row("two processes: wall-clock speed-up", paths,
        [](const PathFigures& p) { return p.leagueInTwo.wallSeconds > 0 ? p.league.wallSeconds / p.leagueInTwo.wallSeconds : 0.0; },
        "%15.2fx");
    row("threads' throughput, % of processes'", paths,
        [](const PathFigures& p) { return p.leagueOnTwo.wallSeconds > 0 ? 100.0 * p.leagueInTwo.wallSeconds / p.leagueOnTwo.wallSeconds : 0.0; },
        "%15.1f%%");
    row("CPU seconds, two threads", paths, [](const PathFigures& p) { return p.leagueOnTwo.cpuSeconds; }, "%16.3f");
    row("CPU seconds, two processes", paths, [](const PathFigures& p) { return p.leagueInTwo.cpuSeconds; }, "%16.3f");
    row("  of which system, two threads", paths, [](const PathFigures& p) { return p.leagueOnTwo.systemSeconds; }, "%16.3f");
    row("  of which system, two processes", paths, [](const PathFigures& p) { return p.leagueInTwo.systemSeconds; }, "%16.3f");
}

// A directory of its own for the battle script, removed afterwards.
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
    const std::optional<CommandLine> line = splitCommandLine(args, {"--home"}, {"--literal", "--compare", "--battle"});
    if (!line || !operandCount(*line, {0, 0, "", "bench takes no files"})) return usage();
    const std::optional<std::string> home = line->last("--home");
    const bool literal = line->has("--literal"), compare = line->has("--compare");
    const bool battleAlone = line->has("--battle");  // the bench battle without the league
    if (literal && compare) return usage();
    const std::optional<Workload> workload = loadWorkload(programDirectory(home));
    if (!workload) return 1;
    const ScratchDirectory scratch;
    const std::filesystem::path script = scratch.path() / "3DBattle.dat";
    std::printf("Zentrik benchmark: ten sample programs on %s, seed %llu, click limit 5000, tournament settings\n"
                "on, the battle script written to a file. CPU time of this process (one thread unless said).\n",
                kBenchArena, static_cast<unsigned long long>(kSeed));
    const std::optional<PathFigures> first = measure(*workload, literal, script, battleAlone);
    if (!first) return 1;
    if (!compare) {
        report({literal ? "literal path" : "fast path"}, {&*first}, battleAlone);
        return 0;
    }
    const std::optional<PathFigures> second = measure(*workload, true, script, battleAlone);
    if (!second) return 1;
    report({"fast path", "literal path"}, {&*first, &*second}, battleAlone);
    return 0;
}

}  // namespace zentrik::cli
