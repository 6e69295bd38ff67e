#pragma once
// An operating activity's schedule as the tables of the activity tests hold it: started already (its start
// pattern fires every minute), ending `endAfter` ms after `now` in local time, on every zone or the ones named.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "features/activity/OperatingActivityContainer.h"
#include "platform/runtime/Clock.h"

namespace vt::test {

inline OperatingActivityConfigurePtr activitySchedule(const std::string& id, const std::string& activityId, int32_t type,
                                                      int64_t now, int64_t endAfter, std::vector<std::string> zones = {}) {
    auto c = std::make_shared<OperatingActivityConfigure>();
    c->id = id;
    c->activityId = activityId;
    c->activityType = type;
    c->isAllService = zones.empty();
    if (!zones.empty()) c->serviceList = zones;
    c->startTimeRange = std::make_shared<TimeRange>();
    auto end = runtime::Calendar::local(now + endAfter);
    c->endTime = std::make_shared<FullTime>();
    c->endTime->year = end.year;
    c->endTime->month = end.month + 1;
    c->endTime->day = end.day;
    c->endTime->hour = end.hours;
    c->endTime->minute = end.minutes;
    return c;
}

}  // namespace vt::test
