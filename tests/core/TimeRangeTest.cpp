/*
 * Checks when a schedule pattern starts, stops and is open, by asking about fixed dates and
 * comparing the answers as text. Each test first builds a Zone, which fixes the local time zone
 * and a hand-moved clock, because patterns are read in local time and "*" years depend on the
 * clock. Then make() or plain field assignments fill a record, on() gives the date asked about and
 * show() prints the answer. A record parses its patterns at the first query, so fields must be set
 * before asking.
 */
#include "core/base/TimeRange.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <limits>

#include "core/base/Utility.h"
#include "platform/runtime/Clock.h"
#include "support/LogCapture.h"
#include "support/ZoneGuard.h"

using namespace vt;

namespace {

// Schedules are read in local time: every test runs in a zone 8 hours east of UTC.
struct Zone {
    // Members are built before the constructor body runs, so the zone is in force when at()
    // converts the clock's start. It is destroyed after the destructor body, when the manual clock
    // has already been taken out.
    test::ZoneGuard tz{"Asia/Shanghai"};
    Zone() {
        clock = runtime::Clock::installManual(at(2015, 7, 15, 12, 34));
        Utility::resetForTests();
    }
    ~Zone() {
        runtime::Clock::install(nullptr);
    }
    // Takes months as 1 to 12 and subtracts one, because the calendar counts them from 0: at(2015,
    // 7, 15) passes month 6 for July.
    static int64_t at(int y, int mon, int d, int h = 12, int mi = 34, int s = 0, int ms = 0) {
        return runtime::Calendar::fromLocal(y, mon - 1, d, h, mi, s, ms);
    }
    std::shared_ptr<runtime::ManualClock> clock;
};

// Without a time the date falls at 12:34, so a midnight start of the same day already lies in the
// past. Milliseconds of this size fit a double exactly.
Date on(int y, int mon, int d, int h = 12, int mi = 34, int s = 0, int ms = 0) {
    return Date(static_cast<double>(Zone::at(y, mon, d, h, mi, s, ms)));
}

// Gives "none" for a missing date, so a lost start shows up as a readable mismatch instead of a
// read through an empty optional.
std::string show(const std::optional<Date>& d) {
    if (!d) return "none";
    auto l = d->local();
    char buf[64];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d.%03d", l.year, l.month + 1, l.day, l.hours, l.minutes,
                  l.seconds, l.milliseconds);
    return buf;
}

// The arguments run week, day, hour, minute, with month and year last because few cases set them.
// The duration is in minutes: 1440 keeps a start open for a whole day.
TimeRange make(const char* week, const char* day, const char* hour, const char* minute, int duration = 0,
               const char* month = "*", const char* year = "*") {
    TimeRange r;
    r.year = year, r.month = month, r.day = day, r.week = week, r.hour = hour, r.minute = minute;
    r.duration = duration;
    return r;
}

}  // namespace

TEST(TimeRange, DatesThatAreNoTimeAreCutNotConverted) {
    Zone z;
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    // NaN reads as the epoch; the infinities stick at the ends of the 64-bit range: all defined.
    EXPECT_EQ(Date(nan).getFullYear(), 1970);
    for (double v : {inf, -inf, 1e300, nan}) {
        (void)Date(v).getFullYear();
        // The results are thrown away on purpose: what counts is that both searches come back for
        // a date that is infinite, huge or NaN.
        TimeRange weekly = make("3", "*", "0", "0", 1440);
        (void)weekly.readNextFireTimeDate(Date(v));
        (void)weekly.readPrevFireTimeDate(Date(v));
    }
}

// Week days count from 0 for Sunday, so "0,1,3,5" starts on Sunday, Monday, Wednesday and Friday.
// Wednesday 29 July with 1440 minutes is open until the 30th at 00:00. The stop before it belongs
// to Monday's start: the 27th plus one day gives the 28th at 00:00.
TEST(TimeRange, WeeklyMidnightsOpenAndStops) {
    Zone z;
    struct Case {
        int day;  // of July/August 2015, asked at 12:34
        int month;
        int duration;
        bool open;
        const char *prevStart, *prevStop, *nextStop;
    } cases[] = {
        {29, 7, 1440, true, "2015-07-29 00:00", "2015-07-28 00:00", "2015-07-30 00:00"},
        {29, 7, 60, false, "2015-07-29 00:00", "2015-07-29 01:00", "2015-07-31 01:00"},
        {30, 7, 60, false, "2015-07-29 00:00", "2015-07-29 01:00", "2015-07-31 01:00"},
        {30, 7, 1440, false, "2015-07-29 00:00", "2015-07-30 00:00", "2015-08-01 00:00"},
        {31, 7, 60, false, "2015-07-31 00:00", "2015-07-31 01:00", "2015-08-02 01:00"},
        {31, 7, 1440, true, "2015-07-31 00:00", "2015-07-30 00:00", "2015-08-01 00:00"},
    };
    for (auto& c : cases) {
        auto r = make("0,1,3,5", "*", "0", "0", c.duration);
        Date q = on(2015, c.month, c.day);
        std::string label = std::to_string(c.day) + "/" + std::to_string(c.duration);
        // The first 16 characters reach as far as the minute, as in "2015-07-29 00:00"; seconds
        // and milliseconds are left out of the comparison.
        EXPECT_EQ(show(r.readPrevFireTimeDate(q)).substr(0, 16), c.prevStart) << label;
        EXPECT_EQ(r.isOpenDate(q), c.open) << label;
        EXPECT_EQ(show(r.readPrevStopTimeDate(q)).substr(0, 16), c.prevStop) << label;
        EXPECT_EQ(show(r.readNextStopTimeDate(q)).substr(0, 16), c.nextStop) << label;
    }
    // The same week list without a duration, asked in August. Saturday the 1st has no start and
    // must go back over the month end to Friday 31 July, while Sunday the 2nd finds its own
    // midnight.
    auto r = make("0,1,3,5", "*", "0", "0");
    for (auto [d, expected] : std::initializer_list<std::pair<int, const char*>>{
             {1, "2015-07-31 00:00"}, {2, "2015-08-02 00:00"}, {4, "2015-08-03 00:00"}, {5, "2015-08-05 00:00"}})
        EXPECT_EQ(show(r.readPrevFireTimeDate(on(2015, 8, d))).substr(0, 16), expected) << d;
}

// A day that a month lacks is passed over, not moved to a neighbouring day. Day 31 asked backwards
// from 15 May skips April and lands on 31 March; "1,30" asked forwards from 15 February goes to 1
// March; 29 February asked in 2015 waits for 2016. Months in a pattern count from 1, so "9" is
// September.
TEST(TimeRange, MonthDaysAndWeekdaysAcrossMonthEnds) {
    Zone z;
    struct Case {
        const char *week, *day, *hour, *minute, *month;
        Date asked;
        bool next;
        const char* expected;
    } cases[] = {
        {"*", "1,5,7", "10", "10", "*", on(2015, 7, 29), false, "2015-07-07 10:10:00.000"},
        {"*", "1,5,7", "10", "10", "*", on(2015, 7, 7), false, "2015-07-07 10:10:00.000"},
        {"*", "1,5,7", "8", "8", "*", on(2015, 7, 6), false, "2015-07-05 08:08:00.000"},
        {"*", "1,5,7", "8", "8", "*", on(2015, 7, 4), false, "2015-07-01 08:08:00.000"},
        {"*", "1,5,7", "7", "7", "*", on(2015, 7, 5), false, "2015-07-05 07:07:00.000"},
        {"*", "1,15", "0", "0", "*", on(2015, 1, 30), true, "2015-02-01 00:00:00.000"},
        {"*", "1,30", "0", "0", "*", on(2015, 2, 15), true, "2015-03-01 00:00:00.000"},
        {"*", "31", "0", "0", "*", on(2015, 5, 15), false, "2015-03-31 00:00:00.000"},
        {"5", "*", "0", "0", "*", on(2015, 3, 2), false, "2015-02-27 00:00:00.000"},
        {"0", "*", "0", "0", "*", on(2015, 7, 1), false, "2015-06-28 00:00:00.000"},
        {"*", "*", "*", "*", "1", on(2015, 2, 5, 10, 0, 30), false, "2015-01-31 23:59:00.000"},
        {"*", "*", "10", "0", "9", on(2015, 10, 2), false, "2015-09-30 10:00:00.000"},
        {"*", "29", "0", "0", "2", on(2015, 7, 1), true, "2016-02-29 00:00:00.000"},
    };
    for (auto& c : cases) {
        auto r = make(c.week, c.day, c.hour, c.minute, 0, c.month);
        auto got = c.next ? r.readNextFireTimeDate(c.asked) : r.readPrevFireTimeDate(c.asked);
        EXPECT_EQ(show(got), c.expected) << r.toString() << (c.next ? " next" : " prev");
    }
}

TEST(TimeRange, MinuteBoundariesAndMissingStarts) {
    Zone z;
    auto r = make("*", "*", "10", "0", 30);
    // A start in the very second asked about is neither previous nor next: at 10:00:00 the search
    // back gives yesterday and the search forward gives tomorrow. Milliseconds don't count, so
    // 10:00:00.999 behaves the same, and 10:00:01 is the first moment that sees today's start as
    // past.
    EXPECT_EQ(show(r.readPrevFireTimeDate(on(2015, 7, 15, 10, 0, 0))), "2015-07-14 10:00:00.000");
    EXPECT_EQ(show(r.readPrevFireTimeDate(on(2015, 7, 15, 10, 0, 0, 999))), "2015-07-14 10:00:00.000");
    EXPECT_EQ(show(r.readNextFireTimeDate(on(2015, 7, 15, 10, 0, 0))), "2015-07-16 10:00:00.000");
    EXPECT_EQ(show(r.readPrevFireTimeDate(on(2015, 7, 15, 10, 0, 1))), "2015-07-15 10:00:00.000");
    EXPECT_EQ(show(r.readNextFireTimeDate(on(2015, 7, 15, 9, 59, 59))), "2015-07-15 10:00:00.000");
    // The stop is exclusive: 10:00 plus 30 minutes is still open at 10:29:59 and closed at
    // 10:30:00.
    EXPECT_TRUE(r.isOpenDate(on(2015, 7, 15, 10, 29, 59)));
    EXPECT_FALSE(r.isOpenDate(on(2015, 7, 15, 10, 30, 0)));

    // The "*" years start with the server year: nothing before 2015.
    auto late = make("*", "*", "23", "0", 100000);
    // A start on 31 December 2014 at 23:00 would still be open here, since 100000 minutes last
    // more than 69 days. It doesn't count because its year is not in the list, so the stop is
    // missing as well.
    EXPECT_FALSE(late.readPrevFireTimeDate(on(2015, 1, 1, 0, 30)));
    EXPECT_FALSE(late.isOpenDate(on(2015, 1, 1, 0, 30)));
    EXPECT_FALSE(late.readPrevStopTimeDate(on(2015, 1, 1, 0, 30)));

    // Leap day with years 2015 and 2017 only: none.
    auto leap = make("*", "29", "0", "0", 0, "2", "2015/2");
    EXPECT_FALSE(leap.readNextFireTimeDate(on(2015, 7, 1)));
    EXPECT_FALSE(leap.readNextStopTimeDate(on(2015, 7, 1)));

    // All "*": every minute.
    TimeRange every;
    // Both queries cross a boundary: 23:59:10 on New Year's Eve rolls over minute, hour, day,
    // month and year together, and midnight on 1 March steps back to the 28th, because 2015 has no
    // leap day.
    EXPECT_EQ(show(every.readNextFireTimeDate(on(2015, 12, 31, 23, 59, 10))), "2016-01-01 00:00:00.000");
    EXPECT_EQ(show(every.readPrevFireTimeDate(on(2015, 3, 1, 0, 0, 0))), "2015-02-28 23:59:00.000");
    // Nothing allowed: no start, never open.
    auto none = make("*", "*", "25", "0", 60);
    // Hour 25 is out of range and dropped, which leaves an empty hour list and so no start at all.
    EXPECT_FALSE(none.readNextFireTimeDate(on(2015, 7, 1)));
    EXPECT_FALSE(none.isOpenDate(on(2015, 7, 1)));
}

TEST(TimeRange, StarYearsFollowTheServerClockPastNewYear) {
    Zone z;
    // The queries below take no date and use the clock's time, so moving the clock is what changes
    // their answers.
    z.clock->setDeviceMs(Zone::at(2015, 12, 31, 23, 0));
    auto r = make("*", "*", "10", "0", 0, "1");  // 10:00 every January day
    EXPECT_EQ(show(r.readNextFireTime()), "2016-01-01 10:00:00.000");
    EXPECT_EQ(show(r.readPrevFireTime()), "2015-01-31 10:00:00.000");
    // Three years later the same record still finds its starts (its years were not frozen at 2015..2017).
    z.clock->setDeviceMs(Zone::at(2018, 1, 2, 12, 0));
    // Asked at 12:00 on 2 January 2018, so that day's 10:00 start is past and the next one falls
    // on the 3rd.
    EXPECT_EQ(show(r.readPrevFireTime()), "2018-01-02 10:00:00.000");
    EXPECT_EQ(show(r.readNextFireTime()), "2018-01-03 10:00:00.000");
}

TEST(TimeRange, PatternSyntax) {
    Zone z;
    test::LogCapture log;
    // The row's next start tells which values the pattern expanded to. With "0/15" the minutes are
    // 0, 15, 30 and 45, so 10:16 leads to 10:30.
    struct Case {
        const char *minute, *hour;
        Date asked;
        const char* next;
    } cases[] = {
        {"0/15", "*", on(2015, 7, 1, 10, 16), "2015-07-01 10:30:00.000"},
        {"50/15", "*", on(2015, 7, 1, 10, 51), "2015-07-01 11:50:00.000"},  // only 50 fits below 60
        {"5,70", "*", on(2015, 7, 1, 10, 6), "2015-07-01 11:05:00.000"},     // 70 dropped
        {"1,3/2", "*", on(2015, 7, 1, 10, 1), "2015-07-01 10:02:00.000"},    // a step from 0: 0, 2, 4...
        {"10-12", "*", on(2015, 7, 1, 10, 1), "2015-07-01 11:00:00.000"},    // not a number: 0
        {"0", "9,23,30", on(2015, 7, 1, 10, 1), "2015-07-01 23:00:00.000"},
        {"0/0", "*", on(2015, 7, 1, 10, 1), "2015-07-01 11:00:00.000"},      // no step: its first value only
        // Damaged starts far below the range expand only over it, keeping the step's alignment.
        {"-1000000000/1", "*", on(2015, 7, 1, 10, 1), "2015-07-01 10:02:00.000"},
        {"-999999997/7", "*", on(2015, 7, 1, 10, 5), "2015-07-01 10:11:00.000"},  // 4, 11, 18...
        {"0", "-1000000000/5", on(2015, 7, 1, 10, 1), "2015-07-01 15:00:00.000"},  // 0, 5, 10...
    };
    for (auto& c : cases) {
        TimeRange r;
        r.minute = c.minute;
        r.hour = c.hour;
        EXPECT_EQ(show(r.readNextFireTimeDate(c.asked)), c.next) << c.minute << " " << c.hour;
    }
    EXPECT_TRUE(log.has("minute is error! 70"));
    EXPECT_TRUE(log.has("hour is error! 30"));
    // The query is made only because it builds the lists and so writes the log lines. Month 13 is
    // reported as 12, since months are shifted to count from 0 before the range check; day 40 is
    // reported unchanged.
    TimeRange m;
    m.month = "3,13";
    m.day = "1,40";
    m.readNextFireTimeDate(on(2015, 7, 1));
    EXPECT_TRUE(log.has("month is error! 12"));
    EXPECT_TRUE(log.has("day is error! 40"));
    TimeRange nullPattern;
    // A null pattern works like "*": with minute 0 asked at 10:01 the answer is 11:00 of the same
    // day. Only toString() shows the difference, by writing null.
    nullPattern.hour = std::nullopt;
    nullPattern.minute = "0";
    EXPECT_EQ(show(nullPattern.readNextFireTimeDate(on(2015, 7, 1, 10, 1))), "2015-07-01 11:00:00.000");
    EXPECT_EQ(nullPattern.toString(),
              "TimeRange [year=*, month=*, day=*, week=*, hour=null, minute=0, duration=0]");
}

TEST(TimeRange, ListsAreBuiltOnceDurationIsReadEveryTime) {
    Zone z;
    auto r = make("*", "*", "10", "0", 60);
    Date q = on(2015, 7, 1, 10, 30);
    EXPECT_TRUE(r.isOpenDate(q));
    r.hour = "11";  // not seen: the lists were built at the first query
    EXPECT_EQ(show(r.readNextFireTimeDate(q)), "2015-07-02 10:00:00.000");
    // The duration isn't part of the stored lists, so the change counts at once: the 10:00 start
    // now stops at 10:20, before the 10:30 asked about.
    r.duration = 20;
    EXPECT_FALSE(r.isOpenDate(q));
    TimeRange copy = r;  // a copy builds its own lists
    EXPECT_EQ(show(copy.readNextFireTimeDate(q)), "2015-07-01 11:00:00.000");
}
