/*
 * Tests `readGameFiles`, which reads the load list, the parameter file and the map list from one
 * program directory. The fixture copies the shipped files from `ZENTRIK_GAME_DIR` into a temporary
 * directory, leaving out the files a case names. On success the result records that directory as
 * `home` and holds the parsed contents. On failure the error names one file.
 */
#include "data/game_files.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "support/test_battle.h"

namespace zentrik {
namespace {

// A program directory with copies of the shipped game files, less those a case breaks.
struct GameFilesHome {
    test::TempDir dir;
    explicit GameFilesHome(const std::vector<std::string>& missing) {
        // Any file listed in `missing` is simply not copied, so reading it fails as an absent
        // file.
        for (const char* name : {kLoadListFile, kParameterFile, kMapListFile})
            if (std::find(missing.begin(), missing.end(), name) == missing.end())
                std::filesystem::copy_file(std::filesystem::path(ZENTRIK_GAME_DIR) / name, dir.path() / name);
    }
};

TEST(GameFiles, TheShippedFilesAreReadWithTheirHome) {
    const GameFilesHome home({});
    const Loaded<GameFiles> files = readGameFiles(home.dir.path());
    ASSERT_TRUE(files) << files.error().text();
    EXPECT_EQ(files->home, home.dir.path());
    EXPECT_FALSE(files->loadList.defaultMap.empty());
    EXPECT_FALSE(files->mapList.empty());
    EXPECT_GT(files->blob.params.ammoCost[1], 0);
}

// The order is load list, then parameter file, then map list. With two files absent, the error
// names the one read earlier, as in the last two cases.
TEST(GameFiles, TheFirstUnreadableFileInStartUpOrderIsTheError) {
    const struct {
        std::vector<std::string> missing;
        const char* named;
    } cases[] = {
        {{kLoadListFile}, kLoadListFile},
        {{kParameterFile}, kParameterFile},
        {{kMapListFile}, kMapListFile},
        {{kParameterFile, kLoadListFile}, kLoadListFile},
        {{kMapListFile, kParameterFile}, kParameterFile},
    };
    for (const auto& c : cases) {
        const GameFilesHome home(c.missing);
        const Loaded<GameFiles> files = readGameFiles(home.dir.path());
        ASSERT_FALSE(files) << c.named;
        EXPECT_NE(files.error().text().find(c.named), std::string::npos) << files.error().text();
    }
}

}  // namespace
}  // namespace zentrik
