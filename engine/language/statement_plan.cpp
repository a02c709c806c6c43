/*
 * Hashes statement texts and keeps their plans in an open-addressing table whose slots index into
 * a deque of plans. find first tries the caller's PlanRef, then probes from the text's hash; on a
 * miss it hands that hash back so add need not compute it again. When the table reaches its
 * capacity, add empties it and raises the generation, which makes every older PlanRef fail holds.
 */
#include "language/statement_plan.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "util/text_util.h"

namespace zentrik {

namespace {

constexpr uint64_t kMultiplier = 0x9E3779B97F4A7C15ULL;

uint64_t mix(uint64_t h, uint64_t chunk) {
    h = (h ^ chunk) * kMultiplier;
    return h ^ (h >> 29);
}

}  // namespace

uint64_t hashText(std::string_view text) {
    // Seeding with the length keeps apart texts that differ only by trailing zero bytes, since the
    // last chunk is padded with zeros.
    uint64_t h = text.size() * kMultiplier;
    std::size_t i = 0;
    for (; i + 8 <= text.size(); i += 8) {
        uint64_t chunk;
        std::memcpy(&chunk, text.data() + i, 8);
        h = mix(h, chunk);
    }
    if (i < text.size()) {
        uint64_t chunk = 0;
        std::memcpy(&chunk, text.data() + i, text.size() - i);
        h = mix(h, chunk);
    }
    return mix(h, h >> 17);
}

// The slot count is a power of two at least twice the capacity: the masks in find and add need the
// power of two, and at most half the slots are ever filled, so every probe loop meets a free slot.
PlanTable::PlanTable(std::size_t capacity) : capacity_(capacity), slots_(std::bit_ceil(capacity * 2), -1) {}

const StatementPlan* PlanTable::find(std::string_view text, const PlanRef& hint, uint64_t& hash) const {
    if (holds(hint) && sameText(hint.plan->text, text)) return hint.plan;
    const uint64_t h = hash = hashText(text);
    const std::size_t mask = slots_.size() - 1;
    // Linear probing stops at the first free slot; plans are never removed one at a time, so no
    // gap breaks a chain.
    for (std::size_t at = h & mask;; at = (at + 1) & mask) {
        const int32_t index = slots_[at];
        if (index < 0) return nullptr;
        const StatementPlan& p = plans_[static_cast<std::size_t>(index)];
        if (p.hash == h && sameText(p.text, text)) return &p;
    }
}

StatementPlan& PlanTable::add(std::string_view text, uint64_t h) {
    // Clearing is the only time plans leave the deque, so pointers to plans stay valid until the
    // generation changes.
    if (plans_.size() == capacity_) {
        plans_.clear();
        std::fill(slots_.begin(), slots_.end(), -1);
        ++generation_;
    }
    const std::size_t mask = slots_.size() - 1;
    std::size_t at = h & mask;
    while (slots_[at] >= 0) at = (at + 1) & mask;
    slots_[at] = static_cast<int32_t>(plans_.size());
    StatementPlan& p = plans_.emplace_back();
    p.text.assign(text);
    p.hash = h;
    return p;
}

}  // namespace zentrik
