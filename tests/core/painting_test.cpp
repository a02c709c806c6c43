// The 2D view's paint request only paints: whatever the picture, it writes
// nothing into the battle script (the mechanics that cause a blast or a
// flight write its records themselves), and in the 3D view it paints nothing.
#include <gtest/gtest.h>

#include "core/picture_codes.h"
#include "support/test_battle.h"

namespace zentrik::test {
namespace {

// Every picture number in use and a few around them, painted on unit 1's cell.
void paintEveryPicture(TestBattle& t) {
    const Unit& u = t.place(1, 10, 10, 1);
    t.battle.currentUnit = 1;
    for (int picture = 0; picture <= picture::kNode + 1; ++picture) t.battle.showPicture(picture, u.x, u.y, 17, 15);
}

TEST(Painting, In2DEveryPictureReachesTheHostAndNoneWritesARecord) {
    TestBattle t;
    t.battle.settings.mode3D = false;
    paintEveryPicture(t);
    EXPECT_TRUE(t.events().empty());
    ASSERT_EQ(t.host.paints.size(), static_cast<std::size_t>(picture::kNode + 2));
    EXPECT_EQ(t.host.paints[picture::kSmallBlast].picId, picture::kSmallBlast);
}

TEST(Painting, In3DNothingIsPaintedAndNoRecordIsWritten) {
    TestBattle t;
    t.battle.settings.mode3D = true;
    paintEveryPicture(t);
    EXPECT_TRUE(t.events().empty());
    EXPECT_TRUE(t.host.paints.empty());
}

}  // namespace
}  // namespace zentrik::test
