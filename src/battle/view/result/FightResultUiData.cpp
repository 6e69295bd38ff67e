/*
 * Gathers a fight result in three stages: the values before it, the gains, and the values after
 * it. noteBattleStart keeps a snapshot in start_, which is static and so shared by all results,
 * and readBefore copies it into a result started by init or forWin. The record methods then add up
 * the rewards. readTargets reads the live records once more, so it belongs after the rewards have
 * been granted.
 */
#include "battle/view/result/FightResultUiData.h"

#include <cmath>
#include <limits>

#include "battle/flow/FightModule.h"
#include "model/hero/Hero.h"
#include "model/tables/HeroContainer.h"
#include "model/tables/UserContainer.h"
#include "model/user/User.h"
#include "model/user/UserManager.h"
#include "platform/runtime/IntCut.h"

namespace vt {

namespace {
// A sum can overflow only when both numbers have the same sign, so the sign of b alone picks the
// limit: the maximum plus 1 stays at the maximum.
int64_t addSaturated(int64_t a, int64_t b) {
    int64_t r = 0;
    if (__builtin_add_overflow(a, b, &r)) return b > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
    return r;
}
}  // namespace

// Not capped: 150 of 100 gives 1.5, so a caller that needs at most a full bar has to clamp. 5 of 0
// gives 1, 0 of 0 gives 0, and NaN on either side gives 0.
double shareOf(double value, double max) {
    if (std::isnan(value) || std::isnan(max)) return 0;
    if (max > 0) return value / max;
    return value > 0 ? 1 : 0;
}

// Without a player the old snapshot is dropped, or the next result would begin with an earlier
// battle's values.
void FightResultUiData::noteBattleStart() {
    const auto& user = UserManager::instance().user;
    if (!user) {
        start_.reset();
        return;
    }
    start_ = Before{runtime::cutToInt64(user->exp), runtime::cutToInt64(user->money()), user->level};
}

// Waiting experience is paid out once and then zeroed: with 100 waiting, a row holding 20 goes to
// 120, and a second call adds nothing more. The rows are shared, so the caller's objects change
// too.
void FightResultUiData::setSlotHeros(std::vector<FightResultHeroUiDataPtr> heros) {
    for (auto& h : heros)
        if (h) h->addExp = addSaturated(h->addExp, pendingHeroExp_);
    pendingHeroExp_ = 0;
    slotHeros_ = std::move(heros);
}

void FightResultUiData::recordResultUIData(const DRewardInfoPtr& reward) {
    if (!reward) return;
    const int64_t amount = runtime::cutToInt64(reward->amount);
    switch (reward->type) {
        case 100:
            addMoney = addSaturated(addMoney, amount);
            break;
        case 1:
            addExp = addSaturated(addExp, amount);
            break;
        case 2:
            // A list never set differs from an empty one: only the former makes the amount wait,
            // while with an empty list it reaches no hero.
            if (!slotHeros_) {
                pendingHeroExp_ = addSaturated(pendingHeroExp_, amount);
                break;
            }
            for (auto& h : *slotHeros_)
                if (h) h->addExp = addSaturated(h->addExp, amount);
            break;
        default: {
            // The list is made by the first reward of this kind, even one that yields no view, so
            // an unset list means that none was recorded.
            if (!getBonusList) getBonusList.emplace();
            auto data = reward->readRewardData();
            if (auto ui = data ? data->readUiData() : nullptr) getBonusList->push_back(ui);
        }
    }
}

void FightResultUiData::recordGrantedReward(const DRewardInfoPtr& reward,
                                            std::map<std::string, RewardUiDataPtr>* merge) {
    if (!reward) return;
    if (reward->type == 100 || reward->type == 1 || reward->type == 2) {
        recordResultUIData(reward);  // money, player exp, hero exp (every formation hero the whole amount)
        return;
    }
    if (!getBonusList) getBonusList.emplace();
    // The map and the bonus list point to the same entry, so raising designAmount through the map
    // also changes the list. Two rewards of type 603 with the ID 12 meet under 603_12 and give one
    // entry. Use a fresh map for each result, or amounts land in an earlier result's entries.
    if (merge && reward->type >= 601 && reward->type <= 607) {
        const std::string key = std::to_string(reward->type) + "_" + reward->rewardDataID;
        if (auto it = merge->find(key); it != merge->end()) {
            it->second->designAmount += reward->amount;
            return;
        }
        auto ui = reward->readUiData();
        if (!ui) return;
        (*merge)[key] = ui;
        getBonusList->push_back(ui);
        return;
    }
    if (auto ui = reward->readUiData()) getBonusList->push_back(ui);
}

void FightResultUiData::recordResultUIDatas(const std::vector<DRewardInfoPtr>& rewards) {
    for (const auto& r : rewards) recordResultUIData(r);
}

// Falls back to the player record if no start was noted; with neither, the fields keep their
// values. The level must be settled before the table lookup, which depends on it.
void FightResultUiData::readBefore(bool fromBattleStart) {
    if (fromBattleStart && start_) {
        curExp = start_->exp;
        curMoney = start_->money;
        level = start_->level;
    } else if (const auto& user = UserManager::instance().user) {
        curExp = runtime::cutToInt64(user->exp);
        curMoney = runtime::cutToInt64(user->money());
        level = user->level;
    }
    auto table = UserContainer::instance();
    maxExp = table ? table->readMaxExp(level) : 0;
}

void FightResultUiData::init(bool win, int32_t s, const std::vector<DRewardInfoPtr>& rewards) {
    isWin = win;
    star = s;
    readBefore(true);
    recordResultUIDatas(rewards);
}

FightResultUiDataPtr FightResultUiData::forWin(int32_t s, const std::vector<HeroPtr>& heroes, bool battled) {
    auto r = std::make_shared<FightResultUiData>();
    r->isWin = true;
    r->star = s;
    // The noted start belongs to the last battle, which is not this win's when none was fought.
    r->readBefore(battled);
    const auto fight = battled ? FightModule::instance() : nullptr;
    std::vector<FightResultHeroUiDataPtr> rows;
    // Null heroes are left out of rows and heroes_ alike, so A, null, B puts B at index 1 in both.
    // readTargets pairs the two lists by that index.
    for (const auto& h : heroes) {
        if (!h) continue;
        auto e = std::make_shared<FightResultHeroUiData>();
        e->hero = h->readUiData();
        e->res = fight ? fight->readHeroPortrait(h->id) : nullptr;
        rows.push_back(e);
        r->heroes_.push_back(h);
    }
    r->setSlotHeros(std::move(rows));
    return r;
}

void FightResultUiData::readTargets() {
    if (const auto& user = UserManager::instance().user) {
        targetLevel = user->level;
        targetCurExp = runtime::cutToInt64(user->exp);
    }
    auto table = UserContainer::instance();
    targetMaxExp = table ? table->readMaxExp(targetLevel) : 0;
    if (!slotHeros_) return;
    auto heroTable = HeroContainer::instance();
    // A result started by init has no heroes_, so only the player's targets are read. Both sizes
    // limit the loop because setSlotHeros can bring in a list of another length.
    for (size_t i = 0; i < heroes_.size() && i < slotHeros_->size(); ++i) {
        auto& e = (*slotHeros_)[i];
        if (!e) continue;
        e->targetCurExp = heroes_[i]->exp;
        e->targetLevel = heroes_[i]->level;
        e->targetMaxExp = heroTable ? heroTable->readLevelExp(heroes_[i]->level) : 0;
    }
}

}  // namespace vt
