#pragma once
// The solids of the arena's ground: checkered cells, the walls around it,
// barriers, trees, flags and mines as they stand in a battle state.

#include <string>
#include <vector>

#include "battle_state.h"
#include "scene.h"

namespace zentq3d {

void addGround(const BattleState& state, const std::string& backdrop, std::vector<Shape>& out);

// Changes whenever the ground of `state` looks different.
unsigned long long groundKey(const BattleState& state);

// A solid at the centre of a cell, its foot `lift` above the floor.
Shape cellShape(Shape::Kind kind, int column, int row, float lift, QVector3D size, QColor colour);

}  // namespace zentq3d
