#pragma once
// How much of a two-half arc a value fills. The arc fills from its bottom end to its top end: the first half
// of the value goes into the lower half, the second into the upper half. Each half is one 141-unit copy of the
// line texture, cut (never squeezed): the texture rows shown follow the length shown.
#include <cstdint>

namespace vt {

struct ArcFill {
    static constexpr double HALF = 141;
    static constexpr double UPPER_TOP = 101;   // top end of the upper half
    static constexpr double LOWER_BASE = 385;  // bottom end of the lower half

    bool upperVisible = false;
    double upperV0 = 1;        // first texture row of the upper half (to row 1)
    double upperHeight = 0;
    double upperY = UPPER_TOP + HALF;
    double lowerV1 = 0;        // the lower half shows rows 0 to lowerV1
    double lowerHeight = 0;

    // current / maximum, capped at 1. 0 of 0 has no fraction: the arc is empty. A maximum of 0 under a
    // positive value counts as over the maximum (full); a negative value shows nothing.
    static double fraction(int32_t current, int32_t maximum);
    static ArcFill of(int32_t current, int32_t maximum);
};

}  // namespace vt
