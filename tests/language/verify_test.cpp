#include "language/verify.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "util/text_util.h"
#include "language/variables.h"
#include "support/test_battle.h"

namespace zentrik::test {
namespace {

// Turns findings into their printed text so the cases compare plain strings.
std::vector<std::string> findings(const std::vector<std::string>& lines) {
    std::vector<std::string> out;
    for (const Finding& f : verifyProgram(lines)) out.push_back(formatFinding(f));
    return out;
}

// Comments, blank lines, labels and header statements are clean, and a label closes every open IF
// block. A block never closed is reported at the IF that opened it, and capitals and extra blanks
// are accepted.
TEST(Verify, ReportsWhatABattleWouldReport) {
    const struct {
        const char* name;
        std::vector<std::string> program;
        std::vector<std::string> expected;
    } cases[] = {
        {"clean", {"; comment", "", "start:", "move forward", "goto start"}, {}},
        {"unrecognised", {"move forwards", "fire weapon ;shoot"},
         {"1: Unrecognized command: move forwards", "2: Unrecognized command: fire weapon ;shoot"}},
        {"a tab-indented comment runs", {"\t; note"}, {"1: Unrecognized command: ; note"}},
        {"the statement after then", {"if value 1 = 1 then fly", "if ammo is > 100 then beep"},
         {"1: Unrecognized command: fly", "2: Unrecognized command: n beep"}},
        {"if without then", {"if shield is up beep", "name Sniffer"},
         {"1: IF statement missing THEN: if shield is up beep", "2: IF statement missing THEN: name sniffer"}},
        {"advanced if", {"beep", "if ~v1 > 3 then beep"},
         {"2: Advanced IF statement missing VALUE keyword: if ~v1 > 3 then beep"}},
        {"missing labels", {"goto nowhere", "gosub elsewhere", "goto there", "there:"},
         {"1: goto to a missing label: goto nowhere", "2: gosub to a missing label: gosub elsewhere"}},
        {"end if without a block", {"if shield is up then", "beep", "end if", "endif"},
         {"4: end if without an open block: endif"}},
        {"a label closes every block", {"if shield is up then", "here:", "end if"},
         {"3: end if without an open block: end if"}},
        {"a block never closed", {"if shield is up then", "beep", "move forward"},
         {"1: IF block never closed (no END IF): if shield is up then"}},
        {"the outer of two blocks never closed", {"If Shield Is Up Then", "if ammo is > 1 then", "beep", "end if"},
         {"1: IF block never closed (no END IF): If Shield Is Up Then"}},
        {"capitals and blanks", {"  LAUNCH   Missile", "IF SHIELD IS UP THEN LOWER SHIELD"}, {}},
        {"header statements", {"name Hunter", "author Someone", "queen"}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(findings(c.program), c.expected);
    }
}

TEST(Verify, ManyWordsToSubstituteAreReported) {
    std::string line;
    // 150 copies of ~v1 exceed the 100-word limit; rfind from position 0 can only match at the
    // start, so this is a prefix test.
    for (int i = 0; i < 150; ++i) line += "~v1 ";
    const auto got = findings({line});
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].rfind("1: more than 100 words: ", 0), 0u);
}

TEST(Verify, LinesAfter2001NeverRun) {
    std::vector<std::string> program(2005, "");
    program[2000] = "bad one";   // line 2001
    program[2001] = "bad two";   // line 2002
    program[2003] = "bad three";
    EXPECT_EQ(findings(program), std::vector<std::string>{"2001: Unrecognized command: bad one"});
}

TEST(Verify, NamesTheJumpsItFollowed) {
    const ProgramCheck check =
        checkProgram({"start:", "if scan found enemy then gosub Shoot", "goto start", "goto nowhere", "goto ~v1", "shoot:",
                      "return"});
    ASSERT_EQ(check.jumps.size(), 3u);
    const struct {
        int line;
        const char* label;
        int target;
        bool gosub;
    } expected[] = {{2, "shoot", 6, true}, {3, "start", 1, false}, {4, "nowhere", 0, false}};
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(check.jumps[i].line, expected[i].line);
        EXPECT_EQ(check.jumps[i].label, expected[i].label);
        EXPECT_EQ(check.jumps[i].target, expected[i].target);
        EXPECT_EQ(check.jumps[i].gosub, expected[i].gosub);
    }
}

// The verifier's findings are the messages a battle traces for the same lines.
TEST(Verify, AgreesWithABattle) {
    const std::vector<std::string> program = {"move forwards", "lay mines on", "if shield is up", "jump",
                                              "name Sniffer", "launch", "beep", "scan sideways"};
    TestBattle t;
    t.place(1, 5, 5, 1).program.traceOn = 1;
    // "raise shield" is appended after the checked lines as a statement that ends the turn.
    t.setProgram(1, {program[0], program[1], program[2], program[3], program[4], program[5], program[6], program[7],
                     "raise shield"});
    t.runTurn(1);
    std::vector<std::string> traced;
    for (const std::string& text : t.traceTexts()) {
        const std::size_t at = text.find(" ??? >>> ");
        if (text.rfind("???", 0) == 0 && at != std::string::npos) traced.push_back(text.substr(at + 9));
    }
    std::vector<std::string> verified;
    // Each finding's statement must equal the traced text, in the same order.
    for (const Finding& f : verifyProgram(program)) verified.push_back(f.statement);
    EXPECT_EQ(traced, verified);
}

// The bots folder sits beside the game directory given at build time.
std::filesystem::path botsDir() { return std::filesystem::path(ZENTRIK_GAME_DIR).parent_path() / "bots"; }

std::vector<std::filesystem::path> botFiles() {
    std::vector<std::filesystem::path> files;
    for (const auto& e : std::filesystem::directory_iterator(botsDir()))
        if (e.path().extension() == ".txt") files.push_back(e.path());
    // Directory order is unspecified, so sorting keeps the cases and their output in a stable
    // order.
    std::sort(files.begin(), files.end());
    return files;
}

std::vector<std::string> readLines(const std::filesystem::path& path) {
    // Binary mode plus the dropped '\r' make CRLF and LF files read alike.
    std::ifstream in(path, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

TEST(Verify, EverySampleBotIsClean) {
    const auto files = botFiles();
    // Requiring at least eight bots stops an empty or missing folder from passing with nothing
    // checked.
    EXPECT_GE(files.size(), 8u);
    for (const auto& file : files) {
        SCOPED_TRACE(file.filename().string());
        EXPECT_EQ(findings(readLines(file)), std::vector<std::string>{});
    }
}

TEST(Verify, TheSampleBotsTogetherShowTheWholeLanguage) {
    std::string all;
    // Lines are lowered and padded with blanks, so each vocabulary entry is found regardless of
    // case.
    for (const auto& file : botFiles())
        for (const std::string& line : readLines(file)) all += " " + toLower(line) + " ";
    const char* vocabulary[] = {
        "password ", "move forward", "move backward", "assign ", "lay mines on", "launch missile", "launch grenade",
        "set grenade fuse", "if missile ready then", "if missile not ready then", "if grenade ready then",
        "if grenade not ready then", "lay mines off", "turn right", "turn left", "if bump barrier then",
        "if not bump barrier then", "goto ", "gosub ", "return", "iff code", "data link command",
        "data link resource fuel", "data link resource ammo", "generate random", "raise shield", "lower shield",
        "beep", "cloak on", "cloak off", "if value", "debug on", "debug off", "math ", "cmath ",
        "if facing south then", "if facing north then", "if facing east then", "if facing west then",
        "if not facing south then", "if not facing north then", "if not facing east then", "if not facing west then",
        "if x coordinate is", "if y coordinate is", "if shield is up then", "if shield is down then",
        "attempt repairs", "if damage is", "if fuel is", "if ammo is", "if random is 1 then", "if random is 2 then",
        "if random is 3 then", "if random is 4 then", "scan perimeter", "scan position", "scan relative",
        "gps scan x", "cross scan", "corner scan", "scan forward", "scan left", "scan right", "long range scan",
        "if scan found barrier then", "if scan found tree then", "if scan found mine then",
        "if scan found enemy then", "if scan found friend then", "if scan found flag then",
        "if scan found nothing then", "if no ammo then", "fire weapon", "discharge energy", "self destruct",
        "name ", "author ", "queen", "end if", "endif", "~h",
        "#cur_fuel", "#max_fuel", "#cur_ammo", "#set_ammo", "#cur_life", "#max_life", "#cur_head", "#cur_score",
        "#strat_x", "#strat_y", "#random", "#burn", "#damset", "#alive", "#scan", "#shield", "#heatlevel",
        "#overheatset", "#overheatoff", "#snodeoff", "#smartclickoff", "#bloodmodeon", "#lastvexlingon",
        "#cloakstatus", "#x_pos", "#y_pos", "#enemy_d", "#enemy_h", "#enemy_x", "#enemy_y", "#friend_d",
        "#friend_h", "#friend_x", "#friend_y", "#inbound",
    };
    for (const char* word : vocabulary) EXPECT_NE(all.find(word), std::string::npos) << word;
}

// With the arena mechanics at rest the bots still run their language without a complaint.
TEST(Verify, EverySampleBotRunsWithoutComplaint) {
    for (const auto& file : botFiles()) {
        SCOPED_TRACE(file.filename().string());
        TestBattle t;
        t.place(1, 10, 10, 1).program.traceOn = 1;
        t.place(2, 30, 20, 3);
        t.battle.unit(2).iffCode = "ARMY_1";
        resetVariables(t.battle);
        const std::vector<std::string> lines = readLines(file);
        AiProgram& program = t.battle.program(1);
        // Lines are loaded from 1 through setLine, matching the line numbers findings use.
        for (std::size_t i = 0; i < lines.size(); ++i) program.setLine(static_cast<int>(i + 1), lines[i]);
        for (int turn = 0; turn < 60; ++turn) t.runTurn(1);
        for (const std::string& text : t.traceTexts()) EXPECT_NE(text.rfind("???", 0), 0u) << text;
    }
}

std::string runCli(const std::string& arguments, int& status) {
    // Standard error is thrown away so only the findings printed on standard output are compared.
    const std::string command = std::string(ZENTRIK_CLI) + " verify " + arguments + " 2>/dev/null";
    FILE* pipe = ::popen(command.c_str(), "r");
    std::string out;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
    const int raw = ::pclose(pipe);
    // A process that did not exit normally reports -1.
    status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return out;
}

// Exit status is 0 for a clean file, 1 when there are findings or the file is missing, and 2 with
// no file named; mixed LF and CRLF endings give the same line numbers.
TEST(VerifyCommand, PrintsOneLinePerFindingAndExitsByTheResult) {
    TempDir dir;
    int status = 0;
    EXPECT_EQ(runCli(dir.write("clean.ai", "move forward\r\nturn left\r\n").string(), status), "");
    EXPECT_EQ(status, 0);
    EXPECT_EQ(runCli(dir.write("bad.ai", "beep\nfly\r\ngoto nowhere\n").string(), status),
              "2: Unrecognized command: fly\n3: goto to a missing label: goto nowhere\n");
    EXPECT_EQ(status, 1);
    runCli("", status);
    EXPECT_EQ(status, 2);
    runCli((dir.path() / "missing.ai").string(), status);
    EXPECT_EQ(status, 1);
}

}  // namespace
}  // namespace zentrik::test
