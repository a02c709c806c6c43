#pragma once
// The direct-fire commands: "fire weapon", "discharge energy" and "self
// destruct". The command set carries them out once a statement's dispatch
// passes are over.

namespace zentrik {
class Battle;

void fireWeapon(Battle& battle);
void dischargeEnergy(Battle& battle);
void selfDestruct(Battle& battle);

}  // namespace zentrik
