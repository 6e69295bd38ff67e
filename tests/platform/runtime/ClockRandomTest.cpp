#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <set>

#include "platform/runtime/Clock.h"
#include "platform/runtime/Random.h"
#include "support/ZoneGuard.h"

using namespace vt::runtime;

TEST(Clock, ManualClockDrivesProcessAndDeviceTime) {
    auto m = Clock::installManual(1'000'000);
    EXPECT_EQ(Clock::processMs(), 0);
    m->advance(250);
    EXPECT_EQ(Clock::processMs(), 250);
    EXPECT_EQ(Clock::deviceMs(), 1'000'250);
    Clock::install(nullptr);
    EXPECT_GT(Clock::deviceMs(), 1'600'000'000'000);
}

TEST(Calendar, LocalFieldsRoundTripInFixedZone) {
    vt::test::ZoneGuard tz("Asia/Shanghai");
    int64_t t = Calendar::fromLocal(2015, 2, 7, 9, 5, 0, 123);  // 7 March 2015 09:05 local
    EXPECT_EQ(t, 1425690300123);
    LocalTime l = Calendar::local(t);
    EXPECT_EQ(l.year, 2015);
    EXPECT_EQ(l.month, 2);
    EXPECT_EQ(l.day, 7);
    EXPECT_EQ(l.hours, 9);
    EXPECT_EQ(l.minutes, 5);
    EXPECT_EQ(l.milliseconds, 123);
    EXPECT_EQ(l.weekday, 6);
    LocalTime before = Calendar::local(-1);  // just before 1970 keeps its milliseconds positive
    EXPECT_EQ(before.milliseconds, 999);
}

TEST(Random, ReplaceableSourceAndSecureBytes) {
    auto old = Random::setSource(sequenceSource({0.25, 0.75}));
    EXPECT_EQ(Random::next(), 0.25);
    EXPECT_EQ(Random::next(), 0.75);
    EXPECT_EQ(Random::next(), 0.25);
    Random::setSource([] { return 1.0; });  // out of range is clamped into [0, 1)
    EXPECT_LT(Random::next(), 1.0);
    Random::setSource(old);
    for (int i = 0; i < 1000; ++i) {
        double v = Random::next();
        ASSERT_GE(v, 0.0);
        ASSERT_LT(v, 1.0);
    }
    auto a = Random::secureBytes(16), b = Random::secureBytes(16);
    EXPECT_EQ(a.size(), 16u);
    EXPECT_NE(a, b);
}
