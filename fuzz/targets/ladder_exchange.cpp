// A ladder's shard and results files as they come back from other machines.
// Each file ends with the SHA-256 of what comes before, which random bytes
// never match, so the target seals half of the inputs itself and lets the reader
// work on the JSON inside. The first byte chooses the reader and whether to
// seal. A file that reads is written again and must read back to the same.

#include <cstddef>
#include <cstdint>
#include <string>

#include "ladder_exchange_files.h"
#include "support/scratch_home.h"
#include "util/sha256.h"

namespace {

std::string sealedText(std::string_view body) {
    return std::string(body) + ",\"sha256\":\"" + zentrik::sha256Hex(body) + "\"}\n";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::string_view input = zentrik::fuzz::bytesOf(data + 1, size - 1);
    const std::string text = data[0] & 2 ? std::string(input) : sealedText(input);
    if (data[0] & 1) {
        const zentrik::Loaded<zentrik::cli::LadderShard> shard = zentrik::cli::parseShardFile(text, "shard.json");
        if (!shard) return 0;
        const std::string again = zentrik::cli::shardFileText(*shard);
        const zentrik::Loaded<zentrik::cli::LadderShard> back = zentrik::cli::parseShardFile(again, "shard.json");
        if (!back || zentrik::cli::shardFileText(*back) != again) __builtin_trap();
    } else {
        const zentrik::Loaded<zentrik::cli::LadderResults> results = zentrik::cli::parseResultsFile(text, "results.json");
        if (!results) return 0;
        const std::string again = zentrik::cli::resultsFileText(*results);
        const zentrik::Loaded<zentrik::cli::LadderResults> back = zentrik::cli::parseResultsFile(again, "results.json");
        if (!back || zentrik::cli::resultsFileText(*back) != again) __builtin_trap();
    }
    return 0;
}
