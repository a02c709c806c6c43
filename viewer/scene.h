#pragma once
// One picture of the arena as simple solids and name labels, in arena space:
// x east along the columns, z south along the rows, y up, one cell a unit
// square whose centre is (column + 0.5, row + 0.5). Both views draw the same
// scene, the OpenGL one and the painter that stands in where there is no GL.

#include <QColor>
#include <QString>
#include <QVector3D>
#include <vector>

namespace zentq3d {

struct Shape {
    enum Kind { Box, Cylinder, Cone, Sphere, Tile };  // a tile is the top face of a box alone
    Kind kind = Box;
    QVector3D centre;  // the middle of the solid
    QVector3D size;    // width (x), height (y), depth (z) before turning; cylinders and cones use x as diameter
    float yaw = 0;     // degrees about the vertical, clockwise seen from above
    float pitch = 0;   // degrees of tilt about the turned x axis (a barrel or a missile aims with it)
    QColor colour;
    bool lit = true;  // false for things that glow: fire, beams, lights
};

// An army's emblem painted flat on the top of a solid (a turret), turning
// with it: seen from above and from the usual slant, it tells the armies
// apart where colour alone would not.
struct Decal {
    QVector3D centre;  // the middle of the picture, on the surface it is painted on
    float yaw = 0;     // degrees clockwise from north: the picture's top points that way
    float size = 0;    // the picture's edge, in cells
    int army = 0;      // 1-5
    float opacity = 1;
};

struct Label {
    QVector3D at;
    QString text;
    QColor colour;
    bool strong = false;
    int army = 0;  // 1-5: the emblem shown beside the name, so colour is never the only mark
};

struct Scene {
    // Solids that stay as long as the ground does; `groundKey` changes when
    // they change, so a view can keep them.
    std::vector<Shape> ground;
    unsigned long long groundKey = 0;
    std::vector<Shape> solids;       // units, projectiles, fire
    std::vector<Decal> decals;       // the emblems on the tanks
    std::vector<Label> labels;
    QVector3D focus{22.5f, 0, 16};   // where a following camera looks
    QString caption;                 // the click shown, in a corner of the view
    QString floorPicture;            // the map's ground picture laid on the arena; none: coloured cells
    QString backdropPicture;         // the map's backdrop behind the arena; none: an evening sky
};

}  // namespace zentq3d
