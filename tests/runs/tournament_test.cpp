// Tournaments: the bracket a list makes, the record file, how a tournament
// ends, and that it is the same tournament on one core or many.

#include "runs/tournament.h"

#include <gtest/gtest.h>

#include "core/battle.h"
#include "core/results.h"
#include "language/ai_file.h"
#include "language/program_loader.h"
#include "support/game_home.h"

namespace zentrik::test {
namespace {

class Tournament : public ::testing::Test {
protected:
    GameHome home;
    RecordingHost host;
    Battle lead{home.params, host, home.path(), 3};
    std::vector<std::string> captions;
    std::vector<std::vector<std::string>> brackets;  // each battle's files in slot order
    std::vector<std::string> narratives;

    void SetUp() override {
        for (const char* name : {"a", "b", "c", "d", "e"})
            home.program(std::string(name) + ".ai", std::string("name ") + name + "\r\nl:\r\ngoto l\r\n");
        home.setUp(lead, {});
    }
    TournamentOptions options(int group, int jobs) {
        TournamentOptions o;
        o.groupSize = group;
        o.jobs = jobs;
        o.seed = 11;
        o.caption = [this](const std::string& c) { captions.push_back(c); };
        o.finished = [this](const Battle& b, int) {
            std::vector<std::string> files;
            for (int n = 1; n <= b.unitCount; ++n) files.push_back(b.units[static_cast<std::size_t>(n)].aiFile);
            brackets.push_back(files);
            narratives.push_back(b.narrative);
        };
        return o;
    }
    std::vector<std::string> winnersList() const {
        return std::vector<std::string>(lead.winners.begin() + 1, lead.winners.begin() + lead.nextWinner);
    }
};

using Files = std::vector<std::string>;

TEST_F(Tournament, WinnersJoinTheEndOfTheListUntilAGroupHasOneFile) {
    home.write("tbattle.dat", "a.ai\r\nb.ai\r\nc.ai\r\nd.ai\r\ne.ai\r\n");
    // On this arena the first slot of every battle starts on the node and wins.
    const TournamentOutcome outcome = runTournament(lead, options(2, 1));
    EXPECT_TRUE(outcome.listRead);
    EXPECT_EQ(outcome.battles, 4);
    EXPECT_FALSE(outcome.drawn);
    EXPECT_EQ(brackets, (std::vector<Files>{{"a.ai", "b.ai"}, {"c.ai", "d.ai"}, {"e.ai", "a.ai"}, {"c.ai", "e.ai"}}));
    EXPECT_EQ(winnersList(), (Files{"a.ai", "b.ai", "c.ai", "d.ai", "e.ai", "a.ai", "c.ai", "e.ai", "c.ai"}));
    EXPECT_EQ(host.messages, Files{kTournamentComplete});
    EXPECT_EQ(captions, (Files{kTournamentCaption, kSimulatorCaption}));
    EXPECT_EQ(lead.narrative, narratives.back());
    // The screen is back as it was: box ticked, options and roster cleared.
    EXPECT_TRUE(lead.tournamentBoxTicked);
    EXPECT_FALSE(lead.settings.tournamentOptions);
    EXPECT_FALSE(lead.tournamentRunning);
    EXPECT_EQ(lead.roster.unitCount, 0);
    // Each battle was a tournament battle: it pressed its own summary.
    EXPECT_EQ(readFile(home.path() / "3DBattle.dat"), readFile(home.path() / "Last Battle Completed.r3d"));
}

TEST_F(Tournament, ListedFilesAreReadWhereTheListNamesThem) {
    // Bots kept outside the program directory fight from where they are; a
    // relative name is read from the program directory; a missing one fails
    // with the game's message and the others still fight.
    TempDir elsewhere;
    const std::string far = elsewhere.write("far.ai", currentLayoutBytes("name far\r\nl:\r\ngoto l\r\n")).string();
    const std::string missing = (elsewhere.path() / "gone.ai").string();
    home.write("tbattle.dat", far + "\r\n c.ai \r\n" + missing + "\r\nd.ai\r\n");
    const TournamentOutcome outcome = runTournament(lead, options(2, 1));
    // Only the first battle is fought; the second cannot load, and the winner
    // of the first is left alone.
    EXPECT_EQ(brackets, std::vector<Files>{(Files{far, " c.ai "})});  // each name kept as written
    EXPECT_EQ(outcome.battles, 2);
    EXPECT_EQ(outcome.failed, 1);
    EXPECT_EQ(host.messages.front(), std::string(kLoadFailureMessage) + missing);
}

TEST_F(Tournament, GroupsOfThree) {
    home.write("tbattle.dat", "a.ai\r\nb.ai\r\nc.ai\r\nd.ai\r\ne.ai\r\n");
    runTournament(lead, options(3, 1));
    EXPECT_EQ(brackets, (std::vector<Files>{{"a.ai", "b.ai", "c.ai"}, {"d.ai", "e.ai", "a.ai"}}));
    EXPECT_EQ(winnersList(), (Files{"a.ai", "b.ai", "c.ai", "d.ai", "e.ai", "a.ai", "d.ai"}));
}

TEST_F(Tournament, TheRecordFileHoldsTheDateTheTimeAndABlank) {
    home.write("tbattle.dat", "a.ai\r\n");
    TournamentOptions o = options(2, 1);
    std::tm when{};
    when.tm_year = 2024 - 1900;
    when.tm_mon = 2;
    when.tm_mday = 7;
    when.tm_hour = 9;
    when.tm_min = 5;
    when.tm_sec = 3;
    when.tm_isdst = -1;
    o.startedAt = std::chrono::system_clock::from_time_t(std::mktime(&when));
    runTournament(lead, o);
    EXPECT_EQ(readFile(home.path() / kTournamentRecordFile), "03-07-2024\r\n09:05:03\r\n \r\n");
    EXPECT_TRUE(brackets.empty());  // one file: no battle
}

TEST_F(Tournament, AMissingListEndsAtOnce) {
    const TournamentOutcome outcome = runTournament(lead, options(2, 2));
    EXPECT_FALSE(outcome.listRead);
    EXPECT_EQ(outcome.battles, 0);
    EXPECT_EQ(host.messages, Files{kTournamentComplete});
    EXPECT_TRUE(std::filesystem::exists(home.path() / kTournamentRecordFile));
}

TEST_F(Tournament, CancellingABattleEndsTheTournament) {
    home.write("tbattle.dat", "a.ai\r\nb.ai\r\nc.ai\r\nd.ai\r\ne.ai\r\n");
    TournamentOptions o = options(2, 1);
    Battle* playing = nullptr;
    o.starting = [&](Battle& b) { playing = &b; };
    host.onTitle = [&] {
        if (brackets.size() == 1 && playing->clickCount == 3) cancelBattle(*playing);
    };
    const TournamentOutcome outcome = runTournament(lead, o);
    EXPECT_EQ(outcome.battles, 2);
    EXPECT_EQ(brackets.size(), 2u);
    EXPECT_NE(narratives.back().find("Battle Terminated by User!"), std::string::npos);
    // The cancelled battle's winner still joined the list.
    EXPECT_EQ(winnersList(), (Files{"a.ai", "b.ai", "c.ai", "d.ai", "e.ai", "a.ai", "c.ai"}));
    EXPECT_EQ(host.messages, Files{kTournamentComplete});
}

TEST_F(Tournament, ProgramsThatOnlyDrawEndTheTournamentAfterAWholeRound) {
    home.write("tbattle.dat", "a.ai\r\nb.ai\r\nc.ai\r\nd.ai\r\n");
    lead.settings.positionNode = false;  // no node at a start cell: every battle is a draw
    lead.settings.disableNode = true;
    const TournamentOutcome outcome = runTournament(lead, options(2, 2));
    EXPECT_TRUE(outcome.drawn);
    EXPECT_EQ(outcome.battles, 2);
    EXPECT_EQ(winnersList(), (Files{"a.ai", "b.ai", "c.ai", "d.ai", "a.ai", "b.ai", "c.ai", "d.ai"}));
}

TEST_F(Tournament, TheSameOnOneCoreOrMany) {
    const std::string list = "a.ai\r\nb.ai\r\nc.ai\r\nd.ai\r\ne.ai\r\nb.ai\r\nd.ai\r\n";
    home.write("tbattle.dat", list);
    home.setUp(lead, {}, {}, GameHome::kLotteryMap);  // the start draw decides each battle
    runTournament(lead, options(2, 1));
    // The last battle's script and its card, written by the battle itself on one core and by the tournament on many.
    const auto kept = [&] {
        return std::make_pair(readFile(home.path() / "3DBattle.dat"), readFile(home.path() / "3DBattle.card.json"));
    };
    const auto one = std::make_tuple(brackets, narratives, winnersList(), kept());
    EXPECT_NE(std::get<3>(one).second.find("\"roster\""), std::string::npos);
    for (int jobs : {2, 3}) {
        brackets.clear();
        narratives.clear();
        std::filesystem::remove(home.path() / "3DBattle.dat");
        std::filesystem::remove(home.path() / "3DBattle.card.json");
        Battle again(home.params, host, home.path(), 3);
        home.setUp(again, {}, {}, GameHome::kLotteryMap);
        runTournament(again, options(2, jobs));
        const std::vector<std::string> list2(again.winners.begin() + 1, again.winners.begin() + again.nextWinner);
        EXPECT_EQ(std::make_tuple(brackets, narratives, list2, kept()), one) << jobs;
    }
    // Not every battle went to the first slot: the seeds made a difference.
    int firstSlotWins = 0;
    for (std::size_t i = 0; i < std::get<0>(one).size(); ++i)
        firstSlotWins += std::get<2>(one)[7 + i] == std::get<0>(one)[i][0];
    EXPECT_LT(firstSlotWins, static_cast<int>(std::get<0>(one).size()));
}

}  // namespace
}  // namespace zentrik::test
