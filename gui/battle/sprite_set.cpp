/*
 * Maps picture numbers to sprite file names and caches the loaded images. name() searches in a
 * fixed order: terrain (only while the arena is built), then the four unit sets of four headings
 * each, then the turn pictures, then the battle pictures, and the first match wins. Unit and turn
 * names get a tank prefix that carries the army. picture() loads "sprites/planet/<name>.png"
 * through Pictures once per name and keeps the result in loaded_. terrain() says which pictures
 * also go into the clean copy.
 */
#include "battle/sprite_set.h"

#include <array>
#include <utility>

#include "core/picture_codes.h"
#include "shell/pictures.h"

namespace zentrik::gui {

namespace {

struct Entry {
    int picId;
    const char* name;
};

using namespace picture;

// While the arena is built.
constexpr Entry kTerrain[] = {{kBarrierAcross, "barrier_h"},
                              {kBarrierDown, "barrier_v"},
                              {kTree, "tree"},
                              {kBoulder, "boulder"},
                              {kCrates, "crates"},
                              {kBunker, "bunker"},
                              {kFlag, "flag"},
                              {kShadow, "shadow"},
                              {kStartCell, "placement"},
                              {kPylon, "pylon"},
                              {kRubble, "rubble"},
                              {kDrums, "drums"},
                              {kWall, "wall"},
                              {kMine, "mine"},
                              {kNode, "node"}};
// The clean terrain copy holds walls, barriers, their shadows and the node;
// flags, mines, trees and units are painted over it and can go away.
constexpr int kCleanTerrain[] = {kBarrierAcross, kBarrierDown, kBoulder, kCrates, kBunker, kShadow,
                                 kPylon,         kRubble,      kDrums,   kWall,   kNode};

// Once the battle runs, apart from the unit pictures.
constexpr Entry kBattle[] = {{facing(kScanBeamNorth, 1), "scan_n"},
                             {facing(kScanBeamNorth, 2), "scan_e"},
                             {facing(kScanBeamNorth, 3), "scan_s"},
                             {facing(kScanBeamNorth, 4), "scan_w"},
                             {kSmallBlast, "explosion"},
                             {kShadow, "shadow"},
                             {facing(kShotNorth, 1), "shot_n"},
                             {facing(kShotNorth, 2), "shot_e"},
                             {facing(kShotNorth, 3), "shot_s"},
                             {facing(kShotNorth, 4), "shot_w"},
                             {kMarkedUnit, "marked"},
                             {kScanPing, "scan_ping"},
                             {kQueen, "hive"},
                             {kPylon, "pylon"},
                             {facing(kMissileNorth, 1), "missile_n"},
                             {facing(kMissileNorth, 2), "missile_e"},
                             {facing(kMissileNorth, 3), "missile_s"},
                             {facing(kMissileNorth, 4), "missile_w"},
                             {kSelfDestructBlast, "self_destruct"},
                             {kOverheating, "overheat"},
                             {kBlast, "explosion_big"},
                             {kDischargeBlast, "discharge"},
                             {kScanPerimeter, "scan_perimeter"},
                             {kGrenade, "grenade"},
                             {kMineLaid, "mine_laid"},
                             {kMemorialFlag, "memorial"},
                             {kNode, "node"}};

// Indexed by picId minus a set's first number, so each set runs north, east, south, west.
constexpr std::array<const char*, 4> kHeadings = {"n", "e", "s", "w"};

// The four sets of unit pictures (first number, phase, shield) and the in-between turn pictures.
struct UnitSet {
    int first;
    int phase;
    bool shield;
};
// Each set covers its first number and the three after it.
constexpr UnitSet kUnitSets[] = {{kTankPhaseOne, 1, false},
                                 {kTankPhaseTwo, 2, false},
                                 {kShieldedTankPhaseOne, 1, true},
                                 {kShieldedTankPhaseTwo, 2, true}};
// These names get the tank prefix as well, such as "tank2_ne".
constexpr Entry kTurns[] = {
    {kTurningNorthEast, "ne"}, {kTurningSouthEast, "se"}, {kTurningSouthWest, "sw"}, {kTurningNorthWest, "nw"}};

}  // namespace

SpriteSet::SpriteSet(const Pictures& pictures) : pictures_(pictures) {}

// Because terrain is searched first, a number found in both the terrain and battle tables takes
// its terrain name while the arena is built.
QString SpriteSet::name(int picId, bool buildingArena, int army) {
    if (buildingArena)
        for (const Entry& e : kTerrain)
            if (e.picId == picId) return e.name;
    // An army outside 1..5 gives "tank0_". For example, army 3 with kTankPhaseTwo + 1 gives
    // "tank3_e_2", and army 7 with kShieldedTankPhaseOne + 3 gives "tank0_w_1_shield".
    const QString tank = QString("tank%1_").arg(army >= 1 && army <= 5 ? army : 0);
    for (const UnitSet& set : kUnitSets)
        if (picId >= set.first && picId < set.first + 4)
            return tank + kHeadings[static_cast<std::size_t>(picId - set.first)] + "_" + QString::number(set.phase) +
                   (set.shield ? "_shield" : "");
    for (const Entry& e : kTurns)
        if (e.picId == picId) return tank + e.name;
    for (const Entry& e : kBattle)
        if (e.picId == picId) return e.name;
    // An unknown number gives an empty name, which picture() turns into null.
    return QString();
}

// A linear search of the clean-terrain list.
bool SpriteSet::terrain(int picId) {
    for (int id : kCleanTerrain)
        if (id == picId) return true;
    return false;
}

const QImage* SpriteSet::picture(int picId, bool buildingArena, int army) const {
    const QString file = name(picId, buildingArena, army);
    if (file.isEmpty()) return nullptr;
    auto it = loaded_.find(file);
    // A failed load is cached too, as a null image, so a missing file is only tried once.
    if (it == loaded_.end()) it = loaded_.insert(file, pictures_.image("sprites/planet/" + file + ".png"));
    // A null image, whether just loaded or cached, is reported as null.
    return it->isNull() ? nullptr : &*it;
}

}  // namespace zentrik::gui
