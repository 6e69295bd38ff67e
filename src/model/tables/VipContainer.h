#pragma once
// The VIP table: one VipData record holding the rights of every VIP level (VipPrivilegeData), looked up by the
// player's current level (from the top-up record), or that level + 1 for the next threshold. Read once at
// start-up and never changed; lookups only read, so an unknown level answers null and creates nothing.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/base/ISingletonManager.h"
#include "core/data/DesignDataContainer.h"
#include "core/data/DesignInstance.h"
#include "model/tables/RewardData.h"

namespace vt {

using VipRewards = std::optional<std::vector<std::shared_ptr<RewardData>>>;

class VipGiftBag : public amf::Typed {
public:
    int32_t nowPrice = 0;
    int32_t originalPrice = 0;
    VipRewards rewardList;
    size_t amfSameFields() const override { return sizeof(*this); }
    void fields(amf::Fields& f) override {
        f("nowPrice", nowPrice);
        f("originalPrice", originalPrice);
        f("rewardList", rewardList);
    }
    bool amfDynamic() const override { return true; }
};

// The rights of one VIP level. The names are those of the table files, misspellings included.
class VipPrivilegeData : public amf::Typed {
public:
    int32_t level = 0;
    std::shared_ptr<VipGiftBag> giftBag;
    std::string name;
    std::string discribe;
    int32_t totalCash = 0;
    int32_t buyMoneyTreeTime = 0;
    int32_t buyEnergyTime = 0;
    VipRewards vipEveryDayBonus;  // null: the level offers no daily VIP task
    bool dragonCashCultrue = false;
    int32_t dragonCashCultrueTimes = 0;
    int32_t addEnergyValue = 0;
    bool moneyLotteryTen = false;
    int32_t moneyLotteryTimes = 0;
    double moneyLotteryDiscount = 0;  // 0: money-draw prices unchanged
    int32_t cashLotteryTenPrice = 0;  // 0: the design price of ten cash draws
    bool canCashMopupPrice = false;
    int32_t cashMopupPriceEveryTimes = 0;
    bool forestMopupMonster = false;
    bool forestShowAllEventEnable = false;
    int32_t addHeroInstanceTimes = 0;
    bool canMopupTenTimes = false;
    int32_t addJjcChallengeTimes = 0;
    double activityaddMoneypercent = 0;
    double societyPatrolAddParam = 0;
    double sPatrolReduceParam = 0;
    double sHelpAddParam = 0;
    int32_t patrolCostCash = 0;
    int32_t artifactBattleAddRewardAmount = 0;
    bool canHighCeruit = false;
    int32_t buyBreadTimes = 0;

    size_t amfSameFields() const override { return sizeof(*this); }
    void fields(amf::Fields& f) override {
        f("level", level);
        f("giftBag", giftBag);
        f("name", name);
        f("discribe", discribe);
        f("totalCash", totalCash);
        f("buyMoneyTreeTime", buyMoneyTreeTime);
        f("buyEnergyTime", buyEnergyTime);
        f("vipEveryDayBonus", vipEveryDayBonus);
        f("dragonCashCultrue", dragonCashCultrue);
        f("dragonCashCultrueTimes", dragonCashCultrueTimes);
        f("addEnergyValue", addEnergyValue);
        f("moneyLotteryTen", moneyLotteryTen);
        f("moneyLotteryTimes", moneyLotteryTimes);
        f("moneyLotteryDiscount", moneyLotteryDiscount);
        f("cashLotteryTenPrice", cashLotteryTenPrice);
        f("canCashMopupPrice", canCashMopupPrice);
        f("cashMopupPriceEveryTimes", cashMopupPriceEveryTimes);
        f("forestMopupMonster", forestMopupMonster);
        f("forestShowAllEventEnable", forestShowAllEventEnable);
        f("addHeroInstanceTimes", addHeroInstanceTimes);
        f("canMopupTenTimes", canMopupTenTimes);
        f("addJjcChallengeTimes", addJjcChallengeTimes);
        f("activityaddMoneypercent", activityaddMoneypercent);
        f("societyPatrolAddParam", societyPatrolAddParam);
        f("sPatrolReduceParam", sPatrolReduceParam);
        f("sHelpAddParam", sHelpAddParam);
        f("patrolCostCash", patrolCostCash);
        f("artifactBattleAddRewardAmount", artifactBattleAddRewardAmount);
        f("canHighCeruit", canHighCeruit);
        f("buyBreadTimes", buyBreadTimes);
    }
    bool amfDynamic() const override { return true; }
};

class VipData : public DesignData {
public:
    using Levels = std::optional<std::map<int32_t, std::shared_ptr<VipPrivilegeData>>>;
    int32_t maxLevel = 0;
    Levels vipPrivilegeData;
    int32_t level = 0;
    std::optional<std::vector<int32_t>> resetEliteCashList;  // indexed by the resets already made
    size_t amfSameFields() const override { return sizeof(*this); }
    void fields(amf::Fields& f) override {
        DesignData::fields(f);
        f("maxLevel", maxLevel);
        f("vipPrivilegeData", vipPrivilegeData);
        f("level", level);
        f("resetEliteCashList", resetEliteCashList);
    }
    bool amfDynamic() const override { return true; }
};

// Present in the table file; nothing reads it, so its members are kept as they come.
class VipRankData : public DesignData {
public:
    bool amfDynamic() const override { return true; }
};

class VipContainer : public DesignDataContainer, public ISingletonManager {
public:
    bool amfDynamic() const override { return true; }

    // The table read from its file, or an empty one kept from the first call.
    static std::shared_ptr<VipContainer> instance() { return DesignInstance<VipContainer>::instance(); }
    bool setInstance(const std::shared_ptr<amf::Typed>& inst) override { return DesignInstance<VipContainer>::take(inst); }

    // The first VipData record's rights for the level; null when the level has none (the player is at the top
    // when level + 1 answers null). Without any VipData record it also writes a debug line.
    std::shared_ptr<VipPrivilegeData> readVipPrivilegeData(int32_t level) const;
    std::shared_ptr<VipData> readVipData() const;
    // The lowest level that allows ten sweeps at once, or cash training of the dragon; -1 when none does.
    // Every level of every VipData record counts.
    int32_t getCanMopupTenTimesLevel() const;
    int32_t getCashTrainOpenLevel() const;

private:
    int32_t lowestLevel(bool VipPrivilegeData::*flag) const;
};

}  // namespace vt
