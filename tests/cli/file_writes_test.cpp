// What the battle writes (its script, the last battle's copy, the trace and
// the results), tried as a hostile player would: killed battles, two battles
// on one path, full disks, missing and wrong places, the longest names and
// links planted where the game writes. Each file is whole, old or new, and
// every failed write is said and makes the run fail.

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>

#include "language/ai_file.h"
#include "support/cli_run.h"
#include "support/test_battle.h"

namespace zentrik::test {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> namesIn(const fs::path& directory) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(directory)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Starts zentrik-cli without a shell between (so it hears every signal), its output thrown away.
pid_t startCli(const std::vector<std::string>& args) {
    std::vector<std::string> argv{ZENTRIK_CLI};
    argv.insert(argv.end(), args.begin(), args.end());
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int null = ::open("/dev/null", O_RDWR);
        ::dup2(null, 1);
        ::dup2(null, 2);
        std::vector<char*> raw;
        for (std::string& a : argv) raw.push_back(a.data());
        raw.push_back(nullptr);
        ::execv(raw[0], raw.data());
        ::_exit(127);
    }
    return pid;
}

int waitFor(pid_t pid) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    return status;
}

class FileWrites : public ::testing::Test {
protected:
    TempDir home;
    void SetUp() override {
        fs::copy(ZENTRIK_GAME_DIR, home.path(), fs::copy_options::recursive);
        program("walker.ai", "name Walker\r\nstart:\r\nmove forward\r\nturn right\r\ngoto start\r\n");
        program("sitter.ai", "name Sitter\r\nloop:\r\ngoto loop\r\n");
    }
    std::string program(const std::string& name, const std::string& text) {
        return home.write(name, currentLayoutBytes(text)).string();
    }
    std::string at(const std::string& name) { return (home.path() / name).string(); }
    std::vector<std::string> battleArgs(const std::string& seed, std::vector<std::string> more) {
        std::vector<std::string> args{"battle", "--home", home.path().string(), "--seed", seed, "--set", "clickLimit=40"};
        args.insert(args.end(), more.begin(), more.end());
        args.push_back(at("walker.ai"));
        args.push_back(at("sitter.ai"));
        return args;
    }
    CliRun battle(const std::string& seed, std::vector<std::string> more = {}, const std::string& shellBefore = "") {
        return runCli(battleArgs(seed, std::move(more)), shellBefore);
    }
    // A battle of ten units that stand still until their fuel runs out: long enough to be stopped halfway.
    pid_t startLongBattle(const std::string& script) {
        std::vector<std::string> args{"battle", "--home", home.path().string(), "--seed", "3", "--set", "startFuel=9999",
                                      "--set", "clickLimit=32767", "--script", script};
        for (int n = 0; n < 10; ++n) args.push_back(at("sitter.ai"));
        return startCli(args);
    }
};

TEST_F(FileWrites, AFailedWriteIsSaidAndFailsTheRunWhileTheResultsStillPrint) {
    fs::create_directory(home.path() / "folder");
    struct Case {
        const char* what;
        std::vector<std::string> options;
        std::string shellBefore;
        std::string file, reason;  // what stderr must name
    };
    const Case cases[] = {
        {"script into a directory", {"--script", at("folder")}, "", at("folder"), "Is a directory"},
        {"script into a missing directory", {"--script", at("none/s.dat")}, "", at("none/s.dat"), "No such file or directory"},
        {"trace into a directory", {"--trace", at("folder")}, "", at("folder"), "Is a directory"},
        {"results into a missing directory", {"--json", at("none/r.json")}, "", at("none/r.json"), "No such file or directory"},
        // A full disk: writing stops at a few kilobytes, the size the system lets the run write.
        {"script onto a full disk", {"--script", at("full.dat")}, "trap '' XFSZ; ulimit -f 8;", at("full.dat"), "File too large"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const CliRun r = battle("1", c.options, c.shellBefore);
        EXPECT_EQ(r.status, 1);
        EXPECT_NE(r.err.find(c.file), std::string::npos) << r.err;
        EXPECT_NE(r.err.find(c.reason), std::string::npos) << r.err;
        EXPECT_NE(r.out.find("Battle Results:\r\n"), std::string::npos);
    }
    EXPECT_EQ(namesIn(home.path() / "folder"), std::vector<std::string>{});
}

TEST_F(FileWrites, AFullDiskLeavesThePreviousScriptAndRecordingWhole) {
    ASSERT_EQ(battle("1").status, 0);
    const std::string script = readFile(at("3DBattle.dat")), recording = readFile(at("Last Battle Completed.r3d"));
    const std::vector<std::string> before = namesIn(home.path());
    const CliRun r = battle("2", {"--set", "clickLimit=400"}, "trap '' XFSZ; ulimit -f 8;");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find(at("3DBattle.dat") + ": File too large"), std::string::npos) << r.err;
    EXPECT_EQ(readFile(at("3DBattle.dat")), script);
    EXPECT_EQ(readFile(at("Last Battle Completed.r3d")), recording);
    EXPECT_EQ(namesIn(home.path()), before);
}

TEST_F(FileWrites, TheLongestNameTheSystemTakesIsWritable) {
    const std::string longest(255, 'n');
    fs::create_directory(home.path() / "s");
    fs::create_directory(home.path() / "t");
    fs::create_directory(home.path() / "j");
    const CliRun r = battle("1", {"--script", at("s/" + longest), "--trace", at("t/" + longest), "--json", at("j/" + longest)});
    // The script's card needs a longer name than the system takes: it alone is missing, and said so.
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_NE(r.err.find(at("s/" + longest + ".card.json") + ": File name too long"), std::string::npos) << r.err;
    for (const char* folder : {"s", "t", "j"}) EXPECT_EQ(namesIn(home.path() / folder), std::vector<std::string>{longest});
    EXPECT_TRUE(readFile(at("s/" + longest)).starts_with("3D Battle Script File\r\n"));
}

TEST_F(FileWrites, ALinkPlantedWhereTheGameWritesIsReplacedNotWrittenThrough) {
    TempDir elsewhere;
    const fs::path victim = elsewhere.write("precious.txt", "keep me\r\n");
    for (const char* name : {"3DBattle.dat", "Last Battle Completed.r3d", "trace.txt"})
        fs::create_symlink(victim, home.path() / name);
    const CliRun r = battle("1", {"--trace", at("trace.txt")});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(readFile(victim), "keep me\r\n");
    for (const char* name : {"3DBattle.dat", "Last Battle Completed.r3d", "trace.txt"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(home.path() / name)));
    }
    EXPECT_TRUE(readFile(at("3DBattle.dat")).starts_with("3D Battle Script File\r\n"));
}

TEST_F(FileWrites, ABattleStoppedHalfwayLeavesThePreviousScriptWhole) {
    ASSERT_EQ(battle("1", {"--script", at("kept.dat")}).status, 0);
    const std::string kept = readFile(at("kept.dat"));
    const std::vector<std::string> before = namesIn(home.path());
    for (const int signal : {SIGKILL, SIGTERM, SIGINT}) {
        SCOPED_TRACE(strsignal(signal));
        const pid_t pid = startLongBattle(at("kept.dat"));
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));  // well into its script
        ::kill(pid, signal);
        const int status = waitFor(pid);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the battle ended before it was stopped";
        EXPECT_EQ(readFile(at("kept.dat")), kept);
        EXPECT_EQ(namesIn(home.path()), before);
    }
}

TEST_F(FileWrites, TwoBattlesWritingOneScriptLeaveOneOfThemWhole) {
    // A long battle and a short one started together: written in place, the
    // short one's script would end up followed by the tail of the long one's.
    auto with = [&](const char* clicks, std::string path) {
        return std::vector<std::string>{"--set", std::string("clickLimit=") + clicks, "--script", std::move(path)};
    };
    ASSERT_EQ(battle("1", with("3000", at("long.dat"))).status, 0);
    ASSERT_EQ(battle("2", with("1000", at("short.dat"))).status, 0);
    const std::string longer = readFile(at("long.dat")), shorter = readFile(at("short.dat"));
    const pid_t first = startCli(battleArgs("1", with("3000", at("both.dat"))));
    const pid_t second = startCli(battleArgs("2", with("1000", at("both.dat"))));
    EXPECT_EQ(waitFor(first), 0);
    EXPECT_EQ(waitFor(second), 0);
    const std::string both = readFile(at("both.dat"));
    EXPECT_TRUE(both == longer || both == shorter) << "a script mixed from two battles, " << both.size() << " bytes";
}

}  // namespace
}  // namespace zentrik::test
