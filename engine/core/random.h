#pragma once
// The battle's random generator. A run seeded by the caller is reproducible
// byte for byte: "reseed from the clock" then continues the same sequence
// instead of reading the clock. A generator seeded from the clock keeps each
// value the clock gave, in order, so that the battle's card can hand them to
// a replay, which takes them instead of the clock.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace zentrik {

class Random {
public:
    // With a seed the sequence is fixed; without one it is seeded from the clock.
    explicit Random(std::optional<uint64_t> seed = std::nullopt);
    // A battle played again: the seed it started from and the values the clock
    // gave it, which its reseeds from the clock take in order. A reseed past
    // the last of them continues the sequence, as a seeded run does.
    Random(uint64_t seed, std::vector<uint64_t> clockSeeds);

    double next();  // [0, 1)
    // Uniform whole number lo..hi inclusive.
    int uniform(int lo, int hi);
    void reseedFromClock();
    void reseed(uint64_t seed);
    double last() const { return last_; }
    bool fixed() const { return fixed_; }
    // The seed the sequence started from, from the caller or the clock: with
    // it and the clock's values a battle draws the same numbers again.
    uint64_t startSeed() const { return startSeed_; }
    bool reseededFromClock() const { return !clockSeeds_.empty(); }
    // Each value the clock gave (or a replay took instead), in order.
    const std::vector<uint64_t>& clockSeeds() const { return clockSeeds_; }

private:
    uint64_t state_ = 0;
    uint64_t startSeed_ = 0;
    std::vector<uint64_t> clockSeeds_;
    std::vector<uint64_t> replayedClock_;
    std::size_t replayed_ = 0;
    bool replaying_ = false;
    double last_ = 0.0;
    bool fixed_ = false;
};

}  // namespace zentrik
