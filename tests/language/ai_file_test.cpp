/*
 * Checks the AI program file format in both directions. currentLayoutBytes, legacyLayoutBytes and
 * aiFileBytes (which picks one of the two) produce bytes, and parseAiFile turns bytes back into
 * either an AiFileText (the text and the layout found) or an AiFileError naming a line. The
 * current layout is a "<v4ai>" marker followed by the scrambled text, cut into 75-character CR LF
 * lines. The legacy layout is a "<start>" marker, an offset line of kLegacyBase plus k, and rows
 * of four-column fields, each holding one byte plus k. The disk tests use writeAiFile and
 * loadAiFile in a temporary directory, and saveLayout maps a setting string to a layout.
 */
#include "language/ai_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "core/random.h"
#include "language/scrambler.h"
#include "support/test_battle.h"

namespace zentrik {
namespace {

// Mixes CR LF ends, leading blanks and a tab, so every round trip must keep whitespace byte for
// byte.
const std::string kProgram = "name Sentinel\r\n  scan\r\n\tif scan = tank then fire\r\n";

// Returns the parsed text. On an AiFileError it records a non-fatal test failure with the error's
// line and message, then returns a default value so the calling test keeps running.
AiFileText readOk(const std::string& bytes) {
    const AiFileResult result = parseAiFile(bytes);
    if (const auto* error = std::get_if<AiFileError>(&result)) {
        ADD_FAILURE() << "line " << error->line << ": " << error->what;
        return {};
    }
    return std::get<AiFileText>(result);
}

bool fails(const std::string& bytes) { return std::holds_alternative<AiFileError>(parseAiFile(bytes)); }

// Splits on CR LF and drops the line ends. Bytes after the last CR LF are lost and fail the
// expectation: "a\r\nb" gives {"a"}, with start 3 against size 4. Empty input gives no lines.
std::vector<std::string> crLfLines(const std::string& bytes) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(bytes.substr(start, end - start));
    EXPECT_EQ(start, bytes.size()) << "every line ends with CR LF";
    return lines;
}

TEST(AiFileWrite, CurrentLayoutIsMarkerAndBodyIn75CharacterLines) {
    const std::string plain(101, 'x');  // 152 scrambled characters
    const std::vector<std::string> lines = crLfLines(currentLayoutBytes(plain));
    // The 152 scrambled characters fill 75 + 75 + 2, so the marker is followed by exactly three
    // body lines, the last one short.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "<v4ai>");
    EXPECT_EQ(lines[1].size(), 75u);
    EXPECT_EQ(lines[2].size(), 75u);
    EXPECT_EQ(lines[1] + lines[2] + lines[3], scrambleText(plain));
    // An empty text still gets its marker line but no body line.
    EXPECT_EQ(currentLayoutBytes(""), "<v4ai>\r\n");
}

TEST(AiFileWrite, LegacyLayoutEncodesFieldsAfterTheOffsetLine) {
    // Leading blanks go; one more CR LF follows the text: A B CR LF CR LF, each + 5.
    EXPECT_EQ(legacyLayoutBytes("  AB\r\n", 5),
              "<start>\r\n " + std::to_string(kLegacyBase + 5) + "\r\n 70  71  18  15  18  15 \r\n\r\n");
    // A data line holds 15 fields. The 14 'a' plus the appended CR LF make 16 bytes, so the LF (10
    // + 20 = 30) spills onto a second data line, and the empty closing line follows.
    const std::vector<std::string> lines = crLfLines(legacyLayoutBytes(std::string(14, 'a'), 20));
    ASSERT_EQ(lines.size(), 5u);
    std::string full;
    for (int i = 0; i < 14; ++i) full += " 117";
    EXPECT_EQ(lines[2], full + " 33 ");  // 15 fields: 14 'a' and the CR
    EXPECT_EQ(lines[3], " 30 ");
    EXPECT_EQ(lines[4], "");
}

TEST(AiFileWrite, LegacyOffsetComesFromTheGivenGenerator) {
    // Equal seeds give identical bytes, and for seeds 1 to 40 the k read back from the offset line
    // lies between 1 and 20.
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        Random first(seed), second(seed);
        const std::string bytes = aiFileBytes(kProgram, AiLayout::Legacy, first);
        EXPECT_EQ(bytes, aiFileBytes(kProgram, AiLayout::Legacy, second));
        const int k = std::stoi(crLfLines(bytes)[1]) - kLegacyBase;
        EXPECT_GE(k, 1);
        EXPECT_LE(k, 20);
    }
}

TEST(AiFileRead, BothLayoutsReadBackWhatWasWritten) {
    // One generator is shared by every write, so each legacy write draws its offset from a
    // generator that has moved on.
    Random random(3);
    const std::vector<std::string> texts = {"", "move\r\n", kProgram, std::string("\x01\x7f\x80\xff\r\n", 6)};
    for (const std::string& plain : texts) {
        const AiFileText current = readOk(aiFileBytes(plain, AiLayout::Current, random));
        EXPECT_EQ(current.layout, AiLayout::Current);
        EXPECT_EQ(current.text, plain);
        const AiFileText legacy = readOk(aiFileBytes(plain, AiLayout::Legacy, random));
        EXPECT_EQ(legacy.layout, AiLayout::Legacy);
        // The legacy writer appends a CR LF after the text and the reader keeps it, so a legacy
        // round trip yields the text plus CR LF.
        EXPECT_EQ(legacy.text, plain + "\r\n");
    }
}

TEST(AiFileRead, FirstMarkerDecidesAndEarlierLinesAreIgnored) {
    // Removes the 8 bytes of the marker line, leaving only the body lines.
    const std::string body = currentLayoutBytes(kProgram).substr(8);  // without "<v4ai>\r\n"
    const std::string legacy = legacyLayoutBytes("hi\r\n", 1);

    EXPECT_EQ(readOk("From: a friend\r\n\r\n<v4ai>\r\n" + body).text, kProgram);
    EXPECT_EQ(readOk("  <V4Ai>  \r\n" + body).text, kProgram) << "trimmed, any case";
    EXPECT_EQ(readOk("<v4ai>\n" + body).text, kProgram) << "LF line ends";
    // The first line merely contains the marker, so it is skipped and the second line decides.
    EXPECT_EQ(readOk("junk <v4ai>\r\n<v4ai>\r\n" + body).text, kProgram) << "marker must be the whole line";

    const AiFileText legacyAfterNotes = readOk("notes\r\n" + legacy);
    EXPECT_EQ(legacyAfterNotes.layout, AiLayout::Legacy);
    EXPECT_EQ(legacyAfterNotes.text, "hi\r\n\r\n");
    // With "<start>" first, the later "<v4ai>" line is a legacy data line (line 6), which is no number.
    const AiFileResult startFirst = parseAiFile("notes\r\n" + legacy + "<v4ai>\r\n" + body);
    ASSERT_TRUE(std::holds_alternative<AiFileError>(startFirst));
    // Lines are counted from the top of the whole input: notes 1, <start> 2, offset 3, data 4,
    // empty 5, <v4ai> 6.
    EXPECT_EQ(std::get<AiFileError>(startFirst).line, 6u);
    // With "<v4ai>" first, the legacy lines are taken as the current layout's body and the read
    // still succeeds.
    EXPECT_EQ(readOk("<v4ai>\r\n" + legacy).layout, AiLayout::Current);
}

TEST(AiFileRead, CurrentBodyLinesJoinWhereverTheyAreCut) {
    const std::string scrambled = scrambleText(kProgram);
    std::string bytes = "<v4ai>\r\n";
    // Cuts the scrambled text into 7-character pieces, one per CR LF line, so the reader must join
    // body lines before unscrambling.
    for (std::size_t at = 0; at < scrambled.size(); at += 7) bytes += scrambled.substr(at, 7) + "\r\n";
    EXPECT_EQ(readOk(bytes).text, kProgram);
}

TEST(AiFileRead, LegacyFieldsAreReadByColumn) {
    const int k = 4;
    // With k = 4 each field holds its byte plus 4, so 69 reads as 'A' and 70 as 'B'.
    const std::string head = "<start>\r\n " + std::to_string(kLegacyBase + k) + "\r\n";
    struct Case {
        std::string dataLines, text;
    };
    const std::vector<Case> cases = {
        {" 69     70 \r\n", "AB"},                                 // a blank field adds nothing
        {" 69 \r\n\r\n 70\r\n", "AB"},                             // empty lines and short fields
        {" 4   69  17  14 \r\n", "A\r\n"},                         // 4 - k = 0 adds nothing; CR and LF kept
        {std::string(15 * 4, ' ') + " 69 \r\n", ""},               // past the 15th field nothing is read
        {" 69  69  69  69  69  69  69  69  69  69  69  69  69  69  70  99 \r\n", std::string(14, 'A') + "B"},
    };
    // In the last case the line carries 16 fields; only 15 are read, so the trailing 99 is
    // dropped.
    for (const Case& c : cases) EXPECT_EQ(readOk(head + c.dataLines).text, c.text) << c.dataLines;
}

TEST(AiFileRead, UnreadableFilesAreErrors) {
    const std::vector<std::string> bad = {
        "",
        "just a text file\r\nwith no marker\r\n",
        std::string("\x00\xff\x13<v4ai\x00>\r\n", 11),
        "<start>",                                            // no offset line
        "<start>\r\n " + std::to_string(kLegacyBase + 5) + "\r\n 3  \r\n",  // 3 - k is below 0
        "<start>\r\n " + std::to_string(kLegacyBase + 5) + "\r\n 999\r\n",  // above 255
        "<start>\r\n " + std::to_string(kLegacyBase + 5) + "\r\n  x \r\n",  // no number
    };
    // The third input has its marker broken by a 0 byte. The last three have fields that are out
    // of range or not numbers once k is taken off, e.g. 999 - 5 = 994.
    for (const std::string& bytes : bad) EXPECT_TRUE(fails(bytes)) << bytes;
}

TEST(AiFileRead, CurrentBodyThatDoesNotUnscrambleIsKeptAsItIs) {
    const std::string body = scrambleText(kProgram);
    // Dropping the last scrambled character stops the body from unscrambling, and the reader
    // returns the body unchanged rather than an error.
    const AiFileText truncated = readOk("<v4ai>\r\n" + body.substr(0, body.size() - 1) + "\r\n");
    EXPECT_EQ(truncated.text, body.substr(0, body.size() - 1));
    const std::string longLine(10'000'000, 'Z');
    EXPECT_EQ(readOk("<v4ai>\r\n" + longLine).text, longLine);
}

TEST(AiFileDisk, WriteReplacesTheFileAndLeavesNoTemporary) {
    test::TempDir dir;
    Random random(9);
    const std::filesystem::path path = dir.write("bot.ai", "old contents");
    // A nullopt result means success, and the file that held "old contents" now holds exactly the
    // current-layout bytes.
    EXPECT_EQ(writeAiFile(path, kProgram, AiLayout::Current, random), std::nullopt);
    EXPECT_EQ(test::readFile(path), currentLayoutBytes(kProgram));
    const AiFileResult loaded = loadAiFile(path);
    ASSERT_TRUE(std::holds_alternative<AiFileText>(loaded));
    EXPECT_EQ(std::get<AiFileText>(loaded).text, kProgram);
    // Only bot.ai remains in the directory, so no temporary file is left beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST(AiFileDisk, FailedWriteLeavesNothingBehind) {
    test::TempDir dir;
    Random random(9);
    // A non-nullopt result carries the error; here the parent directory does not exist.
    EXPECT_NE(writeAiFile(dir.path() / "missing" / "bot.ai", kProgram, AiLayout::Current, random), std::nullopt);
    std::filesystem::create_directory(dir.path() / "taken.ai");
    EXPECT_NE(writeAiFile(dir.path() / "taken.ai", kProgram, AiLayout::Legacy, random), std::nullopt);
    // The one remaining entry is the taken.ai directory, so neither failed write left a file.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST(AiFileDisk, MissingFileOrDirectoryIsAnErrorNamingIt) {
    test::TempDir dir;
    // A missing file and a directory both give an AiFileError whose file field is the path string
    // as passed.
    for (const std::filesystem::path& path : {dir.path() / "none.ai", dir.path()}) {
        const AiFileResult result = loadAiFile(path);
        ASSERT_TRUE(std::holds_alternative<AiFileError>(result));
        EXPECT_EQ(std::get<AiFileError>(result).file, path.string());
    }
}

TEST(AiFileLayout, OnlyExactlyLowSavesTheLegacyLayout) {
    EXPECT_EQ(saveLayout("Low"), AiLayout::Legacy);
    // Only the exact string "Low" gives Legacy; other case, a leading blank, empty and any other
    // value give Current.
    for (const char* value : {"", "low", "LOW", " Low", "High"}) EXPECT_EQ(saveLayout(value), AiLayout::Current);
}

}  // namespace
}  // namespace zentrik
