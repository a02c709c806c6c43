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

void smoke(const TankLook& t, std::vector<Shape>& out) {
    for (int k = 0; k < 3; ++k) {
        const double rise = std::fmod(t.clock * 0.6 + k / 3.0, 1.0);
        const float size = 0.16f + 0.3f * static_cast<float>(rise);
        QColor grey(90, 90, 94, static_cast<int>(170 * (1 - rise)));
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

void addTank(const TankLook& t, std::vector<Shape>& out) {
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
    pool.setAlpha(t.cloaked ? 30 : 120);
    out.push_back(glow(part(Shape::Cylinder, t, {0, 0.004f, 0}, {1.2f, 0.004f, 1.2f}, pool)));
    const QColor tracks = see(QColor(46, 46, 44));
    out.push_back(part(Shape::Box, t, {0.3f, 0.1f, 0}, {0.17f, 0.2f, 0.86f}, tracks));
    out.push_back(part(Shape::Box, t, {-0.3f, 0.1f, 0}, {0.17f, 0.2f, 0.86f}, tracks));
    out.push_back(part(Shape::Box, t, {0, 0.2f, -0.02f}, {0.46f, 0.2f, 0.76f}, see(t.colour)));
    const QColor turret = t.shutDown ? QColor(214, 84, 44) : t.colour.lighter(112);
    out.push_back(part(Shape::Cylinder, t, {0, 0.37f, -0.04f}, {0.38f, 0.15f, 0.38f}, see(turret)));
    out.push_back(part(Shape::Cylinder, t, {0, 0.46f, -0.08f}, {0.14f, 0.04f, 0.14f}, see(t.colour.darker(130))));
    out.push_back(part(Shape::Box, t, {0, 0.38f, 0.3f}, {0.07f, 0.07f, 0.46f}, see(QColor(72, 72, 74))));
    if (t.queen) {
        out.push_back(part(Shape::Cylinder, t, {0, 0.52f, -0.04f}, {0.3f, 0.05f, 0.3f}, QColor(255, 204, 48)));
        out.push_back(part(Shape::Cone, t, {0, 0.64f, -0.04f}, {0.2f, 0.2f, 0.2f}, QColor(255, 214, 70)));
    }
    if (t.shutDown) smoke(t, out);
    if (t.shield) {
        const float pulse = 1.0f + 0.03f * static_cast<float>(std::sin(t.clock * 4));
        out.push_back(part(Shape::Sphere, t, {0, 0.32f, 0}, QVector3D(1.12f, 0.86f, 1.12f) * pulse, QColor(96, 206, 255, 72)));
    }
}

}  // namespace zentq3d
