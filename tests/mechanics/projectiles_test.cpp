/*
 * Tests missile and grenade flight, collision and blast results by stepping one projectile at a
 * time with flyMissileStep or flyGrenadeStep on a FlightArena battle. Each test then reads back
 * unit fields, grid cells, the event log, narrative lines and sounds. A test sets the projectile
 * fields directly, the way a launch leaves them, so no launch statement runs. Within one step a
 * projectile moves into the next cell if it is open, logging an F event, and goes off in the cell
 * after that if that cell is blocked. Detonation logs a D event and zeroes the projectile's
 * position, and a blast adds an E event one column left and one row above the detonation cell.
 */
#include "mechanics/projectiles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/test_battle.h"

namespace zentrik::test {
namespace {

using Lines = std::vector<std::string>;

// Prefix that every expected narrative line starts with; the tests compare it character for
// character and do not read into it.
const std::string kLine = "Click:  0      ";

// Unit 1 stands at column 10, row 10 facing east. With maxDamage 10 the hit
// table gives: missile direct 5 (shielded 3), fragments 2 (shielded 1);
// grenade direct 4 (shielded 2), fragments 3 (shielded 1). Entry k scores
// 100 + k points and adds k to the victim's burn.
struct FlightArena : TestBattle {
    // These are the damageFactor entries the hit table above reads, scaled by maxDamage 10:
    // missile direct hits use 2 open and 10 shielded, missile fragments 3 and 11, grenade direct
    // hits 22 and 21, grenade fragments 24 and 23.
    FlightArena() {
        params.damageFactor[2] = 0.5f;
        params.damageFactor[3] = 0.2f;
        params.damageFactor[10] = 0.3f;
        params.damageFactor[11] = 0.1f;
        params.damageFactor[21] = 0.2f;
        params.damageFactor[22] = 0.4f;
        params.damageFactor[23] = 0.1f;
        params.damageFactor[24] = 0.3f;
        // Points and burn rise with the entry number, so a score of 103 or a burn of 3 points
        // straight back to the entry that produced it.
        for (std::size_t k = 1; k <= 25; ++k) {
            params.pointsAward[k] = static_cast<int16_t>(100 + k);
            params.burnIncrease[k] = static_cast<int16_t>(k);
        }
        // Sound is switched on so the tests can compare host.sounds.
        battle.settings.soundOn = true;
        place(1, 10, 10, 2);
    }
    Unit& u(int n) { return battle.unit(n); }
    // What a launch leaves behind: the projectile on the launcher's cell, in flight.
    void launchMissile(int n) {
        Unit& l = u(n);
        // The projectile starts on the launcher's cell with its heading, in the same scaled
        // coordinates as x and y (17 per column, 15 per row, as missileX == 11 * 17 for column 11
        // shows).
        l.missileActive = 1;
        l.missileX = l.x;
        l.missileY = l.y;
        l.missileHeading = l.heading;
    }
    void launchGrenade(int n, int16_t fuse) {
        Unit& l = u(n);
        l.grenadeActive = 1;
        l.grenadeX = l.x;
        l.grenadeY = l.y;
        l.grenadeHeading = l.heading;
        // grenadeRange holds the fuse and grenadeTravelled starts at zero; the GrenadeFuse cases
        // show a grenade in open ground going off one cell past its fuse.
        l.grenadeRange = fuse;
        l.grenadeTravelled = 0;
    }
    // Steps unit n's projectile until it is no longer in flight; gives the number of steps.
    int flyMissile(int n) { return fly(n, &Unit::missileActive, flyMissileStep); }
    // Same loop, watching grenadeActive and stepping with flyGrenadeStep.
    int flyGrenade(int n) { return fly(n, &Unit::grenadeActive, flyGrenadeStep); }

private:
    // Reads the active flag through a member pointer so one body serves both projectiles; the
    // 50-step cap makes a projectile that never lands show up as a wrong step count instead of
    // hanging the test.
    int fly(int n, int16_t Unit::*active, void (*step)(Battle&)) {
        int steps = 0;
        while (u(n).*active == 1 && steps < 50) {
            step(as(n));
            ++steps;
        }
        return steps;
    }
};

// Barrier at column 14: step one moves to 11, and the next two steps reach 13, where the barrier
// ahead sets it off at 14 in the same step, so flyMissile reports 2.
TEST(Missile, FliesThroughOpenGroundAndGoesOffInTheFirstObstacle) {
    FlightArena t;
    t.setCell(14, 10, 20);
    t.launchMissile(1);
    flyMissileStep(t.as(1));
    EXPECT_EQ(t.u(1).missileX, 11 * 17);
    EXPECT_EQ(t.u(1).missileActive, 1);
    EXPECT_EQ(t.flyMissile(1), 2);
    // Detonation resets the stored position to 0,0 rather than leaving it at the blast.
    EXPECT_EQ(t.u(1).missileX, 0);
    EXPECT_EQ(t.u(1).missileY, 0);
    EXPECT_EQ(t.cellAt(14, 10), 20);  // barriers stay
    // The E event is one column left and one row up from the detonation cell (13 9 for 14 10); no
    // narrative follows because no unit stands inside the blast square.
    EXPECT_EQ(t.events(), (Lines{"M 0 F 11 10", "M 0 F 12 10", "M 0 F 13 10", "E 0 E 13 9", "M 0 D 14 10"}));
    EXPECT_TRUE(t.narrativeLines().empty());
}

// A target on the very next cell sets the missile off before it moves, so the blast centred on
// column 11 also covers the launcher on column 10.
TEST(Missile, AdjacentTargetCatchesTheLauncherInTheBlast) {
    FlightArena t;
    t.place(2, 11, 10, 1);
    t.launchMissile(1);
    flyMissileStep(t.as(1));
    EXPECT_EQ(t.u(1).missileActive, 0);
    EXPECT_EQ(t.events(), (Lines{"E 0 E 10 9", "M 0 D 11 10"}));
    EXPECT_EQ(t.narrativeLines(), (Lines{kLine + "AI #01 is pummled by AI #01's misile fragments doing 2 damage!",
                                         kLine + "AI #02 is crushed by AI #01's misile direct hit doing 5 damage!"}));
    // Launcher takes open fragments, entry 3: damage 2, burn from entry 4. Target takes the open
    // direct hit, entry 2: damage 5, burn from entry 3. Burn always uses the entry one above the
    // damage entry.
    EXPECT_EQ(t.u(1).damage, 2);
    EXPECT_EQ(t.u(1).burn, 4);
    EXPECT_EQ(t.u(2).damage, 5);
    EXPECT_EQ(t.u(2).burn, 3);
    EXPECT_EQ(t.u(1).score, 102);  // nothing for hitting itself
    // One sound for each of the two victims.
    EXPECT_EQ(t.host.sounds, (std::vector<int>{2, 2}));
}

TEST(Missile, FlagsAndMinesStopItWithoutGoingOff) {
    // Codes 30 and 40 are the flag and mine codes the scanning tests name; the missile halts on
    // them and leaves the cell as it was.
    for (int16_t terrain : {int16_t{30}, int16_t{40}}) {
        FlightArena t;
        t.setCell(12, 10, terrain);
        t.launchMissile(1);
        t.flyMissile(1);
        EXPECT_EQ(t.cellAt(12, 10), terrain);
        EXPECT_EQ(t.events().back(), "M 0 D 12 10");
    }
}

// The tree in the detonation cell is cleared with a T event; the tree at 12,9 lies inside the
// blast square but survives.
TEST(Missile, DestroysATreeInTheDetonationCellOnly) {
    FlightArena t;
    t.setCell(12, 10, 50);
    t.setCell(12, 9, 50);
    t.launchMissile(1);
    t.flyMissile(1);
    EXPECT_EQ(t.cellAt(12, 10), 0);
    EXPECT_EQ(t.cellAt(12, 9), 50);
    EXPECT_EQ(t.events(), (Lines{"M 0 F 11 10", "E 0 E 11 9", "M 0 D 12 10", "E 0 T 12 10"}));
}

// The spoiler's missileActive is never set, yet a missile entering its stored position on column
// 13 still collides: both positions are zeroed, the spoiler's gets its own D event, and only unit
// 1's missile explodes.
TEST(Missile, SpoiledLaunchLeftBehindStillCollides) {
    FlightArena t;
    // Unit 2 launched with its shield up at column 13 and then moved on.
    Unit& spoiler = t.place(2, 20, 20, 1);
    spoiler.missileX = 13 * 17;
    spoiler.missileY = 10 * 15;
    t.launchMissile(1);
    EXPECT_EQ(t.flyMissile(1), 3);
    EXPECT_EQ(spoiler.missileX, 0);
    EXPECT_EQ(spoiler.missileY, 0);
    EXPECT_EQ(t.events(),
              (Lines{"M 0 F 11 10", "M 0 F 12 10", "M 0 F 13 10", "M 1 D 13 10", "E 0 E 12 9", "M 0 D 13 10"}));
}

// Unit 2's missile sits on column 12 heading west. Unit 1's reaches it on step 2, and unit 2's is
// switched off and zeroed with only a D event; the single E event belongs to the stepped missile.
TEST(Missile, TwoMissilesMeetingOnlyTheSteppedOneGoesOff) {
    FlightArena t;
    t.place(2, 14, 10, 4);
    t.u(2).missileActive = 1;
    t.u(2).missileX = 12 * 17;
    t.u(2).missileY = 10 * 15;
    t.u(2).missileHeading = 4;
    t.launchMissile(1);
    EXPECT_EQ(t.flyMissile(1), 2);
    EXPECT_EQ(t.u(2).missileActive, 0);
    EXPECT_EQ(t.u(2).missileX, 0);
    EXPECT_EQ(t.events(),
              (Lines{"M 0 F 11 10", "M 0 F 12 10", "M 1 D 12 10", "E 0 E 11 9", "M 0 D 12 10"}));
}

// Facing north from row 2, one step moves to row 1 and the missile goes off at row 0, so the blast
// square starts at row -1.
TEST(Missile, BlastAtTheGridEdgeReadsTheMissingRowAsBarrier) {
    FlightArena t;
    t.place(1, 10, 2, 1);
    t.launchMissile(1);
    EXPECT_EQ(t.flyMissile(1), 1);
    EXPECT_EQ(t.u(1).missileX, 0);
    EXPECT_EQ(t.events(), (Lines{"M 0 F 10 1", "E 0 E 9  -1", "M 0 D 10 0"}));
}

// Coordinates print in a padded width, so the expected strings carry an extra space after
// one-digit values.
TEST(Missile, BlastAtTheGridEdgeReadsTheMissingColumnAsBarrier) {
    FlightArena t;
    t.place(1, 2, 10, 4);
    t.launchMissile(1);
    EXPECT_EQ(t.flyMissile(1), 1);
    EXPECT_EQ(t.events(), (Lines{"M 0 F 1  10", "E 0 E -1 9", "M 0 D 0  10"}));
}

// One BlastVictims row: the narrative lines in order, the launcher's final score and the damage
// units 2 to 5 end with.
struct VictimCase {
    std::string name;
    bool grenade;
    Lines lines;
    int32_t score;
    int16_t damage2, damage3, damage4, damage5;
};

class BlastVictims : public ::testing::TestWithParam<VictimCase> {};

// Unit 2 (shielded) is hit in the centre at column 12; unit 3 (open) stands
// north of it, unit 4 (shielded) east, unit 5 (open) south.
TEST_P(BlastVictims, ShieldedFirstThenOpenEachInCompassOrderThenTheCentre) {
    const VictimCase& c = GetParam();
    FlightArena t;
    t.place(2, 12, 10, 1).shield = 1;
    t.place(3, 12, 9, 1);
    t.place(4, 13, 10, 1).shield = 1;
    t.place(5, 12, 11, 1);
    // Unit 2's cell blocks the grenade at column 12 well inside its fuse of 5, so both kinds go
    // off on the same cell.
    if (c.grenade) {
        t.launchGrenade(1, 5);
        t.flyGrenade(1);
    } else {
        t.launchMissile(1);
        t.flyMissile(1);
    }
    EXPECT_EQ(t.narrativeLines(), c.lines);
    EXPECT_EQ(t.u(1).score, c.score);
    EXPECT_EQ(t.u(2).damage, c.damage2);
    EXPECT_EQ(t.u(3).damage, c.damage3);
    EXPECT_EQ(t.u(4).damage, c.damage4);
    EXPECT_EQ(t.u(5).damage, c.damage5);
}

// Each score sums 100 plus each victim's entry. Missile: 111 and 103 are shielded and open
// fragments, and 110 is the shielded direct hit. Grenade: 121 is the shielded direct hit, 123
// shielded fragments and 124 open fragments.
INSTANTIATE_TEST_SUITE_P(
    Kinds, BlastVictims,
    ::testing::Values(
        VictimCase{"Missile",
                   false,
                   {kLine + "AI #04 protected by shield is shook by AI #01's misile fragments doing 1 damage!",
                    kLine + "AI #02 protected by shield is slammed by AI #01's misile direct hit doing 3 damage!",
                    kLine + "AI #03 is pummled by AI #01's misile fragments doing 2 damage!",
                    kLine + "AI #05 is pummled by AI #01's misile fragments doing 2 damage!"},
                   111 + 110 + 103 + 103,
                   3,
                   2,
                   1,
                   2},
        VictimCase{"Grenade",
                   true,
                   {kLine + "AI #04 protected by shield is grazed by AI #01's grenade fragments doing 1 damage!",
                    kLine + "AI #02 protected by shield is rocked by AI #01's grenade direct hit doing 2 damage!",
                    kLine + "AI #03 is ripped by AI #01's grenade fragments doing 3 damage!",
                    kLine + "AI #05 is ripped by AI #01's grenade fragments doing 3 damage!"},
                   123 + 121 + 124 + 124,
                   2,
                   3,
                   1,
                   3}),
    [](const ::testing::TestParamInfo<VictimCase>& p) { return p.param.name; });

// The open direct grenade hit uses damage entry 22 and shielded fragments use 23; burns come from
// entries 23 and 24, and the test expects one more on top of each.
TEST(Grenade, BurnEntriesAreOneAboveTheDamageEntries) {
    FlightArena t;
    t.place(2, 12, 10, 1);
    t.place(3, 12, 9, 1).shield = 1;
    t.launchGrenade(1, 5);
    t.flyGrenade(1);
    EXPECT_EQ(t.u(2).burn, 1 + 23);
    EXPECT_EQ(t.u(3).burn, 1 + 24);
}

struct FuseCase {
    int16_t fuse;
    int steps;
    std::string detonation;
};

class GrenadeFuse : public ::testing::TestWithParam<FuseCase> {};

// Fuse 5 from column 10: six steps log F at columns 11 to 16 and the grenade goes off in 16; the
// two extra events are the E and D.
TEST_P(GrenadeFuse, GoesOffOneCellBeyondItsFuseInOpenGround) {
    const FuseCase& c = GetParam();
    FlightArena t;
    t.launchGrenade(1, c.fuse);
    EXPECT_EQ(t.flyGrenade(1), c.steps);
    const Lines events = t.events();
    ASSERT_EQ(events.size(), static_cast<std::size_t>(c.steps + 2));
    EXPECT_EQ(events[0], "G 0 F 11 10");
    EXPECT_EQ(events.back(), c.detonation);
    EXPECT_EQ(t.u(1).grenadeX, 0);
}

INSTANTIATE_TEST_SUITE_P(Fuses, GrenadeFuse,
                         ::testing::Values(FuseCase{5, 6, "G 0 D 16 10"}, FuseCase{2, 3, "G 0 D 13 10"}));

// With fuse left, a tree ahead sets the grenade off in the tree's cell like a missile's obstacle,
// but the tree stays.
TEST(Grenade, BlockedWithFuseLeftGoesOffInTheBlockingCell) {
    FlightArena t;
    t.setCell(12, 10, 50);
    t.launchGrenade(1, 5);
    EXPECT_EQ(t.flyGrenade(1), 1);
    EXPECT_EQ(t.cellAt(12, 10), 50);  // grenades spare trees
    EXPECT_EQ(t.events(), (Lines{"G 0 F 11 10", "E 0 E 11 9", "G 0 D 12 10"}));
}

// Travelled already equals the fuse of 2 and a barrier is ahead, so the step goes off in the
// grenade's current cell 11 without moving or logging F.
TEST(Grenade, BlockedWithoutFuseLeftGoesOffWhereItIs) {
    FlightArena t;
    t.setCell(12, 10, 20);
    t.launchGrenade(1, 2);
    t.u(1).grenadeX = 11 * 17;
    t.u(1).grenadeTravelled = 2;
    flyGrenadeStep(t.as(1));
    EXPECT_EQ(t.u(1).grenadeActive, 0);
    EXPECT_EQ(t.events(), (Lines{"E 0 E 10 9", "G 0 D 11 10"}));
}

// The other unit's missile position on column 11 is passed over; its active grenade on column 12
// stops unit 1's grenade on step 2 and is switched off with a D event.
TEST(Grenade, CollidesWithGrenadesOnly) {
    FlightArena t;
    Unit& other = t.place(2, 20, 20, 1);
    other.missileX = 11 * 17;  // a missile's spot means nothing to a grenade
    other.missileY = 10 * 15;
    other.grenadeActive = 1;
    other.grenadeX = 12 * 17;
    other.grenadeY = 10 * 15;
    t.launchGrenade(1, 5);
    EXPECT_EQ(t.flyGrenade(1), 2);
    EXPECT_EQ(other.grenadeActive, 0);
    EXPECT_EQ(other.missileX, 11 * 17);
    EXPECT_EQ(t.events(), (Lines{"G 0 F 11 10", "G 0 F 12 10", "G 1 D 12 10", "E 0 E 11 9", "G 0 D 12 10"}));
}

}  // namespace
}  // namespace zentrik::test
