// Fights one battle of sample programs as the command-line runner does and
// writes, beside its battle script, the engine's own record of every click:
// the flags, mines and trees of the arena, each unit's cell, heading and
// whether it stands, taken at the click mark, and its
// score and damage as they were at the end of its own turn in that click (the
// moment its figures went into the script). The browser test holds the web
// page of the battle against these marks.
//
//   battle_marks PROGRAM_DIR OUT_DIR MAP SEED CLICKS PROGRAM...

#include <array>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "core/battle.h"
#include "core/battle_driver.h"
#include "core/host.h"
#include "data/load_list.h"
#include "data/map_list.h"
#include "data/parameter_file.h"
#include "data/startup_settings.h"
#include "replay/record_codes.h"

namespace {

struct UnitMark {
    int column = 0, row = 0, heading = 0;
    bool alive = false;
    long score = 0, damage = 0;
};

int fail(const std::string& why) {
    std::cerr << "battle_marks: " << why << '\n';
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 7) return fail("usage: battle_marks PROGRAM_DIR OUT_DIR MAP SEED CLICKS PROGRAM...");
    const std::filesystem::path home = argv[1], out = argv[2];
    const std::string map = argv[3];
    const auto seed = static_cast<std::uint64_t>(std::strtoull(argv[4], nullptr, 10));
    const std::string clicks = argv[5];
    auto blob = zentrik::readParameterFile(home / zentrik::kParameterFile);
    auto loadList = zentrik::readLoadList(home / zentrik::kLoadListFile);
    auto mapList = zentrik::readMapList(home / zentrik::kMapListFile);
    if (!blob || !loadList || !mapList) return fail("the program directory is incomplete");
    zentrik::SetupSettings setup = zentrik::commandLineSettings(*blob, [](const std::string&) {});
    if (setup.set("clickLimit", clicks)) return fail("bad click limit");
    zentrik::Host host;
    zentrik::Battle b(blob->params, host, home, seed);
    b.settings = setup.capture();
    b.tournamentBoxTicked = b.settings.tournamentOptions;
    b.settings.mode3D = true;
    b.map = zentrik::startupMapSelection(*loadList);
    b.map.mapTitle = map;
    zentrik::selectMap(b.map, *mapList);
    const int units = argc - 6;
    if (units > 10) return fail("at most ten programs");
    for (int i = 0; i < units; ++i) b.roster.rosterFile[static_cast<std::size_t>(i)] = (home / argv[6 + i]).string();
    b.roster.unitCount = units;
    b.roster.markedUnit = b.settings.markedUnit;
    b.scriptPath = out / "battle.dat";

    std::array<UnitMark, 10> afterTurn{};
    std::vector<std::array<UnitMark, 10>> marks;
    std::vector<std::string> items;  // per click: 'F', 'M', 'T' or a blank for every cell, row by row
    b.script.setListener([&](char type, int id, char action, int, int) {
        const zentrik::record::Code code{type, action};
        if (code == zentrik::record::kHeat && id >= 0 && id < 10) {
            const zentrik::Unit& u = b.unit(id + 1);
            afterTurn[static_cast<std::size_t>(id)].score = u.score;
            afterTurn[static_cast<std::size_t>(id)].damage = u.damage;
        }
        if (code != zentrik::record::kClickEnds) return;
        std::array<UnitMark, 10> mark = afterTurn;
        for (int k = 0; k < 10; ++k) {
            const zentrik::Unit& u = b.unit(k + 1);
            UnitMark& m = mark[static_cast<std::size_t>(k)];
            m.column = b.columnOf(u);
            m.row = b.rowOf(u);
            m.heading = u.heading;
            m.alive = u.outOfBattle == 0;
        }
        marks.push_back(mark);
        std::string cells;
        for (int r = 0; r < zentrik::kArenaRows; ++r) {
            for (int c = 0; c < zentrik::kArenaColumns; ++c) {
                const int here = b.arena.at(c, r);
                cells += here == zentrik::cell::kFlag ? 'F' : here == zentrik::cell::kMine ? 'M'
                         : here == zentrik::cell::kTree ? 'T' : ' ';
            }
        }
        items.push_back(cells);
    });
    if (zentrik::startBattle(b) != zentrik::StartOutcome::Completed) return fail("the battle did not run");

    std::ofstream json(out / "marks.json");
    json << "{\"units\":" << units << ",\"final\":[";
    for (int k = 0; k < units; ++k) json << (k ? "," : "") << b.unit(k + 1).score;
    json << "],\"marks\":[";
    for (std::size_t c = 0; c < marks.size(); ++c) {
        json << (c ? ",\n[" : "[");
        for (int k = 0; k < units; ++k) {
            const UnitMark& m = marks[c][static_cast<std::size_t>(k)];
            json << (k ? "," : "") << "{\"column\":" << m.column << ",\"row\":" << m.row << ",\"heading\":" << m.heading
                 << ",\"alive\":" << (m.alive ? "true" : "false") << ",\"score\":" << m.score
                 << ",\"damage\":" << m.damage << "}";
        }
        json << "]";
    }
    json << "],\"items\":[";
    for (std::size_t c = 0; c < items.size(); ++c) json << (c ? ",\n\"" : "\"") << items[c] << '"';
    json << "]}\n";
    return json ? 0 : fail("the marks cannot be written");
}
