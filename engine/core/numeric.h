#pragma once
// Number handling shared by every mechanic: the game stores its counters as
// 16-bit signed integers, rounds halves to the even neighbour, and abandons a
// statement (never the battle) when a value does not fit its field.

#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace zentrik {

// Thrown when a statement or a step cannot be carried out (16-bit overflow, a
// cell outside the grid's storage, a division by zero...). The execution cycle
// and the click loop catch it and go on with the next statement or step.
class StatementFailure : public std::runtime_error {
public:
    explicit StatementFailure(const std::string& what) : std::runtime_error(what) {}
};

// Round to the nearest integer, halves to the even neighbour (2.5 -> 2, 3.5 -> 4).
inline double roundHalfEven(double v) {
    double r = std::nearbyint(v);  // default rounding mode is to-nearest-even
    return r;
}

inline int16_t toInt16(double v) {
    if (std::isnan(v)) throw StatementFailure("overflow");
    double r = roundHalfEven(v);
    if (r < -32768.0 || r > 32767.0) throw StatementFailure("overflow");
    return static_cast<int16_t>(r);
}

inline int32_t toInt32(double v) {
    if (std::isnan(v)) throw StatementFailure("overflow");
    double r = roundHalfEven(v);
    if (r < -2147483648.0 || r > 2147483647.0) throw StatementFailure("overflow");
    return static_cast<int32_t>(r);
}

// Integer arithmetic into a 16-bit field: overflow abandons the statement.
inline int16_t checked16(long long v) {
    if (v < -32768 || v > 32767) throw StatementFailure("overflow");
    return static_cast<int16_t>(v);
}

inline void add16(int16_t& field, long long delta) { field = checked16(static_cast<long long>(field) + delta); }

inline void add32(int32_t& field, long long delta) {
    long long v = static_cast<long long>(field) + delta;
    if (v < INT32_MIN || v > INT32_MAX) throw StatementFailure("overflow");
    field = static_cast<int32_t>(v);
}

// A damage amount from a factor: maxDamage x factor in double precision from the
// 32-bit factor, rounded half to even.
inline int16_t scaledDamage(int16_t maxDamage, float factor) {
    return toInt16(static_cast<double>(maxDamage) * static_cast<double>(factor));
}

}  // namespace zentrik
