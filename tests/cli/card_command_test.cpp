// The battle card from outside: `battle --card` plays a recorded battle again
// with the very same stdout, script, trace and results; `debug --card --click
// N` stands still at the end of click N with the units where they stood, and
// the battle then ends as it did; a program changed since the battle stops the
// replay before it starts, named on stderr.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/cli_run.h"
#include "support/sample_home.h"
#include "support/test_battle.h"

namespace zentrik::test {
namespace {

class CardCommand : public ::testing::Test {
protected:
    CardCommand() {
        played = play({"battle", "--seed", "11", "--set", "clickLimit=150", "--set", "debugOn=1", "--set", "markedUnit=2",
                       "--army", "1,1,2,2", h.programs[3], h.programs[8], h.programs[7], h.programs[9]},
                      "first");
        EXPECT_EQ(played.run.status, 0) << played.run.err;
    }

    struct Outputs {
        CliRun run;
        std::string script, trace, results;
    };
    // The command with its outputs named after `name`, reading `commands` on stdin.
    Outputs play(std::vector<std::string> args, const std::string& name, const std::string& commands = "") {
        const std::vector<std::string> outputs = {"--home", h.home.path().string(), "--script", h.at(name + ".dat"),
                                                  "--trace", h.at(name + ".trace"), "--json", h.at(name + ".json")};
        args.insert(args.begin() + 1, outputs.begin(), outputs.end());
        const CliRun run = runCliWithInput(args, commands);
        return {run, readFile(h.at(name + ".dat")), readFile(h.at(name + ".trace")), readFile(h.at(name + ".json"))};
    }

    SampleHome h;
    Outputs played;
};

TEST_F(CardCommand, BattlePlaysTheSameBattleAgain) {
    const Outputs again = play({"battle", "--card", h.at("first.card.json")}, "again");
    ASSERT_EQ(again.run.status, 0) << again.run.err;
    EXPECT_EQ(again.run.out, played.run.out);
    EXPECT_EQ(again.run.err, "");
    EXPECT_EQ(again.script, played.script);
    EXPECT_NE(played.trace.find("Tactician"), std::string::npos);
    EXPECT_EQ(again.trace, played.trace);
    EXPECT_EQ(again.results, played.results);
    EXPECT_EQ(readFile(h.at("again.card.json")), readFile(h.at("first.card.json")));
}

TEST_F(CardCommand, DebugStandsStillAtTheEndOfTheClickAndTheBattleEndsAsItDid) {
    const Outputs debugged = play({"debug", "--card", h.at("first.card.json"), "--click", "40"}, "debugged",
                                  "where\nprint 2:#cur_ammo\nclick\ncontinue\n");
    ASSERT_EQ(debugged.run.status, 0) << debugged.run.err;
    std::istringstream out(debugged.run.out);
    std::vector<std::string> lines;
    for (std::string line; std::getline(out, line) && lines.size() < 5;) lines.push_back(line);
    ASSERT_EQ(lines.size(), 5u) << debugged.run.out;
    EXPECT_EQ(lines[0], "stopped at the end of a click: click 40, every unit has had its turn");
    EXPECT_EQ(lines[1], "click 40, every unit has had its turn");
    EXPECT_TRUE(lines[2].starts_with("2:#cur_ammo = ")) << lines[2];
    EXPECT_EQ(lines[3], "stopped at the end of a click: click 41, every unit has had its turn");
    EXPECT_TRUE(debugged.run.out.ends_with(played.run.out));
    EXPECT_EQ(debugged.script, played.script);
    EXPECT_EQ(debugged.trace, played.trace);
    EXPECT_EQ(debugged.results, played.results);
}

TEST_F(CardCommand, DebugWithoutAClickStandsBeforeTheFirstStatement) {
    const Outputs debugged = play({"debug", "--card", h.at("first.card.json")}, "debugged", "quit\n");
    ASSERT_EQ(debugged.run.status, 0) << debugged.run.err;
    EXPECT_TRUE(debugged.run.out.starts_with("stopped before a statement: click 0, unit 1 ")) << debugged.run.out;
}

TEST_F(CardCommand, AChangedProgramIsNamedAndNothingIsPlayed) {
    std::ofstream(h.programs[7], std::ios::app) << "\r\n";
    for (const char* command : {"battle", "debug"}) {
        const Outputs refused = play({command, "--card", h.at("first.card.json")}, "refused");
        EXPECT_EQ(refused.run.status, 1) << command;
        EXPECT_NE(refused.run.err.find("program \"" + h.programs[7] + "\" has changed since the battle (SHA-256 "),
                  std::string::npos)
            << refused.run.err;
        EXPECT_EQ(refused.run.out, "") << command;
        EXPECT_FALSE(std::filesystem::exists(h.at("refused.dat"))) << command;
    }
}

// Without a seed a battle draws from the clock, and the two samples that say
// "generate random" reseed from it: the card keeps each value the clock gave,
// and the battle plays again from it byte for byte, and stands still at a click.
TEST_F(CardCommand, ABattleReseededFromTheClockPlaysAgain) {
    std::vector<std::string> args = {"battle", "--set", "clickLimit=150"};
    for (const std::string& program : h.programs)
        if (program.find("flag_collector") != std::string::npos || program.find("tactician") != std::string::npos)
            args.push_back(program);
    ASSERT_EQ(args.size(), 5u);
    args.push_back(h.programs[3]);
    const Outputs clock = play(args, "clock");
    ASSERT_EQ(clock.run.status, 0) << clock.run.err;
    ASSERT_NE(readFile(h.at("clock.card.json")).find("\"clockSeeds\": [\""), std::string::npos);

    const Outputs again = play({"battle", "--card", h.at("clock.card.json")}, "again");
    ASSERT_EQ(again.run.status, 0) << again.run.err;
    EXPECT_EQ(again.run.out, clock.run.out);
    EXPECT_EQ(again.script, clock.script);
    EXPECT_EQ(again.results, clock.results);
    EXPECT_EQ(readFile(h.at("again.card.json")), readFile(h.at("clock.card.json")));
    const Outputs debugged =
        play({"debug", "--card", h.at("clock.card.json"), "--click", "60"}, "debugged", "continue\n");
    ASSERT_EQ(debugged.run.status, 0) << debugged.run.err;
    EXPECT_TRUE(debugged.run.out.starts_with("stopped at the end of a click: click 60,")) << debugged.run.out;
    EXPECT_EQ(debugged.script, clock.script);
}

TEST_F(CardCommand, WrongCommandLinesAreRefused) {
    const std::string card = h.at("first.card.json");
    const std::vector<std::vector<std::string>> lines = {
        {"battle", "--card", card, "--click", "5"},        // standing still is the debugger's
        {"battle", "--card", card, h.programs[0]},         // the card names the programs
        {"debug", "--card", card, "--seed", "3"},          // and the seed
        {"debug", "--card", card, "--click", "0"},
        {"debug", "--card", card, "--click", "x"},
        {"debug", "--card"},
    };
    for (const std::vector<std::string>& line : lines) EXPECT_EQ(runCli(line).status, 2) << cliCommand(line);
    EXPECT_EQ(runCli({"battle", "--home", h.home.path().string(), "--card", h.at("none.card.json")}).status, 1);
}

}  // namespace
}  // namespace zentrik::test
