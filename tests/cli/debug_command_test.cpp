// zentrik-cli debug as a player scripts it: a conditional breakpoint in the
// tactician stops at the first click where the condition holds, the watched
// words show the values the trace records for that very statement, a step
// goes one statement on, and the battle then ends with the same bytes as the
// plain battle. Mistyped commands are answered and change nothing; a guarded
// program stays shut without its password.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <sstream>

#include "support/cli_run.h"
#include "support/test_battle.h"

namespace zentrik::test {
namespace {

class DebugCommand : public ::testing::Test {
protected:
    DebugCommand() {
        std::filesystem::copy(ZENTRIK_GAME_DIR, home.path(), std::filesystem::copy_options::recursive);
        for (const auto& entry : std::filesystem::directory_iterator(ZENTRIK_BOTS_DIR)) {
            const std::string program = (home.path() / entry.path().stem()).string() + ".ai";
            EXPECT_EQ(runCli({"encode", entry.path().string(), program}).status, 0);
            programs.push_back(program);
        }
        std::sort(programs.begin(), programs.end());
        programs.resize(10);  // unit 1 the raider (guarded by a password), unit 9 the tactician
    }
    std::string at(const std::string& name) const { return (home.path() / name).string(); }

    struct Outputs {
        CliRun run;
        std::string script, trace, results;
    };
    // The same battle by `battle`, or by `debug` reading `commands`.
    Outputs play(const std::string& command, const std::string& commands, std::vector<std::string> extra = {}) {
        std::vector<std::string> args = {command, "--home", home.path().string(), "--seed", "3", "--set", "clickLimit=300",
                                         "--set", "markedUnit=9", "--script", at(command + ".dat"), "--trace",
                                         at(command + ".trace"), "--json", at(command + ".json")};
        args.insert(args.end(), extra.begin(), extra.end());
        args.insert(args.end(), programs.begin(), programs.end());
        const CliRun run = command == "battle" ? runCli(args) : runCliWithInput(args, commands);
        return {run, readFile(at(command + ".dat")), readFile(at(command + ".trace")), readFile(at(command + ".json"))};
    }

    TempDir home;
    std::vector<std::string> programs;
};

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST_F(DebugCommand, AConditionalBreakpointStopsWhereTheTraceShowsItHoldsAndChangesNothing) {
    const Outputs plain = play("battle", "");
    const Outputs debugged = play("debug",
                                  "break 9:29 if #cur_ammo < 40\n"
                                  "watch #cur_ammo\n"
                                  "watch ~v7\n"
                                  "continue\n"
                                  "step\n"
                                  "delete 1\n"
                                  "continue\n");
    ASSERT_EQ(debugged.run.status, 0) << debugged.run.err;
    const std::vector<std::string> out = linesOf(debugged.run.out);
    ASSERT_GE(out.size(), 12u) << debugged.run.out;
    EXPECT_EQ(out[1], "breakpoint 1 at unit 9 line 29 if #cur_ammo < 40");

    // The stop, with the line lit and the watched values.
    const auto stop = std::find_if(out.begin(), out.end(), [](const std::string& l) { return l.starts_with("stopped at breakpoint 1"); });
    ASSERT_NE(stop, out.end()) << debugged.run.out;
    std::smatch m;
    ASSERT_TRUE(std::regex_match(*stop, m, std::regex(R"(stopped at breakpoint 1: click (\d+), unit 9 \(#09 Tactician\) line 29: if value #cur_ammo >= ~v7 then goto bold)")))
        << *stop;
    const std::string click = m[1];
    std::smatch ammo, v7;
    ASSERT_TRUE(std::regex_match(*(stop + 1), ammo, std::regex(R"(#cur_ammo = (\d+))"))) << *(stop + 1);
    ASSERT_TRUE(std::regex_match(*(stop + 2), v7, std::regex(R"(~v7 = (\d+))"))) << *(stop + 2);
    EXPECT_LT(std::stoi(ammo[1]), 40);

    // The trace records that statement at that click with those values, and
    // at no earlier click did the condition hold there.
    const std::regex record(R"((\d+) +\d+ +29 +if value (\d+) >= (\d+) then goto bold\r?)");
    bool found = false;
    for (const std::string& line : linesOf(plain.trace)) {
        std::smatch r;
        if (!std::regex_match(line, r, record)) continue;
        if (r[1] == click) {
            EXPECT_EQ(r[2], ammo[1]);
            EXPECT_EQ(r[3], v7[1]);
            found = true;
            break;
        }
        EXPECT_GE(std::stoi(r[2]), 40) << line;
    }
    EXPECT_TRUE(found) << "no trace record at click " << click;

    // One statement on: the next line of the same turn.
    EXPECT_EQ(*(stop + 3), "stopped before a statement: click " + click +
                               ", unit 9 (#09 Tactician) line 30: if value #cur_fuel => ~v6 then goto bold");

    // The battle ends as it would unwatched.
    EXPECT_TRUE(debugged.run.out.ends_with(plain.run.out));
    EXPECT_NE(plain.run.out.find("Battle Results:"), std::string::npos);
    EXPECT_EQ(debugged.script, plain.script);
    EXPECT_EQ(debugged.trace, plain.trace);
    EXPECT_EQ(debugged.results, plain.results);
    EXPECT_EQ(debugged.run.err, plain.run.err);
}

TEST_F(DebugCommand, AnswersEveryCommandInPlainLines) {
    struct Case {
        const char* command;
        const char* answer;  // the first line of the answer
    };
    const Case cases[] = {
        {"break 9:1", "breakpoint 1 at unit 9 line 6"},  // comment lines pass on to the statement
        {"break 9:2000", "? unit 9 has no statement from line 2000 on"},
        {"break 11:5", "? break needs U:L, a unit of the battle (1-10) and a line (1-2001)"},
        {"break 9:29 if #fuel < 3", "? a condition is VALUE OP VALUE, e.g. #cur_fuel < 100 or ~v3 = 2"},
        {"break 1:12", "? unit 1's program is password protected: give its password with --password"},
        {"delete 7", "? no breakpoint 7"},
        {"print 9:~v1", "9:~v1 = "},
        {"print 9:#cur_fuel", "9:#cur_fuel = 2500"},
        {"print 9:~zz", "? 9:~zz is not a word unit 9 can read"},
        {"print 1", "? unit 1's program is password protected: give its password with --password"},
        {"print 9", "unit 9 (AI #09), in battle"},
        {"until 0", "? click 0 is over already (this is click 0)"},
        {"where", "click 0, unit 1 (#01 Raider), its program password protected"},
        {"jump", "? unknown command jump (help lists them)"},
        {"quit", "battle ended by the debugger"},
    };
    std::string commands;
    for (const Case& c : cases) commands += std::string(c.command) + "\n";
    const Outputs debugged = play("debug", commands);
    ASSERT_EQ(debugged.run.status, 0) << debugged.run.err;
    std::vector<std::string> out = linesOf(debugged.run.out);
    ASSERT_FALSE(out.empty());
    EXPECT_EQ(out[0], "stopped before a statement: click 0, unit 1 (#01 Raider), its program password protected");
    std::size_t next = 1;
    for (const Case& c : cases) {
        ASSERT_LT(next, out.size()) << c.command;
        EXPECT_EQ(out[next], c.answer) << c.command;
        while (++next < out.size() && out[next].starts_with("  ")) {
        }
    }
    EXPECT_EQ(next, out.size()) << debugged.run.out;  // quit: no results
}

TEST_F(DebugCommand, TheGuardedProgramOpensToItsPassword) {
    const Outputs debugged = play("debug", "print 1:#cur_ammo\nwhere\n", {"--password", "ghost"});
    ASSERT_EQ(debugged.run.status, 0) << debugged.run.err;
    const std::vector<std::string> out = linesOf(debugged.run.out);
    ASSERT_GE(out.size(), 3u);
    EXPECT_EQ(out[1], "1:#cur_ammo = 40");
    EXPECT_TRUE(out[2].starts_with("click 0, unit 1 (#01 Raider) line ")) << out[2];
}

TEST(DebugCommandLine, IsRefusedAsBattleRefusesIt) {
    EXPECT_EQ(runCli({"debug"}).status, 2);
    EXPECT_EQ(runCli({"debug", "--seed", "x", "a.ai"}).status, 2);
}

}  // namespace
}  // namespace zentrik::test
