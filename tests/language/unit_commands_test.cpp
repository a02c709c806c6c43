// The commands that act on the unit itself: launches, fuse, shield, cloak,
// mines, random numbers, beep, IFF and repairs.
#include <gtest/gtest.h>

#include "core/random.h"
#include "support/test_battle.h"

namespace zentrik::test {
namespace {

// A unit on the open arena at (5, 5) facing east, with costs and factors set.
struct Armed {
    // Costs and factors are set only at the indexes these tests reach. With cost index 1 at 1 ammo
    // and 10 fuel, a missile launch leaves 29 and 2490, and 9 fuel is too little to launch.
    explicit Armed(uint64_t seed = 1) : t(seed) {
        t.params.ammoCost[1] = 1;
        t.params.fuelCost[1] = 10;
        t.params.ammoCost[5] = 5;
        t.params.fuelCost[5] = 5;
        t.params.ammoCost[6] = 2;
        t.params.fuelCost[6] = 20;
        t.params.damageFactor[2] = 0.25f;  // 10 x 0.25 = 2.5, rounded to 2
        t.params.damageFactor[22] = 0.4f;
        // Burn rises from its starting value of 1 by these amounts: by 3 for a missile fired into
        // the unit's own shield (giving 4), by 4 for a grenade (5), and by 2 when a repair damages
        // the fuel system (3).
        t.params.burnIncrease[2] = 3;
        t.params.burnIncrease[23] = 4;
        t.params.burnIncrease[21] = 2;
        t.place(1, 5, 5, 2);
    }
    // Unit 1 is the unit placed above, the one every test here drives.
    Unit& u() { return t.battle.unit(1); }
    void run(const std::string& statement) { t.runStatement(1, statement); }
    TestBattle t;
};

struct UnitCommands : ::testing::Test, Armed {};

// The missile starts on the unit's own square in pixels, 5 × 17 = 85 and 5 × 15 = 75, with the
// unit's heading 2; launching also drops the cloak from -1 to 0.
TEST_F(UnitCommands, LaunchMissileUncloaksPaysAndSendsTheMissileOff) {
    u().cloaked = -1;
    run("launch missile");
    EXPECT_TRUE(t.battle.turn.turnEnded);
    EXPECT_TRUE(t.battle.turn.redrawRequested);
    EXPECT_EQ(u().cloaked, 0);
    EXPECT_EQ(u().missileActive, 1);
    EXPECT_EQ(u().missileX, 85);
    EXPECT_EQ(u().missileY, 75);
    EXPECT_EQ(u().missileHeading, 2);
    EXPECT_EQ(u().ammo, 29);
    EXPECT_EQ(u().fuel, 2490);
    EXPECT_EQ(t.events(), std::vector<std::string>{"C 0 M 5  5"});
}

TEST_F(UnitCommands, LaunchWithTheShieldUpBlowsUpOnTheUnitsOwnShield) {
    // The member pointer picks which projectile flag to check, so one loop covers both missile and
    // grenade.
    const struct {
        const char* statement;
        const char* narrative;
        int16_t damage, burn;
        int16_t Unit::*active;
    } cases[] = {
        {"launch missile", "Click:  0      AI #01 foolishly fires misile with shields up doing 2 damage to itself!", 2, 4,
         &Unit::missileActive},
        {"launch grenade", "Click:  0      AI #01 foolishly fires grenade with shields up doing 4 damage to itself!", 4, 5,
         &Unit::grenadeActive},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.statement);
        // A fresh fixture for each case keeps damage, burn and ammo from one launch out of the
        // next.
        Armed f;
        f.u().shield = 1;
        f.run(c.statement);
        // With the shield up the projectile never flies. Damage is the shot's factor times 10
        // (0.25 gives 2, 0.4 gives 4), and burn is 1 plus that shot's increase.
        EXPECT_EQ(f.u().damage, c.damage);
        EXPECT_EQ(f.u().burn, c.burn);
        EXPECT_EQ(f.u().*c.active, 0);
        EXPECT_LT(f.u().ammo, 30);  // paid all the same
        EXPECT_LT(f.u().fuel, 2500);
        EXPECT_EQ(f.t.narrativeLines(), std::vector<std::string>{c.narrative});
        EXPECT_EQ(f.t.events(), std::vector<std::string>{"E 0 E 5  5"});
        EXPECT_TRUE(f.t.battle.turn.turnEnded);
    }
}

// Each blocker leaves ammo, fuel and the missile position untouched and sends no event, yet the
// turn still ends.
TEST_F(UnitCommands, LaunchWithoutMeansOrWhileInFlightOnlyEndsTheTurn) {
    const struct {
        const char* name;
        void (*setup)(Unit&);
    } cases[] = {
        {"in flight", [](Unit& x) { x.missileActive = 1; }},
        {"no ammunition", [](Unit& x) { x.ammo = 0; }},
        {"no fuel", [](Unit& x) { x.fuel = 9; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Armed f;
        c.setup(f.u());
        // This copy, taken before the run, is what ammo and fuel are compared against afterwards.
        const Unit before = f.u();
        f.run("launch missile");
        EXPECT_TRUE(f.t.battle.turn.turnEnded);
        EXPECT_EQ(f.u().ammo, before.ammo);
        EXPECT_EQ(f.u().fuel, before.fuel);
        EXPECT_EQ(f.u().missileX, 0);
        EXPECT_TRUE(f.t.events().empty());
    }
}

TEST_F(UnitCommands, AGrenadeFuseBelowTwoIsRaisedAtLaunch) {
    const struct {
        const char* fuse;
        int16_t range;
    } cases[] = {{"set grenade fuse 1", 2}, {"set grenade fuse 5", 5}, {"set grenade fuse  2.5", 2}, {"set grenade fuse -3", 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fuse);
        Armed f;
        // A leftover distance shows that launching resets grenadeTravelled to 0.
        f.u().grenadeTravelled = 9;
        f.run(c.fuse);
        // Setting the fuse on its own does not end the turn.
        EXPECT_FALSE(f.t.battle.turn.turnEnded);
        f.run("launch grenade");
        EXPECT_EQ(f.u().grenadeRange, c.range);
        EXPECT_EQ(f.u().grenadeTravelled, 0);
        EXPECT_EQ(f.u().grenadeActive, 1);
        EXPECT_EQ(f.t.events(), std::vector<std::string>{"C 0 G 5  5"});
    }
}

TEST_F(UnitCommands, ShieldCloakAndMines) {
    const struct {
        const char* statement;
        int16_t Unit::*field;
        int16_t value;
        bool endsTurn;
        const char* event;
    } cases[] = {
        {"raise shield", &Unit::shield, 1, true, "C 0 K 5  5"},
        {"lower shield", &Unit::shield, 0, true, "C 0 V 5  5"},
        {"cloak on", &Unit::cloaked, -1, true, "C 0 X 5  5"},
        {"cloak off", &Unit::cloaked, 0, true, "C 0 Y 5  5"},
        {"lay mines on", &Unit::layingMines, 1, false, nullptr},
        {"lay mines off", &Unit::layingMines, 0, false, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.statement);
        Armed f;
        // Shield cases start from the opposite shield state; cloak and mine cases run with the
        // shield raised.
        f.u().shield = 1 - (c.field == &Unit::shield ? c.value : 0);
        // Each field starts at the opposite of its target so the change is visible; mines change
        // without ending the turn or sending an event.
        f.u().*c.field = static_cast<int16_t>(c.value == 0 ? 1 : 0);
        f.run(c.statement);
        EXPECT_EQ(f.u().*c.field, c.value);
        EXPECT_EQ(f.t.battle.turn.turnEnded, c.endsTurn);
        EXPECT_EQ(f.t.events(), c.event ? std::vector<std::string>{c.event} : std::vector<std::string>{});
        EXPECT_EQ(f.t.battle.turn.statementStatus, kRecognised);
    }
}

TEST_F(UnitCommands, CloakWithTooLittleAmmunitionStaysUncloakedButEndsTheTurn) {
    // Four ammo is below the cloak cost of 5 set in the fixture at ammoCost[5].
    u().ammo = 4;
    run("cloak on");
    EXPECT_EQ(u().cloaked, 0);
    EXPECT_TRUE(t.battle.turn.turnEnded);
    EXPECT_TRUE(t.events().empty());
    EXPECT_EQ(u().ammo, 4);  // the click loop charges the cloak, not the command
}

TEST_F(UnitCommands, GenerateRandomGivesOneToFour) {
    // A generator seeded with 1, the seed the fixture passes to TestBattle, predicts the first
    // draw; twenty more draws must then stay between 1 and 4.
    Random same(1);
    run("generate random");
    EXPECT_EQ(u().randomValue, static_cast<int>(4 * same.next()) + 1);
    for (int i = 0; i < 20; ++i) {
        run("generate random");
        EXPECT_GE(u().randomValue, 1);
        EXPECT_LE(u().randomValue, 4);
    }
}

// The test host counts beeps only once sound effects are on, and a beep never ends the turn.
TEST_F(UnitCommands, BeepOnlyWithSoundEffectsOn) {
    run("beep");
    EXPECT_EQ(t.host.beeps, 0);
    t.battle.settings.soundOn = true;
    run("beep");
    EXPECT_EQ(t.host.beeps, 1);
    EXPECT_FALSE(t.battle.turn.turnEnded);
}

TEST_F(UnitCommands, IffCodesCannotBeChangedByPrograms) {
    // Tracing is on so the refusal can be read from the trace; the code stays at unit 1's ARMY_1.
    u().program.traceOn = 1;
    run("iff code army_3");
    EXPECT_EQ(u().iffCode, "ARMY_1");
    EXPECT_EQ(t.traceTexts(),
              (std::vector<std::string>{"iff code army_3", ">>> IFF Not Supported in This version of Zentrik: "}));
}

// A seed whose first two draws give the wanted repair dice.
uint64_t seedFor(bool repairs, bool damagesFuel) {
    // Tries seeds from 1 upward until the first draw gives the 1-in-10 repair roll and the second
    // gives the 1-in-20 fuel-damage roll as asked. The fixtures below rely on the repair command
    // drawing in that same order.
    for (uint64_t seed = 1;; ++seed) {
        Random r(seed);
        const bool r1 = static_cast<int>(10 * r.next()) + 1 == 1;
        const bool r2 = static_cast<int>(20 * r.next()) + 1 == 1;
        if (r1 == repairs && r2 == damagesFuel) return seed;
    }
}

struct SuccessfulRepair : ::testing::Test, Armed {
    SuccessfulRepair() : Armed(seedFor(true, false)) {}
};
struct FuelSystemDamage : ::testing::Test, Armed {
    FuelSystemDamage() : Armed(seedFor(false, true)) {}
};

// A damage of 0 is reported as lowered to -1 but stays stored as 0.
TEST_F(SuccessfulRepair, ARepairOnAnUndamagedUnitReportsMinusOne) {
    run("attempt repairs");
    EXPECT_EQ(t.narrativeLines(),
              std::vector<std::string>{"Click:  0      AI #01 successfully completes repairs lowering damage to -1"});
    EXPECT_EQ(u().damage, 0);
    EXPECT_EQ(t.events(), std::vector<std::string>{"C 0 A 5  5"});
    EXPECT_TRUE(t.battle.turn.turnEnded);
}

TEST_F(SuccessfulRepair, ARepairLowersDamageByOne) {
    u().damage = 4;
    run("attempt repairs");
    EXPECT_EQ(u().damage, 3);
}

// With the shield up no repair is tried and no event is sent, though the turn still ends.
TEST_F(SuccessfulRepair, RepairsWithTheShieldUpOnlyEndTheTurn) {
    u().shield = 1;
    u().damage = 4;
    run("attempt repairs");
    EXPECT_EQ(u().damage, 4);
    EXPECT_TRUE(t.events().empty());
    EXPECT_TRUE(t.battle.turn.turnEnded);
}

TEST_F(FuelSystemDamage, AFailedRepairRaisesTheBurnWhileThereIsFuel) {
    run("attempt repairs");
    EXPECT_EQ(u().burn, 3);
    EXPECT_EQ(t.narrativeLines(),
              std::vector<std::string>{
                  "Click:  0      AI #01 damages fuel system during repair attempt, fuel burn rate increased!"});
}

// With no fuel, a fuel-system failure neither raises the burn above 1 nor writes a narrative line.
TEST_F(FuelSystemDamage, WithoutFuelTheBurnStays) {
    u().fuel = 0;
    run("attempt repairs");
    EXPECT_EQ(u().burn, 1);
    EXPECT_TRUE(t.narrativeLines().empty());
}

}  // namespace
}  // namespace zentrik::test
