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

int64_t Calendar::fromLocal(int year, int month, int day, int hours, int minutes, int seconds, int milliseconds) {
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month;
    t.tm_mday = day;
    t.tm_hour = hours;
    t.tm_min = minutes;
    t.tm_sec = seconds;
    t.tm_isdst = -1;
    std::time_t s = mktime(&t);
    return static_cast<int64_t>(s) * 1000 + milliseconds;
}

}  // namespace vt::runtime
