// The game's JSON files through nlohmann-json: 8-bit texts written as the
// codes the files have always held and read back byte for byte, the layouts
// the stored files rely on, and a reader that takes nothing the game does not
// write (too deep, fractions, numbers beyond 64 bits, characters beyond one byte).

#include <gtest/gtest.h>

#include <string>

#include "util/json_reader.h"
#include "util/json_writer.h"

namespace zentrik::test {
namespace {

// Holds each kind of byte the writer treats apart: the bytes 0xe9 and 0x80 above 127, a quote and
// a backslash, a slash, five control bytes with short escapes, the bytes 0x01 and 0x7f, and < & >.
const std::string kAwkward = "caf\xe9 \"q\" \\ / \b\f\n\r\t\x01\x7f\x80<&>";

TEST(Json, TextsAreWrittenAsTheFilesHoldThem) {
    struct Case {
        JsonCodes codes;
        const char* written;
    };
    const Case cases[] = {
        {JsonCodes::Short, R"("caf\u00e9 \"q\" \\ / \u0008\u000c\n\r\t\u0001\u007f\u0080<&>")"},
        {JsonCodes::Coded, R"("caf\u00e9 \"q\" \\ / \u0008\u000c\u000a\u000d\u0009\u0001\u007f\u0080<&>")"},
        {JsonCodes::InPage, R"("caf\u00e9 \"q\" \\ / \u0008\u000c\n\r\t\u0001\u007f\u0080\u003c\u0026\u003e")"},
    };
    for (const Case& c : cases) {
        const std::string written = writeJson(jsonFromBytes(kAwkward), {.codes = c.codes});
        EXPECT_EQ(written, c.written);
        // Each written form must read back to exactly the bytes of kAwkward.
        const std::optional<Json> read = readJson(written);
        ASSERT_TRUE(read) << written;
        EXPECT_EQ(bytesFromJson(*read), kAwkward);
    }
}

TEST(Json, EveryByteMakesTheTripThereAndBack) {
    std::string bytes;
    for (int c = 0; c < 256; ++c) bytes += static_cast<char>(c);
    // All 256 byte values, zero included, go into one text in a one-element array, and at(0) takes
    // it back out.
    const std::optional<Json> read = readJson(writeJson(Json::array({jsonFromBytes(bytes)})));
    ASSERT_TRUE(read);
    EXPECT_EQ(bytesFromJson(read->at(0)), bytes);
}

TEST(Json, LayoutsOpenOnlyWhatTheyName) {
    const Json doc = {{"seed", "7"},
                      {"map", {{"title", "Open Field"}, {"checksum", nullptr}}},
                      {"roster", Json::array({Json{{"slot", 1}, {"ok", true}}, Json{{"slot", 2}, {"ok", false}}})},
                      {"empty", Json::array()},
                      {"share", 0.5}};
    // With these options the top object and each named list open onto lines of their own, an empty
    // list too. The unnamed map stays on one line, with a space after each colon and comma, and
    // 0.5 gets four decimals.
    EXPECT_EQ(writeJson(doc, {"  ", {"roster", "empty"}, true}),
              "{\n"
              "  \"seed\": \"7\",\n"
              "  \"map\": {\"title\": \"Open Field\", \"checksum\": null},\n"
              "  \"roster\": [\n"
              "    {\"slot\": 1, \"ok\": true},\n"
              "    {\"slot\": 2, \"ok\": false}\n"
              "  ],\n"
              "  \"empty\": [\n"
              "  ],\n"
              "  \"share\": 0.5000\n"
              "}");
    // Setting only decimals gives the compact form, with no spaces or breaks and 0.5 written to
    // two places.
    EXPECT_EQ(writeJson(doc, {.decimals = 2}),
              R"({"seed":"7","map":{"title":"Open Field","checksum":null},"roster":[{"slot":1,"ok":true},)"
              R"({"slot":2,"ok":false}],"empty":[],"share":0.50})");
}

TEST(Json, ReadsWhatTheGameWritesAndNothingElse) {
    const std::string eight = std::string(8, '[') + "1" + std::string(8, ']');
    // Nine empty brackets read but nine around a value do not, and a key at the ninth level fails
    // too.
    const std::string nineEmpty = std::string(9, '[') + std::string(9, ']');
    const std::string nine = std::string(9, '[') + "1" + std::string(9, ']');
    struct Case {
        const char* what;
        std::string text;
        bool read;
    };
    // -9223372036854775808 is the least 64-bit integer and reads; 9223372036854775808 is one past
    // the greatest and does not.
    const Case cases[] = {
        {"a value eight deep", eight, true},
        {"an empty list nine deep", nineEmpty, true},
        {"a value nine deep", nine, false},
        {"a key nine deep", std::string(8, '[') + "{\"a\":1}" + std::string(8, ']'), false},
        {"brackets inside a text", "[\"" + std::string(50, '[') + "\"]", true},
        {"blanks around", " \r\n\t{\"a\": -9223372036854775808} \n", true},
        {"a number beyond 64 bits", "[9223372036854775808]", false},
        {"a fraction", "[1.5]", false},
        {"an exponent", "[1e3]", false},
        {"a character beyond one byte", "[\"\\u0100\"]", false},
        {"a surrogate pair", "[\"\\ud83d\\ude00\"]", false},
        {"a bad escape", "[\"\\x\"]", false},
        {"two values", "[1] [2]", false},
        {"cut short", "{\"a\": [1, 2", false},
        {"nothing", "", false},
    };
    for (const Case& c : cases) EXPECT_EQ(readJson(c.text).has_value(), c.read) << c.what;
}

TEST(Json, RawBytesInsideATextAreReadAsThemselves) {
    // A card edited by hand: a UTF-8 file name, a cp1252 byte and a tab, all raw.
    const std::optional<Json> read = readJson("{\"file\": \"caf\xc3\xa9 \xe9\t.ai\"}");
    ASSERT_TRUE(read);
    // The raw tab and the raw bytes above 127 come back unchanged, the UTF-8 pair included.
    EXPECT_EQ(bytesFromJson(read->at("file")), "caf\xc3\xa9 \xe9\t.ai");
}

}  // namespace
}  // namespace zentrik::test
