// The settings table in front of the summary: every cell of the weapon rows
// comes from the right parameter and is written plain or as a percentage.

#include "core/settings_table.h"

#include <gtest/gtest.h>

#include "util/text_file.h"
#include "support/test_battle.h"

namespace zentrik::test {
namespace {

// Parameters whose every entry can be told apart: ammo cost i, damage factor
// i / 4, burn increase 100 + i, points award 200 + i.
void distinctParameters(GameParameters& p) {
    for (int i = 1; i <= 25; ++i) {
        const auto k = static_cast<std::size_t>(i);
        p.damageFactor[k] = static_cast<float>(i) * 0.25f;
        p.burnIncrease[k] = static_cast<int16_t>(100 + i);
        p.pointsAward[k] = static_cast<int16_t>(200 + i);
        if (i <= 6) p.ammoCost[k] = static_cast<int16_t>(i);
    }
}

std::vector<std::string> tableLines(TestBattle& t) { return splitLines(settingsTable(t.battle)); }

TEST(SettingsTable, WeaponRowsTakeEachCellFromItsParameter) {
    TestBattle t;
    distinctParameters(t.params);
    const std::vector<std::string> rows = {
        "Pri Wep 1 spc\t3\t3\t1\t-\t-\t112\t104\t212\t204",
        "Pri Wep 2 spc\t3\t3.25\t1.25\t-\t-\t113\t105\t213\t205",
        "Pri Wep 3 spc\t3\t3.5\t1.5\t-\t-\t114\t106\t214\t206",
        "Pri Wep 4 spc\t3\t4\t3.75\t-\t-\t116\t115\t216\t215",
        "Pri Wep 5 spc\t3\t4.5\t4.25\t-\t-\t118\t117\t218\t217",
        "Missile      \t1\t250%\t50%\t50%\t-\t110\t102\t210\t202",
        "Missile frag \t1\t275%\t75%\t275%\t75%\t111\t103\t211\t203",
        "Grenade      \t6\t525%\t550%\t550%\t-\t122\t123\t221\t222",
        "Grenade frag \t6\t575%\t600%\t575%\t600%\t124\t125\t223\t224",
        "Mine         \t2\t25%\t25%\t-\t-\t101\t101\t-\t-",
        "Energy Disch \t-\t2\t2\t2.25\t2.25\t108\t108\t208\t208",
        "Self Destruct\t-\t-\t-\t-\t-\t120\t120\t210\t210",
        "System Oload \t-\t-\t-\t175%\t175%\t107\t107\t-\t-",
        "",
    };
    const std::vector<std::string> lines = tableLines(t);
    ASSERT_GE(lines.size(), 5 + rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(lines[5 + i], rows[i]) << "row " << i + 1;
}

TEST(SettingsTable, OverloadSelfDamageIsAPercentage) {
    // The shipped parameters hold factors such as 0.1: written "10%", never "0.1".
    TestBattle t;
    t.params.damageFactor[7] = 0.1f;
    const std::vector<std::string> lines = tableLines(t);
    ASSERT_GE(lines.size(), 18u);
    EXPECT_EQ(lines[17], "System Oload \t-\t-\t-\t10%\t10%\t0\t0\t-\t-");
}

}  // namespace
}  // namespace zentrik::test
