#pragma once
// A point in time with its calendar fields read in the device's time zone.
#include <cstdint>

#include "platform/runtime/Clock.h"
#include "platform/runtime/IntCut.h"

namespace vt {

class Date {
public:
    Date() = default;
    explicit Date(double ms) : ms_(ms) {}
    double getTime() const { return ms_; }
    int getFullYear() const { return local().year; }
    int getMonth() const { return local().month; }  // 0..11
    int getDate() const { return local().day; }
    int getDay() const { return local().weekday; }   // 0 = Sunday
    int getHours() const { return local().hours; }
    int getMinutes() const { return local().minutes; }
    int getSeconds() const { return local().seconds; }
    runtime::LocalTime local() const { return runtime::Calendar::local(runtime::cutToInt64(ms_)); }

private:
    double ms_ = 0;
};

}  // namespace vt
