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

namespace {
// What the conversion must answer: mktime on the same fields, the zone left to judge daylight saving.
int64_t byMktime(int year, int month, int day, int hours, int minutes) {
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month;
    t.tm_mday = day;
    t.tm_hour = hours;
    t.tm_min = minutes;
    t.tm_isdst = -1;
    return static_cast<int64_t>(mktime(&t)) * 1000;
}
}  // namespace

// Every hour and half hour of a year, in zones with an hour's change, a half hour's change (Lord Howe), one
// in the southern summer, and none.
TEST(Calendar, FromLocalAnswersAsMktimeOverAYearInZonesThatChangeTheirClocks) {
    for (const char* zone : {"Europe/Berlin", "America/New_York", "Australia/Lord_Howe", "UTC"}) {
        vt::test::ZoneGuard tz(zone);
        int wrong = 0;
        for (int d = 0; d < 365; ++d)
            for (int h = 0; h < 24; ++h)
                for (int m : {0, 30}) {
                    const int64_t want = byMktime(2026, 0, 1 + d, h, m), got = Calendar::fromLocal(2026, 0, 1 + d, h, m);
                    if (got != want && ++wrong <= 3)
                        ADD_FAILURE() << zone << " day " << d << " " << h << ":" << m << ": " << got << " != " << want;
                }
        EXPECT_EQ(wrong, 0) << zone;
    }
}

// Around Berlin's two changes of 2026: the hour that is missing and the hour that comes twice each get an
// instant whose local fields are sound, and the hours around them are an hour apart as the clocks say.
TEST(Calendar, FromLocalGivesTheChangeHoursOfDaylightSavingASoundInstant) {
    vt::test::ZoneGuard tz("Europe/Berlin");
    constexpr int64_t H = 3'600'000;
    // 29 March: 02:00 to 03:00 does not exist.
    const int64_t one = Calendar::fromLocal(2026, 2, 29, 1, 30), three = Calendar::fromLocal(2026, 2, 29, 3, 30);
    EXPECT_EQ(three - one, H);
    const LocalTime missing = Calendar::local(Calendar::fromLocal(2026, 2, 29, 2, 30));
    EXPECT_EQ(missing.day, 29);
    EXPECT_TRUE(missing.hours == 1 || missing.hours == 3) << missing.hours;
    EXPECT_EQ(missing.minutes, 30);
    // 25 October: 02:00 to 03:00 comes twice; either one is sound, nothing else is.
    const int64_t early = Calendar::fromLocal(2026, 9, 25, 1, 30), late = Calendar::fromLocal(2026, 9, 25, 3, 30);
    EXPECT_EQ(late - early, 3 * H);
    const int64_t twice = Calendar::fromLocal(2026, 9, 25, 2, 30);
    EXPECT_TRUE(twice == early + H || twice == early + 2 * H) << twice - early;
    const LocalTime l = Calendar::local(twice);
    EXPECT_EQ(l.hours, 2);
    EXPECT_EQ(l.minutes, 30);
}

// Fields out of range roll over as mktime rolls them, also across a change and a year's end.
TEST(Calendar, FromLocalRollsFieldsOverAsMktime) {
    vt::test::ZoneGuard tz("Europe/Berlin");
    const struct {
        int year, month, day, hours, minutes;
        int year2, month2, day2, hours2, minutes2;  // the same instant in range
    } cases[] = {
        {2026, 12, 1, 0, 0, 2027, 0, 1, 0, 0},        // month 12: January of the next year
        {2026, -1, 31, 12, 0, 2025, 11, 31, 12, 0},   // month -1: December of the year before
        {2026, 2, 0, 10, 0, 2026, 1, 28, 10, 0},      // day 0: the last of the month before
        {2026, 0, 400, 0, 0, 2027, 1, 4, 0, 0},       // day 400
        {2026, 2, 28, 27, 30, 2026, 2, 29, 3, 30},    // 27 hours on: past the change to summer time
        {2026, 9, 25, 0, -90, 2026, 9, 24, 22, 30},   // minutes below zero
        {2026, -25, 1, 0, 0, 2023, 11, 1, 0, 0},      // months far below zero
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.year << "-" << c.month << "-" << c.day << " " << c.hours << ":" << c.minutes);
        const int64_t got = Calendar::fromLocal(c.year, c.month, c.day, c.hours, c.minutes);
        EXPECT_EQ(got, byMktime(c.year, c.month, c.day, c.hours, c.minutes));
        EXPECT_EQ(got, Calendar::fromLocal(c.year2, c.month2, c.day2, c.hours2, c.minutes2));
    }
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
