/*
 * Tests `parseLoadList`, which picks keyed values out of load-list text, and
 * `startupMapSelection`, which turns them into the map chosen at start-up. It also tests
 * `readLoadList` on a missing file and on one without a final line end.
 */
#include "data/load_list.h"

#include <gtest/gtest.h>

#include "support/test_battle.h"

namespace zentrik {
namespace {

// Each value is trimmed on both sides, so "Tank Base 1.map  " and " Ground7.bmp" lose their
// blanks. `startupMapSelection` takes `smlmap` from the 3D background.
TEST(LoadList, KeysAnywhereInALineGiveTheRestOfTheLineTrimmed) {
    const LoadList list = parseLoadList(
        "Title_Screen_Music_Play=title.mid\r\n"
        "Default_Map=Tank Base 1.map  \r\n"
        "Default_Map_Background= Ground7.bmp\r\n"
        "Default_Map_Background_R=Ground7r.bmp\r\n"
        "Default_Map_Background_Title=Tank Base 1\r\n");
    EXPECT_EQ(list.titleMusic, "title.mid");
    EXPECT_EQ(list.defaultMap, "Tank Base 1.map");
    EXPECT_EQ(list.defaultBackground, "Ground7.bmp");
    EXPECT_EQ(list.defaultBackground3d, "Ground7r.bmp");
    EXPECT_EQ(list.defaultTitle, "Tank Base 1");

    const MapSelection selection = startupMapSelection(list);
    EXPECT_EQ(selection.smlmap, "Ground7r.bmp");
    EXPECT_EQ(selection.mapFile, "Tank Base 1.map");
    EXPECT_EQ(selection.mapTitle, "Tank Base 1");
    EXPECT_EQ(selection.background, "Ground7.bmp");
}

// The key is found at index 2, but the value is cut from index 12, the length of "Default_Map=",
// counted from the line start. Index 12 is the 'p' of "Map", which gives "p=a.map".
TEST(LoadList, TheValueStartsAfterTheKeysLengthWhereverTheKeyIs) {
    // The key is expected at the start of the line; elsewhere its value is cut from the same place.
    EXPECT_EQ(parseLoadList("  Default_Map=a.map\r\n").defaultMap, "p=a.map");
    EXPECT_EQ(parseLoadList("default_map=a.map\r\n").defaultMap, "");  // keys keep their case
}

// An absent key leaves its field empty. A file with no line end after its only line is still read.
TEST(LoadList, MissingKeysAreEmptyAndAMissingFileIsAnError) {
    const LoadList list = parseLoadList("Default_Map=x.map\r\n");
    EXPECT_EQ(list.titleMusic, "");
    EXPECT_EQ(startupMapSelection(list).smlmap, "");

    test::TempDir dir;
    Loaded<LoadList> missing = readLoadList(dir.path() / kLoadListFile);
    ASSERT_FALSE(missing);
    EXPECT_NE(missing.error().text().find("loadlist.dat"), std::string::npos);
    dir.write(kLoadListFile, "Default_Map=y.map");
    Loaded<LoadList> read = readLoadList(dir.path() / kLoadListFile);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->defaultMap, "y.map");
}

}  // namespace
}  // namespace zentrik
