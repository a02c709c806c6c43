// Which sounds reach the host: the screens' button and selection sounds
// always, the battle's sounds only while sound effects are on, a shot and
// unknown numbers never.
#include <gtest/gtest.h>

#include <vector>

#include "core/sound_codes.h"
#include "support/test_battle.h"

namespace zentrik::test {
namespace {

TEST(Sounds, TheSoundSwitchSilencesOnlyTheBattlesSounds) {
    struct Case {
        int sound;
        bool playsWithSwitchOff, playsWithSwitchOn;
    };
    const Case cases[] = {
        {sound::kHit, false, true},
        {sound::kSurge, false, true},
        {sound::kShot, false, false},
        {sound::kDeath, false, true},
        {sound::kButton, true, true},
        {sound::kSelection, true, true},
        {0, false, false},
        {1, false, false},
        {8, false, false},
    };
    for (const Case& c : cases)
        for (bool on : {false, true}) {
            TestBattle t;
            t.battle.settings.soundOn = on;
            t.battle.playSoundRequest(c.sound);
            const bool plays = on ? c.playsWithSwitchOn : c.playsWithSwitchOff;
            EXPECT_EQ(t.host.sounds, plays ? std::vector<int>{c.sound} : std::vector<int>{})
                << "sound " << c.sound << (on ? " with sound on" : " with sound off");
        }
}

}  // namespace
}  // namespace zentrik::test
