// Building the battles of a run from the set-up of the battle the user set up.

#include "runs/battle_run_setup.h"

#include <gtest/gtest.h>

#include "core/battle.h"
#include "support/recording_host.h"

namespace zentrik {
namespace {

// A set-up with no field at its default, so a field left behind shows.
BattleSetup unusualSetup() {
    BattleSetup s;
    s.settings.clickLimit = 77;
    s.settings.markedUnit = 3;
    s.settings.mode3D = true;
    s.roster.rosterFile[0] = "first.ai";
    s.roster.unitCount = 1;
    s.roster.markedUnit = 3;
    s.map.mapTitle = "Open Field";
    s.tournamentBoxTicked = false;
    s.statementCycle = CycleKind::Literal;
    s.scriptPath = "elsewhere.dat";
    s.scriptTarget = ScriptTarget::Memory;
    return s;
}

void expectSetUpAs(const BattleSetup& got, const BattleSetup& want) {
    EXPECT_EQ(got.settings.clickLimit, want.settings.clickLimit);
    EXPECT_EQ(got.settings.markedUnit, want.settings.markedUnit);
    EXPECT_EQ(got.settings.mode3D, want.settings.mode3D);
    EXPECT_EQ(got.roster.rosterFile, want.roster.rosterFile);
    EXPECT_EQ(got.roster.unitCount, want.roster.unitCount);
    EXPECT_EQ(got.roster.markedUnit, want.roster.markedUnit);
    EXPECT_EQ(got.map.mapTitle, want.map.mapTitle);
    EXPECT_EQ(got.tournamentBoxTicked, want.tournamentBoxTicked);
    EXPECT_EQ(got.statementCycle, want.statementCycle);
    EXPECT_EQ(got.scriptPath, want.scriptPath);
    EXPECT_EQ(got.scriptTarget, want.scriptTarget);
}

TEST(BattleRunSetup, ABattleOfTheRunIsBuiltFromTheModelsSetUpAndOwnsItsWorld) {
    GameParameters params;
    test::RecordingHost host;
    const BattleSetup setup = unusualSetup();
    Battle model(params, host, "home", setup, 5);
    expectSetUpAs(model.setup(), setup);

    model.clickCount = 40;  // the model's world stays with the model
    const std::unique_ptr<Battle> b = battleLike(model, host, 9);
    expectSetUpAs(b->setup(), setup);
    EXPECT_EQ(b->home, "home");
    EXPECT_EQ(b->clickCount, 0);
    EXPECT_TRUE(b->redo);  // nothing loaded: the battle loads its own programs
}

TEST(BattleRunSetup, ProgramsTheModelHoldsLoadedAreHandedOn) {
    GameParameters params;
    test::RecordingHost host;
    Battle model(params, host, "home", unusualSetup());
    model.program(1).setLine(1, "name Loaded");
    model.redo = false;
    const std::unique_ptr<Battle> b = battleLike(model, host, 9);
    EXPECT_FALSE(b->redo);
    EXPECT_EQ(b->program(1).line(1), "name Loaded");
}

}  // namespace
}  // namespace zentrik
