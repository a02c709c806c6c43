#pragma once
// The commands that change the current unit's own state: mine laying, the
// grenade fuse, the random number, the shield, the cloak, the beep, the IFF
// code statement, launching a missile or grenade and attempting repairs.
// Each is called by the command set once it has recognised the statement.

namespace zentrik {
class Battle;

void layMinesOn(Battle& battle);
void layMinesOff(Battle& battle);
void setGrenadeFuse(Battle& battle);
void generateRandom(Battle& battle);
void raiseShield(Battle& battle);
void lowerShield(Battle& battle);
void beep(Battle& battle);
void cloakOn(Battle& battle);
void cloakOff(Battle& battle);
void iffCode(Battle& battle);

// launch.cpp
void launchMissile(Battle& battle);
void launchGrenade(Battle& battle);

// repairs.cpp
void attemptRepairs(Battle& battle);

}  // namespace zentrik
