// Which folder the game plays in: a build tree in place, an installed game
// from the player's own folder filled with the shipped files, `--home` as
// named; and the installed runner, run from a fresh home, played end to end.

#include "core/program_directory.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "language/ai_file.h"
#include "support/cli_run.h"
#include "support/test_battle.h"

namespace zentrik {
namespace {

namespace fs = std::filesystem;

// A folder tree with an installed game (prefix/bin, prefix/share/zentrik) and a build tree.
class ProgramDirectoryTest : public ::testing::Test {
protected:
    // Fixture folders: an installed prefix with bin and share/zentrik, a build tree's bin, and a
    // folder holding no game.
    test::TempDir root;
    fs::path installedBin = root.path() / "usr" / "bin";
    fs::path installedShare = root.path() / "usr" / "share" / "zentrik";
    fs::path buildBin = root.path() / "build" / "bin";
    fs::path empty = root.path() / "empty";
    void SetUp() override {
        for (const fs::path& dir : {installedBin, installedShare, buildBin, empty}) fs::create_directories(dir);
        // `blob.dat` marks a folder that holds the game's files; only share and the build bin get
        // it.
        for (const fs::path& dir : {installedShare, buildBin}) std::ofstream(dir / "blob.dat") << "parameters";
    }
};

TEST_F(ProgramDirectoryTest, ChoosesWhereTheGamePlaysAndWhereItsFilesComeFrom) {
    const std::string home = (root.path() / "player").string();
    // The player's folder expected when XDG_DATA_HOME is empty: HOME/.local/share/zentrik.
    const fs::path playerFolder = root.path() / "player" / ".local" / "share" / "zentrik";
    const fs::path dataHome = root.path() / "data";
    struct Case {
        const char* what;
        // Each case gives, in order, a `--home` folder or empty, the executable's folder, whether
        // it may be written, XDG_DATA_HOME and HOME.
        ProgramDirectoryPlaces places;
        // `shipped` is empty when the game plays in place; otherwise it names the folder that
        // fills the player's folder.
        fs::path directory, shipped;
    };
    const Case cases[] = {
        {"--home is used as named", {root.path() / "mine", buildBin, true, "", home}, root.path() / "mine", {}},
        {"a build tree plays in place", {{}, buildBin, true, "", home}, buildBin, {}},
        {"a read-only build tree plays from the player's folder", {{}, buildBin, false, "", home}, playerFolder, buildBin},
        {"an installed game plays from the player's folder", {{}, installedBin, false, "", home}, playerFolder,
         installedShare},
        {"even when root may write beside the executable", {{}, installedBin, true, "", home}, playerFolder,
         installedShare},
        {"XDG_DATA_HOME names the data folder", {{}, installedBin, false, dataHome.string(), home},
         dataHome / "zentrik", installedShare},
        {"a relative XDG_DATA_HOME is ignored", {{}, installedBin, false, "data", home}, playerFolder, installedShare},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Loaded<ProgramDirectoryChoice> choice = chooseProgramDirectory(c.places);
        ASSERT_TRUE(choice) << choice.error().text();
        EXPECT_EQ(choice->directory, c.directory);
        EXPECT_EQ(choice->shippedFiles, c.shipped);
    }
}

TEST_F(ProgramDirectoryTest, SaysWhyThereIsNoFolderToPlayIn) {
    const Loaded<ProgramDirectoryChoice> noGame = chooseProgramDirectory({{}, empty, true, "", "/home/p"});
    ASSERT_FALSE(noGame);
    // The expected path shows that the share folder is looked for under the executable folder's
    // parent, here root.
    EXPECT_EQ(noGame.error().text(), (root.path() / "share" / "zentrik" / "blob.dat").string() +
                                         ": the game's files are missing");
    // An installed game with HOME empty has no player's folder to use.
    const Loaded<ProgramDirectoryChoice> noHome = chooseProgramDirectory({{}, installedBin, false, "", ""});
    ASSERT_FALSE(noHome);
    EXPECT_EQ(noHome.error().text(), "HOME: not set, so the player has no folder for the game");
}

TEST_F(ProgramDirectoryTest, FillingAddsWhatIsMissingAndKeepsThePlayersFiles) {
    fs::create_directories(buildBin / "pictures" / "icons");
    std::ofstream(buildBin / "pictures" / "icons" / "start.png") << "png";
    std::ofstream(buildBin / "duel.ai") << "shipped program";
    std::ofstream(buildBin / "zentrik-cli") << "an executable";
    // An executable in the build tree, to check that filling leaves it out.
    fs::permissions(buildBin / "zentrik-cli", fs::perms::owner_exec, fs::perm_options::add);
    const fs::path player = root.path() / "player";
    fs::create_directories(player);
    std::ofstream(player / "duel.ai") << "the player's own version";
    // Files already in the player's folder must survive filling untouched.
    std::ofstream(player / "settings.dat") << "0000000000000000000000000001";

    // `nullopt` means the fill succeeded.
    ASSERT_EQ(fillProgramDirectory(buildBin, player), std::nullopt);
    EXPECT_EQ(test::readFile(player / "blob.dat"), "parameters");
    EXPECT_EQ(test::readFile(player / "pictures" / "icons" / "start.png"), "png");
    EXPECT_EQ(test::readFile(player / "duel.ai"), "the player's own version");
    EXPECT_EQ(test::readFile(player / "settings.dat"), "0000000000000000000000000001");
    // The executable is not copied.
    EXPECT_FALSE(fs::exists(player / "zentrik-cli"));

    // A later version ships a new map: the next start adds it and nothing else changes.
    std::ofstream(buildBin / "Ten Gates.map") << "map";
    // A removed shipped file is restored on the next fill, as the `blob.dat` check below shows.
    fs::remove(player / "blob.dat");
    ASSERT_EQ(fillProgramDirectory(buildBin, player), std::nullopt);
    EXPECT_EQ(test::readFile(player / "Ten Gates.map"), "map");
    EXPECT_EQ(test::readFile(player / "blob.dat"), "parameters");
    EXPECT_EQ(test::readFile(player / "duel.ai"), "the player's own version");
}

TEST_F(ProgramDirectoryTest, FillingSaysWhenThePlayersFolderCannotBeMade) {
    std::ofstream(root.path() / "occupied") << "a file where the folder should be";
    // A regular file where a parent folder should be makes the folder impossible to create; the
    // error names the target folder.
    const std::optional<LoadError> failed = fillProgramDirectory(installedShare, root.path() / "occupied" / "zentrik");
    ASSERT_TRUE(failed);
    EXPECT_EQ(failed->file, (root.path() / "occupied" / "zentrik").string());
    EXPECT_TRUE(failed->what.starts_with("cannot create the folder: ")) << failed->what;
}

// The names of every file under a folder, relative to it.
std::set<std::string> filesUnder(const fs::path& dir) {
    std::set<std::string> names;
    for (const auto& e : fs::recursive_directory_iterator(dir))
        if (e.is_regular_file()) names.insert(e.path().lexically_relative(dir).string());
    return names;
}

TEST_F(ProgramDirectoryTest, AnInstalledRunnerPlaysFromAFreshHomeAndLeavesTheSharedFilesAlone) {
    fs::remove(installedShare / "blob.dat");
    // The marker file is replaced by the real game files, copied into the shared folder.
    fs::copy(ZENTRIK_GAME_DIR, installedShare, fs::copy_options::recursive);
    std::ofstream(installedShare / "walker.ai", std::ios::binary)
        << currentLayoutBytes("name Walker\r\nstart:\r\nmove forward\r\ngoto start\r\n");
    fs::copy_file(ZENTRIK_CLI, installedBin / "zentrik-cli");
    const std::set<std::string> shipped = filesUnder(installedShare);
    const fs::path home = root.path() / "fresh home";
    const fs::path folder = home / ".local" / "share" / "zentrik";

    // The sample program is played from where the first start put it.
    const std::string walker = (folder / "walker.ai").string();
    // Both sides are the walker path in the player's folder, which exists only once the first
    // start has filled it.
    const test::CliRun run = test::runCliAt((installedBin / "zentrik-cli").string(),
                                            {"battle", "--seed", "1", "--set", "clickLimit=5", walker, walker},
                                            "unset XDG_DATA_HOME; export HOME='" + home.string() + "';");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("#01 Walker"), std::string::npos);
    EXPECT_TRUE(fs::exists(folder / "3DBattle.dat"));
    EXPECT_TRUE(fs::exists(folder / "walker.ai"));
    // The shared files are unchanged after the run; the battle script was written to the player's
    // folder.
    EXPECT_EQ(filesUnder(installedShare), shipped);
}

}  // namespace
}  // namespace zentrik
