/*
 * Tests the data link between two units. A link needs the partner directly behind the linker,
 * facing away, and the linker's shield down. A resource grab moves fuel or ammunition from the
 * partner to the linker. A command insertion overwrites the partner's next program line with the
 * linker's substituted statement. A successful link sets the partner's heat to 31.
 */
#include <gtest/gtest.h>

#include "support/test_battle.h"

namespace zentrik::test {
namespace {

// Unit 1 at (10, 10) facing north; its partner, unit 2, where a case puts it.
struct Linked {
    // The defaults put the partner one row south of unit 1 with heading 3 (south), a position that
    // links. redo is cleared so the insertion test can see it set.
    explicit Linked(int column = 10, int row = 11, int heading = 3) {
        t.place(1, 10, 10, 1).program.traceOn = 1;
        t.place(2, column, row, heading);
        t.battle.redo = false;
    }
    Unit& u(int n) { return t.battle.unit(n); }
    void run(const std::string& statement) { t.runStatement(1, statement); }
    TestBattle t;
};

TEST(DataLink, OnlyUnitsStandingBackToBackCanLink) {
    const struct {
        const char* name;
        int heading1, column2, row2, heading2;
        bool links;
    } cases[] = {
        {"north, partner south of it facing south", 1, 10, 11, 3, true},
        {"east, partner west of it facing west", 2, 9, 10, 4, true},
        {"south, partner north of it facing north", 3, 10, 9, 1, true},
        {"west, partner east of it facing east", 4, 11, 10, 2, true},
        {"side by side", 1, 11, 10, 1, false},
        {"nose to tail", 1, 10, 11, 1, false},
        {"partner facing the same way behind", 2, 9, 10, 2, false},
        {"nobody behind", 1, 10, 12, 3, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Linked l(c.column2, c.row2, c.heading2);
        l.u(1).heading = static_cast<int16_t>(c.heading1);
        l.u(2).fuel = 100;
        l.run("data link resource fuel 40");
        // A linked grab of 40 takes the partner's fuel from 100 to 60 and sets its heat to 31. A
        // failed grab changes neither, and both write the same event and end the turn.
        EXPECT_EQ(l.u(2).fuel, c.links ? 60 : 100);
        EXPECT_EQ(l.u(2).heat, c.links ? 31 : 0);
        EXPECT_EQ(l.t.traceTexts().back(),
                  c.links ? ">>> Data link resource grab successful!" : ">>> Data link resource grab failed!");
        EXPECT_TRUE(l.t.battle.turn.turnEnded);
        EXPECT_EQ(l.t.events(), std::vector<std::string>{"C 0 I 10 10"});
    }
}

TEST(DataLink, TheLinkWorksFromEitherSide) {
    Linked l;
    l.u(1).ammo = 10;
    // Unit 2 links from behind unit 1 and takes 5 of its 10 rounds; the heat goes to unit 1, the
    // unit taken from.
    l.t.runStatement(2, "data link resource ammo 5");
    EXPECT_EQ(l.u(1).ammo, 5);
    EXPECT_EQ(l.u(2).ammo, 35);
    EXPECT_EQ(l.u(1).heat, 31);
}

TEST(DataLink, ResourceGrabs) {
    const struct {
        const char* statement;
        int16_t fuel1, fuel2, ammo1, ammo2;
        const char* narrative;
    } cases[] = {
        {"data link resource fuel 500", 2600, 0, 30, 30,
         "Click:  0      AI #01 had a successful data link fuel 500 resource grab from AI #02"},
        {"data link resource fuel -50", 2450, 150, 30, 30,
         "Click:  0      AI #01 had a successful data link fuel -50 resource grab from AI #02"},
        {"data link resource fuel 2.5", 2502, 98, 30, 30,  // 2502.5 and 97.5, each rounded half to even
         "Click:  0      AI #01 had a successful data link fuel 2.5 resource grab from AI #02"},
        {"data link resource ammo 7", 2500, 100, 37, 23,
         "Click:  0      AI #01 had a successful data link ammo 7 resource grab from AI #02"},
        {"data link resource gold 7", 2500, 100, 30, 30,
         "Click:  0      AI #01 had a successful data link gold 7 resource grab from AI #02"},
    };
    // A grab larger than the partner's stock takes only what it has: 500 asked, 100 moved, leaving
    // 2600 and 0. A negative amount gives instead. An unknown resource moves nothing yet is
    // narrated as successful, with the amount as written.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.statement);
        Linked l;
        l.u(2).fuel = 100;
        l.run(c.statement);
        EXPECT_EQ(l.u(1).fuel, c.fuel1);
        EXPECT_EQ(l.u(2).fuel, c.fuel2);
        EXPECT_EQ(l.u(1).ammo, c.ammo1);
        EXPECT_EQ(l.u(2).ammo, c.ammo2);
        EXPECT_EQ(l.u(2).heat, 31);  // whatever was taken
        EXPECT_EQ(l.t.narrativeLines(), std::vector<std::string>{c.narrative});
        EXPECT_EQ(l.t.battle.turn.statementStatus, kRecognised);
    }
}

TEST(DataLink, AnAmountThatIsNotANumberFailsTheStatement) {
    Linked l;
    // "lots" is no number, so nothing moves and the statement is traced as a fatal error.
    l.run("data link resource fuel lots");
    EXPECT_EQ(l.u(1).fuel, 2500);
    EXPECT_EQ(l.t.traceTexts().back(), "AI #01 Fatal error >> data link resource fuel lots");
}

// Fuel and ammunition are 16-bit figures. A grab that would carry one past
// 32767 ends the statement where the figure overflows: the partner pays
// first, so a grab too large for the taker is lost, and one too large for the
// partner moves nothing.
TEST(DataLink, AGrabPastTheLargestFigureEndsTheStatementWhereItOverflows) {
    const struct {
        const char* statement;
        int16_t fuel1, fuel2, ammo1, ammo2;  // before the grab
        int16_t fuel1After, fuel2After, ammo1After, ammo2After;
    } cases[] = {
        {"data link resource fuel 30000", 30000, 30000, 30, 30, 30000, 0, 30, 30},
        {"data link resource ammo 32767", 2500, 2500, 99, 32767, 2500, 2500, 99, 0},
        {"data link resource fuel -40000", 2500, 100, 30, 30, 2500, 100, 30, 30},
    };
    // In the third case the partner would gain 40000, so its own figure overflows first and
    // nothing moves at all.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.statement);
        Linked l;
        l.u(1).fuel = c.fuel1;
        l.u(2).fuel = c.fuel2;
        l.u(1).ammo = c.ammo1;
        l.u(2).ammo = c.ammo2;
        l.run(c.statement);
        EXPECT_EQ(l.u(1).fuel, c.fuel1After);
        EXPECT_EQ(l.u(2).fuel, c.fuel2After);
        EXPECT_EQ(l.u(1).ammo, c.ammo1After);
        EXPECT_EQ(l.u(2).ammo, c.ammo2After);
        EXPECT_EQ(l.t.traceTexts().back(), std::string("AI #01 Fatal error >> ") + c.statement);
        EXPECT_TRUE(l.t.narrativeLines().empty());
        EXPECT_EQ(l.u(2).heat, 0);  // the link did not complete
    }
}

TEST(DataLink, CommandInsertionReplacesThePartnersNextLine) {
    Linked l;
    l.t.setProgram(2, {"lay mines on", "beep", "beep"});
    l.u(2).program.programCounter = 2;
    l.run("data link command move forward");
    EXPECT_EQ(l.t.battle.program(2).line(2), " move forward");
    EXPECT_EQ(l.t.battle.program(2).line(3), "beep");
    EXPECT_EQ(l.u(2).heat, 31);
    EXPECT_TRUE(l.t.battle.redo);
    EXPECT_EQ(l.t.narrativeLines(),
              std::vector<std::string>{"Click:  0      AI #01 had a successful data link command insertion into AI #02"});
    EXPECT_EQ(l.t.traceTexts().back(), ">>> Data link command insertion successful!");
}

TEST(DataLink, AnInsertedEmptyStatementIsSkippedByThePartner) {
    Linked l;
    l.t.setProgram(2, {"beep", "lay mines on"});
    l.run("data link command");
    EXPECT_EQ(l.t.battle.program(2).line(1), "");
    l.t.runTurn(2);
    EXPECT_EQ(l.u(2).layingMines, 1);
}

TEST(DataLink, TheInsertedStatementCarriesTheLinkersValues) {
    Linked l;
    l.t.setProgram(1, {"data link command assign v1 ~v2"});
    l.u(1).program.variables[2] = "Go";
    l.t.setProgram(2, {"beep"});
    l.t.runTurn(1);
    // The statement is substituted with the linker's variables before insertion, and the value
    // "Go" arrives lowercased.
    EXPECT_EQ(l.t.battle.program(2).line(1), " assign v1 go");
}

TEST(DataLink, AStatementReachingForTraceOrPasswordDoesNothing) {
    for (const char* statement : {"data link command debug on", "data link command password x"}) {
        SCOPED_TRACE(statement);
        Linked l;
        l.t.setProgram(2, {"beep"});
        l.run(statement);
        // Neither form reaches the partner: no event is written, the partner's line and heat stay
        // as they were, and the turn goes on.
        EXPECT_TRUE(l.t.events().empty());
        EXPECT_EQ(l.t.battle.program(2).line(1), "beep");
        EXPECT_EQ(l.u(2).heat, 0);
        EXPECT_FALSE(l.t.battle.turn.turnEnded);
    }
}

TEST(DataLink, WithTheShieldUpTheLinkFails) {
    const struct {
        const char* statement;
        const char* message;
    } cases[] = {
        {"data link command beep", ">>> Data link command insertion failed! Shield up"},
        {"data link resource fuel 5", ">>> Data link resource grab failed! Shield up"},
    };
    for (const auto& c : cases) {
        Linked l;
        l.u(1).shield = 1;
        // With the linker's shield up, each form traces its own failure message, sets no heat and
        // still ends the turn.
        l.run(c.statement);
        EXPECT_EQ(l.t.traceTexts().back(), c.message);
        EXPECT_EQ(l.u(2).heat, 0);
        EXPECT_TRUE(l.t.battle.turn.turnEnded);
    }
}

TEST(DataLink, AnUnknownFormWritesTheEventAndIsNotRecognised) {
    Linked l;
    l.run("data link everything");
    // The unknown form still writes the link event, but it is traced as unrecognised and the turn
    // goes on.
    EXPECT_EQ(l.t.events(), std::vector<std::string>{"C 0 I 10 10"});
    EXPECT_EQ(l.t.traceTexts().back(), "??? Unrecognized command ??? >>> data link everything");
    EXPECT_FALSE(l.t.battle.turn.turnEnded);
}

}  // namespace
}  // namespace zentrik::test
