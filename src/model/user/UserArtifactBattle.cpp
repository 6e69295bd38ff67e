/*
 * Keeps the artifact-trial state current between server records and answers what the player may
 * still do. A record rebuilds the chapter map; after that the daily reset, timed regeneration and
 * direct changes work on the same fight count. Regeneration runs only when getFightRemainAmount is
 * called, so reading the field directly can give an outdated number.
 */
#include "model/user/UserArtifactBattle.h"

#include <algorithm>
#include <cmath>

#include "core/base/Utility.h"
#include "model/tables/DayTime.h"
#include "model/user/ModelLinks.h"

namespace vt {

// Clearing the map makes every pointer handed out by readEntrance or readDifficulty invalid, so
// callers must look them up again after a record. Null chapters are skipped, and for a repeated id
// the later one wins.
void UserArtifactBattle::initByMsgInfo(const DUserArtifactBattleInfo* info) {
    if (!info) return;
    fightRemainAmount = info->fightRemainAmount;
    fightBuyCount = info->fightBuyCount;
    reviveAmount = info->reviveAmount;
    lastResetTime = info->lastResetTime;
    resetAmount = info->resetAmount;
    // A record without a recovery time leaves the stored mark alone, so regeneration continues
    // from it.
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
    // Stars, passes and records survive; only the received and bought reward counts return to 0.
    for (auto& [id, e] : entrances) e.reset();
}

// With no mark there is no regeneration, and a mark of 0 fills the count and starts the clock now.
int32_t UserArtifactBattle::getFightRemainAmount() {
    if (!lastFightAmountRecoveryTime) return fightRemainAmount;
    const double now = Utility::getServerTime();
    auto& rules = ArtifactRulesLink::get();
    if (*lastFightAmountRecoveryTime == 0) {
        fightRemainAmount = FeatureRulesLink::get().artifactFightAmountMax();
        lastFightAmountRecoveryTime = now;
        return fightRemainAmount;
    }
    const int32_t seconds = rules.fightAmountRecoveryTime(), value = rules.fightAmountRecoveryValue();
    if (seconds > 0 && value > 0) {
        const double period = double(seconds) * 1000;
        // Only whole periods count. With 600 seconds and a value of 2, 1,500,000 ms elapsed gives
        // n = 2 and a gain of 4; the mark moves 1,200,000 ms and the other 300,000 ms count
        // towards the next period.
        const double n = std::trunc((now - *lastFightAmountRecoveryTime) / period);
        if (n > 0) {
            changeFightRemainAmount(static_cast<int32_t>(std::min(n * value, 2e9)), false);
            *lastFightAmountRecoveryTime += n * period;
        }
    }
    return fightRemainAmount;
}

UserEntrance* UserArtifactBattle::readEntrance(const std::string& entranceId) {
    if (auto it = entrances.find(entranceId); it != entrances.end()) return &it->second;
    if (!ArtifactRulesLink::get().hasEntrance(entranceId)) return nullptr;
    // Map nodes do not move on insertion, so the returned pointer outlasts later additions.
    UserEntrance& e = entrances[entranceId];
    e.id = entranceId;
    return &e;
}

DUserDifficultyInfo* UserEntrance::readDifficulty(int32_t difficulty, bool autoCreate) {
    if (auto it = difficultys.find(difficulty); it != difficultys.end()) return &it->second;
    if (!autoCreate) return nullptr;
    DUserDifficultyInfo& d = difficultys[difficulty];
    d.difficulty = difficulty;
    return &d;
}

// Never inserts, so the const readers below can ask about an unknown difficulty without creating a
// record; they answer 0 for it.
const DUserDifficultyInfo* UserEntrance::readDifficulty(int32_t difficulty) const {
    auto it = difficultys.find(difficulty);
    return it == difficultys.end() ? nullptr : &it->second;
}

int32_t UserEntrance::readDifficultyStar(int32_t difficulty) const {
    const auto* d = readDifficulty(difficulty);
    return d ? d->star : 0;
}

int32_t UserEntrance::readRewardBuyCount(int32_t difficulty) const {
    const auto* d = readDifficulty(difficulty);
    return d ? d->rewardBuyedAmount : 0;
}

int32_t UserEntrance::readRewardReceivedAmount(int32_t difficulty) const {
    const auto* d = readDifficulty(difficulty);
    return d ? d->rewardReceivedAmount : 0;
}

// With a daily amount of 3 and 1 bought, 3 received still allows a reward and 4 does not. The sum
// is made in 64 bits so it cannot overflow.
bool UserEntrance::canReceiveRewards(int32_t difficulty) const {
    const auto* d = readDifficulty(difficulty);
    if (!d) return false;
    return int64_t{d->rewardReceivedAmount} <
           int64_t{ArtifactRulesLink::get().rewardAmount(id, difficulty)} + d->rewardBuyedAmount;
}

// False means refused and unchanged. With a maximum of 10, 8 plus 5 becomes 10, or 13 with
// overtop; a count already at 12 stays 12 and the call still returns true.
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
