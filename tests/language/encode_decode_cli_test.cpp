// The encode and decode commands of zentrik-cli, run as a player runs them.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "language/ai_file.h"
#include "support/cli_run.h"
#include "support/test_battle.h"

namespace zentrik {
namespace {

class EncodeDecodeCli : public ::testing::Test {
protected:
    test::TempDir work;     // the player's files

    test::CliRun run(const std::vector<std::string>& args) { return test::runCli(args); }
    // Builds paths inside the temporary directory, so every command works on the player's files
    // there.
    std::string path(const std::string& name) { return (work.path() / name).string(); }
};

TEST_F(EncodeDecodeCli, DecodeShowsWhatEncodeSaved) {
    // The plain text mixes bare LF and CRLF line ends; decode shows every line ended by CRLF, as
    // editorText has.
    const std::string plain = "name Echo\nmove forward\r\n  fire\n";
    const std::string editorText = "name Echo\r\nmove forward\r\n  fire\r\n";
    work.write("echo.txt", plain);
    struct Case {
        std::vector<std::string> encode;
        std::string shown;  // the text plus the Save's line end; legacy stores one more
    };
    const std::vector<Case> cases = {
        {{"encode", path("echo.txt"), path("echo.ai")}, editorText + "\r\n"},
        {{"encode", "--legacy", path("echo.txt"), path("echo.ai")}, editorText + "\r\n\r\n"},
    };
    for (const Case& c : cases) {
        const test::CliRun encoded = run(c.encode);
        EXPECT_EQ(encoded.status, 0) << encoded.err;
        const test::CliRun decoded = run({"decode", path("echo.ai")});
        EXPECT_EQ(decoded.status, 0) << decoded.err;
        EXPECT_EQ(decoded.out, c.shown);
        // Only the source and the .ai file should remain; a leftover temporary would make three.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(work.path()), {}), 2) << "no temporary left";
    }
    run(cases[0].encode);
    // The default encode writes exactly currentLayoutBytes of the shown text.
    EXPECT_EQ(test::readFile(path("echo.ai")), currentLayoutBytes(editorText + "\r\n")) << "what Save writes";
}

TEST_F(EncodeDecodeCli, ProtectedFileNeedsItsPassword) {
    // The password line protects the file; decoding needs that word, which matches regardless of
    // capitals ("open sesame" opens "Open Sesame").
    work.write("locked.txt", "password Open Sesame\nmove\n");
    ASSERT_EQ(run({"encode", path("locked.txt"), path("locked.ai")}).status, 0);
    const test::CliRun refused = run({"decode", path("locked.ai")});
    // A refusal gives status 1, nothing on standard output and its message on standard error.
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.out, "");
    EXPECT_EQ(refused.err, "Access denied...\n");
    EXPECT_EQ(run({"decode", "--password", "open sesame", path("locked.ai")}).status, 0);
    EXPECT_EQ(run({"decode", "--password", "wrong", path("locked.ai")}).status, 1);
}

TEST_F(EncodeDecodeCli, FailuresAndBadCommandLines) {
    const test::CliRun missing = run({"decode", path("none.ai")});
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err, "Error loading file...\n");
    work.write("p.txt", "move\n");
    EXPECT_EQ(run({"encode", path("none.txt"), path("out.ai")}).status, 1);
    EXPECT_EQ(run({"encode", path("p.txt"), path("no/such/dir/out.ai")}).status, 1);
    // Only p.txt remains: a missing source and a missing directory each fail without writing
    // anything.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(work.path()), {}), 1) << "nothing written";

    // Each entry has too few or too many paths, an unknown option, or --password with no value;
    // all of them must give status 2 and usage text.
    const std::vector<std::vector<std::string>> bad = {
        {"encode"},
        {"encode", path("p.txt")},
        {"encode", "--bogus", path("p.txt"), path("out.ai")},
        {"encode", path("p.txt"), path("out.ai"), path("more.ai")},
        {"decode"},
        {"decode", "--password"},
        {"decode", path("a.ai"), path("b.ai")},
        {"decode", "--secret", "x", path("a.ai")},
    };
    for (const auto& args : bad) {
        const test::CliRun r = run(args);
        EXPECT_EQ(r.status, 2) << args[0] << " " << args.size();
        EXPECT_NE(r.err.find("usage"), std::string::npos);
    }
}

}  // namespace
}  // namespace zentrik
