// Scenario files: what the save writes, what the load makes of it, and the
// quirks of reading whole lines lower-cased with keys found anywhere.

#include "data/scenario.h"

#include <gtest/gtest.h>

#include "util/text_util.h"
#include "data/scenario_files.h"
#include "support/test_battle.h"

namespace zentrik::test {
namespace {

// Two arenas. A load that reads no map title falls back to the first entry, and matching an entry
// gives the map its spelling of the title and its fourth field as smlmap.
const std::vector<MapListEntry> kMapList = {{"Tank Base 1", "Tank Base 1", "Ground7.bmp", "Ground7r.bmp"},
                                            {"Open Field", "Open Field", "Ground1.bmp", "Ground1r.bmp"}};

// A setup screen's state: settings, roster, map and music, and what the settings said.
struct Screen {
    std::vector<std::string> messages;
    // The sink pushes into messages, which is declared first and so exists before settings stores
    // the lambda.
    SetupSettings settings{[this](const std::string& m) { messages.push_back(m); }};
    Roster roster;
    MapSelection map;
    std::string music;
    bool redo = false;
    // Declared last because it holds references to the five members above, which must already be
    // constructed.
    ScenarioSetup scenario{settings, roster, map, music, redo};

    // Later tests pass field names such as "overheatLimit" here as well as member pointers.
    std::string text(NumberField field) const { return settings.numeric(field).text(); }
    bool on(SwitchField field) const { return settings.switchOn(field); }
};

// Puts CRLF after every line, the last one included, which is the line ending the save output
// shows scenario files use.
std::string crlf(std::initializer_list<std::string> lines) {
    std::string text;
    for (const std::string& l : lines) text += l + "\r\n";
    return text;
}

class Scenario : public ::testing::Test {
protected:
    // Plays the program directory: loads read from it and saves write into it.
    TempDir home;
    // Loads `text` as a scenario file into `into`.
    bool load(const std::string& text, Screen& into) {
        return loadScenario(home.write("load.scn", text), into.scenario, kMapList);
    }
};

// The save writes a fixed order of key=value lines. The title is trimmed of outer blanks, one unit
// line per filled slot sits between fuel and ammo, the music line is written as stored, and
// switches are written as yes or no. shieldoverheat is the inverse of disableOverheat, area is
// written as planetside, and mapbackbmp carries the map title unchanged, trailing blank included.
TEST_F(Scenario, SaveWritesEveryKeyInItsOrder) {
    Screen s;
    s.settings.setSwitch(&BattleSettings::bloodMode, false);
    s.settings.setSwitch(&BattleSettings::endWhenNoMovement, false);
    for (auto [field, value] : {std::pair{&BattleSettings::maxDamage, "25"}, {&BattleSettings::startFuel, "3000"}, {&BattleSettings::startAmmo, "7"},
                               {&BattleSettings::clickLimit, "500"}, {&BattleSettings::overheatLimit, "45"}, {&BattleSettings::flagAmmo, "20"},
                               {&BattleSettings::flagFuel, "400"}, {&BattleSettings::nodePoints, "5"}, {&BattleSettings::nodeFuel, "6"}, {&BattleSettings::nodeAmmo, "8"},
                               {&BattleSettings::nodeColumn, "12"}, {&BattleSettings::nodeRow, "9"}})
        s.settings.enter(field, value);
    for (const SwitchField field : {&BattleSettings::disableIff, &BattleSettings::positionNode, &BattleSettings::disableOverheat, &BattleSettings::endOnQueenDeath})
        s.settings.setSwitch(field, true);
    s.roster.add("walker", "/games/Bots");
    s.roster.add("Sitter", "/games/Bots");
    s.map.mapFile = "Open Field.map";
    s.map.mapTitle = "Open Field ";
    s.music = "Battle hymn                   hades.mid";
    EXPECT_EQ(scenarioText(s.scenario, "  Duel at dawn "),
              crlf({"title=Duel at dawn", "map=Open Field.map", "damage=25", "fuel=3000", "unit=/games/Bots/walker.ai",
                    "unit=/games/Bots/Sitter.ai", "ammo=7", "music=Battle hymn                   hades.mid",
                    "iffoff=yes", "positionstrategynodex=12", "positionstrategynodey=9", "shieldoverheat=no",
                    "deadqueen=yes", "area=planetside", "lastalivebonus=no", "bloodmode=no", "disablestrategynode=no",
                    "clicklimit=500", "overheat=45", "flagguns=20", "flagfill=400", "nodebonus=5", "nodefill=6",
                    "nodeguns=8", "mapbackbmp=Open Field "}));
}

// A round trip in which everything read back is lower-cased: the slot paths become
// "bots/walker.ai" and the title "open field", while numbers and switches match what was saved.
// The load also replaces what the screen held before. The "other" unit is gone, disableIff and
// positionNode are off again, redo is set and no value needed correcting.
TEST_F(Scenario, WhatIsSavedLoadsBackInLowerCase) {
    Screen saved;
    for (auto [field, value] : {std::pair{&BattleSettings::maxDamage, "25"}, {&BattleSettings::startAmmo, "7"}, {&BattleSettings::overheatLimit, "45"},
                               {&BattleSettings::clickLimit, "500"}, {&BattleSettings::nodePoints, "5"}})
        saved.settings.enter(field, value);
    for (const SwitchField field : {&BattleSettings::lastAliveFuelBonus, &BattleSettings::disableNode, &BattleSettings::disableOverheat}) saved.settings.setSwitch(field, true);
    saved.settings.setSwitch(&BattleSettings::bloodMode, true);
    saved.roster.add("Walker", "Bots");
    saved.roster.add("walker", "Bots");
    saved.map.mapTitle = "Open Field";
    // The name "duel" becomes duel.scn in home.
    ASSERT_EQ(saveScenario(saved.scenario, home.path(), "Title", "duel").outcome, ScenarioSaveOutcome::Saved);

    Screen loaded;  // something else on the screen before
    loaded.roster.add("other", "x");
    loaded.settings.setSwitch(&BattleSettings::disableIff, true);
    loaded.settings.setSwitch(&BattleSettings::positionNode, true);
    ASSERT_TRUE(loadScenario(home.path() / "duel.scn", loaded.scenario, kMapList));
    for (const NumberField field : {&BattleSettings::maxDamage, &BattleSettings::startAmmo, &BattleSettings::startFuel, &BattleSettings::overheatLimit, &BattleSettings::clickLimit, &BattleSettings::nodePoints,
                             &BattleSettings::flagAmmo, &BattleSettings::flagFuel, &BattleSettings::nodeFuel, &BattleSettings::nodeAmmo})
        EXPECT_EQ(loaded.text(field), saved.text(field)) << numberSetting(field).name;
    for (const SwitchField field : {&BattleSettings::disableIff, &BattleSettings::lastAliveFuelBonus, &BattleSettings::disableNode, &BattleSettings::bloodMode, &BattleSettings::positionNode,
                             &BattleSettings::disableOverheat, &BattleSettings::endOnQueenDeath})
        EXPECT_EQ(loaded.on(field), saved.on(field)) << switchSetting(field).name;
    EXPECT_EQ(loaded.roster.unitCount, 2);
    EXPECT_EQ(loaded.roster.rosterFile[0], "bots/walker.ai");
    EXPECT_EQ(loaded.roster.rosterFile[1], "bots/walker.ai");
    EXPECT_EQ(loaded.roster.rosterFile[2], "");
    EXPECT_EQ(loaded.roster.slotLabel(0), "01 walker");
    EXPECT_EQ(loaded.map.mapTitle, "open field");
    EXPECT_TRUE(loaded.redo);
    EXPECT_TRUE(loaded.messages.empty());
}

// Keys are found anywhere in a line, so "overheat" also matches inside "shieldoverheat=no" and
// sets the overheat text from that line; a later overheat=45 line is read afterwards and wins.
TEST_F(Scenario, ShieldOverheatAlsoSetsTheOverheatTextUntilTheOverheatLine) {
    Screen s;
    ASSERT_TRUE(load(crlf({"shieldoverheat=no"}), s));
    // A "no" on the shieldoverheat line turns the disableOverheat switch on.
    EXPECT_TRUE(s.on("disableOverheat"));
    EXPECT_EQ(s.text("overheatLimit"), "1");  // the tail of the line reads as 0, which the overheat rule corrects
    ASSERT_TRUE(load(crlf({"shieldoverheat=no", "overheat=45"}), s));
    EXPECT_EQ(s.text("overheatLimit"), "45");
}

TEST_F(Scenario, LoadQuirks) {
    struct Case {
        std::string line;
        const char* setting;  // a numeric setting's text, or nullptr
        std::string expected;
    };
    // Each line goes into a fresh Screen, so only that line decides the field, and its value then
    // passes the same rules as a typed entry.
    const Case cases[] = {
        {"AMMO=12", "startAmmo", "12"},                     // keys and values in any case
        {"fuel=  1500  ", "startFuel", "1500"},             // the value is trimmed
        {"  fuel=1500", "startFuel", "0"},                  // value from the key's length on: "l=1500"
        {"ammo=120", "startAmmo", "99"},                    // through the setting's own rule
        {"nodeguns=-4", "nodeAmmo", "0"},                   // below the slider: the default
        {"note: ammo=9", "startAmmo", "0"},                 // found anywhere; the value "ammo=9" reads as 0
        {"clickcommand=no", "clickLimit", "0"},             // another system's option: ignored
        {"positionstrategynodex=50", "nodeColumn", "43"},   // clamped
    };
    for (const Case& c : cases) {
        Screen s;
        ASSERT_TRUE(load(crlf({c.line}), s));
        EXPECT_EQ(s.text(c.setting), c.expected) << c.line;
    }
    Screen s;
    // Corrections made during a load report through the same sink as typed entries.
    ASSERT_TRUE(load(crlf({"ammo=120"}), s));
    EXPECT_EQ(s.messages, std::vector<std::string>{"99 is the Maximum allowed.(t1)"});
}

TEST_F(Scenario, SwitchesFollowTheirLinesAndTheNodeSwitchesExcludeEachOther) {
    Screen s;
    ASSERT_TRUE(load(crlf({"iffoff=yes", "bloodmode=yes", "deadqueen=yes", "disablestrategynode=yes"}), s));
    EXPECT_TRUE(s.on("disableIff"));
    EXPECT_TRUE(s.on("bloodMode"));
    EXPECT_TRUE(s.on("endOnQueenDeath"));
    EXPECT_TRUE(s.on("disableNode"));
    // disablestrategynode=yes comes first; then the position line turns positionNode on, which
    // turns disableNode off because the two switches exclude each other.
    ASSERT_TRUE(load(crlf({"disablestrategynode=yes", "positionstrategynodey=7", "area=deepspace"}), s));
    EXPECT_TRUE(s.on("positionNode"));
    EXPECT_FALSE(s.on("disableNode"));
    EXPECT_EQ(s.text("nodeRow"), "7");
    // A load starts with these off; no line turns them on here.
    EXPECT_FALSE(s.on("disableIff"));
    EXPECT_FALSE(s.on("bloodMode"));
    EXPECT_FALSE(s.on("endOnQueenDeath"));
}

TEST_F(Scenario, TenUnitsAtMost) {
    std::string text;
    // Eleven unit lines; the slots stop at ten, keeping the first ten in file order.
    for (int i = 1; i <= 11; ++i) text += "unit=bot" + std::to_string(i) + ".ai\r\n";
    Screen s;
    ASSERT_TRUE(load(text, s));
    EXPECT_EQ(s.roster.unitCount, 10);
    EXPECT_EQ(s.roster.rosterFile[9], "bot10.ai");
}

TEST_F(Scenario, TheMapSelectionAtTheEndOverridesTheMapLine) {
    Screen s;
    // mapbackbmp wins: its title, lower-cased as read, gives the map file as title plus ".map",
    // and the map= line's file is not kept.
    ASSERT_TRUE(load(crlf({"map=labyrinth.map", "mapbackbmp=Open Field"}), s));
    EXPECT_EQ(s.map.mapTitle, "open field");
    EXPECT_EQ(s.map.mapFile, "open field.map");
    Screen fresh;
    ASSERT_TRUE(load(crlf({"map=labyrinth.map"}), fresh));  // no title yet: the default arena
    EXPECT_EQ(fresh.map.mapTitle, "Tank Base 1");
    EXPECT_EQ(fresh.map.mapFile, "Tank Base 1.map");
}

TEST_F(Scenario, MusicIsTheFileFromThe31stCharacter) {
    Screen s;
    // The value's first thirty characters are skipped (here "Battle Hymn" padded with blanks), and
    // the rest is lower-cased with its trailing blank dropped.
    ASSERT_TRUE(load(crlf({"music=Battle Hymn                   Hades.MID "}), s));
    EXPECT_EQ(s.music, "hades.mid");
}

// Even when the file cannot be opened, the load clears the roster and the switches before
// returning false; the map selection is left as it was.
TEST_F(Scenario, AnUnreadableFileLeavesTheRosterEmptyAndTheOptionsOff) {
    Screen s;
    s.roster.add("a", "x");
    s.settings.setSwitch(&BattleSettings::bloodMode, true);
    s.map.mapTitle = "Open Field";
    EXPECT_FALSE(loadScenario(home.path() / "missing.scn", s.scenario, kMapList));
    EXPECT_EQ(s.roster.unitCount, 0);
    EXPECT_EQ(s.roster.rosterFile[0], "");
    EXPECT_FALSE(s.on("bloodMode"));
    EXPECT_EQ(s.map.mapTitle, "Open Field");
}

TEST_F(Scenario, FileNamesStayInTheProgramDirectory) {
    struct Case {
        std::string typed, file;
    };
    const Case cases[] = {
        {"duel", "duel.scn"},
        {"Duel.SCN", "Duel.SCN"},
        {"duel.scn.old", "duel.scn.old"},
        {"../../etc/duel", "duel.scn"},
        {"C:\\games\\duel.scn", "duel.scn"},
        {"C:duel", "duel.scn"},
        {"maps/", ""},
        {"..", ""},
        {".", ""},
        {std::string("blob.dat\0", 9), ""},  // the NUL would cut the name short at blob.dat
    };
    for (const Case& c : cases) EXPECT_EQ(scenarioFileName(c.typed), c.file) << c.typed;
}

TEST_F(Scenario, SaveReplacesTheFileAndAnEmptyAnswerCancels) {
    Screen s;
    // Longer than any scenario text, so the equality below also shows that no tail of the old file
    // is left behind.
    home.write("duel.scn", "old content that is longer than any scenario would ever be........................"
                           "................................................................................");
    // The folders in "sub/dir/duel" are dropped: the file lands directly in home as duel.scn and
    // no sub folder is made.
    const ScenarioSaved saved = saveScenario(s.scenario, home.path(), "Duel", "sub/dir/duel");
    EXPECT_EQ(saved.outcome, ScenarioSaveOutcome::Saved);
    EXPECT_EQ(saved.file, home.path() / "duel.scn");
    EXPECT_EQ(readFile(home.path() / "duel.scn"), scenarioText(s.scenario, "Duel"));
    EXPECT_FALSE(std::filesystem::exists(home.path() / "sub"));
    EXPECT_FALSE(std::filesystem::exists(home.path() / "duel.scn.tmp"));
    // An empty title or an empty name cancels without writing; a directory that does not exist
    // makes the save fail.
    EXPECT_EQ(saveScenario(s.scenario, home.path(), "", "x").outcome, ScenarioSaveOutcome::Cancelled);
    EXPECT_EQ(saveScenario(s.scenario, home.path(), "Duel", "").outcome, ScenarioSaveOutcome::Cancelled);
    EXPECT_EQ(saveScenario(s.scenario, home.path() / "no such dir", "Duel", "x").outcome, ScenarioSaveOutcome::Failed);
}

// findScenarioFiles turns each slot's path into a file it can open. Relative paths are read from
// the program directory after trimming blanks, and absolute paths from anywhere, with the on-disk
// case found again. A path that matches nothing stays as written.
TEST_F(Scenario, ProgramsAreReadWhereTheFileNamesThemMapsStayInTheGameDirectory) {
    // A player keeps bots in a folder of their own; the scenario names them by full path (lower-cased).
    TempDir elsewhere;
    std::filesystem::create_directories(elsewhere.path() / "My Bots");
    elsewhere.write("My Bots/Walker.ai", "x");
    home.write("Guard.ai", "x");
    const std::string walker = (elsewhere.path() / "My Bots/Walker.ai").string();
    struct Case {
        std::string unit, file;
    };
    const Case cases[] = {
        {"guard.ai", "Guard.ai"},                                  // relative: from the program directory
        {" guard.ai ", "Guard.ai"},                                // blanks around the name
        {toLower(walker), walker},                                 // anywhere on the disk, case found again
        {walker, walker},                                          // as written
        {"../none.ai", "../none.ai"},                              // missing: fails to load as written
        {(elsewhere.path() / "none.ai").string(), (elsewhere.path() / "none.ai").string()},
    };
    for (const Case& c : cases) {
        Roster roster;
        // Set directly rather than through add, so the slot holds the string exactly as the case
        // gives it.
        roster.rosterFile[0] = c.unit;
        roster.unitCount = 1;
        MapSelection map;
        // A title that climbs out of the directory still yields a map file named only by its last
        // component.
        map.mapTitle = "../../etc/passwd";
        selectMap(map, kMapList);
        findScenarioFiles(roster, map, kMapList, home.path());
        EXPECT_EQ(roster.rosterFile[0], c.file) << c.unit;
        EXPECT_EQ(map.mapFile, "passwd.map");  // the map is still one of the program directory's files
    }
}

// findIgnoringCase matches each component of the path against the disk ignoring case; when the
// last one is missing, the folders above still get their disk spelling ("Bots/none.ai").
TEST_F(Scenario, LowerCasedNamesFindTheirFilesAgain) {
    std::filesystem::create_directories(home.path() / "Bots");
    home.write("Bots/Walker.ai", "x");
    home.write("Open Field.map", "x");
    EXPECT_EQ(findIgnoringCase(home.path() / "bots/walker.ai"), home.path() / "Bots/Walker.ai");
    EXPECT_EQ(findIgnoringCase(home.path() / "bots/none.ai"), home.path() / "Bots/none.ai");

    Roster roster;
    roster.rosterFile[0] = "bots/walker.ai";
    roster.rosterFile[1] = (home.path() / "bots/walker.ai").string();
    roster.unitCount = 2;
    MapSelection map;
    map.mapTitle = "open field";
    map.mapFile = "open field.map";
    // A relative slot stays relative and an absolute one stays absolute, both in the disk's case;
    // the map title and file take the map list's spelling, and smlmap comes from the entry's
    // fourth field.
    findScenarioFiles(roster, map, kMapList, home.path());
    EXPECT_EQ(roster.rosterFile[0], "Bots/Walker.ai");
    EXPECT_EQ(roster.rosterFile[1], (home.path() / "Bots/Walker.ai").string());
    EXPECT_EQ(map.mapTitle, "Open Field");
    EXPECT_EQ(map.mapFile, "Open Field.map");
    EXPECT_EQ(map.smlmap, "Ground1r.bmp");
}

}  // namespace
}  // namespace zentrik::test
