/*
 * Splits a ladder's next games into shard files, plays a shard away from the ladder, and records
 * the results back. Export tops up the waiting games as a run would and deals them round-robin
 * into K files. Each file carries only its seated versions and a set-up with the home cleared.
 * play-shard fills in the local home, checks the game files, plays every game and writes the
 * results with the set-up checksum and each seat's SHA-256. Import reads every results file first
 * and checks each game against the ladder's stored game and versions. It refuses everything on any
 * mismatch, then records games in id order.
 */
#include "ladder_shards.h"

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <map>
#include <set>

#include "command_line.h"
#include "ladder_exchange_files.h"
#include "ladder_run.h"
#include "ladder_store.h"
#include "program_directory.h"
#include "progress_meter.h"
#include "util/file_replace.h"
#include "util/text_file.h"

namespace zentrik::cli {

namespace {

using store::LadderGame;
using store::LadderProgram;
using store::LadderStore;

// Exit status 2 marks wrong arguments.
int shardUsage() {
    std::cerr << "usage:\n"
                 "  zentrik-cli ladder export DB --shards K --out DIR [--games N]\n"
                 "  zentrik-cli ladder play-shard SHARD --out RESULT [--home DIR] [--jobs J]\n"
                 "  zentrik-cli ladder import DB RESULT...\n";
    return 2;
}

// The name of shard `k` in the export folder, the one an array job's task k plays.
std::string shardFileName(int k) { return "shard-" + std::to_string(k) + ".json"; }

// The versions seated in `games`, in the ladder's order.
std::vector<LadderProgram> seatedPrograms(const std::vector<LadderProgram>& programs,
                                          const std::vector<LadderGame>& games) {
    std::set<int> seated;
    for (const LadderGame& g : games) seated.insert(g.spec.seats.begin(), g.spec.seats.end());
    std::vector<LadderProgram> list;
    for (const LadderProgram& p : programs)
        if (seated.count(p.id)) list.push_back(p);
    return list;
}

// A result file's game with the file it came from.
struct Imported {
    GameResult game;
    std::string file;
};

// Why `r` cannot be recorded in the ladder as it stands; nothing when it can
// (or when the game is already recorded, which the caller tells apart).
std::optional<std::string> refusal(LadderStore& ladder, const std::map<int, LadderProgram>& programs,
                                   const GameResult& r) {
    // The stored game is checked first, so past this point r's seats equal the ladder's scheduled
    // seats.
    const std::optional<LadderGame> stored = ladder.game(r.id);
    if (!stored) return "the ladder has no such game";
    if (stored->spec.seats != r.spec.seats || stored->spec.map != r.spec.map || stored->spec.seed != r.spec.seed)
        return "it is not the game the ladder scheduled (other seats, map or seed)";
    // Each seat's SHA-256 must equal the ladder's version with that id, so a result from a changed
    // program text is refused.
    for (std::size_t seat = 0; seat < r.spec.seats.size(); ++seat) {
        const LadderProgram& p = programs.at(r.spec.seats[seat]);
        if (p.sha256 != r.seatSha256[seat])
            return "seat " + std::to_string(seat + 1) + " was played by another text of " + p.name +
                   " than the ladder's " + shownName(p) + " (its SHA-256 differs)";
    }
    return std::nullopt;
}

}  // namespace

int exportShards(const std::string& db, const Args& rest) {
    const std::optional<CommandLine> line = splitCommandLine(rest, {"--shards", "--out", "--games"});
    if (!line || !line->operands.empty() || !line->has("--shards") || !line->has("--out")) return shardUsage();
    const std::optional<int> shards = parseCount(*line->last("--shards"), 1, 100000);
    // Without --games, scheduling only tops up to one waiting game, and every game then waiting is
    // exported untruncated: with none waiting, one whole match goes out.
    std::optional<int> wanted = 1;
    if (line->has("--games")) wanted = parseCount(*line->last("--games"), 1, 1 << 24);
    if (!shards || !wanted) return shardUsage();

    LadderStore ladder = LadderStore::open(db);
    // The same games a run would play next: those waiting first, then new
    // matches chosen as a run chooses them.
    scheduleMatches(ladder, *wanted);
    std::vector<LadderGame> pending = ladder.pendingGames();
    // With --games N, only the first N waiting games in the ladder's order are exported.
    if (line->has("--games")) pending.resize(std::min(pending.size(), static_cast<std::size_t>(*wanted)));
    // Empty only when nothing waited and no match could be formed, which happens with fewer
    // current programs than a group.
    if (pending.empty()) {
        std::cerr << "The ladder needs at least " << ladder.setup().group << " programs to play\n";
        return 1;
    }

    // Game i goes to shard i mod K, so every shard gets a like share of every match.
    std::vector<LadderShard> cut(static_cast<std::size_t>(*shards));
    // Ten games into four shards: shards 1 and 2 get three games (0,4,8 and 1,5,9), shards 3 and 4
    // get two. With more shards than games, some files hold no games.
    for (std::size_t i = 0; i < pending.size(); ++i) cut[i % cut.size()].games.push_back(pending[i]);
    const std::filesystem::path out = *line->last("--out");
    std::error_code error;
    std::filesystem::create_directories(out, error);
    if (error) {
        std::cerr << out.string() << ": " << error.message() << '\n';
        return 1;
    }
    const std::vector<LadderProgram> programs = ladder.programs();
    for (std::size_t k = 0; k < cut.size(); ++k) {
        LadderShard& shard = cut[k];
        shard.shard = static_cast<int>(k + 1);
        shard.shards = *shards;
        shard.setup = ladder.setup();
        // Cleared because the playing machine sets its own program directory (play-shard's
        // --home).
        shard.setup.home.clear();
        shard.programs = seatedPrograms(programs, shard.games);
        const std::filesystem::path file = out / shardFileName(shard.shard);
        // A failed write stops the export, but shard files already written stay in the folder.
        if (const std::optional<std::string> why = replaceFile(file, shardFileText(shard))) {
            std::cerr << file.string() << ": " << *why << '\n';
            return 1;
        }
    }
    std::cout << "Exported " << pending.size() << (pending.size() == 1 ? " game" : " games") << " in " << *shards
              << (*shards == 1 ? " shard" : " shards") << " to " << out.string() << '\n';
    return 0;
}

int playShard(const std::string& shardFile, const Args& rest) {
    const std::optional<CommandLine> line = splitCommandLine(rest, {"--out", "--home", "--jobs"});
    if (!line || !line->operands.empty() || !line->has("--out")) return shardUsage();
    int jobs = 1;
    if (!jobsOption(*line, jobs)) return shardUsage();
    const std::optional<std::string> bytes = readTextFile(shardFile);
    if (!bytes) {
        std::cerr << shardFile << ": cannot be read\n";
        return 1;
    }
    Loaded<LadderShard> shard = parseShardFile(*bytes, shardFile);
    if (!shard) {
        std::cerr << shard.error().text() << '\n';
        return 1;
    }
    shard->setup.home = programDirectory(line->last("--home")).string();
    int status = 0;
    const std::unique_ptr<PlayedGames> played = gamesOfSetup(shard->setup, status);
    if (!played) return status;

    // The set-up checksum is carried to import, which refuses the file unless it equals the
    // ladder's own.
    LadderResults results{shard->shard, shard->shards, setupSha256(shard->setup), {}};
    std::map<int, std::string> shaOf;
    // Each seat's checksum comes from the shard's own program list; a seat missing from that list
    // makes shaOf.at throw.
    for (const LadderProgram& p : shard->programs) shaOf[p.id] = p.sha256;
    ProgressMeter meter;
    const StartOutcome outcome = playStoredGames(*played, shard->programs, shard->games, {jobs, meter.sink(), false},
                                                 [&](const LadderGame& g, const PlayedGame& r) {
                                                     GameResult result{g.id, g.spec, {}, r.entries, r.scriptSha256};
                                                     for (const int id : g.spec.seats)
                                                         result.seatSha256.push_back(shaOf.at(id));
                                                     results.games.push_back(std::move(result));
                                                 });
    if (outcome == StartOutcome::Refused)
        std::cerr << "The battle cannot start: start ammo, maximum damage and start fuel must all be above 0.\n";
    // No results file is written unless every game completed, so a failed shard must be played
    // again in full.
    if (outcome != StartOutcome::Completed) return 1;
    const std::string out = *line->last("--out");
    if (const std::optional<std::string> why = replaceFile(out, resultsFileText(results))) {
        std::cerr << out << ": " << *why << '\n';
        return 1;
    }
    std::cout << "Played " << results.games.size() << (results.games.size() == 1 ? " game" : " games") << " of shard "
              << shard->shard << "/" << shard->shards << " into " << out << '\n';
    return 0;
}

int importResults(const std::string& db, const Args& resultFiles) {
    if (resultFiles.empty()) return shardUsage();
    for (const std::string& f : resultFiles)
        if (f.starts_with("--")) return shardUsage();
    // Every file is read whole before anything is recorded: a damaged one stops the import untouched.
    std::vector<LadderResults> files;
    for (const std::string& f : resultFiles) {
        const std::optional<std::string> bytes = readTextFile(f);
        if (!bytes) {
            std::cerr << f << ": cannot be read\nNothing imported\n";
            return 1;
        }
        Loaded<LadderResults> results = parseResultsFile(*bytes, f);
        if (!results) {
            std::cerr << results.error().text() << "\nNothing imported\n";
            return 1;
        }
        files.push_back(std::move(*results));
    }

    LadderStore ladder = LadderStore::open(db);
    const std::string setup = setupSha256(ladder.setup());
    std::map<int, LadderProgram> programs;
    for (LadderProgram& p : ladder.programs()) programs.emplace(p.id, std::move(p));
    std::vector<std::string> refused;
    std::vector<Imported> games;
    for (std::size_t i = 0; i < files.size(); ++i) {
        // A file played with another set-up is refused whole; its games are not looked at.
        if (files[i].setupSha256 != setup) {
            refused.push_back(resultFiles[i] +
                              ": played with other game files, maps, settings or group size than the ladder's");
            continue;
        }
        for (GameResult& g : files[i].games) games.push_back({std::move(g), resultFiles[i]});
    }
    // Recorded in the ladder's order, as a run records them, so the ratings come out the same.
    std::stable_sort(games.begin(), games.end(),
                     [](const Imported& a, const Imported& b) { return a.game.id < b.game.id; });
    std::vector<const GameResult*> toRecord;
    std::set<int> taken;
    int already = 0;
    for (const Imported& g : games) {
        if (const std::optional<std::string> why = refusal(ladder, programs, g.game)) {
            refused.push_back(g.file + ": game " + std::to_string(g.game.id) + ": " + *why);
        } else if (ladder.game(g.game.id)->finished || !taken.insert(g.game.id).second) {
            ++already;
        } else {
            toRecord.push_back(&g.game);
        }
    }
    // One refusal in any file stops the import before a single game is recorded.
    if (!refused.empty()) {
        for (const std::string& why : refused) std::cerr << why << '\n';
        std::cerr << "Nothing imported\n";
        return 1;
    }

    int recorded = 0;
    for (const GameResult* g : toRecord) {
        // recordGame gives false when the game was finished since the check above; it is counted
        // with the already recorded ones.
        if (ladder.recordGame(g->id, g->entries, g->scriptSha256))
            ++recorded;
        else
            ++already;  // recorded meanwhile by a run or another import
    }
    std::cout << "Imported " << recorded << (recorded == 1 ? " game" : " games");
    if (already > 0)
        std::cout << "; " << already << (already == 1 ? " was" : " were") << " already recorded and not counted again";
    std::cout << ".\n";
    return 0;
}

}  // namespace zentrik::cli
