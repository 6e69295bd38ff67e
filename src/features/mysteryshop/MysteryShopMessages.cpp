/*
 * Looks up paid refresh prices, turns shop error codes into dialog texts and registers the shop's
 * table and message classes. The lookups work on values already loaded and change nothing.
 */
#include "features/mysteryshop/MysteryShopMessages.h"

#include "core/base/Module.h"
#include "core/base/Utility.h"

namespace vt {

void MysteryShopContainer::registerTypes() {
    Utility::registerClassAlias<MysteryShopContainer>("vt.mysteryShop.MysteryShopContainer");
    Utility::registerClassAlias<MysteryShopRule>("vt.mysteryShop.MysteryShopRule");
    Utility::registerClassAlias<MysteryShopData>("vt.mysteryShop.MysteryShopData");
}

// Turns the refreshes left into the number of the next one. With a maximum of 5, 5 left looks up
// key 1 and 3 left looks up key 3; 0 left looks up key 6, which gives no price unless the table
// holds that key. A missing rule also gives none.
std::optional<int32_t> MysteryShopContainer::refreshPrice(int32_t shopCashResetTimes) const {
    if (!randomRule) return std::nullopt;
    auto it = randomRule->periodResetConsume.find(randomRule->maxCashResetTimes - shopCashResetTimes + 1);
    if (it == randomRule->periodResetConsume.end()) return std::nullopt;
    return it->second;
}

std::string SMShopError::textOf(int32_t code) {
    switch (code) {
        case ERROR_TYPE_MONEY_NOT_ENOUGH: return "金币不足";
        case ERROR_TYPE_CASH_NOT_ENOUGH: return "元宝不足";
        case ERROR_TYPE_NO_REMAIN_TIMES: return "剩余次数不足,无法刷新";
        // The empty text matters: the module's say() shows no dialog for it.
        case ERROR_TYPE_NO_TIME: return "";
        case ERROR_TYPE_RE_BUY: return "请勿重复购买";
        default: return "未知的神秘商店错误";
    }
}

void registerMysteryShopMessages() {
    // The module's initDesignData registers these types too, so registration has to tolerate being
    // repeated.
    MysteryShopContainer::registerTypes();
    Module::registerMessageClass<CMShopResetRequest>(CMShopResetRequest::MSG_NUM);
    Module::registerMessageClass<SMShopError>(SMShopError::MSG_NUM);
    Module::registerMessageClass<SMShopResetResponse>(SMShopResetResponse::MSG_NUM);
    Module::registerMessageClass<CMShopBuyRequest>(CMShopBuyRequest::MSG_NUM);
    Module::registerMessageClass<SMShopBuyResponse>(SMShopBuyResponse::MSG_NUM);
    Module::registerMessageClass<DMShopSlotInfo>(2010001);
    Module::registerMessageClass<DMShopBuyInfo>(DMShopBuyInfo::MSG_NUM);
    Module::registerMessageClass<DUserMShopInfo>(2010003);
}

}  // namespace vt
