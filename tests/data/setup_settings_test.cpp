/*
 * Checks SetupSettings: how each typed number is corrected, moves its slider and may report a
 * maximum through the message sink. It also covers the node position clamps, the battle count tied
 * to 3D, the node switches that exclude each other, setting by name, capture into BattleSettings
 * and the 28-character switch string. The last two tests check the startup paths that build a
 * SetupSettings from a command-line ParameterFile, or from a stored string plus one. Each test
 * makes its own SetupSettings, so no state is shared.
 */
#include "data/setup_settings.h"

#include <gtest/gtest.h>

#include "data/startup_settings.h"

namespace zentrik {
namespace {

// The sink captures this, so a Recorded must outlive any SetupSettings given its sink; each test
// declares it first.
struct Recorded {
    std::vector<std::string> messages;
    MessageSink sink() {
        return [this](const std::string& m) { messages.push_back(m); };
    }
};

TEST(SetupSettings, EveryEntryIsCorrectedByItsSettingsRule) {
    struct Case {
        NumberField field;
        const char* before;  // entered first, to put the slider somewhere; nullptr: the default
        const char* entered;
        const char* text;
        int slider;
        const char* message;
    };
    // Above the maximum a value becomes the maximum, with a message naming the field's tag; below
    // the minimum it becomes the field's default with no message (startAmmo -5 gives 30). Text
    // after a leading number is dropped, and a fraction is rounded half to even. When the rounded
    // value equals where the slider already stands, the typed text is kept ("350.2" against the
    // default 350); otherwise the slider moves and rewrites it ("12.6" gives 13).
    const Case cases[] = {
        {&BattleSettings::startAmmo, nullptr, "120", "99", 99, "99 is the Maximum allowed.(t1)"},
        {&BattleSettings::startAmmo, nullptr, "-5", "30", 30, nullptr},
        {&BattleSettings::startAmmo, nullptr, " 7 ", "7", 7, nullptr},
        {&BattleSettings::startAmmo, nullptr, "1e400", "99", 99, "99 is the Maximum allowed.(t1)"},
        {&BattleSettings::startAmmo, nullptr, "-1e400", "30", 30, nullptr},
        {&BattleSettings::maxDamage, nullptr, "100", "99", 99, "99 is the Maximum allowed.(t8)"},
        {&BattleSettings::maxDamage, nullptr, "0", "0", 0, nullptr},
        {&BattleSettings::flagAmmo, nullptr, "10000", "9999", 9999, "9999 is the Maximum allowed.(t3)"},
        {&BattleSettings::flagFuel, nullptr, "10000", "9999", 9999, "9999 is the Maximum allowed.(t2)"},
        {&BattleSettings::flagFuel, nullptr, "no digits", "0", 0, nullptr},
        {&BattleSettings::flagFuel, "a", "0b", "0", 0, nullptr},  // typing "abc": the slider stands at 0 already
        {&BattleSettings::flagFuel, "0", "0bc", "0", 0, nullptr},
        {&BattleSettings::flagAmmo, nullptr, "30x", "30", 30, nullptr},
        {&BattleSettings::startFuel, "100", "100 units", "100", 100, nullptr},
        {&BattleSettings::flagFuel, nullptr, "350.2x", "350", 350, nullptr},
        {&BattleSettings::flagFuel, nullptr, "12.6", "13", 13, nullptr},
        {&BattleSettings::flagFuel, nullptr, "350.2", "350.2", 350, nullptr},  // the slider did not move
        {&BattleSettings::flagFuel, "12", "12.5", "12.5", 12, nullptr},         // halves to even: the slider stays
        {&BattleSettings::flagFuel, "12", "13.5", "14", 14, nullptr},
        {&BattleSettings::nodeAmmo, nullptr, "100", "99", 99, "99 is the Maximum allowed.(t20)"},
        {&BattleSettings::nodeFuel, nullptr, "10000", "9999", 9999, "9999 is the Maximum allowed.(t7)"},
        {&BattleSettings::nodeFuel, "50", "-1", "0", 0, nullptr},
        {&BattleSettings::nodePoints, nullptr, "0", "10", 10, nullptr},
        {&BattleSettings::nodePoints, nullptr, "12000", "9999", 9999, "9999 is the Maximum allowed.(t4)"},
        {&BattleSettings::startFuel, nullptr, "12000", "2500", 2500, nullptr},
        {&BattleSettings::startFuel, nullptr, "9999", "9999", 9999, nullptr},
        {&BattleSettings::overheatLimit, nullptr, "600", "500", 500, nullptr},
        {&BattleSettings::overheatLimit, nullptr, "0", "1", 1, nullptr},
        {&BattleSettings::overheatLimit, nullptr, "heat=no", "1", 1, nullptr},
        {&BattleSettings::overheatLimit, nullptr, "45.5", "46", 46, nullptr},
        {&BattleSettings::clickLimit, nullptr, "40000", "0", 0, nullptr},
        {&BattleSettings::clickLimit, nullptr, "32767", "32767", 32767, nullptr},
        {&BattleSettings::clickLimit, nullptr, "32767.5", "0", 0, nullptr},
        {&BattleSettings::markedUnit, nullptr, "11", "10", 10, nullptr},
        {&BattleSettings::markedUnit, nullptr, "0", "1", 1, nullptr},
        {&BattleSettings::battlesRequested, nullptr, "5", "1", 1, nullptr},  // 3D is selected
    };
    // before is entered into the same SetupSettings first, so its slider position is what the
    // second entry is compared against; every case otherwise starts from defaults.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(numberSetting(c.field).name) + " <- \"" + c.entered + "\"");
        Recorded out;
        SetupSettings s(out.sink());
        if (c.before) s.enter(c.field, c.before);
        s.enter(c.field, c.entered);
        // Some rules differ from the maximum pattern, all without a message: startFuel above 9999
        // falls to 2500, overheatLimit stops at 500 and rises from 0 to 1, and clickLimit above
        // 32767, fractions included, becomes 0.
        EXPECT_EQ(s.numeric(c.field).text(), c.text);
        EXPECT_EQ(s.numeric(c.field).slider(), c.slider);
        EXPECT_EQ(out.messages, c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{});
    }
}

// The node column runs from 1 to 43 and the row from 1 to 30. The text is rewritten only when
// clamped or cut, so "22.4" stays as typed while value() gives 22.
TEST(SetupSettings, NodePositionIsClampedWithoutASlider) {
    struct Case {
        NumberField field;
        const char* entered;
        const char* text;
        int16_t value;
    };
    const Case cases[] = {
        {&BattleSettings::nodeColumn, "50", "43", 43}, {&BattleSettings::nodeColumn, "0", "1", 1},       {&BattleSettings::nodeColumn, "22.4", "22.4", 22},
        {&BattleSettings::nodeRow, "31", "30", 30},    {&BattleSettings::nodeRow, "-3", "1", 1},         {&BattleSettings::nodeRow, "7x", "7", 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(numberSetting(c.field).name) + " <- " + c.entered);
        SetupSettings s;
        s.enter(c.field, c.entered);
        EXPECT_EQ(s.numeric(c.field).text(), c.text);
        EXPECT_EQ(s.numeric(c.field).value(), c.value);
    }
}

TEST(SetupSettings, TheNumberOfBattlesIsFreeOnlyWithout3D) {
    SetupSettings s;
    // With 3D off, a count above zero is kept and 0 becomes 1.
    s.selectMode3D(false);
    s.enter(&BattleSettings::battlesRequested, "5");
    EXPECT_EQ(s.capture().battlesRequested, 5);
    s.enter(&BattleSettings::battlesRequested, "0");
    EXPECT_EQ(s.numeric(&BattleSettings::battlesRequested).text(), "1");
    s.enter(&BattleSettings::battlesRequested, "5");
    // Selecting 3D afterwards makes capture report one battle even though 5 was entered.
    s.selectMode3D(true);
    EXPECT_EQ(s.capture().battlesRequested, 1);
}

TEST(SetupSettings, MovingASliderWritesItsValueIntoTheText) {
    SetupSettings s;
    // moveSlider writes the slider's value back into the text; the second argument is given empty
    // here.
    s.numeric(&BattleSettings::startFuel).moveSlider(1200, {});
    EXPECT_EQ(s.numeric(&BattleSettings::startFuel).text(), "1200");
}

// Turning either node switch on turns the other off; turning one off leaves the other off.
TEST(SetupSettings, NodeSwitchesExcludeEachOther) {
    SetupSettings s;
    s.setSwitch(&BattleSettings::positionNode, true);
    s.setSwitch(&BattleSettings::disableNode, true);
    EXPECT_FALSE(s.switchOn(&BattleSettings::positionNode));
    s.setSwitch(&BattleSettings::positionNode, true);
    EXPECT_FALSE(s.switchOn(&BattleSettings::disableNode));
    s.setSwitch(&BattleSettings::positionNode, false);
    EXPECT_FALSE(s.switchOn(&BattleSettings::disableNode));
}

// As the results show, set returns false when it applied the value, even a corrected one, and true
// when it did not. Field names match with case, switch values take only "0" or "1", and "yes"
// leaves bloodMode as it was.
TEST(SetupSettings, SettingByFieldName) {
    Recorded out;
    SetupSettings s(out.sink());
    EXPECT_FALSE(s.set("startAmmo", "150"));
    EXPECT_EQ(out.messages, std::vector<std::string>{"99 is the Maximum allowed.(t1)"});
    EXPECT_FALSE(s.set("debugOn", "1"));
    EXPECT_FALSE(s.set("bloodMode", "0"));
    EXPECT_TRUE(s.set("bloodMode", "yes"));
    EXPECT_TRUE(s.set("startammo", "5"));
    EXPECT_TRUE(s.set("mode3D", "0"));
    const BattleSettings b = s.capture();
    EXPECT_EQ(b.startAmmo, 99);
    EXPECT_TRUE(b.debugOn);
    EXPECT_FALSE(b.bloodMode);
}

// Fields left alone keep their defaults: nodeRow 15, flagFuel 350, nodePoints 10 and overheatLimit
// 30. A number's text is kept as entered unless its slider rewrote it, so maxDamage holds 10 and
// "10.4".
TEST(SetupSettings, CaptureTakesEveryValueAndTheTexts) {
    SetupSettings s;
    s.enter(&BattleSettings::startAmmo, "07");  // the slider moves and writes "7"
    s.enter(&BattleSettings::maxDamage, "10.4");
    s.enter(&BattleSettings::startFuel, "2500");
    s.enter(&BattleSettings::nodeColumn, "30");
    s.setSwitch(&BattleSettings::showSettingsInSummary, true);
    const BattleSettings b = s.capture();
    EXPECT_EQ(b.startAmmo, 7);
    EXPECT_EQ(b.startAmmoText, "7");
    EXPECT_EQ(b.maxDamage, 10);
    EXPECT_EQ(b.maxDamageText, "10.4");
    EXPECT_EQ(b.startFuelText, "2500");
    EXPECT_EQ(b.nodeColumn, 30);
    EXPECT_EQ(b.nodeRow, 15);
    EXPECT_EQ(b.flagFuel, 350);
    EXPECT_EQ(b.nodePoints, 10);
    EXPECT_EQ(b.overheatLimit, 30);
    EXPECT_TRUE(b.showSettingsInSummary);
    EXPECT_TRUE(b.bloodMode);  // design default until a settings string is restored
    EXPECT_TRUE(b.tournamentOptions);
    EXPECT_TRUE(b.mode3D);
}

// The string has 28 characters, position n at index n-1. From an empty string every listed switch
// is off, and the default still carries '1' at 21, 26 and 28. Each switch set alone must write '1'
// at its position, and the string must come back unchanged after a load.
TEST(SettingsString, CarriesEverySwitchAtItsPosition) {
    SetupSettings s;
    s.loadStoredText("");
    EXPECT_EQ(s.storedText(), "0000000000000000000010000101");
    const std::pair<SwitchField, std::size_t> positions[] = {
        {&BattleSettings::soundOn, 1},     {&BattleSettings::debugOn, 2},          {&BattleSettings::showNames, 3},        {&BattleSettings::disableIff, 6},
        {&BattleSettings::disableNode, 7}, {&BattleSettings::lastAliveFuelBonus, 8}, {&BattleSettings::bloodMode, 9},     {&BattleSettings::endOnQueenDeath, 10},
        {&BattleSettings::positionNode, 11}, {&BattleSettings::disableOverheat, 15}, {&BattleSettings::showSettingsInSummary, 16}, {&BattleSettings::endWhenNoMovement, 24},
    };
    for (auto [field, position] : positions) {
        SCOPED_TRACE(switchSetting(field).name);
        SetupSettings one;
        one.loadStoredText("");
        one.setSwitch(field, true);
        const std::string saved = one.storedText();
        EXPECT_EQ(saved[position - 1], '1');
        SetupSettings back;
        back.loadStoredText(saved);
        EXPECT_TRUE(back.switchOn(field));
        EXPECT_EQ(back.storedText(), saved);
    }
}

// An empty string turns every switch it carries off, blood mode included, but leaves the 3D
// selection and tournamentOptions as they were.
TEST(SettingsString, WithoutAStoredStringEveryCheckBoxStartsOffAnd3DStaysSelected) {
    SetupSettings s;
    s.loadStoredText("");
    const BattleSettings b = s.capture();
    EXPECT_FALSE(b.bloodMode);
    EXPECT_FALSE(b.endOnQueenDeath);
    EXPECT_FALSE(b.endWhenNoMovement);
    EXPECT_TRUE(b.mode3D);
    EXPECT_TRUE(b.tournamentOptions);  // not carried by the string
}

// A one-character string sets soundOn and turns the switches beyond it off, while the 3D selection
// changes only when position 28 reads '1'.
TEST(SettingsString, ShortStringsAndReservedPositions) {
    SetupSettings s;
    s.selectMode3D(false);
    s.loadStoredText("1");
    EXPECT_TRUE(s.switchOn(&BattleSettings::soundOn));
    EXPECT_FALSE(s.switchOn(&BattleSettings::bloodMode));
    EXPECT_FALSE(s.mode3D());  // a selection changes only on a "1"
    std::string reservedSet(28, '0');
    for (std::size_t position : {4, 5, 12, 13, 14, 17, 18, 19, 20, 22, 23, 25, 27, 28}) reservedSet[position - 1] = '1';
    s.loadStoredText(reservedSet);  // reserved positions are ignored; 28 selects 3D
    EXPECT_FALSE(s.switchOn(&BattleSettings::soundOn));
    EXPECT_TRUE(s.mode3D());
    // The reserved positions leave nothing behind: the string written back equals the default.
    EXPECT_EQ(s.storedText(), "0000000000000000000010000101");
}

// Values from the blob pass through the usual rules (nodePoints 0 becomes 10), every switch starts
// off and 3D is not selected, so the battle count can be set freely afterwards.
TEST(StartupSettings, CommandLineStartsAsTheGameWithNothingStoredBut3D) {
    ParameterFile blob;
    blob.settings = {{&BattleSettings::startAmmo, "44"}, {&BattleSettings::battlesRequested, "3"}, {&BattleSettings::nodePoints, "0"}};
    Recorded out;
    SetupSettings s = commandLineSettings(blob, out.sink());
    const BattleSettings b = s.capture();
    EXPECT_EQ(b.startAmmo, 44);
    EXPECT_EQ(b.battlesRequested, 3);
    EXPECT_EQ(b.nodePoints, 10);
    EXPECT_FALSE(b.bloodMode);
    EXPECT_FALSE(b.endOnQueenDeath);
    EXPECT_FALSE(b.endWhenNoMovement);
    EXPECT_TRUE(b.tournamentOptions);
    EXPECT_FALSE(b.mode3D);
    EXPECT_FALSE(s.set("battlesRequested", "6"));
    EXPECT_EQ(s.capture().battlesRequested, 6);
}

TEST(StartupSettings, TheGameRestoresItsStringThenTakesBlobValues) {
    ParameterFile blob;
    blob.settings = {{&BattleSettings::battlesRequested, "3"}, {&BattleSettings::maxDamage, "20"}};
    // The stored string is applied before the blob. Its ninth position turns bloodMode on, 3D
    // stays selected so the blob's 3 battles capture as 1, and maxDamage 20 is taken.
    SetupSettings s = startupSettings("000000001", blob, {});
    const BattleSettings b = s.capture();
    EXPECT_TRUE(b.bloodMode);
    EXPECT_EQ(b.battlesRequested, 1);
    EXPECT_EQ(b.maxDamage, 20);
}

}  // namespace
}  // namespace zentrik
