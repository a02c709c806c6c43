// A ladder played on other machines, as a player runs it: waiting games
// exported as shards, each shard played without the ladder file, the results
// imported back, and the table the same as if `ladder run` had played them;
// results of foreign games, other program versions and damaged files refused
// with nothing recorded; an import killed at any moment leaves whole games.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "ladder_store.h"
#include "support/cli_run.h"
#include "support/game_home.h"
#include "support/test_ladder.h"
#include "util/sha256.h"

namespace zentrik::test {
namespace {

class LadderShards : public TestLadder {
protected:
    std::string shards = home.at("shards");

    // Exports `games` games in `count` shards and plays each: the result files, in shard order.
    std::vector<std::string> exportAndPlay(int games, int count) {
        const CliRun exported = runCli({"ladder", "export", db, "--shards", std::to_string(count), "--out", shards,
                                        "--games", std::to_string(games)});
        EXPECT_EQ(exported.status, 0) << exported.err;
        std::vector<std::string> results;
        for (int k = 1; k <= count; ++k) {
            results.push_back(home.at("result-" + std::to_string(k) + ".json"));
            const CliRun played = runCli({"ladder", "play-shard", shard(k), "--out", results.back(), "--home",
                                          home.path().string(), "--jobs", k % 2 ? "2" : "1"});
            EXPECT_EQ(played.status, 0) << played.err;
        }
        return results;
    }
    std::string shard(int k) const { return shards + "/shard-" + std::to_string(k) + ".json"; }
    CliRun import(const std::vector<std::string>& results, const std::string& path) {
        std::vector<std::string> args = {"ladder", "import", path};
        args.insert(args.end(), results.begin(), results.end());
        return runCli(args);
    }
    std::string table(const std::string& path) { return runCli({"ladder", "table", path, "--json"}).out; }
    // A copy of the ladder as it is now (no process has it open).
    std::string copyLadder(const std::string& name) {
        const std::string copy = home.at(name);
        std::filesystem::copy_file(db, copy);
        return copy;
    }
};

// A file's text with its last field, the checksum, made right again: how a
// hand-edited file that still passes as whole looks.
std::string resealed(const std::string& text) {
    const std::size_t at = text.rfind(",\"sha256\":\"");
    const std::string body = text.substr(0, at);
    return body + ",\"sha256\":\"" + sha256Hex(body) + "\"}\n";
}

std::string replaced(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

TEST_F(LadderShards, ExportedPlayedAndImportedGamesGiveTheTableOfARun) {
    makeLadder();
    const CliRun exported = runCli({"ladder", "export", db, "--shards", "3", "--out", shards, "--games", "12"});
    ASSERT_EQ(exported.status, 0) << exported.err;
    EXPECT_EQ(exported.out, "Exported 12 games in 3 shards to " + shards + "\n");
    // Exported games wait in the ladder until imported: a second export gives the same ones.
    const std::string first = readFile(shard(1));
    ASSERT_EQ(runCli({"ladder", "export", db, "--shards", "3", "--out", shards, "--games", "12"}).status, 0);
    EXPECT_EQ(readFile(shard(1)), first);
    const std::string byRun = copyLadder("by-run.db");

    std::vector<std::string> results;
    for (int k = 1; k <= 3; ++k) {
        results.push_back(home.at("result-" + std::to_string(k) + ".json"));
        const CliRun played = runCli({"ladder", "play-shard", shard(k), "--out", results.back(), "--home",
                                      home.path().string(), "--jobs", k == 2 ? "1" : "2"});
        ASSERT_EQ(played.status, 0) << played.err;
        EXPECT_EQ(played.out, "Played 4 games of shard " + std::to_string(k) + "/3 into " + results.back() + "\n");
    }
    // The files come in any order; the games are recorded in the ladder's.
    const CliRun imported = import({results[2], results[0], results[1]}, db);
    ASSERT_EQ(imported.status, 0) << imported.err;
    EXPECT_EQ(imported.out, "Imported 12 games.\n");

    const CliRun run = runCli({"ladder", "run", byRun, "--games", "12", "--jobs", "2"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(table(db), table(byRun));
    EXPECT_EQ(runCli({"ladder", "table", db}).out, runCli({"ladder", "table", byRun}).out);
    EXPECT_NE(table(db).find("\"games\":12,"), std::string::npos) << table(db);

    // An imported game carries its battle script's checksum: it replays as it was played on the shard.
    for (const char* id : {"1", "12"}) {
        const CliRun replay = runCli({"ladder", "replay", db, id, "--script", home.at("replay.dat")});
        EXPECT_EQ(replay.status, 0) << replay.err;
    }
}

TEST_F(LadderShards, ImportingTwiceCountsEveryGameOnce) {
    makeLadder();
    const std::vector<std::string> results = exportAndPlay(6, 2);
    ASSERT_EQ(import({results[0]}, db).out, "Imported 3 games.\n");
    const std::string once = table(db);
    // Again, and with the other shard alongside: only that one's games are new.
    const CliRun again = import({results[0], results[1], results[1]}, db);
    EXPECT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(again.out, "Imported 3 games; 6 were already recorded and not counted again.\n");
    const CliRun third = import(results, db);
    EXPECT_EQ(third.status, 0) << third.err;
    EXPECT_EQ(third.out, "Imported 0 games; 6 were already recorded and not counted again.\n");
    EXPECT_EQ(finishedGames(), 6);
    int rated = 0;
    for (const store::LadderProgram& p : store::LadderStore::open(db).programs()) rated += p.games;
    EXPECT_EQ(rated, 12);
    EXPECT_NE(once, table(db));

    // A game a run played meanwhile is not counted again either.
    const std::vector<std::string> more = exportAndPlay(2, 1);
    ASSERT_EQ(runCli({"ladder", "run", db, "--games", "2"}).status, 0);
    EXPECT_EQ(import(more, db).out, "Imported 0 games; 2 were already recorded and not counted again.\n");
}

TEST_F(LadderShards, ResultsThatAreNotTheLaddersGamesAreRefusedWithNothingRecorded) {
    makeLadder();
    const std::vector<std::string> results = exportAndPlay(4, 1);
    const std::string good = readFile(results[0]);
    const std::string sha = sha256Hex("something else");

    // A ladder made alike but with other settings, and one where rook has another text.
    const std::string slower = home.at("slower.db");
    ASSERT_EQ(runCli({"ladder", "init", slower, "--home", home.path().string(), "--map", GameHome::kLotteryMap, "--map",
                      GameHome::kNodeMap, "--set", "clickLimit=31"})
                  .status,
              0);
    struct Case {
        std::string name;
        std::string text;
        std::string ladder;
        std::string err;
    };
    const std::vector<Case> cases = {
        {"unknown game", resealed(replaced(good, "{\"id\":1,", "{\"id\":99,")), db,
         ": game 99: the ladder has no such game"},
        {"other seed", resealed(replaced(good, "\"seed\":1,", "\"seed\":7,")), db,
         ": game 1: it is not the game the ladder scheduled (other seats, map or seed)"},
        {"other seats", resealed(replaced(good, "\"seats\":[{\"program\":1,", "\"seats\":[{\"program\":3,")), db,
         ": game 1: it is not the game the ladder scheduled"},
        {"other version",
         resealed(replaced(good, "\"sha256\":\"" + store::LadderStore::open(db).programs()[0].sha256,
                           "\"sha256\":\"" + sha)),
         db, ": game 1: seat 1 was played by another text of pike.ai than the ladder's pike.ai (its SHA-256 differs)"},
        {"other settings", good, slower,
         ": played with other game files, maps, settings or group size than the ladder's"},
    };
    for (const Case& c : cases) {
        const std::string file = home.write("edited.json", c.text);
        const CliRun r = import({results[0], file}, c.ladder);
        EXPECT_EQ(r.status, 1) << c.name;
        EXPECT_NE(r.err.find(c.err), std::string::npos) << c.name << ": " << r.err;
        EXPECT_NE(r.err.find("Nothing imported\n"), std::string::npos) << c.name << ": " << r.err;
        EXPECT_EQ(r.out, "") << c.name;
        EXPECT_EQ(finishedGames(c.ladder), 0) << c.name;
    }
    // A new version of a program leaves the games already scheduled to the old one.
    home.program("rook.ai", "name rook\r\nself destruct\r\n");
    ASSERT_EQ(runCli({"ladder", "add", db, files[2]}).status, 0);
    EXPECT_EQ(import(results, db).out, "Imported 4 games.\n");
}

TEST_F(LadderShards, DamagedFilesAreNamedErrors) {
    makeLadder();
    const std::vector<std::string> results = exportAndPlay(4, 1);
    const std::string shardText = readFile(shard(1));
    const std::string resultText = readFile(results[0]);
    struct Case {
        std::string name;
        bool isShard;  // given to play-shard, else to import
        std::string text;
        std::string err;
    };
    const std::vector<Case> cases = {
        {"empty shard", true, "", "damaged: it does not end with its checksum (cut short?)"},
        {"shard cut short", true, shardText.substr(0, shardText.size() / 2),
         "damaged: it does not end with its checksum"},
        {"shard garbled", true, replaced(shardText, "\"seed\":1,", "\"seed\":2,"),
         "damaged: its checksum does not match its content"},
        {"program text changed", true, resealed(replaced(shardText, "\"text\":\"", "\"text\":\"x")),
         "program 1 has a text that is not its SHA-256's"},
        {"seat without a program", true, resealed(replaced(shardText, "\"seats\":[1,", "\"seats\":[9,")),
         "game 1 seats a program the shard does not hold"},
        {"map out of range", true, resealed(replaced(shardText, "\"map\":0,", "\"map\":2,")),
         "game 1 \"map\" is 2, not 0..1"},
        {"newer format", true, resealed(replaced(shardText, "\"version\":1,", "\"version\":2,")),
         "written in version 2 of the format; this runner reads version 1"},
        {"results for a shard", true, resultText, "not a ladder shard file"},
        {"not JSON", true, resealed("{\"format\" \"zentrik ladder shard\"}\n"), "damaged: not valid JSON"},
        {"result cut short", false, resultText.substr(0, resultText.size() - 3),
         "damaged: it does not end with its checksum"},
        {"result garbled", false, replaced(resultText, "\"score\":", "\"score\":1"),
         "damaged: its checksum does not match"},
        {"result without a place", false, resealed(replaced(resultText, ",\"place\":1}", "}")),
         "game 1 has no valid \"place\""},
        {"place out of range", false, resealed(replaced(resultText, "\"place\":1}", "\"place\":3}")),
         "game 1 \"place\" is 3, not 1..2"},
        {"shard for results", false, shardText, "not a ladder results file"},
    };
    for (const Case& c : cases) {
        const std::string file = home.write("damaged.json", c.text);
        const CliRun r = c.isShard ? runCli({"ladder", "play-shard", file, "--out", home.at("out.json")})
                                   : import({results[0], file}, db);
        EXPECT_EQ(r.status, 1) << c.name;
        EXPECT_NE(r.err.find(file + ": " + c.err), std::string::npos) << c.name << ": " << r.err;
        EXPECT_FALSE(std::filesystem::exists(home.at("out.json"))) << c.name;
        EXPECT_EQ(finishedGames(), 0) << c.name;
    }
}

TEST_F(LadderShards, BadCommandLinesAndGameFiles) {
    makeLadder();
    const std::string h = home.path().string();
    ASSERT_EQ(runCli({"ladder", "export", db, "--shards", "3", "--out", shards, "--games", "2"}).status, 0);
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string err;
    };
    const std::vector<Case> cases = {
        {{"ladder", "export", db, "--out", shards}, 2, "usage:"},
        {{"ladder", "export", db, "--shards", "0", "--out", shards}, 2, "usage:"},
        {{"ladder", "export", db, "--shards", "2"}, 2, "usage:"},
        {{"ladder", "export", home.at("missing.db"), "--shards", "2", "--out", shards}, 1, "no such ladder file"},
        {{"ladder", "export", db, "--shards", "2", "--out", files[0] + "/x"}, 1, files[0] + "/x: "},
        {{"ladder", "play-shard", shard(1)}, 2, "usage:"},
        {{"ladder", "play-shard", home.at("missing.json"), "--out", home.at("r.json")},
         1,
         "missing.json: cannot be read"},
        {{"ladder", "import", db}, 2, "usage:"},
        {{"ladder", "import", db, home.at("missing.json")}, 1, "missing.json: cannot be read\nNothing imported"},
    };
    for (const Case& c : cases) {
        const CliRun r = runCli(c.args);
        EXPECT_EQ(r.status, c.status) << c.args[1] << " " << r.err;
        EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
    }

    // A ladder too small to play has nothing to export.
    const std::string lonely = home.at("one.db");
    ASSERT_EQ(runCli({"ladder", "init", lonely, "--home", h}).status, 0);
    runCli({"ladder", "add", lonely, files[0]});
    const CliRun alone = runCli({"ladder", "export", lonely, "--shards", "2", "--out", shards});
    EXPECT_EQ(alone.status, 1);
    EXPECT_NE(alone.err.find("The ladder needs at least 2 programs to play"), std::string::npos) << alone.err;

    // More shards than games: the last shard is empty and plays nothing.
    const CliRun empty = runCli({"ladder", "play-shard", shard(3), "--out", home.at("r3.json"), "--home", h});
    ASSERT_EQ(empty.status, 0) << empty.err;
    EXPECT_EQ(empty.out, "Played 0 games of shard 3/3 into " + home.at("r3.json") + "\n");
    EXPECT_EQ(import({home.at("r3.json")}, db).out, "Imported 0 games.\n");

    // A playing machine whose map is not the ladder's would play other games.
    home.write(std::string(GameHome::kNodeMap) + ".map",
               readFile(home.at(std::string(GameHome::kLotteryMap) + ".map")));
    const CliRun changed = runCli({"ladder", "play-shard", shard(1), "--out", home.at("r1.json"), "--home", h});
    EXPECT_EQ(changed.status, 1);
    EXPECT_NE(changed.err.find("The map \"Node Field\" has changed since the ladder was made"), std::string::npos)
        << changed.err;
    EXPECT_FALSE(std::filesystem::exists(home.at("r1.json")));
}

TEST_F(LadderShards, AnImportKilledAtAnyMomentLeavesWholeGames) {
    makeLadder();
    const std::vector<std::string> results = exportAndPlay(90, 1);
    const std::string whole = copyLadder("whole.db");
    ASSERT_EQ(import(results, whole).out, "Imported 90 games.\n");

    // Killed as soon as a game or two more went in, again and again: each
    // time every game is in with all its seats and ratings, or not at all.
    int killedMidway = 0;
    for (int round = 0; round < 4; ++round) {
        const int before = finishedGames();
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            execl(ZENTRIK_CLI, ZENTRIK_CLI, "ladder", "import", db.c_str(), results[0].c_str(),
                  static_cast<char*>(nullptr));
            _exit(127);
        }
        int status = 0;
        while (finishedGames() == before && waitpid(pid, &status, WNOHANG) == 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        if (WIFSIGNALED(status) && finishedGames() < 90) ++killedMidway;

        store::LadderStore ladder = store::LadderStore::open(db);
        std::size_t seats = 0;
        for (const GameRecord& r : ladder.finishedRecords()) {
            EXPECT_EQ(r.entries.size(), 2u) << "game " << r.game;
            seats += r.entries.size();
        }
        const std::vector<store::RatingPoint> history = ladder.ratingHistory();
        EXPECT_EQ(history.size(), seats) << "results of a game not finished";
        int rated = 0;
        for (const store::LadderProgram& p : ladder.programs()) {
            rated += p.games;
            for (auto point = history.rbegin(); point != history.rend(); ++point)
                if (point->program == p.id) {
                    EXPECT_EQ(point->rating.mu, p.rating.mu) << p.name << " in round " << round;
                    break;
                }
        }
        EXPECT_EQ(static_cast<std::size_t>(rated), seats);
    }
    EXPECT_GT(killedMidway, 0) << "no kill came while games were being recorded";
    // The import then completes what the killed ones left, to the table of one whole import.
    ASSERT_EQ(import(results, db).status, 0);
    EXPECT_EQ(finishedGames(), 90);
    EXPECT_EQ(table(db), table(whole));
}

}  // namespace
}  // namespace zentrik::test
