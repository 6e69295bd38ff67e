/*
 * Turns decoded shop records into the state the player's record keeps, for ordinary shops and for
 * the mystery shop. The wire types name their keys in fields(), and initByMsg on the lasting types
 * replaces the earlier state from them. Slots are copied by value, so later changes to them don't
 * touch the message. An ordinary slot counts the buys left, while a mystery shop slot only holds
 * whether it was bought.
 */
#pragma once
// Per-shop purchase state (2022001, 2022002) and the mystery shop's state (2010001, 2010003).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/amf/Fields.h"

namespace vt {

class DShopSlotInfo : public amf::Typed {
public:
    std::string goodsId;
    int32_t remainButTimes = 0;
    int32_t uiPos = 0;
    void fields(amf::Fields& f) override {
        f("goodsId", goodsId);
        // The key is spelled remainButTimes and has to match the record; ShopSlotData takes the
        // value over as remainBuyTimes.
        f("remainButTimes", remainButTimes);
        f("uiPos", uiPos);
    }
    size_t amfSameFields() const override { return sizeof(*this); }
    bool amfDynamic() const override { return true; }
};

class DUserShopInfo : public amf::Typed {
public:
    std::string shopId;
    int32_t shopRemainResetTimes = 0;
    double lastFreeResetTime = 0;
    std::vector<std::shared_ptr<DShopSlotInfo>> dataList;
    void fields(amf::Fields& f) override {
        f("shopId", shopId);
        f("shopRemainResetTimes", shopRemainResetTimes);
        f("lastFreeResetTime", lastFreeResetTime);
        f("dataList", dataList);
    }
    size_t amfSameFields() const override { return sizeof(*this); }
    bool amfDynamic() const override { return true; }
};

// One goods slot of a shop: buys left, 0 sold out, a negative number no limit (never counted down).
struct ShopSlotData {
    std::string goodsId;
    int32_t remainBuyTimes = 0;
    int32_t uiPos = 0;
    void initByMsg(const DShopSlotInfo& info) {
        goodsId = info.goodsId;
        remainBuyTimes = info.remainButTimes;
        uiPos = info.uiPos;
    }
    // Tests for exactly 0, so 3 buys left and an unlimited -1 both answer false.
    bool purchased() const { return remainBuyTimes == 0; }
};

class UserShopData {
public:
    // User files the shop in its map under this id, so the record must be filled before it is
    // stored there.
    std::string shopId;
    int32_t shopResetTimes = 0;  // paid refreshes used in the shop's current period
    double lastFreeResetTime = 0;
    std::vector<ShopSlotData> dataList;
    // A record read twice holds its slots once.
    void initByMsg(const DUserShopInfo& info) {
        dataList.clear();
        // Null slots are skipped, so an index in dataList can differ from the one in the message.
        for (const auto& s : info.dataList)
            if (s) dataList.emplace_back().initByMsg(*s);
        shopResetTimes = info.shopRemainResetTimes;
        lastFreeResetTime = info.lastFreeResetTime;
        shopId = info.shopId;
    }
};
using UserShopDataPtr = std::shared_ptr<UserShopData>;

class DMShopSlotInfo : public amf::Typed {
public:
    std::string goodsId;
    bool purchased = false;
    int32_t uiPos = 0;
    void fields(amf::Fields& f) override {
        f("goodsId", goodsId);
        f("purchased", purchased);
        f("uiPos", uiPos);
    }
    size_t amfSameFields() const override { return sizeof(*this); }
    bool amfDynamic() const override { return true; }
};

class DUserMShopInfo : public amf::Typed {
public:
    int32_t shopCashResetTimes = 0;
    double lastFreeResetTime = 0;
    std::vector<std::shared_ptr<DMShopSlotInfo>> dataList;
    void fields(amf::Fields& f) override {
        f("shopCashResetTimes", shopCashResetTimes);
        f("lastFreeResetTime", lastFreeResetTime);
        f("dataList", dataList);
    }
    size_t amfSameFields() const override { return sizeof(*this); }
    bool amfDynamic() const override { return true; }
};

struct MysteryShopSlot {
    std::string goodsId;
    bool purchased = false;
    int32_t uiPos = 0;
};

class UserMysteryShopData {
public:
    int32_t shopCashResetTimes = 0;
    double lastFreeResetTime = 0;
    std::vector<MysteryShopSlot> dataList;
    void initByMsg(const DUserMShopInfo* info) {
        // Returns before the clear, so a login record without mystery shop data keeps the slots
        // and times of the last fill.
        if (!info) return;
        dataList.clear();
        // The braces fill MysteryShopSlot by position, so its members must stay in the order
        // goodsId, purchased, uiPos.
        for (const auto& s : info->dataList)
            if (s) dataList.push_back({s->goodsId, s->purchased, s->uiPos});
        shopCashResetTimes = info->shopCashResetTimes;
        lastFreeResetTime = info->lastFreeResetTime;
    }
};

}  // namespace vt
