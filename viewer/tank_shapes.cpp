#include "tank_shapes.h"

#include <cmath>
#include <numbers>

namespace zentq3d {

namespace {

Shape part(Shape::Kind kind, const TankLook& t, QVector3D offset, QVector3D size, QColor colour) {
    Shape s;
    s.kind = kind;
    s.centre = turned(t.at, t.yaw, offset.x(), offset.y(), offset.z());
    s.size = size;
    s.yaw = t.yaw;
    s.colour = colour;
    return s;
}

// The middle of the turret's ring, on the floor under it.
QVector3D turretRing(const TankLook& t) { return turned(t.at, t.yaw, 0, 0, -0.04f); }

// A part of the turret: turned with it about the turret's ring.
Shape turretPart(Shape::Kind kind, const TankLook& t, QVector3D offset, QVector3D size, QColor colour) {
    const QVector3D ring = turretRing(t);
    Shape s;
    s.kind = kind;
    s.centre = turned(ring, t.turretYaw, offset.x(), offset.y(), offset.z());
    s.size = size;
    s.yaw = t.turretYaw;
    s.colour = colour;
    return s;
}

Shape glow(Shape s) {
    s.lit = false;
    return s;
}

void wreck(const TankLook& t, std::vector<Shape>& out) {
    const QColor burnt(50, 46, 42);
    out.push_back(part(Shape::Box, t, {0.3f, 0.07f, 0}, {0.17f, 0.14f, 0.86f}, burnt.darker(120)));
    out.push_back(part(Shape::Box, t, {-0.3f, 0.07f, 0}, {0.17f, 0.14f, 0.86f}, burnt.darker(120)));
    out.push_back(part(Shape::Box, t, {0, 0.14f, 0}, {0.46f, 0.16f, 0.76f}, burnt));
    Shape turret = part(Shape::Cylinder, t, {0.12f, 0.24f, -0.12f}, {0.36f, 0.12f, 0.36f}, burnt.lighter(115));
    turret.pitch = 18;
    out.push_back(turret);
}

void smoke(const TankLook& t, std::vector<Shape>& out, QColor colour) {
    for (int k = 0; k < 3; ++k) {
        const double rise = std::fmod(t.clock * 0.6 + k / 3.0, 1.0);
        const float size = 0.16f + 0.3f * static_cast<float>(rise);
        QColor grey = colour;
        grey.setAlpha(static_cast<int>(170 * (1 - rise)));
        out.push_back(part(Shape::Sphere, t, {0.05f * static_cast<float>(k - 1), 0.55f + 0.9f * static_cast<float>(rise), 0},
                           {size, size, size}, grey));
    }
}

}  // namespace

QVector3D turned(const QVector3D& base, float yaw, float right, float up, float forward) {
    const double a = yaw * std::numbers::pi / 180.0;
    const float c = static_cast<float>(std::cos(a)), s = static_cast<float>(std::sin(a));
    return base + QVector3D(c * right + s * forward, up, s * right - c * forward);
}

void addTank(const TankLook& t, std::vector<Shape>& out, std::vector<Decal>& decals) {
    if (t.selected) {
        Shape ring = part(Shape::Cylinder, t, {0, 0.01f, 0}, {1.18f, 0.012f, 1.18f}, QColor(255, 226, 60, 170));
        out.push_back(glow(ring));
        Shape arrow = part(Shape::Cone, t, {0, 1.3f + 0.07f * static_cast<float>(std::sin(t.clock * 3)), 0},
                           {0.24f, 0.3f, 0.24f}, QColor(255, 226, 60));
        arrow.pitch = 180;
        out.push_back(glow(arrow));
    }
    if (t.wreck) {
        wreck(t, out);
        return;
    }
    const int alpha = t.cloaked ? 70 : 255;
    const auto see = [alpha](QColor c) {
        c.setAlpha(alpha);
        return c;
    };
    // A pool of the army's colour under the tank marks its cell from afar.
    QColor pool = t.colour;
    pool.setAlpha(t.cloaked ? 30 : 110);
    out.push_back(glow(part(Shape::Cylinder, t, {0, 0.004f, 0}, {1.15f, 0.004f, 1.15f}, pool)));
    // Tracks with their running gear showing, a hull sloped at the front, a band of
    // the army's colour round a darker body.
    const QColor tracks = see(QColor(40, 40, 38));
    for (float side : {-0.31f, 0.31f}) {
        out.push_back(part(Shape::Box, t, {side, 0.11f, 0}, {0.18f, 0.2f, 0.9f}, tracks));
        out.push_back(part(Shape::Box, t, {side * 1.04f, 0.11f, 0}, {0.16f, 0.12f, 0.7f}, see(QColor(86, 86, 82))));
    }
    const QColor body = see(t.colour.darker(135));
    out.push_back(part(Shape::Box, t, {0, 0.2f, -0.06f}, {0.5f, 0.18f, 0.7f}, body));
    Shape glacis = part(Shape::Box, t, {0, 0.2f, 0.33f}, {0.5f, 0.12f, 0.18f}, body);
    glacis.pitch = -28;
    out.push_back(glacis);
    out.push_back(part(Shape::Box, t, {0, 0.3f, -0.06f}, {0.52f, 0.035f, 0.72f}, see(t.colour)));
    // A wide, flat turret: its top carries the army's emblem, big enough to
    // read from above, so nothing stands on it.
    constexpr float kTurretTop = 0.455f;
    const QColor turret = t.shutDown ? QColor(214, 84, 44) : t.colour.lighter(108);
    out.push_back(turretPart(Shape::Cylinder, t, {0, 0.38f, 0}, {0.54f, 0.15f, 0.54f}, see(turret)));
    out.push_back(turretPart(Shape::Box, t, {0, 0.37f, -0.23f}, {0.26f, 0.11f, 0.2f}, see(t.colour.darker(115))));
    Shape gun = turretPart(Shape::Cylinder, t, {0, 0.39f, 0.38f}, {0.07f, 0.48f, 0.07f}, see(QColor(64, 66, 70)));
    gun.pitch = 90;
    out.push_back(gun);
    out.push_back(turretPart(Shape::Cylinder, t, {0, 0.39f, 0.62f}, {0.1f, 0.06f, 0.1f}, see(QColor(44, 44, 48))));
    out.back().pitch = 90;
    if (t.army >= 1 && t.army <= 5)
        decals.push_back({turretRing(t) + QVector3D(0, kTurretTop + 0.004f, 0), t.turretYaw, 0.56f, t.army,
                          t.cloaked ? 0.27f : 1.0f});
    // A whip aerial with a pennant of the army's colour.
    out.push_back(turretPart(Shape::Cylinder, t, {-0.1f, 0.7f, -0.28f}, {0.015f, 0.5f, 0.015f}, see(QColor(30, 30, 30))));
    out.push_back(turretPart(Shape::Box, t, {-0.1f, 0.88f, -0.36f}, {0.02f, 0.1f, 0.16f}, see(t.colour.lighter(120))));
    if (t.queen) {
        // The Hive Commander's crown: a gold collar round the turret and a spike
        // on its back, leaving the emblem clear.
        out.push_back(turretPart(Shape::Cylinder, t, {0, 0.42f, 0}, {0.6f, 0.05f, 0.6f}, QColor(255, 204, 48)));
        out.push_back(turretPart(Shape::Cone, t, {0, 0.53f, -0.27f}, {0.16f, 0.2f, 0.16f}, QColor(255, 214, 70)));
    }
    if (t.shutDown) smoke(t, out, QColor(235, 235, 235));
    else if (t.smoking) smoke(t, out, QColor(60, 58, 56));
    if (t.shield) {
        const float pulse = 1.0f + 0.03f * static_cast<float>(std::sin(t.clock * 4));
        out.push_back(part(Shape::Sphere, t, {0, 0.32f, 0}, QVector3D(1.12f, 0.86f, 1.12f) * pulse, QColor(96, 206, 255, 72)));
    }
}

}  // namespace zentq3d
