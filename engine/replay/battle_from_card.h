#pragma once
// Playing a battle again from its card: the card is read and checked against
// the program directory (the map and every program must be the very files the
// battle was fought with, by their SHA-256), then turned into the set-up and
// the seed that fight the same battle click for click. A missing or changed
// file is named before the battle starts, so a replay never silently goes its
// own way. The debugger starts here to stand still at click N of a recording.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/battle_setup.h"
#include "core/random.h"
#include "data/game_files.h"
#include "data/load_error.h"

namespace zentrik {

struct BattleFromCard {
    // Settings, roster, map, armies and statement cycle as the battle had
    // them. Its script goes where the caller says (by default the home's
    // "3DBattle.dat"), and it is set up as the 3D mode starts a battle; one
    // battle of a multiple-battle run is played again on its own with
    // startBattle.
    BattleSetup setup;
    uint64_t seed = 0;    // the seed the battle's random numbers started from
    // The values the clock gave when a program reseeded from it, in order.
    std::vector<uint64_t> clockSeeds;
    std::string version;  // the version of the game that fought it

    // The generator that draws the battle's numbers again, taking the
    // clock's values from the card instead of the clock.
    Random random() const;
};

// The battle of the card `card`, checked against the game files of
// `files.home`. The error names the card and what stands in the way: a card
// that cannot be read or is not a battle card, a battle whose programs
// reseeded the random numbers from the clock on a card too old to keep the
// clock's values, and every map or program that is missing or has changed
// since the battle.
Loaded<BattleFromCard> battleFromCard(const std::filesystem::path& card, const GameFiles& files);

// A line for the player when another version of the game fought the battle
// (it may play differently); nothing when this version did.
std::optional<std::string> cardVersionNote(const BattleFromCard& battle);

}  // namespace zentrik
