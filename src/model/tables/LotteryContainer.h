#pragma once
// The draw table: one record per draw type (1 money, 2 cash) with its level bands and their prices, the free
// draws and the cool-down; and the reward libraries the server draws from, which the client carries unread.
// Read once from its design file; before that the shared instance is empty and every lookup gives null.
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
#include "platform/amf/Value.h"

namespace vt {

class LotteryLibraryIdData : public amf::Typed {
public:
    int32_t minLevel = 0;
    int32_t maxLevel = 0;
    int32_t consumeOnceA = 0;
    int32_t consumeOnceB = 0;
    int32_t consumeTenA = 0;
    int32_t consumeTenB = 0;
    std::string normalLibraryID;
    std::vector<std::string> specialLibraryIDList;
    void fields(amf::Fields& f) override {
        f("minLevel", minLevel);
        f("maxLevel", maxLevel);
        f("consumeOnceA", consumeOnceA);
        f("consumeOnceB", consumeOnceB);
        f("consumeTenA", consumeTenA);
        f("consumeTenB", consumeTenB);
        f("normalLibraryID", normalLibraryID);
        f("specialLibraryIDList", specialLibraryIDList);
    }
};
using LotteryLibraryIdDataPtr = std::shared_ptr<LotteryLibraryIdData>;

// One weighted entry of a reward library (server side).
class LotteryLibraryEntry : public amf::Typed {
public:
    std::shared_ptr<RewardData> reward;
    double weight = 1;
    void fields(amf::Fields& f) override {
        f("reward", reward);
        f("weight", weight);
    }
};

class LotteryTypeData : public DesignData {
public:
    static constexpr int32_t LOTTERY_CONSUME_TYPE_MONEY = 1, LOTTERY_CONSUME_TYPE_CASH = 2;
    int32_t type = LOTTERY_CONSUME_TYPE_MONEY;
    std::string name;
    std::string description;
    std::vector<LotteryLibraryIdDataPtr> libraryIdDatas;
    int32_t coolDownTime = 0;  // seconds between free draws
    amf::Value startLibraryIdList{amf::Null{}};
    int32_t freeTimeOneDay = 0;
    int32_t moneyTimesOneDay = 0;  // negative: no limit
    std::vector<std::shared_ptr<RewardData>> rewardsEveryTime;  // the server's gifts of every draw
    int32_t clearTime = 0;
    void fields(amf::Fields& f) override {
        DesignData::fields(f);
        f("type", type);
        f("name", name);
        f("description", description);
        f("libraryIdDatas", libraryIdDatas);
        f("coolDownTime", coolDownTime);
        f("startLibraryIdList", startLibraryIdList);
        f("freeTimeOneDay", freeTimeOneDay);
        f("moneyTimesOneDay", moneyTimesOneDay);
        f("rewardsEveryTime", rewardsEveryTime);
        f("clearTime", clearTime);
    }
    // The first band holding the level; null when none does.
    LotteryLibraryIdDataPtr readBand(int32_t level) const;
    // The price of `times` draws (1, else ten) at this level with the VIP row of vipLevel; none without a band.
    std::optional<int32_t> readTotalConsumeAmount(int32_t times, int32_t level, int32_t vipLevel) const;
};
using LotteryTypeDataPtr = std::shared_ptr<LotteryTypeData>;

class LotteryContainer : public DesignDataContainer, public ISingletonManager {
public:
    // Library id -> weighted rewards; read by the server only.
    std::map<std::string, std::vector<std::shared_ptr<LotteryLibraryEntry>>> libraryMap;
    void fields(amf::Fields& f) override {
        DesignDataContainer::fields(f);
        f("libraryMap", libraryMap);
    }
    static std::shared_ptr<LotteryContainer> instance() { return DesignInstance<LotteryContainer>::instance(); }
    bool setInstance(const std::shared_ptr<amf::Typed>& inst) override { return DesignInstance<LotteryContainer>::take(inst); }
    static void registerTypes();

    LotteryTypeDataPtr readLotteryData(const std::string& id) const { return readDesignDataAs<LotteryTypeData>(id); }
    LotteryTypeDataPtr readLotteryTypeDataByType(int32_t type) const;
};

}  // namespace vt
