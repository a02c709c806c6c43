/*
 * Draws numbers by stepping a splitmix64 state. The constructors set the first state from a
 * caller's seed, from the clock, or from a replay's seed. reseedFromClock records each state it
 * sets, so a later replay can take those states back in order.
 */
#include "core/random.h"

#include <chrono>
#include <utility>

namespace zentrik {

namespace {
uint64_t splitmix64(uint64_t& s) {
    uint64_t z = (s += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}
uint64_t clockSeed() {
    return static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
           static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}
}  // namespace

Random::Random(std::optional<uint64_t> seed)
    : state_(seed.value_or(clockSeed())), startSeed_(state_), fixed_(seed.has_value()) {}

Random::Random(uint64_t seed, std::vector<uint64_t> clockSeeds)
    : state_(seed), startSeed_(seed), replayedClock_(std::move(clockSeeds)), replaying_(true) {}

double Random::next() {
    // The shift keeps the top 53 bits, which a double holds exactly, and the factor scales them so
    // the result stays below 1.
    last_ = static_cast<double>(splitmix64(state_) >> 11) * (1.0 / 9007199254740992.0);
    return last_;
}

int Random::uniform(int lo, int hi) { return lo + static_cast<int>(next() * (hi - lo + 1)); }

void Random::reseedFromClock() {
    if (fixed_) return;
    // A replay whose recorded clock values are used up returns here and keeps its current
    // sequence.
    if (replaying_ && replayed_ == replayedClock_.size()) return;
    state_ = replaying_ ? replayedClock_[replayed_++] : clockSeed();
    clockSeeds_.push_back(state_);
}

void Random::reseed(uint64_t seed) { state_ = seed; }

}  // namespace zentrik
