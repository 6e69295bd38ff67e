#include "core/base/TimeRangeCalculate.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/base/TimeRange.h"
#include "core/base/Utility.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/IntCut.h"

namespace vt {

namespace {


bool isLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int daysInMonth(int y, int m0) {
    static const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m0 == 1 && isLeap(y) ? 29 : days[m0];
}

// 0 = Sunday, proleptic Gregorian.
int weekdayOf(int y, int m0, int d) {
    int m = m0 + 1;
    y -= m <= 2;
    int era = (y >= 0 ? y : y - 399) / 400;
    int yoe = y - era * 400;
    int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    int64_t days = int64_t(era) * 146097 + doe - 719468;  // days since 1970-01-01 (a Thursday)
    return static_cast<int>(((days % 7) + 11) % 7);
}

// A pattern value: the text read as a number and cut to a whole number; anything else reads as 0.
long long patternValue(const std::string& text) {
    const auto parsed = Utility::parseNumber(text);
    if (!parsed || !std::isfinite(*parsed)) return 0;
    const double v = std::trunc(*parsed);
    if (v > 1e9) return 1000000000;
    if (v < -1e9) return -1000000000;
    return static_cast<long long>(v);
}

enum class Kind { Year, Month, Day, Week, Hour, Minute };

// The written values of a pattern ("*" handled by the caller), before range checks. Month values are as
// written (1..12). A step starts at its first value on the step that is not below `lower`, so a damaged
// start such as -1000000000 expands only over the field's range.
std::vector<long long> written(const std::string& p, Kind kind, long long lower, long long upper) {
    std::vector<long long> out;
    size_t slash = p.find('/');
    if (slash != std::string::npos && slash > 0) {
        long long a = patternValue(p.substr(0, slash));
        long long b = patternValue(p.substr(slash + 1));
        if (kind == Kind::Year) {
            out.push_back(a);
            out.push_back(a + b);
        } else if (b <= 0) {
            out.push_back(a);  // a step that does not advance gives its first value only
        } else {
            long long v = a < lower ? a + (lower - a + b - 1) / b * b : a;
            for (; v <= upper; v += b) out.push_back(v);
        }
        return out;
    }
    size_t comma = p.find(',');
    if (comma != std::string::npos && comma > 0) {
        size_t start = 0;
        while (true) {
            size_t c = p.find(',', start);
            long long v = patternValue(p.substr(start, c == std::string::npos ? std::string::npos : c - start));
            bool above = kind != Kind::Year && v > upper;
            if (above) {
                switch (kind) {
                    case Kind::Month: Utility::debug("vt::TimeRangeCalculate", "month is error! " + std::to_string(v - 1)); break;
                    case Kind::Day: Utility::debug("vt::TimeRangeCalculate", "day is error! " + std::to_string(v)); break;
                    case Kind::Hour: Utility::debug("vt::TimeRangeCalculate", "hour is error! " + std::to_string(v)); break;
                    case Kind::Minute: Utility::debug("vt::TimeRangeCalculate", "minute is error! " + std::to_string(v)); break;
                    default: break;
                }
            } else {
                out.push_back(v);
            }
            if (c == std::string::npos) break;
            start = c + 1;
        }
        return out;
    }
    out.push_back(patternValue(p));
    return out;
}

bool isStar(const std::optional<std::string>& p) { return !p || *p == "*"; }

template <size_t N>
void fill(std::array<bool, N>& set, const std::optional<std::string>& p, Kind kind, long long lower, long long upper,
          long long offset = 0) {
    if (isStar(p)) {
        for (long long v = lower; v <= upper; ++v) set[static_cast<size_t>(v + offset)] = true;
        return;
    }
    // Values outside the field's range (negative, a day or month of 0, single values above it) match nothing.
    for (long long v : written(*p, kind, lower, upper))
        if (v >= lower && v <= upper) set[static_cast<size_t>(v + offset)] = true;
}

// The nearest set value after v (forward) or before it, within [lo, hi]; -1 when there is none.
template <size_t N>
int nearest(const std::array<bool, N>& set, int v, int lo, int hi, bool forward) {
    if (forward) {
        for (int i = v + 1; i <= hi; ++i)
            if (set[static_cast<size_t>(i)]) return i;
    } else {
        for (int i = v - 1; i >= lo; --i)
            if (set[static_cast<size_t>(i)]) return i;
    }
    return -1;
}

// The first set value met from the end of [lo, hi] that the search comes from.
template <size_t N>
int first(const std::array<bool, N>& set, int lo, int hi, bool forward) {
    return nearest(set, forward ? lo - 1 : hi + 1, lo, hi, forward);
}

template <size_t N>
bool any(const std::array<bool, N>& set) {
    return std::find(set.begin(), set.end(), true) != set.end();
}

}  // namespace

TimeRangeCalculate::TimeRangeCalculate(const TimeRange& r) {
    allStar_ = isStar(r.year) && isStar(r.month) && isStar(r.day) && isStar(r.week) && isStar(r.hour) &&
               isStar(r.minute);
    yearStar_ = isStar(r.year);
    weekStar_ = isStar(r.week);
    if (!yearStar_) {
        for (long long v : written(*r.year, Kind::Year, 0, 0))
            if (v >= 1 && v <= 100000) years_.push_back(static_cast<int>(v));
        std::sort(years_.begin(), years_.end());
        years_.erase(std::unique(years_.begin(), years_.end()), years_.end());
    }
    fill(months_, r.month, Kind::Month, 1, 12, -1);
    fill(days_, r.day, Kind::Day, 1, 31);
    fill(weekdays_, r.week, Kind::Week, 0, 7);
    fill(hours_, r.hour, Kind::Hour, 0, 23);
    fill(minutes_, r.minute, Kind::Minute, 0, 59);
}

std::vector<int> TimeRangeCalculate::yearsNow() const {
    if (!yearStar_) return years_;
    int y = Utility::getServerDate().getFullYear();
    return {y, y + 1, y + 2};
}

bool TimeRangeCalculate::impossible() const {
    if (!any(minutes_) || !any(hours_) || !any(months_)) return true;
    if (weekStar_) return !any(days_);
    for (int w = 0; w < 7; ++w)
        if (weekdays_[static_cast<size_t>(w)]) return false;
    return true;
}

std::optional<int64_t> TimeRangeCalculate::readNextFireTime(int64_t beginTime) const {
    return search(beginTime, true);
}

std::optional<int64_t> TimeRangeCalculate::readPrevFireTime(int64_t beginTime) const {
    return search(beginTime, false);
}

std::optional<int64_t> TimeRangeCalculate::search(int64_t beginTime, bool forward) const {
    const int s = forward ? 1 : -1;
    runtime::LocalTime b = runtime::Calendar::local(beginTime);
    Fields c{b.year, b.month, b.day, b.hours, b.minutes};
    // Calendar steps in the search's direction, carried into the larger fields. A step into another month lands
    // on its first day going forward and on its last going back.
    auto shiftMonth = [&c, forward] {
        if (forward) {
            c.day = 1;
            if (++c.month > 11) c.month = 0, ++c.year;
        } else {
            if (--c.month < 0) c.month = 11, --c.year;
            c.day = daysInMonth(c.year, c.month);
        }
    };
    auto shiftDay = [&] {
        c.day += s;
        if (c.day > daysInMonth(c.year, c.month) || c.day < 1) shiftMonth();
    };
    auto shiftHour = [&] {
        c.hour += s;
        if (c.hour > 23) c.hour = 0, shiftDay();
        else if (c.hour < 0) c.hour = 23, shiftDay();
    };
    // The smaller fields at the end the search enters a period from.
    const int firstHour = forward ? 0 : 23, firstMinute = forward ? 0 : 59;
    // The first candidate: the next minute; going back, the minute itself unless it has only just begun.
    if (forward || b.seconds == 0) {
        c.minute += s;
        if (c.minute > 59) c.minute = 0, shiftHour();
        else if (c.minute < 0) c.minute = 59, shiftHour();
    }
    auto at = [](const Fields& f) { return runtime::Calendar::fromLocal(f.year, f.month, f.day, f.hour, f.minute); };
    if (allStar_) return at(c);
    if (impossible()) return std::nullopt;
    std::vector<int> years = yearsNow();
    // Forward the search gives up five years after its start, backward ten years before the server's now.
    Fields bound = c;
    if (forward) {
        bound.year += 5;
        if (bound.month == 1 && bound.day == 29 && !isLeap(bound.year)) bound.month = 2, bound.day = 1;
    } else {
        runtime::LocalTime now = runtime::Calendar::local(runtime::cutToInt64(Utility::getServerTime()));
        bound = Fields{now.year - 10, now.month, now.day, now.hours, now.minutes};
    }
    for (int64_t pass = 1;; ++pass) {
        if (!forward && pass > 10000)
            Utility::debug("vt::TimeRangeCalculate", "count:" + std::to_string(pass) + " time:" +
                                                          std::to_string(at(c)));
        if (forward ? c.key() > bound.key() : c.key() < bound.key()) return std::nullopt;
        if (!minutes_[static_cast<size_t>(c.minute)]) {
            int m = nearest(minutes_, c.minute, 0, 59, forward);
            if (m >= 0) {
                c.minute = m;
            } else {
                c.minute = first(minutes_, 0, 59, forward);
                shiftHour();
            }
            continue;
        }
        if (!hours_[static_cast<size_t>(c.hour)]) {
            int h = nearest(hours_, c.hour, 0, 23, forward);
            if (h >= 0) {
                c.hour = h;
            } else {
                c.hour = first(hours_, 0, 23, forward);
                shiftDay();
            }
            c.minute = firstMinute;
            continue;
        }
        bool dayOk = weekStar_ ? days_[static_cast<size_t>(c.day)]
                               : weekdays_[static_cast<size_t>(weekdayOf(c.year, c.month, c.day))];
        if (!dayOk) {
            if (weekStar_) {
                int d = nearest(days_, c.day, 1, daysInMonth(c.year, c.month), forward);
                if (d >= 0) c.day = d;
                else shiftMonth();
            } else {
                shiftDay();
            }
            c.hour = firstHour, c.minute = firstMinute;
            continue;
        }
        if (!months_[static_cast<size_t>(c.month)]) {
            int m = nearest(months_, c.month, 0, 11, forward);
            if (m >= 0) {
                c.month = m;
            } else {
                c.month = first(months_, 0, 11, forward);
                c.year += s;
            }
            c.day = forward ? 1 : daysInMonth(c.year, c.month), c.hour = firstHour, c.minute = firstMinute;
            continue;
        }
        if (!std::binary_search(years.begin(), years.end(), c.year)) {
            if (forward) {
                auto it = std::upper_bound(years.begin(), years.end(), c.year);
                if (it == years.end()) return std::nullopt;
                c = Fields{*it, 0, 1, 0, 0};
            } else {
                auto it = std::lower_bound(years.begin(), years.end(), c.year);
                if (it == years.begin()) return std::nullopt;
                c = Fields{*(it - 1), 11, 31, 23, 59};
            }
            continue;
        }
        return at(c);
    }
}

}  // namespace vt
