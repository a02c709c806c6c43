#pragma once
// One flight step of the current unit's missile or grenade, with collisions
// and detonation.

namespace zentrik {
class Battle;

void mek_missile(Battle& battle);
void mek_grenade(Battle& battle);

}  // namespace zentrik
