/*
 * Turns a value and its maximum into the cut of two arc halves, the lower filling first.
 */
#include "features/home/ui/ArcFill.h"

#include <algorithm>

namespace vt {

double ArcFill::fraction(int32_t current, int32_t maximum) {
    if (current <= 0) return 0;
    if (maximum <= 0) return 1;
    return std::min(1.0, static_cast<double>(current) / maximum);
}

ArcFill ArcFill::of(int32_t current, int32_t maximum) {
    const double f = fraction(current, maximum);
    ArcFill a;
    if (f > 0.5) {
        a.lowerV1 = 1;
        a.lowerHeight = HALF;
        a.upperVisible = true;
        // For 75 of 100, upperV0 is 0.5, the height 70.5 and y 171.5, so the bottom end stays at
        // 242.
        a.upperV0 = (1 - f) * 2;
        a.upperHeight = HALF * (1 - a.upperV0);
        a.upperY = UPPER_TOP + (HALF - a.upperHeight);
    } else {
        a.lowerV1 = 2 * f;
        a.lowerHeight = HALF * 2 * f;
    }
    return a;
}

}  // namespace vt
