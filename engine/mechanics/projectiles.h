#pragma once
// One flight step of the current unit's missile or grenade, with collisions
// and detonation.

namespace zentrik {
class Battle;

void flyMissileStep(Battle& battle);
void flyGrenadeStep(Battle& battle);

}  // namespace zentrik
