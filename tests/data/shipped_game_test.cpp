// The game directory as shipped: its data files load and every arena passes
// its checksum and gives ten units a start.

#include <gtest/gtest.h>

#include <set>
#include <tuple>

#include "data/arena_builder.h"
#include "data/load_list.h"
#include "data/map_checksum.h"
#include "data/map_list.h"
#include "data/parameter_file.h"
#include "data/startup_settings.h"
#include "util/text_file.h"
#include "data/znk_config.h"
#include "util/text_util.h"
#include "support/test_battle.h"

namespace zentrik {
namespace {

// Game directory fixed at build time by the ZENTRIK_GAME_DIR macro. Every test here reads the
// shipped files from it; the unit test copies its maps out into its own directory and writes
// nothing back.
const std::filesystem::path kGame = ZENTRIK_GAME_DIR;

// The fallback map comes first, then one "<title>.map" per map-list entry. If the list fails to
// read, a non-fatal failure is recorded and only the fallback is returned, so the tests still run
// on it.
std::vector<std::string> shippedMaps() {
    std::vector<std::string> files = {kFallbackMapFile};
    Loaded<std::vector<MapListEntry>> list = readMapList(kGame / kMapListFile);
    EXPECT_TRUE(list);
    if (list)
        for (const MapListEntry& e : *list) files.push_back(e.title + ".map");
    return files;
}

TEST(ShippedGame, EveryArenaPassesItsChecksum) {
    std::vector<std::string> files = shippedMaps();
    // Five means the fallback plus at least four listed maps.
    EXPECT_GE(files.size(), 5u);
    // Every .map file in the directory is added as well. Listed maps are then checked twice, and
    // any unlisted map is checked too.
    for (const auto& entry : std::filesystem::directory_iterator(kGame))
        if (entry.path().extension() == ".map") files.push_back(entry.path().filename().string());
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        std::optional<MapText> map = readMapFile(kGame / file);
        // The test stops at the first unreadable map, because the next lines dereference it.
        ASSERT_TRUE(map);
        // 45 * 32 = 1440 characters, plus 7 for "chksum=" and 4 more, gives 1451.
        EXPECT_EQ(map->text.size(), 45u * 32u + std::string("chksum=").size() + 4u);
        EXPECT_TRUE(checksumMatches(*map));
        EXPECT_TRUE(checksumMatches(*map, NodeCentre{22, 15}));  // the node where the setup screen puts it
    }
}

TEST(ShippedGame, EveryArenaTakesTenUnitsWithARandomNode) {
    for (const std::string& file : shippedMaps()) {
        SCOPED_TRACE(file);
        test::TestBattle t;
        // The map is copied into the battle's own directory under a fixed name, so buildArena
        // reads it from there.
        std::filesystem::copy_file(kGame / file, t.dir.path() / "arena.map");
        t.battle.map.mapFile = "arena.map";
        t.battle.unitCount = 10;
        t.battle.battleMode = 1;
        // Every slot's x is zeroed first, so any slot buildArena leaves unplaced keeps 0 and fails
        // the check below.
        for (int n = 1; n <= kMaxUnits; ++n) t.battle.unit(n).x = 0;
        buildArena(t.battle);
        EXPECT_EQ(t.battle.battleMode, 1);
        std::set<std::pair<int, int>> cells;
        for (int n = 1; n <= kMaxUnits; ++n) {
            const Unit& u = t.battle.unit(n);
            EXPECT_NE(u.x, 0) << "unit " << n;
            cells.emplace(u.x, u.y);
        }
        // The set collapses shared (x, y) pairs, so ten entries means ten different cells.
        EXPECT_EQ(cells.size(), 10u);
    }
}

TEST(ShippedGame, DataFilesLoadAndGiveEveryParameterKey) {
    Loaded<ParameterFile> blob = readParameterFile(kGame / kParameterFile);
    ASSERT_TRUE(blob) << blob.error().text();
    std::set<std::string> keys;
    // Each line's key is the 10 characters mid takes from position 11, with blanks trimmed.
    for (const std::string& line : splitLines(*readTextFile(kGame / kParameterFile)))
        keys.insert(trimBlanks(mid(line, 11, 10)));
    // Every table key and setting key of the file format.
    std::vector<std::string> expected = {"f2", "f3", "f4", "f6", "f7", "f8", "f9"};
    // Each tuple expands to letter plus every number from first to last inclusive; for example
    // {'m', 2, 4} gives m2, m3 and m4. With the seven f keys this makes 7 + 22 + 24 + 23 + 8 + 3 =
    // 87 keys.
    const std::tuple<char, int, int> ranges[] = {{'s', 2, 23}, {'b', 2, 25}, {'d', 2, 24}, {'a', 2, 9}, {'m', 2, 4}};
    for (auto [letter, first, last] : ranges)
        for (int n = first; n <= last; ++n) expected.push_back(letter + std::to_string(n));
    for (const std::string& key : expected) EXPECT_TRUE(keys.count(key)) << key;

    // Any message commandLineSettings reports becomes a test failure, so the shipped file must
    // load without complaint.
    const SetupSettings settings = commandLineSettings(*blob, [](const std::string& m) { ADD_FAILURE() << m; });
    const BattleSettings b = settings.capture();
    EXPECT_GT(b.startAmmo, 0);
    EXPECT_GT(b.maxDamage, 0);
    EXPECT_GT(b.startFuel, 0);
    EXPECT_GT(b.clickLimit, 0);  // a battle always comes to an end

    Loaded<LoadList> list = readLoadList(kGame / kLoadListFile);
    ASSERT_TRUE(list);
    EXPECT_TRUE(std::filesystem::exists(kGame / list->defaultMap));
    EXPECT_EQ(list->defaultMap, list->defaultTitle + ".map");
    // The shipped config's tanks key resolves to the game directory itself, just as it does when
    // tanks is absent or empty.
    EXPECT_EQ(readZnkConfig(kGame / kConfigFile).tanksDirectory(kGame), kGame);

    for (const char* file : {kParameterFile, kMapListFile, kLoadListFile, kConfigFile, kFallbackMapFile}) {
        SCOPED_TRACE(file);
        const std::string text = *readTextFile(kGame / file);
        // A file passes only if every LF has a CR before it, so the line counts match.
        std::size_t lfs = 0, crlfs = 0;
        for (std::size_t i = 0; i < text.size(); ++i)
            if (text[i] == '\n') {
                ++lfs;
                // The i > 0 check keeps a '\n' in the first position from reading before the start
                // of the text.
                crlfs += i > 0 && text[i - 1] == '\r';
            }
        EXPECT_EQ(lfs, crlfs);
        EXPECT_EQ(text.back(), '\n');
    }
}

}  // namespace
}  // namespace zentrik
