// The energy purchase (group 1029): one pack of energy for cash at today's next price, within the day's count
// of the table and the VIP level. The answer's status says why a purchase was refused; a refusal takes nothing.
#include "HandlerTable.h"
#include "TaskCounters.h"
#include "ZoneServer.h"
#include "core/base/Module.h"
#include "core/base/Utility.h"
#include "features/purchase/PurchaseModule.h"
#include "model/tables/BonusContainer.h"
#include "model/tables/PurchaseContainer.h"
#include "model/tables/VipContainer.h"
#include "platform/runtime/Clock.h"

namespace vt::zone {

namespace {

using Answer = SPurchaseEnergyResponse;

// Compares calendar dates, not elapsed time: 23:59 and 00:01 are two minutes apart but fall on
// different days, while 00:01 and 23:59 of one date match.
bool sameLocalDay(int64_t a, int64_t b) {
    const auto x = runtime::Calendar::local(a), y = runtime::Calendar::local(b);
    return x.year == y.year && x.month == y.month && x.day == y.day;
}

// Needs a player, because the answer repeats his stored count, time, cash and energy; onBuy
// therefore uses req.refuse when there is none. The player is const here, so refusing cannot alter
// him.
void refused(ZoneRequest& req, const DUserInfo& u, int32_t status, const std::string& why) {
    req.server().log("#" + std::to_string(req.session().connection) + " refused 1029001 with " + std::to_string(status) +
                     ": " + why);
    auto a = std::make_shared<Answer>();
    a->status = status;
    a->usedBuyEnergyTime = u.usedBuyEnergyTimes;
    a->buyTime = u.refreshEnergyTime;
    a->uCash = u.cash;
    a->uEnergy = u.energy;
    req.markRefused();
    req.reply(a);
}

void onBuy(ZoneRequest& req) {
    auto u = req.user();
    if (!u) return req.refuse(Answer::DATA_IS_NULL, "no player");
    auto data = PurchaseContainer::instance()->readPurchaseData();
    if (!data) return refused(req, *u, Answer::DATA_IS_NULL, "no purchase table");
    const int64_t now = req.server().nowMs();
    int32_t used = u->usedBuyEnergyTimes;
    // A count from an earlier day, or one with no purchase time, is taken as 0. Only the local
    // copy is reset; the stored count stays until a purchase succeeds.
    if (u->refreshEnergyTime <= 0 || !sameLocalDay(static_cast<int64_t>(u->refreshEnergyTime), now)) used = 0;
    auto vip = VipContainer::instance()->readVipPrivilegeData(u->topUpInfo ? u->topUpInfo->vipLevel : 0);
    // A level without a VIP row adds nothing. With 2 from the table and 3 from VIP, used = 4 still
    // passes and used = 5 is refused.
    if (used >= data->buyTimes + (vip ? vip->buyEnergyTime : 0)) return refused(req, *u, Answer::TIME_NOT_ENOUGH, "purchases of the day");
    // The price is looked up by purchases already made, so the day's first passes 0. Charging
    // comes after the other checks and before any energy is granted.
    if (!req.charge(Currency::Cash, data->readConsume(used), "ENERGY_BUY"))
        return refused(req, *u, Answer::CASH_NOT_ENOUGH, "cash");
    // Energy bought may pass the cap of recovery, as the client keeps it.
    u->energy = static_cast<int32_t>(std::min<int64_t>(int64_t{u->energy} + data->addEnergyValue, ZoneRequest::CAP));
    // Built from the local count, so a stored 5 from yesterday becomes 1, not 6.
    u->usedBuyEnergyTimes = used + 1;
    // Without this stamp the next request would not see today's date and would count from 0 again.
    u->refreshEnergyTime = static_cast<double>(now);
    raiseTask(req, BonusContainer::BONUS_TYPE_BUY_POWER);
    req.markChanged();
    auto a = std::make_shared<Answer>();
    a->usedBuyEnergyTime = u->usedBuyEnergyTimes;
    a->buyTime = u->refreshEnergyTime;
    a->uCash = u->cash;
    a->uEnergy = u->energy;
    req.reply(a);
}

void registerClasses() {
    Module::registerMessageClass<CPurchaseEnergyRequest>(CPurchaseEnergyRequest::MSG_NUM);
    Module::registerMessageClass<SPurchaseEnergyResponse>(SPurchaseEnergyResponse::MSG_NUM);
    PurchaseContainer::registerTypes();
    Utility::registerClassAlias<VipContainer>("vt.vip.VipContainer");
    Utility::registerClassAlias<VipPrivilegeData>("vt.vip.VipPrivilegeData");
}

}  // namespace

const FeatureHandlers& purchaseHandlers() {
    // Built on the first call and kept for the program's life, so the returned reference stays
    // valid.
    static const FeatureHandlers f{
        .name = "purchase",
        .handlers = {{CPurchaseEnergyRequest::MSG_NUM, &onBuy}},
        .registerClasses = &registerClasses,
    };
    return f;
}

}  // namespace vt::zone
