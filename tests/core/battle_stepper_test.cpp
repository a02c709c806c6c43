// The battle you step: where each kind of step stands, that stepping in any
// pattern writes the very bytes of a battle played in one go, and that the
// password prompt of a debugged program is a state the battle waits in.

#include <gtest/gtest.h>

#include <vector>

#include "core/battle_stepper.h"
#include "language/debugging.h"
#include "support/game_home.h"

namespace zentrik::test {
namespace {

// Counter adds one to v1 on each pass through its loop.
constexpr const char* kCounter = "name Counter\r\nstart:\r\nmath v1 = ~v1 + 1\r\nturn right\r\ngoto start\r\n";
constexpr const char* kIdler = "name Idler\r\ntop:\r\ngoto top\r\n";
// With debugOn and unit 1 marked, Guarded's password line asks for "secret" before the unit can go
// on.
constexpr const char* kGuarded = "name Guarded\r\npassword secret\r\ntop:\r\nturn left\r\ngoto top\r\n";

// Collects the three texts a battle writes, so one comparison checks them all.
struct Outputs {
    std::string narrative, script, trace;
    bool operator==(const Outputs&) const = default;
};

class BattleStepperTest : public ::testing::Test {
protected:
    // Every battle gets a 6-click limit before any test settings, with the given program as unit 1
    // and Idler after it. The script goes to memory, so outputs() can read it back.
    void setUp(Battle& b, const char* first, const std::vector<std::pair<std::string, std::string>>& settings = {}) {
        std::vector<std::pair<std::string, std::string>> all = {{"clickLimit", "6"}};
        all.insert(all.end(), settings.begin(), settings.end());
        home.setUp(b, {home.program("first.txt", first), home.program("idler.txt", kIdler)}, all);
        b.scriptTarget = ScriptTarget::Memory;
    }
    static Outputs outputs(const Battle& b) { return {b.narrative, b.script.memoryText(), b.debugOutput.text}; }

    GameHome home;
    RecordingHost host;
};

TEST_F(BattleStepperTest, AFirstStepStopsWhereItWasAskedTo) {
    const struct {
        StepTo until;
        StopKind kind;
        int click, unit, line;  // line: the program counter of the unit
        bool standing;
    } cases[] = {
        {StepTo::Statement, StopKind::Statement, 0, 1, 1, true},  // before "name Counter"
        {StepTo::Turn, StopKind::TurnEnd, 0, 1, 5, false},        // ten statements: back at "turn right"'s loop
        {StepTo::Click, StopKind::ClickEnd, 1, 3, 0, false},      // every unit had its turn
        {StepTo::End, StopKind::End, 6, 0, 0, false},
    };
    // Each case starts a new battle, because a step moves the battle on for good.
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.until));
        Battle b(home.params, host, home.path(), 3);
        setUp(b, kCounter);
        BattleStepper stepper(b);
        EXPECT_EQ(stepper.step(c.until).kind, c.kind);
        EXPECT_EQ(b.clickCount, c.click);
        EXPECT_EQ(b.turn.standing, c.standing);
        // over() must be true only after an End stop.
        EXPECT_EQ(stepper.over(), c.kind == StopKind::End);
        // A unit of 0 in the table means the case does not check which unit stands.
        if (c.unit != 0) {
            EXPECT_EQ(b.currentUnit, c.unit);
        }
        if (c.standing) {
            EXPECT_EQ(b.cur().program.programCounter, c.line);
        }
        EXPECT_EQ(b.debugger, nullptr) << "nothing watches the battle between two steps";
    }
}

// For each program, the battle is first played in one go with the host answering the password.
// Then four step patterns each replay it in a fresh battle and must write the same narrative,
// script and trace.
TEST_F(BattleStepperTest, SteppingInAnyPatternWritesWhatOneRunWrites) {
    for (const char* first : {kCounter, kGuarded}) {
        Battle whole(home.params, host, home.path(), 5);
        setUp(whole, first, {{"debugOn", "1"}, {"markedUnit", "1"}});
        // Only Guarded asks a question; for Counter this answer is never used.
        host.answers = {std::string("secret")};
        ASSERT_EQ(startBattle(whole), StartOutcome::Completed);
        const Outputs expected = outputs(whole);

        const std::vector<std::vector<StepTo>> patterns = {
            {StepTo::Statement}, {StepTo::Turn}, {StepTo::Click}, {StepTo::Statement, StepTo::Click, StepTo::Turn}};
        for (const std::vector<StepTo>& pattern : patterns) {
            SCOPED_TRACE(pattern.size());
            Battle b(home.params, host, home.path(), 5);
            setUp(b, first, {{"debugOn", "1"}, {"markedUnit", "1"}});
            BattleStepper stepper(b);
            int steps = 0;
            for (std::size_t k = 0; !stepper.over(); ++k) {
                // k % size repeats the pattern until the battle is over.
                const BattleStop stop = stepper.step(pattern[k % pattern.size()]);
                // A stepped battle asks its caller, not the host, so the answer is given here.
                if (stop.kind == StopKind::Question) stepper.answer("secret");
                // Caps the loop, so a stepper that never reports over() fails the test instead of
                // hanging it.
                ASSERT_LT(++steps, 100000);
            }
            EXPECT_EQ(stepper.outcome(), StartOutcome::Completed);
            EXPECT_TRUE(outputs(b) == expected);
        }
    }
}

// The right password lets the battle run its full 6 clicks. A wrong or cancelled entry ends it
// after click 1, with one message to the host.
TEST_F(BattleStepperTest, ThePasswordPromptIsAStateTheBattleWaitsIn) {
    const struct {
        const char* what;
        std::optional<std::string> entry;
        bool goesOn;
    } cases[] = {
        {"the password", "secret", true},
        {"a wrong one", "guess", false},
        {"cancelled", std::nullopt, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RecordingHost quiet;
        Battle b(home.params, quiet, home.path(), 3);
        setUp(b, kGuarded, {{"debugOn", "1"}, {"markedUnit", "1"}});
        BattleStepper stepper(b);
        // Even when asked to step to the end, the stepper stops at the question first.
        EXPECT_EQ(stepper.step(StepTo::End).kind, StopKind::Question);
        EXPECT_EQ(stepper.question(), std::string(kPasswordQuestion));
        // Unanswered, the battle stands where it is.
        EXPECT_EQ(stepper.step(StepTo::Click).kind, StopKind::Question);
        EXPECT_EQ(b.clickCount, 0);
        // Program counter 1 is the name line, so 2 is the password line: the unit is still waiting
        // on it.
        EXPECT_EQ(b.cur().program.programCounter, 2);
        // A nullopt entry stands for a cancelled prompt.
        stepper.answer(c.entry);
        EXPECT_FALSE(stepper.question());
        EXPECT_EQ(stepper.step(StepTo::End).kind, StopKind::End);
        EXPECT_EQ(stepper.outcome(), StartOutcome::Completed);
        // 6 is the click limit set in setUp.
        EXPECT_EQ(b.clickCount, c.goesOn ? 6 : 1);
        EXPECT_EQ(quiet.messages.size(), c.goesOn ? 0u : 1u);
        EXPECT_TRUE(quiet.prompts.empty()) << "the stepper's caller answers, not the host";
    }
}

// Without debugOn the password line asks nothing, so one step reaches the end.
TEST_F(BattleStepperTest, AnUndebuggedProgramAsksNothing) {
    Battle b(home.params, host, home.path(), 3);
    setUp(b, kGuarded);
    BattleStepper stepper(b);
    EXPECT_EQ(stepper.step(StepTo::End).kind, StopKind::End);
    EXPECT_FALSE(stepper.question());
}

}  // namespace
}  // namespace zentrik::test
