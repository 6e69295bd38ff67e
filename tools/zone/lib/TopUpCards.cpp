/*
 * Decides whether a month card still runs by counting the local midnights since its purchase, so
 * the hour of purchase makes no difference.
 */
#include "TopUpCards.h"

#include "model/tables/TopUpContainer.h"
#include "platform/runtime/Clock.h"

namespace vt::zone {

bool monthCardInForce(const DUserTopUpInfo& t, int64_t now) {
    constexpr int64_t DAY_MS = 86'400'000;
    if (t.lastMonthCartTime <= 0) return false;
    const auto bought = runtime::Calendar::local(static_cast<int64_t>(t.lastMonthCartTime));
    const int64_t firstMidnight = runtime::Calendar::fromLocal(bought.year, bought.month, bought.day) + DAY_MS;
    // The + 1 counts firstMidnight itself: one millisecond before it the count is 0, at it 1.
    const int64_t midnights = now < firstMidnight ? 0 : (now - firstMidnight) / DAY_MS + 1;
    return midnights < TopUpData::MONTH_TIME;
}

}  // namespace vt::zone
