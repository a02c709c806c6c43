/*
 * Tests how config text is read into a ZnkConfig. parseZnkConfig takes text directly, and
 * readZnkConfig takes a file path. Keys count only when they start a line and match in case, and
 * values are trimmed. An empty, blank or absent value makes the getters fall back: tanksDirectory
 * to the base directory and password() to kDefaultMasterPassword. A missing file leaves every key
 * absent.
 */
#include "data/znk_config.h"

#include <gtest/gtest.h>

#include "language/master_password.h"
#include "support/test_battle.h"

namespace zentrik {
namespace {

TEST(ZnkConfig, KeysCountOnlyAtTheStartOfALineInTheirCase) {
    // The commented, wrong-case and indented lines are all ignored, and " bots " is trimmed to
    // "bots".
    const ZnkConfig c = parseZnkConfig(
        "; tanks=commented\r\n"
        "tanks= bots \r\n"
        "Vexlings=wrong case\r\n"
        " vexlings=indented\r\n"
        "SaveAs=Low\r\n"
        "editor=/usr/bin/nano\r\n"
        "MasterPassword=open sesame\r\n");
    EXPECT_EQ(c.tanks, "bots");
    EXPECT_FALSE(c.vexlings);
    EXPECT_EQ(c.editor, "/usr/bin/nano");
    EXPECT_TRUE(c.legacySaveLayout());
    EXPECT_EQ(c.password(), "open sesame");
    EXPECT_EQ(c.tanksDirectory("/game"), std::filesystem::path("/game/bots"));
    // vexlings is absent, so its directory falls back to the base directory.
    EXPECT_EQ(c.vexlingsDirectory("/game"), std::filesystem::path("/game"));
}

TEST(ZnkConfig, AbsentOrEmptyKeysFallBack) {
    struct Case {
        const char* what;
        std::string text;
        bool legacy;
    };
    const Case cases[] = {
        {"empty values", "tanks=\r\nSaveAs=\r\nMasterPassword=   \r\n", false},
        {"no keys", "", false},
        {"SaveAs must be exactly Low", "SaveAs=low\r\n", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ZnkConfig config = parseZnkConfig(c.text);
        EXPECT_EQ(config.tanksDirectory("/game"), std::filesystem::path("/game"));
        EXPECT_EQ(config.password(), kDefaultMasterPassword);
        EXPECT_EQ(config.legacySaveLayout(), c.legacy);
    }
}

TEST(ZnkConfig, AMissingFileMeansEveryKeyAbsent) {
    test::TempDir dir;
    const ZnkConfig c = readZnkConfig(dir.path() / kConfigFile);
    // Each field tests false, meaning no key was taken from the missing file.
    EXPECT_FALSE(c.tanks || c.vexlings || c.saveAs || c.editor || c.masterPassword);
    dir.write(kConfigFile, "editor=vi");
    EXPECT_EQ(readZnkConfig(dir.path() / kConfigFile).editor, "vi");
}

}  // namespace
}  // namespace zentrik
