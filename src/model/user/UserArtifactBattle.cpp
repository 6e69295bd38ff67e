#include "model/user/UserArtifactBattle.h"

#include <algorithm>

#include "core/base/Utility.h"
#include "model/tables/DayTime.h"
#include "model/user/ModelLinks.h"

namespace vt {

void UserArtifactBattle::initByMsgInfo(const DUserArtifactBattleInfo* info) {
    if (!info) return;
    fightRemainAmount = info->fightRemainAmount;
    fightBuyCount = info->fightBuyCount;
    reviveAmount = info->reviveAmount;
    lastResetTime = info->lastResetTime;
    resetAmount = info->resetAmount;
    if (info->lastFightAmountRecoveryTime) lastFightAmountRecoveryTime = info->lastFightAmountRecoveryTime;
    entrances.clear();
    for (const auto& e : info->entrancesList) {
        if (!e) continue;
        UserEntrance u;
        u.id = e->id;
        u.openDifficulty = e->openDifficulty;
        u.currDifficulty = e->currDifficulty;
        u.hasNew = e->hasNew;
        u.recordDifficulty = e->recordDifficulty;
        u.recordTime = e->recordTime;
        for (const auto& d : e->difficultyList)
            if (d) u.difficultys[d->difficulty] = *d;
        entrances[u.id] = std::move(u);
    }
    SocietyLink::get().setArtifactBattleRank(info->rankIndex);
}

void UserArtifactBattle::checkReset() {
    int h, m, sec;
    if (!splitDayTime(FeatureRulesLink::get().artifactResetTime(), h, m, sec)) {
        Utility::debug(this, "checkReset: no reset time");
        return;
    }
    if (!Utility::checkDayTimePoint(lastResetTime, h, m, sec)) return;
    fightRemainAmount = FeatureRulesLink::get().artifactFightAmountMax();
    fightBuyCount = 0;
    resetAmount = 0;
    lastResetTime = Utility::getServerTime();
    for (auto& [id, e] : entrances) e.reset();
}

bool UserArtifactBattle::changeFightRemainAmount(int32_t amount, bool overtop) {
    const int64_t sum = int64_t{fightRemainAmount} + amount;
    if (sum < 0) return false;
    if (amount < 0 || (amount > 0 && overtop)) {
        fightRemainAmount = static_cast<int32_t>(std::min<int64_t>(sum, 2'000'000'000));
    } else if (amount > 0) {
        const int32_t max = FeatureRulesLink::get().artifactFightAmountMax();
        if (fightRemainAmount < max) fightRemainAmount = static_cast<int32_t>(std::min<int64_t>(sum, max));
    }
    return true;
}

}  // namespace vt
