#include "data/setup_settings.h"

#include <gtest/gtest.h>

#include "data/startup_settings.h"

namespace zentrik {
namespace {

struct Recorded {
    std::vector<std::string> messages;
    MessageSink sink() {
        return [this](const std::string& m) { messages.push_back(m); };
    }
};

TEST(SetupSettings, EveryEntryIsCorrectedByItsSettingsRule) {
    struct Case {
        const char* name;
        const char* before;  // entered first, to put the slider somewhere; nullptr: the default
        const char* entered;
        const char* text;
        int slider;
        const char* message;
    };
    const Case cases[] = {
        {"startAmmo", nullptr, "120", "99", 99, "99 is the Maximum allowed.(t1)"},
        {"startAmmo", nullptr, "-5", "30", 30, nullptr},
        {"startAmmo", nullptr, " 7 ", "7", 7, nullptr},
        {"startAmmo", nullptr, "1e400", "99", 99, "99 is the Maximum allowed.(t1)"},
        {"startAmmo", nullptr, "-1e400", "30", 30, nullptr},
        {"maxDamage", nullptr, "100", "99", 99, "99 is the Maximum allowed.(t8)"},
        {"maxDamage", nullptr, "0", "0", 0, nullptr},
        {"flagAmmo", nullptr, "10000", "9999", 9999, "9999 is the Maximum allowed.(t3)"},
        {"flagFuel", nullptr, "10000", "9999", 9999, "9999 is the Maximum allowed.(t2)"},
        {"flagFuel", nullptr, "no digits", "0", 0, nullptr},
        {"flagFuel", "a", "0b", "0", 0, nullptr},  // typing "abc": the slider stands at 0 already
        {"flagFuel", "0", "0bc", "0", 0, nullptr},
        {"flagAmmo", nullptr, "30x", "30", 30, nullptr},
        {"startFuel", "100", "100 units", "100", 100, nullptr},
        {"flagFuel", nullptr, "350.2x", "350", 350, nullptr},
        {"flagFuel", nullptr, "12.6", "13", 13, nullptr},
        {"flagFuel", nullptr, "350.2", "350.2", 350, nullptr},  // the slider did not move
        {"flagFuel", "12", "12.5", "12.5", 12, nullptr},         // halves to even: the slider stays
        {"flagFuel", "12", "13.5", "14", 14, nullptr},
        {"nodeAmmo", nullptr, "100", "99", 99, "99 is the Maximum allowed.(t20)"},
        {"nodeFuel", nullptr, "10000", "9999", 9999, "9999 is the Maximum allowed.(t7)"},
        {"nodeFuel", "50", "-1", "0", 0, nullptr},
        {"nodePoints", nullptr, "0", "10", 10, nullptr},
        {"nodePoints", nullptr, "12000", "9999", 9999, "9999 is the Maximum allowed.(t4)"},
        {"startFuel", nullptr, "12000", "2500", 2500, nullptr},
        {"startFuel", nullptr, "9999", "9999", 9999, nullptr},
        {"overheatLimit", nullptr, "600", "500", 500, nullptr},
        {"overheatLimit", nullptr, "0", "1", 1, nullptr},
        {"overheatLimit", nullptr, "heat=no", "1", 1, nullptr},
        {"overheatLimit", nullptr, "45.5", "46", 46, nullptr},
        {"clickLimit", nullptr, "40000", "0", 0, nullptr},
        {"clickLimit", nullptr, "32767", "32767", 32767, nullptr},
        {"clickLimit", nullptr, "32767.5", "0", 0, nullptr},
        {"markedUnit", nullptr, "11", "10", 10, nullptr},
        {"markedUnit", nullptr, "0", "1", 1, nullptr},
        {"battlesRequested", nullptr, "5", "1", 1, nullptr},  // 3D is selected
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " <- \"" + c.entered + "\"");
        Recorded out;
        SetupSettings s(out.sink());
        if (c.before) s.enter(c.name, c.before);
        ASSERT_TRUE(s.enter(c.name, c.entered));
        EXPECT_EQ(s.numeric(c.name)->text(), c.text);
        EXPECT_EQ(s.numeric(c.name)->slider(), c.slider);
        EXPECT_EQ(out.messages, c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{});
    }
}

TEST(SetupSettings, NodePositionIsClampedWithoutASlider) {
    struct Case {
        const char* name;
        const char* entered;
        const char* text;
        int16_t value;
    };
    const Case cases[] = {
        {"nodeColumn", "50", "43", 43}, {"nodeColumn", "0", "1", 1},       {"nodeColumn", "22.4", "22.4", 22},
        {"nodeRow", "31", "30", 30},    {"nodeRow", "-3", "1", 1},         {"nodeRow", "7x", "7", 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " <- " + c.entered);
        SetupSettings s;
        s.enter(c.name, c.entered);
        EXPECT_EQ(s.numeric(c.name)->text(), c.text);
        EXPECT_EQ(s.numeric(c.name)->value(), c.value);
    }
}

TEST(SetupSettings, TheNumberOfBattlesIsFreeOnlyWithout3D) {
    SetupSettings s;
    s.selectMode3D(false);
    s.enter("battlesRequested", "5");
    EXPECT_EQ(s.capture().battlesRequested, 5);
    s.enter("battlesRequested", "0");
    EXPECT_EQ(s.numeric("battlesRequested")->text(), "1");
    s.enter("battlesRequested", "5");
    s.selectMode3D(true);
    EXPECT_EQ(s.capture().battlesRequested, 1);
}

TEST(SetupSettings, MovingASliderWritesItsValueIntoTheText) {
    SetupSettings s;
    s.numeric("startFuel")->moveSlider(1200, {});
    EXPECT_EQ(s.numeric("startFuel")->text(), "1200");
}

TEST(SetupSettings, NodeSwitchesExcludeEachOther) {
    SetupSettings s;
    s.setSwitch("positionNode", true);
    s.setSwitch("disableNode", true);
    EXPECT_FALSE(*s.switchOn("positionNode"));
    s.setSwitch("positionNode", true);
    EXPECT_FALSE(*s.switchOn("disableNode"));
    s.setSwitch("positionNode", false);
    EXPECT_FALSE(*s.switchOn("disableNode"));
}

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

TEST(SetupSettings, CaptureTakesEveryValueAndTheTexts) {
    SetupSettings s;
    s.enter("startAmmo", "07");  // the slider moves and writes "7"
    s.enter("maxDamage", "10.4");
    s.enter("startFuel", "2500");
    s.enter("nodeColumn", "30");
    s.setSwitch("showSettingsInSummary", true);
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

TEST(SettingsString, CarriesEverySwitchAtItsPosition) {
    SetupSettings s;
    s.loadStoredText("");
    EXPECT_EQ(s.storedText(), "0000000000000000000010000101");
    const std::pair<const char*, std::size_t> positions[] = {
        {"soundOn", 1},     {"debugOn", 2},          {"showNames", 3},        {"disableIff", 6},
        {"disableNode", 7}, {"lastAliveFuelBonus", 8}, {"bloodMode", 9},     {"endOnQueenDeath", 10},
        {"positionNode", 11}, {"disableOverheat", 15}, {"showSettingsInSummary", 16}, {"endWhenNoMovement", 24},
    };
    for (auto [name, position] : positions) {
        SCOPED_TRACE(name);
        SetupSettings one;
        one.loadStoredText("");
        one.setSwitch(name, true);
        const std::string saved = one.storedText();
        EXPECT_EQ(saved[position - 1], '1');
        SetupSettings back;
        back.loadStoredText(saved);
        EXPECT_TRUE(*back.switchOn(name));
        EXPECT_EQ(back.storedText(), saved);
    }
}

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

TEST(SettingsString, ShortStringsAndReservedPositions) {
    SetupSettings s;
    s.selectMode3D(false);
    s.loadStoredText("1");
    EXPECT_TRUE(*s.switchOn("soundOn"));
    EXPECT_FALSE(*s.switchOn("bloodMode"));
    EXPECT_FALSE(s.mode3D());  // a selection changes only on a "1"
    std::string reservedSet(28, '0');
    for (std::size_t position : {4, 5, 12, 13, 14, 17, 18, 19, 20, 22, 23, 25, 27, 28}) reservedSet[position - 1] = '1';
    s.loadStoredText(reservedSet);  // reserved positions are ignored; 28 selects 3D
    EXPECT_FALSE(*s.switchOn("soundOn"));
    EXPECT_TRUE(s.mode3D());
    EXPECT_EQ(s.storedText(), "0000000000000000000010000101");
}

TEST(StartupSettings, CommandLineStartsAsTheGameWithNothingStoredBut3D) {
    ParameterFile blob;
    blob.settings = {{"startAmmo", "44"}, {"battlesRequested", "3"}, {"nodePoints", "0"}};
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
    blob.settings = {{"battlesRequested", "3"}, {"maxDamage", "20"}};
    SetupSettings s = startupSettings("000000001", blob, {});
    const BattleSettings b = s.capture();
    EXPECT_TRUE(b.bloodMode);
    EXPECT_EQ(b.battlesRequested, 1);
    EXPECT_EQ(b.maxDamage, 20);
}

}  // namespace
}  // namespace zentrik
