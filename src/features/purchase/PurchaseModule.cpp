/*
 * Runs an energy purchase from the tap to the changed player record. onBuyEnergyConfirm works out
 * the count and price and opens the dialog, its confirm button leads to onClickBuyEnergy, and the
 * reply comes back through the callback set up in initNetwork. The steps share the User record,
 * and left_ and price_ keep the figures last worded in the dialog. Cash, energy and the used count
 * change only on a successful reply, apart from the used count's daily reset.
 */
#include "features/purchase/PurchaseModule.h"

#include <algorithm>

#include "app/text/StringTableManager.h"
#include "app/ui/UIMain.h"
#include "core/base/Utility.h"
#include "core/net/NetMessageHelper.h"
#include "frame/ConfirmModule.h"
#include "frame/MainModule.h"
#include "model/tables/PurchaseContainer.h"
#include "model/tables/VipContainer.h"
#include "model/user/User.h"
#include "model/user/UserManager.h"

namespace vt {

namespace {
// Null while there is no user. The manager keeps the ownership, so methods fetch the pointer anew
// and test it instead of storing it.
User* player() { return UserManager::instance().user.get(); }
std::string text(const char* key) { return StringTableManager::instance().getValue(key); }
void show(const char* key) { ConfirmModule::instance()->showPanel(text(key)); }
}  // namespace

void PurchaseModule::initDesignData() { PurchaseContainer::registerTypes(); }

void PurchaseModule::initNetwork() {
    registerMessageClass<CPurchaseEnergyRequest>(CPurchaseEnergyRequest::MSG_NUM);
    registerMessageClass<SPurchaseEnergyResponse>(SPurchaseEnergyResponse::MSG_NUM);
    addGameNetCallback<SPurchaseEnergyResponse>(&PurchaseModule::buyEnergyResponse);
}

// With 3 purchases in the table, 2 more from VIP and 4 used, 1 is left. The result is not clamped:
// 3 + 0 - 4 gives -1, so callers test for <= 0. It reads the stored used count, which may still be
// an earlier day's until onBuyEnergyConfirm has reset it.
int32_t PurchaseModule::readAddEnergyTime() {
    auto* u = player();
    auto data = PurchaseContainer::instance()->readPurchaseData();
    if (!u || !data) return 0;
    // A player without top-up data counts as VIP level 0, and a level without a record adds
    // nothing.
    auto vip = VipContainer::instance()->readVipPrivilegeData(u->topUpData ? u->topUpData->vipLevel : 0);
    return data->buyTimes + (vip ? vip->buyEnergyTime : 0) - u->usedBuyEnergyTimes;
}

int32_t PurchaseModule::readConsume(const PurchaseData& data, int32_t usedTime) { return data.readConsume(usedTime); }

void PurchaseModule::onBuyEnergyConfirm(bool mark) {
    auto* u = player();
    auto data = PurchaseContainer::instance()->readPurchaseData();
    if (!u || !data) return;
    // Has to come before the next two lines: both the count left and the price depend on the used
    // count, and a stale one would give too few purchases at the wrong step of the price.
    if (Utility::checkDayTimePoint(u->refreshEnergyTime, 0, 0, 0)) u->usedBuyEnergyTimes = 0;
    left_ = readAddEnergyTime();
    price_ = readConsume(*data, u->usedBuyEnergyTimes);
    // The count is tested before the cash, so a player short of both is told about the count. Cash
    // equal to the price passes. Without mark the dialog opens even when nothing is left.
    if (mark) {
        if (left_ <= 0) return show("PURCHASE_FAIL_TIME_IS_NOT_ENOUGH");
        if (u->cash() < price_) return show("PURCHASE_FAIL_CASH_IS_NOT_ENOUGH");
    }
    const std::string t = StringTableManager::replaceString2(text("PURCHASE_CONTENT"), "{cash}", std::to_string(price_),
                                                             "{count}", std::to_string(left_));
    // The dialog may outlive the module, so it holds only a weak pointer, and a confirmation after
    // the module is gone sends nothing. Declining does nothing either.
    ConfirmModule::instance()->showPanel(t, ConfirmModule::ConfirmFn([weak = weak_from_this()](const amf::Value&) {
        if (auto self = weak.lock()) self->onClickBuyEnergy();
    }), ConfirmModule::ConfirmFn([](const amf::Value&) {}));
}

void PurchaseModule::onClickBuyEnergy() {
    // The request has no fields: neither price_ nor left_ travels with it.
    NetMessageHelper::sendMsg(std::make_shared<CPurchaseEnergyRequest>(), {SPurchaseEnergyResponse::MSG_NUM});
}

void PurchaseModule::buyEnergyResponse(const std::shared_ptr<SPurchaseEnergyResponse>& msg) {
    auto* u = player();
    if (!msg || !u) return;
    switch (msg->status) {
        case SPurchaseEnergyResponse::SUCCESS:
            show("PURCHASE_SUCCESS");
            // The reply carries totals, not differences, so they replace the stored values. The
            // purchase time kept here is what the next day check in onBuyEnergyConfirm reads.
            u->usedBuyEnergyTimes = msg->usedBuyEnergyTime;
            u->refreshEnergyTime = msg->buyTime;
            u->setCash(msg->uCash, std::string(REASON));
            u->setEnergy(msg->uEnergy);
            // A count still unset (-1, no task record yet) starts from 0, as the server counts it.
            if (u->bonusData) u->bonusData->buyPowerTimes = std::max(u->bonusData->buyPowerTimes, 0) + 1;
            // Comes after the new cash and energy are stored, so the redraw finds the new values.
            MainModule::instance()->refreshTop();
            PurchaseFeatureLink::get().energyBought();
            return;
        case SPurchaseEnergyResponse::CASH_NOT_ENOUGH: return show("PURCHASE_FAIL_CASH_IS_NOT_ENOUGH");
        case SPurchaseEnergyResponse::TIME_NOT_ENOUGH: return show("PURCHASE_FAIL_TIME_IS_NOT_ENOUGH");
        case SPurchaseEnergyResponse::DATA_IS_NULL: return show("PURCHASE_FAIL_DATA_IS_NULL");
        // An unknown status is dropped without a message, and the player record stays as it was.
        default: return;
    }
}

}  // namespace vt
