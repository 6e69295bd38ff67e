// Real numbers from records cut to integers: the fraction dropped, values no integer of the width holds stuck at
// the nearest end, NaN 0.
#include <gtest/gtest.h>

#include <limits>

#include "platform/runtime/IntCut.h"

using namespace vt::runtime;

TEST(IntCut, CutsToTheWidthAndSticksAtItsEnds) {
    const double inf = std::numeric_limits<double>::infinity(), nan = std::numeric_limits<double>::quiet_NaN();
    constexpr int64_t kMax64 = std::numeric_limits<int64_t>::max(), kMin64 = std::numeric_limits<int64_t>::min();
    constexpr int32_t kMax32 = std::numeric_limits<int32_t>::max(), kMin32 = std::numeric_limits<int32_t>::min();
    struct Case { double v; int64_t to64; int32_t to32; };
    for (Case c : {Case{12.9, 12, 12}, Case{-12.9, -12, -12}, Case{nan, 0, 0}, Case{inf, kMax64, kMax32},
                   Case{-inf, kMin64, kMin32}, Case{1e300, kMax64, kMax32}, Case{-1e300, kMin64, kMin32},
                   Case{9223372036854775808.0, kMax64, kMax32}, Case{-9223372036854775808.0, kMin64, kMin32},
                   Case{3e9, 3'000'000'000, kMax32}, Case{9007199254740993.0, 9007199254740992, kMax32}}) {
        EXPECT_EQ(cutToInt64(c.v), c.to64) << c.v;
        EXPECT_EQ(cutToInt32(c.v), c.to32) << c.v;
    }
}
