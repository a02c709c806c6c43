#pragma once
// A battle stopped with Ctrl-C or a terminate signal leaves nothing
// half-written behind. The game's files take their new content from a
// nameless file where the file system allows it; where it does not, the new
// content has a temporary name beside its target, and this removes those
// names before the runner ends as the signal asks.

#include <filesystem>
#include <vector>

namespace zentrik::cli {

// From now on SIGINT and SIGTERM first remove the temporary files this
// process may have in `directories`.
void removeTemporaryFilesOnInterrupt(const std::vector<std::filesystem::path>& directories);

}  // namespace zentrik::cli
