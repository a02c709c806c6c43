/*
 * Tests the results stage. `resultsLine` formats one place line. `battleResults` scores a finished
 * battle's units, ranks them, puts the place lines before the click narrative, sends final scores
 * to the script and counts down the summary button's caption. `cancelBattle` ends a run. The
 * Scoring fixture places three units with their own program names and a maxDamage of 10. Most
 * tests turn blood mode on, so health points are left out and the scores set by hand are ranked as
 * they stand.
 */
#include <gtest/gtest.h>

#include "core/click_loop.h"
#include "core/results.h"
#include "support/test_battle.h"

namespace zentrik::test {
namespace {

TEST(ResultsLine, FieldsAreLeftAlignedPaddedAndCut) {
    // The name is cut to 12 characters ("#01 Hunter-Ki"), each field is left-aligned and padded,
    // and the line ends with 22 spaces.
    EXPECT_EQ(resultsLine("1st Place      ", "#01 Hunter-Killer", 3, 2410, 463, 900, "A. Player"),
              "1st Place      #01 Hunter-Ki Damage:3    Fuel:2410     Score: 463       Team: 900      A. Player" +
                  std::string(22, ' '));
}

// A finished battle's units, set up directly, then scored.
class Scoring : public ::testing::Test {
protected:
    TestBattle t;
    void SetUp() override {
        t.battle.settings.maxDamage = 10;
        for (int n = 1; n <= 3; ++n) {
            t.place(n, 2 + n, 5, 1);
            t.battle.unit(n).aiFile = "bot" + std::to_string(n) + ".ai";
        }
        t.battle.unitCount = 3;
    }
    std::vector<std::string> resultLines() {
        std::vector<std::string> lines = t.narrativeLines();
        std::vector<std::string> out;
        for (const std::string& l : lines)
            if (l.find(" Place ") != std::string::npos) out.push_back(l);
        return out;
    }
};

TEST_F(Scoring, HealthPointsAreAddedUnlessBloodMode) {
    Unit& u = t.battle.unit(1);
    u.damage = 3;
    u.burn = 7;
    u.score = 120;
    battleResults(t.battle);
    // The health points are (maxDamage 10 - damage 3) x 50 = 350, and burn 7 is subtracted.
    EXPECT_EQ(u.score, 120 + 350 - 7);

    TestBattle blood;
    blood.battle.settings.bloodMode = true;
    blood.place(1, 3, 3, 1).score = 120;
    blood.battle.unit(1).aiFile = "x.ai";
    battleResults(blood.battle);
    // In blood mode the score stays as set.
    EXPECT_EQ(blood.battle.unit(1).score, 120);
}

TEST_F(Scoring, FuelBonusGoesToEverySurvivorButNotTheDead) {
    t.battle.settings.lastAliveFuelBonus = true;
    t.battle.settings.bloodMode = true;
    t.battle.unit(1).fuel = 100;
    t.battle.unit(2).fuel = 200;
    t.battle.unit(3).fuel = 300;
    // Damage equal to maxDamage counts as dead, so unit 3 gets no fuel bonus and scores 0.
    t.battle.unit(3).damage = 10;
    battleResults(t.battle);
    // In blood mode a survivor's score is just its fuel: 100 and 200.
    EXPECT_EQ(t.battle.unit(1).score, 100);
    EXPECT_EQ(t.battle.unit(2).score, 200);
    EXPECT_EQ(t.battle.unit(3).score, 0);
}

TEST_F(Scoring, EqualScoresSharePlaceAndNextScoreTakesNextPlace) {
    t.battle.settings.bloodMode = true;
    t.battle.unit(1).score = 300;
    t.battle.unit(2).score = 500;
    t.battle.unit(3).score = 500;
    battleResults(t.battle);
    auto lines = resultLines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].substr(0, 19), "1st Place      AI #");
    // The tied units 2 and 3 share 1st place, listed in unit order; unit 1 then takes 2nd, not
    // 3rd.
    EXPECT_EQ(lines[0].substr(15, 6), "AI #02");
    EXPECT_EQ(lines[1].substr(0, 21), "1st Place      AI #03");
    EXPECT_EQ(lines[2].substr(0, 21), "2nd Place      AI #01");
    // `winners` is indexed by unit number and holds the program names of those in first place.
    EXPECT_EQ(t.battle.winners[1], "bot2.ai");
    EXPECT_EQ(t.battle.winners[2], "bot3.ai");
}

TEST_F(Scoring, NegativeScoresAreStillListedInOrder) {
    t.battle.settings.bloodMode = true;
    t.battle.unit(1).score = -5;
    t.battle.unit(2).score = -50;
    t.battle.unit(3).score = -1;
    battleResults(t.battle);
    auto lines = resultLines();
    ASSERT_EQ(lines.size(), 3u);
    // The order is -1, then -5, then -50.
    EXPECT_EQ(lines[0].substr(15, 6), "AI #03");
    EXPECT_EQ(lines[1].substr(0, 21), "2nd Place      AI #01");
    EXPECT_EQ(lines[2].substr(0, 21), "3rd Place      AI #02");
}

// While the places are given out, the summary button counts down in tenths
// of the top score, from the top to the bottom (at most 1, here the idle
// slots' 0); a battle where nobody scored above 0 leaves it alone.
TEST(Ranking, SummaryButtonCountsDownTheRanking) {
    struct Case {
        int32_t scores[3];
        std::vector<std::string> tenths;
    };
    // With a top score of 500, 300 gives 6 tenths and the idle slots give 0; with a top of 20, 3
    // gives 1.5, which becomes 2, and -41 gives -20.5, which becomes -20.
    const Case cases[] = {
        {{300, 500, 500}, {"10", "6", "0"}},
        {{20, 3, -41}, {"10", "2", "0", "-20"}},  // halves go to the even tenth
        {{0, -4, -9}, {}},
    };
    for (const Case& c : cases) {
        TestBattle battle;
        battle.battle.settings.bloodMode = true;
        for (int n = 1; n <= 3; ++n) {
            battle.place(n, 2 + n, 5, 1).score = c.scores[n - 1];
            battle.battle.unit(n).aiFile = "bot.ai";
        }
        battleResults(battle.battle);
        std::vector<std::string> expected;
        for (const std::string& tenth : c.tenths) expected.push_back("Terminating Battle... Please Wait " + tenth);
        EXPECT_EQ(battle.host.summaryCaptions, expected) << c.scores[0];
        // The final caption is set whether or not any countdown was shown.
        EXPECT_EQ(battle.battle.summaryCaption, "Battle complete, click here to see summary");
    }
}

TEST_F(Scoring, TeamScoreSumsEveryUnitOfTheSameCode) {
    t.battle.settings.bloodMode = true;
    t.battle.unit(1).iffCode = "ARMY_1";
    t.battle.unit(2).iffCode = "ARMY_1";
    t.battle.unit(1).score = 40;
    t.battle.unit(2).score = 2;
    battleResults(t.battle);
    auto lines = resultLines();
    // Units 1 and 2 share ARMY_1, so both lines show the team score 40 + 2 = 42.
    EXPECT_NE(lines[0].find("Team: 42      "), std::string::npos);
    EXPECT_NE(lines[1].find("Team: 42      "), std::string::npos);
}

TEST_F(Scoring, NarrativeIsResultsThenEventsThenClosingLines) {
    t.battle.narrative = "event\r\n";
    battleResults(t.battle);
    const std::string rule(116, '_');
    const std::string& n = t.battle.narrative;
    EXPECT_TRUE(n.starts_with("\r\nBattle Results:\r\n" + rule + "\r\n1st Place"));
    // The battle events end the narrative, followed by two blank lines and the closing rules.
    EXPECT_TRUE(n.ends_with("event\r\n\r\n\r\n" + rule + "\r\nEnd of Battle sequence\r\n" + rule + "\r\n\r\n"));
}

TEST_F(Scoring, FinalScoresOfAllTenGoToTheScript) {
    t.battle.settings.bloodMode = true;
    t.battle.unit(2).score = 77;
    battleResults(t.battle);
    auto ev = t.events();
    ASSERT_GE(ev.size(), 10u);
    EXPECT_EQ(ev[0], "S 0 S 0  0");
    // Records are numbered by slot, one less than the unit number, so unit 2's 77 is on slot 1.
    EXPECT_EQ(ev[1], "S 1 S 0  77");
    EXPECT_EQ(ev[9], "S 9 S 0  0");
}

TEST(Cancel, EndsTheRunAndWritesTheLine) {
    TestBattle t;
    t.battle.settings.battlesRequested = 5;
    t.battle.multipleRun = true;
    t.battle.clickLabel = "Click:  7      ";
    cancelBattle(t.battle);
    // Cancelling clears the battle mode, cuts the run to one battle, turns tournament options off
    // and appends the click label with the terminated line.
    EXPECT_EQ(t.battle.battleMode, 0);
    EXPECT_EQ(t.battle.settings.battlesRequested, 1);
    EXPECT_FALSE(t.battle.settings.tournamentOptions);
    EXPECT_EQ(t.narrativeLines().back(), "Click:  7       Battle Terminated by User!");
}

}  // namespace
}  // namespace zentrik::test
