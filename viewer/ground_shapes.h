#pragma once
// The solids of the arena's ground: the walls around it, barriers, trees,
// flags and mines as they stand in a battle state, on checkered cells when
// the map's ground picture is not at hand. Memorial flags are left to the
// scene, which raises each one as its tank dies.

#include <string>
#include <vector>

#include "battle_state.h"
#include "scene.h"

namespace zentq3d {

// `pictureFloor`: the ground picture lies under the arena, so no cells are drawn.
void addGround(const BattleState& state, const std::string& backdrop, bool pictureFloor, std::vector<Shape>& out);

// A flag on its pole; a memorial flag mourns in black and white. `raised`
// (0-1) is how far up the pole the cloth has climbed.
void addFlag(int column, int row, bool memorial, float raised, std::vector<Shape>& out);

// Changes whenever the ground of `state` looks different.
unsigned long long groundKey(const BattleState& state);

// A solid at the centre of a cell, its foot `lift` above the floor.
Shape cellShape(Shape::Kind kind, int column, int row, float lift, QVector3D size, QColor colour);

}  // namespace zentq3d
