/*
 * Catches the VIP level up with the top-up total; one call can cross several levels, and the level
 * never drops here.
 */
#include "model/user/UserTopUpData.h"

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

}  // namespace vt
