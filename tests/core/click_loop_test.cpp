/*
 * Drives the click loop over a TestBattle of units with program-less `bot.ai` files and checks
 * what a run leaves behind: the click count, unit fields, narrative lines and the battle script
 * records. Each test sets its settings first, then `run` points the script at the temp folder and
 * plays from a fresh position to the end. `scriptEvents` reads the script back, splitting the
 * records that follow the `[BATTLE]` header.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "core/click_loop.h"
#include "support/test_battle.h"

namespace zentrik::test {
namespace {

// With no watcher, the click loop runs from the first click to the results.
void runToEnd(Battle& battle) {
    // A default-constructed position starts the loop at its first click; `runClicks` returns once
    // an end test stops the battle.
    ClickLoopPosition at;
    runClicks(battle, at);
}

// A battle of units that do nothing (their programs have no statement), run
// through the click loop until an end test stops it.
class ClickLoop : public ::testing::Test {
protected:
    TestBattle t;
    void addUnits(int count) {
        // Units are numbered from 1 and placed three cells apart on row 5, so unit 1 stands at x 3
        // and unit 2 at x 6.
        for (int n = 1; n <= count; ++n) {
            t.place(n, 3 * n, 5, 1);
            t.battle.unit(n).aiFile = "bot.ai";
        }
        // The count is set after placing, narrowed to the int16_t field; the tests pass only 1 or
        // 2.
        t.battle.unitCount = static_cast<int16_t>(count);
    }
    void run() {
        // The script must be named before the run so that `scriptEvents` can read it back
        // afterwards.
        t.battle.scriptPath = t.dir.path() / "3DBattle.dat";
        runToEnd(t.battle);
    }
    std::vector<std::string> scriptEvents() {
        std::string text = readFile(t.dir.path() / "3DBattle.dat");
        std::vector<std::string> out;
        std::size_t at = text.find("[BATTLE]\r\n");
        // 10 is the length of "[BATTLE]\r\n", so pos starts at the first record.
        std::size_t pos = at + 10;
        while (pos < text.size()) {
            std::size_t end = text.find("\r\n", pos);
            out.push_back(text.substr(pos, end - pos));
            // Skips the two-byte CRLF separator to the next record.
            pos = end + 2;
        }
        return out;
    }
    bool narrativeHas(const std::string& part) {
        return t.battle.narrative.find(part) != std::string::npos;
    }
};

// The count is 1, not 0: the lone unit's end test stops the battle only after a click has been
// played.
TEST_F(ClickLoop, OneUnitBattleEndsAfterItsFirstClick) {
    addUnits(1);
    run();
    EXPECT_EQ(t.battle.clickCount, 1);
}

TEST_F(ClickLoop, FriendsAloneEndTheBattleUnlessIffIsDisabledByTournamentOptions) {
    // Slots 1 and 2 both belong to army 1, so the two placed units are friends and end the battle
    // after click 1.
    t.battle.roster.armyOf = {1, 1, 3, 4, 5, 1, 2, 3, 4, 5};
    addUnits(2);
    run();
    EXPECT_EQ(t.battle.clickCount, 1);

    TestBattle u;
    u.battle.roster.armyOf = {1, 1, 3, 4, 5, 1, 2, 3, 4, 5};
    // Disabling IFF under tournament options stops friends from ending it, so the click limit of 3
    // does.
    u.battle.settings.disableIff = true;
    u.battle.settings.tournamentOptions = true;
    u.battle.settings.clickLimit = 3;
    for (int n = 1; n <= 2; ++n) u.place(n, 3 * n, 5, 1);
    u.battle.unitCount = 2;
    runToEnd(u.battle);
    EXPECT_EQ(u.battle.clickCount, 3);
}

TEST_F(ClickLoop, ClickLimitAppliesOnlyWithTournamentOptions) {
    addUnits(2);
    // The limit of 5 is honoured here because tournament options are on.
    t.battle.settings.clickLimit = 5;
    t.battle.settings.tournamentOptions = true;
    run();
    EXPECT_EQ(t.battle.clickCount, 5);

    TestBattle u;
    u.battle.settings.clickLimit = 5;
    u.battle.settings.tournamentOptions = false;
    // Without tournament options the limit of 5 is ignored and only the no-movement rule ends the
    // battle, at click 101.
    u.battle.settings.endWhenNoMovement = true;
    for (int n = 1; n <= 2; ++n) u.place(n, 3 * n, 5, 1);
    u.battle.unitCount = 2;
    runToEnd(u.battle);
    EXPECT_EQ(u.battle.clickCount, 101);
}

TEST_F(ClickLoop, NoMovementForAHundredClicksZeroesFuelInClick101) {
    addUnits(2);
    t.battle.settings.endWhenNoMovement = true;
    run();
    EXPECT_EQ(t.battle.clickCount, 101);
    // Fuel is zeroed at the close of click 100, and unit 1 stops in click 101, which gives the
    // count of 101.
    EXPECT_TRUE(narrativeHas("Click:  100    No movement detected, fuel levels have been zeroed to force end of battle.\r\n"));
    EXPECT_TRUE(narrativeHas("Click:  101    AI #01 runs out of fuel and sputters to a stop awaiting possible doom!\r\n"));
    EXPECT_EQ(t.battle.unit(1).fuel, 0);
}

TEST_F(ClickLoop, NodePaysEveryClickButAnnouncesOnce) {
    t.battle.settings.nodePoints = 10;
    t.battle.settings.nodeFuel = 5;
    t.battle.settings.clickLimit = 3;
    addUnits(2);
    // The node at (3,5) is unit 1's cell, so unit 1 enters it at click 0.
    t.battle.arena.nodeX = 3;
    t.battle.arena.nodeY = 5;
    run();
    EXPECT_EQ(t.battle.clickCount, 3);
    // Score after the health points: 3 clicks x 10 + 10 x 50 - burn 1.
    EXPECT_EQ(t.battle.unit(1).score, 30 + 500 - 1);
    std::string n = t.battle.narrative;
    std::size_t first = n.find("moves into the strategy node! ");
    ASSERT_NE(first, std::string::npos);
    // A second search that starts past the first match must fail: the points are paid on each of
    // the 3 clicks but announced only once.
    EXPECT_EQ(n.find("moves into the strategy node! ", first + 1), std::string::npos);
    EXPECT_TRUE(narrativeHas("Click:  0      AI #01 moves into the strategy node! \r\n"));
}

TEST_F(ClickLoop, TenClickChargeAndStatusAndClickRecords) {
    t.params.fuelCost[2] = 7;
    t.battle.settings.clickLimit = 10;
    addUnits(2);
    run();
    // Over ten clicks fuelCost[2] is charged once, so 2500 becomes 2493.
    EXPECT_EQ(t.battle.unit(1).fuel, 2500 - 7);
    EXPECT_EQ(t.battle.unit(3).fuel, 0);  // vacant numbers are charged too, then clamped
    auto ev = scriptEvents();
    // Unit 1's status after its turn, then unit 2's, then the end of the click.
    const std::vector<std::string> firstClick = {
        "S 0 S 0  0", "S 0 D 0  0", "S 0 F 0  2500", "S 0 A 0  30", "S 0 B 0  1", "S 0 H 0  0",
        "S 1 S 0  0", "S 1 D 0  0", "S 1 F 0  2500", "S 1 A 0  30", "S 1 B 0  1", "S 1 H 0  0",
        "T 2 C 0  1"};
    ASSERT_GE(ev.size(), firstClick.size());
    // Six status records for each of the 2 units, then the click-end record, make 13 in all.
    EXPECT_EQ(std::vector<std::string>(ev.begin(), ev.begin() + 13), firstClick);
    // The click-end record for click 10 appears exactly once.
    EXPECT_EQ(std::count(ev.begin(), ev.end(), std::string("T 2 C 0  10")), 1);
}

TEST_F(ClickLoop, NarrativeStartsWithTheHeading) {
    addUnits(1);
    run();
    const std::string heading =
        "\r\nZentrik (Quorvane) - Battle results and narrative:\r\n" + std::string(116, '_') + "\r\n";
    EXPECT_NE(t.battle.narrative.find(heading), std::string::npos);
}

TEST_F(ClickLoop, ResetsUnitsAndGivesVacantNumbersTheirCodes) {
    addUnits(2);
    t.battle.unit(1).score = 99;
    t.battle.unit(1).heat = 5;
    t.battle.settings.clickLimit = 1;
    run();
    EXPECT_EQ(t.battle.unit(1).iffCode, "ARMY_1");
    EXPECT_EQ(t.battle.unit(2).iffCode, "ARMY_2");
    // Vacant numbers 3 and 10 get fixed codes rather than ARMY_n.
    EXPECT_EQ(t.battle.unit(3).iffCode, "333");
    EXPECT_EQ(t.battle.unit(10).iffCode, "AAA");
    EXPECT_EQ(t.battle.unit(3).outOfBattle, 1);
    EXPECT_EQ(t.battle.unit(3).damage, 0);
    EXPECT_EQ(t.battle.unit(3).burn, 1);
    // The run resets the heat of 5 set before it to 0.
    EXPECT_EQ(t.battle.unit(1).heat, 0);
    EXPECT_TRUE(t.battle.settings.endOnQueenDeath);
}

}  // namespace
}  // namespace zentrik::test
