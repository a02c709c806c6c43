/*
 * Tests the two arithmetic statements and the numeric comparison. math works strictly left to
 * right and writes results such as ".5"; cmath follows operator precedence and writes "0.5". "if
 * value" compares two numbers before running the words after "then". Each case builds a fresh
 * Calculator, so no variable or unit state carries over between cases.
 */
#include "language/calculations.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "support/test_battle.h"

namespace zentrik::test {
namespace {

struct Calculator {
    Calculator() { t.place(1, 5, 5, 1).program.traceOn = 1; }
    // Returns a reference into unit 1's variable table, so a test can both seed and read a slot by
    // index.
    std::string& v(int entry) { return t.battle.unit(1).program.variables[static_cast<std::size_t>(entry)]; }
    void run(std::initializer_list<std::string> lines) {
        t.setProgram(1, lines);
        t.battle.unit(1).program.programCounter = 1;
        t.runTurn(1);
    }
    bool traced(const std::string& text) const {
        auto texts = t.traceTexts();
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }
    TestBattle t;
};

TEST(Math, ComputesFromLeftToRightInTheShortForm) {
    const struct {
        const char* line;
        const char* stored;
    } cases[] = {
        {"math v1 = 3 + 4 * 2", "14"},  {"math v1 = 1 / 2", ".5"},     {"math v1 = 0 - 5", "-5"},
        {"math v1 = 10 / 4 * 2", "5"},  {"math v1 = 3+ 4", "7"},       {"math v1 = 2 * ~v2", "0"},
        {"math v1 = ~v3 - 1", "2"},     {"math v1 = 1 - .75", ".25"},  {"MATH V1 = 2 * 3", "6"},
        {"math v1 = 7", "7"},           {"math v1 = 3 +4", "3"},       {"math v1 = 5 +", "5"},
        {"math v1 = 1 + 2 x 3", "3"},   {"math v1", "0"},              {"math v1 = 30000 + 30000", "60000"},
    };
    // An operator needs a blank on each side ("3 +4" stores 3). An unknown operator or missing
    // operand stops at what was reached ("1 + 2 x 3" stores 3). 30000 + 30000 stores 60000 with no
    // 16-bit limit.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        Calculator k;
        // v3 feeds the ~v3 cases; v2 is never set, and 2 * ~v2 stores 0.
        k.v(3) = "3";
        k.run({c.line});
        EXPECT_EQ(k.v(1), c.stored);
    }
}

TEST(Math, ADivisionByZeroFailsAndKeepsTheValue) {
    Calculator k;
    k.v(1) = "keep";
    k.run({"math v1 = 4 / 0"});
    EXPECT_EQ(k.v(1), "keep");
    EXPECT_TRUE(k.traced("AI #01 Fatal error >> math v1 = 4 / 0"));
}

TEST(Cmath, ComputesWithPrecedenceInTheStandardForm) {
    const struct {
        const char* line;
        const char* stored;
    } cases[] = {
        {"cmath v1 = 3 + 4 * 2", "11"},     {"cmath v1 = 2 ^ 3 ^ 2", "64"}, {"cmath v1 = 7 \\ 2", "3"},
        {"cmath v1 = 7 mod 3", "1"},        {"cmath v1 = 1 / 2", "0.5"},    {"cmath v1 = -2^2", "-4"},
        {"cmath v1 = not (1 = 2)", "-1"},   {"cmath v1 = (1+2)*3", "9"},    {"cmath v1 = ~v3 * 2", "6"},
        {"cmath v1 = #cur_ammo - 1", "29"}, {"cmath v1 = sqr(2) * 0", "0"}, {"cmath v1 = -.25", "-0.25"},
    };
    // 2 ^ 3 ^ 2 is 64, so powers group from the left, and -2^2 is -4, so the power binds before
    // the sign. A true comparison is -1. #cur_ammo reads the unit's 30 rounds.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        Calculator k;
        k.v(3) = "3";
        k.run({c.line});
        EXPECT_EQ(k.v(1), c.stored);
    }
}

TEST(Cmath, ReportsAnExpressionItCannotEvaluate) {
    const struct {
        const char* line;
        const char* statement;  // as traced after preparation
    } cases[] = {
        {"cmath v1 = 1 / 0", "cmath v1 = 1 / 0"},
        {"cmath v1=5", "cmath v1=5"},
        {"cmath v1 = 2 ** 3", "cmath v1 = 2 * * 3"},
        {"cmath v1 = foo(1)", "cmath v1 = foo (1 )"},
    };
    // Each failure keeps v1 and traces the statement as prepared: "**" becomes "* *" and "foo(1)"
    // becomes "foo (1 )", while "v1=5" fails unchanged.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        Calculator k;
        k.v(1) = "keep";
        k.run({c.line});
        EXPECT_EQ(k.v(1), "keep");
        EXPECT_TRUE(k.traced(std::string(">>> Unable to evaluate that expression: ") + c.statement));
    }
}

TEST(Cmath, AHalfIsStoredAsZeroPointFiveAndMathsHalfAsPointFive) {
    Calculator k;
    // All four lines run in one turn. Both conditions hold only because "0.5" and ".5" compare
    // equal as numbers.
    k.run({"cmath v1 = 1 / 2", "math v2 = 1 / 2", "if value ~v1 = ~v2 then lay mines on",
           "if value ~v2 = 0.5 then set grenade fuse 3"});
    EXPECT_EQ(k.v(1), "0.5");
    EXPECT_EQ(k.v(2), ".5");
    EXPECT_EQ(k.t.battle.unit(1).layingMines, 1);
    EXPECT_EQ(k.t.battle.unit(1).grenadeRange, 3);
}

TEST(IfValue, ComparesTwoValues) {
    const struct {
        const char* comparison;
        bool holds;
    } cases[] = {
        {"3 > 2", true},   {"2 > 3", false},  {"2 < 3", true},   {"3 = 3", true},   {"3 = 3.5", false},
        {"3 <> 4", true},  {"3 <> 3", false}, {"3 >= 3", true},  {"3 => 3", true},  {"2 >= 3", false},
        {"3 <= 3", true},  {"3 =< 3", true},  {"4 <= 3", false}, {"3 ! 3", false},  {"-1 < .5", true},
        {"abc = 0", true},
    };
    // "!" is no operator and never holds, "=>" and "=<" act like ">=" and "<=", and "abc" reads as
    // 0. The status is kRecognised either way.
    for (const auto& c : cases) {
        const std::string statement = std::string("if value ") + c.comparison + " then set grenade fuse 4";
        SCOPED_TRACE(statement);
        Calculator k;
        k.t.runStatement(1, statement);
        EXPECT_EQ(k.t.battle.unit(1).grenadeRange, c.holds ? 4 : 0);
        EXPECT_EQ(k.traced(">>> condition met executing command: set grenade fuse 4"), c.holds);
        EXPECT_EQ(k.t.battle.turn.statementStatus, kRecognised);
    }
}

TEST(IfValue, TheStatementIsEveryWordFromTheSeventh) {
    EXPECT_EQ(ifValueTail("if value 1 = 1 then move forward"), "move forward");
    EXPECT_EQ(ifValueTail("if value 1 = 1 then"), "");
    // Words are split on single blanks. The double blank makes an empty third word, so the seventh
    // word is still "lay".
    EXPECT_EQ(ifValueTail("if value  = 1 then lay mines on"), "lay mines on");  // an empty word holds its place
}

}  // namespace
}  // namespace zentrik::test
