// The fast statement cycle against the literal one: the same programs run
// both ways must leave the same narrative, battle script, trace, window
// titles, pictures, prompts and unit states, whatever the programs do to the
// if-blocks, the variables, the token list, the labels and to each other's
// lines through the data link.

#include <gtest/gtest.h>

#include <cctype>
#include <optional>
#include <sstream>

#include "language/prepared_program.h"
#include "language/variables.h"
#include "support/test_battle.h"

namespace zentrik::test {
namespace {

// Where a unit starts. army becomes the IFF code "ARMY_<army>", so units given the same army share
// a code. damage presets the unit's damage, and traced turns its program trace on before the first
// round.
struct Placement {
    int column, row, heading, army;
    int16_t damage = 0;
    bool traced = false;
};

// One program per unit, run for up to rounds rounds. debugOn and markedUnit go into the battle
// settings, and answers are queued on the host in order before any program runs.
struct Scenario {
    const char* name;
    std::vector<std::vector<std::string>> programs;  // unit 1 first
    std::vector<Placement> places;                   // one per program
    int rounds = 30;
    bool debugOn = false;
    int markedUnit = 1;
    std::vector<std::optional<std::string>> answers = {};  // to the password prompts
};

// gtest prints a parameter through PrintTo, so a failing scenario is shown by its name rather than
// by its bytes.
void PrintTo(const Scenario& s, std::ostream* out) { *out << s.name; }

// One line of a unit's visible fields and program counters, then one line per non-empty if, gosub
// and variable slot. The loops start at 1, leaving slot 0 out, and gosub entries print only up to
// gosubDepth, so entries left above it do not count.
std::string describe(const Unit& u) {
    std::ostringstream o;
    const ProgramState& p = u.program;
    o << u.name << '|' << u.author << '|' << u.x << ',' << u.y << ',' << u.heading << '|' << u.fuel << ',' << u.ammo
      << ',' << u.damage << ',' << u.burn << ',' << u.score << ',' << u.heat << ',' << u.shield << ',' << u.cloaked
      << ',' << u.layingMines << ',' << u.queen << ',' << u.outOfBattle << ',' << u.randomValue << '|' << u.scanResult
      << '|' << u.missileActive << ',' << u.missileX << ',' << u.missileY << '|' << u.grenadeActive << ','
      << u.grenadeRange << "|pc " << p.programCounter << " if " << p.ifDepth << " gosub " << p.gosubDepth << " trace "
      << p.traceOn << '\n';
    for (std::size_t i = 1; i < p.ifStack.size(); ++i)
        if (!p.ifStack[i].empty()) o << "  if[" << i << "] " << p.ifStack[i] << '\n';
    for (int i = 1; i <= p.gosubDepth; ++i) o << "  gosub[" << i << "] " << p.gosubStack[static_cast<std::size_t>(i)] << '\n';
    for (std::size_t i = 1; i < p.variables.size(); ++i)
        if (!p.variables[i].empty()) o << "  v[" << i << "] " << p.variables[i] << '\n';
    return o.str();
}

// Everything a run leaves that anyone could see.
std::string run(const Scenario& s, bool literal) {
    // Both runs start from the same fresh TestBattle, so the cycle chosen on the next line is the
    // only difference between them.
    TestBattle t(7);
    Battle& b = t.battle;
    b.chooseCycle(literal ? CycleKind::Literal : CycleKind::Prepared);
    b.settings.mode3D = false;
    b.settings.debugOn = s.debugOn;
    b.settings.markedUnit = static_cast<int16_t>(s.markedUnit);
    for (const auto& a : s.answers) t.host.answers.push_back(a);
    for (std::size_t i = 0; i < s.programs.size(); ++i) {
        // Units are numbered from 1 in program order, so unit n takes places[n - 1].
        const int n = static_cast<int>(i) + 1;
        const Placement& at = s.places[i];
        Unit& u = t.place(n, at.column, at.row, at.heading);
        u.iffCode = "ARMY_" + std::to_string(at.army);
        u.damage = at.damage;
        u.program.traceOn = at.traced ? 1 : 0;
        // The program is cleared first, so only the scenario's lines are in it.
        AiProgram& program = b.program(n);
        program.clear();
        for (std::size_t line = 0; line < s.programs[i].size(); ++line)
            program.setLine(static_cast<int>(line) + 1, s.programs[i][line]);
    }
    resetVariables(b);
    // Rounds stop early once battleMode leaves 1. A unit is skipped once it is out of battle, so a
    // unit that dies mid-run takes no more turns.
    for (int round = 1; round <= s.rounds && b.battleMode == 1; ++round) {
        b.clickLabel = "Click:  " + std::to_string(round) + "    ";  // the trace and the title follow the click
        // The battle number changes once, midway: at round 20 of 40, or at round 1 of 3, since 3 /
        // 2 is 1 in integer division.
        if (round == s.rounds / 2) ++b.battleNumber;
        for (int n = 1; n <= static_cast<int>(s.programs.size()); ++n)
            if (b.unit(n).outOfBattle == 0) t.runTurn(n);
    }
    std::ostringstream o;
    // This is the text compared between the two cycles: narrative, battle script, debug trace,
    // unit dumps and non-empty hive values. Then comes everything the host was asked to show, with
    // the beep count, battle mode, statement count and debug panel.
    o << b.narrative << "--script--\n" << b.script.memoryText() << "--trace--\n" << b.debugOutput.text << "--units--\n";
    for (int n = 1; n <= static_cast<int>(s.programs.size()); ++n) o << describe(b.unit(n));
    for (const HiveRow& row : b.hive)
        for (std::size_t i = 1; i < row.values.size(); ++i)
            if (!row.values[i].empty()) o << "hive " << row.key << '[' << i << "] " << row.values[i] << '\n';
    o << "--host--\n";
    for (const std::string& title : t.host.titles) o << "title " << title << '\n';
    for (const Paint& p : t.host.paints) o << "paint " << p.picId << ' ' << p.px << ' ' << p.py << '\n';
    for (const std::string& prompt : t.host.prompts) o << "prompt " << prompt << '\n';
    for (const std::string& message : t.host.messages) o << "message " << message << '\n';
    o << "beeps " << t.host.beeps << " mode " << b.battleMode << " statements " << b.statementCount << '\n';
    o << "panel " << b.debugPanel.command << '|' << b.debugPanel.routine << '|' << b.debugPanel.scan << '\n';
    return o.str();
}

// Appends count copies of line; "an if-block too many" uses it for 52 if-headers in a row.
std::vector<std::string> after(std::vector<std::string> program, int count, const std::string& line) {
    program.insert(program.end(), static_cast<std::size_t>(count), line);
    return program;
}

std::vector<std::string> withLineAt(std::vector<std::string> program, std::size_t line, const std::string& text) {
    if (program.size() < line) program.resize(line);
    program[line - 1] = text;
    return program;
}

// A true one-line if with count extra words after beep: words(100) holds 7 + 100 = 107 words.
std::string words(int count) {
    std::string text = "if value 1 = 1 then beep";
    for (int i = 0; i < count; ++i) text += " x";
    return text;
}

// kEnemyAhead stands on row 10, four columns from kFacingEast, on the other army.
const Placement kAlone{10, 10, 1, 1};
const Placement kFacingEast{5, 10, 2, 1};
const Placement kEnemyAhead{9, 10, 4, 2};

// Each scenario runs once through the literal cycle and once through the prepared one. The
// programs aim at what a prepared form must track: labels differing only in case and blanks,
// duplicate or missing labels, values that expand into commands, and more tokens or if-blocks than
// are held.
const Scenario kScenarios[] = {
    {"labels, jumps and subroutines",
     {{"name Jumper", "author  Tester of   jumps", "start:", "gosub  Sub", "goto START ", "", "Sub:", "beep",
       "return", "return", "gosub nowhere", "goto nowhere", "  ; a comment", "\t; a tab comment", "debug on"}},
     {kAlone},
     40},
    {"jumps to more labels than are remembered, in several wordings",
     {{"debug on", "goto A", "a:", "gosub b", "gosub C ", "gosub  c", "gosub d", "gosub E", "gosub b", "goto f",
       "b:", "return", "c:", "return", "d:", "return", "e:", "return", "f:", "gosub nowhere", "goto A", "beep"}},
     {kAlone},
     40},
    {"whole numbers and texts in one statement",  // a value changes while the others stay
     {{"debug on", "top:", "assign v1 #cur_fuel ~v2 #x_pos #scan ~h1 #friend_x", "assign v2 ~v2x",
       "if value #cur_fuel > ~v3 then assign v3 #alive", "move forward", "if bump barrier then turn right",
       "cmath v4 = #enemy_x - #x_pos + #enemy_y", "goto top"},
      {"scan forward", "move forward", "turn left"}},
     {kAlone, kEnemyAhead},
     40},
    {"if-blocks",
     {{"debug on", "if shield is down then", "  beep", "  if facing north then", "    turn right", "  end if",
       "  raise shield", "endif", "If Shield Is Up Then", "lower shield", "END IF", "end if", "if facing east then",
       "\t", "inner:", "end if", "goto start", "start:", "if facing north then", "\t", "end if"}},
     {kAlone},
     40},
    {"a line under different if-blocks",
     {{"debug on", "again:", "if facing north then", "if value ~v1 = 0 then gosub s", "beep", "end if", "goto again",
       "s:", "assign v1 1", "turn right", "if facing east then", "return", "end if"}},
     {kAlone},
     12},
    {"a line under if-blocks of the same length",  // a return leaves the block its subroutine opened
     {{"debug on", "start:", "if facing north then gosub n", "if facing south then gosub s", "beep", "turn right",
       "goto start", "n:", "if facing north then", "return", "s:", "if facing south then", "return"}},
     {kAlone},
     40},
    // The line after the gosub runs under the block its subroutine opened,
    // once under each of two headers of the same length.
    {"a line under if-blocks of the same length, after a computed gosub",
     {{"debug on", "assign v1 a", "top:", "gosub ~v1", "lay mines on", "end if", "move forward", "lay mines off",
       "assign v1 b", "turn right", "turn right", "goto top", "a:", "if facing north then", "return", "b:",
       "if facing south then", "return"}},
     {kAlone},
     8},
    {"an if-block too many",
     {after({"debug on"}, 52, "if facing north then")},
     {kAlone},
     12},
    {"variables and calculations",
     {{"debug on", "assign v1 7", "if ~v1 = 7 then beep", "if #cur_fuel > 0 then beep", "assign h1 hive", "cmath v2 = ~v1 * 3 + 1", "math v3 = ~v1 + 2 * 3",
       "cmath v4 = 10 ^ 20", "if value ~v4 > 5 then assign v5 ~V4", "assign v6 #cur_fuel",
       "if value #x_pos = 10 then beep", "cmath v7 = rnd(1) * 4", "cmath v8 = 1 / 0", "cmath v9 = 10 ^ 400",
       "if value ~h1 = 0 then beep", "assign h2 ~h1 ~h9", "name ~v1 Bot ~v4", "queen ~va", "queen ~v1",
       "if value #damset19 > 0 then beep", "cmath v1 = ~v1 + 1", "math vz = ~vz + 1", "author by ~v1 and #scan",
       "if value #enemy_x = 0 then beep", "if value #inbound = 0 then generate random", "assign va ~vz"},
      {"assign h3 ~h1 from 2", "cmath v1 = #friend_x - #x_pos", "if value ~h1 = hive then goto 2", "2:"}},
     {kAlone, {12, 10, 2, 1}},
     30},
    {"words the token list keeps",
     {{"debug on", "if value 1 > 2 then beep", "beep", "if value 1 <", "if value 1 > 2 then beep", "assign v1 ~v2",
       "if value 5", "if value 5 then beep",
       "if value ~v1 < 3", "if value 3 = ~v9 then beep", "assign v2 ~v1 ~v1 ~v1 ~v1 ~v1 ~v1", "if value 4",
       "if value 1 = 1 then if value 2", "if value", "if value ~v3"}},
     {kAlone},
     20},
    {"values that read as commands",
     {{"debug on", "assign v1 scan forward", "~v1", "assign v2 goto top", "if value 1 = 1 then ~v2", "beep",
       "top:", "assign v4 if scan found enemy then", "~v4 beep", "assign v5 end if", "~v5", "assign v6 then",
       "if facing north ~v6 beep", "assign v7 math", "~v7 v8 = 1 + 2", "assign v9 NAME", "~V9 shouted",
       "if value 1 = 1 then", "assign v3 password secret", "~v3"},
      {"turn left", "turn right"}},
     {kFacingEast, kEnemyAhead},
     25,
     true,
     1,
     {std::string("secret"), std::string("wrong")}},
    {"a dead unit's last words",
     {{"if value ~v1 < 2 then beep", "assign v2 ~v2"}, {"assign v1 ~v2", "if value 1", "if value 1 <", "beep"}},
     {{10, 10, 1, 1, 10}, {20, 20, 1, 2, 0, true}},
     3,
     false,
     2},
    {"more words than the token list holds",
     {{"debug on", words(100), "assign v1 " + words(100), "assign v2 ~v1 " + std::string(200, 'x'),
       "if value ~v2 = 0 then " + words(95)}},
     {kAlone},
     8},
    {"nothing to run",
     {{"", "   ", "; only comments", "  ;", ""}, {"only:"}},
     {kAlone, {20, 20, 1, 2}},
     5},
    {"the last lines of a long program",
     {withLineAt(withLineAt(withLineAt(withLineAt({"debug on", "goto far", "goto last"}, 2000, "far:"), 2001,
                                       "last:"),
                            2002, "beep"),
                 1999, "assign v1 ~v1 x")},
     {kAlone},
     12},
    {"scans and conditions",
     {{"debug on", "scan forward", "if scan found enemy then fire weapon", "if damage is > 10 then beep",
       "if x coordinate is > 04 then turn right", "if y coordinate is = 10 then turn left", "gps scan x 9 y 10",
       "scan perimeter", "if scan found enemy then launch missile", "if fuel is < 50 then lay mines on",
       "if ammo is > 5 then cloak on", "cloak off", "scan relative 3", "if random is 1 then beep",
       "if not facing west then turn left", "if no ammo then attempt repairs", "move forward", "move backward",
       "long range scan", "corner scan", "cross scan", "scan left", "scan right", "scan position 2",
       "discharge energy", "if value #enemy_d > -1 then self destruct"},
      {"scan forward", "if scan found enemy then fire weapon", "raise shield", "lower shield", "turn left"}},
     {kFacingEast, kEnemyAhead},
     30},
};

class BothWays : public ::testing::TestWithParam<Scenario> {};

// The literal run is the reference that the prepared run must match character for character.
TEST_P(BothWays, LeaveTheSameTraces) {
    const std::string literal = run(GetParam(), true);
    EXPECT_EQ(run(GetParam(), false), literal);
    EXPECT_NE(literal.find("statements"), std::string::npos);
}

// gtest test names allow only letters, digits and underscores, so "if-blocks" becomes "if_blocks".
std::string scenarioName(const ::testing::TestParamInfo<Scenario>& param) {
    std::string name;
    for (const char c : std::string(param.param.name)) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Programs, BothWays, ::testing::ValuesIn(kScenarios), scenarioName);

// Unit 1 stands back to back with unit 2 and writes into its program through
// the data link at every turn: statements, labels, lines that were blank.
std::string linkRun(bool literal, const std::vector<std::string>& inserted) {
    // Unit 1's program is nothing but data link commands, one statement per inserted line.
    std::vector<std::string> linker;
    for (const std::string& s : inserted) linker.push_back("data link command " + s);
    // Unit 2 starts with two blank lines and a goto far without its label. The insertions can
    // create that label, fill the blanks and add statements it may jump to. Settings mark unit 2,
    // and the run lasts 24 rounds.
    Scenario s{"", {linker, {"debug on", "loop:", "beep", "", "", "goto far", "goto loop", "assign v2 ~v1"}},
               {{10, 10, 1, 1}, {10, 11, 3, 2}}, 24, false, 2, {}};
    return run(s, literal);
}

// Each list is run both ways. The lists mix blank lines, repeated labels, an if-block, a comment,
// and debug and password commands.
TEST(BothWays, NoticeEveryLineTheDataLinkWrites) {
    const std::vector<std::vector<std::string>> insertions = {
        {"goto far", "far:", "beep", "if value ~v1 = 0 then assign v1 5", "goto loop"},
        {"", "far:", "assign v1 #x_pos", "if shield is down then", "end if", "loop:"},
        {"far:", "far:", "goto far", "; a comment now", "debug on", "password x"},
    };
    for (const auto& inserted : insertions) {
        const std::string literal = linkRun(true, inserted);
        EXPECT_EQ(linkRun(false, inserted), literal);
        // The narrative must report a successful insertion, so the two runs cannot be equal merely
        // because nothing was written.
        EXPECT_NE(literal.find("had a successful data link command insertion"), std::string::npos);
    }
}

// A program changed between two turns from outside the battle (a test, an
// editor) is prepared afresh as long as the change is counted.
TEST(PreparedProgram, FollowsTheLinesItWasPreparedFrom) {
    AiProgram program;
    program.setLine(3, "start:");
    program.setLine(5, "beep");
    PreparedProgram prepared;
    prepared.sync(program);
    // nextExecutable returns the first line at or after its argument that holds a statement or a
    // label, and kMaxProgramLines when none is left.
    EXPECT_EQ(prepared.nextExecutable(1), 3);
    EXPECT_EQ(prepared.nextExecutable(4), 5);
    EXPECT_EQ(prepared.nextExecutable(6), kMaxProgramLines);
    // Label lookup ignores case and surrounding blanks, and gives 0 for an unknown label.
    EXPECT_EQ(prepared.labelLine(" START "), 3);
    EXPECT_EQ(prepared.labelLine("stop"), 0);

    program.setLine(4, "stop:");
    program.setLine(6, "  ; a comment");
    prepared.sync(program);
    EXPECT_EQ(prepared.nextExecutable(4), 4);
    EXPECT_EQ(prepared.nextExecutable(6), kMaxProgramLines);
    EXPECT_EQ(prepared.labelLine("stop"), 4);

    program.clear();
    prepared.sync(program);
    // After clear, the prepared form keeps neither executable lines nor labels.
    EXPECT_FALSE(prepared.hasExecutableLine());
    EXPECT_EQ(prepared.labelLine("start"), 0);
}

TEST(PreparedProgram, FindsTheFirstLineOfALabelUpToLine2000) {
    AiProgram program;
    program.setLine(10, "twice:");
    program.setLine(20, "  Twice:  ");
    program.setLine(2000, "edge:");
    program.setLine(2001, "beyond:");
    PreparedProgram prepared;
    prepared.sync(program);
    EXPECT_EQ(prepared.labelLine("twice"), 10);
    EXPECT_EQ(prepared.labelLine("edge"), 2000);
    EXPECT_EQ(prepared.labelLine("beyond"), 0);
    EXPECT_EQ(prepared.nextExecutable(2001), 2001);
}

}  // namespace
}  // namespace zentrik::test
