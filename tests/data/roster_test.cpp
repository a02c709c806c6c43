/*
 * Checks the AI file helpers and the ten-slot Roster: what a folder lists, how a lower-cased name
 * finds its file again, and how adding, clearing and marking change the slots.
 */
#include "data/roster.h"

#include <gtest/gtest.h>

#include "data/ai_file_list.h"
#include "support/test_battle.h"

namespace zentrik {
namespace {

TEST(AiFileList, ListsAiFilesLowerCasedWithoutExtensionSorted) {
    test::TempDir dir;
    // Only .ai files in any case count: "double.ai.ai" lists as "double", the two alpha spellings
    // give one entry, and folder.ai, being a folder, is left out.
    for (const char* name : {"Zebra.AI", "alpha.ai", "notes.txt", "Mid.Ai", "double.ai.ai", "alpha.AI"})
        dir.write(name, "x");
    std::filesystem::create_directory(dir.path() / "folder.ai");
    EXPECT_EQ(aiFileList(dir.path()), (std::vector<std::string>{"alpha", "double", "mid", "zebra"}));
    EXPECT_TRUE(aiFileList(dir.path() / "missing").empty());
}

TEST(AiFileList, FindsTheRealFileBehindALowerCasedName) {
    test::TempDir dir;
    dir.write("Zebra.AI", "x");
    dir.write("plain.ai", "x");
    EXPECT_EQ(locateAiFile(dir.path() / "zebra.ai"), dir.path() / "Zebra.AI");
    EXPECT_EQ(locateAiFile(dir.path() / "plain.ai"), dir.path() / "plain.ai");
    // With no match on disk the path comes back unchanged.
    EXPECT_EQ(locateAiFile(dir.path() / "gone.ai"), dir.path() / "gone.ai");
}

TEST(Roster, AddingFillsTheNextSlotUntilTenAndLabelsShowTheName) {
    Roster r;
    // The eleventh add is refused; a label is the two-digit one-based slot number, a blank and the
    // name.
    for (int i = 0; i < 11; ++i) EXPECT_EQ(r.add(i == 0 ? "alpha" : "beta", "/bots"), i < 10);
    EXPECT_EQ(r.unitCount, 10);
    EXPECT_EQ(r.rosterFile[0], "/bots/alpha.ai");
    EXPECT_EQ(r.rosterFile[9], "/bots/beta.ai");  // the same file may fight twice
    EXPECT_EQ(r.slotLabel(0), "01 alpha");
    EXPECT_EQ(r.slotLabel(9), "10 beta");
}

TEST(Roster, ClearingEmptiesTheSlotsAndResetsTheArmies) {
    Roster r;
    r.add("alpha", "/bots");
    r.armyOf = {5, 5, 5, 5, 5, 5, 5, 5, 5, 5};
    r.mark(4);
    r.clear();
    EXPECT_EQ(r.unitCount, 0);
    EXPECT_EQ(r.slotLabel(0), "01 ");
    // clear sets the armies back to 1 to 5 twice over and leaves the marker where it was.
    EXPECT_EQ(r.armyOf, (std::array<int, kRosterSlots>{1, 2, 3, 4, 5, 1, 2, 3, 4, 5}));
    EXPECT_EQ(r.markedUnit, 4);
}

TEST(Roster, MarkingAnySlotMovesTheMarkerLight) {
    Roster r;
    r.add("alpha", "/bots");
    // mark takes a one-based number: 7 marks index 6, and 12 or 0 clamp to 10 or 1.
    r.mark(7);
    EXPECT_EQ(r.light(0), SlotLight::Lit);
    EXPECT_EQ(r.light(1), SlotLight::Unlit);
    EXPECT_EQ(r.light(6), SlotLight::Marked);  // an empty slot can be marked
    r.mark(12);
    EXPECT_EQ(r.markedUnit, 10);
    r.mark(0);
    EXPECT_EQ(r.markedUnit, 1);
}

}  // namespace
}  // namespace zentrik
