#include "click_timing.h"

namespace zentq3d {

namespace {

float weightOf(const zentrik::ScriptEvent& e) {
    switch (e.type) {
        case 'S':
        case 'T': return 0.0f;
        case 'C': return e.action == 'S' ? 0.25f : 1.0f;  // a scan is a glance, not a deed
        case 'M':
        case 'G': return e.action == 'F' ? 1.0f : 0.5f;
        default: return 0.5f;
    }
}

}  // namespace

std::vector<float> eventTimes(const ScriptModel& model, int step) {
    const auto [first, last] = model.eventsOf(step);
    std::vector<float> times;
    times.reserve(last - first);
    float total = 0;
    for (std::size_t i = first; i < last; ++i) total += weightOf(model.event(i));
    float before = 0;
    for (std::size_t i = first; i < last; ++i) {
        const float w = weightOf(model.event(i));
        times.push_back(total > 0 ? (before + w / 2) / total : 1.0f);
        before += w;
    }
    return times;
}

}  // namespace zentq3d
