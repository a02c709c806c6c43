// League slices as they come back from other machines: the JSON lines of one
// or more slices, joined into the league and ranked as league-merge ranks it.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "runs/league_shard.h"
#include "runs/league_table.h"
#include "support/scratch_home.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const zentrik::Loaded<std::vector<zentrik::LeagueShard>> slices =
        zentrik::parseLeagueSlices(zentrik::fuzz::bytesOf(data, size), "league.jsonl");
    if (!slices) return 0;
    if (const zentrik::Loaded<zentrik::JoinedLeague> league = zentrik::joinLeagueShards(*slices))
        zentrik::leagueTable(league->spec, league->records);
    return 0;
}
