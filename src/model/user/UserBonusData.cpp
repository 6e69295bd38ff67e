/*
 * Decides whether free energy can be claimed now and which window to show, storing both answers in
 * the object. The short overload supplies the table's windows and the clocks to the one that does
 * the work.
 */
#include "model/user/UserBonusData.h"

#include "core/base/Utility.h"
#include "model/tables/BonusContainer.h"
#include "platform/runtime/Clock.h"

namespace vt {

bool UserBonusData::checkGetEnergy() {
    return checkGetEnergy(BonusContainer::instance()->sendPowerData, runtime::Clock::deviceMs(),
                          static_cast<int64_t>(Utility::getServerTime()));
}

bool UserBonusData::checkGetEnergy(const std::vector<std::shared_ptr<EnergySendData>>& windows, int64_t deviceNowMs,
                                   int64_t serverNowMs) {
    const auto day = runtime::Calendar::local(deviceNowMs);
    // The first window that has not ended decides, so the list must be in ascending order of start
    // time.
    for (size_t i = 0; i < windows.size(); ++i) {
        const auto& w = windows[i];
        if (!w) continue;
        const int64_t start = runtime::Calendar::fromLocal(day.year, day.month, day.day, w->hour, w->minite);
        const int64_t end = start + int64_t(w->duration) * 60'000;
        if (serverNowMs < start) {
            canGetEnergy = false;
            energyIndex = w->energyIndex;
            return canGetEnergy;
        }
        if (serverNowMs < end) {
            if (!lastGetEnergyTime || *lastGetEnergyTime < static_cast<double>(start)) {
                canGetEnergy = true;
                energyIndex = w->energyIndex;
            } else {
                canGetEnergy = false;
                // A claim at or after this window's start uses it up, so the next index is shown;
                // the modulo leads from the last window back to the first.
                const auto& next = windows[(i + 1) % windows.size()];
                energyIndex = next ? next->energyIndex : w->energyIndex;
            }
            return canGetEnergy;
        }
    }
    return canGetEnergy;
}

}  // namespace vt
