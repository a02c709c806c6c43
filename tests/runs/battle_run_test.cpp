// Multiple-battle runs: many battles of one roster, their totals and the run table.

#include <gtest/gtest.h>

#include "core/battle_driver.h"
#include "runs/battle_run.h"
#include "core/results.h"
#include "support/game_home.h"

namespace zentrik::test {
namespace {

// The fixture gives each test a game home holding two programs and a host that records titles and
// messages.
class BattleRun : public ::testing::Test {
protected:
    GameHome home;
    RecordingHost host;
    std::vector<std::string> files;
    void SetUp() override {
        // Both programs loop forever and never fight. Chase goes through a subroutine on each
        // pass.
        files = {home.program("lead.ai", "name Lead\r\nauthor First\r\nl:\r\ngoto l\r\n"),
                 home.program("chase.ai", "name Chase\r\nauthor Second\r\nl:\r\ngosub s\r\ngoto l\r\ns:\r\nreturn\r\n")};
    }
    // Every battle's narrative of a run of `battles` played on `jobs` threads.
    std::vector<std::string> run(int battles, int jobs, RunSummary* summary = nullptr, Battle* keep = nullptr,
                                 const std::string& map = GameHome::kNodeMap) {
        Battle own(home.params, host, home.path(), 7);
        // A caller that passes keep can look at the lead battle's narrative and totals after the
        // run.
        Battle& lead = keep ? *keep : own;
        // The number of battles reaches the run through the battlesRequested setting.
        home.setUp(lead, files, {{"battlesRequested", std::to_string(battles)}}, map);
        std::vector<std::string> narratives;
        RunOptions o;
        o.seed = 7;
        o.jobs = jobs;
        // finished is called once for each battle that ends, so the narratives come back one per
        // battle.
        o.finished = [&](const Battle& b) { narratives.push_back(b.narrative); };
        EXPECT_EQ(runBattles(lead, o, summary), StartOutcome::Completed);
        return narratives;
    }
    // Each battle's narrative and script, the battles played on `jobs` threads.
    std::vector<std::string> lotteryRun(int battles, int jobs) {
        std::vector<std::string> outputs = run(battles, jobs, nullptr, nullptr, GameHome::kLotteryMap);
        // Battle scripts are numbered from 1. They are added after the narratives, so comparing
        // outputs compares both.
        for (int k = 1; k <= battles; ++k) outputs.push_back(readFile(home.path() / ("3DBattle-" + std::to_string(k) + ".dat")));
        return outputs;
    }
};

TEST_F(BattleRun, EachBattleHasItsOwnNarrativeScriptAndNumber) {
    Battle lead(home.params, host, home.path(), 7);
    RunSummary summary;
    const std::vector<std::string> narratives = run(3, 1, &summary, &lead);
    ASSERT_EQ(narratives.size(), 3u);
    EXPECT_EQ(summary.battles, 3);
    for (int k = 1; k <= 3; ++k)
        EXPECT_TRUE(std::filesystem::exists(home.path() / ("3DBattle-" + std::to_string(k) + ".dat"))) << k;
    // The last numbered script is also kept as the last completed recording. A run never writes
    // the unnumbered 3DBattle.dat.
    EXPECT_EQ(readFile(home.path() / "3DBattle-3.dat"), readFile(home.path() / "Last Battle Completed.r3d"));
    EXPECT_FALSE(std::filesystem::exists(home.path() / "3DBattle.dat"));
    // The window caption counts the battles of the run.
    EXPECT_NE(host.title.find("Battle: 3 of 3"), std::string::npos) << host.title;
    // The lead battle ends with the totals and, after the last narrative, the run table.
    EXPECT_EQ(lead.narrative, narratives.back() + runTable(summary));
    // The run totals are indexed by unit number, starting at 1, the same as the summary.
    EXPECT_EQ(lead.runTotals[1], summary.units[1].totalScore);
    EXPECT_EQ(lead.runTotals[2], summary.units[2].totalScore);
}

TEST_F(BattleRun, TotalsAddUpEveryBattleAndCountFirstPlaces) {
    RunSummary summary;
    run(3, 1, &summary);
    // Unit 1 starts on the node and earns its points every click: it wins each battle.
    const RunUnit& lead = summary.units[1];
    const RunUnit& chase = summary.units[2];
    // The run name puts the unit number in front of the program's name.
    EXPECT_EQ(lead.name, "#01 Lead");
    EXPECT_EQ(lead.author, "First");
    EXPECT_EQ(lead.wins, 3);
    EXPECT_EQ(chase.wins, 0);
    EXPECT_EQ(summary.unitCount, 2);
    // Nothing but health points (and the node for unit 1) in a battle nobody fights.
    const long long health = 20 * 50 - 1;
    // health is 20 * 50 - 1 = 999, so three battles give Chase 2997.
    EXPECT_EQ(chase.totalScore, 3 * health);
    // Only Lead holds the node, and that makes its total larger.
    EXPECT_GT(lead.totalScore, chase.totalScore);
}

TEST_F(BattleRun, SameSeedSameBattlesOnOneThreadOrMany) {
    const std::vector<std::string> one = lotteryRun(6, 1);
    // Outputs that match across 1, 2 and 3 threads mean each battle's outcome depends only on the
    // run seed and its number, not on which thread played it.
    EXPECT_EQ(lotteryRun(6, 2), one);
    EXPECT_EQ(lotteryRun(6, 3), one);
    // The battles of a run differ: each draws its own start.
    RunSummary summary;
    run(6, 2, &summary, nullptr, GameHome::kLotteryMap);
    // On the lottery map each unit wins at least once in six battles, so the battles do not all
    // repeat one start.
    EXPECT_GT(summary.units[1].wins, 0);
    EXPECT_GT(summary.units[2].wins, 0);
}

// A run asked for on the literal cycle (the reference the fast one is checked
// against) plays every one of its battles on it, on one thread or many.
TEST_F(BattleRun, EveryBattleRunsOnTheCycleOfTheBattleSetUp) {
    for (const CycleKind kind : {CycleKind::Literal, CycleKind::Prepared}) {
        for (const int jobs : {1, 2}) {
            Battle lead(home.params, host, home.path(), 7);
            home.setUp(lead, files, {{"battlesRequested", "3"}});
            // The cycle is chosen after set-up, and every battle of the run must inherit it.
            lead.chooseCycle(kind);
            std::vector<CycleKind> played;
            RunOptions o;
            o.seed = 7;
            o.jobs = jobs;
            o.finished = [&](const Battle& b) { played.push_back(b.cycleKind()); };
            ASSERT_EQ(runBattles(lead, o, nullptr), StartOutcome::Completed);
            EXPECT_EQ(played, std::vector<CycleKind>(3, kind)) << jobs << " jobs";
        }
    }
}

TEST_F(BattleRun, OneBattleIsTheStartCommandUnchanged) {
    Battle single(home.params, host, home.path(), 7);
    home.setUp(single, files);
    ASSERT_EQ(startBattle(single), StartOutcome::Completed);
    // A one-battle run on two jobs must tell the same story as a plain start.
    const std::vector<std::string> viaRun = run(1, 2);
    ASSERT_EQ(viaRun.size(), 1u);
    EXPECT_EQ(viaRun[0], single.narrative);
}

TEST_F(BattleRun, ACancelledBattleEndsTheRunAndStaysOutOfTheTotals) {
    Battle lead(home.params, host, home.path(), 7);
    home.setUp(lead, files, {{"battlesRequested", "4"}});
    Battle* playing = nullptr;
    int battlesStarted = 0;
    // The title hook fires as battles play. It cancels the second battle once it reaches click 5.
    host.onTitle = [&] {
        if (battlesStarted == 2 && playing->clickCount == 5) cancelBattle(*playing);
    };
    RunOptions o;
    o.jobs = 1;
    // The starting hook records which battle is playing, so the title hook can cancel it.
    o.starting = [&](Battle& b) {
        playing = &b;
        ++battlesStarted;
    };
    int finished = 0;
    o.finished = [&](const Battle&) { ++finished; };
    RunSummary summary;
    EXPECT_EQ(runBattles(lead, o, &summary), StartOutcome::Completed);
    // The cancelled battle still counts as finished, but only the first battle is counted in the
    // summary, and the run still reports Completed.
    EXPECT_EQ(finished, 2);
    EXPECT_EQ(summary.battles, 1);
    EXPECT_NE(lead.narrative.find("Battle Terminated by User!"), std::string::npos);
    // With one battle the table says "battle", not "battles".
    EXPECT_NE(lead.narrative.find("Multiple battle results: 1 battle\r\n"), std::string::npos);
}

TEST_F(BattleRun, AProgramThatCannotBeLoadedStopsTheRunBeforeItsFirstBattle) {
    // This path names a file that is never written, so loading it fails.
    files.push_back(home.at("missing.ai"));
    int finished = 0;
    Battle lead(home.params, host, home.path(), 7);
    home.setUp(lead, files, {{"battlesRequested", "3"}});
    RunOptions o;
    o.finished = [&](const Battle&) { ++finished; };
    EXPECT_EQ(runBattles(lead, o), StartOutcome::LoadFailed);
    EXPECT_EQ(finished, 0);
    // Exactly one message is shown, and it names the file that could not be loaded.
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0], "A.I. File corruption detected or file not found: " + home.at("missing.ai"));
}

TEST(RunTable, RanksByTotalWithWinsAndAverages) {
    RunSummary s;
    s.battles = 4;
    s.unitCount = 3;
    s.units[1] = {"#01 Slow", "Ann", 0, 3998};
    s.units[2] = {"#02 Fast", "Bob", 3, 4102};
    s.units[3] = {"#03 Same", "", 1, 3998};
    // The table's rule line is 116 underscores.
    const std::string rule(116, '_');
    // Rows are ranked by total score: Fast (4102) comes first. Slow and Same tie on 3998, and unit
    // 1 comes before unit 3. Averages are total/battles to two places: 4102/4 = 1025.50 and 3998/4
    // = 999.50. An empty author leaves only padding.
    EXPECT_EQ(runTable(s),
              "\r\nMultiple battle results: 4 battles\r\n" + rule + "\r\n" +
                  "#02 Fast      Wins:3      Total score: 4102         Average: 1025.50      Bob" + std::string(28, ' ') +
                  "\r\n" + "#01 Slow      Wins:0      Total score: 3998         Average: 999.50       Ann" +
                  std::string(28, ' ') + "\r\n" + "#03 Same      Wins:1      Total score: 3998         Average: 999.50 " +
                  std::string(6, ' ') + std::string(31, ' ') + "\r\n");
}

TEST(RunTable, ScriptOfEachBattleIsNumberedBeforeItsExtension) {
    // The battle number goes before the extension, or at the end when there is none.
    EXPECT_EQ(runScriptPath("/home/g/3DBattle.dat", 12), std::filesystem::path("/home/g/3DBattle-12.dat"));
    EXPECT_EQ(runScriptPath("out/battle", 2), std::filesystem::path("out/battle-2"));
}

}  // namespace
}  // namespace zentrik::test
