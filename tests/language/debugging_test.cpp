/*
 * Tests the debug trace, the password statement and the debug panel by running short programs as
 * single turns of unit 1. Watched places unit 1 once and rewrites its program before each run,
 * appending "raise shield" to end the turn. Each test adjusts the battle's settings (markedUnit,
 * debugOn) or the turn's passwordEntry, then checks the trace texts, the host's prompts and
 * messages, battleMode and the panel. Only the marked unit is recorded, a password matters only
 * when debugging is on for the marked unit, and the password word is masked wherever a statement
 * is shown.
 */
#include <gtest/gtest.h>

#include "support/test_battle.h"

namespace zentrik::test {
namespace {

struct Watched {
    Watched() { t.place(1, 5, 5, 1); }
    Unit& u() { return t.battle.unit(1); }
    // Runs the lines as one turn; a last "raise shield" ends it.
    void run(std::initializer_list<std::string> lines) {
        std::vector<std::string> program(lines);
        program.push_back("raise shield");
        AiProgram& p = t.battle.program(1);
        // Clearing the old lines and resetting the counter to 1 means each run starts at its own
        // first line, untouched by the previous run.
        p.clear();
        for (std::size_t i = 0; i < program.size(); ++i) p.setLine(static_cast<int>(i + 1), program[i]);
        u().program.programCounter = 1;
        t.runTurn(1);
    }
    TestBattle t;
};

// The one message the host receives when a password is refused.
constexpr const char* kRefusal =
    "Debug on: Password Required! Security and file passwords do not match. Battle Terminating.";

TEST(Debugging, DebugOnIsTheFirstRecordOfTheMarkedUnit) {
    Watched w;
    // Recording begins with the debug-on record and ends at "debug off", which is itself recorded;
    // traceOn is back at 0 afterwards.
    w.run({"debug on", "lay mines on", "debug off", "lay mines off"});
    EXPECT_EQ(w.t.traceTexts(), (std::vector<std::string>{"Debug mode on for AI #01", "lay mines on", "debug off"}));
    EXPECT_EQ(w.u().program.traceOn, 0);
    EXPECT_EQ(w.t.traceLines()[0], "0      0   1   Debug mode on for AI #01");
}

TEST(Debugging, OnlyTheMarkedUnitIsRecorded) {
    Watched w;
    // With unit 3 marked, none of unit 1's lines are recorded, debug on included.
    w.t.battle.settings.markedUnit = 3;
    w.run({"debug on", "lay mines on"});
    EXPECT_TRUE(w.t.traceTexts().empty());
    w.t.battle.settings.markedUnit = 1;  // changed on the setup screen
    w.run({"lay mines off"});
    // Marking unit 1 again mid-battle brings in the next run's lines, up to the appended raise
    // shield.
    EXPECT_EQ(w.t.traceTexts(), (std::vector<std::string>{"lay mines off", "raise shield"}));
}

TEST(Debugging, APasswordIsHarmlessUnlessTheMarkedUnitIsDebugged) {
    for (int marked : {1, 2}) {
        Watched w;
        w.t.battle.settings.markedUnit = static_cast<int16_t>(marked);
        // Only the second case has debugging on, and then for unit 2, not for the unit that runs
        // the password line.
        w.t.battle.settings.debugOn = marked == 2;
        w.run({"password secret", "lay mines on"});
        EXPECT_TRUE(w.t.host.prompts.empty());
        EXPECT_EQ(w.u().layingMines, 1);
        EXPECT_EQ(w.t.battle.battleMode, 1);
    }
}

TEST(Debugging, TheRightPasswordLetsTheBattleGoOn) {
    Watched w;
    w.t.battle.settings.debugOn = true;
    w.t.battle.turn.passwordEntry.emplace("my secret");  // the answer to the battle's question
    // The statement's word matches although it has capitals and an extra blank, while the answer
    // itself must match exactly, as the next test shows.
    w.run({"password  My Secret", "lay mines on"});
    EXPECT_TRUE(w.t.host.prompts.empty());
    // The answer is used up by the check.
    EXPECT_FALSE(w.t.battle.turn.passwordEntry.has_value());
    EXPECT_TRUE(w.t.host.messages.empty());
    EXPECT_EQ(w.t.battle.battleMode, 1);
    EXPECT_EQ(w.u().layingMines, 1);
}

TEST(Debugging, AWrongOrCancelledPasswordEndsTheBattle) {
    const struct {
        const char* name;
        std::optional<std::string> answer;
    } cases[] = {{"wrong", "nope"}, {"capitals", "Secret"}, {"extra blank", "secret "}, {"cancelled", std::nullopt}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Watched w;
        w.t.battle.settings.debugOn = true;
        w.t.host.answers.push_back(c.answer);
        w.t.runStatement(1, "password secret");
        EXPECT_EQ(w.t.host.messages, std::vector<std::string>{kRefusal});
        EXPECT_EQ(w.t.battle.battleMode, 0);
    }
}

TEST(Debugging, ARefusedPasswordEndsItsStatement) {
    Watched w;
    w.t.battle.settings.debugOn = true;
    // No answer is queued, so the password is refused; currentStatement still holds the whole if
    // line, which shows where the refusal ended the turn.
    w.t.runStatement(1, "if shield is down then password secret");  // never answered
    EXPECT_EQ(w.t.host.messages, std::vector<std::string>{kRefusal});
    EXPECT_EQ(w.t.battle.turn.currentStatement, "if shield is down then password secret");
}

TEST(Debugging, ThePromptComesAgainEveryTimeThePasswordLineRuns) {
    Watched w;
    w.t.battle.settings.debugOn = true;
    // Each time the line runs it takes an answer of its own.
    w.t.battle.turn.passwordEntry.emplace("secret");
    w.run({"password secret", "beep"});
    EXPECT_FALSE(w.t.battle.turn.passwordEntry.has_value());
    // Refilled, because the first run used up the previous answer.
    w.t.battle.turn.passwordEntry.emplace("secret");
    w.run({"password secret"});
    EXPECT_EQ(w.t.battle.battleMode, 1);
}

TEST(Debugging, APasswordNeverShowsInTheTrace) {
    Watched w;
    w.u().program.traceOn = 1;
    // A bare "password" with no word is shown unchanged; the word is masked even in the
    // condition-met record.
    w.run({"password secret", "if shield is down then password secret", "password"});
    for (const std::string& line : w.t.traceLines()) EXPECT_EQ(line.find("secret"), std::string::npos) << line;
    EXPECT_EQ(w.t.traceTexts(),
              (std::vector<std::string>{"password ********", "if shield is down then password ********",
                                        ">>> condition met executing command: password ********",
                                        "password ********", "password", "raise shield"}));
}

TEST(Debugging, ThePanelShowsTheMarkedUnitWithoutItsPassword) {
    Watched w;
    w.u().randomValue = 3;
    w.u().shield = 1;
    w.u().scanResult = "enemy";
    w.run({"start:", "password secret", "beep"});
    const DebugPanel& panel = w.t.battle.debugPanel;
    // The panel holds the last command run (the appended raise shield) and the last label passed.
    EXPECT_EQ(panel.command, "raise shield");
    EXPECT_EQ(panel.routine, "start:");
    EXPECT_EQ(panel.random, "3");
    EXPECT_EQ(panel.shield, "on");
    EXPECT_EQ(panel.scan, "enemy");
    // Running the password line by itself shows it masked in the panel.
    w.t.runStatement(1, "password secret");
    EXPECT_EQ(panel.command, "password ********");

    Watched other;
    // When unit 1 is not marked, the panel is left empty.
    other.t.battle.settings.markedUnit = 2;
    other.run({"beep"});
    EXPECT_EQ(other.t.battle.debugPanel.command, "");
}

}  // namespace
}  // namespace zentrik::test
