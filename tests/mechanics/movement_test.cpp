/*
 * Tests moveCommand and turnCommand on a one-unit battle built by MoveArena. Each test places unit
 * 1 by column, row and heading, sets cells, fuel, ammo or damage, runs one command, and checks the
 * results: the unit's pixel position (17 per column, 15 per row), the grid cells, fuel,
 * battle.count, whether the turn ended, and the events, narrative, paints and sounds recorded.
 * Cell value 1 marks where the unit stands; the tests use 30 for a flag and 40 for a mine. A
 * command that cannot finish throws StatementFailure and keeps what it had already changed.
 */
#include "mechanics/movement.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/test_battle.h"

namespace zentrik::test {
namespace {

using Lines = std::vector<std::string>;

// A battle with one unit at column 10, row 10 and the movement tables set:
// a mine does 10 x 0.25 = 2.5 -> 2 damage; an overload 10 x 0.35 gives 3,
// because the factor is a 32-bit real just below 0.35.
struct MoveArena : TestBattle {
    // The tests below use slot 1 of the damage and burn tables for mines and slot 7 for flag
    // overloads; pointsAward[20] gives the 50 points a repairing flag scores, ammoCost[2] is the
    // round a laid mine costs, and soundOn lets host.sounds record sounds.
    MoveArena() {
        params.damageFactor[1] = 0.25f;
        params.damageFactor[7] = 0.35f;
        params.burnIncrease[1] = 2;
        params.burnIncrease[7] = 3;
        params.pointsAward[20] = 50;
        params.ammoCost[2] = 1;
        battle.settings.soundOn = true;
    }
    Unit& u() { return battle.unit(1); }
    void move(bool forward) { moveCommand(as(1), forward); }
};

// As the cases show, headings 1 to 4 step forward to row−1, column+1, row+1 and column−1; moving
// backward goes the opposite way.
struct StepCase {
    int heading;
    bool forward;
    int column, row;  // where the unit ends up
    std::string event;
};

class MoveIntoOpenGround : public ::testing::TestWithParam<StepCase> {};

TEST_P(MoveIntoOpenGround, TakesOneWholeCellAndRecordsTheCellLeft) {
    const StepCase& c = GetParam();
    MoveArena t;
    t.place(1, 10, 10, c.heading);
    t.battle.count = 7;
    t.move(c.forward);
    EXPECT_EQ(t.u().x, c.column * 17);
    EXPECT_EQ(t.u().y, c.row * 15);
    EXPECT_EQ(t.cellAt(10, 10), 0);
    EXPECT_EQ(t.cellAt(c.column, c.row), 1);
    // A step costs one fuel from the 2500 a placed unit starts with, and it resets battle.count
    // from 7 to 0.
    EXPECT_EQ(t.u().fuel, 2499);
    EXPECT_EQ(t.u().bumpedBarrier, 0);
    EXPECT_EQ(t.battle.count, 0);
    EXPECT_TRUE(t.battle.turn.turnEnded);
    EXPECT_EQ(t.events(), Lines{c.event});
}

INSTANTIATE_TEST_SUITE_P(Headings, MoveIntoOpenGround,
                         ::testing::Values(StepCase{1, true, 10, 9, "C 0 F 10 10"},
                                           StepCase{2, true, 11, 10, "C 0 F 10 10"},
                                           StepCase{3, true, 10, 11, "C 0 F 10 10"},
                                           StepCase{4, true, 9, 10, "C 0 F 10 10"},
                                           StepCase{1, false, 10, 11, "C 0 T 10 10"},
                                           StepCase{2, false, 9, 10, "C 0 T 10 10"},
                                           StepCase{3, false, 10, 9, "C 0 T 10 10"},
                                           StepCase{4, false, 11, 10, "C 0 T 10 10"}));

// px 170 is column 10 × 17; py is row 10's 150 less 7, roughly half of a 15-pixel row toward row
// 9, the cell moved into.
TEST(Movement, HalfWayPictureIsPaintedBetweenTheTwoCells) {
    MoveArena t;
    t.battle.settings.mode3D = false;
    t.place(1, 10, 10, 1);
    t.move(true);
    ASSERT_EQ(t.host.paints.size(), 2u);
    EXPECT_EQ(t.host.paints[0].picId, 22);  // shield down, first animation phase, facing north
    EXPECT_EQ(t.host.paints[0].px, 170);
    EXPECT_EQ(t.host.paints[0].py, 150 - 7);
    EXPECT_EQ(t.host.paints[1].picId, 16);  // the marked unit's marker
}

class BlockedMove : public ::testing::TestWithParam<int16_t> {};

// Whatever value blocks the step, the unit stays at x = 170 with its cell still 1, the bump flag
// is set, fuel and count are spent and the turn ends; even when laying mines, it lays none.
TEST_P(BlockedMove, SpendsFuelEndsTurnAndChangesNothingElse) {
    MoveArena t;
    t.place(1, 10, 10, 2);
    t.u().layingMines = 1;
    t.u().ammo = 5;
    t.setCell(11, 10, GetParam());
    t.battle.count = 7;
    t.move(true);
    EXPECT_EQ(t.u().x, 170);
    EXPECT_EQ(t.cellAt(10, 10), 1);
    EXPECT_EQ(t.cellAt(11, 10), GetParam());
    EXPECT_EQ(t.u().bumpedBarrier, 1);
    EXPECT_EQ(t.u().fuel, 2499);
    EXPECT_EQ(t.u().ammo, 5);  // no mine round charged
    EXPECT_EQ(t.battle.count, 0);
    EXPECT_TRUE(t.battle.turn.turnEnded);
    EXPECT_TRUE(t.events().empty());
}

INSTANTIATE_TEST_SUITE_P(Obstacles, BlockedMove, ::testing::Values<int16_t>(20, 50, 2, 45));

TEST(Movement, NextMoveClearsTheBumpFlag) {
    MoveArena t;
    t.place(1, 10, 10, 2);
    t.u().bumpedBarrier = 1;
    t.move(true);
    EXPECT_EQ(t.u().bumpedBarrier, 0);
}

// With no fuel, nothing happens: the target cell stays 0, count stays 7 and the turn goes on.
TEST(Movement, MoveWithoutFuelDoesNothingAndLeavesTheTurnRunning) {
    MoveArena t;
    t.place(1, 10, 10, 2).fuel = 0;
    t.battle.count = 7;
    t.move(true);
    EXPECT_EQ(t.cellAt(11, 10), 0);
    EXPECT_EQ(t.u().fuel, 0);
    EXPECT_EQ(t.battle.count, 7);
    EXPECT_FALSE(t.battle.turn.turnEnded);
    EXPECT_TRUE(t.events().empty());
}

struct MineLayingCase {
    int16_t ammo, ammoCost;
    int16_t target;  // what the unit steps onto
    int16_t cellLeft, ammoAfter;
    Lines events;
};

class MineLaying : public ::testing::TestWithParam<MineLayingCase> {};

// The unit steps east from (10,10) to (11,10); cellLeft is what (10,10) holds afterwards.
TEST_P(MineLaying, LaysAMineOnlyWithTwoRoundsAndAlwaysChargesOne) {
    const MineLayingCase& c = GetParam();
    MoveArena t;
    t.place(1, 10, 10, 2);
    t.u().layingMines = 1;
    t.u().ammo = c.ammo;
    t.u().damage = 1;  // a flag then repairs instead of overloading
    t.params.ammoCost[2] = c.ammoCost;
    t.setCell(11, 10, c.target);
    t.move(true);
    EXPECT_EQ(t.cellAt(10, 10), c.cellLeft);
    EXPECT_EQ(t.cellAt(11, 10), 1);
    EXPECT_EQ(t.u().ammo, c.ammoAfter);
    EXPECT_EQ(t.events(), c.events);
}

// With 1 round, at cost 1 or 3, no mine is laid and ammo ends at 0. With 2 rounds, the cell left
// becomes 40 and 1 round remains. A flag raises 2 to 32 before the round takes it to 31, and
// stepping onto a mine still lays the new one.
INSTANTIATE_TEST_SUITE_P(
    Cases, MineLaying,
    ::testing::Values(MineLayingCase{1, 1, 0, 0, 0, {"C 0 F 10 10"}}, MineLayingCase{1, 3, 0, 0, 0, {"C 0 F 10 10"}},
                      MineLayingCase{2, 1, 0, 40, 1, {"C 0 F 10 10", "C 0 B 10 10"}},
                      // A flag gives its ammunition before the step's mine round is charged.
                      MineLayingCase{2, 1, 30, 40, 31, {"C 0 F 10 10", "F 0 D 11 10", "C 0 B 10 10"}},
                      MineLayingCase{2, 1, 40, 40, 1, {"C 0 F 10 10", "B 0 F 11 10", "C 0 B 10 10", "E 0 S 11 10"}}));

// A damaged unit is repaired to 0 and gets ammo 60, fuel 2500 − 1 + 350 and the 50 points of
// pointsAward[20], with sound 3.
TEST(Movement, DamagedUnitTakingAFlagIsRepairedAndSupplied) {
    MoveArena t;
    t.place(1, 10, 10, 3);
    t.u().damage = 3;
    t.setCell(10, 11, 30);
    t.move(true);
    EXPECT_EQ(t.cellAt(10, 11), 1);
    EXPECT_EQ(t.u().y, 165);
    EXPECT_EQ(t.u().damage, 0);
    EXPECT_EQ(t.u().ammo, 60);
    EXPECT_EQ(t.u().fuel, 2500 - 1 + 350);
    EXPECT_EQ(t.u().score, 50);
    EXPECT_EQ(t.narrativeLines(),
              Lines{"Click:  0      AI #01 takes a flag giving it extra fuel, ammo and complete repairs!"});
    EXPECT_EQ(t.events(), (Lines{"C 0 F 10 10", "F 0 D 10 11"}));
    EXPECT_EQ(t.host.sounds, std::vector<int>{3});
}

// With no damage, the flag costs 3 damage (10 × 0.35) and gives no fuel, ammo or score; the events
// then end with an "E" line as a mine's do.
TEST(Movement, UndamagedUnitTakingAFlagIsOverloaded) {
    MoveArena t;
    t.place(1, 10, 10, 3);
    t.setCell(10, 11, 30);
    t.move(true);
    EXPECT_EQ(t.u().damage, 3);
    EXPECT_EQ(t.u().burn, 4);
    EXPECT_EQ(t.u().ammo, 30);
    EXPECT_EQ(t.u().fuel, 2499);
    EXPECT_EQ(t.u().score, 0);
    EXPECT_EQ(t.narrativeLines(),
              Lines{"Click:  0      AI #01 takes flag at full power overloading all systems doing 3 damage!"});
    EXPECT_EQ(t.events(), (Lines{"C 0 F 10 10", "F 0 D 10 11", "E 0 S 10 11"}));
}

// 32600 − 1 leaves 32599, and adding the flag's 350 would give 32949, which throws. The step,
// repair and ammo already applied stay, along with one narrative line and two events, but no score
// is given.
TEST(Movement, FlagFuelOverflowAbandonsTheRestOfTheStepKeepingWhatWasDone) {
    MoveArena t;
    t.place(1, 10, 10, 3);
    t.u().fuel = 32600;
    t.u().damage = 3;
    t.setCell(10, 11, 30);
    EXPECT_THROW(t.move(true), StatementFailure);
    EXPECT_EQ(t.cellAt(10, 10), 0);
    EXPECT_EQ(t.cellAt(10, 11), 1);
    EXPECT_EQ(t.u().damage, 0);
    EXPECT_EQ(t.u().ammo, 60);
    EXPECT_EQ(t.u().fuel, 32599);
    EXPECT_EQ(t.u().score, 0);
    EXPECT_EQ(t.narrativeLines().size(), 1u);
    EXPECT_EQ(t.events().size(), 2u);
}

struct MineCase {
    int heading;
    bool forward;
    std::string message;
};

class MineUnderfoot : public ::testing::TestWithParam<MineCase> {};

TEST_P(MineUnderfoot, ExplodesAndIsGone) {
    const MineCase& c = GetParam();
    MoveArena t;
    t.place(1, 10, 10, c.heading);
    // headingStep gives the forward offset; moving backward negates both parts.
    const Offset h = headingStep(c.heading);
    const Offset dir = c.forward ? h : Offset{-h.dc, -h.dr};
    const int col = 10 + dir.dc, row = 10 + dir.dr;
    t.setCell(col, row, 40);
    t.move(c.forward);
    EXPECT_EQ(t.cellAt(col, row), 1);
    EXPECT_EQ(t.cellAt(10, 10), 0);
    EXPECT_EQ(t.u().damage, 2);
    EXPECT_EQ(t.u().burn, 3);
    EXPECT_EQ(t.narrativeLines(), Lines{"Click:  0      AI #01" + c.message + "2 damage!"});
    // A column below 10 is followed by two spaces, so column 9, row 10 gives "9  10"; larger
    // columns take one space.
    const std::string mineCell = std::to_string(col) + (col < 10 ? "  " : " ") + std::to_string(row);
    EXPECT_EQ(t.events(), (Lines{std::string(c.forward ? "C 0 F 10 10" : "C 0 T 10 10"), "B 0 F " + mineCell,
                                 "E 0 S " + mineCell}));
    EXPECT_EQ(t.host.sounds, std::vector<int>{2});
}

INSTANTIATE_TEST_SUITE_P(Directions, MineUnderfoot,
                         ::testing::Values(MineCase{2, true, " rolls over a mine taking "},
                                           MineCase{4, true, " rolls over a mine taking "},
                                           MineCase{1, false, " backs over a mine taking "},
                                           MineCase{2, false, " backs over a mine taking "},
                                           MineCase{3, false, " backs over a mine taking "},
                                           MineCase{4, false, " backs over on a mine taking "}));

// Fuel, count and turn end are applied before the throw; ammo stays 30, no mine is laid, and the
// unit's cell is still 1.
TEST(Movement, TargetOutsideTheGridAbandonsTheMoveAfterFuelCountAndTurn) {
    MoveArena t;
    t.place(1, 5, 0, 1);  // on the border row, facing off the grid
    t.u().layingMines = 1;
    t.u().bumpedBarrier = 1;
    t.battle.count = 7;
    EXPECT_THROW(t.move(true), StatementFailure);
    EXPECT_EQ(t.u().fuel, 2499);
    EXPECT_EQ(t.battle.count, 0);
    EXPECT_TRUE(t.battle.turn.turnEnded);
    EXPECT_EQ(t.u().ammo, 30);
    EXPECT_EQ(t.cellAt(5, 0), 1);
    EXPECT_TRUE(t.events().empty());
}

// From row 31 heading south, the unit reaches row 32, at y = 32 × 15 = 480.
TEST(Movement, AnOpenBorderCellLetsAUnitOntoTheSpareRows) {
    MoveArena t;
    t.place(1, 5, 31, 3);
    t.move(true);
    EXPECT_EQ(t.cellAt(5, 32), 1);
    EXPECT_EQ(t.u().y, 32 * 15);
}

struct TurnCase {
    int heading;
    char direction;
    int newHeading, picture;
};

class Turning : public ::testing::TestWithParam<TurnCase> {};

// A quarter turn costs one fuel, ends the turn, records the direction letter as the event, and
// paints one picture.
TEST_P(Turning, TurnsAQuarterAndPaintsTheInBetweenPicture) {
    const TurnCase& c = GetParam();
    MoveArena t;
    t.battle.settings.mode3D = false;
    t.place(1, 10, 10, c.heading);
    t.battle.count = 7;
    turnCommand(t.as(1), c.direction);
    EXPECT_EQ(t.u().heading, c.newHeading);
    EXPECT_EQ(t.u().fuel, 2499);
    EXPECT_EQ(t.battle.count, 7);  // a turn is not movement
    EXPECT_TRUE(t.battle.turn.turnEnded);
    EXPECT_EQ(t.events(), Lines{std::string("C 0 ") + c.direction + " 10 10"});
    ASSERT_EQ(t.host.paints.size(), 1u);
    EXPECT_EQ(t.host.paints[0].picId, c.picture);
}

INSTANTIATE_TEST_SUITE_P(Headings, Turning,
                         ::testing::Values(TurnCase{1, 'R', 2, 38}, TurnCase{2, 'R', 3, 43}, TurnCase{3, 'R', 4, 44},
                                           TurnCase{4, 'R', 1, 45}, TurnCase{1, 'L', 4, 45}, TurnCase{2, 'L', 1, 38},
                                           TurnCase{3, 'L', 2, 43}, TurnCase{4, 'L', 3, 44}));

// Without fuel, the turn still ends, but the heading stays 1 and nothing is recorded.
TEST(Movement, TurnWithoutFuelEndsTheTurnButDoesNotTurn) {
    MoveArena t;
    t.place(1, 10, 10, 1).fuel = 0;
    turnCommand(t.as(1), 'R');
    EXPECT_TRUE(t.battle.turn.turnEnded);
    EXPECT_EQ(t.u().heading, 1);
    EXPECT_TRUE(t.events().empty());
}

}  // namespace
}  // namespace zentrik::test
