/*
 * Tests the map list read from `bfield.dat` and `selectMap`, which sets the map file and pictures
 * from a chosen title. It also checks that every file name is cut to its last part.
 */
#include "data/map_selection.h"

#include <gtest/gtest.h>

#include "data/load_list.h"
#include "support/test_battle.h"

namespace zentrik {
namespace {

// The columns are fixed: the title takes 25 characters, the background the next 14, and the 3D
// picture the rest. A 24-character title runs straight into column 25, with only its padding space
// between.
const std::string kList =
    "Tank Base 1              Ground7.bmp   Ground7r.bmp\r\n"
    "Open Field               Grass.bmp     Grassr.bmp   \r\n"
    "A Title Of 24 Characters Wide.bmp      Wider.bmp\r\n";

// Each field is trimmed, including the trailing blanks after Grassr.bmp. The list text is the same
// as the title.
TEST(MapList, FixedColumnsAreTrimmed) {
    const std::vector<MapListEntry> list = parseMapList(kList);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[1].title, "Open Field");
    EXPECT_EQ(list[1].listText, "Open Field");
    EXPECT_EQ(list[1].background, "Grass.bmp");
    EXPECT_EQ(list[1].background3d, "Grassr.bmp");
    EXPECT_EQ(list[2].title, "A Title Of 24 Characters");
    EXPECT_EQ(list[2].background, "Wide.bmp");
}

// The title is trimmed before lookup, and the map file is the title plus ".map". An unlisted title
// still gets a map file but keeps the earlier pictures.
TEST(MapSelection, ChoosingATitleSetsItsPicturesAndMapFile) {
    const std::vector<MapListEntry> list = parseMapList(kList);
    MapSelection s;
    s.mapTitle = "  Open Field ";
    selectMap(s, list);
    EXPECT_EQ(s.mapFile, "Open Field.map");
    EXPECT_EQ(s.smlmap, "Grassr.bmp");
    EXPECT_EQ(s.background, "Grass.bmp");

    s.mapTitle = "Not Listed";
    selectMap(s, list);
    EXPECT_EQ(s.mapFile, "Not Listed.map");
    EXPECT_EQ(s.smlmap, "Grassr.bmp");  // kept
}

// A blank title becomes "Tank Base 1" with Ground7 pictures, even when the list is empty.
TEST(MapSelection, AnEmptyTitleIsTheDefaultArena) {
    MapSelection s;
    s.mapTitle = " ";
    s.smlmap = "other.bmp";
    selectMap(s, {});
    EXPECT_EQ(s.mapTitle, "Tank Base 1");
    EXPECT_EQ(s.mapFile, "Tank Base 1.map");
    EXPECT_EQ(s.smlmap, "Ground7r.bmp");
    EXPECT_EQ(s.background, "Ground7.bmp");
}

// Both '/' and '\\' count as separators. A name of ".." leaves nothing, so `smlmap` ends up empty.
TEST(MapSelection, MapsAndPicturesAreFilesOfTheProgramDirectory) {
    // A traded bfield.dat or scenario title names files elsewhere: only the last part of each name counts.
    const std::vector<MapListEntry> list = parseMapList("../../etc/x              ../Ground.bmp /tmp/r.bmp\r\n");
    MapSelection s;
    s.mapTitle = "../../etc/x";
    selectMap(s, list);
    EXPECT_EQ(s.mapFile, "x.map");
    EXPECT_EQ(s.background, "Ground.bmp");
    EXPECT_EQ(s.smlmap, "r.bmp");

    LoadList loadList;
    loadList.defaultMap = "..\\..\\secret.map";
    loadList.defaultBackground = "/etc/passwd";
    loadList.defaultBackground3d = "..";
    const MapSelection startup = startupMapSelection(loadList);
    EXPECT_EQ(startup.mapFile, "secret.map");
    EXPECT_EQ(startup.background, "passwd");
    EXPECT_EQ(startup.smlmap, "");
}

// The error names `bfield.dat`.
TEST(MapList, AMissingFileIsAnErrorNamingIt) {
    test::TempDir dir;
    Loaded<std::vector<MapListEntry>> list = readMapList(dir.path() / kMapListFile);
    ASSERT_FALSE(list);
    EXPECT_NE(list.error().text().find("bfield.dat"), std::string::npos);
}

}  // namespace
}  // namespace zentrik
