// Every command of zentrik-cli reads its options through one parser: the same
// refusals for the same mistakes, each saying why, and settings entered by the
// setup screen's own rules, never changed without a word.

#include <gtest/gtest.h>

#include "support/cli_run.h"
#include "support/game_home.h"

namespace zentrik::test {
namespace {

// Runs the command-line tool with wrong or borderline options and checks its exit status and error
// text. Before each test, the fixture writes a looping program, a two-unit scenario and a list of
// two programs into a fresh game home. command() puts the subcommand name first and, for the four
// battle-playing subcommands, adds a --home that points at that home. The refusals are
// table-driven: placeholders are swapped for those paths, and each run must exit with 2, explain
// itself with the usage text on stderr, and print nothing on stdout. Each settings case plays one
// short battle with a fixed seed.
class CommandLines : public ::testing::Test {
protected:
    GameHome home;
    std::string sitter, scenario, list;
    void SetUp() override {
        sitter = home.program("sitter.ai", "name Sitter\r\nl:\r\ngoto l\r\n");
        scenario = home.write("duel.scn", "title=Duel\r\nunit=sitter.ai\r\nunit=sitter.ai\r\nclicklimit=30\r\n");
        list = home.write("list.dat", "sitter.ai\r\nsitter.ai\r\n");
    }
    std::vector<std::string> command(const std::string& name, std::vector<std::string> more) {
        std::vector<std::string> args{name};
        // Only these four subcommands get --home; verify, encode, decode and map-checksum see just
        // the arguments they are given.
        if (name == "battle" || name == "tournament" || name == "scenario" || name == "league")
            args.insert(args.end(), {"--home", home.path().string()});
        args.insert(args.end(), more.begin(), more.end());
        return args;
    }
};

struct Refusal {
    std::string command;
    std::vector<std::string> args;  // "@P" stands for the program, "@S" the scenario, "@L" the list
    std::string why;                // what stderr says
};

TEST_F(CommandLines, EveryCommandRefusesTheSameMistakesAndSaysWhy) {
    // The upper bound quoted is the largest unsigned 64-bit value, so only a negative, non-numeric
    // or empty text can fail here.
    const std::string seed = "--seed takes a whole number from 0 to 18446744073709551615, not ";
    const std::vector<Refusal> refusals = {
        {"battle", {"--seed", "-1", "@P"}, seed + "\"-1\""},
        {"battle", {"--seed", "5x", "@P"}, seed + "\"5x\""},
        {"tournament", {"--seed", "-1", "@L"}, seed + "\"-1\""},
        {"scenario", {"--seed", "-1", "@S"}, seed + "\"-1\""},
        {"scenario", {"--seed", "", "@S"}, seed + "\"\""},
        {"battle", {"@P", "--seed"}, "--seed needs a value"},
        {"battle", {"--bogus", "@P"}, "unknown option --bogus"},
        {"verify", {"--literal", "@P"}, "unknown option --literal"},
        {"battle", {"--jobs", "0", "@P"}, "--jobs takes a whole number from 1 to 1024"},
        {"battle", {}, "a battle needs at least one program file"},
        {"battle", std::vector<std::string>(11, "@P"), "at most ten programs fight a battle; got 11"},
        {"league", {"@P"}, "a league needs at least two program files"},
        {"scenario", {"@S", "@S"}, "a scenario battle plays one scenario file; got 2"},
        {"tournament", {"@L", "@L"}, "a tournament plays one list of program files; got 2"},
        {"verify", {"@P", "@P"}, "verify checks one program file; got 2"},
        {"encode", {"@P"}, "encode needs a plain text file and the program file to write"},
        {"decode", {"@P", "@P"}, "decode shows one program file; got 2"},
        {"map-checksum", {}, "map-checksum needs a map file"},
        {"battle", {"--set", "clickLimit", "@P"}, "--set takes NAME=VALUE, not \"clickLimit\""},
    };
    for (const Refusal& r : refusals) {
        std::vector<std::string> args;
        // Any argument other than the three placeholders passes through unchanged, so the empty
        // seed reaches the parser as an empty string rather than being dropped.
        for (const std::string& a : r.args) args.push_back(a == "@P" ? sitter : a == "@S" ? scenario : a == "@L" ? list : a);
        const CliRun run = runCli(command(r.command, args));
        // SCOPED_TRACE names the command and the expected reason, so a failure shows which row of
        // the table broke.
        SCOPED_TRACE(r.command + " " + r.why);
        EXPECT_EQ(run.status, 2);
        // A substring match is used because stderr also carries the usage text checked on the next
        // line.
        EXPECT_NE(run.err.find(r.why), std::string::npos) << run.err;
        EXPECT_NE(run.err.find("usage:"), std::string::npos);
        EXPECT_TRUE(run.out.empty());
    }
}

TEST_F(CommandLines, SettingsPassTheSetupScreensRulesAndAskedLimitsAreNeverDropped) {
    struct Case {
        std::string set;
        int status;
        std::string err;  // what stderr says; empty: nothing at all
    };
    const std::string noLimit = "a click limit runs from 1 to 32767 (0 for none); ";
    // Values outside the click limit's range are refused with status 2 (40000 is above 32767).
    // Other settings out of range still play with status 0 but say what was used instead:
    // startFuel=10000 runs and reports 2500.
    const std::vector<Case> cases = {
        {"clickLimit=40000", 2, "--set clickLimit=40000: " + noLimit + "40000 would leave the battle without one"},
        {"clickLimit=2147483647", 2, noLimit + "2147483647 would leave the battle without one"},
        {"clickLimit=-1", 2, noLimit + "-1 would leave the battle without one"},
        {"clickLimit=abc", 2, "--set clickLimit=abc: \"abc\" is not a number"},
        {"startFuel=", 2, "--set startFuel=: \"\" is not a number"},
        {"startFuel=10000", 0, "startFuel 10000 is outside what the setting takes; it is 2500"},
        {"overheatLimit=600", 0, "overheatLimit 600 is outside what the setting takes; it is 500"},
        {"startAmmo=120", 0, "99 is the Maximum allowed.(t1)"},
        {"clickLimit=30", 0, ""},
        {"flagFuel=12.6", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.set);
        // The valid clickLimit=30 comes first, so a bad later clickLimit must still be refused and
        // not quietly give way to the earlier one. It also keeps every accepted battle short.
        const CliRun run = runCli(command("battle", {"--seed", "1", "--set", "clickLimit=30", "--set", c.set, sitter}));
        EXPECT_EQ(run.status, c.status);
        // An empty expected message means stderr must be entirely empty, not merely free of some
        // text.
        if (c.err.empty()) EXPECT_EQ(run.err, "");
        else EXPECT_NE(run.err.find(c.err), std::string::npos) << run.err;
    }
}

}  // namespace
}  // namespace zentrik::test
