/*
 * Turns replay records into passing shapes. addEffect takes a record and its life, from 0 at the
 * start to 1 at the end, and appends the shapes for that moment. Unit records go to unitEffect;
 * other records become blasts or bursts chosen by their code. The helpers build on each other:
 * blast uses fireball, faded lowers alpha as life passes, and grown widens shapes. addMissile and
 * addGrenade draw projectiles in flight at a point the caller gives.
 */
#include "effect_shapes.h"

#include <cmath>
#include <numbers>
#include <string>

#include "replay/record_codes.h"
#include "tank_shapes.h"

namespace zentq3d {

namespace {

// The furthest a shot's tracer reaches, in cells.
constexpr int kShotReach = 5;

QVector3D cellCentre(int column, long row) {
    return {static_cast<float>(column) + 0.5f, 0, static_cast<float>(row) + 0.5f};
}

// Alpha falls with (1 - life)^1.2, so at life 0.5 about 0.44 of the strength-scaled value is left;
// the result is clamped to 0 to 1.
QColor faded(QColor c, float life, float strength = 1.0f) {
    c.setAlphaF(std::clamp(c.alphaF() * strength * std::pow(1.0f - life, 1.2f), 0.0f, 1.0f));
    return c;
}

// Eases out: at life 0.5 the value is three quarters of the way from `from` to `to`.
float grown(float from, float to, float life) { return from + (to - from) * (1 - (1 - life) * (1 - life)); }

// Builds an unlit shape; the glows, beams and rings of the effects all use it.
Shape glowing(Shape::Kind kind, QVector3D centre, QVector3D size, QColor colour, float yaw = 0) {
    Shape s;
    s.kind = kind;
    s.centre = centre;
    s.size = size;
    s.colour = colour;
    s.yaw = yaw;
    s.lit = false;
    return s;
}

void fireball(std::vector<Shape>& out, QVector3D at, float from, float to, float life, QColor outer) {
    // The ball reaches full size at life 0.625 (1/1.6). The pale core, at 0.55 of its radius, has
    // faded out by life 2/3.
    const float r = grown(from, to, std::min(1.0f, life * 1.6f));
    out.push_back(glowing(Shape::Sphere, at, {r, r * 0.8f, r}, faded(outer, life)));
    const float core = r * 0.55f;
    out.push_back(glowing(Shape::Sphere, at, {core, core, core}, faded(QColor(255, 240, 190), std::min(1.0f, life * 1.5f), 1.2f)));
}

// A blast: the flash on the ground, the fireball, sparks and clods thrown
// out and falling, and its smoke rising once the fire is out.
void blast(std::vector<Shape>& out, QVector3D at, float size, float life, QColor fire) {
    // The ground flash is fully grown by life one third.
    const float flash = grown(0.5f, 1.6f * size, std::min(1.0f, life * 3));
    out.push_back(glowing(Shape::Cylinder, {at.x(), 0.02f, at.z()}, {flash, 0.01f, flash},
                          faded(QColor(255, 220, 150, 200), std::min(1.0f, life * 2.5f))));
    fireball(out, at, 0.3f * size, 1.0f * size, life, fire);
    for (int k = 0; k < 8; ++k) {
        // Eight sparks fly out on uneven bearings, with reaches set by k % 3. Their height follows
        // life·(1 - life): it peaks at 0.65·size at life 0.5 and is back to 0 at life 1.
        const double a = 2.0 * std::numbers::pi * (k + 0.37 * (k % 3)) / 8;
        const float reach = size * (0.5f + 0.25f * static_cast<float>(k % 3)) * life * 1.6f;
        const float height = 1.3f * size * life * (1.0f - life) * 2.0f;
        const QVector3D spark(static_cast<float>(std::cos(a)) * reach, height, static_cast<float>(std::sin(a)) * reach);
        out.push_back(glowing(Shape::Sphere, at + spark, {0.08f, 0.08f, 0.08f}, faded(QColor(255, 200, 90), life)));
    }
    // Smoke starts at life 0.35 and rises, grows and thins until life 1. It is not built through
    // glowing, so it keeps Shape's own lit setting.
    if (life > 0.35f) {
        const float rise = (life - 0.35f) / 0.65f;
        const float r = size * (0.5f + 0.6f * rise);
        Shape smoke;
        smoke.kind = Shape::Sphere;
        smoke.centre = at + QVector3D(0, 0.3f + 1.1f * rise, 0);
        smoke.size = {r, r * 0.8f, r};
        smoke.colour = QColor(70, 68, 66, static_cast<int>(150 * (1 - rise)));
        out.push_back(smoke);
    }
}

// Things thrown up from a point: sparks, leaves.
void burst(std::vector<Shape>& out, QVector3D at, float life, QColor colour, int count, float spread) {
    // Points sit evenly round a circle whose radius grows with life up to `spread`, while they
    // rise from 0.3 to 0.9.
    for (int k = 0; k < count; ++k) {
        const double a = 2.0 * std::numbers::pi * k / count;
        const QVector3D d(static_cast<float>(std::cos(a)) * spread * life, 0.3f + 0.6f * life,
                          static_cast<float>(std::sin(a)) * spread * life);
        out.push_back(glowing(Shape::Sphere, at + d, {0.1f, 0.1f, 0.1f}, faded(colour, life)));
    }
}

// A straight line of light from `from` to `to` at one height.
void beam(std::vector<Shape>& out, QVector3D from, QVector3D to, float width, QColor colour) {
    const QVector3D d = to - from;
    const float length = d.length();
    // A zero-length beam gives no shape. The yaw is 0 for a line towards -z and 90 towards +x; the
    // box's z size is the length.
    if (length < 0.01f) return;
    const float yaw = static_cast<float>(std::atan2(d.x(), -d.z()) * 180.0 / std::numbers::pi);
    out.push_back(glowing(Shape::Box, (from + to) / 2, {width, width, length}, colour, yaw));
}

// How far a shot from (column, row) along `heading` flies before something stops it.
int shotReach(const BattleState& s, int column, int row, int heading) {
    const zentrik::Offset step = zentrik::headingStep(heading);
    // Counting from the cell after the shooter, the first cell that is outside, not open or
    // holding a live unit stops the shot at that distance: a tree two cells ahead gives 2. An
    // unblocked line gives kShotReach.
    for (int d = 1; d <= kShotReach; ++d) {
        const int c = column + d * step.dc, r = row + d * step.dr;
        if (!BattleState::inside(c, r) || s.cell(c, r).ground != Ground::Open || s.unitAt(c, r) >= 0) return d;
    }
    return kShotReach;
}

void scan(const zentrik::ScriptEvent& e, const UnitState& u, float life, std::vector<Shape>& out) {
    const QVector3D at = QVector3D(static_cast<float>(u.column) + 0.5f, 0.35f, static_cast<float>(u.row) + 0.5f);
    const QColor colour(120, 222, 255, 110);
    // Forward, left and right scans look one way; the others all around.
    static constexpr int kTurn[] = {0, 0, 0, 0, 0, 0, 0, -90, 90, 0};
    // Kinds 6 to 8 draw a beam growing to 3.5 cells ahead, turned by kTurn; this guard keeps the
    // index inside kTurn. Other kinds draw a ring of radius 7 for kind 9 and 3 for the rest.
    if (e.px >= 6 && e.px <= 8) {
        const float yaw = yawOf(u.heading) + static_cast<float>(kTurn[e.px]);
        beam(out, turned(at, yaw, 0, 0, 0.5f), turned(at, yaw, 0, 0, 0.5f + 3.0f * life), 0.05f, faded(colour, life));
        return;
    }
    const float r = grown(0.6f, e.px == 9 ? 7.0f : 3.0f, life);
    out.push_back(glowing(Shape::Cylinder, {at.x(), 0.03f, at.z()}, {r, 0.02f, r}, faded(colour, life, 0.5f)));
}

void unitEffect(const zentrik::ScriptEvent& e, const UnitState& u, float life, const BattleState& s,
                std::vector<Shape>& out) {
    // Scans use the unit's own cell. Every other effect stands on the record's cell and takes only
    // the heading from the unit.
    const QVector3D cell = cellCentre(e.px, e.py);
    const QVector3D body = cell + QVector3D(0, 0.35f, 0);
    const float yaw = yawOf(u.heading);
    using namespace zentrik::record;
    switch (e.action) {
        case kScans.action: scan(e, u, life, out); break;
        case kFires.action: {
            // A tracer: a bright bolt racing from the muzzle to what stops it.
            const QVector3D muzzle = turned(body, yaw, 0, 0.03f, 0.62f);
            // The bolt's head covers reach - 0.5 cells by life one third, trailing a 0.9-cell
            // tail. For reach 2 it stops 1.5 from the muzzle. After life 0.3, sparks fly from
            // where it stopped.
            const float reach = static_cast<float>(shotReach(s, e.px, static_cast<int>(e.py), u.heading));
            const float along = std::min(1.0f, life * 3.0f) * (reach - 0.5f);
            beam(out, turned(muzzle, yaw, 0, 0, std::max(0.0f, along - 0.9f)), turned(muzzle, yaw, 0, 0, along), 0.08f,
                 faded(QColor(255, 240, 150), life, 1.3f));
            beam(out, muzzle, turned(muzzle, yaw, 0, 0, along), 0.025f, faded(QColor(255, 200, 110, 120), life));
            fireball(out, muzzle, 0.15f, 0.35f, std::min(1.0f, life * 2), QColor(255, 200, 90));
            if (life > 0.3f) burst(out, turned(muzzle, yaw, 0, 0, reach - 0.5f), (life - 0.3f) / 0.7f, QColor(255, 220, 120), 5, 0.4f);
            break;
        }
        case kLaunchesMissile.action:
        case kLobsGrenade.action:
            fireball(out, turned(body, yaw, 0, 0.03f, 0.55f), 0.15f, 0.4f, life, QColor(255, 180, 80));
            break;
        case kDischarges.action:
            // A box three cells square around the unit, growing from half size.
            out.push_back(glowing(Shape::Box, cell + QVector3D(0, 0.35f, 0), QVector3D(3, 0.7f, 3) * grown(0.5f, 1, life),
                                  faded(QColor(150, 206, 255, 120), life)));
            fireball(out, body, 0.4f, 1.0f, life, QColor(170, 220, 255));
            break;
        // Self-destruction makes a blast of size 3, against 1.6 for destruction; destruction adds
        // rising dark smoke.
        case kSelfDestructs.action: blast(out, body, 3.0f, life, QColor(255, 170, 70)); break;
        case kDestroyed.action:
            blast(out, body, 1.6f, life, QColor(255, 120, 40));
            out.push_back(glowing(Shape::Sphere, body + QVector3D(0, 0.6f + life, 0), QVector3D(0.6f, 0.6f, 0.6f) * (0.5f + life),
                                  faded(QColor(50, 48, 46, 160), life)));
            break;
        case kRepairs.action: burst(out, body, life, QColor(100, 255, 130), 4, 0.3f); break;
        case kUsesDataLink.action:
            out.push_back(glowing(Shape::Cylinder, body + QVector3D(0, 0.9f, 0), {0.08f, 1.8f, 0.08f},
                                  faded(QColor(120, 255, 170, 200), life)));
            break;
        case kOverheats.action: fireball(out, body, 0.3f, 0.8f, life, QColor(255, 70, 30)); break;
        case kRaisesShield.action: {
            const float r = grown(0.5f, 1.5f, life);
            out.push_back(glowing(Shape::Sphere, body, {r, r * 0.8f, r}, faded(QColor(96, 206, 255, 110), life)));
            break;
        }
        case kCloaks.action: burst(out, body, life, QColor(200, 160, 255), 6, 0.5f); break;
        case kBecomesQueen.action: {
            const float r = grown(0.4f, 2.0f, life);
            out.push_back(glowing(Shape::Cylinder, {cell.x(), 0.05f, cell.z()}, {r, 0.03f, r}, faded(QColor(255, 210, 60), life)));
            break;
        }
        case kLaysMine.action:
            fireball(out, cell + QVector3D(0, 0.1f, 0), 0.1f, 0.3f, life, QColor(255, 170, 60));
            break;
        default: break;
    }
}

}  // namespace

// Heading 1 gives yaw 0, and each later heading adds 90: heading 3 gives 180.
float yawOf(int heading) { return static_cast<float>((heading - 1) * 90); }

// A white box with a red cone nose at pitch -90 and an orange glow at the tail, followed by five
// puffs. Each puff grows by 0.06 and loses 18 alpha, so the last is 0.46 wide at alpha 20.
void addMissile(const QVector3D& at, float yaw, std::vector<Shape>& out) {
    const QVector3D body = at + QVector3D(0, 0.42f, 0);
    Shape missile;
    missile.kind = Shape::Box;
    missile.centre = body;
    missile.size = {0.1f, 0.1f, 0.38f};
    missile.yaw = yaw;
    missile.colour = QColor(236, 236, 230);
    out.push_back(missile);
    Shape nose = missile;
    nose.kind = Shape::Cone;
    nose.centre = turned(body, yaw, 0, 0, 0.25f);
    nose.size = {0.1f, 0.13f, 0.1f};
    nose.pitch = -90;
    nose.colour = QColor(222, 44, 34);
    out.push_back(nose);
    out.push_back(glowing(Shape::Sphere, turned(body, yaw, 0, 0, -0.26f), {0.16f, 0.16f, 0.16f}, QColor(255, 176, 60)));
    // Its trail: puffs thinning out behind it.
    for (int k = 1; k <= 5; ++k) {
        const float size = 0.16f + 0.06f * static_cast<float>(k);
        out.push_back(glowing(Shape::Sphere, turned(body, yaw, 0, 0.02f * static_cast<float>(k), -0.3f - 0.28f * static_cast<float>(k)),
                              {size, size, size}, QColor(210, 210, 205, 110 - 18 * k)));
    }
}

void addGrenade(const QVector3D& at, std::vector<Shape>& out) {
    // It hops from cell to cell, touching down in the middle of each.
    const float hop = std::fabs(std::sin((at.x() + at.z()) * std::numbers::pi_v<float>));
    Shape grenade;
    grenade.kind = Shape::Sphere;
    grenade.centre = at + QVector3D(0, 0.25f + 0.55f * hop, 0);
    grenade.size = {0.26f, 0.26f, 0.26f};
    grenade.colour = QColor(96, 116, 64);
    out.push_back(grenade);
}

void addEffect(const zentrik::ScriptEvent& e, float life, const BattleState& s, std::vector<Shape>& out) {
    // Lives outside 0 to 1 and ids outside 0 to kUnits - 1 draw nothing; the id check also guards
    // s.unit.
    if (life < 0 || life > 1 || e.puppetId < 0 || e.puppetId >= kUnits) return;
    const QVector3D at = cellCentre(e.px, e.py) + QVector3D(0, 0.35f, 0);
    using namespace zentrik::record;
    const Code code = e.code();
    // Any code not listed here draws nothing.
    if (e.type == kUnitType) {
        unitEffect(e, s.unit(e.puppetId), life, s, out);
    } else if (code == kSmallBlast) {
        blast(out, at, 0.8f, life, QColor(255, 150, 50));
    } else if (code == kBlast) {
        blast(out, at, 0.9f, life, QColor(255, 110, 40));
    } else if (code == kMissileDetonates || code == kGrenadeDetonates) {
        blast(out, at, 2.0f, life, QColor(255, 128, 40));
        out.push_back(glowing(Shape::Cylinder, {at.x(), 0.02f, at.z()}, {3.2f, 0.01f, 3.2f}, faded(QColor(255, 150, 60, 120), life)));
    } else if (code == kMineGoesOff) {
        blast(out, at, 1.3f, life, QColor(255, 96, 36));
    } else if (code == kFlagGone) {
        burst(out, at, life, QColor(255, 220, 80), 6, 0.6f);
    } else if (code == kTreeDestroyed) {
        burst(out, at + QVector3D(0, 0.3f, 0), life, QColor(70, 170, 70), 7, 0.9f);
    }
}

}  // namespace zentq3d
