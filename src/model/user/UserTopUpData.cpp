#include "model/user/UserTopUpData.h"

#include <cmath>

#include "core/base/Utility.h"
#include "model/user/ModelLinks.h"

namespace vt {

bool UserTopUpData::updateVipLevel() {
    const int32_t old = vipLevel;
    while (auto need = FeatureRulesLink::get().vipTotalCash(vipLevel + 1)) {
        if (totalTopUpCash < *need) break;
        ++vipLevel;
    }
    return vipLevel != old;
}

int32_t UserTopUpData::monthCardPassday() const {
    if (lastMonthCartTime == 0) return -1;
    constexpr double DAY_MS = 86'400'000;
    const double days = std::trunc((Utility::getServerTime() - lastMonthCartTime) / DAY_MS);
    int32_t passed = static_cast<int32_t>(days);
    // The midnights passed: one more when the latest midnight lies between the last whole day and now.
    if (Utility::checkDayTimePoint(lastMonthCartTime + days * DAY_MS, 0, 0, 0)) ++passed;
    return passed;
}

}  // namespace vt
