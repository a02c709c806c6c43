// The settings table walked through every user: each setting, set by the
// name a player types, reaches its field, is listed by name for the battle
// card and read back from it, comes from its key in the parameter file, is
// carried by the stored settings string at its place, shows its label in the
// summary's settings table and makes the trip through a scenario's keys.

#include "core/setting_table.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/settings_table.h"
#include "data/parameter_file.h"
#include "data/scenario.h"
#include "data/setup_settings.h"
#include "support/test_battle.h"
#include "util/text_util.h"

namespace zentrik::test {
namespace {

// A value the setting takes as typed that is not its default.
int otherValue(const NumberSetting& s) {
    // The lowest typed value is the minimum for Clamped rows and the slider's minimum otherwise.
    const int lowest = s.rule == EntryRule::Clamped ? s.minimum : s.sliderMin;
    // Returns lowest + 1 unless that is the default, in which case it returns lowest + 2; for
    // example, lowest 0 with default "1" gives 2.
    return std::stoi(std::string(s.defaultText)) == lowest + 1 ? lowest + 2 : lowest + 1;
}

bool holds(const std::string& text, const std::string& line) {
    const std::vector<std::string> lines = splitLines(text);
    // Only a whole line matches, not a part of one.
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

TEST(SettingTable, NamesAndFieldsAreEachThereOnce) {
    std::vector<std::string_view> names;
    for (const NumberSetting& s : kNumberSettings) names.push_back(s.name);
    for (const SwitchSetting& s : kSwitchSettings) names.push_back(s.name);
    std::sort(names.begin(), names.end());
    // After sorting, finding no equal neighbours proves that no name appears twice across both
    // tables.
    EXPECT_EQ(std::adjacent_find(names.begin(), names.end()), names.end());
    // `settingIndex` of each field must give back that row's position in its table.
    for (std::size_t i = 0; i < kNumberSettings.size(); ++i) EXPECT_EQ(settingIndex(kNumberSettings[i].field), i);
    for (std::size_t i = 0; i < kSwitchSettings.size(); ++i) EXPECT_EQ(settingIndex(kSwitchSettings[i].field), i);
}

TEST(SettingTable, EveryNumberReachesEveryUser) {
    for (const NumberSetting& row : kNumberSettings) {
        const std::string name(row.name);
        SCOPED_TRACE(name);
        const int value = otherValue(row);
        SetupSettings setup;
        setup.selectMode3D(false);
        // `set` returns nullopt when it accepts the name and value.
        ASSERT_EQ(setup.set(name, std::to_string(value)), std::nullopt);
        BattleSettings captured = setup.capture();
        EXPECT_EQ(captured.*row.field, value);
        // Rows with a text field also keep the typed digits.
        if (row.textField) EXPECT_EQ(captured.*row.textField, std::to_string(value));

        // The battle card lists it by name and reads it back.
        const auto named = settingsByName(captured);
        // The battle card must list the name paired with the value as text.
        EXPECT_NE(std::find(named.begin(), named.end(), std::pair{name, std::to_string(value)}), named.end());
        BattleSettings fromCard;
        EXPECT_TRUE(setCapturedSetting(fromCard, name, value));
        EXPECT_EQ(fromCard.*row.field, value);

        if (!row.parameterKey.empty()) {
            // The key in columns 11 to 20, the value from column 51.
            std::string line = "Settings  " + std::string(row.parameterKey);
            // "Settings  " fills columns 1 to 10, so the key starts at column 11, and padding to
            // 50 puts the value at column 51.
            line.resize(50, ' ');
            const Loaded<ParameterFile> file = parseParameterFile(line + std::to_string(value) + "\r\n", "blob.dat");
            ASSERT_TRUE(file) << file.error().text();
            SetupSettings fromBlob;
            fromBlob.selectMode3D(false);
            applySettings(*file, fromBlob);
            EXPECT_EQ(fromBlob.capture().*row.field, value);
        }

        if (!row.summaryLabel.empty()) {
            TestBattle t;
            t.battle.settings = captured;
            // The summary label is followed directly by the value.
            EXPECT_TRUE(holds(settingsTable(t.battle), std::string(row.summaryLabel) + std::to_string(value)));
        }

        if (!row.scenarioKey.empty()) {
            Roster roster;
            MapSelection map;
            std::string music;
            bool redo = false;
            setup.setSwitch(&BattleSettings::positionNode, true);  // the node's place is saved only when it is placed
            const std::string text = scenarioText({setup, roster, map, music, redo}, "Walk");
            // The scenario holds the key followed directly by the value, and loading it back must
            // restore the field.
            EXPECT_TRUE(holds(text, std::string(row.scenarioKey) + std::to_string(value))) << text;
            TempDir dir;
            SetupSettings loaded;
            loaded.selectMode3D(false);
            ScenarioSetup into{loaded, roster, map, music, redo};
            ASSERT_TRUE(loadScenario(dir.write("walk.scn", text), into, {}));
            EXPECT_EQ(loaded.capture().*row.field, value);
        }
    }
}

TEST(SettingTable, EverySwitchReachesEveryUser) {
    for (const SwitchSetting& row : kSwitchSettings) {
        const std::string name(row.name);
        SCOPED_TRACE(name);
        // The switch is set opposite to its design default so that any change can be seen.
        const bool on = !row.designDefault;
        SetupSettings setup;
        setup.loadStoredText("");
        // Each switch is set starting from an empty stored string with tournament options on.
        setup.setSwitch(&BattleSettings::tournamentOptions, true);
        ASSERT_EQ(setup.set(name, on ? "1" : "0"), std::nullopt);
        const BattleSettings captured = setup.capture();
        EXPECT_EQ(captured.*row.field, on);

        const auto named = settingsByName(captured);
        EXPECT_NE(std::find(named.begin(), named.end(), std::pair{name, std::string(on ? "1" : "0")}), named.end());
        BattleSettings fromCard;
        EXPECT_TRUE(setCapturedSetting(fromCard, name, on));
        EXPECT_EQ(fromCard.*row.field, on);

        // A stored position of 0 means the switch is not carried by the stored string; otherwise
        // reloading that string must restore it.
        if (row.storedPosition != 0) {
            SetupSettings back;
            back.loadStoredText(setup.storedText());
            EXPECT_EQ(back.switchOn(row.field), on);
        }

        if (!row.summaryText.empty()) {
            TestBattle t;
            t.battle.settings = captured;
            // It is forced on because the summary shows an "Option selected" line only for a
            // switch that is on.
            t.battle.settings.*row.field = true;
            EXPECT_TRUE(
                holds(settingsTable(t.battle), "Option selected:               " + std::string(row.summaryText)));
        }

        for (const bool state : {true, false}) {
            const std::string_view key = state ? row.scenarioOn : row.scenarioOff;
            // An empty key means that state is not written to a scenario, so it is skipped.
            if (key.empty()) continue;
            Roster roster;
            MapSelection map;
            std::string music;
            bool redo = false;
            setup.setSwitch(row.field, state);
            const std::string text = scenarioText({setup, roster, map, music, redo}, "Walk");
            EXPECT_TRUE(holds(text, std::string(key))) << text;
            TempDir dir;
            SetupSettings loaded;
            // The target starts in the opposite state, so only loading the scenario can make it
            // match.
            loaded.setSwitch(row.field, !state);
            ScenarioSetup into{loaded, roster, map, music, redo};
            ASSERT_TRUE(loadScenario(dir.write("walk.scn", text), into, {}));
            EXPECT_EQ(loaded.switchOn(row.field), state);
        }
    }
}

}  // namespace
}  // namespace zentrik::test
