// Playing a battle again from its card: the same script, narrative, trace and
// card come out, byte for byte, whatever the map, seed, armies and statement
// cycle; a card that is broken, or whose map or programs are missing or have
// changed, is refused with each of them named.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "core/battle_driver.h"
#include "data/game_files.h"
#include "data/load_list.h"
#include "replay/battle_card.h"
#include "replay/battle_from_card.h"
#include "support/game_home.h"

namespace zentrik::test {
namespace {

// The sample programs of bots/ as program files of `home`, in file-name order.
std::vector<std::string> samplePrograms(const GameHome& home) {
    // Every entry of ZENTRIK_BOTS_DIR is gathered and the paths are sorted, because
    // directory_iterator gives no fixed order and the rows below take only the first `programs`
    // entries, so an unsorted list could pick different samples on different machines.
    std::vector<std::filesystem::path> texts;
    for (const auto& entry : std::filesystem::directory_iterator(ZENTRIK_BOTS_DIR)) texts.push_back(entry.path());
    std::sort(texts.begin(), texts.end());
    std::vector<std::string> files;
    for (const std::filesystem::path& text : texts) {
        std::string lines;
        // Each '\n' is widened to "\r\n", the line ending the other test programs here are written
        // with, before the text is stored as a program file.
        for (char c : readFile(text)) lines += c == '\n' ? std::string("\r\n") : std::string(1, c);
        // The copy keeps the sample's stem with ".ai" on it, so "hunter.txt" becomes "hunter.ai";
        // home.program gives back the path string that goes into the roster.
        files.push_back(home.program(text.stem().string() + ".ai", lines));
    }
    return files;
}

// One row of the replay test: how the first battle is set up before its card is read back.
struct CardBattle {
    const char* name;
    // It is used as an end iterator over the sorted samples, so it must not be more than their
    // count.
    int programs;  // the first this many samples
    const char* map;  // a map title; empty: the arena the game starts with
    // Setting names with their texts, passed to home.setUp as they stand.
    std::vector<std::pair<std::string, std::string>> sets;
    // One army per roster slot, index 0 being slot 1.
    std::array<int, kRosterSlots> armies = Roster::kDefaultArmies;
    CycleKind cycle = CycleKind::Prepared;
    uint64_t seed = 1;
    std::vector<std::size_t> emptiedSlots = {};  // roster slots left empty between programs
};

// GoogleTest prints a failing parameter through this, so the row's name is shown instead of its
// raw bytes.
void PrintTo(const CardBattle& b, std::ostream* out) { *out << b.name; }

class PlayedFromItsCard : public ::testing::TestWithParam<CardBattle> {};

// The first battle is set up from the row; the second is set up only from the card the first wrote
// beside first.dat, so anything the card fails to keep shows up as a difference.
TEST_P(PlayedFromItsCard, GivesTheSameBattleByteForByte) {
    const CardBattle& c = GetParam();
    GameHome home;
    RecordingHost host;
    const std::vector<std::string> all = samplePrograms(home);
    const std::vector<std::string> files(all.begin(), all.begin() + c.programs);
    Loaded<GameFiles> game = readGameFiles(home.path());
    ASSERT_TRUE(game) << game.error().text();

    Battle first(home.params, host, home.path(), c.seed);
    home.setUp(first, files, c.sets, c.map);
    // c.map is a const char*, so it is wrapped in a std::string to test for the empty title.
    if (std::string(c.map).empty()) first.map = startupMapSelection(game->loadList);
    first.roster.armyOf = c.armies;
    // A cleared file name leaves a gap in the roster; with {2, 5}, slots 2 and 5 of the seven
    // programs stay empty and five programs fight.
    for (const std::size_t slot : c.emptiedSlots) first.roster.rosterFile[slot - 1].clear();
    first.chooseCycle(c.cycle);
    first.scriptPath = home.path() / "first.dat";
    ASSERT_EQ(startBattle(first), StartOutcome::Completed);

    // The card is read against the game files loaded before the battle, whose map and parameter
    // file must hash as the card says.
    Loaded<BattleFromCard> card = battleFromCard(home.path() / "first.card.json", *game);
    ASSERT_TRUE(card) << card.error().text();
    // A card this same build wrote carries no version note.
    EXPECT_EQ(cardVersionNote(*card), std::nullopt);
    // Only the card's setup and seed reach this battle; none of the row's settings, map or armies
    // are passed again.
    Battle again(home.params, host, home.path(), card->setup, card->seed);
    again.scriptPath = home.path() / "again.dat";
    ASSERT_EQ(startBattle(again), StartOutcome::Completed);

    // Script, narrative, trace and card are all compared byte for byte; the new card names the
    // same seed, settings, map and hashes, so it must match the first one as well.
    EXPECT_EQ(readFile(home.path() / "again.dat"), readFile(home.path() / "first.dat"));
    EXPECT_EQ(again.narrative, first.narrative);
    EXPECT_EQ(again.debugOutput.text, first.debugOutput.text);
    EXPECT_EQ(readFile(home.path() / "again.card.json"), readFile(home.path() / "first.card.json"));
    // More than 20 clicks shows the battle ran long enough for the equalities above to mean
    // something.
    EXPECT_GT(again.clickCount, 20);
}

// The second row uses 0xFFFFFFFFFFFFFFFF, the largest uint64_t, to check that the seed survives
// the card whole; the third keeps "0900" and "07" so that setting texts with leading zeros must
// come back as written.
INSTANTIATE_TEST_SUITE_P(
    Battles, PlayedFromItsCard,
    ::testing::Values(
        CardBattle{"FourSamplesOnTheNodeField", 4, GameHome::kNodeMap, {}},
        CardBattle{"TenSamplesLiteralCycleTracedOnTheLotteryField",
                   10,
                   GameHome::kLotteryMap,
                   {{"debugOn", "1"}, {"markedUnit", "3"}, {"clickLimit", "60"}, {"disableIff", "1"}},
                   {5, 5, 1, 1, 2, 2, 3, 3, 4, 4},
                   CycleKind::Literal,
                   0xFFFFFFFFFFFFFFFFULL},
        CardBattle{"ThreeSamplesOnTheStartingArenaWithTheirSettingsTexts",
                   3,
                   "",
                   {{"startFuel", "0900"}, {"startAmmo", "07"}, {"showSettingsInSummary", "1"}, {"clickLimit", "80"}},
                   Roster::kDefaultArmies,
                   CycleKind::Prepared,
                   424242},
        CardBattle{"FiveSamplesWithTwoSlotsOfTheRosterLeftEmpty",
                   7,
                   GameHome::kNodeMap,
                   {},
                   Roster::kDefaultArmies,
                   CycleKind::Prepared,
                   7,
                   {2, 5}}),
    [](const ::testing::TestParamInfo<CardBattle>& row) { return std::string(row.param.name); });

// A played battle's card, and the home and files it was played in, for the
// cases that break or change one of them.
class CardOfABattle : public ::testing::Test {
protected:
    // The battle is played with seed 99, so the card holds "\"seed\": \"99\"", the text the broken
    // cases edit. EXPECT is used because ASSERT cannot stop a constructor.
    CardOfABattle() {
        files = {home.program("mover.txt", "name Mover\r\ntop:\r\nmove forward\r\ngoto top\r\n"),
                 home.program("turner.txt", "name Turner\r\ntop:\r\nturn left\r\ngoto top\r\n")};
        Battle b(home.params, host, home.path(), 99);
        home.setUp(b, files);
        b.scriptPath = home.path() / "duel.dat";
        EXPECT_EQ(startBattle(b), StartOutcome::Completed);
        card = readFile(home.path() / "duel.card.json");
        // The game files are read after the battle, while they still match the card; the tests
        // then change the files on disk, not this copy.
        game = readGameFiles(home.path());
    }
    // The error of the card `text` written beside the battle, from the
    // card's name on, or "" when it plays.
    std::string problemOf(const std::string& text) {
        // The card always gets the same name, so every expected message can begin with
        // "edited.card.json".
        home.write("edited.card.json", text);
        Loaded<BattleFromCard> battle = battleFromCard(home.path() / "edited.card.json", *game);
        // An empty text means the card loaded.
        const std::string told = battle ? std::string() : battle.error().text();
        // (home.path() / "") ends in a separator, so its length cuts "<home>/edited.card.json:
        // ..." down to "edited.card.json: ..."; std::min keeps the cut in range when the text is
        // empty.
        return told.substr(std::min(told.size(), (home.path() / "").string().size()));
    }
    // Only the first match is replaced. A missing target is reported as a failure and the text
    // comes back unchanged, so a case whose edit never applied cannot pass unnoticed.
    std::string replaced(std::string from, const std::string& what, const std::string& with) {
        const std::size_t at = from.find(what);
        EXPECT_NE(at, std::string::npos) << what;
        return at == std::string::npos ? from : from.replace(at, what.size(), with);
    }

    GameHome home;
    RecordingHost host;
    std::vector<std::string> files;
    std::string card;
    Loaded<GameFiles> game = LoadError{};
};

// Each case edits the real card text, so the cases depend on its layout: seed 99, clickLimit 30,
// debugOn 0, and slot 2 with army 2.
TEST_F(CardOfABattle, ThatIsBrokenIsToldWithWhatIsWrong) {
    struct Case {
        const char* what;
        std::string text;
        const char* told;
    };
    // "seed too large" is 2^64, one more than a uint64_t can hold. The edits that remove a setting
    // take its trailing comma too, so the JSON stays valid and the message concerns the setting,
    // not the syntax.
    const Case cases[] = {
        {"empty", "", "edited.card.json: not a battle card"},
        {"cut short", card.substr(0, card.size() / 2), "edited.card.json: not a battle card"},
        {"not an object", "[1, 2]", "edited.card.json: not a battle card"},
        {"seed not a number", replaced(card, "\"seed\": \"99\"", "\"seed\": \"9x\""),
         "edited.card.json: not a battle card"},
        {"seed too large", replaced(card, "\"seed\": \"99\"", "\"seed\": \"18446744073709551616\""),
         "edited.card.json: not a battle card"},
        {"no map", replaced(card, "\"map\":", "\"chart\":"), "edited.card.json: not a battle card: it names no map"},
        {"a setting missing", replaced(card, "\"clickLimit\": 30,", ""),
         "edited.card.json: not a battle card: the setting \"clickLimit\" is missing or out of its range"},
        {"a setting out of range", replaced(card, "\"clickLimit\": 30", "\"clickLimit\": 40000"),
         "edited.card.json: not a battle card: the setting \"clickLimit\" is missing or out of its range"},
        {"a switch neither 0 nor 1", replaced(card, "\"debugOn\": 0", "\"debugOn\": 2"),
         "edited.card.json: not a battle card: the setting \"debugOn\" is missing or out of its range"},
        {"an unknown setting", replaced(card, "\"clickLimit\": 30,", "\"clickLimit\": 30, \"gravity\": 1,"),
         "edited.card.json: not a battle card: the setting \"gravity\" is unknown to this version of the game"},
        {"slot 11", replaced(card, "\"slot\": 2", "\"slot\": 11"),
         "edited.card.json: not a battle card: a slot of its roster is not a program file with a slot 1 to 10 and an "
         "army 1 to 5"},
        {"army 6", replaced(card, "\"army\": 2", "\"army\": 6"),
         "edited.card.json: not a battle card: a slot of its roster is not a program file with a slot 1 to 10 and an "
         "army 1 to 5"},
        {"a slot twice", replaced(card, "\"slot\": 2", "\"slot\": 1"),
         "edited.card.json: not a battle card: its roster fills slot 1 twice"},
        {"reseeded from the clock", replaced(card, "\"reseededFromClock\": false", "\"reseededFromClock\": true"),
         "edited.card.json: A program drew random numbers from the clock (\"generate random\") in this battle, and "
         "this card is from a version of the game that did not keep them, so the battle cannot be played the same "
         "again"},
        {"clock seeds not whole numbers",
         replaced(card, "\"reseededFromClock\": false,", "\"reseededFromClock\": true, \"clockSeeds\": [\"12\", 13],"),
         "edited.card.json: not a battle card: its clock seeds are not a list of whole numbers"},
        {"clock seeds not a list",
         replaced(card, "\"reseededFromClock\": false,", "\"reseededFromClock\": false, \"clockSeeds\": \"12\","),
         "edited.card.json: not a battle card: its clock seeds are not a list of whole numbers"},
    };
    // Each case is labelled with its `what`, so a failure shows which edit it was.
    for (const Case& c : cases) EXPECT_EQ(problemOf(c.text), c.told) << c.what;
    // The unedited card plays, so every refusal above comes from its edit.
    EXPECT_EQ(problemOf(card), "");
    // These calls skip problemOf, so their messages keep the full path; a file that is not there
    // and a directory both count as unreadable.
    EXPECT_EQ(battleFromCard(home.path() / "none.card.json", *game).error().text(),
              (home.path() / "none.card.json").string() + ": the card cannot be read");
    EXPECT_EQ(battleFromCard(home.path(), *game).error().text(), home.path().string() + ": the card cannot be read");
}

// Each case changes files on disk, checks the refusal, then puts every file back before the next
// case.
TEST_F(CardOfABattle, NamesEachMissingOrChangedFile) {
    struct Case {
        const char* what;
        std::function<void()> change;
        std::vector<std::string> told;
    };
    // The map and the parameter file blob.dat are hashed in the card just like the programs.
    const std::string mover = files[0], turner = files[1], map = home.at("Node Field.map"), blob = home.at("blob.dat");
    // The bytes the battle was played with, taken before any case runs.
    const std::pair<std::string, std::string> kept[] = {
        {mover, readFile(mover)}, {turner, readFile(turner)}, {map, readFile(map)}, {blob, readFile(blob)}};
    // Messages are matched by substring: the hashes after "(SHA-256 " are not compared.
    const Case cases[] = {
        {"a program missing", [&] { std::filesystem::remove(mover); }, {"program \"" + mover + "\" is missing"}},
        {"a program changed",
         [&] { std::ofstream(turner, std::ios::app) << "\r\n"; },
         {"program \"" + turner + "\" has changed since the battle (SHA-256 "}},
        {"a program become a folder",
         [&] {
             // A folder at a program's path is reported as missing, like a deleted file.
             std::filesystem::remove(mover);
             std::filesystem::create_directory(mover);
         },
         {"program \"" + mover + "\" is missing"}},
        {"the map changed", [&] { std::ofstream(map, std::ios::app) << "\r\n"; },
         {"map \"Node Field\" (Node Field.map) has changed since the battle (SHA-256 "}},
        {"the parameter file changed", [&] { std::ofstream(blob, std::ios::app) << "\r\n"; },
         {"parameter file \"blob.dat\" has changed since the battle (SHA-256 "}},
        {"all of them",
         [&] {
             // A missing map, a missing program and a changed program in one case must all be
             // named in one message.
             std::filesystem::remove(map);
             std::filesystem::remove(mover);
             std::ofstream(turner, std::ios::app) << "\r\n";
         },
         {"map \"Node Field\" (Node Field.map) is missing", "program \"" + mover + "\" is missing",
          "program \"" + turner + "\" has changed since the battle"}},
    };
    for (const Case& c : cases) {
        c.change();
        const std::string told = problemOf(card);
        // rfind(prefix, 0) == 0 tests that the message starts with the prefix.
        EXPECT_EQ(told.rfind("edited.card.json: the battle cannot be played again: ", 0), 0u) << c.what << ": " << told;
        for (const std::string& part : c.told) EXPECT_NE(told.find(part), std::string::npos) << c.what << ": " << told;
        // remove_all also clears the folder left by the third case, and the binary write keeps the
        // CR LF bytes exact, so the hashes match again.
        for (const auto& [path, bytes] : kept) {  // the files back as the battle had them
            std::filesystem::remove_all(path);
            std::ofstream(path, std::ios::binary) << bytes;
        }
    }
}

// A battle of the desktop game draws from the clock, and a program that says
// "generate random" reseeds it from the clock again: the card keeps each
// value the clock gave, in order, and the replay takes them instead of the
// clock, so the battle comes out byte for byte. A card from before cards kept
// them names the program that reseeded, by its file name.
TEST(CardOfABattleReseededFromTheClock, KeepsTheClocksValuesForTheReplay) {
    GameHome home;
    RecordingHost host;
    const std::vector<std::string> files = {
        home.program("dicer.ai",
                     "name Dicer\r\ntop:\r\ngenerate random\r\nif random is 1 then turn left\r\n"
                     "if random is 2 then turn right\r\nmove forward\r\ngoto top\r\n"),
        home.program("mover.ai", "name Mover\r\ntop:\r\nmove forward\r\ngoto top\r\n")};
    Loaded<GameFiles> game = readGameFiles(home.path());
    ASSERT_TRUE(game) << game.error().text();
    // No seed is passed here, unlike the other tests, so the battle's random numbers start from
    // the clock.
    Battle first(home.params, host, home.path());
    home.setUp(first, files);
    first.scriptPath = home.path() / "first.dat";
    ASSERT_EQ(startBattle(first), StartOutcome::Completed);
    // dicer.ai says "generate random" on every pass of its loop, so many clock values are kept;
    // more than ten shows the reseeding happened again and again.
    ASSERT_GT(first.random.clockSeeds().size(), 10u);
    const std::string card = readFile(home.path() / "first.card.json");
    // The seeds follow "reseededFromClock": true on the next line, as a list of quoted decimal
    // strings, starting with the first value the clock gave.
    EXPECT_NE(card.find("\"reseededFromClock\": true,\n  \"clockSeeds\": [\"" +
                        std::to_string(first.random.clockSeeds()[0]) + "\", \""),
              std::string::npos)
        << card;

    Loaded<BattleFromCard> fromCard = battleFromCard(home.path() / "first.card.json", *game);
    ASSERT_TRUE(fromCard) << fromCard.error().text();
    // Same values in the same order; the replay takes them one by one.
    EXPECT_EQ(fromCard->clockSeeds, first.random.clockSeeds());
    Battle again(home.params, host, home.path(), fromCard->setup, fromCard->seed);
    // The generator is replaced with one built from the card's values; without this the replay
    // would read the clock again and the battle would differ.
    again.random = fromCard->random();
    again.scriptPath = home.path() / "again.dat";
    ASSERT_EQ(startBattle(again), StartOutcome::Completed);
    EXPECT_EQ(readFile(home.path() / "again.dat"), readFile(home.path() / "first.dat"));
    EXPECT_EQ(again.narrative, first.narrative);
    EXPECT_EQ(readFile(home.path() / "again.card.json"), card);

    // The clockSeeds line is cut from its two-space indent through its newline, leaving
    // "reseededFromClock": true with no values, the shape of a card from before seeds were kept.
    std::string older = card;
    const std::size_t from = older.find("  \"clockSeeds\"");
    older.erase(from, older.find('\n', from) + 1 - from);
    home.write("older.card.json", older);
    Loaded<BattleFromCard> refused = battleFromCard(home.path() / "older.card.json", *game);
    ASSERT_FALSE(refused);
    // Here the program that reseeded is named by its file name; the fixture's card, whose programs
    // never said "generate random", is refused with "A program" instead.
    EXPECT_EQ(refused.error().text(), home.at("older.card.json") +
                                          ": dicer.ai drew random numbers from the clock (\"generate random\") in "
                                          "this battle, and this card is from a version of the game that did not "
                                          "keep them, so the battle cannot be played the same again");
}

}  // namespace
}  // namespace zentrik::test
