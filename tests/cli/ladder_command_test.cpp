// zentrik-cli ladder, run as a player runs it: a ladder made, filled, played,
// killed in the middle of a run and resumed, shared by runners at the same
// time, shown and replayed; files that are not ladders left as they were.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <set>
#include <thread>

#include <sqlite3.h>

#include "ladder_store.h"
#include "support/cli_run.h"
#include "support/game_home.h"
#include "support/test_ladder.h"

namespace zentrik::test {
namespace {

using LadderCommand = TestLadder;

// The twelve games of the three pairs on both maps in both seat orders,
// waiting in the ladder at `path` in this order.
void scheduleTwelveGames(const std::string& path) {
    store::LadderStore ladder = store::LadderStore::open(path);
    for (const std::vector<int>& pair : {std::vector<int>{1, 2}, {1, 3}, {2, 3}})
        ladder.schedule(matchGames(pair, ladder.nextSeed(), 2));
}

// The N of "Played N games" in a run's output.
int playedCount(const std::string& out) { return out.starts_with("Played ") ? std::atoi(out.c_str() + 7) : -1; }

// Runs the command lines at the same time and gives what each printed on stdout.
std::vector<std::string> runTogether(const GameHome& home, const std::vector<std::vector<std::string>>& commands) {
    std::string shell;
    for (std::size_t k = 0; k < commands.size(); ++k)
        shell += cliCommand(commands[k]) + " >" + home.at("out" + std::to_string(k)) + " 2>&1 & ";
    EXPECT_EQ(std::system((shell + "wait").c_str()), 0);
    std::vector<std::string> outs;
    for (std::size_t k = 0; k < commands.size(); ++k) outs.push_back(readFile(home.at("out" + std::to_string(k))));
    return outs;
}

TEST_F(LadderCommand, PlaysMirroredMatchesOnEveryMapAndRatesThem) {
    makeLadder();
    const CliRun run = runCli({"ladder", "run", db, "--games", "12", "--jobs", "2"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "Played 12 games; the ladder holds 12 finished games and is not stable yet.\n");

    // Every seed was played on both maps in both seat orders, and the three
    // pairs met before any met twice.
    store::LadderStore ladder = store::LadderStore::open(db);
    std::map<std::pair<int, int>, std::set<std::vector<int>>> bySeedAndMap;
    std::set<std::vector<int>> firstPairs;
    for (const GameRecord& r : ladder.finishedRecords()) {
        const store::LadderGame g = *ladder.game(r.game);
        bySeedAndMap[{g.spec.seed, g.spec.map}].insert(g.spec.seats);
        if (g.spec.seed <= 3) firstPairs.insert({std::min(g.spec.seats[0], g.spec.seats[1]), std::max(g.spec.seats[0], g.spec.seats[1])});
    }
    EXPECT_EQ(bySeedAndMap.size(), 6u);  // 3 seeds x 2 maps
    for (const auto& [key, seatings] : bySeedAndMap) {
        ASSERT_EQ(seatings.size(), 2u) << "seed " << key.first;
        const std::vector<int> one = *seatings.begin();
        EXPECT_TRUE(seatings.count({one[1], one[0]})) << "seed " << key.first;
    }
    EXPECT_EQ(firstPairs.size(), 3u);

    const CliRun table = runCli({"ladder", "table", db});
    ASSERT_EQ(table.status, 0) << table.err;
    EXPECT_TRUE(table.out.starts_with("Ladder: 3 programs, 12 games\n")) << table.out;
    for (const char* name : {"pike.ai", "quill.ai", "rook.ai"}) EXPECT_NE(table.out.find(name), std::string::npos);
    EXPECT_NE(table.out.find("Not stable yet:"), std::string::npos);
    EXPECT_NE(table.out.find("Pairwise score"), std::string::npos);
    const CliRun json = runCli({"ladder", "table", db, "--json"});
    EXPECT_TRUE(json.out.starts_with("{\"games\":12,\"stable\":false,")) << json.out;

    // A changed program is a new version; the old one keeps its games but leaves the table.
    home.program("rook.ai", "name rook\r\nself destruct\r\nl:\r\ngoto l\r\n");
    EXPECT_EQ(runCli({"ladder", "add", db, files[2]}).out, "rook.ai: changed, added as a new version\n");
    ASSERT_EQ(runCli({"ladder", "run", db, "--games", "4", "--jobs", "1"}).status, 0);
    const CliRun later = runCli({"ladder", "table", db});
    EXPECT_NE(later.out.find("rook.ai#2"), std::string::npos) << later.out;
    EXPECT_TRUE(later.out.starts_with("Ladder: 3 programs, 16 games\n")) << later.out;
}

TEST_F(LadderCommand, AStoredGameReplaysToTheByteAsTheBattleCommandPlaysIt) {
    makeLadder();
    ASSERT_EQ(runCli({"ladder", "run", db, "--games", "4", "--jobs", "1"}).status, 0);
    store::LadderStore ladder = store::LadderStore::open(db);
    for (const int id : {1, 4}) {
        const store::LadderGame g = *ladder.game(id);
        const std::string script = home.at("replay" + std::to_string(id) + ".dat");
        const CliRun replay = runCli({"ladder", "replay", db, std::to_string(id), "--script", script});
        ASSERT_EQ(replay.status, 0) << replay.err;
        EXPECT_EQ(replay.out, "Game " + std::to_string(id) + " replayed into " + script + ", identical to the first time\n");

        // The same game through the battle command: its files in seat order, its map and seed.
        const std::string title = ladder.setup().maps[static_cast<std::size_t>(g.spec.map)].title;
        std::vector<std::string> battle = {"battle", "--home", home.path().string(), "--map", title,
                                           "--seed", std::to_string(g.spec.seed), "--script", home.at("battle.dat"),
                                           "--set", "clickLimit=30", "--set", "positionNode=1", "--set", "nodeColumn=10",
                                           "--set", "nodeRow=10"};
        for (const int seat : g.spec.seats) battle.push_back(files[static_cast<std::size_t>(seat - 1)]);
        ASSERT_EQ(runCli(battle).status, 0);
        EXPECT_EQ(readFile(script), readFile(home.at("battle.dat"))) << "game " << id;
    }
    // A map changed since the ladder was made cannot give the same games.
    home.write(std::string(GameHome::kNodeMap) + ".map", readFile(home.at(std::string(GameHome::kLotteryMap) + ".map")));
    const CliRun changed = runCli({"ladder", "replay", db, "1", "--script", home.at("x.dat")});
    EXPECT_EQ(changed.status, 1);
    EXPECT_NE(changed.err.find("The map \"Node Field\" has changed since the ladder was made"), std::string::npos) << changed.err;
}

TEST_F(LadderCommand, AKilledRunLosesOnlyItsGamesInFlightAndResumes) {
    makeLadder();
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        dup2(open("/dev/null", O_WRONLY), 2);
        execl(ZENTRIK_CLI, ZENTRIK_CLI, "ladder", "run", db.c_str(), "--games", "1000000", "--jobs", "2",
              static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    while (finishedGames() < 5) {
        ASSERT_EQ(waitpid(pid, &status, WNOHANG), 0) << "the run ended by itself";
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));

    const int before = finishedGames();
    std::vector<int> pendingBefore;
    for (const store::LadderGame& g : store::LadderStore::open(db).pendingGames()) pendingBefore.push_back(g.id);
    const CliRun resumed = runCli({"ladder", "run", db, "--games", "10", "--jobs", "2"});
    ASSERT_EQ(resumed.status, 0) << resumed.err;
    store::LadderStore ladder = store::LadderStore::open(db);
    const std::vector<GameRecord> records = ladder.finishedRecords();
    EXPECT_EQ(static_cast<int>(records.size()), before + 10);
    std::set<int> ids;
    int ratedGames = 0;
    for (const GameRecord& r : records) {
        EXPECT_TRUE(ids.insert(r.game).second) << "game " << r.game << " played twice";
        EXPECT_EQ(r.entries.size(), 2u);
    }
    for (const store::LadderProgram& p : ladder.programs()) ratedGames += p.games;
    EXPECT_EQ(ratedGames, 2 * (before + 10));  // each game rated its two programs once
    // The games the killed run had in flight were played first.
    for (const int id : pendingBefore) EXPECT_TRUE(ladder.game(id)->finished) << "game " << id;
    // A game finished before the kill replays exactly.
    EXPECT_EQ(runCli({"ladder", "replay", db, "2", "--script", home.at("r.dat")}).status, 0);
}

// Two or three runs on one ladder at the same time share its games: no game
// is played twice, the counts they print add up to the finished games, and
// the table is the one a single run gives for the same games.
TEST_F(LadderCommand, RunsAtTheSameTimeShareTheGames) {
    makeLadder(home.at("alone.db"));
    scheduleTwelveGames(home.at("alone.db"));
    const CliRun alone = runCli({"ladder", "run", home.at("alone.db"), "--games", "12"});
    ASSERT_EQ(alone.status, 0) << alone.err;
    const std::string table = runCli({"ladder", "table", home.at("alone.db")}).out;
    ASSERT_TRUE(table.starts_with("Ladder: 3 programs, 12 games\n")) << table;

    for (const int runners : {2, 3}) {
        const std::string shared = home.at("shared" + std::to_string(runners) + ".db");
        makeLadder(shared);
        scheduleTwelveGames(shared);
        const std::vector<std::string> outs =
            runTogether(home, std::vector<std::vector<std::string>>(
                                  static_cast<std::size_t>(runners),
                                  {"ladder", "run", shared, "--games", std::to_string(12 / runners), "--jobs", "2"}));
        int sum = 0;
        for (const std::string& out : outs) {
            EXPECT_EQ(playedCount(out), 12 / runners) << out;
            sum += playedCount(out);
        }
        EXPECT_EQ(sum, finishedGames(shared)) << runners << " runners";
        EXPECT_EQ(runCli({"ladder", "table", shared}).out, table) << runners << " runners";
    }
}

// A runner killed with -9 while another plays on: the games it claimed are
// taken over, none is lost or played twice, and the table is a single run's.
TEST_F(LadderCommand, TheGamesOfAKilledRunnerAreTakenOver) {
    makeLadder(home.at("alone.db"));
    scheduleTwelveGames(home.at("alone.db"));
    ASSERT_EQ(runCli({"ladder", "run", home.at("alone.db"), "--games", "12"}).status, 0);
    makeLadder();
    scheduleTwelveGames(db);

    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        dup2(open("/dev/null", O_WRONLY), 2);
        execl(ZENTRIK_CLI, ZENTRIK_CLI, "ladder", "run", db.c_str(), "--games", "12", static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    while (finishedGames() < 2) {
        ASSERT_EQ(waitpid(pid, &status, WNOHANG), 0) << "the run ended by itself";
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));

    const int before = finishedGames();
    ASSERT_LT(before, 12);
    const CliRun rest = runCli({"ladder", "run", db, "--games", std::to_string(12 - before)});
    ASSERT_EQ(rest.status, 0) << rest.err;
    EXPECT_EQ(playedCount(rest.out), 12 - before) << rest.out;
    store::LadderStore ladder = store::LadderStore::open(db);
    for (int id = 1; id <= 12; ++id) EXPECT_TRUE(ladder.game(id)->finished) << "game " << id;
    EXPECT_EQ(finishedGames(), 12);
    EXPECT_EQ(runCli({"ladder", "table", db}).out, runCli({"ladder", "table", home.at("alone.db")}).out);
}

// Every ladder command refuses a file that is not a ladder and leaves it byte
// for byte as it was: an empty file, another program's SQLite database, text.
TEST_F(LadderCommand, AFileThatIsNotALadderIsLeftAsItWas) {
    home.write("empty.db", "");
    home.write("text.db", "not a database at all, just some text\n");
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(home.at("other.db").c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "CREATE TABLE notes(line TEXT); INSERT INTO notes VALUES('keep me');", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(other);
    struct File {
        const char* name;
        const char* told;
    };
    for (const File& f : {File{"empty.db", "not a ladder file"}, File{"other.db", "not a ladder file"},
                          File{"text.db", "file is not a database"}}) {
        const std::string path = home.at(f.name);
        const std::string bytes = readFile(path);
        for (const std::vector<std::string>& command :
             {std::vector<std::string>{"ladder", "table", path},
              {"ladder", "table", path, "--json"},
              {"ladder", "run", path, "--games", "1"},
              {"ladder", "add", path, files[0]},
              {"ladder", "replay", path, "1", "--script", home.at("x.dat")},
              {"ladder", "export", path, "--shards", "1", "--out", home.at("shards")}}) {
            const CliRun r = runCli(command);
            EXPECT_EQ(r.status, 1) << f.name << " " << command[1] << ": " << r.err;
            EXPECT_NE(r.err.find(path + ": " + f.told), std::string::npos)
                << f.name << " " << command[1] << ": " << r.err;
            EXPECT_EQ(readFile(path), bytes) << f.name << " " << command[1];
            for (const char* beside : {"-wal", "-shm", "-journal"})
                EXPECT_FALSE(std::filesystem::exists(path + beside)) << f.name << " " << command[1] << " " << beside;
        }
    }
}

TEST_F(LadderCommand, BadCommandLinesAndFiles) {
    makeLadder();
    const std::string h = home.path().string();
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string err;
    };
    const std::vector<Case> cases = {
        {{"ladder"}, 2, "usage:"},
        {{"ladder", "frobnicate", db}, 2, "usage:"},
        {{"ladder", "init", db, "--home", h}, 1, "the file already exists"},
        {{"ladder", "init", home.at("new.db"), "--home", h, "--map", "No Such Field"}, 2, "No map titled \"No Such Field\""},
        {{"ladder", "init", home.at("new.db"), "--home", h, "--group", "11"}, 2, "usage:"},
        {{"ladder", "init", home.at("new.db"), "--home", h, "--set", "noSuchSetting=1"}, 2, ""},
        {{"ladder", "run", home.at("missing.db")}, 1, "no such ladder file"},
        {{"ladder", "run", db, "--games", "0"}, 2, "usage:"},
        {{"ladder", "run", db, "--games", "3", "--until-stable"}, 2, "usage:"},
        {{"ladder", "table", home.at("pike.ai")}, 1, "file is not a database"},
        {{"ladder", "replay", db, "1"}, 2, "usage:"},
        {{"ladder", "replay", db, "99", "--script", home.at("x.dat")}, 1, "The ladder has no finished game 99"},
        {{"ladder", "add", db, home.at("missing.ai")}, 1, "A.I. File corruption detected or file not found: "},
    };
    for (const Case& c : cases) {
        const CliRun r = runCli(c.args);
        EXPECT_EQ(r.status, c.status) << c.args[1] << " " << r.err;
        EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
    }
    EXPECT_FALSE(std::filesystem::exists(home.at("new.db")));

    const CliRun lonely = runCli({"ladder", "init", home.at("one.db"), "--home", h});
    ASSERT_EQ(lonely.status, 0) << lonely.err;
    runCli({"ladder", "add", home.at("one.db"), files[0]});
    const CliRun alone = runCli({"ladder", "run", home.at("one.db")});
    EXPECT_EQ(alone.status, 1);
    EXPECT_NE(alone.err.find("The ladder needs at least 2 programs to play"), std::string::npos) << alone.err;
}

TEST_F(LadderCommand, HelpExplainsEveryColumn) {
    const CliRun help = runCli({"ladder", "--help"});
    EXPECT_EQ(help.status, 0);
    for (const char* column : {"Rank", "Program", "Rating", "+/-", "Games", "Wins", "Draws", "Losses", "Win rate",
                               "95% interval", "Met", "Stable"})
        EXPECT_NE(help.out.find(std::string("\n  ") + column), std::string::npos) << column;
    EXPECT_NE(help.out.find("\nPairwise score: "), std::string::npos) << help.out;
}

}  // namespace
}  // namespace zentrik::test
