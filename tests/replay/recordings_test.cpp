/*
 * Tests the recordings of a program directory: a finished battle's script is kept as the last
 * battle, saved under a name the player typed after it has been cleaned, listed, copied back over
 * the battle script for replay, or deleted. Each copy also carries the ".card.json" that lies
 * beside its source, or removes a stale card where the source has none. Names that step outside
 * the directory are refused by every operation that takes a name, and a save that fails leaves any
 * recording already under that name as it was.
 */
#include "replay/recordings.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/test_battle.h"

namespace zentrik {
namespace {

// A typed name and what cleaning should turn it into.
struct CleanCase {
    const char* typed;
    const char* saved;
};

class CleanRecordingName : public ::testing::TestWithParam<CleanCase> {};

TEST_P(CleanRecordingName, DropsTheCharactersAFileNameMustNotCarry) {
    EXPECT_EQ(cleanRecordingName(GetParam().typed), GetParam().saved);
}

// "Win #3!" drops '#' and '!' and keeps "Win 3"; spaces, tabs, '_', '-' and digits stay; a name
// made only of dropped characters becomes empty.
INSTANTIATE_TEST_SUITE_P(Names, CleanRecordingName,
                         ::testing::Values(CleanCase{"Zentrik Saved Tank Battle", "Zentrik Saved Tank Battle"},
                                           CleanCase{"Win #3!", "Win 3"},
                                           CleanCase{"a.b,c\"d'e`f!g#h$i%j^k~l&m*n(o)p=q", "abcdefghijklmnopq"},
                                           CleanCase{"[x]{y}|z\\w/v<u>t?s;r:q@p", "xyzwvutsrqp"},
                                           CleanCase{"...!!!", ""}, CleanCase{"Tab\tand_dash-9", "Tab\tand_dash-9"}));

// A saved recording gets the lower-case ".r3d" extension. The listing also takes "Older.R3D" in
// upper case but not notes.txt.
TEST(Recordings, SavesListsAndRefusesToDeleteTheLastBattle) {
    test::TempDir dir;
    dir.write(kLastBattleFile, "script");
    dir.write("notes.txt", "x");
    ASSERT_TRUE(saveLastBattle(dir.path(), cleanRecordingName("Big Win!")));
    dir.write("Older.R3D", "old");
    EXPECT_EQ(listRecordings(dir.path()),
              (std::vector<std::string>{"Big Win.r3d", kLastBattleFile, "Older.R3D"}));
    EXPECT_EQ(test::readFile(dir.path() / "Big Win.r3d"), "script");

    // Neither an empty name nor this spelling may be deleted, and the last battle itself is
    // refused and stays in the listing.
    EXPECT_FALSE(deletable(""));
    EXPECT_FALSE(deletable("last battle completed.R3D"));
    EXPECT_FALSE(deleteRecording(dir.path(), kLastBattleFile));
    EXPECT_TRUE(deleteRecording(dir.path(), "Older.R3D"));
    EXPECT_EQ(listRecordings(dir.path()), (std::vector<std::string>{"Big Win.r3d", kLastBattleFile}));
}

// The recording's bytes replace the battle script; a recording that is not there gives false.
TEST(Recordings, ReplayPutsTheRecordingInPlaceOfTheBattleScript) {
    test::TempDir dir;
    dir.write("Duel.r3d", "duel");
    dir.write(kBattleScriptFile, "last");
    ASSERT_TRUE(prepareReplay(dir.path(), "Duel.r3d"));
    EXPECT_EQ(test::readFile(dir.path() / kBattleScriptFile), "duel");
    EXPECT_FALSE(prepareReplay(dir.path(), "Missing.r3d"));
}

// A recorder's names only ever reach files of the program directory: what a
// player types is cleaned, and names from elsewhere that are not plain
// recordings of the directory are refused.
TEST(Recordings, HostileNamesStayInTheProgramDirectory) {
    using namespace std::string_literals;
    // home sits inside root, next to two files outside it that each name below tries to reach.
    test::TempDir root;
    const std::filesystem::path home = root.path() / "home";
    std::filesystem::create_directories(home);
    root.write("victim.r3d", "theirs");
    root.write("victim", "theirs");
    const std::string script = "battle script", last = "last battle";
    std::ofstream(home / kBattleScriptFile, std::ios::binary) << script;
    std::ofstream(home / kLastBattleFile, std::ios::binary) << last;

    const std::string victim = (root.path() / "victim.r3d").string();
    // The names reach out through "..", with either separator, through an absolute path, through a
    // drive path, and through an embedded NUL.
    const std::string hostile[] = {"../victim.r3d", "..\\victim.r3d", victim,         "home/../../victim.r3d",
                                   "..",            "../victim",        "victim\0"s,   "victim.r3d\0.r3d"s,
                                   "C:\\victim.r3d"};
    for (const std::string& name : hostile) {
        const std::string cleaned = cleanRecordingName(name);
        // A cleaned name may still save; if it does, the file must land inside home.
        if (saveLastBattle(home, cleaned)) {
            EXPECT_TRUE(std::filesystem::exists(home / (cleaned + ".r3d"))) << name;
        }
        // Delete and replay get the raw, uncleaned names, and each one must be refused.
        EXPECT_FALSE(deleteRecording(home, name)) << name;
        EXPECT_FALSE(prepareReplay(home, name)) << name;
    }
    EXPECT_EQ(test::readFile(root.path() / "victim.r3d"), "theirs");
    EXPECT_EQ(test::readFile(root.path() / "victim"), "theirs");
    EXPECT_EQ(test::readFile(home / kBattleScriptFile), script);
    EXPECT_EQ(test::readFile(home / kLastBattleFile), last);
    // Nothing new may appear in root: only home and the two files it started with.
    for (const auto& entry : std::filesystem::directory_iterator(root.path()))
        EXPECT_TRUE(entry.path() == home || entry.path().filename().string().rfind("victim", 0) == 0) << entry.path();
    // A NUL would have cut the name short at "victim": no such file was written at home.
    EXPECT_FALSE(std::filesystem::exists(home / "victim"));
}

// The card beside a script tells that battle and no other: it goes with
// every copy, and a copy without one takes away the card that was there.
TEST(Recordings, EveryCopyTakesItsCardAlongAndLeavesNoneOfAnotherBattle) {
    test::TempDir dir;
    const auto file = [&](const std::string& name) { return dir.path() / name; };
    dir.write(kBattleScriptFile, "duel");
    dir.write("3DBattle.card.json", "duel's card");
    // std::nullopt means the copy succeeded; the card goes along with it.
    ASSERT_EQ(keepLastBattle(dir.path(), file(kBattleScriptFile)), std::nullopt);
    EXPECT_EQ(test::readFile(file("Last Battle Completed.card.json")), "duel's card");
    ASSERT_TRUE(saveLastBattle(dir.path(), "Duel"));
    EXPECT_EQ(test::readFile(file("Duel.card.json")), "duel's card");

    // A recording with no card of its own removes the current card, so no card from another battle
    // stays beside the script.
    dir.write("Old.r3d", "a recording from before cards");
    ASSERT_TRUE(prepareReplay(dir.path(), "Old.r3d"));
    EXPECT_EQ(test::readFile(file(kBattleScriptFile)), "a recording from before cards");
    EXPECT_FALSE(std::filesystem::exists(file("3DBattle.card.json")));
    ASSERT_TRUE(prepareReplay(dir.path(), "Duel.r3d"));
    EXPECT_EQ(test::readFile(file("3DBattle.card.json")), "duel's card");

    // With no card beside the script, each copy leaves no card at its target.
    dir.write(kBattleScriptFile, "a battle whose card could not be written");
    std::filesystem::remove(file("3DBattle.card.json"));
    ASSERT_EQ(keepLastBattle(dir.path(), file(kBattleScriptFile)), std::nullopt);
    EXPECT_FALSE(std::filesystem::exists(file("Last Battle Completed.card.json")));
    ASSERT_TRUE(saveLastBattle(dir.path(), "Duel"));
    EXPECT_FALSE(std::filesystem::exists(file("Duel.card.json")));

    // Deleting a recording deletes its card along with it.
    dir.write("Old.card.json", "old card");
    EXPECT_TRUE(deleteRecording(dir.path(), "Old.r3d"));
    EXPECT_FALSE(std::filesystem::exists(file("Old.card.json")));
}

TEST(Recordings, AFailedSaveLeavesTheRecordingWhole) {
    test::TempDir dir;
    dir.write("Duel.r3d", "kept");
    // With no last battle to copy, the save fails and the Duel.r3d already there keeps its bytes.
    EXPECT_FALSE(saveLastBattle(dir.path(), "Duel"));  // no last battle to copy
    EXPECT_EQ(test::readFile(dir.path() / "Duel.r3d"), "kept");
    std::filesystem::create_directories(dir.path() / "Busy.r3d" / "inside");
    dir.write(kLastBattleFile, "script");
    EXPECT_FALSE(saveLastBattle(dir.path(), "Busy"));  // a directory stands in the way
    EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "Busy.r3d" / "inside"));
}

}  // namespace
}  // namespace zentrik
