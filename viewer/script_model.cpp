/*
 * Turns a battle script's text into a replay model. fromText packs each record and marks the click
 * ends, then build() replays the whole battle once. That single pass records deaths, the log
 * marks, the damage limit and a state snapshot every snapshotEvery_ steps. Afterwards stateAt,
 * replayStep and logEntry rebuild any state from the nearest earlier snapshot. They apply the same
 * steps in the same order as build, including endBattle before an ending step's records, so a
 * rebuilt state matches the one build saw.
 */
#include "script_model.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "util/text_util.h"
#include "replay/record_codes.h"

namespace zentq3d {

namespace {

// Snapshots are kept at least this many steps apart, and no more of them than
// kMostSnapshots: a seek replays at most one spacing of clicks.
constexpr int kSnapshotSpacing = 32;
constexpr int kMostSnapshots = 1024;

}  // namespace

ScriptModel ScriptModel::fromText(std::string_view text) {
    ScriptModel m;
    // Each record is packed as it is read; a click-end record closes a step at the number of
    // records so far, the mark itself included.
    zentrik::BattleScript read = zentrik::readBattleScript(text, [&m](const zentrik::ScriptEvent& e) {
        m.events_.push_back(pack(e));
        if (e.code() == zentrik::record::kClickEnds) m.stepEnds_.push_back(m.events_.size());
    });
    m.events_.shrink_to_fit();
    m.header_ = std::move(read.header);
    m.headerRead_ = read.headerRead;
    m.complete_ = read.complete;
    m.badLine_ = read.badLine;
    m.error_ = std::move(read.error);
    // A script that stopped inside its header has no battle to show.
    if (!m.headerRead_) return m;
    // A blank or all-space name becomes "Unit k", numbered from 1.
    for (int k = 0; k < kUnits; ++k) {
        const std::string name = zentrik::trimBlanks(m.header_.names[static_cast<std::size_t>(k)]);
        m.names_[static_cast<std::size_t>(k)] = name.empty() ? "Unit " + std::to_string(k + 1) : name;
    }
    m.build();
    return m;
}

ScriptModel::PackedEvent ScriptModel::pack(const zentrik::ScriptEvent& e) {
    PackedEvent p;
    // The row is clamped to 32 bits and the column to a byte; a unit number outside 0-127 packs as
    // -1, which no unit matches.
    p.py = static_cast<std::int32_t>(std::clamp<long>(e.py, INT32_MIN, INT32_MAX));
    p.px = static_cast<std::int8_t>(std::clamp(e.px, -128, 127));
    p.puppetId = static_cast<std::int8_t>(e.puppetId >= 0 && e.puppetId <= 127 ? e.puppetId : -1);
    p.type = e.type;
    p.action = e.action;
    return p;
}

zentrik::ScriptEvent ScriptModel::event(std::size_t index) const {
    const PackedEvent& p = events_[index];
    return {p.type, p.puppetId, p.action, p.px, p.py};
}

void ScriptModel::build() {
    stepEnds_.insert(stepEnds_.begin(), 0);  // the start: no records before it
    clicks_ = static_cast<int>(stepEnds_.size()) - 1;
    // The trailing records count as the ending only when the script read completely and every one
    // of them is a score; otherwise they are a partial click. Either way they become one more
    // step.
    if (stepEnds_.back() < events_.size()) {
        // Records after the last click mark: the final scores of a finished
        // battle, or a click the script lost the end of.
        ending_ =
            complete_ &&
            std::all_of(events_.begin() + static_cast<long>(stepEnds_.back()), events_.end(), [](const PackedEvent& p) {
                return zentrik::record::Code{p.type, p.action} == zentrik::record::kScore;
            });
        stepEnds_.push_back(events_.size());
    }
    stepEnds_.shrink_to_fit();
    // The rounded-up quotient keeps the snapshots under kMostSnapshots: 100,000 steps give a
    // spacing of 98, and any battle up to 32,768 steps keeps the spacing of 32.
    snapshotEvery_ = std::max(kSnapshotSpacing, (lastStep() + kMostSnapshots - 1) / kMostSnapshots);

    BattleState state(header_);
    snapshots_.push_back(state);
    // lowestFatal holds the least damage a unit carried just before a destruction record ended it;
    // mostDamage holds the most any unit reached.
    long lowestFatal = LONG_MAX, mostDamage = 0;
    for (int step = 1; step <= lastStep(); ++step) {
        // The ending step's battle is ended before its score records apply, as replayStep and
        // logEntry do.
        if (kindOf(step) == StepKind::Ending) state.endBattle();
        const auto [first, last] = eventsOf(step);
        for (std::size_t i = first; i < last; ++i) {
            const zentrik::ScriptEvent e = event(i);
            const bool known = e.puppetId >= 0 && e.puppetId < kUnits;
            // The unit's state just before the record, for spotting its death and for putting the
            // record in words.
            const UnitState before = known ? state.unit(e.puppetId) : UnitState{};
            state.apply(e);
            if (!known) continue;
            // A death is counted at the record that turns the unit from living to dead, once per
            // death.
            if (before.alive && !state.unit(e.puppetId).alive) {
                deaths_.push_back({step, e.puppetId});
                if (e.code() == zentrik::record::kDestroyed && before.figures.damage > 0)
                    lowestFatal = std::min(lowestFatal, before.figures.damage);
            }
            mostDamage = std::max(mostDamage, state.unit(e.puppetId).figures.damage);
            if (auto words = describeEvent(e, before, state, names_))
                log_.push_back({step, static_cast<std::uint32_t>(i), static_cast<std::int8_t>(e.puppetId), words->routine});
        }
        // Snapshot k holds the state after step k * snapshotEvery_, with snapshot 0 the start,
        // which stateAt relies on.
        if (step % snapshotEvery_ == 0) snapshots_.push_back(state);
    }
    log_.shrink_to_fit();
    // The game's own default limit when nothing in the battle tells more.
    constexpr long kDefaultLimit = 10;
    // With no destruction in the battle, the limit sits just past the highest damage seen, and
    // never below 10: a most damage of 14 gives 15, a most of 3 gives 10.
    damageLimit_ = lowestFatal != LONG_MAX ? lowestFatal : std::max(kDefaultLimit, mostDamage + 1);
}

std::string ScriptModel::problem() const {
    if (!playable()) {
        if (error_ == "not a battle script") return "This file is not a battle script.";
        return "The script's header is damaged at line " + std::to_string(badLine_) + " (" + error_ +
               "): there is no battle to replay.";
    }
    if (!complete_)
        return "The script is damaged at line " + std::to_string(badLine_) + " (" + error_ +
               "): the replay stops at " + stepLabel(lastStep()) + ".";
    if (clicks_ == 0 && !ending_) return "The script holds no clicks.";
    if (!ending_) return "The script stops at click " + std::to_string(clicks_) + " before the battle's end.";
    return {};
}

StepKind ScriptModel::kindOf(int step) const {
    // Only one step lies past the clicks, the one for trailing records, so its kind depends on
    // ending_ alone.
    if (step <= 0) return StepKind::Start;
    if (step <= clicks_) return StepKind::Click;
    return ending_ ? StepKind::Ending : StepKind::Partial;
}

std::string ScriptModel::stepLabel(int step) const {
    switch (kindOf(step)) {
        case StepKind::Start: return "the start";
        case StepKind::Click: return "click " + std::to_string(step);
        case StepKind::Ending: return "the end";
        case StepKind::Partial: return "click " + std::to_string(step) + " (cut short)";
    }
    return {};
}

std::pair<std::size_t, std::size_t> ScriptModel::eventsOf(int step) const {
    // A step outside the script gives an empty range starting at 0.
    if (step <= 0 || step > lastStep()) return {0, 0};
    const std::size_t s = static_cast<std::size_t>(step);
    return {stepEnds_[s - 1], stepEnds_[s]};
}

void ScriptModel::replayStep(BattleState& state, int step) const {
    // The ending step is processed the same way as in build, so replayed states agree with the
    // snapshots.
    if (kindOf(step) == StepKind::Ending) state.endBattle();
    const auto [first, last] = eventsOf(step);
    for (std::size_t i = first; i < last; ++i) state.apply(event(i));
}

BattleState ScriptModel::stateAt(int step) const {
    if (!playable()) return BattleState(header_);
    step = std::clamp(step, 0, lastStep());
    // The nearest earlier snapshot: with spacing 32, step 70 starts from snapshot 2 (step 64) and
    // replays steps 65 to 70.
    const int snapshot = step / snapshotEvery_;
    BattleState state = snapshots_[static_cast<std::size_t>(snapshot)];
    for (int s = snapshot * snapshotEvery_ + 1; s <= step; ++s) replayStep(state, s);
    return state;
}

LogEntry ScriptModel::logEntry(std::size_t index) const {
    const LogMark& mark = log_[index];
    // The battle just before the record, as the log was built.
    BattleState state = stateAt(mark.step - 1);
    if (kindOf(mark.step) == StepKind::Ending) state.endBattle();
    // Applies the step's records up to the logged one, in the same order as build, so the words
    // match the ones build chose.
    for (std::size_t i = eventsOf(mark.step).first; i < mark.event; ++i) state.apply(event(i));
    const zentrik::ScriptEvent e = event(mark.event);
    const UnitState before = state.unit(e.puppetId);
    state.apply(e);
    std::optional<EventWords> words = describeEvent(e, before, state, names_);
    return {mark.step, mark.event, mark.unit, mark.routine, words ? std::move(words->text) : std::string()};
}

int ScriptModel::nextEventStep(int unit, int afterStep) const {
    // Log marks are appended step by step, so they are sorted by step; this finds the first entry
    // after afterStep, then scans for the unit's next non-routine one.
    auto it = std::upper_bound(log_.begin(), log_.end(), afterStep,
                               [](int step, const LogMark& entry) { return step < entry.step; });
    for (; it != log_.end(); ++it)
        if (it->unit == unit && !it->routine) return it->step;
    return -1;
}

}  // namespace zentq3d
