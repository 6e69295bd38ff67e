/*
 * Copies a wire record of the activities into the state the game keeps. The calendar and seven-day
 * states are rebuilt, the plain lists and flags are overwritten, and the cash sign-in and training
 * states are merged into what is already there. The cash totals are left alone.
 */
#include "model/user/UserOperatingActivity.h"

#include "core/base/Utility.h"

namespace vt {

void UserCashSignInfo::initMsg(const DUserCashSignInfo* info) {
    if (!info) {
        Utility::debug(this, "当前豪华签到数据是null");
        return;
    }
    isGetRewards = info->isGetRewards;
    libId = info->libId;
    refreshTime = info->refreshTime;
}

void UserOperatingActivity::initTrainingInfo(const std::map<std::string, std::shared_ptr<DUserTrainingInfo>>& info) {
    for (const auto& [key, record] : info) {
        auto progress = std::make_shared<UserTrainingInfo>();
        // A null record still gives its id a fresh progress, with zero counts and an empty finish
        // list.
        if (record) progress->initMsg(*record);
        trainingInfo[key] = std::move(progress);
    }
}

void UserOperatingActivity::initByMsg(const DUserOperatingActivity* info) {
    if (!info) return;
    // A login record without these sub-records gives empty ones, not a kept state of an earlier login.
    sevenDayLoginInfo = std::make_shared<UserSevenDayLoginInfo>();
    // The new object is in place before the sub-record is read, so a null one leaves the defaults.
    // A pointer taken before the fill still shows the old state.
    if (const auto& d = info->sevenDayLoginInfo) {
        sevenDayLoginInfo->getRewardsStates = d->getRewardsStates;
        sevenDayLoginInfo->getRewardsTime = d->getRewardsTime;
        sevenDayLoginInfo->isoverDue = d->isoverDue;
    }
    signInfo = std::make_shared<UserSignInfo>();
    if (const auto& d = info->signInfo) {
        signInfo->getRewardsStates = d->getRewardsStates;
        signInfo->signCount = d->signCount;
        signInfo->signLibraryID = d->signLibraryID;
        signInfo->accumulateGetRewardsCount = d->accumulateGetRewardsCount;
    }
    fightingPowerGetRewards = info->fightingPowerGetRewards;
    fightingPowerIsoverdue = info->fightingPowerIsoverdue;
    firstTopUpState = info->firstTopUpState;
    consumeGetRewards = info->consumeGetRewards;
    topUpGetRewards = info->topUpGetRewards;
    levelGetRewards = info->levelGetRewards;
    fundGetRewards = info->fundGetRewards;
    fundStarTime = info->fundStarTime;
    accumulateLoginInfo = info->accumulateLoginInfo;
    // Filled in place, so a null sub-record keeps the earlier values and pointers to this object
    // stay current.
    cashSignInfo->initMsg(info->cashSignInfo.get());
    initTrainingInfo(info->trainingInfo);
    userLevelGetRewards = info->userLevelGetRewards;
    passIntanceRewards = info->passIntanceRewards;
}

}  // namespace vt
