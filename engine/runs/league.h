#pragma once
// Leagues: every group of G programs out of a list fights on every chosen map
// with seeds 1..N, and the programs are ranked by what they won. A league game
// is an ordinary battle: the one `zentrik-cli battle --map TITLE --seed S`
// plays with the group's files in the same order. The seat order turns with
// the seed (seed s starts at the group's (s-1)-th file), so no program always
// moves first. Games are numbered in a fixed order (group, then map, then
// seed), which is what lets a league be cut into slices for many machines and
// put together again.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/battle_driver.h"
#include "runs/battle_run_jobs.h"
#include "data/map_selection.h"
#include "language/ai_program.h"

namespace zentrik {
class Battle;

struct LeagueSpec {
    std::vector<std::string> programs;  // the programs' names, as the table shows them
    std::vector<std::string> maps;      // map titles
    int seeds = 1;
    int group = 2;
};

// One battle of the league.
struct LeagueGame {
    int number = 0;             // place in the league's order, from 0
    std::vector<int> programs;  // program indices in roster slot order
    int map = 0;                // index into the league's maps
    int seed = 1;               // 1..seeds
};

// What one game gave each of its programs.
struct GameEntry {
    int program = 0;
    int32_t score = 0;
    int place = 0;  // 1 = first; equal scores share a place
};

struct GameRecord {
    int game = 0;
    std::vector<GameEntry> entries;  // in roster slot order
};

// Every game of the league, in order.
std::vector<LeagueGame> leagueGames(const LeagueSpec& spec);

// How many games the league has, without listing them: a league slice names
// its league, and a few bytes can name one of more games than any machine
// could list. Any count above INT32_MAX is given as INT32_MAX + 1.
long long leagueGameCount(const LeagueSpec& spec);
// Game `number` (0 .. leagueGameCount - 1) of the league as leagueGames lists it.
LeagueGame leagueGame(const LeagueSpec& spec, int number);

// Slice `shard` (1..shards) of the league: every shards-th game from game shard-1 on.
bool inShard(int game, int shard, int shards);

// Loads every program file once; a file that cannot be loaded shows its
// message through the loader's host and gives false.
bool loadLeaguePrograms(Battle& loader, const std::vector<std::string>& files, std::vector<AiProgram>& programs);

// What the games are played with: `model` gives the settings, armies, program
// directory and parameters; `files` and `programs` the program files and their
// loaded text; `maps` the selection for each of the league's maps.
struct LeaguePlay {
    const Battle& model;
    std::vector<std::string> files;
    std::vector<AiProgram> programs;
    std::vector<MapSelection> maps;
    int jobs = 1;
    ProgressSink progress;
    // When set, each game writes its battle script in memory and hands it
    // here (game number, script) just before its record, for runs that must
    // be able to show a game was replayed exactly.
    std::function<void(int, const std::string&)> scripts;
};

// Plays `games` side by side and hands each game's record on, in order, on the
// caller's thread. Stops at the first game that does not complete and returns
// its outcome (its message shown through the model's host).
StartOutcome playLeague(const LeaguePlay& play, const std::vector<LeagueGame>& games,
                        const std::function<void(const GameRecord&)>& onGame);

}  // namespace zentrik
