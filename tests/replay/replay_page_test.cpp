// The web page of a battle: what goes into it (the records packed, the texts
// made safe) and what exporting does with scripts good, damaged and missing.
// What the page shows is held against real battles in the browser test.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "replay/record_codes.h"
#include "replay/record_stream.h"
#include "replay/replay_page.h"
#include "replay/script_writer.h"
#include "support/test_battle.h"

namespace zentrik::test {
namespace {

ScriptHeader duelHeader() {
    ScriptHeader h;
    h.mapFile = "open.map";
    h.mapRows.assign(32, std::string(45, '0'));
    h.nodeX = 22;
    h.nodeY = 15;
    h.unitCount = 2;
    h.names = {"01 hunter", "02 sniper", "03 ", "04 ", "05 ", "06 ", "07 ", "08 ", "09 ", "10 "};
    h.headings = {3, 1, 0, 0, 0, 0, 0, 0, 0, 0};
    h.columns = {67.0 / 17, 679.0 / 17, 0, 0, 0, 0, 0, 0, 0, 0};
    h.rows = {44.0 / 15, 404.0 / 15, 0, 0, 0, 0, 0, 0, 0, 0};
    h.backdrop = "Ground3r.bmp";
    h.armies = {1, 2, 3, 4, 5, 1, 2, 3, 4, 5};
    return h;
}

ScriptEvent record(record::Code code, int unit, int px, long py) { return {code.type, unit, code.action, px, py}; }

std::string scriptText(const ScriptHeader& h, const std::vector<ScriptEvent>& events) {
    std::string text = formatHeader(h);
    for (const ScriptEvent& e : events) text += formatEvent(e.type, e.puppetId, e.action, e.px, static_cast<int>(e.py)) + "\r\n";
    return text;
}

// The JSON of the battle's data as the page carries it.
std::string dataOf(const std::string& page) {
    const std::string open = "<script id=\"battle-data\" type=\"application/json\">";
    const std::size_t from = page.find(open);
    if (from == std::string::npos) return {};
    const std::size_t to = page.find("</script>", from);
    return page.substr(from + open.size(), to - from - open.size());
}

TEST(RecordStream, LeavesOutOnlyFiguresThatDidNotChangeBeforeTheLastClickMark) {
    using namespace record;
    const std::vector<ScriptEvent> events = {
        record(kDamage, 0, 0, 5),     // kept: the unit's first damage figure
        record(kDamage, 0, 0, 5),     // left out: the same again
        record(kDamage, 1, 0, 5),     // kept: another unit's
        record(kFuel, 0, 0, 5),       // kept: another figure
        record(kMovesForward, 0, 4, 3),
        record(kMovesForward, 0, 4, 3),  // kept: only figures are left out
        record(kDamage, 0, 0, 6),     // kept: changed
        record(kClickEnds, 2, 0, 1),
        record(kScore, 0, 0, 0),      // the final scores after the last mark: always kept
        record(kScore, 0, 0, 0),
    };
    const PackedRecords packed = packRecords(events);
    EXPECT_EQ(packed.records, events.size() - 1);
    EXPECT_EQ(packed.kinds, (std::vector<std::string>{"SD", "SF", "CF", "TC", "SS"}));
}

TEST(RecordStream, DamagedUnitNumbersAndLargeValuesTakeMoreBytesButGoIn) {
    using namespace record;
    const std::vector<ScriptEvent> small = {record(kFires, 3, 10, 12)};
    const std::vector<ScriptEvent> odd = {record(kFires, 99, 10, 12)};
    const std::vector<ScriptEvent> large = {record(kScore, 3, 0, 2000000000L)};
    const std::vector<ScriptEvent> negative = {record(kScore, -1, -5, -2000000000L)};
    EXPECT_EQ(packRecords(small).bytes.size(), 3u);  // one byte each: kind and unit, column, row
    EXPECT_EQ(packRecords(odd).bytes.size(), 5u);    // the unit number follows on its own
    EXPECT_EQ(packRecords(large).bytes.size(), 7u);  // a score of five bytes
    EXPECT_EQ(packRecords(negative).bytes.size(), 8u);
}

TEST(RecordStream, Base64AsBrowsersReadIt) {
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},          {"f", "Zg=="},         {"fo", "Zm8="},          {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"}, {"\xff\x80\x01", "/4AB"},
    };
    for (const auto& [bytes, text] : cases) EXPECT_EQ(toBase64(bytes), text) << bytes;
}

TEST(ReplayPage, IsOneFileThatAsksForNothingElse) {
    const BattleScript script = readBattleScript(scriptText(duelHeader(), {record(record::kClickEnds, 2, 0, 1)}));
    const std::string page = makeReplayPage(script, "Duel");
    EXPECT_NE(page.find("<title>Duel</title>"), std::string::npos);
    for (const char* outside : {"http:", "https:", "src=", "<link", "@import", "url(", "{{"})
        EXPECT_EQ(page.find(outside), std::string::npos) << outside;
    const std::string data = dataOf(page);
    ASSERT_FALSE(data.empty());
    EXPECT_EQ(data.front(), '{');
    EXPECT_EQ(data.back(), '}');
    // The page reads the records by the names of the game's vocabulary.
    for (const record::NamedCode& c : record::kNamedCodes)
        EXPECT_NE(data.find("\"" + std::string(c.name) + "\":\"" + c.code.type + c.code.action + "\""), std::string::npos)
            << c.name;
}

TEST(ReplayPage, TextsFromPlayersCannotBreakThePage) {
    ScriptHeader h = duelHeader();
    h.names[0] = "01 </script><script>alert(1)</script>";
    h.names[1] = "02 \"quoted\" \\ caf\xe9";
    const std::string page =
        makeReplayPage(readBattleScript(scriptText(h, {record(record::kClickEnds, 2, 0, 1)})), "<b>Duel</b> & \"co\"");
    EXPECT_NE(page.find("<title>&lt;b&gt;Duel&lt;/b&gt; &amp; &quot;co&quot;</title>"), std::string::npos);
    const std::string data = dataOf(page);
    EXPECT_EQ(data.find('<'), std::string::npos);
    EXPECT_NE(data.find("01 \\u003c/script\\u003e"), std::string::npos);
    // Quotes and backslashes escaped, the 8-bit letter as its Latin-1 character.
    EXPECT_NE(data.find("02 \\\"quoted\\\" \\\\ caf\\u00e9"), std::string::npos);
    EXPECT_EQ(data.back(), '}');
}

struct ExportCase {
    const char* name;
    const char* script;  // file content; nullptr: no file at all
    bool written;
    const char* message;  // part of the message, or "" for none
};

TEST(ReplayPage, ExportWritesWhatCanBeReplayedAndSaysWhatWentWrong) {
    const std::string good = scriptText(duelHeader(), {record(record::kClickEnds, 2, 0, 1)});
    const std::string damaged = good + "C 0 F 4\r\n";
    const ExportCase cases[] = {
        {"good", good.c_str(), true, ""},
        {"damaged", damaged.c_str(), true, "damaged at line"},
        {"not a script", "3D Battle Script File\r\nlast\r\n", false, "not a battle script"},
        {"missing", nullptr, false, "cannot be read"},
    };
    for (const ExportCase& c : cases) {
        TempDir dir;
        const std::filesystem::path script = dir.path() / "Duel.r3d";
        if (c.script) dir.write("Duel.r3d", c.script);
        const ReplayPageExport done = exportReplayPage(script, dir.path() / "duel.html", "");
        EXPECT_EQ(done.written, c.written) << c.name;
        EXPECT_EQ(std::filesystem::exists(dir.path() / "duel.html"), c.written) << c.name;
        if (*c.message) {
            EXPECT_NE(done.message.find(c.message), std::string::npos) << c.name << ": " << done.message;
        } else {
            EXPECT_EQ(done.message, "") << c.name;
        }
        if (c.written) {
            EXPECT_NE(readFile(dir.path() / "duel.html").find("<title>Duel</title>"), std::string::npos);
        }
    }
}

// A page without a title of its own is named by the file it comes from: a
// recording by its name, the game's battle script (whose name says nothing of
// the battle) by the programs that fought.
TEST(ReplayPage, ExportWithoutTitleNamesTheRecordingOrTheFighters) {
    const struct {
        const char* file;
        const char* title;
    } cases[] = {
        {"Duel.r3d", "<title>Duel</title>"},
        {"3DBattle.dat", "<title>hunter vs sniper</title>"},
        {"Last Battle Completed.r3d", "<title>Last Battle Completed</title>"},
    };
    for (const auto& c : cases) {
        TempDir dir;
        dir.write(c.file, scriptText(duelHeader(), {record(record::kClickEnds, 2, 0, 1)}));
        ASSERT_TRUE(exportReplayPage(dir.path() / c.file, dir.path() / "page.html", "").written) << c.file;
        EXPECT_NE(readFile(dir.path() / "page.html").find(c.title), std::string::npos) << c.file;
    }
}

TEST(ReplayPage, AFailedWriteLeavesNoPageAndSaysSo) {
    TempDir dir;
    dir.write("Duel.r3d", scriptText(duelHeader(), {record(record::kClickEnds, 2, 0, 1)}));
    const ReplayPageExport done = exportReplayPage(dir.path() / "Duel.r3d", dir.path() / "no such dir" / "duel.html", "");
    EXPECT_FALSE(done.written);
    EXPECT_NE(done.message.find("cannot be written"), std::string::npos);
}

}  // namespace
}  // namespace zentrik::test
