/*
 * Tests `parseParameterFile`, which reads `blob.dat` lines and sends each table key to its event
 * index in `GameParameters`. Setting keys are kept as text for `applySettings`. A bad value, an
 * empty file or a UTF-16 file is an error naming the file and line. `loadParameterFile` reads the
 * file from a program directory and changes nothing when it fails.
 */
#include "data/parameter_file.h"

#include <gtest/gtest.h>

#include "support/test_battle.h"

namespace zentrik {
namespace {

// One blob.dat line: free text, key in columns 11-20, description, value from column 51.
std::string line(const std::string& key, const std::string& value) {
    // "Group     " is 10 characters, so the key starts in column 11. Padding to 20 and then to 50
    // puts the value in column 51.
    std::string l = "Group     " + key;
    l.resize(20, ' ');
    l += "what the value is for";
    l.resize(50, ' ');
    return l + value + "\r\n";
}

// Records a failure for the current test but returns an empty file, so the test can go on.
ParameterFile parsed(const std::string& text) {
    Loaded<ParameterFile> file = parseParameterFile(text, "blob.dat");
    EXPECT_TRUE(file) << file.error().text();
    return file ? *file : ParameterFile{};
}

// The keys of each table in key order, and the event index each sets.
struct KeyGroup {
    // Keys in file order. Each has the event index at the same position in `indices`.
    std::vector<std::string> keys;
    std::vector<int> indices;
};

// For example, 's' with {2, 3} gives "s2" and "s3".
std::vector<std::string> numbered(char letter, std::initializer_list<int> numbers) {
    std::vector<std::string> keys;
    for (int n : numbers) keys.push_back(letter + std::to_string(n));
    return keys;
}

// Key tables do not follow their numbers. For example, s2 sets points entry 10, and d3 sets damage
// entry 10.
TEST(ParameterFile, EveryTableKeySetsItsEntry) {
    const KeyGroup points{numbered('s', {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 20, 21, 22, 23}),
                          {10, 2, 11, 3, 12, 4, 13, 5, 14, 6, 16, 15, 18, 17, 8, 20, 21, 22, 23, 24}};
    const KeyGroup burn{
        numbered('b', {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25}),
        {10, 2, 11, 3, 12, 4, 13, 5, 14, 6, 16, 15, 18, 17, 1, 7, 8, 9, 20, 21, 22, 23, 24, 25}};
    const KeyGroup damage{
        numbered('d', {3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24}),
        {10, 2, 11, 3, 12, 4, 13, 5, 14, 6, 16, 15, 18, 17, 1, 7, 8, 9, 21, 22, 23, 24}};
    const KeyGroup fuel{numbered('f', {3, 4, 8, 9}), {1, 2, 6, 5}};
    const KeyGroup ammo{numbered('a', {3, 4, 5, 8, 9}), {1, 2, 3, 6, 5}};

    // Each key gets its own value: 100 + its position in the file.
    std::string text;
    // Points take 100–119, burn 120–143, damage 144–165, fuel 166–169 and ammo 170–174.
    int value = 100;
    for (const KeyGroup* g : {&points, &burn, &damage, &fuel, &ammo})
        for (const std::string& key : g->keys) text += line(key, std::to_string(value++));
    // Written after the tables, so s19 does not take one of the counted values.
    text += line("s19", "77");
    const GameParameters p = parsed(text).params;

    // Damage entries stored as a fraction of the written percentage. `check` multiplies them by
    // 100 before comparing.
    const std::vector<int> percent = {1, 2, 3, 7, 10, 11, 21, 22, 23, 24};
    value = 100;
    // Walks the keys in the same order the text was written, so `value` rises in step with it.
    auto check = [&value](const KeyGroup& g, auto entry) {
        for (std::size_t i = 0; i < g.keys.size(); ++i, ++value) {
            SCOPED_TRACE(g.keys[i]);
            EXPECT_NEAR(entry(static_cast<std::size_t>(g.indices[i])), value, 1e-3);
        }
    };
    check(points, [&](std::size_t i) { return static_cast<double>(p.pointsAward[i]); });
    check(burn, [&](std::size_t i) { return static_cast<double>(p.burnIncrease[i]); });
    check(damage, [&](std::size_t i) {
        const bool isPercent = std::find(percent.begin(), percent.end(), static_cast<int>(i)) != percent.end();
        return static_cast<double>(isPercent ? p.damageFactor[i] * 100.0f : p.damageFactor[i]);
    });
    check(fuel, [&](std::size_t i) { return static_cast<double>(p.fuelCost[i]); });
    check(ammo, [&](std::size_t i) { return static_cast<double>(p.ammoCost[i]); });
    EXPECT_EQ(p.queenDeathPenalty, 77);
}

// d3 "150" is a percentage and becomes 1.5, while d8 stays 2. s2 "2.5" rounds to 2 and s3 "3.5" to
// 4, halves going to the even number. b2's blanks are trimmed.
TEST(ParameterFile, ValuesAreReadAsTheGameStoresThem) {
    const GameParameters p = parsed(line("d3", "150") + line("d8", "2") + line("d19", "1.5") + line("s2", "2.5") +
                                    line("s3", "3.5") + line("b2", "  7  ") + line("a3", "1") + line("a3", "4"))
                                 .params;
    EXPECT_FLOAT_EQ(p.damageFactor[10], 1.5f);  // a percentage
    EXPECT_FLOAT_EQ(p.damageFactor[4], 2.0f);   // primary weapon points, as written
    EXPECT_FLOAT_EQ(p.damageFactor[8], 1.5f);
    EXPECT_EQ(p.pointsAward[10], 2);  // halves to even
    EXPECT_EQ(p.pointsAward[2], 4);
    EXPECT_EQ(p.burnIncrease[10], 7);
    EXPECT_EQ(p.ammoCost[1], 4);  // the last line wins
}

// Keys are case-sensitive, so "D3" is unknown, as are s1, d1, b1 and x. Short lines, blank lines
// and empty keys are skipped, and none of them add a setting.
TEST(ParameterFile, UnknownKeysAndOtherCasesChangeNothing) {
    const ParameterFile f = parsed(line("D3", "50") + line("s1", "5") + line("d1", "5") + line("b1", "5") +
                                   line("x", "abc") + "a short line\r\n" + "\r\n" + line("", "9"));
    EXPECT_EQ(f.params.damageFactor, (std::array<float, 26>{}));
    EXPECT_EQ(f.params.pointsAward, (std::array<int16_t, 26>{}));
    EXPECT_EQ(f.params.burnIncrease, (std::array<int16_t, 26>{}));
    EXPECT_TRUE(f.settings.empty());
}

TEST(ParameterFile, ATableValueThatIsNoNumberIsAnErrorNamingTheLine) {
    struct Case {
        const char* what;
        std::string badLine;
    };
    const Case cases[] = {
        {"text", line("d3", "lots")},
        {"trailing text", line("s2", "12abc")},
        {"short line gives an empty value", "          d3\r\n"},
        {"too large for its table", line("b5", "40000")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Loaded<ParameterFile> f = parseParameterFile(line("s2", "1") + line("m2", "0") + c.badLine, "blob.dat");
        ASSERT_FALSE(f);
        EXPECT_EQ(f.error().file, "blob.dat");
        EXPECT_EQ(f.error().line, 3);
        EXPECT_EQ(f.error().text().rfind("blob.dat, line 3: ", 0), 0u);
    }
}

TEST(ParameterFile, AnyLineEndReadsTheSameAndAFileThatIsNoTableIsAnError) {
    const std::string crLf = line("s2", "7") + line("d3", "150") + line("m2", "500");
    // Covers a UTF-8 BOM, and a file whose first line ends in a lone CR while the rest end in CR
    // LF.
    for (const std::string& text : {std::string("\xEF\xBB\xBF") + crLf, std::string(crLf).replace(crLf.find("\r\n"), 2, "\r")}) {
        const ParameterFile f = parsed(text);
        EXPECT_EQ(f.params.pointsAward[10], 7);
        EXPECT_FLOAT_EQ(f.params.damageFactor[10], 1.5f);
        ASSERT_EQ(f.settings.size(), 1u);
        EXPECT_EQ(f.settings[0].text, "500");
    }
    std::string loneCr = crLf;
    // Removes the '\n' after each '\r', so every line ends with a lone CR.
    for (std::size_t at; (at = loneCr.find("\r\n")) != std::string::npos;) loneCr.erase(at + 1, 1);
    EXPECT_EQ(parsed(loneCr).params.pointsAward, parsed(crLf).params.pointsAward);

    const struct {
        std::string text;
        int line;
        std::string what;
    } errors[] = {
        {"", 0, "the parameter file is empty"},
        {"  \r\n  \r\n", 0, "the parameter file is empty"},
        {std::string("\xFF\xFE" "s\0" "2\0", 6), 1, "the parameter file is saved as UTF-16; save it as plain 8-bit text"},
    };
    for (const auto& e : errors) {
        Loaded<ParameterFile> f = parseParameterFile(e.text, "blob.dat");
        ASSERT_FALSE(f);
        EXPECT_EQ(f.error().line, e.line);
        EXPECT_EQ(f.error().what, e.what);
    }
}

// Setting values pass through `SetupSettings`' own limits. a2 120 is cut to 99 with one message.
// Some values are raised or replaced, such as 0 becoming 10, or 4 becoming 1 while 3D is selected.
// "12.6" is rounded to 13, and an empty value reads as 0.
TEST(ParameterFile, SettingKeysPassTheSettingsOwnRules) {
    const ParameterFile f = parsed(line("a2", "120") + line("d2", "25") + line("s18", "0") + line("m3", "4") +
                                   line("f2", "") + "          m4\r\n" + line("a7", "12.6"));
    std::vector<std::string> messages;
    SetupSettings settings([&messages](const std::string& m) { messages.push_back(m); });
    applySettings(f, settings);
    EXPECT_EQ(settings.numeric(&BattleSettings::startAmmo).text(), "99");
    EXPECT_EQ(settings.numeric(&BattleSettings::maxDamage).text(), "25");
    EXPECT_EQ(settings.numeric(&BattleSettings::nodePoints).text(), "10");
    EXPECT_EQ(settings.numeric(&BattleSettings::battlesRequested).text(), "1");  // 3D is selected
    EXPECT_EQ(settings.numeric(&BattleSettings::startFuel).text(), "0");          // a short line: empty text, read as 0
    EXPECT_EQ(settings.numeric(&BattleSettings::overheatLimit).text(), "1");
    EXPECT_EQ(settings.numeric(&BattleSettings::flagAmmo).text(), "13");
    EXPECT_EQ(messages, std::vector<std::string>{"99 is the Maximum allowed.(t1)"});
}

// `loadParameterFile` returns an error only on failure.
TEST(ParameterFile, LoadblobReadsTheProgramDirectoryOrNamesTheMissingFile) {
    test::TempDir dir;
    GameParameters params;
    SetupSettings settings;
    std::optional<LoadError> missing = loadParameterFile(dir.path(), params, settings);
    ASSERT_TRUE(missing);
    EXPECT_NE(missing->text().find("blob.dat"), std::string::npos);

    dir.write("blob.dat", line("s17", "50") + line("a2", "44"));
    EXPECT_FALSE(loadParameterFile(dir.path(), params, settings));
    EXPECT_EQ(params.pointsAward[20], 50);
    EXPECT_EQ(settings.capture().startAmmo, 44);

    // The d4 value is no number, so the load fails. Points entry 20 and `startAmmo` keep the
    // values from the earlier load.
    dir.write("blob.dat", line("s17", "60") + line("a2", "11") + line("d4", "x"));
    ASSERT_TRUE(loadParameterFile(dir.path(), params, settings));
    EXPECT_EQ(params.pointsAward[20], 50);  // nothing changed
    EXPECT_EQ(settings.capture().startAmmo, 44);
}

}  // namespace
}  // namespace zentrik
