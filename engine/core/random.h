#pragma once
// The battle's random generator. A run seeded by the caller is reproducible
// byte for byte: "reseed from the clock" then continues the same sequence
// instead of reading the clock.

#include <cstdint>
#include <optional>

namespace zentrik {

class Random {
public:
    // With a seed the sequence is fixed; without one it is seeded from the clock.
    explicit Random(std::optional<uint64_t> seed = std::nullopt);

    double next();  // [0, 1)
    // Uniform whole number lo..hi inclusive.
    int uniform(int lo, int hi);
    void reseedFromClock();
    void reseed(uint64_t seed);
    double last() const { return last_; }
    bool fixed() const { return fixed_; }
    // The seed the sequence started from, from the caller or the clock: with
    // it a battle draws the same numbers again, unless a program had the
    // generator reseeded from the clock on the way.
    uint64_t startSeed() const { return startSeed_; }
    bool reseededFromClock() const { return reseededFromClock_; }

private:
    uint64_t state_ = 0;
    uint64_t startSeed_ = 0;
    bool reseededFromClock_ = false;
    double last_ = 0.0;
    bool fixed_ = false;
};

}  // namespace zentrik
