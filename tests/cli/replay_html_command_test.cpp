// zentrik-cli replay-html, run as a player runs it: a battle fought by the
// runner becomes a page; what cannot be made into one is refused.

#include <gtest/gtest.h>

#include "support/cli_run.h"
#include "support/game_home.h"

namespace zentrik::test {
namespace {

// The battle writes its script through --script, and replay-html turns that script into a page.
// The title's ampersand must come out escaped inside the title element.
TEST(ReplayHtmlCommand, MakesThePageOfABattleTheRunnerFought) {
    GameHome home;
    home.program("Pilot.ai", "name Pilot\r\nl:\r\nmove forward\r\nturn right\r\ngoto l\r\n");
    home.program("Scout.ai", "name Scout\r\nl:\r\nfire weapon\r\ngoto l\r\n");
    const std::string script = home.at("duel.dat");
    const CliRun battle = runCli({"battle", "--home", home.path().string(), "--seed", "2", "--map", GameHome::kNodeMap,
                                  "--set", "clickLimit=30", "--script", script, home.at("Pilot.ai"), home.at("Scout.ai")});
    ASSERT_EQ(battle.status, 0) << battle.err;
    const CliRun made = runCli({"replay-html", script, home.at("duel.html"), "--title", "Pilot & Scout"});
    ASSERT_EQ(made.status, 0) << made.err;
    // A successful run prints nothing on either stream.
    EXPECT_EQ(made.out, "");
    EXPECT_EQ(made.err, "");
    EXPECT_NE(readFile(home.at("duel.html")).find("<title>Pilot &amp; Scout</title>"), std::string::npos);
}

TEST(ReplayHtmlCommand, RefusalsAndBadCommandLines) {
    GameHome home;
    const std::string junk = home.write("junk.dat", "not a battle\r\n");
    const std::string page = home.at("out.html");
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string err;
    };
    // Wrong counts of positional arguments, --title with no value and unknown options are usage
    // errors, status 2. A script that cannot be read, or text that is not a battle script, fails
    // with status 1.
    const std::vector<Case> cases = {
        {{"replay-html"}, 2, "usage"},
        {{"replay-html", junk}, 2, "usage"},
        {{"replay-html", junk, page, "extra"}, 2, "usage"},
        {{"replay-html", junk, page, "--title"}, 2, "usage"},
        {{"replay-html", junk, page, "--colour", "red"}, 2, "usage"},
        {{"replay-html", home.at("missing.dat"), page}, 1, "cannot be read"},
        {{"replay-html", junk, page}, 1, "not a battle script"},
    };
    for (const Case& c : cases) {
        const CliRun run = runCli(c.args);
        EXPECT_EQ(run.status, c.status) << c.args.size() << ' ' << run.err;
        EXPECT_NE(run.err.find(c.err), std::string::npos) << run.err;
        // Checked after every case: no refused run may create the page, not even a partial one.
        EXPECT_FALSE(std::filesystem::exists(page));
    }
}

}  // namespace
}  // namespace zentrik::test
