#include "battle/sprite_set.h"

#include <array>
#include <utility>

#include "shell/pictures.h"

namespace zentrik::gui {

namespace {

struct Entry {
    int picId;
    const char* name;
};

// While the arena is built.
constexpr Entry kTerrain[] = {{3, "barrier_h"}, {4, "barrier_v"}, {5, "tree"},   {6, "boulder"},  {7, "crates"},
                              {8, "bunker"},    {9, "flag"},      {11, "shadow"}, {19, "placement"}, {21, "pylon"},
                              {22, "rubble"},   {23, "drums"},    {24, "wall"},   {25, "mine"},    {99, "node"}};
// The clean terrain copy holds walls, barriers, their shadows and the node;
// flags, mines, trees and units are painted over it and can go away.
constexpr int kCleanTerrain[] = {3, 4, 6, 7, 8, 11, 21, 22, 23, 24, 99};

// Once the battle runs, apart from the unit pictures.
constexpr Entry kBattle[] = {
    {6, "scan_n"},      {7, "scan_e"},       {8, "scan_s"},           {9, "scan_w"},       {10, "explosion"},
    {11, "shadow"},     {12, "shot_n"},      {13, "shot_e"},          {14, "shot_s"},      {15, "shot_w"},
    {16, "marked"},     {19, "scan_ping"},   {20, "hive"},            {21, "pylon"},       {26, "missile_n"},
    {27, "missile_e"},  {28, "missile_s"},   {29, "missile_w"},       {30, "self_destruct"}, {36, "overheat"},
    {47, "explosion_big"}, {48, "discharge"}, {49, "scan_perimeter"}, {50, "grenade"},     {51, "mine_laid"},
    {52, "memorial"},   {99, "node"}};

constexpr std::array<const char*, 4> kHeadings = {"n", "e", "s", "w"};

// The four sets of unit pictures (first number, phase, shield) and the in-between turn pictures.
struct UnitSet {
    int first;
    int phase;
    bool shield;
};
constexpr UnitSet kUnitSets[] = {{2, 1, false}, {22, 2, false}, {32, 1, true}, {39, 2, true}};
constexpr Entry kTurns[] = {{38, "ne"}, {43, "se"}, {44, "sw"}, {45, "nw"}};

}  // namespace

SpriteSet::SpriteSet(const Pictures& pictures) : pictures_(pictures) {}

QString SpriteSet::name(int picId, bool buildingArena, int army) {
    if (buildingArena)
        for (const Entry& e : kTerrain)
            if (e.picId == picId) return e.name;
    const QString tank = QString("tank%1_").arg(army >= 1 && army <= 5 ? army : 0);
    for (const UnitSet& set : kUnitSets)
        if (picId >= set.first && picId < set.first + 4)
            return tank + kHeadings[static_cast<std::size_t>(picId - set.first)] + "_" + QString::number(set.phase) +
                   (set.shield ? "_shield" : "");
    for (const Entry& e : kTurns)
        if (e.picId == picId) return tank + e.name;
    for (const Entry& e : kBattle)
        if (e.picId == picId) return e.name;
    return QString();
}

bool SpriteSet::terrain(int picId) {
    for (int id : kCleanTerrain)
        if (id == picId) return true;
    return false;
}

const QImage* SpriteSet::picture(int picId, bool buildingArena, int army) const {
    const QString file = name(picId, buildingArena, army);
    if (file.isEmpty()) return nullptr;
    auto it = loaded_.find(file);
    if (it == loaded_.end()) it = loaded_.insert(file, pictures_.image("sprites/planet/" + file + ".png"));
    return it->isNull() ? nullptr : &*it;
}

}  // namespace zentrik::gui
