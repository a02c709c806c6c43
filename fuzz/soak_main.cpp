// The soak: battle after battle of generated programs (2 to 10 units, a
// random shipped arena, a bounded click limit) in the sanitizer build, each
// under a watchdog. Battle k of a soak with seed S is the same battle every
// time, so any failure is replayed with its number.
//
//   fuzz_soak [--battles N] [--seed S] [--first K] [--compare EVERY]
//             [--watchdog SECONDS] [--write K DIR]
//
// --compare plays every EVERY-th battle on the literal cycle as well and
// demands the same bytes (0: never); --write saves the programs of battle K
// as text files in DIR instead of playing, for zentrik-cli. Each battle
// prints a line as it ends and the last line gives battles, statements,
// seconds and failures; exit status 1 when something failed, 3 when a battle
// hung (the watchdog names it on stderr, as the sanitizers' reports do).

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <string>
#include <thread>

#include "support/generated_battle.h"
#include "support/program_generator.h"

// Present in the sanitizer builds only: lets the soak name the battle that
// the sanitizer stopped.
extern "C" void __sanitizer_set_death_callback(void (*callback)()) __attribute__((weak));

namespace {

using namespace zentrik::fuzz;
using Clock = std::chrono::steady_clock;

struct Options {
    long battles = 10000;
    uint64_t seed = 1;
    long first = 0;
    long compareEvery = 10;
    long watchdogSeconds = 120;
    long writeBattle = -1;
    std::string writeDir;
};

bool parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto number = [&](auto& into) {
            if (i + 1 >= argc) return false;
            char* end = nullptr;
            into = static_cast<std::remove_reference_t<decltype(into)>>(std::strtoull(argv[++i], &end, 10));
            return *end == '\0';
        };
        bool ok = true;
        if (a == "--battles") ok = number(o.battles);
        else if (a == "--seed") ok = number(o.seed);
        else if (a == "--first") ok = number(o.first);
        else if (a == "--compare") ok = number(o.compareEvery);
        else if (a == "--watchdog") ok = number(o.watchdogSeconds);
        else if (a == "--write") {
            ok = number(o.writeBattle) && i + 1 < argc;
            if (ok) o.writeDir = argv[++i];
        } else ok = false;
        if (!ok) return false;
    }
    return true;
}

// Battle k of the soak: its programs, arena, seed and click limit.
GeneratedBattle soakBattle(const zentrik::GameFiles& game, uint64_t soakSeed, long k) {
    ChoiceSource choices(soakSeed * 1000003u + static_cast<uint64_t>(k));
    GeneratedBattle b;
    const std::size_t units = 2 + choices.below(9);
    b.mapTitle = game.mapList[choices.below(game.mapList.size())].title;
    b.seed = choices.below(1u << 30);
    b.clickLimit = 50 + static_cast<int>(choices.below(951));
    b.markedUnit = static_cast<int>(choices.below(units + 1));
    for (std::size_t i = 0; i < units; ++i) b.programs.push_back(generateProgram(choices));
    return b;
}

// What the watchdog and the sanitizers' last words need to know.
std::atomic<long> current{-1};
std::atomic<long long> startedAt{0};  // steady clock, milliseconds
uint64_t soakSeedForReport = 0;

long long nowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now().time_since_epoch()).count();
}

void nameTheBattle() {
    std::fprintf(stderr, "soak: failure in battle %ld of seed %llu (replay: fuzz_soak --seed %llu --first %ld --battles 1)\n",
                 current.load(), static_cast<unsigned long long>(soakSeedForReport),
                 static_cast<unsigned long long>(soakSeedForReport), current.load());
}

void watch(long limitSeconds) {
    for (;;) {
        std::this_thread::sleep_for(std::chrono::seconds(1));
        const long long started = startedAt.load();
        const long battle = current.load();
        if (started != 0 && nowMs() - started > limitSeconds * 1000) {
            std::fprintf(stderr, "soak: HANG: battle %ld of seed %llu ran over %ld seconds\n", battle,
                         static_cast<unsigned long long>(soakSeedForReport), limitSeconds);
            std::fflush(stderr);
            std::_Exit(3);
        }
    }
}

int writePrograms(const GeneratedBattle& b, const std::string& dir) {
    for (std::size_t i = 0; i < b.programs.size(); ++i) {
        const std::string path = dir + "/program" + std::to_string(i + 1) + ".txt";
        std::ofstream(path, std::ios::binary) << programText(b.programs[i]);
        std::printf("%s\n", path.c_str());
    }
    std::printf("map \"%s\" seed %llu clickLimit %d markedUnit %d\n", b.mapTitle.c_str(),
                static_cast<unsigned long long>(b.seed), b.clickLimit, b.markedUnit);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    if (!parse(argc, argv, o)) {
        std::fprintf(stderr,
                     "usage: fuzz_soak [--battles N] [--seed S] [--first K] [--compare EVERY] [--watchdog SECONDS] "
                     "[--write K DIR]\n");
        return 2;
    }
    const zentrik::GameFiles game = readGameDirectory(shippedGameDirectory());
    if (o.writeBattle >= 0) return writePrograms(soakBattle(game, o.seed, o.writeBattle), o.writeDir);

    soakSeedForReport = o.seed;
    if (__sanitizer_set_death_callback != nullptr) __sanitizer_set_death_callback(nameTheBattle);
    std::thread(watch, o.watchdogSeconds).detach();

    const auto begin = Clock::now();
    long run = 0, failures = 0;
    unsigned long long statements = 0, clicks = 0;
    for (long k = o.first; k < o.first + o.battles; ++k) {
        const GeneratedBattle battle = soakBattle(game, o.seed, k);
        current = k;
        startedAt = nowMs();
        BattleOutputs fast;
        try {
            fast = runGeneratedBattle(game, battle);
            statements += fast.statements;
            clicks += static_cast<unsigned long long>(fast.clicks);
            if (o.compareEvery > 0 && k % o.compareEvery == 0) {
                GeneratedBattle literal = battle;
                literal.literal = true;
                const BattleOutputs reference = runGeneratedBattle(game, literal);
                if (!fast.sameBytes(reference)) {
                    ++failures;
                    std::fprintf(stderr, "soak: battle %ld: the fast and the literal cycle differ in the %s\n", k,
                                 fast.firstDifference(reference).c_str());
                }
            }
        } catch (const std::exception& e) {
            ++failures;
            std::fprintf(stderr, "soak: battle %ld threw: %s\n", k, e.what());
        }
        startedAt = 0;
        ++run;
        // One line a battle, out at once: what a later crash leaves of the run still counts.
        std::printf("battle %ld units %zu clicks %d statements %llu\n", k, battle.programs.size(), fast.clicks,
                    static_cast<unsigned long long>(fast.statements));
        std::fflush(stdout);
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - begin).count();
    std::printf("battles %ld statements %llu clicks %llu seconds %.1f failures %ld\n", run, statements, clicks, seconds,
                failures);
    return failures == 0 ? 0 : 1;
}
