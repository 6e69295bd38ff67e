#include "model/user/UserForest.h"

#include <algorithm>
#include <cmath>

#include "core/base/Utility.h"
#include "model/tables/DayTime.h"
#include "model/user/ModelLinks.h"

namespace vt {

void UserForest::initByMsg(const DUserForestInfo* info) {
    if (!info) return;
    actionPoint_ = info->actionPoint;
    lastResumeTime = info->lastResumeTime;
    lastResetTime = info->lastResetTime;
    actionPointBuyCount = info->actionPointBuyCount;
    exploreTotalAmount = info->exploreTotalAmount;
}

void UserForest::checkReset() {
    int h, m, s;
    if (!splitDayTime(FeatureRulesLink::get().forestResetTime(), h, m, s)) return;
    if (Utility::checkDayTimePoint(lastResetTime, h, m, s)) {
        lastResetTime = Utility::getServerTime();
        actionPointBuyCount = 0;
    }
}

void UserForest::check() {
    checkReset();
    const int64_t interval = int64_t{FeatureRulesLink::get().forestActionPointResumeTime()} * 1000;
    if (interval <= 0) return;
    const double now = Utility::getServerTime();
    // The span is kept in double: the last resume time is the server's, and a far or damaged one has no 64-bit
    // integer. A span that is not a time (non-finite, or in the future) starts the count again from now.
    const double span = std::trunc(now - lastResumeTime);
    if (!std::isfinite(span) || span < 0) {
        lastResumeTime = now;
        return;
    }
    const double step = static_cast<double>(interval);
    const double n = std::floor(span / step);
    lastResumeTime = now - (span - n * step);
    if (n > 0) {
        // Regeneration never lifts the stock above the maximum; the change itself must not check again.
        const int32_t max = FeatureRulesLink::get().forestActionPointMax();
        if (actionPoint_ <= max)
            actionPoint_ = static_cast<int32_t>(std::min(static_cast<double>(actionPoint_) + n, static_cast<double>(max)));
    }
}

int32_t UserForest::actionPoint() {
    check();
    return actionPoint_;
}

bool UserForest::changeActionPoint(int32_t change, bool overtop) {
    check();
    int64_t next = int64_t{actionPoint_} + change;
    if (next < 0) {
        actionPoint_ = 0;
        return false;
    }
    const int32_t max = FeatureRulesLink::get().forestActionPointMax();
    if (change > 0 && !overtop) {
        if (actionPoint_ > max) next = actionPoint_;
        else if (next > max) next = max;
    }
    actionPoint_ = static_cast<int32_t>(std::min<int64_t>(next, 2'000'000'000));
    return true;
}

}  // namespace vt
