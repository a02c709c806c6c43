#include "language/variables.h"

#include <gtest/gtest.h>

#include "language/system_variables.h"
#include "support/test_battle.h"

namespace zentrik::test {
namespace {

// Unit 1 is at (10, 10) with heading 1; its friend, unit 2, is at (20, 10) and the enemy, unit 3,
// at (30, 10), both with heading 3. resetVariables must come after the IFF copy so that units 1
// and 2 get one hive row.
struct Programmed {
    Programmed() {
        t.place(1, 10, 10, 1);
        t.place(2, 20, 10, 3);
        t.place(3, 30, 10, 3);
        t.battle.unit(2).iffCode = t.battle.unit(1).iffCode;  // 1 and 2 are friends
        resetVariables(t.battle);
    }
    Unit& u(int n) { return t.battle.unit(n); }
    // Entry numbers are the ones variableIndex returns, so v(n, 10) is the variable written v0.
    std::string& v(int n, int entry) { return u(n).program.variables[static_cast<std::size_t>(entry)]; }
    void run(int n, std::initializer_list<std::string> lines) {
        t.setProgram(n, lines);
        u(n).program.programCounter = 1;
        t.runTurn(n);
    }
    TestBattle t;
};

// Digits 1–9 map to 1–9, '0' maps to 10, 'a' to 'z' map to 11–36, and anything else maps to 0.
TEST(Variables, NamesMapToTheirEntries) {
    EXPECT_EQ(variableIndex('1'), 1);
    EXPECT_EQ(variableIndex('9'), 9);
    EXPECT_EQ(variableIndex('0'), 10);
    EXPECT_EQ(variableIndex('a'), 11);
    EXPECT_EQ(variableIndex('z'), 36);
    EXPECT_EQ(variableIndex('#'), 0);
}

TEST(Variables, AssignStoresTheRestOfTheStatementInLowerCase) {
    Programmed p;
    // Double blanks are collapsed and capitals lowered; "assign x1" and a bare "assign v" name no
    // variable.
    p.run(1, {"assign v1 Hello  World", "assign v0 ten", "assign vz last", "assign x1 lost", "assign v"});
    EXPECT_EQ(p.v(1, 1), "hello world");
    EXPECT_EQ(p.v(1, 10), "ten");
    EXPECT_EQ(p.v(1, 36), "last");
}

TEST(Variables, SubstitutionReplacesVariableWords) {
    const struct {
        const char* line;
        const char* stored;
    } cases[] = {
        {"assign v2 ~v1", "5"},
        {"assign v2 ~V1", "5"},              // capitals are the same variable
        {"assign v2 [~v1]", "[~v1]"},        // only whole words are variables
        {"assign v2 ~v3", ""},               // never set: empty
        {"assign v2 ~v1 and ~v1", "5 and 5"},
        {"assign v2 #foo", "#foo"},          // no such system variable
        {"assign v2 #cur_ammo", "30"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // A fresh fixture for each case, with v1 set to "5" before the line runs.
        Programmed p;
        p.v(1, 1) = "5";
        p.run(1, {c.line});
        EXPECT_EQ(p.v(1, 2), c.stored);
    }
}

TEST(Variables, AnUnsetVariableInIfValueReadsZero) {
    Programmed p;
    // An unset variable substitutes as empty, which if value compares as 0, so the mines turn on.
    p.run(1, {"if value ~v7 = 0 then lay mines on"});
    EXPECT_EQ(p.u(1).layingMines, 1);
}

// Unit 1's h1 and hz land in the row it shares with unit 2, which reads them back; unit 3's own
// row still has nothing.
TEST(Variables, FriendsShareHiveVariables) {
    Programmed p;
    p.run(1, {"assign h1 attack", "assign hz 9"});
    p.run(2, {"assign v1 ~h1 ~HZ"});
    p.run(3, {"assign v1 ~h1"});
    EXPECT_EQ(p.v(2, 1), "attack 9");
    EXPECT_EQ(p.v(3, 1), "");  // an enemy has a row of its own
}

TEST(Variables, WithoutAHiveRowHWordsStayAndAssignStoresNothing) {
    Programmed p;
    // Changing the code after the reset leaves unit 3 with no hive row, so ~h1 is left as written
    // and assign h1 writes into no row.
    p.u(3).iffCode = "NOBODY";
    p.run(3, {"assign h1 mine", "assign v1 ~h1"});
    EXPECT_EQ(p.v(3, 1), "~h1");
    for (const HiveRow& row : p.t.battle.hive) EXPECT_EQ(row.values[1], "");
}

// Units 1 and 2 share ARMY_1 in row 1 and unit 3 gets ARMY_3 in row 2. Row 3 stays unkeyed, and
// old values are wiped.
TEST(Variables, ResetGivesEachIffCodeOneRowAndClearsEverything) {
    Programmed p;
    p.v(1, 4) = "old";
    p.t.battle.hive[5].values[2] = "old";
    resetVariables(p.t.battle);
    EXPECT_EQ(p.v(1, 4), "");
    EXPECT_EQ(p.t.battle.hive[1].key, "ARMY_1");
    EXPECT_EQ(p.t.battle.hive[2].key, "ARMY_3");
    EXPECT_EQ(p.t.battle.hive[3].key, "");
    EXPECT_EQ(p.t.battle.hive[5].values[2], "");
}

// Each word reads one battle or unit value as text. Settings held as text come back as given, and
// a cloaked value of -1 reads as 1. #smartclickoff reads 1 until endWhenNoMovement is set.
// #damsetN reads damageFactor N for 1 and 18 but factor 21 for 19 and factor 24 for 22, written
// without a leading zero.
TEST(SystemVariables, ReadTheBattleAndTheUnit) {
    Programmed p;
    Battle& b = p.t.battle;
    Unit& u = p.u(1);
    u.fuel = 1234;
    u.damage = 3;
    u.heading = 2;
    u.score = 70000;
    u.randomValue = 4;
    u.burn = 2;
    u.shield = 1;
    u.heat = 12;
    u.cloaked = -1;
    b.settings.startFuelText = "2500";
    b.settings.startAmmoText = "30";
    b.settings.maxDamageText = "10";
    b.settings.overheatLimit = 40;
    b.settings.disableNode = true;
    b.settings.bloodMode = true;
    b.arena.nodeX = 22;
    b.arena.nodeY = 15;
    b.aliveCount = 3;
    p.t.params.damageFactor[1] = 0.5f;
    p.t.params.damageFactor[18] = 0.1f;
    p.t.params.damageFactor[21] = 0.25f;
    p.t.params.damageFactor[24] = 1.5f;
    b.currentUnit = 1;
    const struct {
        const char* word;
        const char* value;
    } cases[] = {
        {"#cur_fuel", "1234"},  {"#max_fuel", "2500"},  {"#cur_ammo", "30"},     {"#set_ammo", "30"},
        {"#cur_life", "3"},     {"#max_life", "10"},    {"#cur_head", "2"},      {"#cur_score", "70000"},
        {"#strat_x", "22"},     {"#strat_y", "15"},     {"#random", "4"},        {"#burn", "2"},
        {"#alive", "3"},        {"#shield", "1"},       {"#heatlevel", "12"},    {"#overheatset", "40"},
        {"#overheatoff", "0"},  {"#snodeoff", "1"},     {"#smartclickoff", "1"}, {"#bloodmodeon", "1"},
        {"#lastvexlingon", "0"}, {"#cloakstatus", "1"}, {"#x_pos", "10"},        {"#y_pos", "10"},
        {"#damset1", ".5"},     {"#damset18", ".1"},    {"#damset19", ".25"},    {"#damset22", "1.5"},
        {"#scan", "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word);
        EXPECT_EQ(systemVariable(b, c.word), std::optional<std::string>(c.value));
    }
    // Out-of-range or zero-padded damset numbers, a bare prefix, capitals and a missing '#' are
    // all unknown words.
    for (const char* word : {"#damset0", "#damset23", "#damset01", "#cur", "#CUR_FUEL", "cur_fuel"}) {
        SCOPED_TRACE(word);
        EXPECT_EQ(systemVariable(b, word), std::nullopt);
    }
    b.settings.endWhenNoMovement = true;
    EXPECT_EQ(systemVariable(b, "#smartclickoff"), "0");
}

TEST(SystemVariables, ScanGivesTheResultAsANumber) {
    const struct {
        const char* result;
        const char* value;
    } cases[] = {{"nothing", "0"}, {"barrier", "1"}, {"enemy", "2"}, {"mine", "3"},
                 {"friend", "4"},  {"flag", "5"},    {"tree", "6"},  {"self", "self"}};
    // Results from "nothing" to "tree" read as 0 to 6; other text, here "self", passes through
    // unchanged.
    for (const auto& c : cases) {
        Programmed p;
        p.t.battle.currentUnit = 1;
        p.u(1).scanResult = c.result;
        EXPECT_EQ(systemVariable(p.t.battle, "#scan"), c.value);
    }
}

// The nearest-unit search is the scanner's; cscanHit is primed with what that
// search finds here, so the mapping of its answer is what these cases check.
TEST(SystemVariables, NearestUnitWordsReadTheUnitFound) {
    // Unit 3 at (30, 10) with heading 3 is the only enemy, and unit 2 at (20, 10) is the only
    // friend. Enemy words set cscanMode to 1 and friend words set it to 2.
    Programmed p;
    Battle& b = p.t.battle;
    b.currentUnit = 1;
    p.u(3).damage = 2;
    EXPECT_EQ(systemVariable(b, "#enemy_x"), "30");
    EXPECT_EQ(systemVariable(b, "#enemy_y"), "10");
    EXPECT_EQ(systemVariable(b, "#enemy_h"), "3");
    EXPECT_EQ(systemVariable(b, "#enemy_d"), "2");
    EXPECT_EQ(b.cscanMode, 1);
    EXPECT_EQ(systemVariable(b, "#friend_x"), "20");
    EXPECT_EQ(b.cscanMode, 2);
    p.u(2).outOfBattle = 1;  // no friend left in the battle
    // With no friend left, every friend word reads 0.
    EXPECT_EQ(systemVariable(b, "#friend_x"), "0");
    EXPECT_EQ(systemVariable(b, "#friend_d"), "0");
}

TEST(SystemVariables, InboundPointsAtAProjectileComingStraightAtTheUnit) {
    const struct {
        const char* name;
        int column, row;  // of unit 2's projectile
        int16_t heading;
        bool grenade;
        int expected;
    } cases[] = {
        {"missile from the north", 10, 5, 3, false, 1},
        {"missile from the south", 10, 15, 1, false, 3},
        {"missile from the east", 16, 10, 4, false, 2},
        {"missile from the west", 4, 10, 2, false, 4},
        {"grenade from the south", 10, 20, 1, true, 3},
        {"missile flying away", 10, 5, 1, false, 0},
        {"missile elsewhere", 12, 5, 3, false, 0},
    };
    // Unit 1 sits at column 10, row 10, and the projectile is placed in pixels at column × 17 and
    // row × 15. The result names the side it comes from (1 north, 2 east, 3 south, 4 west) only
    // when its heading runs straight at the unit along that row or column; otherwise it is 0.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Programmed p;
        Unit& shooter = p.u(2);
        const int16_t x = static_cast<int16_t>(c.column * 17), y = static_cast<int16_t>(c.row * 15);
        if (c.grenade) {
            shooter.grenadeX = x, shooter.grenadeY = y, shooter.grenadeHeading = c.heading;
        } else {
            shooter.missileX = x, shooter.missileY = y, shooter.missileHeading = c.heading;
        }
        p.t.battle.currentUnit = 1;
        // #inbound is the same number as incoming, given as text.
        EXPECT_EQ(incoming(p.t.battle), c.expected);
        EXPECT_EQ(systemVariable(p.t.battle, "#inbound"), std::to_string(c.expected));
    }
}

}  // namespace
}  // namespace zentrik::test
