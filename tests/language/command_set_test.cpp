// How a dispatch pass recognises statements: the order of the tests, what ends
// a turn, and statements that fail without harming the battle.
#include <gtest/gtest.h>

#include <algorithm>

#include "language/command_set.h"
#include "support/test_battle.h"

namespace zentrik::test {
namespace {

struct Traced {
    Traced() { t.place(1, 5, 5, 1).program.traceOn = 1; }
    Unit& u() { return t.battle.unit(1); }
    bool traced(const std::string& text) const {
        auto texts = t.traceTexts();
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }
    bool anyUnrecognised() const {
        for (const std::string& s : t.traceTexts())
            if (s.rfind("???", 0) == 0) return true;
        return false;
    }
    TestBattle t;
};

TEST(CommandSet, CapitalsTabsAndDoubleBlanksAreRecognised) {
    Traced f;
    // The later "lay mines off" undoes the first line, so mines end at 0 only if these spellings
    // are all read and run in this one turn.
    f.t.setProgram(1, {"  LAY   Mines  ON", "Set\tGrenade  FUSE 7", "Lay mines OFF", "RAISE SHIELD"});
    f.t.runTurn(1);
    EXPECT_EQ(f.u().grenadeRange, 7);
    EXPECT_EQ(f.u().layingMines, 0);
    EXPECT_EQ(f.u().shield, 1);
    EXPECT_FALSE(f.anyUnrecognised());
}

TEST(CommandSet, EveryStatementIsRecognisedOrReported) {
    const struct {
        const char* statement;
        int16_t status;
    } cases[] = {
        {"move forward", kRecognised},      {"move forward now", kNotRecognised}, {"turn left", kRecognised},
        {"fire weapon", kRecognised},       {"self destruct", kRecognised},       {"discharge energy", kRecognised},
        {"scan perimeter", kRecognised},    {"scan position 4", kRecognised},     {"gps scan x 10 y 12", kRecognised},
        {"long range scan", kRecognised},   {"scan everything", kNotRecognised},  {"data link command", kRecognised},
        {"data link foo", kNotRecognised},  {"debug on", kRecognised},           {"launch", kNotRecognised},
        {"iff code 7", kRecognised},        {"assign x1 3", kRecognised},        {"if shield is up", kIfWithoutThen},
        {"gosub nothere", kRecognised},     {"", kRecognised},                   {"here:", kRecognised},
        {"password secret", kRecognised},
    };
    // An empty statement, a label such as "here:" and a gosub to a missing label all count as
    // recognised. An extra word makes a statement unrecognised, and an if without then gets its
    // own status.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.statement);
        Traced f;
        f.t.runStatement(1, c.statement);
        EXPECT_EQ(f.t.battle.turn.statementStatus, c.status);
    }
}

TEST(CommandSet, FireWeaponAfterASatisfiedScanConditionIsCarriedOut) {
    Traced f;
    f.u().scanResult = "enemy";
    f.t.runStatement(1, "if scan found enemy then fire weapon");
    // A holding condition makes the words after "then" the current statement, which is then
    // dispatched.
    EXPECT_EQ(f.t.battle.turn.currentStatement, "fire weapon");
    EXPECT_EQ(f.t.battle.turn.statementStatus, kRecognised);
    EXPECT_TRUE(f.t.battle.turn.redrawRequested);
    EXPECT_TRUE(f.traced(">>> condition met executing command: fire weapon"));
    EXPECT_FALSE(f.anyUnrecognised());
}

TEST(CommandSet, AMathStatementNeverReachesTheLaterTests) {
    Traced f;
    f.t.runStatement(1, "math v1 = 2 + 2 scan perimeter");
    // The math statement is rewritten as "assign v1 4", and the words after the sum are not run.
    EXPECT_EQ(f.u().program.variables[1], "4");
    EXPECT_EQ(f.t.battle.turn.currentStatement, "assign v1 4");
    EXPECT_EQ(f.t.battle.turn.statementsThisTurn, 0);  // the scanner was never called
    EXPECT_TRUE(f.t.events().empty());
}

TEST(CommandSet, OnlyActingCommandsEndTheTurn) {
    Traced f;
    f.t.setProgram(1, {"lay mines on", "assign v1 5", "generate random", "beep", "raise shield", "lay mines off"});
    f.t.runTurn(1);
    EXPECT_EQ(f.u().shield, 1);
    EXPECT_EQ(f.u().layingMines, 1);  // the statement after the shield waits for the next turn
    EXPECT_EQ(f.u().program.programCounter, 6);
}

TEST(CommandSet, AConditionThatDoesNotHoldLetsTheTurnGoOn) {
    Traced f;
    f.t.setProgram(1, {"if shield is up then raise shield", "lay mines on"});
    f.t.runTurn(1);
    EXPECT_EQ(f.u().shield, 0);
    EXPECT_EQ(f.u().layingMines, 1);
}

TEST(CommandSet, WhatTheVerifierIsToldMatchesTheBattle) {
    const struct {
        const char* statement;
        std::vector<DispatchOutcome> outcomes;
    } cases[] = {
        {"lay mines on", {{"lay mines on", kRecognised}}},
        {"frobnicate", {{"frobnicate", kNotRecognised}}},
        {"if shield is up then beep", {{"beep", kRecognised}, {"if shield is up then beep", kRecognised}}},
        {"if ammo is > 100 then beep", {{"n beep", kNotRecognised}, {"if ammo is > 100 then beep", kRecognised}}},
        {"if value 1 = 1 then jump",
         {{"jump", kNotRecognised}, {"if value 1 = 1 then jump", kRecognised}}},
        {"if scan found enemy then fire weapon",
         {{"fire weapon", kRecognised}, {"if scan found enemy then fire weapon", kRecognised}}},
        {"data link command debug on", {{"data link command debug on", kNotRecognised}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.statement);
        // For a conditional, the outcome of the tail comes before that of the whole statement. The
        // ammo tail is "n beep" because the value is read from fixed places, and a linked "debug
        // on" is not recognised.
        const std::vector<DispatchOutcome> got = dispatchOutcomes(c.statement, kNotRecognised);
        ASSERT_EQ(got.size(), c.outcomes.size());
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].statement, c.outcomes[i].statement);
            EXPECT_EQ(got[i].status, c.outcomes[i].status);
        }
    }
}

// Joins count copies of word with single blanks, so words(3, "beep") is "beep beep beep".
std::string words(int count, const std::string& word) {
    std::string s;
    for (int i = 0; i < count; ++i) s += (i ? " " : "") + word;
    return s;
}

// Statements that cannot be carried out are abandoned; the battle goes on.
TEST(CommandSet, BadInputFailsTheStatementOnly) {
    const struct {
        std::string line;
        const char* expectedLast;  // the last trace record
    } cases[] = {
        {"math v1 = 1 / 0", "AI #01 Fatal error >> math v1 = 1 / 0"},
        {"set grenade fuse 40000", "AI #01 Fatal error >> set grenade fuse 40000"},
        {"cmath v1 = 10 ^ 400", "AI #01 Fatal error >> cmath v1 = 10 ^ 400"},
        {"math v1 = 1e400 + 1", "AI #01 Fatal error >> math v1 = 1e400 + 1"},
        {"cmath v1 = " + std::string(5000, '(') + "1", nullptr},
        {std::string(10000, 'x'), nullptr},
        {words(500, "beep"), nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line.substr(0, 40));
        Traced f;
        f.u().program.variables[1] = "7";
        f.t.setProgram(1, {c.line, "lay mines on"});
        f.t.runTurn(1);
        EXPECT_EQ(f.u().program.variables[1], "7");
        EXPECT_EQ(f.u().layingMines, 1);  // the turn went on with the next statement
        const auto texts = f.t.traceTexts();
        ASSERT_FALSE(texts.empty());
        if (c.expectedLast) {
            EXPECT_TRUE(f.traced(c.expectedLast));
        }
    }
}

TEST(CommandSet, DeepBracketsAreReportedAsAnExpressionTheGameCannotEvaluate) {
    Traced f;
    // Five thousand nested brackets get the same report as any expression that cannot be
    // evaluated.
    const std::string statement = "cmath v1 = " + std::string(5000, '(') + "1" + std::string(5000, ')');
    f.t.runStatement(1, statement);
    EXPECT_TRUE(f.traced(">>> Unable to evaluate that expression: " + statement));
}

TEST(CommandSet, AStatementWithMoreThanAHundredWordsToSubstituteEndsTheTurn) {
    Traced f;
    const std::string line = words(500, "~v1");
    f.t.setProgram(1, {line, "lay mines on"});
    f.t.runTurn(1);
    EXPECT_EQ(f.u().layingMines, 0);
    const auto texts = f.t.traceTexts();
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.back().rfind("AI #01 Fatal error >> ", 0), 0u);
    EXPECT_EQ(f.u().program.programCounter, 2);
}

}  // namespace
}  // namespace zentrik::test
