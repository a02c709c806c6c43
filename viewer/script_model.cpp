#include "script_model.h"

#include <algorithm>

#include "core/text_util.h"

namespace zentq3d {

namespace {

bool isFinalScore(const zentrik::ScriptEvent& e) { return e.type == 'S' && e.action == 'S'; }

}  // namespace

ScriptModel ScriptModel::fromText(std::string_view text) { return ScriptModel(zentrik::readBattleScript(text)); }

ScriptModel::ScriptModel(zentrik::BattleScript script) : script_(std::move(script)) {
    // A script that stopped inside its header has no battle to show.
    if (!script_.headerRead) return;
    for (int k = 0; k < kUnits; ++k) {
        const std::string name = zentrik::trimBlanks(script_.header.names[static_cast<std::size_t>(k)]);
        names_[static_cast<std::size_t>(k)] = name.empty() ? "Unit " + std::to_string(k + 1) : name;
    }
    build();
}

void ScriptModel::build() {
    const std::vector<zentrik::ScriptEvent>& events = script_.events;
    stepEnds_.push_back(0);
    for (std::size_t i = 0; i < events.size(); ++i)
        if (events[i].type == 'T' && events[i].action == 'C') stepEnds_.push_back(i + 1);
    clicks_ = static_cast<int>(stepEnds_.size()) - 1;
    if (stepEnds_.back() < events.size()) {
        // Records after the last click mark: the final scores of a finished
        // battle, or a click the script lost the end of.
        ending_ = script_.complete && std::all_of(events.begin() + static_cast<long>(stepEnds_.back()), events.end(),
                                                  isFinalScore);
        stepEnds_.push_back(events.size());
    }

    BattleState state(script_.header);
    snapshots_.push_back(state);
    for (int step = 1; step <= lastStep(); ++step) {
        if (kindOf(step) == StepKind::Ending) state.endBattle();
        const auto [first, last] = eventsOf(step);
        for (std::size_t i = first; i < last; ++i) {
            const zentrik::ScriptEvent& e = events[i];
            const bool known = e.puppetId >= 0 && e.puppetId < kUnits;
            const UnitState before = known ? state.unit(e.puppetId) : UnitState{};
            state.apply(e);
            if (!known) continue;
            if (before.alive && !state.unit(e.puppetId).alive) deaths_.push_back({step, e.puppetId});
            if (auto words = describeEvent(e, before, state, names_))
                log_.push_back({step, i, e.puppetId, words->routine, std::move(words->text)});
        }
        if (step % kSnapshotEvery == 0) snapshots_.push_back(state);
    }
}

std::string ScriptModel::problem() const {
    if (!playable()) {
        if (script_.error == "not a battle script") return "This file is not a battle script.";
        return "The script's header is damaged at line " + std::to_string(script_.badLine) + " (" + script_.error +
               "): there is no battle to replay.";
    }
    if (!script_.complete)
        return "The script is damaged at line " + std::to_string(script_.badLine) + " (" + script_.error +
               "): the replay stops at " + stepLabel(lastStep()) + ".";
    if (clicks_ == 0 && !ending_) return "The script holds no clicks.";
    if (!ending_) return "The script stops at click " + std::to_string(clicks_) + " before the battle's end.";
    return {};
}

StepKind ScriptModel::kindOf(int step) const {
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
    if (step <= 0 || step > lastStep()) return {0, 0};
    const std::size_t s = static_cast<std::size_t>(step);
    return {stepEnds_[s - 1], stepEnds_[s]};
}

void ScriptModel::replayStep(BattleState& state, int step) const {
    if (kindOf(step) == StepKind::Ending) state.endBattle();
    const auto [first, last] = eventsOf(step);
    for (std::size_t i = first; i < last; ++i) state.apply(script_.events[i]);
}

BattleState ScriptModel::stateAt(int step) const {
    if (!playable()) return BattleState(script_.header);
    step = std::clamp(step, 0, lastStep());
    const int snapshot = step / kSnapshotEvery;
    BattleState state = snapshots_[static_cast<std::size_t>(snapshot)];
    for (int s = snapshot * kSnapshotEvery + 1; s <= step; ++s) replayStep(state, s);
    return state;
}

int ScriptModel::nextEventStep(int unit, int afterStep) const {
    auto it = std::upper_bound(log_.begin(), log_.end(), afterStep,
                               [](int step, const LogEntry& entry) { return step < entry.step; });
    for (; it != log_.end(); ++it)
        if (it->unit == unit && !it->routine) return it->step;
    return -1;
}

}  // namespace zentq3d
