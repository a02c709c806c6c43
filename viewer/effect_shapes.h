#pragma once
// The short-lived sights of the battle's records: shots, blasts, discharges,
// scans, repairs and the rest, each at a point of its short life (0 as it
// starts, 1 as it has faded); and missiles and grenades in flight.

#include <vector>

#include "battle_state.h"
#include "scene.h"

namespace zentq3d {

// `state` tells where the acting unit faces and what stops a shot.
void addEffect(const zentrik::ScriptEvent& event, float life, const BattleState& state, std::vector<Shape>& out);

// A missile flying on the floor point `at`, nose `yaw` degrees from north; a grenade.
void addMissile(const QVector3D& at, float yaw, std::vector<Shape>& out);
void addGrenade(const QVector3D& at, std::vector<Shape>& out);

// Degrees clockwise from north of a heading 1-4.
float yawOf(int heading);

}  // namespace zentq3d
