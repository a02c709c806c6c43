#pragma once
// The files that carry a ladder's waiting games to machines without the
// ladder file and bring their results back. A shard holds a share of the
// games with everything needed to play them: the set-up (checksums of
// blob.dat and of each map, the settings, the group size), the text and
// SHA-256 of every program version seated, and each game's id in the ladder,
// map, seed and seat order. A results file holds what each game gave, with
// the SHA-256 of the version in every seat, so that a result can only be
// recorded for the very game it was played as.
//
// Both are one JSON object naming its format and version, ending with the
// SHA-256 of everything before that last field: a file cut short, changed by
// hand or garbled on the way is refused as damaged, never half read.
//
//   {"format":"zentrik ladder shard","version":1,"shard":1,"shards":4,"setup":{...},
//    "programs":[{"id":1,"name":"pike.ai","version":1,"file":"/home/ann/pike.ai","sha256":"...","text":"..."}],
//    "games":[{"id":7,"map":0,"seed":4,"seats":[1,3]}],
//   "sha256":"..."}
//   {"format":"zentrik ladder results","version":1,"shard":1,"shards":4,"setup":"<SHA-256 of the set-up>",
//    "games":[{"id":7,"map":0,"seed":4,"script":"...","seats":[{"program":1,"sha256":"...","score":120,"place":1}]}],
//   "sha256":"..."}

#include <string>
#include <string_view>
#include <vector>

#include "data/load_error.h"
#include "ladder_store.h"

namespace zentrik::cli {

// A share of a ladder's waiting games, ready to be played elsewhere.
struct LadderShard {
    int shard = 1, shards = 1;
    store::LadderSetup setup;  // the program directory is the playing machine's own
    // Every version seated: id, name, version, text, SHA-256, and the path it
    // was added from, which the battles know the program by (never opened).
    std::vector<store::LadderProgram> programs;
    std::vector<store::LadderGame> games;  // in the order the ladder would play them
};

// What one game of a shard gave.
struct GameResult {
    int id = 0;
    LadderGameSpec spec;
    std::vector<std::string> seatSha256;  // the program version in each seat
    std::vector<GameEntry> entries;       // programs as ladder ids, in seat order
    std::string scriptSha256;
};

struct LadderResults {
    int shard = 1, shards = 1;
    std::string setupSha256;  // the set-up the games were played with
    std::vector<GameResult> games;
};

// The set-up's SHA-256: the same for two ladders only when their games are
// played with the same game files, maps, settings and group size.
std::string setupSha256(const store::LadderSetup& setup);

std::string shardFileText(const LadderShard& shard);
std::string resultsFileText(const LadderResults& results);

// A file's text read back; a damaged or foreign file is an error naming `fileName`.
Loaded<LadderShard> parseShardFile(std::string_view text, const std::string& fileName);
Loaded<LadderResults> parseResultsFile(std::string_view text, const std::string& fileName);

}  // namespace zentrik::cli
