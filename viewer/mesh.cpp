/*
 * Turns the scene's solids into flat polygons, each corner coloured by a fixed sun, and casts
 * their shadows on the floor. facesOf runs addShape over each Shape. A Placement maps a unit solid
 * centred on the origin to the shape's place, turn, tilt and size, and the builders (box,
 * cylinder, cone, sphere, tile) emit its faces with colours already lit by shade. shadowsOf then
 * flattens the faces marked as casting onto the floor along the sun's direction. cornersOf gives a
 * floor decal's four corners lit the same way.
 */
#include "mesh.h"

#include <QMatrix4x4>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace zentq3d {

namespace {

constexpr int kRound = 16;  // sides of a cylinder or a cone
constexpr int kRings = 8;   // bands of a sphere from pole to pole

// The sun stands high in the south-west, behind a player looking north.
const QVector3D kSun = QVector3D(-0.45f, 1.0f, 0.55f).normalized();

// Brightness is 0.40 + 0.62 times the sun's share + 0.08 times the normal's height. A face
// pointing straight up meets the sun at about 0.815, so it gets about 0.985; a face turned from
// the sun keeps 0.40 plus its height term. Each channel is capped at 1, alpha is untouched, and
// unlit shapes keep their colour as given.
QVector4D shade(const QColor& c, const QVector3D& normal, bool lit) {
    float light = 1.0f;
    if (lit) {
        const float sun = std::max(0.0f, QVector3D::dotProduct(normal, kSun));
        light = 0.40f + 0.62f * sun + 0.08f * normal.y();
    }
    return {std::min(1.0f, c.redF() * light), std::min(1.0f, c.greenF() * light), std::min(1.0f, c.blueF() * light),
            c.alphaF()};
}

// Places a solid of unit size around the origin.
struct Placement {
    QMatrix4x4 m;
    QMatrix3x3 n;
    const Shape& s;

    // A point is scaled first, then tilted about x, then turned about y (against the yaw's sign),
    // then moved to the centre. The normal matrix keeps normals upright to the surface even when
    // the scale is unequal.
    explicit Placement(const Shape& shape) : s(shape) {
        m.translate(s.centre);
        m.rotate(-s.yaw, 0, 1, 0);
        m.rotate(s.pitch, 1, 0, 0);
        m.scale(s.size);
        n = m.normalMatrix();
    }
    QVector3D normal(const QVector3D& local) const {
        // The normal matrix is multiplied by hand, reading its column-major storage.
        const float* d = n.constData();  // column-major
        const QVector3D v(d[0] * local.x() + d[3] * local.y() + d[6] * local.z(),
                          d[1] * local.x() + d[4] * local.y() + d[7] * local.z(),
                          d[2] * local.x() + d[5] * local.y() + d[8] * local.z());
        return v.normalized();
    }
    Corner corner(const QVector3D& local, const QVector3D& localNormal) const {
        return {m.map(local), shade(s.colour, normal(localNormal), s.lit)};
    }
};

void quad(std::vector<Face>& out, const Corner& a, const Corner& b, const Corner& c, const Corner& d) {
    Face f;
    f.corners = {a, b, c, d};
    f.count = 4;
    // Only opaque faces cast shadows. Every corner of one shape shares its alpha, so the first
    // corner decides.
    f.castsShadow = a.rgba.w() >= 0.999f;
    out.push_back(f);
}

void triangle(std::vector<Face>& out, const Corner& a, const Corner& b, const Corner& c) {
    Face f;
    // The last corner is repeated so the array is always full, and count 3 tells readers to use
    // only the first three.
    f.corners = {a, b, c, c};
    f.count = 3;
    f.castsShadow = a.rgba.w() >= 0.999f;
    out.push_back(f);
}

// A flat unit square at the placement's height, facing up.
void tile(const Placement& p, std::vector<Face>& out) {
    const QVector3D up(0, 1, 0);
    quad(out, p.corner({-0.5f, 0, 0.5f}, up), p.corner({0.5f, 0, 0.5f}, up), p.corner({0.5f, 0, -0.5f}, up),
         p.corner({-0.5f, 0, -0.5f}, up));
}

void box(const Placement& p, std::vector<Face>& out) {
    // Each side: its normal and two axes spanning it, corners counter-clockwise seen from outside.
    struct Side {
        QVector3D normal, u, v;
    };
    static const Side kSides[] = {
        {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}}, {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}},
        {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}}, {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
    };
    for (const Side& s : kSides) {
        // For example the +x side gives the corners (0.5,-0.5,0.5), (0.5,-0.5,-0.5),
        // (0.5,0.5,-0.5) and (0.5,0.5,0.5).
        const QVector3D c = s.normal * 0.5f, u = s.u * 0.5f, v = s.v * 0.5f;
        quad(out, p.corner(c - u - v, s.normal), p.corner(c + u - v, s.normal), p.corner(c + u + v, s.normal),
             p.corner(c - u + v, s.normal));
    }
}

// The i-th of kRound points on a circle. i equal to kRound lands back on point 0, which closes the
// last segment.
QVector3D around(int i, float radius, float y) {
    const double a = 2.0 * std::numbers::pi * i / kRound;
    return {radius * static_cast<float>(std::cos(a)), y, radius * static_cast<float>(std::sin(a))};
}

void cylinder(const Placement& p, std::vector<Face>& out) {
    const QVector3D up(0, 1, 0), down(0, -1, 0);
    const Corner topCentre = p.corner({0, 0.5f, 0}, up);
    const Corner bottomCentre = p.corner({0, -0.5f, 0}, down);
    for (int i = 0; i < kRound; ++i) {
        const QVector3D a = around(i, 0.5f, 0), b = around(i + 1, 0.5f, 0);
        // Side normals point straight out from the axis at each edge, so the shading changes from
        // segment to segment around the cylinder.
        const QVector3D na = a.normalized(), nb = b.normalized();
        quad(out, p.corner(a + QVector3D(0, -0.5f, 0), na), p.corner(a + QVector3D(0, 0.5f, 0), na),
             p.corner(b + QVector3D(0, 0.5f, 0), nb), p.corner(b + QVector3D(0, -0.5f, 0), nb));
        triangle(out, topCentre, p.corner(b + QVector3D(0, 0.5f, 0), up), p.corner(a + QVector3D(0, 0.5f, 0), up));
        triangle(out, bottomCentre, p.corner(a + QVector3D(0, -0.5f, 0), down),
                 p.corner(b + QVector3D(0, -0.5f, 0), down));
    }
}

void cone(const Placement& p, std::vector<Face>& out) {
    const QVector3D down(0, -1, 0);
    const Corner bottomCentre = p.corner({0, -0.5f, 0}, down);
    for (int i = 0; i < kRound; ++i) {
        const QVector3D a = around(i, 0.5f, -0.5f), b = around(i + 1, 0.5f, -0.5f);
        // The side normals lean upward by giving them a height of 0.5. The apex takes the average
        // of its two neighbours' normals.
        const QVector3D na = QVector3D(a.x(), 0.5f, a.z()).normalized();
        const QVector3D nb = QVector3D(b.x(), 0.5f, b.z()).normalized();
        triangle(out, p.corner(a, na), p.corner({0, 0.5f, 0}, (na + nb).normalized()), p.corner(b, nb));
        triangle(out, bottomCentre, p.corner(a, down), p.corner(b, down));
    }
}

void sphere(const Placement& p, std::vector<Face>& out) {
    const auto point = [](int ring, int i) {
        // Latitude runs from -pi/2 at ring 0 to +pi/2 at ring kRings. Each unit point serves as
        // its own normal and is halved to give a radius of 0.5.
        const double lat = std::numbers::pi * ring / kRings - std::numbers::pi / 2;
        const double lon = 2.0 * std::numbers::pi * i / kRound;
        return QVector3D(static_cast<float>(std::cos(lat) * std::cos(lon)), static_cast<float>(std::sin(lat)),
                         static_cast<float>(std::cos(lat) * std::sin(lon)));
    };
    for (int ring = 0; ring < kRings; ++ring) {
        for (int i = 0; i < kRound; ++i) {
            const QVector3D a = point(ring, i), b = point(ring, i + 1), c = point(ring + 1, i + 1), d = point(ring + 1, i);
            // At the poles two corners of the quad coincide, so the first and last bands are
            // really triangles.
            quad(out, p.corner(a * 0.5f, a), p.corner(d * 0.5f, d), p.corner(c * 0.5f, c), p.corner(b * 0.5f, b));
        }
    }
}

}  // namespace

void addShape(const Shape& shape, std::vector<Face>& faces) {
    const Placement p(shape);
    // Remembers where this shape's faces begin, so only they lose their shadow below.
    const std::size_t first = faces.size();
    switch (shape.kind) {
        case Shape::Box: box(p, faces); break;
        case Shape::Cylinder: cylinder(p, faces); break;
        case Shape::Cone: cone(p, faces); break;
        case Shape::Sphere: sphere(p, faces); break;
        case Shape::Tile: tile(p, faces); break;
    }
    // Glowing things and flat marks on the floor cast no shadow.
    if (!shape.lit || shape.kind == Shape::Tile || shape.size.y() < 0.02f)
        for (std::size_t i = first; i < faces.size(); ++i) faces[i].castsShadow = false;
}

std::array<Corner, 4> cornersOf(const Decal& decal) {
    // The decal's yaw is in degrees.
    const double a = decal.yaw * std::numbers::pi / 180.0;
    const float half = decal.size / 2;
    // Unit steps towards the picture's right and top: its top faces the yaw.
    const QVector3D right(static_cast<float>(std::cos(a)), 0, static_cast<float>(std::sin(a)));
    // At yaw 0 the picture's right is +x and its top is -z; at yaw 90 its right is +z and its top
    // is +x.
    const QVector3D top(static_cast<float>(std::sin(a)), 0, static_cast<float>(-std::cos(a)));
    // The decal is lit as white facing up, so it is dimmed to about 0.985, with its opacity as
    // alpha.
    const QVector4D light = shade(QColor::fromRgbF(1, 1, 1, decal.opacity), QVector3D(0, 1, 0), true);
    const auto at = [&](float x, float y) { return Corner{decal.centre + right * (x * half) + top * (y * half), light}; };
    return {at(-1, 1), at(1, 1), at(1, -1), at(-1, -1)};
}

std::vector<Face> shadowsOf(const std::vector<Face>& faces) {
    constexpr float kShadowLift = 0.006f;  // just above the floor, under everything standing on it
    std::vector<Face> out;
    for (const Face& f : faces) {
        if (!f.castsShadow) continue;
        Face s = f;
        for (int i = 0; i < f.count; ++i) {
            Corner& c = s.corners[static_cast<std::size_t>(i)];
            const float height = std::max(0.0f, c.at.y());
            // A corner h above the floor moves by -kSun*h/kSun.y and lands at height 0. For
            // example a corner 1 up moves 0.45 towards +x and 0.55 towards -z. Corners below the
            // floor count as height 0 and stay where they are.
            c.at = c.at - kSun * (height / kSun.y());
            // Shadows fall on the arena's floor only, never on the sky beyond its walls.
            c.at = QVector3D(std::clamp(c.at.x(), 0.0f, 45.0f), kShadowLift, std::clamp(c.at.z(), 0.0f, 32.0f));
            // Every shadow has the same translucent dark colour, whatever cast it.
            c.rgba = QVector4D(0.02f, 0.03f, 0.05f, 0.42f);
        }
        // A shadow never casts a shadow of its own.
        s.castsShadow = false;
        out.push_back(s);
    }
    return out;
}

std::vector<Face> facesOf(const std::vector<Shape>& shapes) {
    std::vector<Face> faces;
    // Twelve faces per shape is only a starting size: a box gives 6, a cone 32, a cylinder 48 and
    // a sphere 128.
    faces.reserve(shapes.size() * 12);
    for (const Shape& s : shapes) addShape(s, faces);
    return faces;
}

}  // namespace zentq3d
