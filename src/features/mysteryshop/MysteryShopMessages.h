#pragma once
// The mystery shop's table and messages (group 1010): a refresh, free or paid (1010001, answered by the slots
// 1010003), a purchase (1010004, answered by 1010005), either refused with 1010002. The slot records 2010001 and
// 2010003 live with the player record (model/user/ShopRecords.h).
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/base/ISingletonManager.h"
#include "core/data/DesignDataContainer.h"
#include "core/data/DesignInstance.h"
#include "core/net/Msg.h"
#include "model/user/ShopRecords.h"
#include "model/wire/DRewardInfo.h"
#include "platform/amf/Value.h"

namespace vt {

class MysteryShopRule : public amf::Typed {
public:
    amf::Value time{amf::Null{}};  // not read by the client
    int32_t maxCashResetTimes = 0;
    std::map<int32_t, int32_t> periodResetConsume;  // paid refresh number (from 1) -> cash price
    VT_FIELDS_OF(amf::Typed, time, maxCashResetTimes, periodResetConsume)
};

class MysteryShopData : public DesignData {
public:
    static constexpr int32_t CONSUME_TYPE_MONEY = 1, CONSUME_TYPE_CASH = 2;
    int32_t type = 501;
    int32_t level = 0;
    int32_t amount = 0;
    int32_t priceMoney = 0;
    int32_t priceCash = 0;
    VT_FIELDS_OF(DesignData, type, level, amount, priceMoney, priceCash)
    int32_t readConsumeValue() const { return priceMoney > 0 ? priceMoney : priceCash; }
    int32_t readConsumeType() const { return priceMoney > 0 ? CONSUME_TYPE_MONEY : CONSUME_TYPE_CASH; }
    int32_t readConsumeUIType() const { return priceMoney > 0 ? 100 : 200; }
};

class MysteryShopContainer : public DesignDataContainer, public ISingletonManager {
public:
    std::map<std::string, std::shared_ptr<MysteryShopData>> mysteryShopData;
    std::shared_ptr<MysteryShopRule> randomRule;
    VT_FIELDS_OF(DesignDataContainer, mysteryShopData, randomRule)
    static std::shared_ptr<MysteryShopContainer> instance() { return DesignInstance<MysteryShopContainer>::instance(); }
    bool setInstance(const std::shared_ptr<amf::Typed>& inst) override { return DesignInstance<MysteryShopContainer>::take(inst); }
    static void registerTypes();
    std::shared_ptr<MysteryShopData> readMysteryShopData(const std::string& id) const {
        auto it = mysteryShopData.find(id);
        return it == mysteryShopData.end() ? nullptr : it->second;
    }
    // The cash price of the next paid refresh when `shopCashResetTimes` are left; none past the table.
    std::optional<int32_t> refreshPrice(int32_t shopCashResetTimes) const;
};

class CMShopResetRequest : public Msg<1010001> {
public:
    bool isFree = true;
    VT_FIELDS(isFree)
};

class SMShopError : public Msg<1010002> {
public:
    static constexpr int32_t ERROR_TYPE_MONEY_NOT_ENOUGH = 1, ERROR_TYPE_CASH_NOT_ENOUGH = 2,
                             ERROR_TYPE_NO_REMAIN_TIMES = 3, ERROR_TYPE_NO_TIME = 4, ERROR_TYPE_RE_BUY = 5,
                             ERROR_CONSUME_UNKNOWN = 99;
    int32_t code = ERROR_TYPE_NO_REMAIN_TIMES;
    VT_FIELDS(code)
    // The dialog text of a code; empty for the free refresh not due.
    static std::string textOf(int32_t code);
};

class SMShopResetResponse : public Msg<1010003> {
public:
    int32_t shopCashResetTimes = 0;
    std::vector<std::shared_ptr<DMShopSlotInfo>> goodsList;
    double lastFreeResetTime = 0;
    int32_t cash = 0;
    int32_t update = 0;
    bool isBuyReset = false;
    VT_FIELDS(shopCashResetTimes, goodsList, lastFreeResetTime, cash, update, isBuyReset)
};

class CMShopBuyRequest : public Msg<1010004> {
public:
    std::string goodsId;
    int32_t uiPos = 0;
    VT_FIELDS(goodsId, uiPos)
};

class DMShopBuyInfo : public DRewardInfo {
public:
    static constexpr int32_t MSG_NUM = 2010002;
    int32_t level = 0;
    VT_FIELDS_OF(DRewardInfo, level)
};

class SMShopBuyResponse : public Msg<1010005> {
public:
    std::shared_ptr<DMShopBuyInfo> goodsInfo;
    int32_t uiPos = 0;
    int32_t money = 0;
    int32_t cash = 0;
    VT_FIELDS(goodsInfo, uiPos, money, cash)
};

// Every class of the group, and the table's, registered.
void registerMysteryShopMessages();

}  // namespace vt
