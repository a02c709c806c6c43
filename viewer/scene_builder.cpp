/*
 * Builds one frame of the replay from the battle before and after a click and how far into the
 * click the showing is. Builder keeps the two states, the moment and the in-click time of each of
 * the click's records. build() first adds the ground, then the node, memorial flags, each unit in
 * battle with its missile and grenade, the sights of this click and the two before it, and finally
 * the caption. Each step reads the record times to decide what has happened yet at phase t_, and a
 * summary moment stands in the click's end for that phase.
 */
#include "scene_builder.h"

#include <cmath>
#include <functional>

#include "click_timing.h"
#include "effect_shapes.h"
#include "ground_shapes.h"
#include "palette.h"
#include "replay/record_codes.h"
#include "tank_shapes.h"

namespace zentq3d {

namespace {

// A click's sights linger this long (in clicks) after their moment, so a
// blast is seen whole at the usual speed and quicker when playing faster.
constexpr float kLife = 1.3f;
// Clicks a memorial flag takes to climb its pole.
constexpr float kFlagRise = 1.5f;
// The frozen moment of a sight when the whole click is shown at once.
constexpr float kSummaryLife = 0.35f;

float smooth(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

QVector3D centreOf(int column, int row) {
    return {static_cast<float>(column) + 0.5f, 0, static_cast<float>(row) + 0.5f};
}

// Turning the short way round.
float blendYaw(float from, float to, float t) {
    // Adding 540 before the modulo keeps the difference in [-180, 180): from 350 to 10 it is
    // fmod(200, 360) - 180 = +20, and an exact half turn, 0 to 180, comes out as -180.
    float d = std::fmod(to - from + 540.0f, 360.0f) - 180.0f;
    return from + d * t;
}

// Where one unit's missile or grenade is along its flight during a click.
struct Flight {
    // Parallel lists in record order: each point is reached at the matching time within the click.
    std::vector<QVector3D> points;
    std::vector<float> times;
    bool endsHere = false;  // it went off during the click
    int heading = 0;
};

class Builder {
public:
    Builder(const ScriptModel& m, const BattleState& before, const BattleState& after, const Moment& moment)
        : m_(m), before_(before), after_(after), t_(static_cast<float>(std::clamp(moment.phase, 0.0, 1.0))),
          moment_(moment), times_(eventTimes(m, moment.step)) {}

    // The ground is built from the state after the click, so cells changed during it show their
    // new look from the click's start.
    Scene build() {
        Scene scene;
        const bool pictureFloor = !moment_.floorPicture.isEmpty();
        addGround(after_, m_.header().backdrop, pictureFloor, scene.ground);
        // The key mixes the ground state, the backdrop name and whether a picture floor is used,
        // so a view's kept ground is rebuilt when any of these changes.
        scene.groundKey = groundKey(after_) ^ std::hash<std::string>{}(m_.header().backdrop) ^ (pictureFloor ? 1u : 0u);
        scene.floorPicture = moment_.floorPicture;
        scene.backdropPicture = moment_.backdropPicture;
        node(scene.solids);
        memorials(scene.solids);
        for (int id = 0; id < kUnits; ++id) {
            if (!after_.unit(id).inBattle) continue;
            unit(id, scene);
            projectile(id, zentrik::record::kMissile, scene.solids);
            projectile(id, zentrik::record::kGrenade, scene.solids);
        }
        effects(scene.solids);
        scene.caption = caption();
        return scene;
    }

private:
    const ScriptModel& m_;
    const BattleState& before_;
    const BattleState& after_;
    float t_;
    const Moment& moment_;
    // One time per record of the shown step, indexed from that step's first record, as timeOf and
    // flightOf read it.
    std::vector<float> times_;

    // The moment within the click of the unit's first record of `code`, or -1.
    float timeOf(int id, zentrik::record::Code code) const {
        // Walks the step's records in order, so the earliest matching record gives the time.
        const auto [first, last] = m_.eventsOf(moment_.step);
        for (std::size_t i = first; i < last; ++i) {
            const zentrik::ScriptEvent& e = m_.event(i);
            if (e.puppetId == id && e.code() == code) return times_[i - first];
        }
        return -1;
    }

    void node(std::vector<Shape>& out) const {
        if (!after_.nodeEnabled()) return;
        // Runs from 0 to 1 and back as the clock advances, driving the centre tile's opacity (110
        // to 200) and the brightness of the four corner lights.
        const float pulse = 0.5f + 0.5f * static_cast<float>(std::sin(moment_.clock * 2.5));
        Shape pad = cellShape(Shape::Tile, after_.nodeX(), after_.nodeY(), 0.012f, {3, 0, 3}, QColor(128, 96, 220, 120));
        pad.lit = false;
        out.push_back(pad);
        Shape centre = cellShape(Shape::Tile, after_.nodeX(), after_.nodeY(), 0.016f, {1, 0, 1},
                                 QColor(255, 214, 90, 110 + static_cast<int>(90 * pulse)));
        centre.lit = false;
        out.push_back(centre);
        for (int dc : {-1, 1}) {
            for (int dr : {-1, 1}) {
                Shape post = cellShape(Shape::Cylinder, after_.nodeX(), after_.nodeY(), 0, {0.12f, 0.5f, 0.12f},
                                       QColor(120, 100, 170));
                // The four posts stand 1.4 cells off the node's centre along both axes, at its
                // diagonal corners.
                post.centre += QVector3D(1.4f * static_cast<float>(dc), 0, 1.4f * static_cast<float>(dr));
                out.push_back(post);
                Shape light = post;
                light.kind = Shape::Sphere;
                light.size = {0.16f, 0.16f, 0.16f};
                light.centre += QVector3D(0, 0.3f, 0);
                light.colour = QColor(200, 170, 255).lighter(100 + static_cast<int>(30 * pulse));
                light.lit = false;
                out.push_back(light);
            }
        }
    }

    // The memorial flag of each destroyed tank, climbing its pole as the tank dies.
    void memorials(std::vector<Shape>& out) const {
        for (int id = 0; id < kUnits; ++id) {
            const UnitState& u = after_.unit(id);
            // Only a tank that has died and lies in the arena gets a flag, and only while its cell
            // is still a flag owned by that tank.
            if (u.alive || u.diedAt < 0 || !BattleState::inside(u.column, u.row)) continue;
            const Cell& cell = after_.cell(u.column, u.row);
            if (cell.ground != Ground::Flag || cell.owner != id) continue;
            // Clicks since the death; a summary counts the current click as whole. A tank that
            // died at step 10, shown at step 11 with t 0.5, has since = 1.5, so the flag is fully
            // up.
            float since = static_cast<float>(moment_.step - u.diedAt) + (moment_.summary ? 1.0f : t_);
            if (u.diedAt == moment_.step && !moment_.summary)
                since -= std::max(0.0f, timeOf(id, zentrik::record::kDestroyed));
            // Before the destruction record is reached within the click, no flag is drawn.
            if (since < 0) continue;
            addFlag(u.column, u.row, true, smooth(since / kFlagRise), out);
        }
    }

    void unit(int id, Scene& scene) const {
        const UnitState& was = before_.unit(id);
        const UnitState& is = after_.unit(id);
        // A summary shows the click as finished, so every blend below sits at its end.
        const float t = moment_.summary ? 1.0f : t_;
        const QVector3D from = centreOf(was.column, was.row), to = centreOf(is.column, is.row);
        // A jump of more than a cell is a seek or a damaged record: no crawl across the arena.
        const float k = (to - from).length() > 1.5f ? 1.0f : smooth(t);
        TankLook look;
        look.at = from + (to - from) * k;
        // The turret swings to the new heading first; the hull follows.
        look.yaw = blendYaw(yawOf(was.heading), yawOf(is.heading), smooth(t * 1.3f));
        // The turret ends its turn once t reaches 1/2.4 (about 0.42), before the hull, which ends
        // at 1/1.3 (about 0.77).
        look.turretYaw = blendYaw(yawOf(was.heading), yawOf(is.heading), smooth(t * 2.4f));
        const int army = m_.header().armies[static_cast<std::size_t>(id)];
        look.colour = armyColour(army);
        look.army = army;
        // Smoke shows from half the damage limit: with a limit of 10, a tank that has taken 5
        // smokes and one that has taken 4 does not.
        look.smoking = is.figuresKnown && is.figures.damage > 0 && 2 * is.figures.damage >= m_.damageLimit();
        // Shield, cloak and queen change over halfway through the click, not at its start.
        const UnitState& shown = t < 0.5f ? was : is;
        look.shield = shown.shield;
        look.cloaked = shown.cloaked;
        look.queen = shown.queen;
        look.shutDown = is.shutDown(moment_.step) && shown.overheatedAt >= 0;
        look.selected = id == moment_.selected;
        look.clock = moment_.clock;
        // The time within the click of the record that ended the tank, or -1 when it did not die
        // on this step or no such record is found.
        const float death = is.diedAt == moment_.step ? timeOf(id, is.selfDestructed ? zentrik::record::kSelfDestructs
                                                                                     : zentrik::record::kDestroyed)
                                                      : -1;
        // A tank that dies during the click stays whole until t reaches its death record; with no
        // record time, the state after the click decides alone.
        const bool alive = is.alive || (death >= 0 && t < death);
        look.wreck = !alive;
        // A self-destructed tank leaves only a scorch mark; its wreck is drawn only when it is the
        // selected unit, so the selection stays visible.
        if (look.wreck && is.selfDestructed) {
            Shape scorch = cellShape(Shape::Tile, is.column, is.row, 0.008f, {1.4f, 0, 1.4f}, QColor(26, 24, 22, 170));
            scene.solids.push_back(scorch);
            if (!look.selected) return;
        }
        addTank(look, scene.solids, scene.decals);
        if (id == moment_.selected) scene.focus = look.at;
        // Names are shown only over living, visible tanks; on the flat map they sit 0.55 cells
        // north of the tank, otherwise above it, higher for the selected one.
        if (moment_.labels && alive && !look.cloaked)
            scene.labels.push_back({look.at + (moment_.topDown ? QVector3D(0, 0, -0.55f)
                                                               : QVector3D(0, look.selected ? 1.75f : 1.05f, 0)),
                                    QString::fromStdString(m_.names()[static_cast<std::size_t>(id)]),
                                    look.colour.lighter(130), look.selected, army});
    }

    // The unit's missile or grenade, whichever the codes are of.
    static const Projectile& projectileOf(const UnitState& u, const zentrik::record::ProjectileCodes& kind) {
        return kind.flies == zentrik::record::kMissileFlies ? u.missile : u.grenade;
    }

    Flight flightOf(int id, const zentrik::record::ProjectileCodes& kind) const {
        Flight f;
        const Projectile& was = projectileOf(before_.unit(id), kind);
        const Projectile& is = projectileOf(after_.unit(id), kind);
        f.heading = is.heading;
        // A projectile already in flight when the click begins starts from its old cell at time 0.
        if (was.flying) {
            f.points.push_back(centreOf(was.column, was.row));
            f.times.push_back(0);
        }
        const auto [first, last] = m_.eventsOf(moment_.step);
        for (std::size_t i = first; i < last; ++i) {
            const zentrik::ScriptEvent& e = m_.event(i);
            if (e.puppetId != id) continue;
            const bool launch = e.code() == kind.launched;
            // Keeps the launch record and every record of the projectile's flight type; every
            // other record of the unit is passed over.
            if (!launch && e.type != kind.flies.type) continue;
            f.points.push_back(centreOf(e.px, static_cast<int>(e.py)));
            f.times.push_back(times_[i - first]);
            // A detonation anywhere in the click ends the drawing after its last point.
            if (e.code() == kind.detonates) f.endsHere = true;
        }
        return f;
    }

    void projectile(int id, const zentrik::record::ProjectileCodes& kind, std::vector<Shape>& out) const {
        const Flight f = flightOf(id, kind);
        if (f.points.empty()) return;
        QVector3D at;
        if (moment_.summary) {
            const Projectile& is = projectileOf(after_.unit(id), kind);
            // A summary shows the projectile only if it is still flying after the click, at its
            // final cell.
            if (!is.flying) return;
            at = centreOf(is.column, is.row);
        } else {
            // Launched later in the click than t_ has reached: nothing to draw yet.
            if (t_ < f.times.front()) return;
            std::size_t i = 0;
            while (i + 1 < f.points.size() && t_ >= f.times[i + 1]) ++i;
            // Past the last point: a projectile that went off is gone, and one still flying waits
            // at its last cell.
            if (i + 1 == f.points.size()) {
                if (f.endsHere) return;
                at = f.points.back();
            } else {
                // Linear between the two points around t_: times 0.2 and 0.6 with t_ 0.5 give 0.75
                // of the way. The floor on the span keeps two records at the same time from
                // dividing by zero.
                const float span = std::max(0.0001f, f.times[i + 1] - f.times[i]);
                at = f.points[i] + (f.points[i + 1] - f.points[i]) * ((t_ - f.times[i]) / span);
            }
        }
        if (kind.flies == zentrik::record::kMissileFlies)
            addMissile(at, yawOf(f.heading), out);
        else addGrenade(at, out);
    }

    void effectsOf(int step, float offset, const BattleState& state, std::vector<Shape>& out) const {
        if (step < 1) return;
        // The shown step reuses the times worked out in the constructor; earlier steps compute
        // their own.
        const std::vector<float> times = step == moment_.step ? times_ : eventTimes(m_, step);
        const auto [first, last] = m_.eventsOf(step);
        for (std::size_t i = first; i < last; ++i) {
            // Age in units of kLife: a record at 0.8 of the previous click (offset 1), seen at t
            // 0.3, has life (0.3 + 1 - 0.8) / 1.3 = 0.38. A summary freezes every sight at 0.35.
            const float life = moment_.summary ? kSummaryLife : (t_ + offset - times[i - first]) / kLife;
            addEffect(m_.event(i), life, state, out);
        }
    }

    void effects(std::vector<Shape>& out) const {
        // The current click's sights are drawn against the state after it, the earlier clicks'
        // against the state before it.
        effectsOf(moment_.step, 0, after_, out);
        // The sights of the clicks before fade out as this one goes on.
        if (moment_.summary) return;
        effectsOf(moment_.step - 1, 1, before_, out);
        effectsOf(moment_.step - 2, 2, before_, out);
    }

    QString caption() const {
        // Start, Ending and Partial steps get their own words; an ordinary click shows its number
        // out of the total.
        switch (m_.kindOf(moment_.step)) {
            case StepKind::Start: return QStringLiteral("Before the first click");
            case StepKind::Ending: return QStringLiteral("Battle over after %1 clicks").arg(m_.clickCount());
            // The records of a click whose end the script lost: it breaks off there.
            case StepKind::Partial:
                return QStringLiteral("Click %1 of %1: the script breaks off here").arg(m_.clickCount());
            default: break;
        }
        return QStringLiteral("Click %1 of %2").arg(moment_.step).arg(m_.clickCount());
    }
};

}  // namespace

Scene buildScene(const ScriptModel& model, const BattleState& before, const BattleState& after, const Moment& moment) {
    // A model whose header could not be read gives an empty scene.
    if (!model.playable()) return {};
    return Builder(model, before, after, moment).build();
}

}  // namespace zentq3d
