#pragma once
// The product table of the top-up screen: products bought with real money (month card, cash, permanent card),
// each with its row texts, price and the cash it grants, and the tips of the screen's bust. Read once at
// start-up; the client shows it, the server prices and credits by it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/base/ISingletonManager.h"
#include "core/data/DesignDataContainer.h"
#include "core/data/DesignInstance.h"
#include "model/tables/RewardData.h"

namespace vt {

class TopUpData : public DesignData {
public:
    static constexpr int32_t MONTH_CARD_TYPE = 1, CASH_TYPE = 2, MONTH_FOREVER_COMMONCARD_TYPE = 3;
    static constexpr int32_t MONTH_TIME = 30;  // days a month card stays in force
    int32_t uiPos = 0;
    int32_t type = 0;
    std::string name;
    std::string iconid;
    std::string firstDescription;
    std::string commonDescription;
    std::string cardUseingDescription;
    int32_t firstSaleCount = 1;
    std::string unit;
    double price = 0;
    int32_t giveCash = 0;
    bool isShowPrice = false;
    std::vector<std::shared_ptr<RewardData>> rewardsList;
    void fields(amf::Fields& f) override {
        DesignData::fields(f);
        f("uiPos", uiPos);
        f("type", type);
        f("name", name);
        f("iconid", iconid);
        f("firstDescription", firstDescription);
        f("commonDescription", commonDescription);
        f("cardUseingDescription", cardUseingDescription);
        f("firstSaleCount", firstSaleCount);
        f("unit", unit);
        f("price", price);
        f("giveCash", giveCash);
        f("isShowPrice", isShowPrice);
        f("rewardsList", rewardsList);
    }
};

class TopUpContainer : public DesignDataContainer, public ISingletonManager {
public:
    std::vector<std::string> chatList;
    void fields(amf::Fields& f) override {
        DesignDataContainer::fields(f);
        f("chatList", chatList);
    }
    static std::shared_ptr<TopUpContainer> getInstance() { return DesignInstance<TopUpContainer>::instance(); }
    bool setInstance(const std::shared_ptr<amf::Typed>& inst) override { return DesignInstance<TopUpContainer>::take(inst); }
    static void registerTypes();
    // The record of the trimmed id; null when there is none.
    std::shared_ptr<TopUpData> readTopUpData(const std::string& id) const;
    // Every product, by `uiPos` ascending.
    std::vector<std::shared_ptr<TopUpData>> productsInUiOrder() const;
};

}  // namespace vt
