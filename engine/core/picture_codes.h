#pragma once
// The pictures of the 2D battle view by name. The battle asks its host for a
// picture by number; the desktop game turns the number into a sprite. Some
// numbers mean one picture while the arena is built and another once the
// battle runs (9 is a flag on the map, then a scan marker), so the names come
// in two groups. The four-picture runs go north, east, south, west.

namespace zentrik::picture {

// While the arena is built.
inline constexpr int kBarrierAcross = 3;  // map letter H
inline constexpr int kBarrierDown = 4;    // map letter V
inline constexpr int kTree = 5;
inline constexpr int kBoulder = 6;
inline constexpr int kCrates = 7;
inline constexpr int kBunker = 8;
inline constexpr int kFlag = 9;
inline constexpr int kShadow = 11;  // under every raised barrier
inline constexpr int kStartCell = 19;
inline constexpr int kPylon = 21;
inline constexpr int kRubble = 22;
inline constexpr int kDrums = 23;
inline constexpr int kWall = 24;
inline constexpr int kMine = 25;
inline constexpr int kNode = 99;  // 3 x 3 cells, kept in the clean terrain

// Once the battle runs.
inline constexpr int kScanBeamNorth = 6;  // first of four
inline constexpr int kSmallBlast = 10;    // a flag overload or a mine going off
inline constexpr int kShotNorth = 12;     // first of four
inline constexpr int kMarkedUnit = 16;
inline constexpr int kScanPing = 19;  // an open cell a scan looked at
inline constexpr int kQueen = 20;
inline constexpr int kMissileNorth = 26;  // first of four
inline constexpr int kSelfDestructBlast = 30;
inline constexpr int kOverheating = 36;
inline constexpr int kBlast = 47;  // a missile or grenade going off
inline constexpr int kDischargeBlast = 48;
inline constexpr int kScanPerimeter = 49;
inline constexpr int kGrenade = 50;
inline constexpr int kMineLaid = 51;
inline constexpr int kMemorialFlag = 52;

// A unit at rest: four runs of four by shield and by animation phase, the
// phase alternating at every redraw of the unit.
inline constexpr int kTankPhaseOne = 2;
inline constexpr int kTankPhaseTwo = 22;
inline constexpr int kShieldedTankPhaseOne = 32;
inline constexpr int kShieldedTankPhaseTwo = 39;

// A unit half-way through a turn: between north and east, east and south,
// south and west, west and north.
inline constexpr int kTurningNorthEast = 38;
inline constexpr int kTurningSouthEast = 43;
inline constexpr int kTurningSouthWest = 44;
inline constexpr int kTurningNorthWest = 45;

// Whether the picture is one of a unit at rest, by any shield, phase and heading.
constexpr bool showsTankAtRest(int pic) {
    for (int north : {kTankPhaseOne, kTankPhaseTwo, kShieldedTankPhaseOne, kShieldedTankPhaseTwo})
        if (pic >= north && pic < north + 4) return true;
    return false;
}

// The picture of a four-picture run for heading 1-4.
constexpr int facing(int northPicture, int heading) { return northPicture + heading - 1; }

// The resting picture of a unit by shield, animation phase and heading.
constexpr int tankAtRest(bool shielded, bool phaseOne, int heading) {
    const int north = shielded ? (phaseOne ? kShieldedTankPhaseOne : kShieldedTankPhaseTwo)
                               : (phaseOne ? kTankPhaseOne : kTankPhaseTwo);
    return facing(north, heading);
}

}  // namespace zentrik::picture
