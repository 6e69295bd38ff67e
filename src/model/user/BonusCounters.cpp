/*
 * Maps task type codes to counter fields and works out the state of the free-energy windows. The
 * counter lookup hands out a pointer into the caller's record, so a write through it changes that
 * record. The window check writes its result into the task record, and its short form only
 * supplies the table's windows and the two clocks.
 */
#include "model/user/BonusCounters.h"

#include "core/base/Utility.h"
#include "model/tables/BonusContainer.h"
#include "platform/runtime/Clock.h"

namespace vt {

int32_t* bonusCounter(DUserBonusInfo& b, int32_t type) {
    switch (type) {
        case 5: return &b.jjcSuccessTimes;
        case 6: return &b.sendPowerTotalTimes;
        case 20: return &b.passInstanceTimes;
        case 21: return &b.euqipStrengthenTimes;
        case 22: return &b.euqipRefinedTimes;
        case 23: return &b.buyPowerTimes;
        case 24: return &b.useCashCowTimes;
        case 25: return &b.passActivityInstanceTimes;
        case 26: return &b.jjcTimes;
        case 27: return &b.passArtifactInstanceTimes;
        case 28: return &b.passHeroInstanceTimes;
        case 29: return &b.sendPowerTimes;
        case 30: return &b.moneyLotteryTimes;
        case 33: return &b.exploreTotalTimes;
        case 34: return &b.cashConsume;
        case 35: return &b.roziviCulture;
        case 36: return &b.energyConsume;
        case 37: return &b.teamFightSuccessTimes;
        case 39: return &b.resourceWarTimes;
        case 40: return &b.schoolThingsTimes;
        default: return nullptr;
    }
}

// The other overload only takes addresses and writes nothing, so the cast leaves the record
// unchanged; the result is const again.
const int32_t* bonusCounter(const DUserBonusInfo& b, int32_t type) {
    return bonusCounter(const_cast<DUserBonusInfo&>(b), type);
}

bool checkGetEnergy(UserBonusData& b) {
    return checkGetEnergy(b, BonusContainer::instance()->sendPowerData, runtime::Clock::deviceMs(),
                          static_cast<int64_t>(Utility::getServerTime()));
}

// The first window that has not ended decides, so the list has to be in order of time. With
// windows at 12:00 and 18:00 of 120 minutes each, 15:00 skips the first and shows the second as
// not yet open.
bool checkGetEnergy(UserBonusData& b, const std::vector<std::shared_ptr<EnergySendData>>& windows,
                    int64_t deviceNowMs, int64_t serverNowMs) {
    const auto day = runtime::Calendar::local(deviceNowMs);
    for (size_t i = 0; i < windows.size(); ++i) {
        const auto& w = windows[i];
        if (!w) continue;
        const int64_t start = runtime::Calendar::fromLocal(day.year, day.month, day.day, w->hour, w->minite);
        const int64_t end = start + int64_t(w->duration) * 60'000;
        if (serverNowMs < start) {
            b.canGetEnergy = false;
            b.energyIndex = w->energyIndex;
            return b.canGetEnergy;
        }
        if (serverNowMs < end) {
            // A last collection before this window's start belongs to an earlier window or day and
            // does not block this one.
            if (!b.lastGetEnergyTime || *b.lastGetEnergyTime < static_cast<double>(start)) {
                b.canGetEnergy = true;
                b.energyIndex = w->energyIndex;
            } else {
                b.canGetEnergy = false;
                // The remainder wraps from the last window to the first.
                const auto& next = windows[(i + 1) % windows.size()];
                b.energyIndex = next ? next->energyIndex : w->energyIndex;
            }
            return b.canGetEnergy;
        }
    }
    return b.canGetEnergy;
}

}  // namespace vt
