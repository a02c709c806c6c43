// Text files a player writes with any editor: CR LF, LF or lone CR line ends,
// with or without a UTF-8 byte-order mark, read the same; a parameter file
// that is empty or UTF-16 is refused at start naming the file, and parameters
// that leave nothing to end a battle are said instead of a battle without end.

#include <gtest/gtest.h>

#include <regex>

#include "support/cli_run.h"
#include "support/game_home.h"

namespace zentrik::test {
namespace {

std::string withLineEnds(const std::string& crLfText, const std::string& lineEnd) {
    return std::regex_replace(crLfText, std::regex("\r\n"), lineEnd);
}

const std::string kBom = "\xEF\xBB\xBF";

class TextFiles : public ::testing::Test {
protected:
    GameHome home;
    std::string walker, sitter;
    void SetUp() override {
        walker = home.program("walker.ai", "name Walker\r\nstart:\r\nmove forward\r\nturn right\r\ngoto start\r\n");
        sitter = home.program("sitter.ai", "name Sitter\r\nl:\r\ngoto l\r\n");
    }
    CliRun battle(std::vector<std::string> more) {
        std::vector<std::string> args{"battle", "--home", home.path().string(), "--seed", "4"};
        args.insert(args.end(), more.begin(), more.end());
        return runCli(args);
    }
};

TEST_F(TextFiles, EveryLineEndAndAByteOrderMarkReadTheSame) {
    const std::string plain = "name Walker\r\nstart:\r\nmove forward\r\nturn right\r\ngoto start\r\n";
    const std::string map = readFile(home.at("Open Field.map"));
    const std::string blob = readFile(home.at("blob.dat"));
    const CliRun reference = battle({"--map-file", home.at("Open Field.map"), "--set", "clickLimit=60", walker, sitter});
    ASSERT_EQ(reference.status, 0) << reference.err;
    for (const std::string& form : {std::string("\n"), std::string("\r"), kBom + "\r\n", kBom + "\r"}) {
        const std::string lineEnd = form.substr(form.starts_with(kBom) ? kBom.size() : 0);
        const std::string mark = form.starts_with(kBom) ? kBom : "";
        SCOPED_TRACE((mark.empty() ? "" : "mark, ") + std::string(lineEnd == "\r" ? "CR" : lineEnd == "\n" ? "LF" : "CR LF"));

        // A program as plain text: encoded and verified line by line.
        const std::string text = home.write("walker.txt", mark + withLineEnds(plain, lineEnd));
        ASSERT_EQ(runCli({"encode", text, home.at("walker2.ai")}).status, 0);
        EXPECT_EQ(runCli({"decode", home.at("walker2.ai")}).out, plain + "\r\n");  // Save adds a line end
        EXPECT_EQ(runCli({"verify", text}).status, 0);

        // A map, its checksum and the battle on it; the parameter file.
        const std::string mapFile = home.write("odd.map", mark + withLineEnds(map, lineEnd));
        const CliRun sum = runCli({"map-checksum", mapFile});
        EXPECT_EQ(sum.out, runCli({"map-checksum", home.at("Open Field.map")}).out);
        home.write("blob.dat", mark + withLineEnds(blob, lineEnd));
        const CliRun odd = battle({"--map-file", mapFile, "--set", "clickLimit=60", walker, sitter});
        home.write("blob.dat", blob);
        EXPECT_EQ(odd.status, 0) << odd.err;
        EXPECT_EQ(odd.out, reference.out);

        // A tournament list.
        const std::string list = home.write("list.dat", mark + withLineEnds("walker.ai\r\nsitter.ai\r\n", lineEnd));
        const CliRun tournament = runCli({"tournament", "--home", home.path().string(), "--seed", "1", "--set",
                                          "clickLimit=30", "--group", "2", list});
        EXPECT_EQ(tournament.status, 0) << tournament.err;
        EXPECT_NE(tournament.out.find("\r\nTournament battle 1\r\n"), std::string::npos) << tournament.out;
    }
}

TEST_F(TextFiles, AParameterFileThatIsNoTableIsRefusedAtStart) {
    struct Case {
        const char* what;
        std::string blob;
        std::string err;
    };
    const Case cases[] = {
        {"empty", "", "blob.dat: the parameter file is empty"},
        {"blank lines", "\r\n  \r\n", "blob.dat: the parameter file is empty"},
        {"UTF-16", std::string("\xFF\xFE" "a\0b\0", 6), "blob.dat, line 1: the parameter file is saved as UTF-16"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        home.write("blob.dat", c.blob);
        const CliRun r = battle({"--set", "clickLimit=30", sitter});
        EXPECT_EQ(r.status, 1);
        EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
    }
}

TEST_F(TextFiles, ParametersThatLeaveNothingToEndABattleAreSaid) {
    // The shipped parameters without their ten-click upkeep and their click limit.
    std::string blob = readFile(home.at("blob.dat"));
    blob = std::regex_replace(blob, std::regex("[^\n]* (f4|m2) [^\n]*\n"), "");
    home.write("blob.dat", blob);
    const CliRun endless = battle({sitter, sitter});
    EXPECT_EQ(endless.status, 1);
    EXPECT_NE(endless.err.find("Nothing would end this battle"), std::string::npos) << endless.err;
    EXPECT_EQ(endless.out, "");
    EXPECT_EQ(battle({"--set", "clickLimit=30", sitter, sitter}).status, 0);
    EXPECT_EQ(battle({"--set", "endWhenNoMovement=1", "--set", "clickLimit=0", sitter, sitter}).status, 0);
}

}  // namespace
}  // namespace zentrik::test
