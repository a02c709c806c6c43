/*
 * Tests `plainFileName`, which cuts a typed name down to its last path part, or to empty when
 * nothing plain is left. It also tests `isPlainFileName`, which accepts a name only when the name
 * is non-empty and that cut leaves it unchanged. Last, it tests `liesWithin`, which judges whether
 * a file's path leads inside a home folder.
 */
#include "core/file_name.h"

#include <gtest/gtest.h>

#include <string>

namespace zentrik {
namespace {

using namespace std::string_literals;

TEST(FileName, HostileNamesKeepOnlyTheirLastPart) {
    struct Case {
        std::string typed, plain;
    };
    // The `s` suffix keeps the bytes after an embedded NUL; both such names reduce to empty.
    const Case cases[] = {
        {"Duel.scn", "Duel.scn"},
        {"Zentrik Saved Tank Battle.r3d", "Zentrik Saved Tank Battle.r3d"},
        {"..", ""},
        {".", ""},
        {"", ""},
        {"../x", "x"},
        {"..\\..\\x", "x"},
        {"/etc/x", "x"},
        {"C:\\x", "x"},
        {"C:x", "x"},
        {"bots/", ""},
        {"bots/..", ""},
        {"x\0/../y"s, ""},
        {"blob.dat\0.scn"s, ""},
        {"...scn", "...scn"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(plainFileName(c.typed), c.plain) << c.typed;
        // A name is plain exactly when it is non-empty and reduction leaves it unchanged.
        EXPECT_EQ(isPlainFileName(c.typed), !c.typed.empty() && c.plain == c.typed) << c.typed;
    }
}

TEST(FileName, LiesWithinJudgesThePathItLeadsTo) {
    const std::filesystem::path home = "/games/zentrik";
    struct Case {
        std::string file;
        bool inside;
    };
    // A `..` that still resolves inside home counts as inside, and zentrik2 shares home's prefix
    // but is outside.
    const Case cases[] = {
        {"duel.ai", true},
        {"bots/duel.ai", true},
        {"bots/../duel.ai", true},
        {"/games/zentrik/bots/duel.ai", true},
        {"..", false},
        {".", false},
        {"../zentrik2/duel.ai", false},
        {"bots/../../duel.ai", false},
        {"/etc/passwd", false},
        {"/games/zentrik2/duel.ai", false},
        {"duel.ai\0/../../x"s, false},
    };
    for (const Case& c : cases) EXPECT_EQ(liesWithin(c.file, home), c.inside) << c.file;
}

}  // namespace
}  // namespace zentrik
