#pragma once
// A ladder kept in one SQLite file: how its games are played (program
// directory, maps with their checksums, settings, group size), every version
// of every program with its text, the games scheduled and the results of
// those finished, and each program's rating after every game it played. A
// game's results, the ratings it changed and its battle script's checksum are
// written in one transaction, so a run killed at any moment loses only the
// games it was playing, and a finished game is never played again. Runners
// that share a ladder claim the games they play (ladder_runner.h).

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ladder_runner.h"
#include "runs/ladder_schedule.h"
#include "runs/league.h"
#include "runs/rating.h"
#include "sqlite_db.h"

namespace zentrik::store {

struct LadderMap {
    std::string title;
    std::string file;    // relative to the program directory
    std::string sha256;  // of the map file when the ladder was made
};

// How every game of the ladder is played.
struct LadderSetup {
    std::string home;  // the program directory
    std::string parameterSha256;  // of blob.dat when the ladder was made
    int group = 2;
    std::vector<LadderMap> maps;
    std::vector<std::pair<std::string, std::string>> settings;  // --set NAME=VALUE, in order
};

struct LadderProgram {
    int id = 0;
    std::string name;  // the file name
    int version = 1;
    std::string file;  // the path it was added from
    std::string sha256;
    std::string bytes;  // the program file as added
    Rating rating;
    int games = 0;
    bool current = true;  // the latest version of its name: only these get new games
};

struct LadderGame {
    int id = 0;
    LadderGameSpec spec;
    bool finished = false;
    std::string scriptSha256;
};

// One point of a program's rating history: its rating after game `game`.
struct RatingPoint {
    int game = 0;
    int program = 0;
    Rating rating;
};

class LadderStore {
public:
    // Makes a new ladder file (an existing file is an error).
    static LadderStore create(const std::filesystem::path& path, const LadderSetup& setup);
    // Opens a ladder file made by create.
    static LadderStore open(const std::filesystem::path& path);

    const LadderSetup& setup() const { return setup_; }

    enum class Added { New, NewVersion, Unchanged };
    // Stores a program file under its name: the first time as version 1, then
    // a new version whenever the bytes differ from the latest one's.
    Added addProgram(const std::string& name, const std::string& file, const std::string& bytes);

    std::vector<LadderProgram> programs();
    // Games scheduled and not finished (those a killed run was playing), in order.
    std::vector<LadderGame> pendingGames();
    std::optional<LadderGame> game(int id);
    // Results of every finished game: entries' programs are program ids.
    std::vector<GameRecord> finishedRecords();
    std::vector<RatingPoint> ratingHistory();
    // The seed of the next match: one above the highest used.
    int nextSeed();

    // Adds games to the schedule, all or none; gives them their ids.
    std::vector<LadderGame> schedule(const std::vector<LadderGameSpec>& games);
    // Stores a finished game: its results (entries' programs are program ids,
    // in seat order), the ratings of its programs updated from the places,
    // and the checksum of its battle script, in one transaction, and ends
    // its claim. Ratings follow the games in the order of their numbers, so
    // games finished side by side by several runners rate as one runner
    // playing them in turn would. A game already finished is left as it is
    // and gives false.
    bool recordGame(int id, const std::vector<GameEntry>& entries, const std::string& scriptSha256);

    // Waiting games `runner` may claim at `now` (seconds, claimClock()).
    int freeGames(const LadderRunner& runner, int64_t now);
    // Claims up to `count` waiting games for `runner`, lowest numbers first,
    // in one transaction: games no one claimed, the runner's own, and those
    // whose claim ran out or whose runner is gone. Other runners then take
    // other games.
    std::vector<LadderGame> claimGames(const LadderRunner& runner, int count, int64_t now);
    // Makes the runner's claims hold for another kClaimSeconds from `now`.
    void renewClaims(const LadderRunner& runner, int64_t now);
    // Gives back the games the runner claimed and did not play.
    void releaseClaims(const LadderRunner& runner);

private:
    struct Claim {
        LadderRunner runner;
        int64_t expires = 0;
    };
    struct PendingGame {
        LadderGame game;
        std::optional<Claim> claim;
    };
    explicit LadderStore(const std::filesystem::path& path, Database::Mode mode);
    void readSetup();
    void rateFrom(int first);
    std::vector<PendingGame> pendingWithClaims();
    static bool claimable(const PendingGame& game, const LadderRunner& runner, int64_t now);
    Database db_;
    LadderSetup setup_;
};

// "3,1,2" and back.
std::string seatsText(const std::vector<int>& seats);
std::vector<int> parseSeats(const std::string& text);

}  // namespace zentrik::store
