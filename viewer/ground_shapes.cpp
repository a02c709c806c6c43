/*
 * Builds the arena's still scenery as a list of shapes. This covers a skirt round the edge, wall
 * blocks, checkered floor tiles unless a picture floor is used, and each cell's barrier, tree,
 * unowned flag or mine. cellShape places every shape in its cell resting on a given height, and
 * jitter gives each cell a fixed variation of size and colour, so rebuilding the same state yields
 * the same shapes. groundKey hashes every cell's ground and owner, so a change to the map can be
 * told from the key alone.
 */
#include "ground_shapes.h"

#include <algorithm>

#include "palette.h"

namespace zentq3d {

namespace {

// A steady little variation per cell, so that rows of trees and walls do not
// look stamped out.
float jitter(int column, int row, int salt) {
    // Mixes column, row and salt in unsigned arithmetic, where overflow wraps; a different salt
    // gives an unrelated value for the same cell.
    unsigned h = static_cast<unsigned>(column) * 73856093u ^ static_cast<unsigned>(row) * 19349663u ^
                 static_cast<unsigned>(salt) * 83492791u;
    h = (h ^ (h >> 13)) * 1274126177u;
    // Yields 0, 0.001 … 0.999, never 1.
    return static_cast<float>(h % 1000) / 1000.0f;  // 0..1
}

// Scales each colour channel by `amount` and clamps it to 0..1; alpha is kept as it is.
QColor vary(const QColor& c, float amount) {
    return QColor::fromRgbF(std::clamp(c.redF() * amount, 0.0f, 1.0f), std::clamp(c.greenF() * amount, 0.0f, 1.0f),
                            std::clamp(c.blueF() * amount, 0.0f, 1.0f), c.alphaF());
}

QColor barrierColour(char letter) {
    switch (letter) {
        case 'H': return QColor(160, 146, 120);  // sandbags
        case 'V': return QColor(126, 136, 150);  // steel
        case '2': return QColor(150, 106, 80);
        case '3': return QColor(112, 120, 104);
        case '4': return QColor(156, 154, 142);
        case '5': return QColor(98, 106, 122);
        case '6': return QColor(136, 98, 82);
        case '7': return QColor(120, 130, 142);
        default: return QColor(142, 134, 112);
    }
}

void barrier(const Cell& cell, int c, int r, std::vector<Shape>& out) {
    // A factor from 0.94 up to nearly 1.06.
    const QColor colour = vary(barrierColour(cell.letter), 0.94f + 0.12f * jitter(c, r, 1));
    out.push_back(cellShape(Shape::Box, c, r, 0, {0.96f, 0.78f, 0.96f}, colour));
    // The cap's lift equals the body's height, so the cap sits on top of the body.
    out.push_back(cellShape(Shape::Box, c, r, 0.78f, {0.78f, 0.08f, 0.78f}, colour.lighter(112)));
}

void tree(int c, int r, std::vector<Shape>& out) {
    // Tree size from 0.88 up to nearly 1.12.
    const float grow = 0.88f + 0.24f * jitter(c, r, 2);
    const QColor leaves = vary(QColor(46, 124, 58), 0.9f + 0.2f * jitter(c, r, 3));
    out.push_back(cellShape(Shape::Cylinder, c, r, 0, {0.13f, 0.34f, 0.13f}, QColor(104, 74, 46)));
    out.push_back(cellShape(Shape::Cone, c, r, 0.25f, QVector3D(0.82f, 0.72f, 0.82f) * grow, leaves));
    // The upper cone starts at 0.25 + 0.4 × grow, 0.65 when grow is 1, inside the lower cone,
    // which reaches 0.25 + 0.72 = 0.97.
    out.push_back(cellShape(Shape::Cone, c, r, 0.25f + 0.4f * grow, QVector3D(0.58f, 0.56f, 0.58f) * grow,
                            leaves.lighter(115)));
}

void mine(const Cell& cell, int c, int r, std::vector<Shape>& out) {
    out.push_back(cellShape(Shape::Cylinder, c, r, 0, {0.42f, 0.06f, 0.42f}, QColor(60, 60, 64)));
    Shape light = cellShape(Shape::Sphere, c, r, 0.04f, {0.11f, 0.11f, 0.11f}, QColor(255, 64, 48));
    // A laid mine shows whose it is.
    if (cell.owner >= 0) light.colour = QColor(255, 160, 40);
    light.lit = false;
    out.push_back(light);
}

}  // namespace

void addFlag(int c, int r, bool memorial, float raised, std::vector<Shape>& out) {
    out.push_back(cellShape(Shape::Box, c, r, 0, {0.36f, 0.08f, 0.36f}, memorial ? QColor(40, 40, 44) : QColor(150, 150, 150)));
    out.push_back(cellShape(Shape::Cylinder, c, r, 0, {0.06f, 1.15f, 0.06f}, QColor(225, 225, 230)));
    // Clamped `raised` moves the cloth's base from 0.1 up to 0.74; with the cloth 0.3 high, its
    // top stays below the 1.15 pole.
    const float lift = 0.1f + 0.64f * std::clamp(raised, 0.0f, 1.0f);
    Shape cloth = cellShape(Shape::Box, c, r, lift, {0.48f, 0.3f, 0.04f}, memorial ? QColor(28, 28, 32) : QColor(232, 44, 38));
    cloth.centre += QVector3D(0.25f, 0, 0);
    out.push_back(cloth);
    // The band keeps the cloth's offset centre, so it runs across the cloth's middle height, and
    // it is a little thicker, so it shows on both faces.
    Shape band = cloth;
    band.size = {0.48f, 0.07f, 0.05f};
    band.colour = memorial ? QColor(235, 235, 235) : QColor(255, 214, 60);
    out.push_back(band);
}

Shape cellShape(Shape::Kind kind, int column, int row, float lift, QVector3D size, QColor colour) {
    Shape s;
    s.kind = kind;
    s.size = size;
    // `lift` is the shape's base: a wall cap with lift 0.7 and height 0.08 gets a centre at 0.74.
    s.centre = QVector3D(static_cast<float>(column) + 0.5f, lift + size.y() / 2, static_cast<float>(row) + 0.5f);
    s.colour = colour;
    return s;
}

void addGround(const BattleState& state, const std::string& backdrop, bool pictureFloor, std::vector<Shape>& out) {
    const GroundColours g = groundColours(backdrop);
    // A skirt round the arena's edge, so that it stands as a block of ground.
    const float w = kColumns, h = kRows;
    for (const auto& [centre, size] : {std::pair(QVector3D(w / 2, -0.2f, -0.05f), QVector3D(w + 0.2f, 0.4f, 0.1f)),
                                       std::pair(QVector3D(w / 2, -0.2f, h + 0.05f), QVector3D(w + 0.2f, 0.4f, 0.1f)),
                                       std::pair(QVector3D(-0.05f, -0.2f, h / 2), QVector3D(0.1f, 0.4f, h)),
                                       std::pair(QVector3D(w + 0.05f, -0.2f, h / 2), QVector3D(0.1f, 0.4f, h))}) {
        Shape skirt;
        skirt.centre = centre;
        skirt.size = size;
        skirt.colour = g.trim;
        out.push_back(skirt);
    }
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kColumns; ++c) {
            const Cell& cell = state.cell(c, r);
            if (cell.ground == Ground::Wall) {
                // The arena's wall: blocks with a capping ledge.
                const QColor wall = vary(g.wall, 0.92f + 0.14f * jitter(c, r, 4));
                out.push_back(cellShape(Shape::Box, c, r, 0, {1.0f, 0.7f, 1.0f}, wall));
                out.push_back(cellShape(Shape::Box, c, r, 0.7f, {1.0f, 0.08f, 1.0f}, wall.lighter(118)));
                // A wall cell gets no floor tile and none of the other cell content.
                continue;
            }
            if (!pictureFloor) {
                // The tile's colour alternates with the parity of column plus row.
                const QColor floor = vary((c + r) % 2 ? g.light : g.dark, 0.97f + 0.06f * jitter(c, r, 5));
                out.push_back(cellShape(Shape::Tile, c, r, 0, {1, 0, 1}, floor));
            }
            switch (cell.ground) {
                case Ground::Barrier: barrier(cell, c, r, out); break;
                case Ground::Tree: tree(c, r, out); break;
                case Ground::Flag:
                    // Flags with an owner of 0 or more add nothing here.
                    if (cell.owner < 0) addFlag(c, r, false, 1, out);
                    break;
                case Ground::Mine: mine(cell, c, r, out); break;
                default: break;
            }
        }
    }
}

// Each cell in row order folds ground × 31 + owner + 1 into the key by xor and multiplication,
// wrapping at 64 bits; adding 1 turns an owner of -1 into 0.
unsigned long long groundKey(const BattleState& state) {
    unsigned long long key = 1469598103934665603ull;
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kColumns; ++c) {
            const Cell& cell = state.cell(c, r);
            key = (key ^ (static_cast<unsigned>(cell.ground) * 31u + static_cast<unsigned>(cell.owner + 1))) *
                  1099511628211ull;
        }
    }
    return key;
}

}  // namespace zentq3d
