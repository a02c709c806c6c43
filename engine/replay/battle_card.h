#pragma once
// The battle card: a small JSON file beside a battle script ("3DBattle.dat"
// has "3DBattle.card.json") that says how to play that battle again: the
// seed, every setting, the map's name, checksum and backdrop, the SHA-256 of
// the parameter file, each roster slot's file, army and the SHA-256 of its
// program, and the game's version. A replay from
// the card can then tell a missing or changed program before it diverges.

#include <filesystem>
#include <optional>
#include <string>

namespace zentrik {
class Battle;
struct NumberSetting;

// The card's key of the text a number stands as ("startAmmoText").
std::string cardTextKey(const NumberSetting& setting);

// "NAME.card.json" beside the script "NAME.EXT".
std::filesystem::path battleCardPath(const std::filesystem::path& script);

// The card of a battle that has started (its programs loaded, its map read).
std::string battleCardText(const Battle& battle);

// Writes the card beside `script`; why it could not, when it could not (and
// then no card of an earlier battle is left there).
std::optional<std::string> writeBattleCard(const Battle& battle, const std::filesystem::path& script);

}  // namespace zentrik
