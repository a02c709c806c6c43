// The debugger's hold on a battle: breakpoints (plain and conditional) stop
// before the right unit's line, the steps stop where they say, reading a unit
// shows what its program would read, and a battle watched, paused and read at
// every turn produces the very bytes of a battle nobody watched.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "core/battle_stepper.h"
#include "language/ai_file.h"
#include "language/debug_session.h"
#include "language/unit_inspection.h"
#include "support/game_home.h"

namespace zentrik::test {
namespace {

// A front end that records every stop and answers with what the test says.
class ScriptedFrontEnd : public DebugFrontEnd {
public:
    std::function<void(DebugSession&, Battle&, const DebugPause&)> answer;
    // Each stop appends to pauses and clicks together, so index i in both vectors describes the
    // same stop.
    std::vector<DebugPause> pauses;
    std::vector<int32_t> clicks;  // the click count at each stop

    // The stop is recorded before answer runs, so an answer that looks at pauses already sees this
    // stop, and the click count is the one at which the battle stopped.
    void paused(DebugSession& s, Battle& b, const DebugPause& p) override {
        pauses.push_back(p);
        clicks.push_back(b.clickCount);
        if (answer) answer(s, b, p);
    }
};

// Attaches the session to a new stepper on b and plays to the end, with front receiving every
// stop; the result is Completed when the battle runs out, or Quit when an answer calls quit.
StartOutcome playWatched(Battle& b, DebugSession& session, DebugFrontEnd& front) {
    BattleStepper stepper(b);
    stepper.attach(session);
    return playToEnd(stepper, &front);
}

class DebugSessionTest : public ::testing::Test {
protected:
    // Two units on a short battle: unit 1 counts in ~v1 and turns, unit 2 idles.
    void setUp(Battle& b) {
        files = {home.program("counter.txt", "name Counter\r\n"
                                             "start:\r\n"
                                             "math v1 = ~v1 + 1\r\n"
                                             "turn right\r\n"
                                             "goto start\r\n"),
                 home.program("idler.txt", "name Idler\r\n"
                                           "top:\r\n"
                                           "goto top\r\n")};
        // A click limit of 6 keeps each battle short, while still leaving room for runToClick(4)
        // to land inside it.
        home.setUp(b, files, {{"clickLimit", "6"}});
        // Memory targets the script at memory, where the sample battles read it back through
        // memoryText.
        b.scriptTarget = ScriptTarget::Memory;
    }

    GameHome home;
    RecordingHost host;
    std::vector<std::string> files;
    ScriptedFrontEnd front;
};

TEST_F(DebugSessionTest, ANewSessionStopsBeforeTheFirstStatementOnce) {
    Battle b(home.params, host, home.path(), 3);
    setUp(b);
    DebugSession session;
    ASSERT_EQ(playWatched(b, session, front), StartOutcome::Completed);
    ASSERT_EQ(front.pauses.size(), 1u);
    EXPECT_EQ(front.pauses[0].reason, PauseReason::Statement);
    EXPECT_EQ(front.pauses[0].unit, 1);
    EXPECT_EQ(front.pauses[0].line, 1);
    EXPECT_EQ(front.clicks[0], 0);
}

TEST_F(DebugSessionTest, ABreakpointStopsBeforeItsUnitsLineOnly) {
    Battle b(home.params, host, home.path(), 3);
    setUp(b);
    DebugSession session;
    session.addBreakpoint(1, 3);
    // Resuming before play skips the opening stop, so every recorded pause must come from the
    // breakpoint, whose id is 1.
    session.resume();
    ASSERT_EQ(playWatched(b, session, front), StartOutcome::Completed);
    ASSERT_FALSE(front.pauses.empty());
    for (const DebugPause& p : front.pauses) {
        EXPECT_EQ(p.reason, PauseReason::Breakpoint);
        EXPECT_EQ(p.unit, 1);
        EXPECT_EQ(p.line, 3);
        EXPECT_EQ(p.breakpoint, 1);
    }
}

TEST_F(DebugSessionTest, AConditionalBreakpointStopsWhereItsConditionFirstHolds) {
    Battle b(home.params, host, home.path(), 3);
    setUp(b);
    DebugSession session;
    // Before line 3 runs for the third time, ~v1 holds 2.
    session.addBreakpoint(1, 3, parseBreakCondition("v1 = 2"));
    session.resume();
    std::string seen;
    front.answer = [&](DebugSession& s, Battle& battle, const DebugPause&) {
        seen = readProgramWord(battle, 1, "~v1").value_or("?");
        s.quit();
    };
    EXPECT_EQ(playWatched(b, session, front), StartOutcome::Quit);
    ASSERT_EQ(front.pauses.size(), 1u);
    EXPECT_EQ(seen, "2");
}

TEST_F(DebugSessionTest, StepsStopAtTheNextStatementTurnClickAndClickN) {
    Battle b(home.params, host, home.path(), 3);
    setUp(b);
    DebugSession session;
    // Each stop takes the next action in turn: five stops in all, the opening one plus one for
    // each action, after which resume lets play run unpaused to the end.
    const std::vector<std::function<void(DebugSession&)>> steps = {
        [](DebugSession& s) { s.stepStatement(); }, [](DebugSession& s) { s.stepTurn(); },
        [](DebugSession& s) { s.stepClick(); },     [](DebugSession& s) { s.runToClick(4); },
        [](DebugSession& s) { s.resume(); }};
    // Index of the next action, advanced by each stop's answer.
    std::size_t next = 0;
    front.answer = [&](DebugSession& s, Battle&, const DebugPause&) {
        if (next < steps.size()) steps[next++](s);
    };
    ASSERT_EQ(playWatched(b, session, front), StartOutcome::Completed);
    ASSERT_EQ(front.pauses.size(), 5u);
    // The start, the next statement of unit 1, the end of its turn, the end of
    // click 1, the end of click 4.
    EXPECT_EQ(front.pauses[1].reason, PauseReason::Statement);
    EXPECT_EQ(front.pauses[1].unit, 1);
    EXPECT_EQ(front.pauses[1].line, 2);
    EXPECT_EQ(front.pauses[2].reason, PauseReason::Turn);
    EXPECT_EQ(front.pauses[2].unit, 1);
    // The turn stop still falls in click 0, the same click as the opening stop.
    EXPECT_EQ(front.clicks[2], 0);
    EXPECT_EQ(front.pauses[3].reason, PauseReason::Click);
    EXPECT_EQ(front.clicks[3], 1);
    EXPECT_EQ(front.pauses[4].reason, PauseReason::ClickReached);
    EXPECT_EQ(front.clicks[4], 4);
}

TEST_F(DebugSessionTest, ADeletedBreakpointNoLongerStops) {
    Battle b(home.params, host, home.path(), 3);
    setUp(b);
    DebugSession session;
    const int id = session.addBreakpoint(2, 3);
    EXPECT_TRUE(session.deleteBreakpoint(id));
    // A second delete of the same id reports false rather than removing anything.
    EXPECT_FALSE(session.deleteBreakpoint(id));
    session.resume();
    ASSERT_EQ(playWatched(b, session, front), StartOutcome::Completed);
    EXPECT_TRUE(front.pauses.empty());
}

TEST_F(DebugSessionTest, AnyUnitIsReadAsItsProgramWouldReadIt) {
    Battle b(home.params, host, home.path(), 3);
    setUp(b);
    DebugSession session;
    // Asked before play, runToClick(3) takes the place of the opening stop, so the first answer
    // sees the battle at click 3, after three turns of counting.
    session.runToClick(3);
    std::optional<UnitInspection> counter, idler;
    std::string fuel, scan, enemyX;
    front.answer = [&](DebugSession& s, Battle& battle, const DebugPause&) {
        counter = inspectUnit(battle, 1);
        idler = inspectUnit(battle, 2);
        fuel = readProgramWord(battle, 2, "#cur_fuel").value_or("?");
        enemyX = readProgramWord(battle, 2, "#ENEMY_X").value_or("?");
        // A word the program cannot read gives an empty optional rather than a text.
        EXPECT_FALSE(readProgramWord(battle, 2, "#no_such_word"));
        EXPECT_EQ(battle.currentUnit, battle.unitCount + 1);  // reading put it back
        s.resume();
    };
    ASSERT_EQ(playWatched(b, session, front), StartOutcome::Completed);
    ASSERT_TRUE(counter && idler);
    EXPECT_EQ(counter->name, "#01 Counter");
    EXPECT_TRUE(counter->inBattle);
    // Three counted turns leave ~v1 at 3; it is first in the list of 36, with ~va at index 10.
    EXPECT_EQ(counter->variables[0], (std::pair<std::string, std::string>{"~v1", "3"}));
    EXPECT_EQ(counter->variables.size(), 36u);
    EXPECT_EQ(counter->variables[10].first, "~va");
    EXPECT_EQ(counter->hiveRow.size(), 36u);
    EXPECT_EQ(counter->lineText, "goto start");  // its turn ended on "turn right"
    EXPECT_EQ(fuel, std::to_string(idler->fuel));
    // Unit 2 reading #ENEMY_X gets unit 1's column, since unit 1 is the only other unit.
    EXPECT_EQ(enemyX, std::to_string(counter->column));
    // Unit 3 does not exist in this two-unit battle, so it is reported as not in battle.
    EXPECT_FALSE(inspectUnit(b, 3).inBattle);
}

// A valid condition is written back in a canonical form: a bare v3 gains its tilde, names are
// lower-cased and the operator gets single blanks; unknown words (#fuel), missing parts, chained
// comparisons, bad variable names and empty text are all refused.
TEST(BreakCondition, IsReadAsTheComparisonOfIfValue) {
    struct Case {
        const char* text;
        bool valid;
        const char* written;
    };
    const Case cases[] = {
        {"#cur_fuel < 100", true, "#cur_fuel < 100"}, {"v3=2", true, "~v3 = 2"},
        {"~H1 <> -4.5", true, "~h1 <> -4.5"},        {"7 >= #random", true, "7 >= #random"},
        {"#fuel < 100", false, ""},                   {"v3 2", false, ""},
        {"v3 = ", false, ""},                         {"~v3 = 2 = 3", false, ""},
        {"~vvv = 1", false, ""},                       {"", false, ""},
    };
    for (const Case& c : cases) {
        const std::optional<BreakCondition> parsed = parseBreakCondition(c.text);
        EXPECT_EQ(parsed.has_value(), c.valid) << c.text;
        // Only texts that both parsed and were expected to parse are asked for their written form.
        if (parsed && c.valid) {
            EXPECT_EQ(parsed->text(), c.written) << c.text;
        }
    }
}

// ---- the sample battles, watched and unwatched ----

struct Outputs {
    // Everything a battle leaves behind; the defaulted == compares all four members.
    std::string narrative, script, trace;
    std::vector<int> places;
    bool operator==(const Outputs&) const = default;
};

struct SampleBattle {
    const char* name;
    const char* map;
    uint64_t seed;
    // Which unit's lines the debug output records, given to the battle as the markedUnit setting.
    int markedUnit;
};

// Lets gtest print the parameter by its name instead of its bytes.
void PrintTo(const SampleBattle& b, std::ostream* out) { *out << b.name; }

class SampleBattlesWatched : public ::testing::TestWithParam<SampleBattle> {
protected:
    // Loads every bot in the bots directory as a .ai program, sorts the results so the order is
    // the same on every run, and keeps at most ten.
    SampleBattlesWatched() {
        for (const auto& entry : std::filesystem::directory_iterator(ZENTRIK_BOTS_DIR))
            programs.push_back(home.program(entry.path().stem().string() + ".ai", readFile(entry.path())));
        std::sort(programs.begin(), programs.end());
        programs.resize(std::min<std::size_t>(programs.size(), 10));
    }

    // Plays one sample battle with the same seed, map and settings on each call, so two calls
    // differ only by the attached session; it collects the narrative, the in-memory script, the
    // debug output and each unit's place in result order.
    Outputs play(DebugSession* session, DebugFrontEnd* front) {
        Battle b(home.params, host, home.path(), GetParam().seed);
        home.setUp(b, programs,
                   {{"clickLimit", "150"}, {"markedUnit", std::to_string(GetParam().markedUnit)}, {"debugOn", "1"}},
                   GetParam().map);
        b.scriptTarget = ScriptTarget::Memory;
        BattleStepper stepper(b);
        if (session != nullptr) stepper.attach(*session);
        EXPECT_EQ(playToEnd(stepper, front), StartOutcome::Completed);
        Outputs o{b.narrative, b.script.memoryText(), b.debugOutput.text, {}};
        for (const UnitResult& r : b.results) o.places.push_back(r.place);
        return o;
    }

    GameHome home;
    RecordingHost host;
    std::vector<std::string> programs;
};

TEST_P(SampleBattlesWatched, AreTheSameBytesAsUnwatched) {
    // The reference run, with no session and no front end.
    const Outputs plain = play(nullptr, nullptr);

    // Breakpoints on every line of every program, half of them conditional on
    // words that search the arena; each stop reads units and moves on by a
    // different step, so every kind of stop comes round again and again.
    ScriptedFrontEnd front;
    DebugSession session;
    int stops = 0;
    front.answer = [&](DebugSession& s, Battle& b, const DebugPause& p) {
        if (stops++ == 0) {
            for (int unit = 1; unit <= b.unitCount; ++unit)
                for (int line = 1; line <= kMaxProgramLines; ++line) {
                    // Empty lines get no breakpoint.
                    if (b.program(unit).line(line).empty()) continue;
                    s.addBreakpoint(unit, line,
                                    line % 2 == 0 ? parseBreakCondition("#enemy_d < ~v" + std::to_string(line % 10))
                                                  : std::nullopt);
                }
        }
        // The unit to read rotates with the stop count: with 10 units, stop 11 reads unit 2.
        const int reader = stops % b.unitCount + 1;
        inspectUnit(b, reader);
        // When the stop's unit is 0, the rotating reader's system variables are read instead.
        readSystemVariables(b, p.unit != 0 ? p.unit : reader);
        // stops % 5 rotates the kinds of step, so stop 3 runs to three clicks past the current one
        // and stop 5 resumes.
        switch (stops % 5) {
            case 0: s.stepStatement(); break;
            case 1: s.stepTurn(); break;
            case 2: s.stepClick(); break;
            case 3: s.runToClick(b.clickCount + 3); break;
            default: s.resume(); break;
        }
    };
    const Outputs watched = play(&session, &front);
    // More than 500 stops shows that breakpoints and steps kept firing throughout the battle.
    EXPECT_GT(stops, 500);
    EXPECT_EQ(watched.narrative, plain.narrative);
    EXPECT_EQ(watched.script, plain.script);
    EXPECT_EQ(watched.trace, plain.trace);
    EXPECT_EQ(watched.places, plain.places);
    // The plain script must hold a [BATTLE] section, so the equal scripts above are more than two
    // empty texts.
    EXPECT_NE(plain.script.find("[BATTLE]"), std::string::npos);
}

// Each arena has its own seed and marked unit, and these decide the battle and whose lines fill
// the debug output.
const SampleBattle kSampleBattles[] = {
    {"open_field", "Open Field", 1, 9},
    {"labyrinth", "Labyrinth", 3, 9},
    {"ten_gates", "Ten Gates", 5, 2},
};

// Uses each battle's name as the test's name.
std::string battleName(const ::testing::TestParamInfo<SampleBattle>& param) { return param.param.name; }

INSTANTIATE_TEST_SUITE_P(Arenas, SampleBattlesWatched, ::testing::ValuesIn(kSampleBattles), battleName);

}  // namespace
}  // namespace zentrik::test
