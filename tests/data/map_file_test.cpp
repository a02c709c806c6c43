/*
 * Tests map files. `parseMapText` reads the letter cells and the optional checksum line.
 * `mapChecksum` weighs certain letters, optionally ignoring the node centre. `checksumMatches`
 * compares the two, and `withChecksumLine` writes a correct checksum line. The last test runs the
 * `map-checksum` command line that uses these functions.
 */
#include "data/map_file.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <iterator>
#include <random>

#include "data/map_checksum.h"
#include "support/map_picture.h"
#include "support/cli_run.h"
#include "support/test_battle.h"

namespace zentrik {
namespace {

using test::MapPicture;

// One full row of 45 open-ground letters.
const std::string kRow(45, '0');

// Letters are read as one stream of 45 per row across non-blank lines, with no trimming. A 46th
// letter or trailing blanks therefore start the next row, and cells past the end of the text read
// as '\0'.
TEST(MapText, CellsAreReadAcrossNonBlankLinesUntrimmed) {
    struct Case {
        const char* what;
        std::string content;
        int column, row;
        char expected;
    };
    const Case cases[] = {
        {"a row one letter too wide shifts the next row", kRow + "F\r\n" + kRow + "\r\n", 0, 1, 'F'},
        {"trailing blanks count as letters", kRow + "  \r\n" + kRow + "\r\n", 1, 1, ' '},
        {"blank lines are skipped", kRow + "\r\n   \r\n\r\n9" + kRow.substr(1) + "\r\n", 0, 1, '9'},
        {"a bare LF ends a line too", kRow + "\n" + "H" + kRow.substr(1) + "\n", 0, 1, 'H'},
        {"cells beyond the text read empty", kRow + "\r\n", 0, 1, '\0'},
        {"the last line without a line end counts", kRow + "\r\nZ", 0, 1, 'Z'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(parseMapText(c.content).letter(c.column, c.row), c.expected);
    }
}

// The value starts at index 7, right after "chksum=". Blanks are skipped and reading stops at
// other text, so "  44 40xyz" gives 4440. With two leading blanks, index 7 falls on "m=4440",
// which reads as 0.
TEST(MapText, ChecksumLineIsReadFromItsEighthCharacterAndTheLastOneWins) {
    struct Case {
        const char* what;
        std::string lines;
        std::optional<double> expected;
    };
    const Case cases[] = {
        {"none", "", std::nullopt},
        {"plain", "chksum=4440\r\n", 4440},
        {"leading blanks and trailing text", "chksum=  44 40xyz\r\n", 4440},
        {"last one wins", "chksum=1\r\nchksum=2\r\n", 2},
        {"key inside a line: its 8th character on", "  chksum=4440\r\n", 0},
        {"no digits", "chksum=abc\r\n", 0},
        {"too large for a number", "chksum=1e999\r\n", std::numeric_limits<double>::infinity()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(parseMapText(MapPicture().rowsText() + c.lines).checksum, c.expected);
    }
}

// Starts from `kChecksumStart` plus the open weight for all 45 × 32 cells. Each case swaps one '0'
// for another letter. F and 9 count twice on the border, H counts once, and every other letter
// adds nothing.
TEST(MapChecksum, StartValuePlusOneWeightPerCountedLetter) {
    const int32_t allOpen = kChecksumStart + 45 * 32 * kChecksumWeightOpen;
    struct Case {
        const char* what;
        int column, row;
        char letter;
        int32_t expected;
    };
    const Case cases[] = {
        {"open ground everywhere", 5, 5, '0', allOpen},
        {"flag inside", 5, 5, 'F', allOpen - kChecksumWeightOpen + kChecksumWeightFlag},
        {"flag on the border counts twice", 0, 5, 'F', allOpen - kChecksumWeightOpen + 2 * kChecksumWeightFlag},
        {"mine inside", 5, 5, '9', allOpen - kChecksumWeightOpen + kChecksumWeightMine},
        {"mine on the border counts twice", 44, 31, '9', allOpen - kChecksumWeightOpen + 2 * kChecksumWeightMine},
        {"H barrier", 5, 5, 'H', allOpen - kChecksumWeightOpen + kChecksumWeightBarrier},
        {"H on the border counts once", 5, 0, 'H', allOpen - kChecksumWeightOpen + kChecksumWeightBarrier},
        {"other barriers do not count", 5, 5, 'V', allOpen - kChecksumWeightOpen},
        {"trees do not count", 5, 5, '1', allOpen - kChecksumWeightOpen},
        {"start cells do not count", 5, 5, 'Z', allOpen - kChecksumWeightOpen},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(mapChecksum(parseMapText(MapPicture().set(c.column, c.row, c.letter).rowsText())), c.expected);
    }
}

// Only an H exactly at the node centre is left out. One column to the left, the sum is unchanged.
TEST(MapChecksum, HUnderTheNodeCentreDoesNotCount) {
    const MapText map = parseMapText(MapPicture().set(22, 15, 'H').rowsText());
    EXPECT_EQ(mapChecksum(map, NodeCentre{22, 15}), mapChecksum(map) - kChecksumWeightBarrier);
    EXPECT_EQ(mapChecksum(map, NodeCentre{21, 15}), mapChecksum(map));
}

// `file()` ends with the right checksum line. The bare rows, or rows with a wrong value, do not
// match.
TEST(MapChecksum, MatchesOnlyWithTheRightLine) {
    const MapPicture picture = MapPicture().set(43, 3, 'F');
    EXPECT_TRUE(checksumMatches(parseMapText(picture.file())));
    EXPECT_FALSE(checksumMatches(parseMapText(picture.rowsText())));
    EXPECT_FALSE(checksumMatches(parseMapText(picture.rowsText() + "chksum=4440\r\n")));
    // A first row 46 letters wide moves the flag onto the border, where it counts twice.
    EXPECT_FALSE(checksumMatches(parseMapText(kRow + "0" + picture.file().substr(kRow.size()))));
}

// The fixed seed 7 makes the 3000 random bytes the same on every run.
TEST(MapChecksum, GarbageIsReadWithoutHarmAndFails) {
    std::mt19937 gen(7);
    std::string garbage;
    for (int i = 0; i < 3000; ++i) garbage += static_cast<char>(gen() & 0xFF);
    const MapText map = parseMapText(garbage);
    EXPECT_FALSE(checksumMatches(map));
    EXPECT_FALSE(checksumMatches(parseMapText("")));
}

TEST(ChecksumLine, ReplacesTheLastChecksumLineOrAppendsOne) {
    const std::string rows = MapPicture().set(9, 9, '9').rowsText();
    const int32_t sum = mapChecksum(parseMapText(rows));
    const std::string right = "chksum=" + std::to_string(sum) + "\r\n";

    // A text without a checksum line gets one appended, ending in CR LF.
    Loaded<std::string> appended = withChecksumLine(rows, "a.map");
    ASSERT_TRUE(appended);
    EXPECT_EQ(*appended, rows + right);

    // Only the last checksum line is replaced. The earlier `chksum=1` is kept, and the bare LF
    // after "note" becomes CR LF.
    Loaded<std::string> replaced = withChecksumLine(rows + "chksum=1\r\nnote\nchksum=2\r\n", "a.map");
    ASSERT_TRUE(replaced);
    EXPECT_EQ(*replaced, rows + "chksum=1\r\nnote\r\n" + right);
    EXPECT_TRUE(checksumMatches(parseMapText(*replaced)));
}

TEST(ChecksumLine, RefusesAMapWhoseChecksumLineWouldBeReadAsCells) {
    // Dropping the first 47 characters removes one row with its CR LF, leaving 31 rows. An added
    // checksum line would then be read as cells, and the error quotes 1440, which is 45 × 32.
    const std::string shortMap = MapPicture().rowsText().substr(47);  // 31 rows
    Loaded<std::string> result = withChecksumLine(shortMap, "short.map");
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error().file, "short.map");
    EXPECT_NE(result.error().what.find("1440"), std::string::npos);
}

// Returns only the exit status of a run.
int runCli(const std::vector<std::string>& args) { return test::runCli(args).status; }

// `--write` rewrites the file in place and leaves no other file behind. A check without `--write`
// exits 0. A bad command line exits 2, and an unreadable file exits 1.
TEST(MapChecksumCommand, WritesTheRightLineAndRejectsBadCommandLines) {
    test::TempDir dir;
    const std::filesystem::path file = dir.write("arena.map", MapPicture().set(4, 4, 'F').rowsText() + "chksum=7\r\n");
    EXPECT_EQ(runCli({"map-checksum", "--write", file.string()}), 0);
    EXPECT_TRUE(checksumMatches(parseMapText(test::readFile(file))));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1) << "no temporary file left";

    EXPECT_EQ(runCli({"map-checksum", file.string()}), 0);
    EXPECT_EQ(runCli({"map-checksum"}), 2);
    EXPECT_EQ(runCli({"map-checksum", "--bogus", file.string()}), 2);
    EXPECT_EQ(runCli({"map-checksum", "a.map", "b.map"}), 2);
    EXPECT_EQ(runCli({"map-checksum", (dir.path() / "missing.map").string()}), 1);
}

}  // namespace
}  // namespace zentrik
