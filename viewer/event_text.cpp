/*
 * Turns one replay record into a log sentence whose subject, the unit's name, the caller puts in
 * front. describeEvent sorts records by type: unit records go to unitWords, which reads the action
 * letter and the unit's heading and cell after the record; status records go to figureWords, which
 * speaks only of a final score or a real change of damage; the rest are matched by code and judged
 * by where the unit stands and who occupies the record's cell afterwards. A record yields nothing
 * when its unit number is out of range, its unit is not in battle afterwards, or its code tells no
 * story.
 */
#include "event_text.h"

#include "replay/record_codes.h"

namespace zentq3d {

namespace {

using zentrik::ScriptEvent;

// Cells are written column first, as "(12, 5)".
std::string at(long column, long row) { return "(" + std::to_string(column) + ", " + std::to_string(row) + ")"; }

std::string cellOf(const ScriptEvent& e) { return at(e.px, e.py); }

// The unit standing on the record's cell, by name-free number, or -1.
int unitOn(const BattleState& s, const ScriptEvent& e) {
    // inside() is tested first so unitAt is only asked about cells on the arena.
    return BattleState::inside(e.px, static_cast<int>(e.py)) ? s.unitAt(e.px, static_cast<int>(e.py)) : -1;
}

std::string scanWords(const ScriptEvent& e) {
    static const std::array<const char*, 10> kScans = {
        "scans", "scans its perimeter", "scans position ", "makes a gps scan", "makes a cross scan",
        "makes a corner scan", "scans forward", "scans left", "scans right", "makes a long range scan"};
    // Kinds outside 1-9 still make a sentence, carrying the raw number, rather than dropping the
    // record.
    if (e.px < 1 || e.px > 9) return "scans (kind " + std::to_string(e.px) + ")";
    std::string text = kScans[static_cast<std::size_t>(e.px)];
    // Only kind 2 names a position: py is appended, giving "scans position 3".
    if (e.px == 2) text += std::to_string(e.py);
    return text;
}

// The unit's own records: the action letter says it all.
std::optional<EventWords> unitWords(const ScriptEvent& e, const UnitState& before, const UnitState& after) {
    using namespace zentrik::record;
    // The heading is the one after the record, so a shot is told in the direction the unit faced
    // once the record applied.
    const std::string facing = " facing " + headingName(after.heading);
    switch (e.action) {
        // Moves and turns read the cell and heading after the record, so they say where the unit
        // ended up; the true marks them routine.
        case kMovesForward.action: return EventWords{"moves forward to " + at(after.column, after.row), true};
        case kBacksUp.action: return EventWords{"backs up to " + at(after.column, after.row), true};
        case kTurnsLeft.action: return EventWords{"turns left to face " + headingName(after.heading), true};
        case kTurnsRight.action: return EventWords{"turns right to face " + headingName(after.heading), true};
        case kScans.action: return EventWords{scanWords(e), true};
        case kLaysMine.action: return EventWords{"lays a mine at " + cellOf(e)};
        case kFires.action: return EventWords{"fires its weapon" + facing};
        case kDischarges.action: return EventWords{"discharges energy"};
        case kSelfDestructs.action: return EventWords{"self destructs"};
        case kLaunchesMissile.action: return EventWords{"launches a missile" + facing};
        case kLobsGrenade.action: return EventWords{"lobs a grenade" + facing};
        case kRaisesShield.action: return EventWords{"raises its shield"};
        case kLowersShield.action: return EventWords{"lowers its shield"};
        case kCloaks.action: return EventWords{"cloaks"};
        // An uncloak by a unit that was not cloaked before changes nothing, so it is logged as
        // routine.
        case kUncloaks.action: return before.cloaked ? EventWords{"uncloaks"} : EventWords{"stays uncloaked", true};
        case kRepairs.action: return EventWords{"attempts repairs"};
        case kUsesDataLink.action: return EventWords{"uses the data link"};
        case kBecomesQueen.action: return EventWords{"becomes Hive Commander"};
        case kOverheats.action: return EventWords{"overheats and shuts down to cool off"};
        case kDestroyed.action: return EventWords{"is destroyed: a memorial flag marks " + cellOf(e)};
        // An unknown action letter still makes an entry, with the letter itself shown.
        default: return EventWords{"does something unknown (" + std::string(1, e.action) + ")"};
    }
}

std::optional<EventWords> figureWords(const ScriptEvent& e, const UnitState& before, const UnitState& after) {
    // A score record is told only once the state after marks the unit's score final; otherwise it
    // falls through and, not being a damage record, yields nothing.
    if (e.code() == zentrik::record::kScore && after.finalScore)
        return EventWords{"ends the battle with a score of " + std::to_string(e.py)};
    // Damage is told only when the figures were known before and the damage changed: the first
    // figures seen, and a repeat of the same damage, make no entry.
    if (e.code() != zentrik::record::kDamage || !before.figuresKnown || before.figures.damage == after.figures.damage)
        return std::nullopt;
    const bool worse = after.figures.damage > before.figures.damage;
    // Example: damage 3 before and 5 after reads "takes damage: now 5"; 5 then 2 reads "is
    // repaired: damage now 2".
    return EventWords{(worse ? "takes damage: now " : "is repaired: damage now ") + std::to_string(after.figures.damage)};
}

}  // namespace

std::string headingName(int heading) {
    static const std::array<const char*, 5> kNames = {"nowhere", "north", "east", "south", "west"};
    // Any heading outside 1-4, 0 included, reads "nowhere".
    return heading >= 1 && heading <= 4 ? kNames[static_cast<std::size_t>(heading)] : kNames[0];
}

std::optional<EventWords> describeEvent(const ScriptEvent& e, const UnitState& was, const BattleState& after,
                                        const UnitNames& names) {
    const auto unitLabel = [&names](int id) { return names[static_cast<std::size_t>(id)]; };
    // The unit number is checked before it indexes the states or the names.
    if (e.puppetId < 0 || e.puppetId >= kUnits) return std::nullopt;
    const UnitState& is = after.unit(e.puppetId);
    if (!is.inBattle) return std::nullopt;
    using namespace zentrik::record;
    const Code code = e.code();
    if (e.type == kUnitType) return unitWords(e, was, is);
    if (e.type == kStatusType) return figureWords(e, was, is);
    // onIt compares the unit's cell after the record with the record's cell, telling the unit's
    // own arrival on a flag or mine apart from one reached from elsewhere.
    const bool onIt = is.column == e.px && is.row == e.py;
    if (code == kFlagGone) return EventWords{(onIt ? "takes the flag at " : "burns away the flag at ") + cellOf(e)};
    if (code == kMineGoesOff) return EventWords{(onIt ? "runs onto a mine at " : "sets off the mine at ") + cellOf(e)};
    if (code == kTreeDestroyed) return EventWords{"destroys a tree at " + cellOf(e)};
    if (code == kSmallBlast) {
        // A blast on the unit's own cell shakes it; one on another unit's cell hits that unit; one
        // on an empty cell is a bare blast.
        const int victim = unitOn(after, e);
        if (victim == e.puppetId) return EventWords{"is shaken by a blast"};
        return EventWords{(victim >= 0 ? "hits " + unitLabel(victim) + " at " : "causes a blast at ") + cellOf(e)};
    }
    // A flash on the unit itself is a launch gone off on its own shield; the
    // other flashes belong to detonations, which are told below.
    if (code == kBlast)
        return onIt ? std::optional<EventWords>{{"launches with its shield up and is hurt by the blast"}}
                    : std::nullopt;
    if (code == kMissileDetonates || code == kGrenadeDetonates) {
        const std::string what = code == kMissileDetonates ? "missile" : "grenade";
        const int victim = unitOn(after, e);
        // A missile or grenade landing on an empty cell, or on its own launcher, is told by the
        // cell instead of a victim.
        if (victim >= 0 && victim != e.puppetId) return EventWords{"'s " + what + " strikes " + unitLabel(victim)};
        return EventWords{"'s " + what + " goes off at " + cellOf(e)};
    }
    return std::nullopt;
}

}  // namespace zentq3d
