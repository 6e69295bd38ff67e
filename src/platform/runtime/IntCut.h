#pragma once
// A real number cut to a 32-bit (or 64-bit) integer (the fraction dropped) the way the layout rules ask, without the
// undefined conversion of a value that no int32_t holds: such values stick at the nearest end, and NaN is 0.
// Numbers from server records, descriptions and atlases can be anything.
#include <cmath>
#include <cstdint>
#include <limits>

namespace vt::runtime {

inline int32_t cutToInt32(double v) {
    if (std::isnan(v)) return 0;
    if (v >= static_cast<double>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
    if (v <= static_cast<double>(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(v);
}

// The same cut to 64 bits (amounts and millisecond times from records).
inline int64_t cutToInt64(double v) {
    if (std::isnan(v)) return 0;
    // 2^63 itself is the first double past the range; the largest below it converts exactly.
    if (v >= 9223372036854775808.0) return std::numeric_limits<int64_t>::max();
    if (v <= -9223372036854775808.0) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(v);
}

}  // namespace vt::runtime
