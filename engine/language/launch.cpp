// Launching a missile or a grenade: both go the same way and differ only in
// their fields, costs, shield penalty and events.
#include "core/battle.h"
#include "core/parameter_rows.h"
#include "core/sound_codes.h"
#include "language/unit_commands.h"

namespace zentrik {

namespace {

// Pointers to members let one launch routine read and write either the missile's or the grenade's
// fields of a Unit.
struct Projectile {
    int16_t Unit::*active;
    int16_t Unit::*x;
    int16_t Unit::*y;
    int16_t Unit::*heading;
    int cost;           // ammoCost and fuelCost entry
    int shieldDamage;   // damageFactor entry when it goes off on the unit's own shield
    int shieldBurn;     // burnIncrease entry for the same
    record::Code launchEvent;
    const char* shieldMessage;
    bool fused;  // a grenade flies as far as its fuse
};

// The missile's own-shield penalty uses the same parameter row for damage and burn; the grenade
// has a separate burn row.
constexpr Projectile kMissile{&Unit::missileActive,
                              &Unit::missileX,
                              &Unit::missileY,
                              &Unit::missileHeading,
                              param::kMissileCost,
                              param::kMissileHitOpen,
                              param::kMissileHitOpen,
                              record::kLaunchesMissile,
                              " foolishly fires misile with shields up doing ",
                              false};
constexpr Projectile kGrenade{&Unit::grenadeActive,
                              &Unit::grenadeX,
                              &Unit::grenadeY,
                              &Unit::grenadeHeading,
                              param::kGrenadeCost,
                              param::kGrenadeHitOpen,
                              param::kGrenadeHitOpenBurn,
                              record::kLobsGrenade,
                              " foolishly fires grenade with shields up doing ",
                              true};

// A grenade always flies at least this far: a shorter range is raised to it at launch.
constexpr int16_t kShortestFuse = 2;

void launch(Battle& b, const Projectile& p) {
    // The turn ends whether or not anything is launched.
    b.turn.turnEnded = true;
    Unit& u = b.cur();
    const int16_t ammoCost = b.params.ammoCost[static_cast<std::size_t>(p.cost)];
    const int16_t fuelCost = b.params.fuelCost[static_cast<std::size_t>(p.cost)];
    // Nothing launches while the same projectile is still active, or when either ammo or fuel is
    // short of its cost; the turn still ends.
    if (u.*p.active != 0 || u.ammo < ammoCost || u.fuel < fuelCost) return;
    // A launch uncloaks the unit, plays the shot sound and asks for a redraw.
    u.cloaked = 0;
    b.playSoundRequest(sound::kShot);
    b.turn.redrawRequested = true;
    u.*p.active = 1;
    const int column = b.columnOf(u), row = b.rowOf(u);
    // With the shield up, the projectile goes off on the unit itself. The unit takes damage scaled
    // from maxDamage plus burn, a blast is recorded, and active returns to 0, so no launch event
    // follows.
    if (u.shield == 1) {
        const int16_t n =
            scaledDamage(b.settings.maxDamage, b.params.damageFactor[static_cast<std::size_t>(p.shieldDamage)]);
        add16(u.damage, n);
        b.appendNarrative(b.currentUnit, p.shieldMessage + std::to_string(n) + " damage to itself!");
        add16(u.burn, b.params.burnIncrease[static_cast<std::size_t>(p.shieldBurn)]);
        b.recordScriptEvent(record::kBlast, b.currentUnit - 1, column, row);
        u.*p.active = 0;
    }
    // Ammo and fuel are paid even when the shield set the projectile off at home.
    add16(u.ammo, -ammoCost);
    add16(u.fuel, -fuelCost);
    // The projectile starts at the unit's position with its heading.
    u.*p.x = u.x;
    u.*p.y = u.y;
    u.*p.heading = u.heading;
    if (p.fused) {
        // The fuse count restarts for every grenade.
        u.grenadeTravelled = 0;
        if (u.grenadeRange < kShortestFuse) u.grenadeRange = kShortestFuse;
    }
    // The launch event is recorded only for a projectile actually in flight.
    if (u.*p.active == 1) b.recordScriptEvent(p.launchEvent, b.currentUnit - 1, column, row);
}

}  // namespace

void launchMissile(Battle& b) { launch(b, kMissile); }
void launchGrenade(Battle& b) { launch(b, kGrenade); }

}  // namespace zentrik
