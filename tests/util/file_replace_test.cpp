#include "util/file_replace.h"

#include <gtest/gtest.h>
#include <grp.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "util/file_copy.h"
#include "support/test_battle.h"

namespace zentrik {
namespace {

using namespace std::string_literals;

// The names in a directory, so a test can see that no temporary file stayed behind.
std::vector<std::string> namesIn(const std::filesystem::path& directory) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(directory)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

const std::string kOld = "old bytes\r\n\0kept whole\r\n"s;
const std::string kNew = "new\0bytes\r\n"s;

TEST(FileReplace, ReplacesTheWholeFileAndLeavesNothingElseBehind) {
    test::TempDir dir;
    const std::filesystem::path file = dir.write("duel.ai", kOld + kOld);
    const auto kPrivate = std::filesystem::perms::owner_read | std::filesystem::perms::owner_write;
    std::filesystem::permissions(file, kPrivate);
    EXPECT_EQ(replaceFile(file, kNew), std::nullopt);
    EXPECT_EQ(test::readFile(file), kNew);
    EXPECT_EQ(std::filesystem::status(file).permissions(), kPrivate);

    const std::filesystem::path source = dir.write("Last Battle Completed.r3d", kNew + "copy");
    EXPECT_EQ(copyFileOver(source, file), std::nullopt);
    EXPECT_EQ(test::readFile(file), kNew + "copy");
    EXPECT_EQ(namesIn(dir.path()), (std::vector<std::string>{"Last Battle Completed.r3d", "duel.ai"}));
}

// Each way a write can fail: it says why, the old file keeps every byte, and no temporary file stays.
struct FailedWrite {
    const char* what;
    std::function<std::optional<std::string>(const test::TempDir&, const std::filesystem::path& oldFile)> write;
};

class FileReplaceFailure : public ::testing::TestWithParam<FailedWrite> {};

TEST_P(FileReplaceFailure, LeavesTheOldFileWhole) {
    test::TempDir dir;
    const std::filesystem::path oldFile = dir.write("keep.scn", kOld);
    const std::vector<std::string> before = namesIn(dir.path());
    const std::optional<std::string> failure = GetParam().write(dir, oldFile);
    EXPECT_TRUE(failure.has_value());
    EXPECT_EQ(test::readFile(oldFile), kOld);
    EXPECT_EQ(namesIn(dir.path()), before);
}

INSTANTIATE_TEST_SUITE_P(
    Writes, FileReplaceFailure,
    ::testing::Values(
        // A NUL would cut the name short at "keep.scn" and write straight into that file.
        FailedWrite{"NameWithANul",
                    [](const test::TempDir&, const std::filesystem::path& old) {
                        return replaceFile(old.string() + "\0.scn"s, kNew);
                    }},
        FailedWrite{"CopyToANameWithANul",
                    [](const test::TempDir& d, const std::filesystem::path& old) {
                        return copyFileOver(d.path() / "keep.scn", old.string() + "\0.r3d"s);
                    }},
        FailedWrite{"MissingSource",
                    [](const test::TempDir& d, const std::filesystem::path& old) {
                        return copyFileOver(d.path() / "none.r3d", old);
                    }},
        FailedWrite{"SourceIsADirectory",
                    [](const test::TempDir& d, const std::filesystem::path& old) {
                        return copyFileOver(d.path(), old);
                    }},
        FailedWrite{"DirectoryInTheWay",
                    [](const test::TempDir& d, const std::filesystem::path&) {
                        // The directory (holding the old file) is the target: it stays with its content.
                        return replaceFile(d.path(), kNew);
                    }}),
    [](const ::testing::TestParamInfo<FailedWrite>& failed) { return std::string(failed.param.what); });

TEST(FileReplace, ANameAsLongAsTheSystemTakesAndALinkInItsPlace) {
    test::TempDir dir, elsewhere;
    const std::filesystem::path longest = dir.path() / std::string(255, 'n');
    EXPECT_EQ(replaceFile(longest, kNew), std::nullopt);
    EXPECT_EQ(test::readFile(longest), kNew);

    // A link planted where the game writes is replaced; what it pointed to stays as it was.
    const std::filesystem::path victim = elsewhere.write("precious", kOld);
    std::filesystem::create_symlink(victim, dir.path() / "3DBattle.dat");
    EXPECT_EQ(replaceFile(dir.path() / "3DBattle.dat", kNew), std::nullopt);
    EXPECT_EQ(test::readFile(victim), kOld);
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(dir.path() / "3DBattle.dat")));
    EXPECT_EQ(namesIn(dir.path()), (std::vector<std::string>{"3DBattle.dat", std::string(255, 'n')}));
}

// A replacement written in pieces, as a battle writes its script: until it
// is committed nothing of it shows, and one never committed leaves no trace.
TEST(FileReplace, PiecesShowOnlyWhenCommittedAndTwoWritersLeaveOneWholeFile) {
    test::TempDir dir;
    const std::filesystem::path file = dir.write("3DBattle.dat", kOld);
    {
        FileReplacement stopped(file);
        EXPECT_TRUE(stopped.write(kNew));
        EXPECT_EQ(test::readFile(file), kOld);
    }
    EXPECT_EQ(test::readFile(file), kOld);
    EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"3DBattle.dat"});

    FileReplacement first(file), second(file);
    for (int piece = 0; piece < 3; ++piece) {
        first.write("first " + std::to_string(piece) + "\r\n");
        second.write("second " + std::to_string(piece) + "\r\n");
    }
    EXPECT_EQ(first.commit(), std::nullopt);
    EXPECT_EQ(second.commit(), std::nullopt);
    EXPECT_EQ(test::readFile(file), "second 0\r\nsecond 1\r\nsecond 2\r\n");
    EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"3DBattle.dat"});
}

// Runs `attempt` as a user who cannot write in a read-only directory. The super-user writes
// anywhere, so when the tests run as root the attempt runs in a child process that first
// hands `directory` to the unprivileged user "nobody" and then becomes that user. Gives
// whether the attempt held, or nothing when there is no such user to become.
std::optional<bool> asUnprivilegedUser(const std::filesystem::path& directory, const std::function<bool()>& attempt) {
    if (::geteuid() != 0) return attempt();
    const passwd* nobody = ::getpwnam("nobody");
    if (nobody == nullptr || nobody->pw_uid == 0) return std::nullopt;
    for (const auto& entry : std::filesystem::directory_iterator(directory))
        if (::chown(entry.path().c_str(), nobody->pw_uid, nobody->pw_gid) != 0) return false;
    if (::chown(directory.c_str(), nobody->pw_uid, nobody->pw_gid) != 0) return false;
    const pid_t child = ::fork();
    if (child < 0) return false;
    if (child == 0) {
        const bool dropped = ::setgroups(0, nullptr) == 0 && ::setresgid(nobody->pw_gid, nobody->pw_gid, nobody->pw_gid) == 0 &&
                             ::setresuid(nobody->pw_uid, nobody->pw_uid, nobody->pw_uid) == 0;
        ::_exit(dropped && attempt() ? 0 : 1);
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST(FileReplace, ReadOnlyDirectoryLeavesTheOldFileWhole) {
    test::TempDir dir;
    const std::filesystem::path oldFile = dir.write("keep.scn", kOld);
    const std::filesystem::path source = dir.write("source.r3d", kNew);
    std::filesystem::permissions(dir.path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    const std::optional<bool> bothRefused = asUnprivilegedUser(dir.path(), [&] {
        return replaceFile(oldFile, kNew).has_value() && copyFileOver(source, oldFile).has_value();
    });
    std::filesystem::permissions(dir.path(), std::filesystem::perms::owner_all);
    if (!bothRefused.has_value()) GTEST_SKIP() << "no unprivileged user to try a read-only directory with";
    EXPECT_TRUE(*bothRefused);
    EXPECT_EQ(test::readFile(oldFile), kOld);
    EXPECT_EQ(namesIn(dir.path()), (std::vector<std::string>{"keep.scn", "source.r3d"}));
}

}  // namespace
}  // namespace zentrik
