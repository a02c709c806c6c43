// Every condition, with the unit state that makes it hold and one that does not,
// run with "lay mines on" after its "then" so that the tail position shows.
#include <gtest/gtest.h>

#include <algorithm>

#include "support/test_battle.h"

namespace zentrik::test {
namespace {

using Setup = void (*)(Unit&);

// Pairs a condition header with one setup that makes it hold and one that makes it fail; each is
// applied to a freshly placed unit.
struct ConditionCase {
    const char* condition;
    Setup holds;
    Setup fails;
};

void missileInFlight(Unit& u) { u.missileActive = 1; }
void grenadeInFlight(Unit& u) { u.grenadeActive = 1; }
// Leaves the unit as placed, whose defaults already satisfy "missile ready", "shield is down" and
// "scan found nothing".
void nothingToDo(Unit&) {}

// Headings run 1 north, 2 east, 3 south, 4 west, and "random is N" compares randomValue with N.
// Each fail setup picks a different value from the one tested.
const ConditionCase kConditions[] = {
    {"if missile ready then", nothingToDo, missileInFlight},
    {"if missile not ready then", missileInFlight, nothingToDo},
    {"if grenade ready then", nothingToDo, grenadeInFlight},
    {"if grenade not ready then", grenadeInFlight, nothingToDo},
    {"if bump barrier then", [](Unit& u) { u.bumpedBarrier = 1; }, nothingToDo},
    {"if not bump barrier then", nothingToDo, [](Unit& u) { u.bumpedBarrier = 1; }},
    {"if facing south then", [](Unit& u) { u.heading = 3; }, [](Unit& u) { u.heading = 1; }},
    {"if facing north then", [](Unit& u) { u.heading = 1; }, [](Unit& u) { u.heading = 3; }},
    {"if facing east then", [](Unit& u) { u.heading = 2; }, [](Unit& u) { u.heading = 4; }},
    {"if facing west then", [](Unit& u) { u.heading = 4; }, [](Unit& u) { u.heading = 2; }},
    {"if not facing south then", [](Unit& u) { u.heading = 1; }, [](Unit& u) { u.heading = 3; }},
    {"if not facing north then", [](Unit& u) { u.heading = 3; }, [](Unit& u) { u.heading = 1; }},
    {"if not facing east then", [](Unit& u) { u.heading = 4; }, [](Unit& u) { u.heading = 2; }},
    {"if not facing west then", [](Unit& u) { u.heading = 2; }, [](Unit& u) { u.heading = 4; }},
    {"if shield is up then", [](Unit& u) { u.shield = 1; }, nothingToDo},
    {"if shield is down then", nothingToDo, [](Unit& u) { u.shield = 1; }},
    {"if random is 1 then", [](Unit& u) { u.randomValue = 1; }, [](Unit& u) { u.randomValue = 2; }},
    {"if random is 2 then", [](Unit& u) { u.randomValue = 2; }, [](Unit& u) { u.randomValue = 3; }},
    {"if random is 3 then", [](Unit& u) { u.randomValue = 3; }, [](Unit& u) { u.randomValue = 4; }},
    {"if random is 4 then", [](Unit& u) { u.randomValue = 4; }, [](Unit& u) { u.randomValue = 1; }},
    {"if scan found barrier then", [](Unit& u) { u.scanResult = "barrier"; }, nothingToDo},
    {"if scan found tree then", [](Unit& u) { u.scanResult = "tree"; }, nothingToDo},
    {"if scan found mine then", [](Unit& u) { u.scanResult = "mine"; }, nothingToDo},
    {"if scan found enemy then", [](Unit& u) { u.scanResult = "enemy"; }, nothingToDo},
    {"if scan found friend then", [](Unit& u) { u.scanResult = "friend"; }, nothingToDo},
    {"if scan found flag then", [](Unit& u) { u.scanResult = "flag"; }, nothingToDo},
    {"if scan found nothing then", nothingToDo, [](Unit& u) { u.scanResult = "enemy"; }},
    {"if no ammo then", [](Unit& u) { u.ammo = 0; }, nothingToDo},
};

struct Fixture {
    Fixture() {
        // Slots 1 and 6 hold the missile's cost (1 round, 10 fuel) and the grenade's cost (2
        // rounds, 20 fuel), as the readiness cases below bear out.
        t.params.ammoCost[1] = 1;
        t.params.fuelCost[1] = 10;
        t.params.ammoCost[6] = 2;
        t.params.fuelCost[6] = 20;
        t.place(1, 5, 5, 1).program.traceOn = 1;
    }
    Unit& unit() { return t.battle.unit(1); }
    bool traced(const std::string& text) {
        auto texts = t.traceTexts();
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }
    TestBattle t;
};

TEST(Conditions, EachRunsTheStatementAfterThenOnlyWhenItHolds) {
    for (const ConditionCase& c : kConditions) {
        const std::string statement = std::string(c.condition) + " lay mines on";
        SCOPED_TRACE(statement);
        {
            Fixture f;
            c.holds(f.unit());
            // When the condition holds, "lay mines on" becomes the current statement and the
            // condition-met message is traced.
            f.t.runStatement(1, statement);
            EXPECT_EQ(f.unit().layingMines, 1);
            EXPECT_EQ(f.t.battle.turn.currentStatement, "lay mines on");
            EXPECT_TRUE(f.traced(">>> condition met executing command: lay mines on"));
            EXPECT_EQ(f.t.battle.turn.statementStatus, kRecognised);
        }
        {
            Fixture f;
            c.fails(f.unit());
            f.t.runStatement(1, statement);
            EXPECT_EQ(f.unit().layingMines, 0);
            EXPECT_EQ(f.t.battle.turn.statementStatus, kRecognised);
            EXPECT_EQ(f.t.traceTexts(), std::vector<std::string>{statement});  // no message
            // A false condition does not end the turn, so the next line would still run.
            EXPECT_FALSE(f.t.battle.turn.turnEnded);
        }
    }
}

TEST(Conditions, ReadinessNeedsAmmunitionAndFuelForTheCost) {
    const struct {
        const char* statement;
        int16_t ammo, fuel;
        bool holds;
    } cases[] = {
        {"if missile ready then lay mines on", 1, 10, true},
        {"if missile ready then lay mines on", 0, 10, false},
        {"if missile ready then lay mines on", 1, 9, false},
        {"if missile not ready then lay mines on", 0, 10, true},
        {"if grenade ready then lay mines on", 2, 20, true},
        {"if grenade ready then lay mines on", 1, 20, false},
        {"if grenade not ready then lay mines on", 2, 19, true},
    };
    // Readiness needs both counts at or above the cost. The missile holds with 1 round and 10 fuel
    // but fails with 9 fuel. The grenade's 19 fuel is one short, so "not ready" holds.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.statement << " ammo " << c.ammo << " fuel " << c.fuel);
        Fixture f;
        f.unit().ammo = c.ammo;
        f.unit().fuel = c.fuel;
        f.t.runStatement(1, c.statement);
        EXPECT_EQ(f.unit().layingMines, c.holds ? 1 : 0);
    }
}

TEST(Conditions, ComparisonsReadOperatorAndValueFromFixedPlaces) {
    const struct {
        const char* statement;
        int column, row;
        int16_t damage, fuel, ammo;
        bool holds;
    } cases[] = {
        {"if x coordinate is > 4 then lay mines on", 5, 5, 0, 2500, 30, true},
        {"if x coordinate is < 4 then lay mines on", 5, 5, 0, 2500, 30, false},
        {"if x coordinate is = 5 then lay mines on", 5, 5, 0, 2500, 30, true},
        {"if x coordinate is = 15 then lay mines on", 15, 5, 0, 2500, 30, true},
        {"if y coordinate is = 12 then lay mines on", 5, 12, 0, 2500, 30, true},
        {"if y coordinate is > 12 then lay mines on", 5, 12, 0, 2500, 30, false},
        {"if damage is > 50 then lay mines on", 5, 5, 6, 2500, 30, true},
        {"if damage is > 50 then lay mines on", 5, 5, 5, 2500, 30, false},
        {"if damage is = 50 then lay mines on", 5, 5, 5, 2500, 30, true},
        {"if damage is < 5 then lay mines on", 5, 5, 0, 2500, 30, true},
        {"if fuel is < 10 then lay mines on", 5, 5, 0, 249, 30, true},
        {"if fuel is < 10 then lay mines on", 5, 5, 0, 250, 30, false},
        {"if fuel is = 1 then lay mines on", 5, 5, 0, 25, 30, true},
        {"if ammo is = 7 then lay mines on", 5, 5, 0, 2500, 7, true},
        {"if ammo is > 29 then lay mines on", 5, 5, 0, 2500, 30, true},
        {"if ammo is ! 7 then lay mines on", 5, 5, 0, 2500, 7, false},
    };
    // Damage reads as ten times its stored value (6 gives 60 > 50, 5 equals 50). Fuel reads as its
    // stored value over 25 (249 is below 10, 250 is 10, 25 is 1). Coordinates and ammunition
    // compare directly, and "!" never holds.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.statement);
        Fixture f;
        // Places unit 1 again at the case's column and row; the returned reference is the unit the
        // statement runs on.
        Unit& u = f.t.place(1, c.column, c.row, 1);
        u.damage = c.damage;
        u.fuel = c.fuel;
        u.ammo = c.ammo;
        f.t.runStatement(1, c.statement);
        EXPECT_EQ(u.layingMines, c.holds ? 1 : 0);
        EXPECT_EQ(f.t.battle.turn.statementStatus, kRecognised);
    }
}

TEST(Conditions, AThreeDigitValueReadsTwoDigitsAndBreaksTheStatement) {
    Fixture f;
    f.unit().ammo = 50;
    f.t.runStatement(1, "if ammo is > 100 then lay mines on");  // 50 > 10
    EXPECT_EQ(f.unit().layingMines, 0);
    // The tail is also taken from a fixed place, so the extra digit shifts it into "then" and it
    // reads "n lay mines on", which is unrecognised.
    EXPECT_TRUE(f.traced("??? Unrecognized command ??? >>> n lay mines on"));
}

TEST(Conditions, NestedConditionsRunTheStatementOnlyWhenBothHold) {
    for (int heading : {1, 2}) {
        Fixture f;
        f.unit().heading = static_cast<int16_t>(heading);
        f.t.runStatement(1, "if shield is down then if facing north then lay mines on");
        // Mines are laid only for heading 1 (north), so the inner condition is checked after the
        // outer one holds.
        EXPECT_EQ(f.unit().layingMines, heading == 1 ? 1 : 0);
    }
}

TEST(Conditions, AHeaderWithNothingAfterThenRunsAnEmptyStatement) {
    Fixture f;
    f.t.runStatement(1, "if shield is down then");
    // The empty tail becomes the current statement and is recognised like any empty statement.
    EXPECT_EQ(f.t.battle.turn.currentStatement, "");
    EXPECT_EQ(f.t.battle.turn.statementStatus, kRecognised);
    // Neither the header nor its empty "condition met" message is traced; the empty statement is.
    EXPECT_EQ(f.t.traceTexts(), std::vector<std::string>{""});
}

}  // namespace
}  // namespace zentrik::test
