/*
 * Builds a private game home in a TempDir: a copy of the shipped game directory, two extra maps
 * listed in bfield.dat, and the parameters read from blob.dat. Tests take their battle settings
 * from it, command-line defaults first and their own overrides after, and write programs into it
 * in the current layout.
 */
#include "support/game_home.h"

#include "data/load_list.h"
#include "data/startup_settings.h"
#include "language/ai_file.h"
#include "support/map_picture.h"

namespace zentrik::test {

namespace {
// The node centre passed to each map's checksum, and the cell that carries the first letter on
// both maps.
constexpr int kNodeColumn = 10, kNodeRow = 10;
}

GameHome::GameHome() {
    // dir_ is a member, so it is already created and empty when this copy runs.
    std::filesystem::copy(ZENTRIK_GAME_DIR, dir_.path(), std::filesystem::copy_options::recursive);
    const NodeCentre node{kNodeColumn, kNodeRow};
    // On the node map the node cell gets its own letter, distinct from the other three cells.
    dir_.write(std::string(kNodeMap) + ".map",
               MapPicture().set(kNodeColumn, kNodeRow, 'I').set(30, 20, 'J').set(5, 25, 'K').set(40, 5, 'L').file(node));
    // Every cell here carries the same letter, so no cell is tied to one unit.
    dir_.write(std::string(kLotteryMap) + ".map",
               MapPicture().set(kNodeColumn, kNodeRow, 'Z').set(30, 20, 'Z').set(5, 25, 'Z').set(40, 5, 'Z').file(node));
    // The existing list is kept and the two titles are appended in its CR LF form; they match
    // kNodeMap and kLotteryMap.
    std::string list = readFile(dir_.path() / "bfield.dat");
    dir_.write("bfield.dat", list + "Node Field               Ground1.bmp   Ground1r.bmp\r\n" +
                                 "Lottery Field            Ground2.bmp   Ground2r.bmp\r\n");
    blob_ = *readParameterFile(dir_.path() / "blob.dat");
    // A separate copy, so a test can change params without touching the parameter file later
    // settings read from.
    params = blob_.params;
}

std::string GameHome::program(const std::string& name, const std::string& text) const {
    // The text goes through currentLayoutBytes first, so a test writes plain text and the file
    // holds the current layout.
    return dir_.write(name, currentLayoutBytes(text)).string();
}

BattleSettings GameHome::settings(const std::vector<std::pair<std::string, std::string>>& sets) const {
    SetupSettings setup = commandLineSettings(blob_, {});
    for (const auto& [name, value] : sets) setup.set(name, value);
    BattleSettings s = setup.capture();
    // Forced after capture, so no entry in sets can turn it off.
    s.mode3D = true;
    return s;
}

BattleSettings GameHome::shortBattle(const std::vector<std::pair<std::string, std::string>>& moreSets) const {
    std::vector<std::pair<std::string, std::string>> sets = {{"clickLimit", "30"},
                                                             {"positionNode", "1"},
                                                             {"nodeColumn", std::to_string(kNodeColumn)},
                                                             {"nodeRow", std::to_string(kNodeRow)}};
    // Appended after the four base entries, so a caller's value is applied after them.
    sets.insert(sets.end(), moreSets.begin(), moreSets.end());
    return settings(sets);
}

void GameHome::setUp(Battle& battle, const std::vector<std::string>& files,
                     const std::vector<std::pair<std::string, std::string>>& moreSets, const std::string& map) const {
    battle.settings = shortBattle(moreSets);
    battle.map.mapTitle = map;
    battle.map.mapFile = map + ".map";
    // The array is cleared first, so no name from earlier settings stays in a slot past
    // files.size().
    battle.roster.rosterFile = {};
    for (std::size_t i = 0; i < files.size(); ++i) battle.roster.rosterFile[i] = files[i];
    battle.roster.unitCount = static_cast<int>(files.size());
}

}  // namespace zentrik::test
