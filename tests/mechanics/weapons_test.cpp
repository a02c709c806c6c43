/*
 * Tests carryOutWeaponCommand for three statements run by unit 1 on a WeaponArena: fire weapon,
 * discharge energy and self destruct. Fire sends a shot east up to five cells and hits the first
 * unit, with a damage entry picked by range and by the target's shield; friends are hit like
 * enemies. Discharge hurts the firer and the units around it and clears flags, mines and trees
 * from the neighbouring cells. Self destruct takes the unit out of battle and deals its remaining
 * health to each neighbouring unit. Fractional damage is rounded half to even before it is added,
 * and each of the three statements ends the turn.
 */
#include "mechanics/weapons.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "language/command_set.h"
#include "support/test_battle.h"

namespace zentrik::test {
namespace {

using Lines = std::vector<std::string>;

// Prefix that every expected narrative line starts with.
const std::string kLine = "Click:  0      ";

// Unit 1 stands at column 10, row 10 facing east. Every weapon entry k scores
// 100 + k points and adds k to the burn of the unit that suffers it.
struct WeaponArena : TestBattle {
    // Fire uses entries 4, 5, 6, 15 and 17 for ranges 1 to 5 unshielded and 12, 13, 14, 16 and 18
    // shielded; discharge uses 9 on the firer and 8 on other units.
    WeaponArena() {
        const float damage[] = {0, 0, 0, 0, 3, 2.5f, 2, 0, 1.5f, 0.5f, 0, 0, 1, 0.75f, 0.5f, 1.5f, 0.25f, 0.5f, 0.125f};
        for (std::size_t k = 0; k < std::size(damage); ++k) params.damageFactor[k] = damage[k];
        for (std::size_t k = 1; k <= 25; ++k) {
            params.pointsAward[k] = static_cast<int16_t>(100 + k);
            params.burnIncrease[k] = static_cast<int16_t>(k);
        }
        // Firing takes 2 of the starting 30 rounds, which is why firing cases expect 28.
        params.ammoCost[3] = 2;
        battle.settings.soundOn = true;
        place(1, 10, 10, 2);
    }
    Unit& u(int n) { return battle.unit(n); }
};

struct ShotCase {
    int range;
    int16_t shield;
    bool sameArmy;
    int16_t damageAfter, burnAfter;
    int32_t score;
    std::string text;
};

class FireWeapon : public ::testing::TestWithParam<ShotCase> {};

// The target stands range cells east on row 10, and the firer starts cloaked so the test can see
// firing clear it.
TEST_P(FireWeapon, HitsTheFirstUnitWithTheEntryForItsRangeAndShield) {
    const ShotCase& c = GetParam();
    WeaponArena t;
    const int col = 10 + c.range;
    Unit& target = t.place(2, col, 10, 1);
    target.shield = c.shield;
    if (c.sameArmy) target.iffCode = "ARMY_1";
    t.u(1).cloaked = -1;
    t.runStatement(1, "fire weapon");
    EXPECT_EQ(target.damage, c.damageAfter);
    EXPECT_EQ(target.burn, c.burnAfter);
    EXPECT_EQ(t.u(1).score, c.score);
    EXPECT_EQ(t.u(1).ammo, 28);
    EXPECT_EQ(t.u(1).cloaked, 0);
    EXPECT_TRUE(t.battle.turn.turnEnded);
    EXPECT_EQ(t.narrativeLines(), Lines{kLine + "AI #01 hits AI #02" + c.text + " points of damage!"});
    EXPECT_EQ(t.events(), (Lines{"C 0 C 10 10", "E 0 S " + std::to_string(col) + " 10"}));
    EXPECT_EQ(t.host.sounds, std::vector<int>{2});  // the hit sound; the explosion's is silent
}

// Damage is the entry rounded half to even (2.5 to 2, 1.5 to 2, .5 to 0, .75 to 1), burn comes
// from the next entry, and score is 100 plus the entry. For example, range 4 unshielded uses entry
// 15, giving damage 2, burn 16 and score 115.
INSTANTIATE_TEST_SUITE_P(
    RangesAndShields, FireWeapon,
    ::testing::Values(ShotCase{1, 0, false, 3, 5, 104, " at a range of 1 space for  3"},
                      ShotCase{2, 0, false, 2, 6, 105, " at a range of 2 spaces for  2.5"},
                      ShotCase{3, 0, false, 2, 7, 106, " at a range of 3 spaces for  2"},
                      ShotCase{4, 0, false, 2, 16, 115, " at a range of 4 spaces range for  1.5"},
                      ShotCase{5, 0, false, 0, 18, 117, " at a range of 5 spaces for  .5"},
                      ShotCase{1, 1, false, 1, 13, 112, " with shields up at a range of 1 space for  1"},
                      ShotCase{2, 1, false, 1, 14, 113, " with shields up at a range of 2 spaces for  .75"},
                      ShotCase{3, 1, false, 0, 15, 114, " with shields up at a range of 3 spaces for  .5"},
                      ShotCase{4, 1, false, 0, 17, 116, " with shields up at a range of 4 spaces for  .25"},
                      ShotCase{5, 1, false, 0, 19, 118, " with shields up at a range of 5 spaces for  .125"},
                      // No identification: friends are hit like enemies.
                      ShotCase{3, 0, true, 2, 7, 106, " at a range of 3 spaces for  2"}));

class ShotStopped : public ::testing::TestWithParam<int16_t> {};

// A flag, mine, barrier or tree in the first cell absorbs the shot: ammo is still spent, and only
// the firing event is logged.
TEST_P(ShotStopped, ByTerrainBeforeTheTarget) {
    WeaponArena t;
    t.setCell(11, 10, GetParam());
    t.place(2, 12, 10, 1);
    t.runStatement(1, "fire weapon");
    EXPECT_EQ(t.u(2).damage, 0);
    EXPECT_EQ(t.u(1).score, 0);
    EXPECT_EQ(t.u(1).ammo, 28);
    EXPECT_EQ(t.events(), Lines{"C 0 C 10 10"});
    EXPECT_TRUE(t.narrativeLines().empty());
}

INSTANTIATE_TEST_SUITE_P(Terrain, ShotStopped, ::testing::Values<int16_t>(20, 30, 40, 50));

// Six cells east is one past the shot's reach.
TEST(Weapons, ShotReachesFiveCellsOnly) {
    WeaponArena t;
    t.place(2, 16, 10, 1);
    t.runStatement(1, "fire weapon");
    EXPECT_EQ(t.u(2).damage, 0);
    EXPECT_EQ(t.events(), Lines{"C 0 C 10 10"});
}

// The target's trailing spaces are trimmed in the hit line, while the firer's name prints as
// stored.
TEST(Weapons, TargetNameIsTrimmedInTheHitLine) {
    WeaponArena t;
    t.place(2, 11, 10, 1).name = "#02 Target    ";
    t.u(1).name = "#01 Gunner    ";
    t.runStatement(1, "fire weapon");
    EXPECT_EQ(t.narrativeLines(),
              Lines{kLine + "#01 Gunner     hits #02 Target at a range of 1 space for  3 points of damage!"});
}

// In 2D an open first cell gets picture 13 at column 11 (11 * 17); with a unit there, no picture
// numbered 12 to 15 is painted.
TEST(Weapons, ShotPictureOnlyWhenTheFirstCellIsOpen) {
    WeaponArena t;
    t.battle.settings.mode3D = false;
    t.runStatement(1, "fire weapon");
    ASSERT_FALSE(t.host.paints.empty());
    EXPECT_EQ(t.host.paints[0].picId, 13);
    EXPECT_EQ(t.host.paints[0].px, 11 * 17);

    WeaponArena adjacent;
    adjacent.battle.settings.mode3D = false;
    adjacent.place(2, 11, 10, 1);
    adjacent.runStatement(1, "fire weapon");
    for (const Paint& p : adjacent.host.paints) EXPECT_TRUE(p.picId < 12 || p.picId > 15) << p.picId;
}

// Without ammo the statement still ends the turn and clears the cloak, but it hits nobody and logs
// nothing.
TEST(Weapons, FiringWithoutAmmoOnlyEndsTheTurnAndUncloaks) {
    WeaponArena t;
    t.u(1).ammo = 0;
    t.u(1).cloaked = -1;
    t.place(2, 11, 10, 1);
    t.runStatement(1, "fire weapon");
    EXPECT_EQ(t.u(1).ammo, 0);
    EXPECT_EQ(t.u(1).cloaked, 0);
    EXPECT_TRUE(t.battle.turn.turnEnded);
    EXPECT_EQ(t.u(2).damage, 0);
    EXPECT_TRUE(t.events().empty());
}

// With the shield up the round is spent (30 to 28), yet nothing is hit or logged.
TEST(Weapons, FiringWithTheShieldUpWastesTheRound) {
    WeaponArena t;
    t.u(1).shield = 1;
    t.u(1).cloaked = -1;
    t.place(2, 11, 10, 1);
    t.runStatement(1, "fire weapon");
    EXPECT_EQ(t.u(1).ammo, 28);
    EXPECT_EQ(t.u(1).cloaked, 0);
    EXPECT_TRUE(t.battle.turn.turnEnded);
    EXPECT_EQ(t.u(2).damage, 0);
    EXPECT_TRUE(t.events().empty());
    EXPECT_TRUE(t.narrativeLines().empty());
}

// Tracing is on so that an unrecognised-statement line would show up if fire weapon were not
// matched.
TEST(Weapons, WeaponCommandsAreNotReportedAsUnrecognised) {
    WeaponArena t;
    t.u(1).program.traceOn = 1;
    t.runStatement(1, "fire weapon");
    for (const std::string& line : t.traceLines()) EXPECT_EQ(line.find("Unrecognized"), std::string::npos) << line;
}

// The first call runs with the arena's initial statement and the second with fire weapons; neither
// matches exactly, so ammo stays 30 and the turn stays open.
TEST(Weapons, OtherStatementsAreLeftAlone) {
    WeaponArena t;
    t.place(2, 11, 10, 1);
    carryOutWeaponCommand(t.as(1));
    t.battle.turn.currentStatement = "fire weapons";
    carryOutWeaponCommand(t.as(1));
    EXPECT_EQ(t.u(1).ammo, 30);
    EXPECT_FALSE(t.battle.turn.turnEnded);
}

// Flag, mines and tree are cleared, the tree without an event; units keep their cells and take
// entry 8 shielded or not. Narrative lists the firer first, then W before NW in clockwise order
// from north.
TEST(Weapons, DischargeZapsUnitsAndBurnsAwayFlagsMinesAndTrees) {
    WeaponArena t;
    t.setCell(10, 9, 30);   // N flag
    t.setCell(11, 9, 40);   // NE mine
    t.setCell(11, 11, 50);  // SE tree
    t.setCell(10, 11, 40);  // S mine
    t.place(3, 9, 10, 1);   // W
    t.place(2, 9, 9, 1).shield = 1;  // NW, shielded all the same
    t.u(1).cloaked = -1;
    t.runStatement(1, "discharge energy");
    EXPECT_EQ(t.cellAt(10, 9), 0);
    EXPECT_EQ(t.cellAt(11, 9), 0);
    EXPECT_EQ(t.cellAt(11, 11), 0);
    EXPECT_EQ(t.cellAt(10, 11), 0);
    EXPECT_EQ(t.cellAt(9, 10), 3);
    EXPECT_EQ(t.cellAt(11, 10), 0);
    EXPECT_EQ(t.events(), (Lines{"C 0 D 10 10", "F 0 D 10 9", "B 0 F 11 9", "B 0 F 10 11"}));
    EXPECT_EQ(t.narrativeLines(),
              (Lines{kLine + "AI #01 discharged energy doing  .5 point of damage to itself!",
                     kLine + "AI #01 zaps AI #03 with energy discharge inflicting  1.5 points of damage!",
                     kLine + "AI #01 zaps AI #02 with energy discharge inflicting  1.5 points of damage!"}));
    EXPECT_EQ(t.u(1).damage, 0);  // 0.5 rounds to 0
    // Burn 10 is entry 9 + 1 from the firer's own hit.
    EXPECT_EQ(t.u(1).burn, 10);
    // 108 points for each of the two units hit, and none for hurting itself.
    EXPECT_EQ(t.u(1).score, 2 * 108);
    EXPECT_EQ(t.u(1).cloaked, 0);
    EXPECT_EQ(t.u(1).ammo, 30);
    // 1.5 rounds to 2; unit 2's burn 9 is entry 8 + 1.
    EXPECT_EQ(t.u(2).damage, 2);
    EXPECT_EQ(t.u(2).burn, 9);
    EXPECT_EQ(t.u(3).damage, 2);
    EXPECT_TRUE(t.battle.turn.turnEnded);
    EXPECT_EQ(t.host.sounds, (std::vector<int>{3, 2, 2}));
}

// Existing damage plus 1.5, rounded half to even: 3.5 to 4, 2.5 to 2, 1.5 to 2.
TEST(Weapons, DischargeDamageRoundsHalvesToEven) {
    for (const auto& [before, after] : {std::pair<int16_t, int16_t>{2, 4}, {1, 2}, {0, 2}}) {
        WeaponArena t;
        t.place(2, 10, 9, 1).damage = before;
        t.runStatement(1, "discharge energy");
        EXPECT_EQ(t.u(2).damage, after) << "from " << before;
    }
}

// With nothing around, only the firer's own line and its D event appear.
TEST(Weapons, LoneDischargeWritesItsOwnLineAndEventOnly) {
    WeaponArena t;
    t.runStatement(1, "discharge energy");
    EXPECT_EQ(t.events(), Lines{"C 0 D 10 10"});
    EXPECT_EQ(t.narrativeLines().size(), 1u);
}

// The wave is 10 minus damage 3 = 7, and the ARMY_1 friend is hit like the enemy. The unit ends at
// damage 10, out of battle with no fuel, scoring 110 per victim.
TEST(Weapons, SelfDestructHitsEveryNeighbourWithTheRemainingHealth) {
    WeaponArena t;
    t.u(1).name = "#01 Boomer    ";
    t.u(1).damage = 3;
    t.setCell(10, 9, 30);
    t.place(2, 11, 10, 1);
    t.place(3, 10, 11, 1).iffCode = "ARMY_1";
    t.runStatement(1, "self destruct");
    EXPECT_EQ(t.u(1).damage, 10);
    EXPECT_EQ(t.u(1).outOfBattle, 1);
    EXPECT_EQ(t.u(1).fuel, 0);
    EXPECT_EQ(t.u(1).outOfFuelTold, 1);
    EXPECT_EQ(t.u(1).score, 2 * 110);
    EXPECT_EQ(t.cellAt(10, 10), 0);  // no memorial flag
    EXPECT_EQ(t.cellAt(10, 9), 30);  // terrain is spared
    EXPECT_EQ(t.u(2).damage, 7);
    EXPECT_EQ(t.u(3).damage, 7);
    EXPECT_EQ(t.u(2).burn, 21);
    EXPECT_EQ(t.events(), Lines{"C 0 Z 10 10"});
    EXPECT_EQ(t.narrativeLines(),
              (Lines{kLine + "#01 Boomer     self destructs sending out a 7 point blast wave!",
                     kLine + "AI #02 is nailed by blast wave when #01 Boomer takes it's own life!",
                     kLine + "AI #03 is nailed by blast wave when #01 Boomer takes it's own life!"}));
    EXPECT_TRUE(t.battle.turn.turnEnded);
}

// With no damage taken, the wave carries the full 10.
TEST(Weapons, LoneSelfDestruct) {
    WeaponArena t;
    t.runStatement(1, "self destruct");
    EXPECT_EQ(t.events(), Lines{"C 0 Z 10 10"});
    EXPECT_EQ(t.narrativeLines(), Lines{kLine + "AI #01 self destructs sending out a 10 point blast wave!"});
}

}  // namespace
}  // namespace zentrik::test
