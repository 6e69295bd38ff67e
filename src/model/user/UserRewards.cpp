// The player record's grants and costs by reward type, and how much of a cost the player holds.
#include <algorithm>
#include <cmath>
#include <limits>

#include "app/base/Constant.h"
#include "core/base/Utility.h"
#include "model/tables/HeroContainer.h"
#include "model/tables/RewardData.h"
#include "model/user/User.h"

namespace vt {

namespace {
// Amounts arrive as reals; counts of the stores are 32-bit.
int32_t toCount(double a) {
    // NaN is handled first because clamp lets it through and casting it to an integer is
    // undefined. Everything else loses its fraction toward zero and is then held in range: 2.9
    // gives 2, -2.9 gives -2 and 3e9 gives 2147483647.
    if (std::isnan(a)) return 0;
    a = std::trunc(a);
    return static_cast<int32_t>(std::clamp(a, double(std::numeric_limits<int32_t>::min()), double(std::numeric_limits<int32_t>::max())));
}
// 9e15 lies just under 2^53, so each whole number in this range is exact as a double, and the
// result can be negated without overflow, as consume does.
int64_t toWide(double a) {
    if (std::isnan(a)) return 0;
    return static_cast<int64_t>(std::clamp(std::trunc(a), -9e15, 9e15));
}
// Types kept in a Materials store under their rewardDataID. consume and readMaterialAmount share
// this test, but addReward lists its types in its own switch, so a new store type has to be added
// in both places.
bool isStoreType(int32_t t) { return t == 401 || (t >= 601 && t <= 605) || t == 608; }
}  // namespace

// Grants in list order. The list is const but its records are not: grantHero may rewrite one, so
// afterwards the list tells the caller what was really given.
void User::addRewardList(const std::vector<DRewardInfoPtr>* list, const std::optional<std::string>& reason,
                         const std::vector<std::string>* heroIds) {
    if (!list) return;
    for (const auto& r : *list)
        if (r) addReward(*r, reason, heroIds);
}

// Takes the costs one after another without testing the whole list first, so a caller that wants
// all or nothing checks the holdings beforehand.
void User::consumeList(const std::vector<DRewardInfoPtr>& list, const std::optional<std::string>& reason) {
    for (const auto& r : list)
        if (r) consume(*r, reason);
}

// Routes one grant to the part of the player record that holds its type. The reason goes on to
// changeCash only; for other types it has no effect beyond the log line when it is missing.
void User::addReward(DRewardInfo& reward, const std::optional<std::string>& reasonIn, const std::vector<std::string>* heroIds) {
    std::optional<std::string> reason = reasonIn;
    if (!reason) {
        Utility::debug(this, "addReward actionType is null!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!");
        reason = "UNKNOW";
    }
    const int32_t type = reward.type;
    // A negative type is dropped silently, while an unknown one from 0 up reaches the default
    // branch and is logged.
    if (type < 0) return;
    const double amount = reward.amount;
    switch (type) {
        case Constant::ITEM_TYPE_EXPERIENCE: changeExp(amount); break;
        case Constant::ITEM_TYPE_EXPERIENCE_HERO:
            // Each listed hero gets the full amount, not a share: 100 for three heroes is 100
            // each. Without a list nothing is granted, and ids that readHero does not find are
            // passed over.
            if (heroIds)
                for (const auto& hid : *heroIds)
                    if (auto h = readHero(hid)) h->changeExp(toCount(amount));
            break;
        case Constant::ITEM_TYPE_FOREST_ACTIONPOINT: forest->changeActionPoint(toCount(amount), true); break;
        case Constant::ITEM_TYPE_CURRENCY_MONEY: changeMoney(amount); break;
        case Constant::ITEM_TYPE_CURRENCY_CASH: changeCash(toWide(amount), reason); break;
        case Constant::ITEM_TYPE_ENERGY: changeEnergy(toWide(amount), true); break;
        case Constant::ITEM_TYPE_HERO: grantHero(reward); break;
        case Constant::ITEM_TYPE_HERO_FRAGMENT:
            readMaterials(type).addMaterial(reward.rewardDataID, toCount(amount));
            // The fragments are added in either case; isHero only decides whether the card is
            // shown.
            if (reward.isHero) showFragmentCard(reward, true);
            break;
        case Constant::ITEM_TYPE_TRINKET: grantTrinkets(reward); break;
        case 601: case 602: case 603: case 604: case 605: case 608:
            readMaterials(type).addMaterial(reward.rewardDataID, toCount(amount));
            break;
        case Constant::ITEM_TYPE_ITEM_ELEMENT_SOUL:
            if (rozivi) rozivi->changeElementSoul(toCount(amount));
            break;
        case Constant::ITEM_TYPE_ARENA_CHALLENGE_COUNT: arena->changeChallengeRemainCount(toCount(amount), true); break;
        case Constant::ITEM_TYPE_ARTIFACT_BATTLE_FIGHT_AMOUNT: artifactBattle().changeFightRemainAmount(toCount(amount), true); break;
        default: Utility::debug(this, "添加奖励失败，无法识别的奖励类型：" + std::to_string(type)); break;
    }
}

void User::showFragmentCard(const DRewardInfo& reward, bool setShare) {
    NewCardShow show;
    show.reward = reward.readUiData();
    auto design = HeroContainer::instance()->readHeroData(reward.rewardDataID);
    // A hero missing from the table and one without an instruction both give a card with empty
    // text.
    show.text = design ? design->heroFragmentInstruction.value_or("") : "";
    show.setShareSettings = setShare;
    UserScreensLink::get().showNewCard(show);
}

// Ends in one of three ways: an owned hero turns into fragments, a grant without a unique id is
// refused, or a new hero is built and added, with copies beyond the first turned into fragments.
void User::grantHero(DRewardInfo& reward) {
    auto heroes = HeroContainer::instance();
    const std::string& dataId = reward.rewardDataID;
    const int64_t amount = toWide(reward.amount);
    // Tested before the unique id, because a duplicate needs none. At 30 fragments a copy, an
    // amount of 2 gives 60.
    if (containsHero(dataId)) {
        // A hero already owned arrives as its fragments; the record is rewritten so the caller shows them.
        const int64_t fragments = int64_t{heroes->readStarFragment(dataId, reward.readStar())} * amount;
        reward.type = Constant::ITEM_TYPE_HERO_FRAGMENT;
        reward.amount = static_cast<double>(fragments);
        readMaterials(Constant::ITEM_TYPE_HERO_FRAGMENT).addMaterial(dataId, toCount(static_cast<double>(fragments)));
        showFragmentCard(reward, false);
        return;
    }
    if (reward.uuidlist.empty()) {
        Utility::error(this, "hero grant without unique id, dataId:" + dataId);
        return;
    }
    // Only the first id is used, as one grant makes at most one hero.
    const std::string& uid = reward.uuidlist.front();
    auto hero = HeroManager::instance().createHero(dataId, uid, reward.readLevel(), reward.readStar(),
                                                   reward.readStrengthenCount(), this);
    // The hero built from level, star and strengthen count stands as it is when there is no full
    // record or the record is refused.
    if (auto full = reward.readData<DHeroInfo>(uid)) {
        // The record is filed under the unique id it was granted with: one naming another id would replace a
        // hero the player already owns.
        if (full->id.empty() || full->id == uid) hero->initByMsg(*full, this);
        else Utility::error(this, "hero grant record " + full->id + " filed under " + uid + ": record skipped");
    }
    // Set after the fill, since a full record with an empty id passes the test above, and before
    // addHero, so the hero is handed over with the granted id.
    hero->id = uid;
    addHero(hero);
    // One copy became the hero itself: at 30 fragments a copy, an amount of 3 adds 30 * 2 = 60.
    // Unlike the duplicate case, the record keeps its type and amount.
    if (amount > 1) {
        const int64_t extra = int64_t{heroes->readStarFragment(dataId, reward.readStar())} * (amount - 1);
        readMaterials(Constant::ITEM_TYPE_HERO_FRAGMENT).addMaterial(dataId, toCount(static_cast<double>(extra)));
    }
}

void User::grantTrinkets(const DRewardInfo& reward) {
    const int64_t amount = toWide(reward.amount);
    // Each index without a unique id is logged, with the same line; an amount far beyond the ids (the
    // server's) is not walked index by index: the lines stop after this many.
    constexpr int64_t kMissingLogged = 100;
    const int64_t ids = static_cast<int64_t>(reward.uuidlist.size());
    // With 2 ids and an amount of 1,000,000 this is 102: two ids handled and 100 log lines. With
    // an amount below the number of ids, only the first ones are used, and 0 or less skips the
    // loop.
    const int64_t walked = std::min(amount, ids + kMissingLogged);
    for (int64_t i = 0; i < walked; ++i) {
        if (i >= ids) {
            Utility::debug(this, "添加Trinket失败！没有uuid，dataId:" + reward.rewardDataID + ", amount:" + std::to_string(amount));
            continue;
        }
        const std::string& uid = reward.uuidlist[static_cast<size_t>(i)];
        auto t = EquipManager::instance().createTrinket(reward.rewardDataID, uid);
        // A trinket without design data is logged and left out before its record is read; the
        // remaining ids still go on.
        if (!t->readDesignData()) {
            Utility::error(this, "添加玩家奖励失败！奖励饰品为" + reward.rewardDataID);
            continue;
        }
        if (auto full = reward.readData<DTrinketInfo>(uid)) {
            // Filed under its unique id, as heroes are: another id would replace a trinket the player owns.
            if (full->id.empty() || full->id == uid) t->initByMsg(*full);
            else Utility::error(this, "trinket grant record " + full->id + " filed under " + uid + ": record skipped");
        }
        // Set after the fill for the same reason as a hero's id.
        t->id = uid;
        addTrinket(t);
    }
}

// The counterpart of addReward for costs: balances change by the negated amount, stores use up
// items, and heroes and trinkets are removed by unique id. A type without a branch here is ignored
// without a log line.
void User::consume(const DRewardInfo& reward, const std::optional<std::string>& reasonIn) {
    std::optional<std::string> reason = reasonIn;
    if (!reason) {
        Utility::debug(this, "consume actionType is null!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!");
        reason = "UNKNOW";
    }
    const double amount = reward.amount;
    const int32_t type = reward.type;
    // Cash and energy are cut to whole units before the sign changes; money and experience pass on
    // the real amount.
    if (type == Constant::ITEM_TYPE_CURRENCY_CASH) changeCash(-toWide(amount), reason);
    else if (type == Constant::ITEM_TYPE_CURRENCY_MONEY) changeMoney(-amount);
    else if (type == Constant::ITEM_TYPE_EXPERIENCE) changeExp(-amount);
    else if (type == Constant::ITEM_TYPE_ENERGY) changeEnergy(-toWide(amount), true);
    else if (isStoreType(type)) readMaterials(type).useMaterial(reward.rewardDataID, toWide(amount));
    else if (type == Constant::ITEM_TYPE_HERO || type == Constant::ITEM_TYPE_TRINKET) {
        // Clamped before the cast, because a negative amount would become a huge size_t. With 3
        // ids and an amount of 5, three are removed.
        const size_t n = static_cast<size_t>(std::clamp<int64_t>(toWide(amount), 0, static_cast<int64_t>(reward.uuidlist.size())));
        for (size_t i = 0; i < n; ++i) {
            if (type == Constant::ITEM_TYPE_HERO) removeHero(reward.uuidlist[i]);
            else removeTrinket(reward.uuidlist[i]);
        }
    }
}

// Answers how much of the cost's type the player holds, as a double so that balances, store counts
// and numbers of heroes share one result.
double User::readMaterialAmount(const RewardData* cost) {
    if (!cost) {
        Utility::debug(this, "readMaterialAmount error, data is null!");
        return 0;
    }
    // A cost of 0 skips the lookup, and isMaterialEnough still passes it, since 0 >= 0.
    if (cost->amountMax == 0) {
        Utility::debug(this, "readMaterialAmount, amountMax is 0!");
        return 0;
    }
    const int32_t type = cost->type;
    if (type == Constant::ITEM_TYPE_CURRENCY_CASH) return cash_;
    if (type == Constant::ITEM_TYPE_CURRENCY_MONEY) return money_;
    if (type == Constant::ITEM_TYPE_EXPERIENCE) return exp;
    if (type == Constant::ITEM_TYPE_ENERGY) return energy_;
    if (isStoreType(type)) return readMaterials(type).getAmount(cost->rewardDataID);
    // Heroes and trinkets have no stored count, so the whole collection is walked and the entries
    // matching the cost are counted.
    if (type == Constant::ITEM_TYPE_HERO)
        return static_cast<double>(std::count_if(allHeroes.begin(), allHeroes.end(),
                                                 [&](const auto& e) { return e.second->checkRewardData(*cost); }));
    if (type == Constant::ITEM_TYPE_TRINKET)
        return static_cast<double>(std::count_if(allTrinkets.begin(), allTrinkets.end(),
                                                 [&](const auto& e) { return e.second->checkRewardData(*cost); }));
    Utility::debug(this, "readMaterialAmount fail! dataType:" + std::to_string(type));
    // Far below ordinary costs, so isMaterialEnough refuses an unknown type. Code that displays
    // the held amount has to expect this value.
    return -999'999'999;
}

bool User::isMaterialEnough(const RewardData& cost) {
    // Only whole units count as held: 10.7 is taken as 10.
    const double held = std::trunc(readMaterialAmount(&cost));
    return held >= cost.amountMax;
}

// A null list, an empty list and null entries count as covered; the walk stops at the first cost
// that is not.
bool User::isMaterialListEnough(const std::vector<std::shared_ptr<RewardData>>* list) {
    if (!list) return true;
    return std::all_of(list->begin(), list->end(), [&](const auto& r) { return !r || isMaterialEnough(*r); });
}

}  // namespace vt
