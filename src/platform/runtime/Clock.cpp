#include "platform/runtime/Clock.h"

#include <chrono>
#include <ctime>
#include <mutex>

namespace vt::runtime {

namespace {
int64_t steadyMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}
std::shared_ptr<ClockSource>& current() {
    static std::shared_ptr<ClockSource> c = std::make_shared<SystemClock>();
    return c;
}
int64_t floorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }
}  // namespace

SystemClock::SystemClock() : start_(steadyMs()) {}
int64_t SystemClock::processMs() { return steadyMs() - start_; }
int64_t SystemClock::deviceMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

ClockSource& Clock::source() { return *current(); }
void Clock::install(std::shared_ptr<ClockSource> s) {
    current() = s ? std::move(s) : std::make_shared<SystemClock>();
}
std::shared_ptr<ManualClock> Clock::installManual(int64_t deviceStartMs) {
    auto m = std::make_shared<ManualClock>(deviceStartMs);
    install(m);
    return m;
}

static LocalTime fromTm(const std::tm& t, int ms) {
    LocalTime l;
    l.year = t.tm_year + 1900;
    l.month = t.tm_mon;
    l.day = t.tm_mday;
    l.hours = t.tm_hour;
    l.minutes = t.tm_min;
    l.seconds = t.tm_sec;
    l.milliseconds = ms;
    l.weekday = t.tm_wday;
    return l;
}

// The milliseconds past the second, 0 to 999 also before 1970; taken as a remainder, since the second times
// 1000 overflows at the ends of the range.
static int msOfSecond(int64_t epochMs) {
    const int64_t r = epochMs % 1000;
    return static_cast<int>(r < 0 ? r + 1000 : r);
}

LocalTime Calendar::local(int64_t epochMs) {
    static std::once_flag tzOnce;
    std::call_once(tzOnce, [] { tzset(); });
    std::time_t s = static_cast<std::time_t>(floorDiv(epochMs, 1000));
    std::tm t{};
    localtime_r(&s, &t);
    return fromTm(t, msOfSecond(epochMs));
}

LocalTime Calendar::utc(int64_t epochMs) {
    std::time_t s = static_cast<std::time_t>(floorDiv(epochMs, 1000));
    std::tm t{};
    gmtime_r(&s, &t);
    return fromTm(t, msOfSecond(epochMs));
}

namespace {
// Days from 1 January 1970 of a proleptic Gregorian date, month 1 to 12 (civil-from-days inverted).
int64_t daysFromCivil(int64_t y, int64_t m, int64_t d) {
    y -= m <= 2;
    const int64_t era = floorDiv(y, 400);
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    return era * 146097 + yoe * 365 + yoe / 4 - yoe / 100 + doy - 719468;
}

// The zone's offset east of UTC at an instant, in seconds; false where the C library cannot tell.
bool offsetAt(int64_t s, int64_t& off) {
    const std::time_t t = static_cast<std::time_t>(s);
    std::tm tm{};
    if (!localtime_r(&t, &tm)) return false;
    off = tm.tm_gmtoff;
    return true;
}

int64_t viaMktime(int year, int month, int day, int hours, int minutes, int seconds) {
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month;
    t.tm_mday = day;
    t.tm_hour = hours;
    t.tm_min = minutes;
    t.tm_sec = seconds;
    t.tm_isdst = -1;
    return static_cast<int64_t>(mktime(&t));
}

// Wider than any offset change a zone has made, so a wall time near one is left to mktime.
constexpr int64_t kSteadySpan = 26 * 3600;
}  // namespace

// mktime re-reads the zone file on every call (a stat of /etc/localtime), which the schedule checks make many
// times a request. The wall time is counted as if in UTC and shifted by the zone's offset instead; mktime is
// asked only when the offset is not one and the same from 26 hours before the answer to 26 hours after it (a
// daylight-saving change or a zone's move), where a wall time can be missing or there twice.
int64_t Calendar::fromLocal(int year, int month, int day, int hours, int minutes, int seconds, int milliseconds) {
    static std::once_flag tzOnce;
    std::call_once(tzOnce, [] { tzset(); });
    const int64_t yearsIn = floorDiv(month, 12);
    const int64_t y = int64_t(year) + yearsIn, m = int64_t(month) - yearsIn * 12;
    const int64_t wall = (daysFromCivil(y, m + 1, 1) + int64_t(day) - 1) * 86400 + int64_t(hours) * 3600 +
                         int64_t(minutes) * 60 + seconds;
    int64_t first = 0, off = 0, before = 0, after = 0, at = 0;
    if (offsetAt(wall, first) && offsetAt(wall - first, off)) {
        const int64_t s = wall - off;
        if (offsetAt(s, at) && at == off && offsetAt(s - kSteadySpan, before) && before == off &&
            offsetAt(s + kSteadySpan, after) && after == off)
            return s * 1000 + milliseconds;
    }
    return viaMktime(year, month, day, hours, minutes, seconds) * 1000 + milliseconds;
}

}  // namespace vt::runtime
