/*
 * Checks plainFileName against names with directory parts, drive prefixes, dot names and embedded
 * NULs, and checks that isPlainFileName accepts a name only when it is already plain.
 */
#include "util/file_name.h"

#include <gtest/gtest.h>

#include <string>

namespace zentrik {
namespace {

using namespace std::string_literals;

TEST(FileName, HostileNamesKeepOnlyTheirLastPart) {
    struct Case {
        std::string typed, plain;
    };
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
        // isPlainFileName must hold just for a non-empty name left unchanged: "../x" fails,
        // "...scn" passes.
        EXPECT_EQ(isPlainFileName(c.typed), !c.typed.empty() && c.plain == c.typed) << c.typed;
    }
}

}  // namespace
}  // namespace zentrik
