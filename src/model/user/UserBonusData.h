/*
 * Decodes the counters from an AMF record and holds them in a runtime object that inherits the
 * same fields, so one assignment refreshes them all. The members added by the derived class lie
 * outside that assignment and keep their values when a new record arrives; checkGetEnergy sets
 * them.
 */
#pragma once
// Task and daily counters (2014004). The runtime record carries the wire record's fields under the same names
// and defaults, plus the free-energy window that the task-data reply brings.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/base/OptionalField.h"

namespace vt {

class DUserBonusInfo : public amf::Typed {
public:
    int32_t loginTimes = 0;
    // Optional, so a list that was never set stays distinct from an empty one.
    std::optional<std::vector<std::string>> receiveBonusIdList;
    std::optional<std::vector<std::string>> everyDayTaskList;
    // Some counters start at -1 and others at 0, so code that runs before the first record must
    // not assume 0.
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
    // While unset, the energy check treats an open window as not yet claimed.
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
        // The quoted text is the wire key, so its spelling has to match the sender's even if the
        // member is renamed.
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
    size_t amfSameFields() const override { return sizeof(*this); }
    bool amfDynamic() const override { return true; }
};

class UserBonusData : public DUserBonusInfo {
public:
    // Holds the result of the last check and does not follow the clock by itself.
    bool canGetEnergy = false;
    int32_t energyIndex = 0;
    // Copies every counter of the record; a missing record changes nothing.
    void initByMsg(const DUserBonusInfo* info) {
        // The cast limits the assignment to the base part. Unset optionals are copied too, so a
        // record without lastGetEnergyTime clears the stored one.
        if (info) static_cast<DUserBonusInfo&>(*this) = *info;
    }
};

}  // namespace vt
