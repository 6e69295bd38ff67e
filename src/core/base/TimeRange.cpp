/*
 * Answers when a repeating schedule starts and stops, and whether it is open at a given moment.
 * Start times come from a TimeRangeCalculate that is built at the first query and kept in calc_; a
 * stop time is not searched for but is a start plus the duration. The methods without a date
 * argument pass the server's current date to their dated twin.
 */
#include "core/base/TimeRange.h"

#include "core/base/TimeRangeCalculate.h"
#include "core/base/Utility.h"
#include "platform/amf/ClassRegistry.h"
#include "platform/runtime/IntCut.h"

namespace vt {

namespace {
// A double, so that duration * MINUTE_MS is not computed in 32 bits: 40000 minutes give 2400000000
// ms, past the int32_t maximum.
constexpr double MINUTE_MS = 60000;
std::string text(const std::optional<std::string>& s) { return s ? *s : "null"; }
}  // namespace

void TimeRange::registerClassAlias() { amf::ClassRegistry::instance().add<TimeRange>(ALIAS); }

TimeRange::TimeRange() = default;
// Defined here because calc_ points to a class the header only declares, and deleting it needs the
// full type.
TimeRange::~TimeRange() = default;
// A copy is a fresh record: it builds its own lists from its own patterns at its first query.
TimeRange::TimeRange(const TimeRange& o)
    : amf::Typed(o), year(o.year), month(o.month), day(o.day), week(o.week), hour(o.hour), minute(o.minute),
      duration(o.duration) {}
TimeRange& TimeRange::operator=(const TimeRange& o) {
    if (this != &o) {
        year = o.year, month = o.month, day = o.day, week = o.week, hour = o.hour, minute = o.minute;
        duration = o.duration;
        calc_.reset();
    }
    return *this;
}

// The patterns are read once, when the object is made. Editing a pattern field after a query does
// not change later answers; assigning another record does. The duration is read afresh each time.
const TimeRangeCalculate& TimeRange::calc() {
    if (!calc_) calc_ = std::make_unique<TimeRangeCalculate>(*this);
    return *calc_;
}

std::optional<Date> TimeRange::readNextFireTimeDate(const Date& beginTime) {
    auto t = calc().readNextFireTime(runtime::cutToInt64(beginTime.getTime()));
    if (!t) return std::nullopt;
    return Date(static_cast<double>(*t));
}

std::optional<Date> TimeRange::readNextFireTime() { return readNextFireTimeDate(Utility::getServerDate()); }

std::optional<Date> TimeRange::readPrevFireTimeDate(const Date& beginTime) {
    auto t = calc().readPrevFireTime(runtime::cutToInt64(beginTime.getTime()));
    if (!t) return std::nullopt;
    return Date(static_cast<double>(*t));
}

std::optional<Date> TimeRange::readPrevFireTime() { return readPrevFireTimeDate(Utility::getServerDate()); }

bool TimeRange::isOpenDate(const Date& time) {
    auto p = readPrevFireTimeDate(time);
    // Only the latest start counts and the end is exclusive: a daily 10:00 start with duration 30
    // is open at 10:29:59 and closed at 10:30:00.
    return p && time.getTime() < p->getTime() + duration * MINUTE_MS;
}

bool TimeRange::isOpen() { return isOpenDate(Utility::getServerDate()); }

std::optional<Date> TimeRange::readPrevStopTimeDate(const Date& beginTime) {
    auto p = readPrevFireTimeDate(beginTime);
    if (!p) return std::nullopt;
    if (isOpenDate(beginTime)) {
        // The current window has not stopped yet, so the answer is the end of an earlier start's
        // window.
        p = readPrevFireTimeDate(Date(p->getTime() - MINUTE_MS));
        if (!p) return std::nullopt;
    }
    return Date(p->getTime() + duration * MINUTE_MS);
}

std::optional<Date> TimeRange::readPrevStopTime() { return readPrevStopTimeDate(Utility::getServerDate()); }

std::optional<Date> TimeRange::readNextStopTimeDate(const Date& beginTime) {
    if (isOpenDate(beginTime)) {
        auto p = readPrevFireTimeDate(beginTime);
        // No empty check is needed: isOpenDate is true only when this same lookup finds a start.
        return Date(p->getTime() + duration * MINUTE_MS);
    }
    auto n = readNextFireTimeDate(beginTime);
    if (!n) return std::nullopt;
    return Date(n->getTime() + duration * MINUTE_MS);
}

std::optional<Date> TimeRange::readNextStopTime() { return readNextStopTimeDate(Utility::getServerDate()); }

std::string TimeRange::toString() const {
    return "TimeRange [year=" + text(year) + ", month=" + text(month) + ", day=" + text(day) + ", week=" + text(week) +
           ", hour=" + text(hour) + ", minute=" + text(minute) + ", duration=" + std::to_string(duration) + "]";
}

}  // namespace vt
