#pragma once
// The seed of each battle of a run of many. A battle's seed depends only on
// the run's seed and the battle's place in the run, never on which thread
// plays it or when, so a run gives the same battles on one core or on many.

#include <cstdint>
#include <optional>

namespace zentrik {

inline uint64_t deriveSeed(uint64_t base, uint64_t index) {
    uint64_t z = base + 0x9E3779B97F4A7C15ULL * (index + 1);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

// Without a run seed every battle takes its seed from the clock.
inline std::optional<uint64_t> deriveSeed(std::optional<uint64_t> base, uint64_t index) {
    if (!base) return std::nullopt;
    return deriveSeed(*base, index);
}

}  // namespace zentrik
