// map-checksum: prints the checksum of a map file, or with --write puts the
// right "chksum=" line into it, so hand-made arenas pass the game's check.

#include <iostream>
#include <optional>
#include <string>

#include "command_line.h"
#include "commands.h"
#include "data/map_checksum.h"
#include "data/map_file.h"
#include "util/text_file.h"

namespace zentrik::cli {

int runMapChecksum(const Args& args) {
    const std::optional<CommandLine> line = splitCommandLine(args, {}, {"--write"});
    if (!line || !operandCount(*line, {1, 1, "map-checksum needs a map file", "map-checksum takes one map file"}))
        return usage();
    const bool write = line->has("--write");
    const std::optional<std::string> file = line->operands[0];

    const std::optional<std::string> content = readTextFile(*file);
    if (!content) {
        std::cerr << *file << ": the map file cannot be read\n";
        return 1;
    }
    if (!write) {
        std::cout << mapChecksum(parseMapText(*content)) << '\n';
        return 0;
    }
    const Loaded<std::string> updated = withChecksumLine(*content, *file);
    if (!updated) {
        std::cerr << updated.error().text() << '\n';
        return 1;
    }
    if (!writeFileAtomically(*file, *updated)) {
        std::cerr << *file << ": the map file cannot be written\n";
        return 1;
    }
    std::cout << mapChecksum(parseMapText(*updated)) << '\n';
    return 0;
}

}  // namespace zentrik::cli
