// Placeholder bodies so the engine links before the arena mechanics land.
#include "mechanics/movement.h"
#include "mechanics/projectiles.h"
#include "mechanics/scanning.h"
#include "mechanics/weapons.h"

namespace zentrik {
void moveCommand(Battle&, bool) {}
void turnCommand(Battle&, char) {}
void scanner(Battle&) {}
void cscan(Battle&) {}
void weapon(Battle&) {}
void mek_missile(Battle&) {}
void mek_grenade(Battle&) {}
}  // namespace zentrik
