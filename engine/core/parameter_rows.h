#pragma once
// The rows of the tuning tables by name: which entry of damageFactor,
// pointsAward and burnIncrease an event of the battle reads, and which entry
// of ammoCost and fuelCost a weapon or an upkeep reads. The parameter file
// fills the rows; the mechanics read them.

namespace zentrik::param {

// Events, shared by damageFactor, pointsAward and burnIncrease. "Open" is a
// target with its shield down, "shielded" one with its shield up.
inline constexpr int kMine = 1;
inline constexpr int kMissileHitOpen = 2;
inline constexpr int kMissileFragmentOpen = 3;
inline constexpr int kShotOpenRange1 = 4;
inline constexpr int kShotOpenRange2 = 5;
inline constexpr int kShotOpenRange3 = 6;
inline constexpr int kFlagOverload = 7;  // a flag taken at full power
inline constexpr int kDischargeZap = 8;  // on each unit around
inline constexpr int kDischargeSelf = 9;
inline constexpr int kMissileHitShielded = 10;
inline constexpr int kMissileFragmentShielded = 11;
inline constexpr int kShotShieldedRange1 = 12;
inline constexpr int kShotShieldedRange2 = 13;
inline constexpr int kShotShieldedRange3 = 14;
inline constexpr int kShotOpenRange4 = 15;
inline constexpr int kShotShieldedRange4 = 16;
inline constexpr int kShotOpenRange5 = 17;
inline constexpr int kShotShieldedRange5 = 18;
inline constexpr int kGrenadeHitShielded = 21;
inline constexpr int kGrenadeHitOpen = 22;
inline constexpr int kGrenadeFragmentShielded = 23;
inline constexpr int kGrenadeFragmentOpen = 24;

// Rows that mean something else in one table.
inline constexpr int kFlagBonusPoints = 20;   // pointsAward
inline constexpr int kSelfDestructBurn = 20;  // burnIncrease
inline constexpr int kFailedRepairBurn = 21;  // burnIncrease
// A grenade's burnIncrease row lies one below its other rows.
inline constexpr int kGrenadeHitShieldedBurn = 22;
inline constexpr int kGrenadeHitOpenBurn = 23;
inline constexpr int kGrenadeFragmentShieldedBurn = 24;
inline constexpr int kGrenadeFragmentOpenBurn = 25;

// The damageFactor rows the parameter file gives in percent.
inline constexpr int kPercentRows[] = {kMine,
                                       kMissileHitOpen,
                                       kMissileFragmentOpen,
                                       kFlagOverload,
                                       kMissileHitShielded,
                                       kMissileFragmentShielded,
                                       kGrenadeHitShielded,
                                       kGrenadeHitOpen,
                                       kGrenadeFragmentShielded,
                                       kGrenadeFragmentOpen};

// ammoCost and fuelCost rows.
inline constexpr int kMissileCost = 1;
inline constexpr int kMineCost = 2;          // ammoCost, per step laying mines
inline constexpr int kUpkeepCost = 2;        // fuelCost, every unit each ten clicks
inline constexpr int kShotCost = 3;          // ammoCost
inline constexpr int kPlanetUpkeepCost = 3;  // fuelCost, shown by the settings table
inline constexpr int kCloakCost = 5;         // per click cloaked
inline constexpr int kGrenadeCost = 6;

}  // namespace zentrik::param
