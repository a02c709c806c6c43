/*
 * Gives each record of a click a weight by its kind, then places it at the middle of its share of
 * the click's total weight.
 */
#include "click_timing.h"

#include "replay/record_codes.h"

namespace zentq3d {

namespace {

float weightOf(const zentrik::ScriptEvent& e) {
    using namespace zentrik::record;
    const Code code = e.code();
    if (e.type == kStatusType || e.type == kClickEnds.type) return 0.0f;
    if (code == kScans) return 0.25f;  // a scan is a glance, not a deed
    if (e.type == kUnitType || code == kMissileFlies || code == kGrenadeFlies) return 1.0f;
    return 0.5f;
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
        // Example: weights 1, 0.5 and 0 give 0.33, 0.83 and 1. If all weights are 0, every record
        // is at 1.
        times.push_back(total > 0 ? (before + w / 2) / total : 1.0f);
        before += w;
    }
    return times;
}

}  // namespace zentq3d
