#pragma once
// A small shop table for the shop tests. Shop "s1" (common, refresh times 09:00 and 21:00, paid refreshes at
// most 2, one refresh uses 2 of item "ri" else costs 10 x used + 20 cash) has four slots, one per library:
//   a_1: 2 of item i1 for 100 money, 2 buys        b_1: 1000 money for 10 cash, no limit
//   c_1: 1 of item i2 for 50 cash and 500 money, 1 buy    d_1: 1 of item i3 for 3 of item "tok", 1 buy
// Shop "act" is an activity shop, "high" opens at level 30, "none" has no paid refresh (refreshMaxTimes 0).
#include <memory>
#include <string>
#include <vector>

#include "model/tables/StoreContainer.h"

namespace vt::test {

inline std::shared_ptr<BuyConsumption> shopPrice(int32_t type, int32_t amount, const std::string& id = "") {
    auto p = std::make_shared<BuyConsumption>();
    p->type = type;
    p->rewardDataID = id;
    p->amountMin = p->amountMax = amount;
    return p;
}

inline std::shared_ptr<StoreContainer> storeTable() {
    auto t = std::make_shared<StoreContainer>();
    auto goods = [&](const std::string& id, int32_t type, const std::string& rid, int32_t amount, int32_t times,
                     std::vector<BuyConsumptionPtr> prices) {
        auto c = std::make_shared<CommodityData>();
        c->id = id;
        c->type = type;
        c->rewardDataID = rid;
        c->amountMin = c->amountMax = amount;
        c->canBuyTimes = times;
        c->buyConsumptionList = std::move(prices);
        t->commodityMap[id] = c;
    };
    goods("a_1", 601, "i1", 2, 2, {shopPrice(100, 100)});
    goods("b_1", 100, "", 1000, -1, {shopPrice(200, 10)});
    goods("c_1", 601, "i2", 1, 1, {shopPrice(200, 50), shopPrice(100, 500)});
    goods("d_1", 601, "i3", 1, 1, {shopPrice(601, 3, "tok")});
    auto policy = std::make_shared<RefreshPolicy>();
    policy->id = "p1";
    for (auto [h, m] : {std::pair{9, 0}, std::pair{21, 0}}) {
        auto rt = std::make_shared<RefreshTime>();
        rt->hour = h;
        rt->minite = m;
        policy->refreshTime.push_back(rt);
    }
    policy->refreshMaxTimes = 2;
    policy->consumeItemData = std::make_shared<RewardData>();
    policy->consumeItemData->type = 601;
    policy->consumeItemData->rewardDataID = "ri";
    policy->consumeItemData->amountMin = policy->consumeItemData->amountMax = 2;
    policy->paramA = 10;
    policy->paramB = 20;
    policy->consumetype = 200;
    t->refreshPolicyMap["p1"] = policy;
    auto none = std::make_shared<RefreshPolicy>(*policy);
    none->id = "p0";
    none->refreshMaxTimes = 0;
    t->refreshPolicyMap["p0"] = none;
    auto shop = [&](const std::string& id, int32_t pos, int32_t type, int32_t level, const std::string& policyId) {
        auto s = std::make_shared<ShopData>();
        s->id = id;
        s->name = "shop " + id;
        s->uiPos = pos;
        s->type = type;
        s->openLevel = level;
        s->refreshPolicyId = policyId;
        auto cond = std::make_shared<LibraryCondition>();
        cond->type = CommodityData::OPEN_LEVEL;
        cond->shopslotLength = 4;
        cond->libraryIdList = {"a", "b", "c", "d"};
        s->libraryList = {cond};
        t->shopMap[id] = s;
    };
    shop("s1", 1, ShopData::SHOP_TYPE_COMMON, 0, "p1");
    shop("act", 2, ShopData::SHOP_TYPE_ACTIVITY, 0, "p1");
    shop("high", 3, ShopData::SHOP_TYPE_COMMON, 30, "p1");
    shop("none", 0, ShopData::SHOP_TYPE_COMMON, 0, "p0");
    t->storeIdMap = std::make_shared<StoreIdMap>();
    t->storeIdMap->mysteryShopId = "s1";
    return t;
}

}  // namespace vt::test
