// The mystery shop (group 1010): refreshes (1010001) and purchases (1010004), decided on the stored player from
// the mystery-shop table. A free refresh is due once the last one lies before the current full hour of this
// server's clock; a paid one takes the price of its number (the table's periodResetConsume) and one of the
// paid refreshes left. A refresh draws the slots anew from the goods this server can grant (items), without
// repeats while the table has enough. A purchase takes the pack's price (amount x unit price) in money or cash
// and marks its slot sold; a purchase of a slot that no longer holds the good is answered with the current
// slots and isBuyReset, and takes nothing. Every other refusal is 1010002.
#include <algorithm>
#include <random>

#include "HandlerTable.h"
#include "StageFights.h"
#include "ZoneServer.h"
#include "core/base/Module.h"
#include "features/mysteryshop/MysteryShopMessages.h"

namespace vt::zone {

namespace {

constexpr size_t SLOTS = 10;
constexpr int64_t HOUR_MS = 3'600'000;

DUserMShopInfo& shopOf(DUserInfo& u) {
    if (!u.mysteryShopInfos) {
        u.mysteryShopInfos = std::make_shared<DUserMShopInfo>();
        if (auto rule = MysteryShopContainer::instance()->randomRule)
            u.mysteryShopInfos->shopCashResetTimes = rule->maxCashResetTimes;
    }
    return *u.mysteryShopInfos;
}

// The goods a refresh can offer: what this server grants (normal items) with a price.
std::vector<std::string> offerable() {
    std::vector<std::string> ids;
    for (const auto& [id, d] : MysteryShopContainer::instance()->mysteryShopData)
        if (d && d->type == 601 && d->amount > 0 && d->readConsumeValue() > 0) ids.push_back(id);
    return ids;
}

void drawSlots(ZoneRequest& req, DUserMShopInfo& shop) {
    auto ids = offerable();
    std::mt19937_64 rng(static_cast<uint64_t>(req.server().nowMs()) ^ std::hash<std::string>{}(req.user()->id));
    std::shuffle(ids.begin(), ids.end(), rng);
    shop.dataList.clear();
    for (size_t i = 0; i < SLOTS && !ids.empty(); ++i) {
        auto slot = std::make_shared<DMShopSlotInfo>();
        slot->goodsId = ids[i % ids.size()];
        slot->uiPos = static_cast<int32_t>(i);
        shop.dataList.push_back(slot);
    }
}

std::shared_ptr<SMShopResetResponse> slotsAnswer(const DUserInfo& u, const DUserMShopInfo& shop) {
    auto a = std::make_shared<SMShopResetResponse>();
    a->shopCashResetTimes = shop.shopCashResetTimes;
    a->goodsList = shop.dataList;
    a->lastFreeResetTime = shop.lastFreeResetTime;
    a->cash = u.cash;
    a->update = static_cast<int32_t>(shop.dataList.size());
    return a;
}

void onReset(ZoneRequest& req) {
    auto msg = req.as<CMShopResetRequest>();
    auto u = req.user();
    auto table = MysteryShopContainer::instance();
    if (!msg || !u || !table->randomRule) return req.refuse(SMShopError::ERROR_CONSUME_UNKNOWN, "no request, player or table");
    auto& shop = shopOf(*u);
    const int64_t now = req.server().nowMs();
    if (msg->isFree) {
        const int64_t hourStart = now - now % HOUR_MS;
        if (!shop.dataList.empty() && shop.lastFreeResetTime >= static_cast<double>(hourStart))
            return req.refuse(SMShopError::ERROR_TYPE_NO_TIME, "free refresh not due");
        shop.lastFreeResetTime = static_cast<double>(now);
    } else {
        if (shop.shopCashResetTimes <= 0) return req.refuse(SMShopError::ERROR_TYPE_NO_REMAIN_TIMES, "no paid refresh left");
        auto price = table->refreshPrice(shop.shopCashResetTimes);
        if (!price) return req.refuse(SMShopError::ERROR_TYPE_NO_REMAIN_TIMES, "no price for this refresh");
        if (!req.charge(Currency::Cash, *price, "MYSTERY_SHOP_RESET"))
            return req.refuse(SMShopError::ERROR_TYPE_CASH_NOT_ENOUGH, "cash");
        --shop.shopCashResetTimes;
    }
    drawSlots(req, shop);
    req.markChanged();
    req.reply(slotsAnswer(*u, shop));
}

void onBuy(ZoneRequest& req) {
    auto msg = req.as<CMShopBuyRequest>();
    auto u = req.user();
    if (!msg || !u) return req.refuse(SMShopError::ERROR_CONSUME_UNKNOWN, "no request or player");
    auto& shop = shopOf(*u);
    const bool inRange = msg->uiPos >= 0 && static_cast<size_t>(msg->uiPos) < shop.dataList.size();
    auto slot = inRange ? shop.dataList[static_cast<size_t>(msg->uiPos)] : nullptr;
    if (!slot || slot->goodsId != msg->goodsId) {
        auto a = slotsAnswer(*u, shop);
        a->isBuyReset = true;
        return req.reply(a);
    }
    if (slot->purchased) return req.refuse(SMShopError::ERROR_TYPE_RE_BUY, "bought already");
    auto d = MysteryShopContainer::instance()->readMysteryShopData(slot->goodsId);
    if (!d || d->type != 601) return req.refuse(SMShopError::ERROR_CONSUME_UNKNOWN, "not a good this server sells");
    const int64_t price = int64_t{d->amount} * d->readConsumeValue();
    const bool money = d->readConsumeType() == MysteryShopData::CONSUME_TYPE_MONEY;
    if (!req.charge(money ? Currency::Money : Currency::Cash, price, "MYSTERY_SHOP_BUY"))
        return req.refuse(money ? SMShopError::ERROR_TYPE_MONEY_NOT_ENOUGH : SMShopError::ERROR_TYPE_CASH_NOT_ENOUGH,
                          money ? "money" : "cash");
    RewardData r;
    r.type = d->type;
    r.rewardDataID = d->id;
    r.amountMin = r.amountMax = d->amount;
    auto granted = grantDesignReward(req, r, "MYSTERY_SHOP_BUY");
    slot->purchased = true;
    auto a = std::make_shared<SMShopBuyResponse>();
    if (granted) {
        auto info = std::make_shared<DMShopBuyInfo>();
        info->rewardDataID = granted->rewardDataID;
        info->type = granted->type;
        info->amount = granted->amount;
        info->level = d->level;
        a->goodsInfo = info;
    }
    a->uiPos = msg->uiPos;
    a->money = static_cast<int32_t>(std::min<double>(u->money, double(ZoneRequest::CAP)));
    a->cash = u->cash;
    req.markChanged();
    req.reply(a);
}

void registerClasses() { registerMysteryShopMessages(); }

}  // namespace

const FeatureHandlers& mysteryShopHandlers() {
    static const FeatureHandlers f{
        .name = "mysteryshop",
        .handlers = {{CMShopResetRequest::MSG_NUM, &onReset}, {CMShopBuyRequest::MSG_NUM, &onBuy}},
        .group = 10,
        .refusal = &codeRefusal<SMShopError>,
        .registerClasses = &registerClasses,
    };
    return f;
}

}  // namespace vt::zone
