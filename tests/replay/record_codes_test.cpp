// The vocabulary of the battle script: every record a real battle writes has
// a name in it, so a replay that goes by the names (the web page of a battle)
// misses nothing the battle said.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "replay/record_codes.h"
#include "replay/script_reader.h"
#include "support/cli_run.h"
#include "support/game_home.h"

namespace zentrik::test {
namespace {

// The CR LF text a player's editor saves.
std::string withCrLf(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\n') out += '\r';
        if (c != '\r') out += c;
    }
    return out;
}

TEST(RecordCodes, NamesAndCodesAreEachUsedOnce) {
    std::set<std::string> names, codes;
    for (const record::NamedCode& c : record::kNamedCodes) {
        EXPECT_TRUE(names.insert(std::string(c.name)).second) << c.name;
        EXPECT_TRUE(codes.insert(std::string{c.code.type, c.code.action}).second) << c.name;
    }
}

TEST(RecordCodes, EveryRecordABattleWritesHasAName) {
    GameHome home;
    std::vector<std::string> args = {"battle", "--home", home.path().string(), "--map", "Ten Gates", "--seed", "4",
                                     "--set", "clickLimit=800", "--script", home.at("battle.dat")};
    for (const char* bot : {"hunter", "sniper", "minelayer", "cloaked_raider", "tactician", "team_scout", "team_tanker",
                            "hive_commander", "node_camper", "flag_collector"})
        args.push_back(home.program(std::string(bot) + ".ai", withCrLf(readFile(std::string(ZENTRIK_BOTS_DIR) + "/" + bot + ".txt"))));
    const CliRun run = runCli(args);
    ASSERT_EQ(run.status, 0) << run.err;
    const BattleScript script = readBattleScript(readFile(home.at("battle.dat")));
    ASSERT_TRUE(script.complete) << script.error;
    std::set<std::string> seen;
    std::string unnamed;
    for (const ScriptEvent& e : script.events) {
        const record::Code code{e.type, e.action};
        seen.insert(std::string{e.type, e.action});
        bool named = false;
        for (const record::NamedCode& c : record::kNamedCodes) named = named || c.code == code;
        if (!named) unnamed += std::string{' ', e.type, e.action};
    }
    EXPECT_EQ(unnamed, "");
    // A battle with something of everything: not only moves and click marks.
    EXPECT_GT(seen.size(), 20u);
}

}  // namespace
}  // namespace zentrik::test
