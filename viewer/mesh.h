#pragma once
// Turns the solids of a scene into flat faces of three or four corners, each
// corner already coloured by the arena's one sun: the OpenGL view sends the
// faces to the card as they are, the painter view sorts and fills them.

#include <QVector3D>
#include <QVector4D>
#include <array>
#include <vector>

#include "scene.h"

namespace zentq3d {

struct Corner {
    QVector3D at;
    QVector4D rgba;  // shaded colour and opacity, 0-1
};

struct Face {
    std::array<Corner, 4> corners;
    int count = 3;
    bool castsShadow = false;  // solid and lit by the sun: lights, fire and glass cast none
    bool opaque() const { return corners[0].rgba.w() >= 0.999f; }
};

// Appends the faces of `shape` to `faces`.
void addShape(const Shape& shape, std::vector<Face>& faces);
std::vector<Face> facesOf(const std::vector<Shape>& shapes);
// The corners of `decal`'s picture, lit by the sun like the top it is painted
// on, in the picture's order: top left, top right, bottom right, bottom left.
std::array<Corner, 4> cornersOf(const Decal& decal);
// The shadows of the faces that cast one, flattened onto the floor along the sun's rays.
std::vector<Face> shadowsOf(const std::vector<Face>& faces);

}  // namespace zentq3d
