#pragma once
// The shop table: every goods record any shop sells, every shop with its goods-library conditions, the refresh
// rules the shops share, and the two shops other features open by role. Read once from its design file; before
// that the shared instance is an empty table, and every lookup gives null. Lookups create nothing.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/base/ISingletonManager.h"
#include "core/data/DesignDataContainer.h"
#include "core/data/DesignInstance.h"
#include "model/tables/RewardData.h"

namespace vt {

// One price entry: cash 200, money 100 or an item type with its design id; the amount in amountMax.
class BuyConsumption : public RewardData {
public:
    int32_t consume = 0;  // carried, not read
    void fields(amf::Fields& f) override {
        RewardData::fields(f);
        f("consume", consume);
    }
};
using BuyConsumptionPtr = std::shared_ptr<BuyConsumption>;

// What one purchase grants (the RewardData part) and what it costs.
class CommodityData : public RewardData {
public:
    static constexpr const char* OPEN_LEVEL = "1";
    static constexpr const char* OPEN_TOWER = "2";
    int32_t storeType = 1;    // carried, not read
    int32_t canBuyTimes = 0;  // carried: the buys left come from the server per slot
    std::vector<BuyConsumptionPtr> buyConsumptionList;
    void fields(amf::Fields& f) override {
        RewardData::fields(f);
        f("storeType", storeType);
        f("canBuyTimes", canBuyTimes);
        f("buyConsumptionList", buyConsumptionList);
    }
    // The price shown and compared on the screen; null for goods without a price.
    BuyConsumptionPtr readBuyConsumption() const { return buyConsumptionList.empty() ? nullptr : buyConsumptionList[0]; }
};
using CommodityDataPtr = std::shared_ptr<CommodityData>;

class RefreshTime : public amf::Typed {
public:
    int32_t hour = 0;
    int32_t minite = 0;
    void fields(amf::Fields& f) override {
        f("hour", hour);
        f("minite", minite);
    }
};

class RefreshPolicy : public DesignData {
public:
    static constexpr int32_t REFRESHALL = 1, REFRESHONE = 2;
    int32_t type = REFRESHALL;  // carried, not read
    std::vector<std::shared_ptr<RefreshTime>> refreshTime;
    int32_t refreshMaxTimes = 0;  // -1 no limit, 0 no paid refresh (the row is hidden)
    std::shared_ptr<RewardData> consumeItemData;
    int32_t paramA = 0;
    int32_t paramB = 0;
    int32_t consumetype = 200;
    void fields(amf::Fields& f) override {
        DesignData::fields(f);
        f("type", type);
        f("refreshTime", refreshTime);
        f("refreshMaxTimes", refreshMaxTimes);
        f("consumeItemData", consumeItemData);
        f("paramA", paramA);
        f("paramB", paramB);
        f("consumetype", consumetype);
    }
    // The currency price of a paid refresh after `used` refreshes, in 64 bits.
    int64_t refreshPrice(int32_t used) const { return int64_t{paramA} * used + paramB; }
};
using RefreshPolicyPtr = std::shared_ptr<RefreshPolicy>;

class LibraryCondition : public amf::Typed {
public:
    std::string type;
    int32_t minLevel = -1;
    int32_t maxLevel = -1;
    std::string towerId;
    int32_t shopslotLength = 0;
    std::vector<std::string> libraryIdList;
    void fields(amf::Fields& f) override {
        f("type", type);
        f("minLevel", minLevel);
        f("maxLevel", maxLevel);
        f("towerId", towerId);
        f("shopslotLength", shopslotLength);
        f("libraryIdList", libraryIdList);
    }
    // A level condition holds within its bounds (-1: none); a condition of any other type always holds.
    bool fits(int32_t level) const;
};
using LibraryConditionPtr = std::shared_ptr<LibraryCondition>;

class ShopData : public DesignData {
public:
    static constexpr int32_t SHOP_TYPE_ACTIVITY = 1, SHOP_TYPE_COMMON = 2;
    static constexpr int32_t SHOP_KIND_JJC = 1, SHOP_KIND_MYSTERY = 2, SHOP_KIND_TOWER = 3, SHOP_KIND_MONEY = 6;
    std::string name;
    int32_t uiPos = 0;
    int32_t openLevel = 0;
    std::string refreshPolicyId;
    std::vector<LibraryConditionPtr> libraryList;
    amf::Value consumeList;  // carried, not read
    int32_t type = SHOP_TYPE_COMMON;
    int32_t kind = 0;
    void fields(amf::Fields& f) override {
        DesignData::fields(f);
        f("name", name);
        f("uiPos", uiPos);
        f("openLevel", openLevel);
        f("refreshPolicyId", refreshPolicyId);
        f("libraryList", libraryList);
        f("consumeList", consumeList);
        f("type", type);
        f("kind", kind);
    }
    // The first condition of the list that the player's level meets; null when none does.
    LibraryConditionPtr getLibraryCondition(int32_t level) const;
};
using ShopDataPtr = std::shared_ptr<ShopData>;

class StoreIdMap : public amf::Typed {
public:
    std::string moneyShopId;
    std::string mysteryShopId;
    void fields(amf::Fields& f) override {
        f("moneyShopId", moneyShopId);
        f("mysteryShopId", mysteryShopId);
    }
};

class StoreContainer : public DesignDataContainer, public ISingletonManager {
public:
    std::map<std::string, CommodityDataPtr> commodityMap;
    std::map<std::string, ShopDataPtr> shopMap;
    std::map<std::string, RefreshPolicyPtr> refreshPolicyMap;
    std::shared_ptr<StoreIdMap> storeIdMap;
    void fields(amf::Fields& f) override {
        DesignDataContainer::fields(f);
        f("commodityMap", commodityMap);
        f("shopMap", shopMap);
        f("refreshPolicyMap", refreshPolicyMap);
        f("storeIdMap", storeIdMap);
    }

    static std::shared_ptr<StoreContainer> getInstance() { return DesignInstance<StoreContainer>::instance(); }
    static std::shared_ptr<StoreContainer> instance() { return getInstance(); }
    bool setInstance(const std::shared_ptr<amf::Typed>& inst) override { return DesignInstance<StoreContainer>::take(inst); }
    static void registerTypes();

    CommodityDataPtr readCommodityData(const std::string& id) const { return find(commodityMap, id); }
    ShopDataPtr readShopData(const std::string& id) const { return find(shopMap, id); }
    RefreshPolicyPtr readRefreshPolicy(const std::string& id) const { return find(refreshPolicyMap, id); }
    ShopDataPtr readShopDataByKind(int32_t kind) const;
    std::string moneyShopId() const { return storeIdMap ? storeIdMap->moneyShopId : std::string(); }
    std::string mysteryShopId() const { return storeIdMap ? storeIdMap->mysteryShopId : std::string(); }

private:
    template <class M>
    static typename M::mapped_type find(const M& m, const std::string& id) {
        auto it = m.find(id);
        return it == m.end() ? nullptr : it->second;
    }
};

}  // namespace vt
