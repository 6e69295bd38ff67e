#pragma once
// A schedule's fire times, found by one search in either direction: the earliest after a moment and the latest at
// or before it. The
// allowed values of each field are built once from the record's patterns; the "*" year is the current server
// year and the next two, taken at every query so that a process running past New Year keeps answering.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vt {

class TimeRange;

class TimeRangeCalculate {
public:
    explicit TimeRangeCalculate(const TimeRange& range);

    // Milliseconds since 1970 of the next start strictly after the minute of beginTime, or nothing.
    std::optional<int64_t> readNextFireTime(int64_t beginTime) const;
    // Of the previous start at or before beginTime (not the minute itself while its seconds are 0), or nothing.
    std::optional<int64_t> readPrevFireTime(int64_t beginTime) const;

private:
    struct Fields {
        int year, month, day, hour, minute;  // month 0..11
        int64_t key() const { return ((((int64_t(year) * 12 + month) * 32 + day) * 24 + hour) * 60) + minute; }
    };
    // The one search of both: the nearest fire time after beginTime (forward) or at or before it.
    std::optional<int64_t> search(int64_t beginTime, bool forward) const;
    std::vector<int> yearsNow() const;
    bool impossible() const;

    bool allStar_ = false;
    bool weekStar_ = true;
    bool yearStar_ = true;
    std::vector<int> years_;  // when not "*": sorted
    std::array<bool, 60> minutes_{};
    std::array<bool, 24> hours_{};
    std::array<bool, 32> days_{};  // 1..31
    std::array<bool, 12> months_{};
    std::array<bool, 8> weekdays_{};  // 0..6 match days; 7 is accepted and matches none
};

}  // namespace vt
