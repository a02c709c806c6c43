// The battle card beside a battle script: it names the seed, every setting,
// the map and each program by its SHA-256, so the battle can be played again;
// it is written only where the script is, and a card that cannot be written
// is told like any file of the battle.

#include <gtest/gtest.h>

#include <filesystem>

#include "core/battle_driver.h"
#include "util/sha256.h"
#include "replay/battle_card.h"
#include "support/game_home.h"

namespace zentrik::test {
namespace {

class BattleCard : public ::testing::Test {
protected:
    BattleCard() {
        files = {home.program("mover.txt", "name Mover\r\ntop:\r\nmove forward\r\ngoto top\r\n"),
                 home.program("turner.txt", "name Turner\r\ntop:\r\nturn left\r\ngoto top\r\n")};
    }
    // A battle whose script goes to `script`.
    void play(Battle& b, const std::filesystem::path& script) {
        home.setUp(b, files, {{"clickLimit", "12"}, {"debugOn", "1"}});
        b.roster.armyOf[1] = 4;
        b.scriptPath = script;
        ASSERT_EQ(startBattle(b), StartOutcome::Completed);
    }

    GameHome home;
    RecordingHost host;
    std::vector<std::string> files;
};

TEST_F(BattleCard, LiesBesideTheScriptAndNamesAllThatMadeTheBattle) {
    Battle b(home.params, host, home.path(), 12345);
    play(b, home.path() / "duel.dat");
    ASSERT_TRUE(b.writeFailures.empty());
    EXPECT_EQ(battleCardPath(home.path() / "duel.dat"), home.path() / "duel.card.json");
    const std::string card = readFile(home.path() / "duel.card.json");
    for (const std::string& part : {
             std::string("\"seed\": \"12345\""),
             std::string("\"seedGiven\": true"),
             std::string("\"reseededFromClock\": false"),
             std::string("\"title\": \"Node Field\""),
             std::string("\"file\": \"Node Field.map\""),
             std::string("\"clickLimit\": 12"),
             std::string("\"debugOn\": 1"),
             std::string("\"startFuelText\": \"2500\""),
             "{\"slot\": 1, \"file\": " + std::string("\"") + files[0] + "\", \"army\": 1, \"sha256\": \"" +
                 sha256Hex(readFile(files[0])) + "\"}",
             "{\"slot\": 2, \"file\": " + std::string("\"") + files[1] + "\", \"army\": 4, \"sha256\": \"" +
                 sha256Hex(readFile(files[1])) + "\"}",
         })
        EXPECT_NE(card.find(part), std::string::npos) << part << "\n" << card;
    EXPECT_EQ(card.find("\"slot\": 3"), std::string::npos);
    // The same battle again: the same card.
    Battle again(home.params, host, home.path(), 12345);
    play(again, home.path() / "again.dat");
    EXPECT_EQ(readFile(home.path() / "again.card.json"), card);
}

TEST_F(BattleCard, IsWrittenOnlyWhereTheScriptIs) {
    Battle b(home.params, host, home.path(), 1);
    home.setUp(b, files);
    b.scriptTarget = ScriptTarget::Memory;
    ASSERT_EQ(startBattle(b), StartOutcome::Completed);
    EXPECT_FALSE(std::filesystem::exists(home.path() / "3DBattle.card.json"));
}

TEST_F(BattleCard, ThatCannotBeWrittenIsToldAndTheScriptStays) {
    std::filesystem::create_directory(home.path() / "duel.card.json");
    Battle b(home.params, host, home.path(), 1);
    play(b, home.path() / "duel.dat");
    ASSERT_EQ(b.writeFailures.size(), 1u);
    EXPECT_NE(b.writeFailures[0].find("duel.card.json"), std::string::npos) << b.writeFailures[0];
    EXPECT_NE(readFile(home.path() / "duel.dat").find("[BATTLE]"), std::string::npos);
}

}  // namespace
}  // namespace zentrik::test
