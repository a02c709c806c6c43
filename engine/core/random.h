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

private:
    uint64_t state_ = 0;
    double last_ = 0.0;
    bool fixed_ = false;
};

}  // namespace zentrik
