/*
 * Tests `buildArena`, which turns the letters of a map file into arena cell codes and places the
 * units on start cells. Along the way it paints pictures to the host when the battle is in 2D
 * mode, and it either positions the strategy node or picks one at random. On failure it sets
 * `battleMode` to 0 and sends one message to the host. The `ArenaBuild` fixture writes the map
 * into a temporary program directory and sets the unit count and `battleMode` before each build.
 * Afterwards it reads back cells, unit positions and the recorded paints. A separate test uses a
 * host that cancels the battle part way through drawing.
 */
#include "data/arena_builder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "data/map_checksum.h"
#include "support/map_picture.h"
#include "support/test_battle.h"

namespace zentrik {
namespace {

using test::MapPicture;

// The exact text the host receives on a checksum failure. Tests compare the whole message list
// against this one entry, so any extra message also fails them.
constexpr const char* kChecksumFailure = "CheckSum Failure: This map is bad or was not created with the map editor.";

// A battle about to build its arena from "arena.map" in its program directory.
class ArenaBuild : public ::testing::Test {
protected:
    // Runs before every test. A test that wants the node or 3D mode changes these settings before
    // calling `build`.
    ArenaBuild() {
        battle().settings.mode3D = false;  // so the paints reach the host
        battle().settings.disableNode = true;
        battle().map.mapFile = "arena.map";
        battle().map.mapTitle = "Arena";
        // Resets every unit so that an x of 0 reliably means "not placed". The unplaced-unit tests
        // count on this.
        for (int n = 1; n <= kMaxUnits; ++n) battle().unit(n) = Unit{};
    }
    Battle& battle() { return t.battle; }
    // Sets `battleMode` to 1 before each build, because a failed build leaves it at 0 and some
    // tests build more than once on one fixture.
    void build(const std::string& mapContent, int units) {
        t.dir.write("arena.map", mapContent);
        battle().unitCount = static_cast<int16_t>(units);
        battle().battleMode = 1;
        buildArena(battle());
    }
    int16_t code(int column, int row) { return t.cellAt(column, row); }
    // A unit stands on a cell when its x and y are exactly column × 17 and row × 15, the same cell
    // size the paints use. For example, column 4, row 2 gives (68, 30).
    bool unitAt(int n, int column, int row) {
        const Unit& u = battle().unit(n);
        return u.x == column * 17 && u.y == row * 15;
    }
    // Filters the host's recorded paints down to one picture id. Tests count or position these
    // paints, which is how picture 19 is seen to mark each start cell a unit takes.
    std::vector<test::Paint> paintsOf(int picture) const {
        std::vector<test::Paint> found;
        for (const test::Paint& p : t.host.paints)
            if (p.picId == picture) found.push_back(p);
        return found;
    }

    test::TestBattle t;
};

// Each letter goes on its own row, once in column 0 on the border and once in column 10 inside. On
// the border, most letters that would give open ground become barriers. S, X and '.' stay open
// there, and F, 9 and 1 keep their own code in both places.
TEST_F(ArenaBuild, LettersBecomeCellCodesWithTheBorderRules) {
    struct Case {
        char letter;
        int16_t border, interior;
    };
    const Case cases[] = {
        {'0', cell::kBarrier, cell::kOpen}, {'F', cell::kFlag, cell::kFlag},   {'9', cell::kMine, cell::kMine},
        {'1', cell::kTree, cell::kTree},    {'H', cell::kBarrier, cell::kBarrier}, {'V', cell::kBarrier, cell::kBarrier},
        {'2', cell::kBarrier, cell::kBarrier}, {'8', cell::kBarrier, cell::kBarrier}, {'Z', cell::kBarrier, cell::kOpen},
        {'I', cell::kBarrier, cell::kOpen}, {'R', cell::kBarrier, cell::kOpen},    {'S', cell::kOpen, cell::kOpen},
        {'X', cell::kOpen, cell::kOpen},    {'.', cell::kOpen, cell::kOpen},
    };
    MapPicture map;
    int row = 1;
    for (const Case& c : cases) {
        map.set(0, row, c.letter).set(10, row, c.letter);
        ++row;
    }
    build(map.file(), 0);
    EXPECT_EQ(battle().battleMode, 1);
    row = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("letter ") + c.letter);
        EXPECT_EQ(code(0, row), c.border);
        EXPECT_EQ(code(10, row), c.interior);
        ++row;
    }
    // (44, 31) is the bottom-right corner of the 45 × 32 grid. The map leaves it '0', yet the wall
    // rule still turns it into a barrier.
    EXPECT_EQ(code(44, 31), cell::kBarrier);  // border open ground is the arena wall
}

// H at (3, 2) paints a shadow shifted by +1/+1 and picture 3 three times, lifted 0, 1 and 2
// pixels. F at (4, 2) paints picture 9 at the cell's origin.
TEST_F(ArenaBuild, PaintsWallsRaisedBarriersAndItems) {
    build(MapPicture().set(3, 2, 'H').set(4, 2, 'F').file(), 0);
    auto painted = [this](int picture, int x, int y) {
        return std::any_of(t.host.paints.begin(), t.host.paints.end(), [&](const test::Paint& p) {
            return p.picId == picture && p.px == x && p.py == y && p.pw == 17 && p.ph == 15;
        });
    };
    EXPECT_TRUE(painted(11, 3 * 17 + 1, 2 * 15 + 1));  // shadow
    for (int lift = 0; lift <= 2; ++lift) EXPECT_TRUE(painted(3, 3 * 17 - lift, 2 * 15 - lift));
    EXPECT_TRUE(painted(9, 4 * 17, 2 * 15));
    // The top and bottom rows are 45 cells each, and the side columns are the 30 rows between
    // them, so each corner is painted once: 90 + 60 = 150.
    EXPECT_EQ(paintsOf(24).size(), 2u * 45 + 2u * 30);  // the whole wall
}

// Units are still placed in 3D mode. Here unit 1 lands on the Z at (4, 2), even though the host
// records no paints at all.
TEST_F(ArenaBuild, ThreeDModePaintsNothing) {
    battle().settings.mode3D = true;
    build(MapPicture().set(3, 2, 'H').set(4, 2, 'Z').file(), 1);
    EXPECT_TRUE(t.host.paints.empty());
    EXPECT_TRUE(unitAt(1, 4, 2));
}

// The map is written with a checksum computed around node centre (5, 7), so the build passes and
// `battleMode` stays 1.
TEST_F(ArenaBuild, PositionedNodeIsPaintedOverItsThreeByThreeBlock) {
    battle().settings.disableNode = false;
    battle().settings.positionNode = true;
    battle().settings.nodeColumn = 5;
    battle().settings.nodeRow = 7;
    build(MapPicture().set(5, 7, 'V').set(6, 7, 'Z').file(NodeCentre{5, 7}), 1);
    EXPECT_EQ(battle().battleMode, 1);
    EXPECT_EQ(battle().arena.nodeX, 5);
    EXPECT_EQ(battle().arena.nodeY, 7);
    EXPECT_EQ(code(5, 7), cell::kOpen);  // a barrier letter under the node centre is ignored
    EXPECT_EQ(code(6, 7), cell::kOpen);
    ASSERT_EQ(paintsOf(99).size(), 1u);
    const test::Paint node = paintsOf(99)[0];
    // The node picture covers the 3 × 3 block whose top-left cell is (4, 6): px 68, py 90, and a
    // size of 3 × 17 by 3 × 15.
    EXPECT_EQ(std::vector<int>({node.px, node.py, node.pw, node.ph}), std::vector<int>({4 * 17, 6 * 15, 51, 45}));
}

// This file's checksum is computed without a node centre, so it counts the H. The build leaves the
// H open and excludes it from the sum, the two totals differ, and the checksum fails.
TEST_F(ArenaBuild, HUnderAPositionedNodeStaysOpenAndFailsTheChecksum) {
    battle().settings.disableNode = false;
    battle().settings.positionNode = true;
    battle().settings.nodeColumn = 22;
    battle().settings.nodeRow = 15;
    build(MapPicture().set(22, 15, 'H').file(), 0);
    EXPECT_EQ(code(22, 15), cell::kOpen);
    EXPECT_EQ(battle().battleMode, 0);
    EXPECT_EQ(t.host.messages, std::vector<std::string>{kChecksumFailure});
}

// With the node disabled, its coordinates stay 0 and no picture 99 is painted. The unit takes (5,
// 5), and the unused Z and the S become open ground.
TEST_F(ArenaBuild, DisabledNodeLeavesStartAndReservedCellsOpen) {
    build(MapPicture().set(5, 5, 'Z').set(6, 5, 'Z').set(7, 5, 'S').file(), 1);
    EXPECT_EQ(battle().arena.nodeX, 0);
    EXPECT_EQ(battle().arena.nodeY, 0);
    EXPECT_TRUE(paintsOf(99).empty());
    EXPECT_EQ(code(6, 5), cell::kOpen);
    EXPECT_EQ(code(7, 5), cell::kOpen);
}

// With a random node, the unused Z and the reserved S and K become barriers that are never
// painted. The last loop checks that nothing is painted at (6, 5).
TEST_F(ArenaBuild, RandomNodeLeavesUnusedStartAndReservedCellsAsHiddenBarriers) {
    battle().settings.disableNode = false;
    build(MapPicture().set(5, 5, 'Z').set(6, 5, 'Z').set(7, 5, 'S').set(8, 5, 'K').file(), 1);
    EXPECT_EQ(battle().battleMode, 1);
    EXPECT_TRUE(unitAt(1, 5, 5));
    EXPECT_EQ(code(5, 5), cell::kBarrier);  // until the unit's first turn writes its number there
    EXPECT_EQ(code(6, 5), cell::kBarrier);
    EXPECT_EQ(code(7, 5), cell::kBarrier);
    EXPECT_EQ(code(8, 5), cell::kBarrier);
    const Arena& a = battle().arena;
    EXPECT_GE(a.nodeX, 1);
    EXPECT_LE(a.nodeX, 44);
    EXPECT_GE(a.nodeY, 1);
    EXPECT_LE(a.nodeY, 31);
    // Each row of `rowsText` is 45 letters plus CR LF, 47 characters in all, so cell (x, y) sits
    // at index y × 47 + x. For example, (3, 2) is index 97. The node must land on a '0'.
    EXPECT_EQ(MapPicture().set(5, 5, 'Z').set(6, 5, 'Z').set(7, 5, 'S').set(8, 5, 'K').rowsText().at(
                  static_cast<std::size_t>(a.nodeY * 47 + a.nodeX)),
              '0');
    for (const test::Paint& p : t.host.paints) EXPECT_FALSE(p.px == 6 * 17 && p.py == 5 * 15) << p.picId;
}

// Every cell but (44, 10) is a V. The node can only be found if the search reaches the last
// column, and the map's checksum is written around that centre.
TEST_F(ArenaBuild, RandomNodeFindsTheOnlyOpenCellEvenOnTheLastColumn) {
    battle().settings.disableNode = false;
    MapPicture map('V');
    map.set(44, 10, '0');
    build(map.file(NodeCentre{44, 10}), 0);
    EXPECT_EQ(battle().arena.nodeX, 44);
    EXPECT_EQ(battle().arena.nodeY, 10);
    EXPECT_EQ(battle().battleMode, 1);
}

// With no open cell anywhere, the build stops with `battleMode` 0 and a single message that
// mentions the strategy node.
TEST_F(ArenaBuild, RandomNodeWithoutAnOpenCellFailsWithAMessage) {
    battle().settings.disableNode = false;
    build(MapPicture('V').file(), 0);
    EXPECT_EQ(battle().battleMode, 0);
    ASSERT_EQ(t.host.messages.size(), 1u);
    EXPECT_NE(t.host.messages[0].find("strategy node"), std::string::npos);
}

// Five Z cells and three units. Only the first three Z cells in row order may hold units: (30, 2),
// (5, 3) and (6, 3). The set allows any assignment of units to those cells.
TEST_F(ArenaBuild, MoreRandomStartsThanUnitsFillTheFirstInRowOrder) {
    MapPicture map;
    const std::vector<std::pair<int, int>> starts = {{30, 2}, {5, 3}, {6, 3}, {2, 20}, {40, 29}};
    for (auto [c, r] : starts) map.set(c, r, 'Z');
    build(map.file(), 3);
    std::set<int> placed;
    for (int i = 0; i < 3; ++i)
        for (int n = 1; n <= 3; ++n)
            if (unitAt(n, starts[static_cast<std::size_t>(i)].first, starts[static_cast<std::size_t>(i)].second))
                placed.insert(n);
    EXPECT_EQ(placed, (std::set<int>{1, 2, 3}));
    EXPECT_EQ(paintsOf(19).size(), 3u);
    for (int n = 1; n <= 3; ++n) {
        EXPECT_GE(battle().unit(n).heading, 1);
        EXPECT_LE(battle().unit(n).heading, 4);
    }
}

// Only two start cells exist, so units 3 and 4 keep the x of 0 set by the fixture.
TEST_F(ArenaBuild, FewerStartsThanUnitsLeaveTheRestUnplaced) {
    build(MapPicture().set(5, 5, 'Z').set(9, 9, 'Z').file(), 4);
    int placed = 0;
    for (int n = 1; n <= 4; ++n) placed += battle().unit(n).x != 0;
    EXPECT_EQ(placed, 2);
}

TEST_F(ArenaBuild, EveryPlacementFixedOrRandomUsesUpAPlace) {
    // K is unit 3's cell, ignored with two units; I places unit 1 twice, the later cell
    // winning; then both places are used and the Z is ignored.
    build(MapPicture().set(4, 5, 'K').set(5, 5, 'I').set(6, 5, 'I').set(7, 5, 'Z').file(), 2);
    EXPECT_TRUE(unitAt(1, 6, 5));
    EXPECT_EQ(battle().unit(2).x, 0);
    EXPECT_EQ(paintsOf(19).size(), 2u);
}

// The fixed J at (6, 5) sits between random Z cells. The three units fill (5, 5), (6, 5) and (7,
// 5) in row order, leaving (8, 5) unused. Dividing px by 17 and py by 15 turns each paint back
// into its cell.
TEST_F(ArenaBuild, FixedAndRandomStartsMixInRowOrder) {
    build(MapPicture().set(5, 5, 'Z').set(6, 5, 'J').set(7, 5, 'Z').set(8, 5, 'Z').file(), 3);
    std::vector<std::pair<int, int>> painted;
    for (const test::Paint& p : paintsOf(19)) painted.emplace_back(p.px / 17, p.py / 15);
    EXPECT_EQ(painted, (std::vector<std::pair<int, int>>{{5, 5}, {6, 5}, {7, 5}}));
}

TEST_F(ArenaBuild, AHeadingIsDrawnAtEveryCell) {
    // One unit, node disabled: one draw for the start order, then one per cell.
    build(MapPicture().set(7, 3, 'Z').file(), 1);
    // This assumes the battle's generator starts like `Random(1)`. Cells are visited row by row,
    // so 3 × 45 + 7 = 142 cells come before (7, 3).
    Random reference(1);
    reference.next();
    for (int cellBefore = 0; cellBefore < 3 * 45 + 7; ++cellBefore) reference.next();
    EXPECT_EQ(battle().unit(1).heading, reference.uniform(1, 4));
}

// The title "Arena" matches the second `bfield.dat` line, which gives Sand.bmp as the backdrop and
// Sandr.bmp as `smlmap`.
TEST_F(ArenaBuild, TheMapListGivesTheBackdropAndAnEmptyTitleIsTheDefaultArena) {
    t.dir.write("bfield.dat", "Tank Base 1              Base.bmp      Baser.bmp\r\n"
                              "Arena                    Sand.bmp      Sandr.bmp\r\n");
    build(MapPicture().file(), 0);
    EXPECT_EQ(battle().map.smlmap, "Sandr.bmp");
    EXPECT_EQ(battle().map.background, "Sand.bmp");
    // An empty title becomes "Tank Base 1" with that line's pictures, while `mapFile` keeps
    // "arena.map".
    battle().map.mapTitle = "";
    build(MapPicture().file(), 0);
    EXPECT_EQ(battle().map.mapTitle, "Tank Base 1");
    EXPECT_EQ(battle().map.smlmap, "Baser.bmp");
    EXPECT_EQ(battle().map.mapFile, "arena.map");
}

// When the named map can't be read, the build falls back to `default.dat` and writes that name
// into `mapFile`, so later builds read `default.dat` too.
TEST_F(ArenaBuild, AnUnreadableMapFallsBackToDefaultDatForGood) {
    t.dir.write("default.dat", MapPicture().set(8, 8, 'Z').file());
    battle().map.mapFile = "missing.map";
    battle().unitCount = 1;
    battle().battleMode = 1;
    buildArena(battle());
    EXPECT_EQ(battle().map.mapFile, "default.dat");
    EXPECT_EQ(battle().battleMode, 1);
    EXPECT_TRUE(unitAt(1, 8, 8));
}

// When neither file can be read, the build stops with `battleMode` 0 and one message that names
// both files.
TEST_F(ArenaBuild, NeitherMapNorDefaultDatReadableStopsWithAMessage) {
    battle().map.mapFile = "missing.map";
    battle().battleMode = 1;
    buildArena(battle());
    EXPECT_EQ(battle().battleMode, 0);
    ASSERT_EQ(t.host.messages.size(), 1u);
    EXPECT_NE(t.host.messages[0].find("missing.map"), std::string::npos);
    EXPECT_NE(t.host.messages[0].find("default.dat"), std::string::npos);
}

// Each bad file must give exactly the checksum message and `battleMode` 0. Messages are cleared
// before every case, so each case is checked on its own.
TEST_F(ArenaBuild, BadMapsFailTheChecksumWithoutHarm) {
    const std::string good = MapPicture().set(43, 5, 'F').file();
    struct Case {
        const char* what;
        std::string content;
    };
    const Case cases[] = {
        {"wrong checksum", MapPicture().rowsText() + "chksum=12\r\n"},
        {"no checksum line", MapPicture().rowsText()},
        {"a row too wide", std::string(45, '0') + "0" + good.substr(45)},
        {"only a few rows", "000\r\nchksum=3003\r\n"},
        {"binary garbage", std::string("\0\x01\xff\r\nZZZ\x7f\x80", 10)},
        {"empty file", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        t.host.messages.clear();
        build(c.content, 2);
        EXPECT_EQ(battle().battleMode, 0);
        EXPECT_EQ(t.host.messages, std::vector<std::string>{kChecksumFailure});
    }
}

// A host that cancels the battle after a number of pictures, as a player
// whose cancel is seen while the arena is drawn.
class CancellingHost : public test::RecordingHost {
public:
    // Must point at the battle before `buildArena` runs, because `paint` writes through it.
    Battle* battle = nullptr;
    // Counts down on every paint. The paint that reaches 0 sets `battleMode` to 0, as a cancel
    // would.
    int paintsLeft = 0;
    void paint(int, int, int, int, int) override {
        if (--paintsLeft == 0) battle->battleMode = 0;
    }
};

// The file has no checksum line, so a build that ran to the end would fail with a message. An
// empty message list shows the build stopped before the checksum test.
TEST(ArenaBuildCancel, CancellingDuringTheTerrainStopsWithoutTheChecksumTest) {
    test::TempDir dir;
    dir.write("arena.map", MapPicture().set(5, 5, 'F').rowsText());  // would fail its checksum
    GameParameters params;
    CancellingHost host;
    Battle battle(params, host, dir.path(), 1);
    host.battle = &battle;
    host.paintsLeft = 10;  // the walls of the top row
    battle.settings.mode3D = false;  // a 2D arena is drawn as it is built
    battle.map.mapFile = "arena.map";
    battle.settings.disableNode = true;
    battle.battleMode = 1;
    buildArena(battle);
    EXPECT_EQ(battle.battleMode, 0);
    EXPECT_TRUE(host.messages.empty());
    EXPECT_EQ(battle.arena.at(11, 0), cell::kOpen);  // the wall was not finished
    EXPECT_EQ(battle.arena.at(5, 5), cell::kOpen);   // nor the flags placed
}

}  // namespace
}  // namespace zentrik
