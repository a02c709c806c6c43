// The sample battles run with the fast statement cycle and with --literal, as
// a player runs them: on every shipped arena, with several seeds, the trace
// of a marked unit on, armies sharing hive variables, and a password prompt.
// Everything the runner leaves (narrative, battle script, trace, results,
// stderr, exit status) must be the same bytes both ways.

#include <gtest/gtest.h>

#include <algorithm>

#include "support/cli_run.h"
#include "support/sample_home.h"
#include "support/test_battle.h"

namespace zentrik::test {
namespace {

struct SampleBattle {
    const char* name;
    const char* map;
    int seed;
    int clicks;
    std::vector<std::string> extra;  // further options
    std::size_t firstProgram = 0;    // the roster: ten sample programs from this one, by name
    bool traced = true;              // the marked unit switches its trace on
};

void PrintTo(const SampleBattle& b, std::ostream* out) { *out << b.name; }

struct Outputs {
    int status;
    std::string out, err, script, trace, results;
    bool operator==(const Outputs&) const = default;
};

Outputs runBattle(const SampleHome& h, const SampleBattle& b, bool literal) {
    const std::string way = literal ? "literal" : "fast";
    std::vector<std::string> args = {"battle", "--home", h.home.path().string(), "--map", b.map, "--seed",
                                     std::to_string(b.seed), "--set", "clickLimit=" + std::to_string(b.clicks),
                                     "--set", "tournamentOptions=1", "--script", h.at(way + ".dat"), "--trace",
                                     h.at(way + ".trace"), "--json", h.at(way + ".json")};
    args.insert(args.end(), b.extra.begin(), b.extra.end());
    if (literal) args.push_back("--literal");
    const std::size_t last = std::min(h.programs.size(), b.firstProgram + 10);
    args.insert(args.end(), h.programs.begin() + static_cast<long>(b.firstProgram), h.programs.begin() + static_cast<long>(last));
    const CliRun r = runCli(args);
    return {r.status, r.out, r.err, readFile(h.at(way + ".dat")), readFile(h.at(way + ".trace")),
            readFile(h.at(way + ".json"))};
}

class SampleBattles : public ::testing::TestWithParam<SampleBattle> {};

TEST_P(SampleBattles, AreTheSameBytesBothWays) {
    const SampleHome h;
    ASSERT_GE(h.programs.size(), 10u);
    const Outputs literal = runBattle(h, GetParam(), true);
    const Outputs fast = runBattle(h, GetParam(), false);
    EXPECT_EQ(fast.status, literal.status) << fast.err;
    EXPECT_EQ(fast.out, literal.out);
    EXPECT_EQ(fast.err, literal.err);
    EXPECT_EQ(fast.script, literal.script);
    EXPECT_EQ(fast.trace, literal.trace);
    EXPECT_EQ(fast.results, literal.results);
    // The battle really ran, and the marked unit was traced.
    EXPECT_NE(literal.out.find("Battle Results:"), std::string::npos);
    EXPECT_NE(literal.script.find("[BATTLE]"), std::string::npos);
    if (GetParam().traced) {
        EXPECT_GT(std::count(literal.trace.begin(), literal.trace.end(), '\n'), 10);
    }
}

// Unit 9 of the first ten is the tactician, which switches its own trace on;
// unit 1 is the raider, which asks for its password when it is debugged.
const SampleBattle kSampleBattles[] = {
    {"open_field", "Open Field", 1, 800, {"--set", "markedUnit=9"}},
    {"tank_base", "Tank Base 1", 2, 800, {"--set", "markedUnit=9"}},
    {"labyrinth", "Labyrinth", 3, 800, {"--set", "markedUnit=9", "--set", "debugOn=1"}},
    {"deep_forest", "Deep Forest", 4, 800, {"--set", "markedUnit=9"}},
    {"ten_gates", "Ten Gates", 5, 800, {"--set", "markedUnit=9"}},
    {"armies", "Open Field", 6, 500, {"--set", "markedUnit=8", "--army", "1,2,2,2,3,3,4,5,1,1"}, 1},
    {"password_given", "Tank Base 1", 7, 300, {"--set", "markedUnit=1", "--set", "debugOn=1", "--password", "ghost"},
     0, false},
    {"password_refused", "Ten Gates", 8, 300, {"--set", "markedUnit=1", "--set", "debugOn=1", "--password", "nope"},
     0, false},
};

std::string battleName(const ::testing::TestParamInfo<SampleBattle>& param) { return param.param.name; }

INSTANTIATE_TEST_SUITE_P(Arenas, SampleBattles, ::testing::ValuesIn(kSampleBattles), battleName);

}  // namespace
}  // namespace zentrik::test
