#pragma once
// A battle of the browser: the programs a player picked (each a program file's
// bytes under a file name), the arena, the settings typed on the page and a
// seed, set up exactly as `zentrik-cli battle` sets up the same files, map,
// --set values and --seed, and played whole. Its battle script stays in
// memory; nothing is written but the program files it loads, into the
// program directory the page keeps in memory.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/game_files.h"

namespace zentrik::web {

struct ProgramFile {
    std::string name;   // the file's name, ".ai" included: the battle names the unit by it
    std::string bytes;  // the program file as saved
};

struct BattleRequest {
    std::vector<ProgramFile> programs;  // the roster slots in order, one to ten
    std::vector<int> armies;            // each slot's army, 1 to 5; empty: 1,2,3,4,5,1,2,...
    std::string mapTitle;               // a title of bfield.dat; empty: the map the game starts with
    std::vector<std::pair<std::string, std::string>> settings;  // field name and value, as --set takes them
    std::optional<uint64_t> seed;
};

struct BattleReport {
    bool played = false;
    std::vector<std::string> messages;  // the game's messages: corrections, refusals, load failures
    std::string narrative;              // what the summary screen shows (settings table, results, narrative)
    std::string script;                 // the battle script
    std::string card;                   // the battle's card
    std::string results;                // the results as JSON, as `battle --json` writes them
    uint64_t statements = 0;
    int clicks = 0;
    double seconds = 0.0;  // the battle alone, from its first click to its results
};

// Where the page's program directory is kept and where the programs of a battle go.
inline constexpr const char* kProgramDirectory = "/zentrik";
inline constexpr const char* kBattlePrograms = "/zentrik/battle";

BattleReport playBattle(const GameFiles& files, const BattleRequest& request);

}  // namespace zentrik::web
