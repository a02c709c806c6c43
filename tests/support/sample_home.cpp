// Encodes every sample program into the copied game directory, as a player
// saves a program from the editor.

#include "support/sample_home.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "support/cli_run.h"

namespace zentrik::test {

SampleHome::SampleHome() {
    std::filesystem::copy(ZENTRIK_GAME_DIR, home.path(), std::filesystem::copy_options::recursive);
    for (const auto& entry : std::filesystem::directory_iterator(ZENTRIK_BOTS_DIR)) {
        const std::string program = (home.path() / entry.path().stem()).string() + ".ai";
        const CliRun r = runCli({"encode", entry.path().string(), program});
        EXPECT_EQ(r.status, 0) << r.err;
        programs.push_back(program);
    }
    std::sort(programs.begin(), programs.end());
}

}  // namespace zentrik::test
