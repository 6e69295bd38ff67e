#pragma once
// A repeating start time as six cron-like patterns (year, month, day, weekday, hour, minute) and a duration in
// minutes, read in the device's local calendar. Results are whole minutes.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/base/Date.h"
#include "core/base/OptionalField.h"
#include "platform/amf/Typed.h"

namespace vt {

class TimeRangeCalculate;

class TimeRange : public amf::Typed {
public:
    TimeRange();
    ~TimeRange() override;
    TimeRange(const TimeRange&);
    TimeRange& operator=(const TimeRange&);

    std::optional<std::string> year{"*"}, month{"*"}, day{"*"}, week{"*"}, hour{"*"}, minute{"*"};
    int32_t duration = 0;

    static constexpr const char* ALIAS = "ruvudoda.data.TimeRange";
    static void registerClassAlias();
    void fields(amf::Fields& f) override {
        f("year", year);
        f("month", month);
        f("day", day);
        f("week", week);
        f("hour", hour);
        f("minute", minute);
        f("duration", duration);
    }

    std::optional<Date> readNextFireTimeDate(const Date& beginTime);
    std::optional<Date> readNextFireTime();
    std::optional<Date> readPrevFireTimeDate(const Date& beginTime);
    std::optional<Date> readPrevFireTime();
    bool isOpenDate(const Date& time);
    bool isOpen();
    std::optional<Date> readPrevStopTimeDate(const Date& beginTime);
    std::optional<Date> readPrevStopTime();
    std::optional<Date> readNextStopTimeDate(const Date& beginTime);
    std::optional<Date> readNextStopTime();
    std::string toString() const;

private:
    const TimeRangeCalculate& calc();
    std::unique_ptr<TimeRangeCalculate> calc_;  // made at the first query; not stored
};

}  // namespace vt
