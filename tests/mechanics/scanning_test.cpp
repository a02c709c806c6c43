/*
 * Tests how scanner turns unit 1's current statement into a one-word scanResult, one S event and a
 * statement count, and how findNearestUnit picks cscanHit. ScanArena places unit 1 at column 10,
 * row 10, unit 2 as its enemy and unit 3, given the ARMY_1 code, as its friend. Units 2 and 3 are
 * parked on cleared cells far away until put moves one into view. Each scan call sets
 * battle.turn.currentStatement and runs scanner, and scanResult persists between calls, which some
 * tests rely on. The NearestUnit cases set cscanMode and a stale cscanHit of 9 before searching.
 */
#include "mechanics/scanning.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "support/test_battle.h"

namespace zentrik::test {
namespace {

using Lines = std::vector<std::string>;

// A cell to fill: column, row and the code written there; a code that is a unit number also moves
// that unit.
struct Cell {
    int column, row;
    int16_t code;
};

// Unit 1 scans from column 10, row 10. Unit 2 is its enemy and unit 3 its
// friend; each stands where a case puts it, or off the field.
struct ScanArena : TestBattle {
    // The cells of units 2 and 3 are cleared right after placing them, so scans see nothing of
    // them until a case puts their code on the grid.
    explicit ScanArena(int heading = 1) {
        place(1, 10, 10, heading);
        place(2, 30, 20, 1);
        place(3, 30, 25, 1).iffCode = "ARMY_1";
        setCell(30, 20, 0);
        setCell(30, 25, 0);
    }
    void put(const Cell& c) {
        setCell(c.column, c.row, c.code);
        // Unit codes also move the unit's x and y to that cell, 17 per column and 15 per row, so
        // its position agrees with the grid.
        if (cell::isUnit(c.code)) {
            battle.unit(c.code).x = static_cast<int16_t>(c.column * 17);
            battle.unit(c.code).y = static_cast<int16_t>(c.row * 15);
        }
    }
    // Returns whatever unit 1 is left holding, including an older result if scanner did not
    // replace it.
    std::string scan(const std::string& statement) {
        battle.turn.currentStatement = statement;
        scanner(as(1));
        return battle.unit(1).scanResult;
    }
};

struct ScanCase {
    std::string name;
    std::string statement;
    int heading;
    std::vector<Cell> cells;
    std::string word;
    std::string event;
};

class ScanCommands : public ::testing::TestWithParam<ScanCase> {};

// Every recognised scan adds 2 to statementsThisTurn and leaves the turn open.
TEST_P(ScanCommands, ReportOneWordAndOneEvent) {
    const ScanCase& c = GetParam();
    ScanArena t(c.heading);
    for (const Cell& cell : c.cells) t.put(cell);
    EXPECT_EQ(t.scan(c.statement), c.word);
    EXPECT_EQ(t.events(), Lines{c.event});
    EXPECT_EQ(t.battle.turn.statementsThisTurn, 2);
    EXPECT_FALSE(t.battle.turn.turnEnded);
}

// Unit 2 directly north and unit 3 directly south of the scanner.
const Cell kNorthEnemy{10, 9, 2}, kSouthFriend{10, 11, 3};

// Positions number the eight neighbours clockwise from 1 north, with 3 east and 7 west. A relative
// scan adds twice (heading - 1) and wraps past 8, so relative 5 facing west (heading 4) gives 5 +
// 6 = 11, which is position 3. The event's last field is the position read and 0 for other scans;
// 9 is recorded but reads nothing, and a letter reads as 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScanCommands,
    ::testing::Values(
        // Perimeter: units beat terrain, the last unit in compass order decides, mine > flag > barrier.
        ScanCase{"PerimeterEnemyNorthFriendSouth", "scan perimeter", 1, {kNorthEnemy, kSouthFriend}, "friend", "C 0 S 1  0"},
        ScanCase{"PerimeterFriendNorthEnemySouth", "scan perimeter", 1, {{10, 9, 3}, {10, 11, 2}}, "enemy", "C 0 S 1  0"},
        ScanCase{"PerimeterBarrierAndMine", "scan perimeter", 1, {{9, 11, 40}, {11, 9, 20}}, "mine", "C 0 S 1  0"},
        ScanCase{"PerimeterMineAndFlag", "scan perimeter", 1, {{9, 9, 40}, {11, 11, 30}}, "mine", "C 0 S 1  0"},
        ScanCase{"PerimeterFlagAndBarrier", "scan perimeter", 1, {{9, 9, 30}, {11, 11, 20}}, "flag", "C 0 S 1  0"},
        ScanCase{"PerimeterMineAndEnemy", "scan perimeter", 1, {{9, 9, 2}, {11, 11, 40}}, "enemy", "C 0 S 1  0"},
        ScanCase{"PerimeterTreesOnly", "scan perimeter", 1, {{9, 9, 50}, {11, 10, 50}}, "nothing", "C 0 S 1  0"},
        ScanCase{"PerimeterEmpty", "scan perimeter", 1, {}, "nothing", "C 0 S 1  0"},
        // Cross and corner scans see only their four cells.
        ScanCase{"CrossMissesTheCorner", "cross scan", 1, {{11, 9, 2}}, "nothing", "C 0 S 4  0"},
        ScanCase{"CornerSeesTheCorner", "corner scan", 1, {{11, 9, 2}}, "enemy", "C 0 S 5  0"},
        ScanCase{"CrossMineBeatsBarrier", "cross scan", 1, {{10, 11, 40}, {11, 10, 20}}, "mine", "C 0 S 4  0"},
        // Position and relative scans read one cell; trees give no word.
        ScanCase{"PositionEast", "scan position 3", 1, {{11, 10, 30}}, "flag", "C 0 S 2  3"},
        ScanCase{"PositionTree", "scan position 1", 1, {{10, 9, 50}}, "nothing", "C 0 S 2  1"},
        ScanCase{"PositionNine", "scan position 9", 1, {kNorthEnemy}, "nothing", "C 0 S 2  9"},
        ScanCase{"PositionLetter", "scan position x", 1, {kNorthEnemy}, "nothing", "C 0 S 2  0"},
        ScanCase{"RelativeRightFacingSouth", "scan relative 3", 3, {{9, 10, 2}}, "enemy", "C 0 S 2  7"},
        ScanCase{"RelativeAheadFacingWest", "scan relative 1", 4, {{9, 10, 40}}, "mine", "C 0 S 2  7"},
        ScanCase{"RelativeWrapsFacingWest", "scan relative 5", 4, {{11, 10, 20}}, "barrier", "C 0 S 2  3"},
        ScanCase{"GpsScan", "gps scan x 12 y 20", 1, {{12, 20, 40}}, "mine", "C 0 S 3  0"},
        ScanCase{"GpsScanOneDigit", "gps scan x 5 y 7", 1, {{5, 7, 2}}, "enemy", "C 0 S 3  0"},
        ScanCase{"GpsSpareRowIsOpen", "gps scan x 3 y 33", 1, {}, "nothing", "C 0 S 3  0"},
        // Beams: the first thing within five cells, trees included.
        ScanCase{"ForwardFirstThingWins", "scan forward", 1, {{10, 8, 20}, {10, 6, 2}}, "barrier", "C 0 S 6  0"},
        ScanCase{"ForwardTree", "scan forward", 2, {{13, 10, 50}}, "tree", "C 0 S 6  0"},
        ScanCase{"ForwardOutOfReach", "scan forward", 1, {{10, 4, 2}}, "nothing", "C 0 S 6  0"},
        ScanCase{"LongRangeBeyondFive", "long range scan", 1, {{10, 4, 2}}, "enemy", "C 0 S 9  0"},
        ScanCase{"LongRangeToTheBorder", "long range scan", 2, {}, "barrier", "C 0 S 9  0"},
        ScanCase{"LeftFacingNorthLooksWest", "scan left", 1, {{7, 10, 3}}, "friend", "C 0 S 7  0"},
        ScanCase{"LeftFacingEastLooksNorth", "scan left", 2, {{10, 6, 40}}, "mine", "C 0 S 7  0"},
        ScanCase{"RightFacingSouthLooksWest", "scan right", 3, {{6, 10, 30}}, "flag", "C 0 S 8  0"},
        ScanCase{"RightFacingWestLooksNorth", "scan right", 4, {{10, 5, 2}}, "enemy", "C 0 S 8  0"}),
    [](const ::testing::TestParamInfo<ScanCase>& p) { return p.param.name; });

// Cloaking hides nothing from scanner, unlike the enemy search in findNearestUnit.
TEST(Scanning, CloakedEnemyIsStillSeenByScans) {
    ScanArena t;
    t.put(kNorthEnemy);
    t.battle.unit(2).cloaked = -1;
    EXPECT_EQ(t.scan("scan position 1"), "enemy");
}

// Only the text from >>> onward is compared.
TEST(Scanning, ResultIsTracedForTheMarkedUnit) {
    ScanArena t;
    t.battle.unit(1).program.traceOn = 1;
    t.put(kNorthEnemy);
    t.scan("scan perimeter");
    const Lines trace = t.traceLines();
    ASSERT_EQ(trace.size(), 1u);
    EXPECT_EQ(trace[0].substr(trace[0].find(">>>")), ">>> scan identified: enemy");
}

// A non-scan statement keeps a non-empty result, turns an empty one into nothing, and costs no
// count or event; scan perimeters fails the exact match and is treated the same way.
TEST(Scanning, OtherStatementsOnlyFillAnEmptyResult) {
    ScanArena t;
    t.battle.unit(1).scanResult = "mine";
    EXPECT_EQ(t.scan("if scan found mine then"), "mine");
    t.battle.unit(1).scanResult.clear();
    EXPECT_EQ(t.scan("if scan found mine then"), "nothing");
    EXPECT_EQ(t.scan("scan perimeters"), "nothing");
    EXPECT_TRUE(t.events().empty());
    EXPECT_EQ(t.battle.turn.statementsThisTurn, 0);
}

// Column 50 is off the grid: the count is charged and the old result cleared before
// StatementFailure is thrown, and the next statement fills the empty result with nothing.
TEST(Scanning, GpsScanOutsideTheGridFailsAfterCountingAndClearing) {
    ScanArena t;
    t.battle.unit(1).scanResult = "enemy";
    EXPECT_THROW(t.scan("gps scan x 50 y 3"), StatementFailure);
    EXPECT_EQ(t.battle.unit(1).scanResult, "");
    EXPECT_EQ(t.battle.turn.statementsThisTurn, 2);
    EXPECT_TRUE(t.events().empty());
    EXPECT_EQ(t.scan("if scan found nothing then"), "nothing");
}

// In 2D the cross scan paints picture 19 on open cells only: 170 is column 10 (north and south)
// and 153 is column 9 (west), while east at 187 holds the barrier and gets nothing.
TEST(Scanning, MarkersShowOnEmptyCellsOnly) {
    ScanArena t;
    t.battle.settings.mode3D = false;
    t.put({11, 10, 20});
    t.scan("cross scan");
    std::vector<std::pair<int, int>> marked;
    for (const Paint& p : t.host.paints) marked.emplace_back(p.picId, p.px);
    EXPECT_EQ(marked, (std::vector<std::pair<int, int>>{{19, 170}, {19, 170}, {19, 153}}));
}

TEST(Scanning, ThreeScansAndOneStatementFillATurn) {
    ScanArena t;
    t.setProgram(1, {"scan perimeter", "scan forward", "cross scan", "frobnicate", "frobnicate"});
    t.runTurn(1);
    EXPECT_EQ(t.events().size(), 3u);
    EXPECT_EQ(t.battle.unit(1).program.programCounter, 5);  // line 5 waits for the next turn
}

// Mode 1 seeks enemies and mode 2 friends; units 4 and 5 are friends because the test gives them
// ARMY_1.
struct CscanCase {
    std::string name;
    int mode;
    std::vector<Cell> units;  // units 2-5 and where they stand
    int cloakedUnit;          // 0 for none
    int hit;
};

class NearestUnit : public ::testing::TestWithParam<CscanCase> {};

TEST_P(NearestUnit, FindsTheClosestQualifyingUnit) {
    const CscanCase& c = GetParam();
    TestBattle t;
    t.place(1, 10, 10, 1);
    for (const Cell& u : c.units) t.place(u.code, u.column, u.row, 1);
    t.battle.unit(4).iffCode = "ARMY_1";
    t.battle.unit(5).iffCode = "ARMY_1";
    if (c.cloakedUnit != 0) t.battle.unit(c.cloakedUnit).cloaked = -1;
    // cscanHit starts at 9, so a case expecting 0 proves the search wrote its miss instead of
    // leaving the old value.
    t.battle.cscanMode = c.mode;
    t.battle.cscanHit = 9;
    findNearestUnit(t.as(1));
    EXPECT_EQ(t.battle.cscanHit, c.hit);
}

// Unit 2 three rows north and unit 3 three rows south tie, and the lower number wins. Two columns
// count as farther than two rows. Cloaking hides enemies but not friends, and mode 3 finds
// nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, NearestUnit,
    ::testing::Values(CscanCase{"TieKeepsLowerNumber", 1, {{10, 13, 3}, {10, 7, 2}}, 0, 2},
                      CscanCase{"TwoColumnsFartherThanTwoRows", 1, {{12, 10, 2}, {10, 12, 3}}, 0, 3},
                      CscanCase{"CloakedEnemySkipped", 1, {{11, 10, 2}, {20, 20, 3}}, 2, 3},
                      CscanCase{"OnlyCloakedEnemies", 1, {{11, 10, 2}}, 2, 0},
                      CscanCase{"FriendsAreNotEnemies", 1, {{11, 10, 4}, {20, 20, 2}}, 0, 2},
                      CscanCase{"CloakedFriendFound", 2, {{11, 10, 4}, {12, 10, 5}, {10, 11, 2}}, 4, 4},
                      CscanCase{"NoFriend", 2, {{11, 10, 2}}, 0, 0},
                      CscanCase{"UnknownMode", 3, {{11, 10, 2}}, 0, 0}),
    [](const ::testing::TestParamInfo<CscanCase>& p) { return p.param.name; });

// Unit 2 is adjacent but out of battle, so the search settles on unit 3 ten columns away.
TEST(Scanning, CscanSkipsUnitsOutOfBattle) {
    TestBattle t;
    t.place(1, 10, 10, 1);
    t.place(2, 11, 10, 1).outOfBattle = 1;
    t.place(3, 20, 10, 1);
    t.battle.cscanMode = 1;
    findNearestUnit(t.as(1));
    EXPECT_EQ(t.battle.cscanHit, 3);
}

}  // namespace
}  // namespace zentrik::test
