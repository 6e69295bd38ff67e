#pragma once
// Task and daily counters (2014004). The runtime record carries the wire record's fields under the same names
// and defaults, plus the free-energy window that the task-data reply brings.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/base/OptionalField.h"

namespace vt {

class EnergySendData;

class DUserBonusInfo : public amf::Typed {
public:
    int32_t loginTimes = 0;
    std::optional<std::vector<std::string>> receiveBonusIdList;
    std::optional<std::vector<std::string>> everyDayTaskList;
    int32_t passInstanceTimes = -1;
    int32_t passHeroInstanceTimes = 0;
    int32_t passActivityInstanceTimes = 0;
    int32_t passArtifactInstanceTimes = 0;
    int32_t jjcTimes = 0;
    int32_t buyPowerTimes = -1;
    int32_t euqipRefinedTimes = -1;
    int32_t euqipStrengthenTimes = -1;
    int32_t useCashCowTimes = -1;
    int32_t sendPowerTimes = 0;
    int32_t moneyLotteryTimes = 0;
    int32_t exploreTotalTimes = 0;
    int32_t jjcSuccessTimes = 0;
    int32_t sendPowerTotalTimes = 0;
    std::optional<double> lastGetEnergyTime;
    int32_t cashConsume = 0;
    int32_t roziviCulture = 0;
    int32_t energyConsume = 0;
    int32_t teamFightSuccessTimes = 0;
    int32_t resourceWarTimes = 0;
    int32_t schoolThingsTimes = 0;
    int32_t buyBreadTimes = 0;
    double lastResetEveryDayTime = 0;
    void fields(amf::Fields& f) override {
        f("loginTimes", loginTimes);
        f("receiveBonusIdList", receiveBonusIdList);
        f("everyDayTaskList", everyDayTaskList);
        f("passInstanceTimes", passInstanceTimes);
        f("passHeroInstanceTimes", passHeroInstanceTimes);
        f("passActivityInstanceTimes", passActivityInstanceTimes);
        f("passArtifactInstanceTimes", passArtifactInstanceTimes);
        f("jjcTimes", jjcTimes);
        f("buyPowerTimes", buyPowerTimes);
        f("euqipRefinedTimes", euqipRefinedTimes);
        f("euqipStrengthenTimes", euqipStrengthenTimes);
        f("useCashCowTimes", useCashCowTimes);
        f("sendPowerTimes", sendPowerTimes);
        f("moneyLotteryTimes", moneyLotteryTimes);
        f("exploreTotalTimes", exploreTotalTimes);
        f("jjcSuccessTimes", jjcSuccessTimes);
        f("sendPowerTotalTimes", sendPowerTotalTimes);
        f("lastGetEnergyTime", lastGetEnergyTime);
        f("cashConsume", cashConsume);
        f("roziviCulture", roziviCulture);
        f("energyConsume", energyConsume);
        f("teamFightSuccessTimes", teamFightSuccessTimes);
        f("resourceWarTimes", resourceWarTimes);
        f("schoolThingsTimes", schoolThingsTimes);
        f("buyBreadTimes", buyBreadTimes);
        f("lastResetEveryDayTime", lastResetEveryDayTime);
    }
    bool amfDynamic() const override { return true; }
    // The counter that a task type code counts (the daily counters 20 to 30, 33 to 37, 39 and 40, and the
    // totals of types 5 and 6); null for a type without one.
    int32_t* counterOfType(int32_t type) {
        switch (type) {
            case 5: return &jjcSuccessTimes;
            case 6: return &sendPowerTotalTimes;
            case 20: return &passInstanceTimes;
            case 21: return &euqipStrengthenTimes;
            case 22: return &euqipRefinedTimes;
            case 23: return &buyPowerTimes;
            case 24: return &useCashCowTimes;
            case 25: return &passActivityInstanceTimes;
            case 26: return &jjcTimes;
            case 27: return &passArtifactInstanceTimes;
            case 28: return &passHeroInstanceTimes;
            case 29: return &sendPowerTimes;
            case 30: return &moneyLotteryTimes;
            case 33: return &exploreTotalTimes;
            case 34: return &cashConsume;
            case 35: return &roziviCulture;
            case 36: return &energyConsume;
            case 37: return &teamFightSuccessTimes;
            case 39: return &resourceWarTimes;
            case 40: return &schoolThingsTimes;
            default: return nullptr;
        }
    }
    const int32_t* counterOfType(int32_t type) const { return const_cast<DUserBonusInfo*>(this)->counterOfType(type); }
};

class UserBonusData : public DUserBonusInfo {
public:
    bool canGetEnergy = false;
    int32_t energyIndex = 0;
    // Copies every counter of the record; a missing record changes nothing.
    void initByMsg(const DUserBonusInfo* info) {
        if (info) static_cast<DUserBonusInfo&>(*this) = *info;
    }
    // The free-energy window rule over the task table's windows, by the clocks: sets canGetEnergy and
    // energyIndex and answers canGetEnergy.
    bool checkGetEnergy();
    // The same on given windows: they lie on the device's calendar day of deviceNowMs, the current time is
    // serverNowMs. A window is open from its start (included) to its end (excluded); once every window of the
    // day has ended the state stays as it was.
    bool checkGetEnergy(const std::vector<std::shared_ptr<EnergySendData>>& windows, int64_t deviceNowMs,
                        int64_t serverNowMs);
};

}  // namespace vt
