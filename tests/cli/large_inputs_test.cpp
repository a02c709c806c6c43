// Inputs far larger than any a player writes end in bounded memory: a program
// file is read piece by piece whatever its size, and a slice of a huge league
// lists only its own games.

#include <gtest/gtest.h>

#include <algorithm>

#include "language/ai_file.h"
#include "support/cli_run.h"
#include "support/game_home.h"

namespace zentrik::test {
namespace {

// The sanitizers keep freed memory for a while; the figures here are the runner's own.
const std::string kOwnMemory = "export ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}quarantine_size_mb=0\";";

TEST(LargeInputs, AProgramFileIsNeverHeldWhole) {
    GameHome home;
    const std::string small = home.program("small.ai", "name Small\r\nl:\r\nmove forward\r\ngoto l\r\n");
    std::string text = "name Huge\r\n";
    while (text.size() < (12u << 20)) text += "scan forward\r\nif scan found enemy then fire weapon\r\nmove forward\r\n";
    const std::string huge = home.write("huge.ai", currentLayoutBytes(text));
    const long fileKb = static_cast<long>(std::filesystem::file_size(huge) / 1024);
    for (const std::string& command : {std::string("verify"), std::string("battle")}) {
        SCOPED_TRACE(command);
        auto run = [&](const std::string& program) {
            std::vector<std::string> args{command};
            if (command == "battle")
                args.insert(args.end(), {"--home", home.path().string(), "--seed", "1", "--set", "clickLimit=20"});
            args.push_back(program);
            return runCli(args, kOwnMemory, true);
        };
        const CliRun base = run(small), large = run(huge);
        EXPECT_EQ(large.status, 0) << large.err;
        EXPECT_GT(base.peakKb, 0);
        // Holding the file even once would take its whole size on top of the small program's run.
        EXPECT_LT(large.peakKb, base.peakKb + fileKb / 2) << "file " << fileKb << " kB";
    }
}

TEST(LargeInputs, ALeagueSliceListsOnlyItsOwnGames) {
    GameHome home;
    std::vector<std::string> args{"league", "--home", home.path().string(), "--group", "5", "--seeds", "1048576",
                                  "--shard", "1/1048576", "--set", "clickLimit=1", "--jobs", "2"};
    for (int n = 0; n < 10; ++n)
        args.push_back(home.program("p" + std::to_string(n) + ".ai", "name P" + std::to_string(n) + "\r\nl:\r\ngoto l\r\n"));
    // 252 groups of five out of ten, on one map with 1,048,576 seeds: the slice holds one game of each group.
    const CliRun slice = runCli(args, kOwnMemory, true);
    ASSERT_EQ(slice.status, 0) << slice.err;
    EXPECT_EQ(std::count(slice.out.begin(), slice.out.end(), '\n'), 1 + 252);
    EXPECT_NE(slice.out.find("264241152"), std::string::npos) << slice.out.substr(0, 300);  // the whole league's games
    EXPECT_LT(slice.peakKb, 512L * 1024);
}

}  // namespace
}  // namespace zentrik::test
