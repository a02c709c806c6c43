#pragma once
// A league cut into slices: each slice writes what its games gave as JSON
// lines, a first line describing the league and the slice, then one line per
// game. The output of several slices may be kept in one file, one after another. Joining the slices gives back every game of the league exactly once,
// so the joined ranking is the one the whole league would have printed.
//
//   {"league":1,"programs":["a.ai","b.ai"],"maps":["Open Field"],"seeds":2,"group":2,"games":2,"shard":1,"shards":2}
//   {"game":0,"map":0,"seed":1,"units":[{"program":0,"score":999,"place":1},{"program":1,"score":950,"place":2}]}

#include <string>
#include <string_view>
#include <vector>

#include "runs/league.h"
#include "data/load_error.h"

namespace zentrik {

std::string shardHeaderLine(const LeagueSpec& spec, int games, int shard, int shards);
std::string gameLine(const LeagueGame& game, const GameRecord& record);

// One slice as read back.
struct LeagueShard {
    LeagueSpec spec;
    int games = 0;  // in the whole league
    int shard = 0, shards = 0;
    std::vector<GameRecord> records;
    std::string file;  // where it was read, and the line of its first line
    int line = 0;
};

// The slices of a text: each first line starts one, so the output of several
// slices may come one after the other in one file.
Loaded<std::vector<LeagueShard>> parseLeagueSlices(std::string_view text, const std::string& fileName);

// The league and all its records from its slices: they must describe the same
// league and hold every game once.
struct JoinedLeague {
    LeagueSpec spec;
    std::vector<GameRecord> records;  // in game order
};
Loaded<JoinedLeague> joinLeagueShards(const std::vector<LeagueShard>& shards);

}  // namespace zentrik
