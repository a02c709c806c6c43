#pragma once
// A ladder played on many machines: `ladder export` cuts the games the ladder
// would play next into shard files, each machine plays its shard with
// `ladder play-shard` (no ladder file needed, only the game files), and
// `ladder import` records the results back, one game per transaction, as if
// `ladder run` had played them. Each takes the arguments after the ladder
// file (or the shard file) and returns the exit status.

#include <string>

#include "commands.h"

namespace zentrik::cli {

int exportShards(const std::string& db, const Args& rest);
int playShard(const std::string& shardFile, const Args& rest);
int importResults(const std::string& db, const Args& resultFiles);

}  // namespace zentrik::cli
