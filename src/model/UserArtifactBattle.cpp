/*
 * Keeps the player's artifact battle state: it is loaded from the server record, reset at a daily
 * time and its remaining fights are changed by grants and use. Limits and the reset time come from
 * the rules link.
 */
#include "model/UserArtifactBattle.h"

#include <algorithm>
#include <cstdlib>

#include "core/Utility.h"
#include "model/ModelLinks.h"

namespace vt {

void UserArtifactBattle::initByMsgInfo(const DUserArtifactBattleInfo* info) {
    if (!info) return;
    fightRemainAmount = info->fightRemainAmount;
    fightBuyCount = info->fightBuyCount;
    reviveAmount = info->reviveAmount;
    lastResetTime = info->lastResetTime;
    resetAmount = info->resetAmount;
    // A zero time leaves the earlier recovery time in place.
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
        // Difficulties are re-keyed by their number for direct lookup; null entries are dropped.
        for (const auto& d : e->difficultyList)
            if (d) u.difficultys[d->difficulty] = *d;
        entrances[u.id] = std::move(u);
    }
    ModelLinks::society().setArtifactBattleRank(info->rankIndex);
}

void UserArtifactBattle::checkReset() {
    const std::string t = ModelLinks::rules().artifactResetTime();
    if (t.empty()) {
        Utility::debug(this, "checkReset: no reset time");
        return;
    }
    // Splits "h:m:s" at the colons. Parts left out stay 0, so "5:30" gives 5, 30, 0.
    int parts[3] = {0, 0, 0};
    size_t start = 0;
    for (int i = 0; i < 3; ++i) {
        size_t end = t.find(':', start);
        parts[i] = std::atoi(t.substr(start, end == std::string::npos ? std::string::npos : end - start).c_str());
        if (end == std::string::npos) break;
        start = end + 1;
    }
    // The last reset time decides whether a reset is due; it is moved forward below so that the
    // same time point does not trigger twice.
    if (!Utility::checkDayTimePoint(lastResetTime, parts[0], parts[1], parts[2])) return;
    fightRemainAmount = ModelLinks::rules().artifactFightAmountMax();
    fightBuyCount = 0;
    resetAmount = 0;
    lastResetTime = Utility::getServerTime();
    for (auto& [id, e] : entrances) e.reset();
}

bool UserArtifactBattle::changeFightRemainAmount(int32_t amount, bool overtop) {
    // Summed in 64 bits so that a large grant cannot overflow before the checks.
    const int64_t sum = int64_t{fightRemainAmount} + amount;
    if (sum < 0) return false;
    if (amount < 0 || (amount > 0 && overtop)) {
        fightRemainAmount = static_cast<int32_t>(std::min<int64_t>(sum, 2'000'000'000));
    } else if (amount > 0) {
        // Without overtop a gain stops at the maximum: with a maximum of 5, 3 + 4 becomes 5. A
        // count already at 7 stays 7, and the call still returns true.
        const int32_t max = ModelLinks::rules().artifactFightAmountMax();
        if (fightRemainAmount < max) fightRemainAmount = static_cast<int32_t>(std::min<int64_t>(sum, max));
    }
    return true;
}

}  // namespace vt
