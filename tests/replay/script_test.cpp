#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string_view>
#include <tuple>
#include <vector>

#include "replay/script_reader.h"
#include "replay/script_writer.h"
#include "support/test_battle.h"

namespace zentrik::test {
namespace {

struct EventCase {
    char type;
    int id;
    char action;
    int px;
    int py;
    const char* text;
};

TEST(ScriptRecord, FieldsAreLaidOutAsTheViewerReadsThem) {
    const EventCase cases[] = {
        {'C', 0, 'F', 4, 3, "C 0 F 4  3"},        // one-digit column padded to two
        {'T', 3, 'C', 0, 12, "T 3 C 0  12"},      // end of click 12 with three units
        {'C', 9, 'B', 44, 30, "C 9 B 44 30"},     // column 44 fills the field
        {'E', 1, 'E', -1, -1, "E 1 E -1 -1"},     // negative numbers keep their sign
        {'S', 2, 'S', 0, 123456, "S 2 S 0  123456"},  // scores beyond 16 bits are written whole
        {'C', 0, 'R', 100, 5, "C 0 R 10 5"},      // a three-digit column is cut to two characters
        {'T', 10, 'C', 10, 99, "T 10 C 10 99"},   // ten units; two digits each
        {'S', 0, 'D', -10, -100, "S 0 D -1 -100"},  // a negative column is cut too
    };
    for (const EventCase& c : cases) {
        EXPECT_EQ(formatEvent(c.type, c.id, c.action, c.px, c.py), c.text);
        ScriptEvent e;
        if (c.px >= -9 && c.px <= 99) {
            ASSERT_TRUE(parseEvent(c.text, e)) << c.text;
            EXPECT_EQ(e.type, c.type);
            EXPECT_EQ(e.puppetId, c.id);
            EXPECT_EQ(e.action, c.action);
            EXPECT_EQ(e.px, c.px);
            EXPECT_EQ(e.py, c.py);
        }
    }
}

ScriptHeader twoUnitHeader() {
    ScriptHeader h;
    h.mapFile = "open.map";
    h.mapRows = {std::string(45, '0')};
    h.nodeX = 22;
    h.nodeY = 15;
    h.unitCount = 2;
    h.names = {"01 hunter", "02 sniper", "03 ", "04 ", "05 ", "06 ", "07 ", "08 ", "09 ", "10 "};
    h.headings = {3, 1, 0, 0, 0, 0, 0, 0, 0, 0};
    h.columns = {67.0 / 17, 16.0 / 17, 0, 0, 0, 0, 0, 0, 0, 0};
    h.rows = {44.0 / 15, 3, 0, 0, 0, 0, 0, 0, 0, 0};
    h.backdrop = "Ground7r.bmp";
    h.armies = {1, 2, 3, 4, 5, 1, 2, 3, 4, 5};
    return h;
}

TEST(ScriptHeader, ListsActiveUnitsHeadingsAndUnroundedColumns) {
    const std::string text = formatHeader(twoUnitHeader());
    EXPECT_TRUE(text.starts_with("3D Battle Script File\r\n[MAP]\r\nopen.map\r\n" + std::string(45, '0') + "\r\n[NODE]\r\n22\r\n15\r\n1\r\n"));
    EXPECT_NE(text.find("[ACTIVATE]\r\n1\r\n1\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n[NAMES]"), std::string::npos);
    EXPECT_NE(text.find("[HEADING]\r\n3\r\n1\r\n0\r\n"), std::string::npos);
    EXPECT_NE(text.find("[X]\r\n3.94117647058824\r\n0.941176470588235\r\n0\r\n"), std::string::npos);
    EXPECT_NE(text.find("[SETTINGS]\r\n\r\nFALSE\r\nTRUE\r\nFALSE\r\nGround7r.bmp\r\nReserved\r\n"), std::string::npos);
    EXPECT_NE(text.find("Reserved\r\n\r\n[ARMY]\r\n1\r\n2\r\n"), std::string::npos);
    EXPECT_TRUE(text.ends_with("[BATTLE]\r\n"));
}

// A unit's status records written together are the records written one by
// one, to the text and to a listener, also where the records gathered so far
// go on to the text in between.
TEST(ScriptWriter, RecordsWrittenTogetherAreThoseWrittenOneByOne) {
    using Record = std::tuple<char, int, char, int, int>;
    ScriptWriter together, oneByOne;
    std::vector<Record> heardTogether, heardOneByOne;
    together.setListener([&](char t, int id, char a, int px, int py) { heardTogether.emplace_back(t, id, a, px, py); });
    oneByOne.setListener([&](char t, int id, char a, int px, int py) { heardOneByOne.emplace_back(t, id, a, px, py); });
    together.openInMemory(twoUnitHeader());
    oneByOne.openInMemory(twoUnitHeader());
    for (int click = 0; click < 3000; ++click) {  // well past the records gathered at once
        const int id = click % 10;
        const ScriptWriter::Value values[] = {{'S', click * 1000}, {'D', 99}, {'F', -5}, {'A', 7}, {'B', 1}, {'H', 123456}};
        together.events('S', id, values);
        for (const ScriptWriter::Value& v : values) oneByOne.event('S', id, v.action, 0, v.py);
        together.event('T', 2, 'C', 0, click);
        oneByOne.event('T', 2, 'C', 0, click);
    }
    EXPECT_EQ(together.memoryText(), oneByOne.memoryText());
    EXPECT_EQ(heardTogether, heardOneByOne);
    EXPECT_NE(together.memoryText().find("S 3 H 0  123456\r\nT 2 C 0  2993\r\n"), std::string::npos);
}

TEST(ScriptReader, ReadsBackWhatTheWriterWrote) {
    std::string text = formatHeader(twoUnitHeader()) + "C 0 F 4  3\r\nT 2 C 0  1\r\n";
    BattleScript s = readBattleScript(text);
    EXPECT_TRUE(s.complete) << s.error;
    EXPECT_EQ(s.header.unitCount, 2);
    EXPECT_EQ(s.header.names[1], "02 sniper");
    EXPECT_NEAR(s.header.columns[0], 67.0 / 17, 1e-12);
    EXPECT_EQ(s.header.backdrop, "Ground7r.bmp");
    ASSERT_EQ(s.events.size(), 2u);
    EXPECT_EQ(s.events[1].type, 'T');
    EXPECT_EQ(s.events[1].py, 1);
}

TEST(ScriptReader, DamagedScriptPlaysUpToItsLastGoodRecord) {
    std::string text = formatHeader(twoUnitHeader()) + "C 0 F 4  3\r\nC 0 F 4  4\r\n\x01garbage\r\nC 0 F 4  5\r\n";
    BattleScript s = readBattleScript(text);
    EXPECT_FALSE(s.complete);
    EXPECT_EQ(s.events.size(), 2u);
    EXPECT_GT(s.badLine, 0u);

    BattleScript cut = readBattleScript(text.substr(0, 200));
    EXPECT_FALSE(cut.complete);
    EXPECT_TRUE(cut.events.empty());
}

}  // namespace
}  // namespace zentrik::test

// A record cut right after its column is refused, never read past its end.
TEST(ScriptEventCut, RecordCutAfterItsColumnIsRefused) {
    const std::string_view text = "C 123456 B 44";
    const std::unique_ptr<char[]> exact(new char[text.size()]);
    std::copy(text.begin(), text.end(), exact.get());
    zentrik::ScriptEvent e;
    EXPECT_FALSE(zentrik::parseEvent(std::string_view(exact.get(), text.size()), e));
}
