#pragma once
// The solids of one tank as it looks at a moment: hull and tracks in its
// army's colour, turret and gun towards its heading, and what it has about
// it: a shield, a cloak, the Hive Commander's crown, smoke once it is badly
// hurt or shut down, the marker of the unit the player picked, and its
// army's emblem painted on the turret's top. A destroyed tank is a wreck.

#include <vector>

#include "scene.h"

namespace zentq3d {

struct TankLook {
    QVector3D at;     // centre of the cell on the floor
    float yaw = 0;    // of the hull, degrees clockwise from north
    float turretYaw = 0;  // the turret and gun lead the hull round a turn
    QColor colour;  // of the army
    int army = 0;   // 1-5: whose emblem the turret carries
    bool wreck = false;
    bool shield = false;
    bool cloaked = false;
    bool queen = false;
    bool shutDown = false;
    bool smoking = false;  // past half the damage that destroys it
    bool selected = false;
    double clock = 0;
};

void addTank(const TankLook& look, std::vector<Shape>& out, std::vector<Decal>& decals);

// A point `right`, `up` and `forward` of `base` for something turned `yaw` degrees.
QVector3D turned(const QVector3D& base, float yaw, float right, float up, float forward);

}  // namespace zentq3d
