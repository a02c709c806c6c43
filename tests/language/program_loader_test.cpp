/*
 * Tests two ways of loading AI program files. loadBattlePrograms reads each unit's named file into
 * the battle when redo is set, and readProgramForEditor returns the text the editor shows, gated
 * by the file's password. Files are built with currentLayoutBytes or legacyLayoutBytes and written
 * into a temporary directory. The recording host keeps titles, prompts and messages, and its
 * onTitle hook lets a test act in the middle of a load. The last test checks that loadProgramFile,
 * reading in blocks, agrees with parseAiFile given the whole bytes.
 */
#include "language/program_loader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "language/ai_file.h"
#include "support/test_battle.h"

namespace zentrik {
namespace {

std::string numberedLines(int count) {
    std::string text;
    for (int i = 1; i <= count; ++i) text += "line " + std::to_string(i) + "\r\n";
    return text;
}

// A battle ready to load: files are written into its home directory.
class OpenAi : public ::testing::Test {
protected:
    test::TestBattle tb;
    Battle& b = tb.battle;

    // Writes plain text in the current layout into the battle's home directory, where a bare file
    // name is looked up.
    void writeCurrent(const std::string& file, const std::string& plain) {
        tb.dir.write(file, currentLayoutBytes(plain));
    }
    void name(int n, const std::string& file) { b.unit(n).aiFile = file; }
    const std::string& line(int n, int l) { return b.program(n).line(l); }
};

TEST_F(OpenAi, LoadsEveryNamedFileAndCountsTheUnits) {
    writeCurrent("a.ai", "name Alpha\r\nscan\r\n");
    writeCurrent("b.ai", "name Bravo\r\n");
    tb.dir.write("c.ai", legacyLayoutBytes("name Charlie\r\n", 7));
    name(1, "a.ai");
    name(2, "b.ai");
    name(3, (tb.dir.path() / "c.ai").string());  // an absolute name works as well
    // unitCount is zeroed first, so a count of 3 can only come from this load.
    b.unitCount = 0;
    loadBattlePrograms(b);
    EXPECT_EQ(b.unitCount, 3);
    EXPECT_FALSE(b.redo);
    EXPECT_EQ(b.battleMode, 1);
    EXPECT_TRUE(tb.host.messages.empty());
    EXPECT_EQ(line(1, 1), "name Alpha");
    EXPECT_EQ(line(1, 2), "scan");
    EXPECT_EQ(line(2, 1), "name Bravo");
    EXPECT_EQ(line(3, 1), "name Charlie");
    EXPECT_EQ(line(3, 2), "") << "the legacy layout's extra line end";
    std::vector<std::string> passTitles;
    for (const std::string& t : tb.host.titles)
        if (t.find(" line: ") == std::string::npos) passTitles.push_back(t);
    ASSERT_EQ(passTitles.size(), 10u);
    for (int n = 1; n <= 10; ++n) EXPECT_EQ(passTitles[n - 1], "Zentrik - Compiling AI: " + std::to_string(n));
    EXPECT_NE(std::find(tb.host.titles.begin(), tb.host.titles.end(), "Zentrik - Compiling AI: 3 line: 2"),
              tb.host.titles.end());
}

TEST_F(OpenAi, NothingHappensWithoutRedo) {
    // With redo clear, the load leaves the program alone and reports nothing, even for a missing
    // file.
    b.redo = false;
    tb.setProgram(1, {"kept"});
    name(1, "missing.ai");
    loadBattlePrograms(b);
    EXPECT_EQ(line(1, 1), "kept");
    EXPECT_TRUE(tb.host.messages.empty());
}

TEST_F(OpenAi, StopsAtTheFirstEmptyName) {
    writeCurrent("a.ai", "one\r\n");
    name(1, "a.ai");
    // A name of blanks counts as empty, so unit 3's file is never read and only unit 1 is counted.
    name(2, "  ");
    name(3, "a.ai");
    loadBattlePrograms(b);
    EXPECT_EQ(b.unitCount, 1);
    EXPECT_EQ(line(3, 1), "");
}

TEST_F(OpenAi, SameNameIsReadOnceButAnotherPathTextReadsAgain) {
    writeCurrent("a.ai", "first version\r\n");
    name(1, "a.ai");
    name(2, "a.ai");
    // A different spelling of the same file counts as another name.
    name(3, "./a.ai");
    // After the first pass the file changes on disk: only a real read sees that.
    tb.host.onTitle = [&] {
        if (tb.host.titles.size() == 2) writeCurrent("a.ai", "second version\r\n");
    };
    loadBattlePrograms(b);
    EXPECT_EQ(line(1, 1), "first version");
    EXPECT_EQ(line(2, 1), "first version");
    EXPECT_EQ(line(3, 1), "second version");
}

TEST_F(OpenAi, LinesPastTheLastGoIntoTheLastLine) {
    writeCurrent("long.ai", numberedLines(2010));
    name(1, "long.ai");
    loadBattlePrograms(b);
    EXPECT_EQ(line(1, 1), "line 1");
    EXPECT_EQ(line(1, 2001), "line 2001");
    EXPECT_EQ(line(1, kMaxProgramLines), "line 2010");
}

TEST_F(OpenAi, LegacyProgramLongerThanAProgramCannotBeLoaded) {
    // The legacy layout adds one line end: 2001 lines fit, 2002 do not.
    tb.dir.write("fits.ai", legacyLayoutBytes(numberedLines(2001), 3));
    tb.dir.write("long.ai", legacyLayoutBytes(numberedLines(2002), 3));
    name(1, "fits.ai");
    name(2, "long.ai");
    // Unit 1's file loads in full, and the single failure message names only long.ai.
    loadBattlePrograms(b);
    EXPECT_EQ(line(1, 2001), "line 2001");
    ASSERT_EQ(tb.host.messages.size(), 1u);
    EXPECT_EQ(tb.host.messages[0], "A.I. File corruption detected or file not found: long.ai");
}

TEST_F(OpenAi, LastLineWithoutLineEndIsLostInBattleButKeptInEditor) {
    writeCurrent("a.ai", "first\r\n  last");
    name(1, "a.ai");
    loadBattlePrograms(b);
    EXPECT_EQ(line(1, 1), "first");
    EXPECT_EQ(line(1, 2), "");
    // The leading blanks of "  last" survive in the editor's text because only the ends of the
    // whole text are trimmed.
    EXPECT_EQ(readProgramForEditor((tb.dir.path() / "a.ai").string(), tb.host), "first\r\n  last");
}

TEST_F(OpenAi, FileThatCannotBeLoadedStopsTheBattleNotTheGame) {
    writeCurrent("a.ai", "one\r\n");
    tb.dir.write("garbage.ai", std::string("\x00\x01\xff binary\r\n\x7f", 14));
    // A missing file and one that fails to parse go the same way. The state is reset before each,
    // so the checks see only that load.
    for (const std::string bad : {"missing.ai", "garbage.ai"}) {
        tb.host.messages.clear();
        b.battleMode = 1;
        b.unitCount = 7;
        name(1, "a.ai");
        name(2, bad);
        name(3, "a.ai");
        loadBattlePrograms(b);
        ASSERT_EQ(tb.host.messages.size(), 1u);
        EXPECT_EQ(tb.host.messages[0], "A.I. File corruption detected or file not found: " + bad);
        EXPECT_EQ(b.battleMode, 0);
        EXPECT_TRUE(b.redo);
        EXPECT_EQ(b.unitCount, 7) << "no count from a failed load";
    }
}

TEST_F(OpenAi, CancelDuringTheLoadLeavesRedoSet) {
    writeCurrent("a.ai", "one\r\n");
    writeCurrent("b.ai", "two\r\n");
    name(1, "a.ai");
    name(2, "b.ai");
    b.unitCount = 5;
    // Setting battleMode to 0 from a title acts as a cancel. The load stops before unit 2's file
    // is stored, keeps redo and unitCount, and shows no message.
    tb.host.onTitle = [&] { b.battleMode = 0; };  // seen during the first pass
    loadBattlePrograms(b);
    EXPECT_TRUE(b.redo);
    EXPECT_EQ(b.unitCount, 5);
    EXPECT_EQ(line(2, 1), "");
    EXPECT_TRUE(tb.host.messages.empty());
}

TEST_F(OpenAi, BodyThatDoesNotUnscrambleGivesAnEmptyProgram) {
    const std::string file = currentLayoutBytes(numberedLines(100));
    tb.dir.write("cut.ai", file.substr(0, file.size() - 3));  // one body character short
    // A marker followed by ten million bytes of one letter is the second body that does not
    // unscramble.
    tb.dir.write("wide.ai", "<v4ai>\r\n" + std::string(10'000'000, 'q') + "\r\n");
    name(1, "cut.ai");
    name(2, "wide.ai");
    tb.setProgram(1, {"old"});
    // Neither file raises a message. Each still counts as a unit and replaces the old program with
    // an empty one.
    loadBattlePrograms(b);
    EXPECT_TRUE(tb.host.messages.empty());
    EXPECT_EQ(b.unitCount, 2);
    EXPECT_EQ(line(1, 1), "");
    EXPECT_EQ(line(2, 1), "");
}

// ---- the editor's load ----

struct PasswordCase {
    const char* what;
    std::string plain;
    AiLayout layout;
    bool asks;                          // the file has a password, so the prompt comes
    std::optional<std::string> answer;  // nullopt: the prompt is cancelled
    bool opens;
    // The master password passed to readProgramForEditor; an empty one opens nothing.
    std::string master = kDefaultMasterPassword;
};

// Each case gets a fresh directory and host with its single answer queued. A file that opens shows
// its plain text, one that does not shows "Access denied...", and the prompt appears only when the
// file has a password.
TEST(GetAiFile, PasswordDecidesWhatTheEditorShows) {
    constexpr AiLayout kCurrent = AiLayout::Current;
    constexpr AiLayout kLegacy = AiLayout::Legacy;
    const std::string locked = "password SeCret\r\nmove\r\n";
    // In the current layout the word password counts anywhere, even in a comment. The password is
    // the rest of its line, compared without case or outer blanks, so "IS HERE" opens it.
    const std::string comment = "' my password is here\r\nmove\r\n";
    // The legacy layout takes the password only from a line's start and keeps the last one found.
    const std::string legacyTwo = "password one\r\nmove\r\n  PASSWORD two\r\n";
    const std::vector<PasswordCase> cases = {
        {"no password", "move\r\n", kCurrent, false, std::nullopt, true},
        {"file password, any case and blanks", locked, kCurrent, true, "  sEcReT ", true},
        {"wrong password", locked, kCurrent, true, "secrets", false},
        {"cancelled prompt", locked, kCurrent, true, std::nullopt, false},
        {"empty entry", locked, kCurrent, true, "", false},
        {"master, any case and blanks", locked, kCurrent, true, " KESTR  ", true},
        {"configured master", locked, kCurrent, true, "Zebra", true, "zebra"},
        {"built-in master when another is configured", locked, kCurrent, true, "kestr", false, "zebra"},
        {"empty master opens nothing", locked, kCurrent, true, std::nullopt, false, ""},
        {"comment: the rest of its line", comment, kCurrent, true, "IS HERE", true},
        {"comment: not its last word", comment, kCurrent, true, "here", false},
        {"first occurrence wins", "password one\r\npassword two\r\n", kCurrent, true, "two", false},
        {"the word alone on its line", "password\r\nmove\r\n", kCurrent, false, std::nullopt, true},
        {"legacy: last password line wins", legacyTwo, kLegacy, true, "two", true},
        {"legacy: earlier password line", legacyTwo, kLegacy, true, "one", false},
        {"legacy: only at a line's start", "' password x\r\n", kLegacy, false, std::nullopt, true},
    };
    for (const PasswordCase& c : cases) {
        test::TempDir dir;
        test::RecordingHost host;
        host.answers.push_back(c.answer);
        const std::string bytes = c.layout == kLegacy ? legacyLayoutBytes(c.plain, 11) : currentLayoutBytes(c.plain);
        const std::string text = readProgramForEditor(dir.write("p.ai", bytes).string(), host, c.master);
        // The legacy layout stores one more line end.
        const std::string shown = c.plain + (c.layout == kLegacy ? "\r\n" : "");
        EXPECT_EQ(text, c.opens ? shown : "Access denied...") << c.what;
        EXPECT_EQ(host.prompts, c.asks ? std::vector<std::string>{"Password required:"} : std::vector<std::string>{})
            << c.what;
    }
}

TEST(GetAiFile, FilesThatCannotBeShown) {
    test::TempDir dir;
    test::RecordingHost host;
    // An empty name gives empty text. A missing file, or one without a layout, gives "Error
    // loading file..." without prompting.
    EXPECT_EQ(readProgramForEditor("", host), "");
    EXPECT_EQ(readProgramForEditor((dir.path() / "none.ai").string(), host), "Error loading file...");
    EXPECT_EQ(readProgramForEditor(dir.write("plain.txt", "move\r\n").string(), host), "Error loading file...");
    // A password that runs to the end of the text has no CR to end it.
    EXPECT_EQ(readProgramForEditor(dir.write("p.ai", currentLayoutBytes("move\r\npassword x")).string(), host),
              "Error loading file...");
    EXPECT_TRUE(host.prompts.empty());
}

TEST(GetAiFile, TextIsTrimmedOfBlanks) {
    test::TempDir dir;
    test::RecordingHost host;
    // Blanks are trimmed from both ends of the whole text, leaving its line ends in place.
    EXPECT_EQ(readProgramForEditor(dir.write("a.ai", currentLayoutBytes("   move\r\n  ")).string(), host), "move\r\n");
}

}  // namespace
}  // namespace zentrik

namespace zentrik {
namespace {

// Read piece by piece, a file gives the very program the whole-file reading
// gives, wherever its line ends and the reader's 64 kB blocks fall.
TEST(ProgramFileInPieces, GivesWhatTheWholeFileGives) {
    std::string many;
    // Well over 200000 bytes of CR LF lines, so the reader crosses several 64 kB blocks and the
    // program overflows its last line.
    for (int n = 0; many.size() < 200000; ++n) many += "cmath v" + std::to_string(n % 50) + " = " + std::to_string(n) + "\r\n";
    const std::string body = currentLayoutBytes(many);
    std::string loneCr = body;
    // Every LF becomes CR and each run of CRs shrinks to one, so CR LF ends become single CRs.
    std::replace(loneCr.begin(), loneCr.end(), '\n', '\r');
    loneCr.erase(std::unique(loneCr.begin(), loneCr.end(), [](char a, char b) { return a == '\r' && b == '\r'; }), loneCr.end());
    // 65535 filler bytes make the CR that follows the 65536th byte, the last of a 64 kB block; in
    // the split case the LF then opens the next block.
    const struct {
        const char* what;
        std::string bytes;
    } files[] = {
        {"current layout of more lines than a program holds", body},
        {"lone CR line ends, one at a block's end", std::string(65535, 'x') + "\r" + loneCr},
        {"CR LF split by a block's end", std::string(65535, 'y') + "\r\n" + body},
        {"legacy layout", legacyLayoutBytes("name Old\r\nl:\r\ngoto l\r\n", 7)},
        {"a body that does not unscramble", "<v4ai>\r\nabc1def\r\n"},
        {"an odd last digit", currentLayoutBytes("a\r\nb\r\nc")},
        {"no marker", std::string(70000, 'z')},
        {"a legacy field that is no character", "<start>\r\n480\r\n 999\r\n"},
    };
    for (const auto& f : files) {
        SCOPED_TRACE(f.what);
        test::TempDir dir;
        const std::filesystem::path path = dir.write("p.ai", f.bytes);
        AiProgram whole, pieces;
        // The whole-file parse is the reference. Both must fail alike, with the same error and
        // line, or store the same lines.
        const AiFileResult parsed = parseAiFile(f.bytes);
        const std::optional<AiFileError> error = loadProgramFile(path, pieces);
        ASSERT_EQ(error.has_value(), std::holds_alternative<AiFileError>(parsed));
        if (error) {
            EXPECT_EQ(error->what, std::get<AiFileError>(parsed).what);
            EXPECT_EQ(error->line, std::get<AiFileError>(parsed).line);
            continue;
        }
        storeProgramLines(std::get<AiFileText>(parsed), whole);
        EXPECT_EQ(pieces.lines, whole.lines);
    }
}

}  // namespace
}  // namespace zentrik
