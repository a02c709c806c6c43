// Fixed battles whose every output is pinned by its SHA-256: the narrative,
// the battle scripts, the trace, the JSON results and the tournament report.
// The fast and the literal statement cycle are compared with each other
// elsewhere; these hashes catch a change common to both, so that reshaping
// the engine cannot quietly change what players see. When a change to the
// game's behaviour is intended, the failure prints the new listing to paste.

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "util/sha256.h"
#include "support/cli_run.h"
#include "support/sample_home.h"
#include "support/test_battle.h"

namespace zentrik::test {
namespace {

struct GoldenBattle {
    const char* name;
    // The command line; "{home}" stands for the copied game directory, "{first}"
    // for the first ten sample programs, "{six}" for the first six.
    std::vector<std::string> args;
    std::vector<std::string> files;  // outputs left in the game directory
    const char* expected;            // "name sha256" lines, as hashedOutputs() lists them
};

void PrintTo(const GoldenBattle& b, std::ostream* out) { *out << b.name; }

// What varies from run to run is not behaviour: the temporary directory's
// path, and the date and time of day a tournament report is headed with.
std::string steady(std::string text, const std::string& home) {
    for (std::size_t at = text.find(home); at != std::string::npos; at = text.find(home, at)) {
        text.replace(at, home.size(), "HOME");
    }
    static const std::regex clock(R"((^|\n)(\d\d-\d\d-\d{4}|\d\d:\d\d:\d\d)(?=\r?\n))");
    return std::regex_replace(text, clock, "$1CLOCK");
}

std::vector<std::string> expand(const std::vector<std::string>& args, const SampleHome& h) {
    std::vector<std::string> line;
    for (const std::string& arg : args) {
        if (arg == "{first}" || arg == "{six}") {
            const long count = arg == "{first}" ? 10 : 6;
            line.insert(line.end(), h.programs.begin(), h.programs.begin() + count);
        } else if (arg.starts_with("{home}")) {
            line.push_back(h.home.path().string() + arg.substr(6));
        } else {
            line.push_back(arg);
        }
    }
    return line;
}

std::string hashedOutputs(const GoldenBattle& b, const SampleHome& h) {
    const CliRun r = runCli(expand(b.args, h));
    const std::string home = h.home.path().string();
    std::string listing = "status " + std::to_string(r.status) + "\n";
    listing += "stdout " + sha256Hex(steady(r.out, home)) + "\n";
    listing += "stderr " + sha256Hex(steady(r.err, home)) + "\n";
    for (const std::string& file : b.files) {
        listing += file + " " + sha256Hex(steady(readFile(h.at(file)), home)) + "\n";
    }
    return listing;
}

class GoldenBattles : public ::testing::TestWithParam<GoldenBattle> {};

TEST_P(GoldenBattles, LeaveTheSameBytes) {
    SampleHome h;
    ASSERT_GE(h.programs.size(), 10u);
    // A scenario as the desktop game saves one: four sample programs on a shipped arena.
    h.home.write("duel.scn", "title=Four corners\r\nunit=hunter.ai\r\nunit=sniper.ai\r\nunit=tactician.ai\r\n"
                             "unit=minelayer.ai\r\nclicklimit=600\r\nmapbackbmp=Ten Gates\r\n");
    std::string six;
    for (long i = 0; i < 6; ++i) six += h.programs[static_cast<std::size_t>(i)] + "\r\n";
    h.home.write("tbattle.dat", six);
    EXPECT_EQ(hashedOutputs(GetParam(), h), GetParam().expected);
}

const GoldenBattle kGoldenBattles[] = {
    {"bench",
     {"battle", "--home", "{home}", "--map", "Open Field", "--seed", "1", "--set", "clickLimit=5000", "--set",
      "tournamentOptions=1", "--set", "markedUnit=9", "--script", "{home}/out.dat", "--trace", "{home}/out.trace",
      "--json", "{home}/out.json", "{first}"},
     {"out.dat", "out.trace", "out.json"},
     "status 0\n"
     "stdout ff888cc5a25f5440a47f887f0f7285639b2ab58baeed015b48eef7e9b5c8c735\n"
     "stderr e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855\n"
     "out.dat 1ce8cfe12631f56dd3b8f59d0a0698c9de596e21ff8232aecfd591ae253eaf8f\n"
     "out.trace 61a4f4e9bf57f7a9ea9c0b14b98980ac28045394c37910b46a6a3e4395dd2515\n"
     "out.json f4f260871f28383310e762d25257d32918fa2d52cf1f7aeb374c00b43b701a9a\n"},
    {"three_battles",
     {"battle", "--home", "{home}", "--map", "Tank Base 1", "--seed", "3", "--set", "clickLimit=400", "--set",
      "battlesRequested=3", "--set", "showSettingsInSummary=1", "--script", "{home}/out.dat", "--json",
      "{home}/out.json", "--jobs", "1", "{first}"},
     {"out-1.dat", "out-2.dat", "out-3.dat", "out.json"},
     "status 0\n"
     "stdout c15fa59d787246308cfea86adc00c35010eba7f885ad294598476d790ad2f755\n"
     "stderr e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855\n"
     "out-1.dat 3af7f58a4a37a6fbefbc85736b76bd2b736a633c1542c8ad0426a41c1823cef3\n"
     "out-2.dat b54ccdcd192f4d1d391ceb32654662958300bd9013d8aa0d8671fbbacaccbcbe\n"
     "out-3.dat 3418add5e4788c71aa37630bb8f805e5b8d01be7c322958a4f80cad5b1578f8f\n"
     "out.json bbeafc28e21a54337a6480b292396351a49b960ec509b461043cd640c83f1d9f\n"},
    {"debug_with_password",
     {"battle", "--home", "{home}", "--map", "Tank Base 1", "--seed", "7", "--set", "clickLimit=300", "--set",
      "markedUnit=1", "--set", "debugOn=1", "--password", "ghost", "--script", "{home}/out.dat", "--trace",
      "{home}/out.trace", "--json", "{home}/out.json", "{first}"},
     {"out.dat", "out.trace", "out.json"},
     "status 0\n"
     "stdout a9aab16c3558ab3820c1dd891ce86b5e4d7e1cd7379cb979ee33f9cd41fd5544\n"
     "stderr e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855\n"
     "out.dat bff19bed13deb0445b9ff1be2bddb9145b0c6f351099fac2f016746b4993b152\n"
     "out.trace f040b1210661597b33a776d09dcf0d11d2ced53d719f10e45c18b060a9950d44\n"
     "out.json dbac4aa703527e8f5cfd607cb487fdf271d4695b9ff5cb6f447cc2d2c4bf34ea\n"},
    {"labyrinth_traced",
     {"battle", "--home", "{home}", "--map", "Labyrinth", "--seed", "3", "--set", "clickLimit=800", "--set",
      "markedUnit=9", "--set", "debugOn=1", "--army", "1,2,2,2,3,3,4,5,1,1", "--script", "{home}/out.dat", "--trace",
      "{home}/out.trace", "--json", "{home}/out.json", "{first}"},
     {"out.dat", "out.trace", "out.json"},
     "status 0\n"
     "stdout cbb5f59b93c23f041de0d6966d35394af32566f35b6be55f8f4f253de4802629\n"
     "stderr e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855\n"
     "out.dat 5fbd94311eaa3744ae586eaf0bf20021591ebf2437cdb759a1f1bd10717521b1\n"
     "out.trace 4670bd402d7e06ff893df85328d9a087b2ba4f7ec5b5f979328159e405f7e1e0\n"
     "out.json 2c2f17f01f976db8829939fb244d572e1cd3fccecfb039d956d30e795d7ff9c3\n"},
    {"tournament",
     {"tournament", "--home", "{home}", "--group", "3", "--seed", "2", "--jobs", "1", "{home}/tbattle.dat"},
     {"tournament.txt"},
     "status 0\n"
     "stdout d3419e9702d567796b6f3cf51d6634b9d8a329cc279cc6284306fa691d2a8c35\n"
     "stderr 346643f60b23104226da1893c2f48d785cd245341782ff5a4179a7a9abc75770\n"
     "tournament.txt 232240635ab037cd805b48db8608df8265372df9c3c11a9327ab25e407069be4\n"},
    {"scenario",
     {"scenario", "--home", "{home}", "--seed", "4", "--jobs", "1", "{home}/duel.scn"},
     {"3DBattle.dat"},
     "status 0\n"
     "stdout 3e1d01b3a3d273018eb24a42cf4ff034fa3a4d95c3b6da5b8562cbfc7ff3457e\n"
     "stderr e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855\n"
     "3DBattle.dat fa9ad638b6fc5be52984d198d1f20b60679e43737a97ec24f89dac45339bcf2e\n"},
};

std::string battleName(const ::testing::TestParamInfo<GoldenBattle>& param) { return param.param.name; }

INSTANTIATE_TEST_SUITE_P(Fixed, GoldenBattles, ::testing::ValuesIn(kGoldenBattles), battleName);

}  // namespace
}  // namespace zentrik::test
