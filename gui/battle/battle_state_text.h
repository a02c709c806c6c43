#pragma once
// The battle as words, for a player who cannot see the arena: the click, then
// every unit with its cell, its damage and what it is doing (dead, shielded,
// cloaked, out of fuel).

#include <QString>

namespace zentrik {
class Battle;
}

namespace zentrik::gui {

QString describeBattleState(const Battle& battle);

}  // namespace zentrik::gui
