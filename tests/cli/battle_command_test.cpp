// zentrik-cli battle, run as a player runs it: a copy of the shipped game
// directory as its home and a few small programs.

#include <gtest/gtest.h>

#include <filesystem>

#include "language/ai_file.h"
#include "support/cli_run.h"
#include "support/test_battle.h"

namespace zentrik::test {
namespace {

// Runs the command-line battle command against a recursive copy of the game directory in a
// temporary home, with two small programs: one that moves forward and turns right in a loop, and
// one that loops in place. Each test passes its arguments through battle(), which puts "battle
// --home HOME" in front, then checks the exit status, stdout, stderr and the files written.
class BattleCommand : public ::testing::Test {
protected:
    TempDir home;
    void SetUp() override {
        std::filesystem::copy(ZENTRIK_GAME_DIR, home.path(), std::filesystem::copy_options::recursive);
        program("walker.ai", "name Walker\r\nauthor Tester\r\nstart:\r\nmove forward\r\nturn right\r\ngoto start\r\n");
        program("sitter.ai", "name Sitter\r\nloop:\r\ngoto loop\r\n");
    }
    // Returns the written file's path, so a test can use the call itself as an argument, as the
    // bad map case does.
    std::string program(const std::string& name, const std::string& text) {
        return home.write(name, currentLayoutBytes(text)).string();
    }
    std::string at(const std::string& name) { return (home.path() / name).string(); }
    CliRun battle(std::vector<std::string> args) {
        // The home goes first so every run reads and writes only in the temporary copy, including
        // the default script files.
        args.insert(args.begin(), {"battle", "--home", home.path().string()});
        return runCli(args);
    }
};

TEST_F(BattleCommand, SameSeedGivesTheSameBytes) {
    // Each run keeps stdout, the script and the trace in one vector, so one comparison covers all
    // three.
    std::vector<std::string> outputs[2];
    for (int run = 0; run < 2; ++run) {
        const std::string n = std::to_string(run);
        // walker.ai is given twice, so three units fight. The file names differ per run (s0 and
        // t0, then s1 and t1), so the second run cannot pass by reading the first run's files.
        CliRun r = battle({"--seed", "5", "--set", "clickLimit=60", "--script", at("s" + n), "--trace", at("t" + n),
                           "--set", "debugOn=1", at("walker.ai"), at("sitter.ai"), at("walker.ai")});
        ASSERT_EQ(r.status, 0) << r.err;
        outputs[run] = {r.out, readFile(at("s" + n)), readFile(at("t" + n))};
    }
    EXPECT_EQ(outputs[0], outputs[1]);
    EXPECT_NE(outputs[0][0].find("Battle Results:\r\n"), std::string::npos);
    EXPECT_NE(outputs[0][0].find("#01 Walker"), std::string::npos);
    EXPECT_TRUE(outputs[0][1].starts_with("3D Battle Script File\r\n"));
    EXPECT_TRUE(outputs[0][2].starts_with("CLICK  SC LINE COMMAND\r\n"));
}

TEST_F(BattleCommand, WritesTheScriptAndLastBattleInTheHomeByDefault) {
    // No --script is given, so the script is expected as 3DBattle.dat in the home, with a
    // byte-identical copy as Last Battle Completed.r3d.
    CliRun r = battle({"--seed", "1", "--set", "clickLimit=3", "--json", at("r.json"), at("walker.ai"), at("sitter.ai")});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(std::filesystem::exists(home.path() / "3DBattle.dat"));
    EXPECT_EQ(readFile(home.path() / "3DBattle.dat"), readFile(home.path() / "Last Battle Completed.r3d"));
    const std::string json = readFile(at("r.json"));
    EXPECT_NE(json.find("\"clicks\": 3"), std::string::npos);
    EXPECT_NE(json.find("\"name\": \"#01 Walker\""), std::string::npos);
    EXPECT_NE(json.find("\"author\": \"Tester\""), std::string::npos);
}

TEST_F(BattleCommand, SettingsTableComesFirstWhenAsked) {
    CliRun r = battle({"--seed", "1", "--set", "clickLimit=2", "--set", "showSettingsInSummary=1", at("walker.ai"),
                       at("sitter.ai")});
    ASSERT_EQ(r.status, 0) << r.err;
    // With showSettingsInSummary=1, stdout starts with the settings table, and its click limit row
    // shows the 2 set here.
    EXPECT_TRUE(r.out.starts_with("Battle map: ")) << r.out.substr(0, 80);
    EXPECT_NE(r.out.find("Click limit:                   2\r\n"), std::string::npos);
}

TEST_F(BattleCommand, RefusalsAndBadCommandLines) {
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string err;  // part of stderr
    };
    // Status 2 is expected for a bad command line and 1 for a failure met once the battle starts.
    // An empty err matches any stderr, because find("") returns 0.
    const std::vector<Case> cases = {
        {{}, 2, "usage"},
        {{"--bogus", at("walker.ai")}, 2, "usage"},
        {{"--set", "noSuchSetting=1", at("walker.ai")}, 2, ""},
        {{"--set", "soundOn=2", at("walker.ai")}, 2, ""},
        {{"--seed", "abc", at("walker.ai")}, 2, "usage"},
        {{"--army", "1,6", at("walker.ai")}, 2, "usage"},
        {{"--map", "Open Field", "--map-file", "x.map", at("walker.ai")}, 2, "usage"},
        {std::vector<std::string>(11, at("walker.ai")), 2, "usage"},
        {{"--set", "startAmmo=0", at("walker.ai")}, 1, "cannot start"},
        {{at("missing.ai")}, 1, "A.I. File corruption detected or file not found: "},
        {{"--map-file", program("bad.map", std::string(45, '0') + "\r\nchksum=1\r\n"), at("walker.ai")}, 1,
         "CheckSum Failure: This map is bad or was not created with the map editor."},
    };
    for (const Case& c : cases) {
        CliRun r = battle(c.args);
        EXPECT_EQ(r.status, c.status) << r.err;
        EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
        EXPECT_TRUE(r.out.empty());
    }
}

TEST_F(BattleCommand, CorrectedSettingsSayWhyOnStderr) {
    // startAmmo=120 is above the maximum, yet the run still exits with 0, and stderr gives 99 as
    // the maximum.
    CliRun r = battle({"--seed", "1", "--set", "clickLimit=2", "--set", "startAmmo=120", at("walker.ai")});
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.err.find("99 is the Maximum allowed.(t1)"), std::string::npos);
}

}  // namespace
}  // namespace zentrik::test
