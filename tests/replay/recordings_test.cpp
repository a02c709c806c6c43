#include "replay/recordings.h"

#include <gtest/gtest.h>

#include "support/test_battle.h"

namespace zentrik {
namespace {

struct CleanCase {
    const char* typed;
    const char* saved;
};

class CleanRecordingName : public ::testing::TestWithParam<CleanCase> {};

TEST_P(CleanRecordingName, DropsTheCharactersAFileNameMustNotCarry) {
    EXPECT_EQ(cleanRecordingName(GetParam().typed), GetParam().saved);
}

INSTANTIATE_TEST_SUITE_P(Names, CleanRecordingName,
                         ::testing::Values(CleanCase{"Zentrik Saved Tank Battle", "Zentrik Saved Tank Battle"},
                                           CleanCase{"Win #3!", "Win 3"},
                                           CleanCase{"a.b,c\"d'e`f!g#h$i%j^k~l&m*n(o)p=q", "abcdefghijklmnopq"},
                                           CleanCase{"[x]{y}|z\\w/v<u>t?s;r:q@p", "xyzwvutsrqp"},
                                           CleanCase{"...!!!", ""}, CleanCase{"Tab\tand_dash-9", "Tab\tand_dash-9"}));

TEST(Recordings, SavesListsAndRefusesToDeleteTheLastBattle) {
    test::TempDir dir;
    dir.write(kLastBattleFile, "script");
    dir.write("notes.txt", "x");
    ASSERT_TRUE(saveLastBattle(dir.path(), cleanRecordingName("Big Win!")));
    dir.write("Older.R3D", "old");
    EXPECT_EQ(listRecordings(dir.path()),
              (std::vector<std::string>{"Big Win.r3d", kLastBattleFile, "Older.R3D"}));
    EXPECT_EQ(test::readFile(dir.path() / "Big Win.r3d"), "script");

    EXPECT_FALSE(deletable(""));
    EXPECT_FALSE(deletable("last battle completed.R3D"));
    EXPECT_FALSE(deleteRecording(dir.path(), kLastBattleFile));
    EXPECT_TRUE(deleteRecording(dir.path(), "Older.R3D"));
    EXPECT_EQ(listRecordings(dir.path()), (std::vector<std::string>{"Big Win.r3d", kLastBattleFile}));
}

TEST(Recordings, ReplayPutsTheRecordingInPlaceOfTheBattleScript) {
    test::TempDir dir;
    dir.write("Duel.r3d", "duel");
    dir.write(kBattleScriptFile, "last");
    ASSERT_TRUE(prepareReplay(dir.path(), "Duel.r3d"));
    EXPECT_EQ(test::readFile(dir.path() / kBattleScriptFile), "duel");
    EXPECT_FALSE(prepareReplay(dir.path(), "Missing.r3d"));
}

}  // namespace
}  // namespace zentrik
