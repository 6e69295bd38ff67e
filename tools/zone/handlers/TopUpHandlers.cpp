// Top-up (group 1024): the bill of a product (1024001), the result report of a paid bill (1024005) and the VIP
// gift bags (1024003). Every refusal is the top-up error 1024099.
//
// This server stands in for the payment service. A bill is kept in the store (its number, the account, the
// product, the order and the price), and a result report is credited only for a bill of the reporting account
// whose product it names, once per order however often the report comes; a repeat is refused with -12 and
// changes nothing. The credit grants the product's cash (times its first-sale multiple on a cash product's
// first purchase), its rewards, the month or permanent card, the first-purchase record, the cumulative top-up
// with the VIP level it reaches, the first top-up activity's state and the day's cash sign-in gift, all in the
// request's transaction.
#include <algorithm>

#include "HandlerTable.h"
#include "StageFights.h"
#include "TopUpCards.h"
#include "ZoneServer.h"
#include "core/base/Module.h"
#include "core/base/Utility.h"
#include "features/topup/TopUpMessages.h"
#include "model/tables/TopUpContainer.h"
#include "model/tables/VipContainer.h"
#include "model/user/UserOperatingActivity.h"

namespace vt::zone {

namespace {

constexpr const char* BILLS = "topup.bill";      // bill number -> account \x1f product \x1f order \x1f price
constexpr const char* ORDERS = "topup.order";    // order -> credited
constexpr const char* SEQUENCE = "topup.seq";    // "next" -> the next bill's serial

std::vector<uint8_t> bytesOf(const std::string& text) { return {text.begin(), text.end()}; }
std::string textOf(const std::vector<uint8_t>* bytes) { return bytes ? std::string(bytes->begin(), bytes->end()) : ""; }

std::vector<std::string> split(const std::string& s) {
    std::vector<std::string> out(1);
    for (char ch : s) {
        if (ch == '\x1f') out.emplace_back();
        else out.back() += ch;
    }
    return out;
}

DUserTopUpInfo& topUpOf(DUserInfo& u) {
    if (!u.topUpInfo) u.topUpInfo = std::make_shared<DUserTopUpInfo>();
    return *u.topUpInfo;
}

bool firstBought(const DUserTopUpInfo& t, const std::string& productId) {
    return std::any_of(t.firstTopUpRecords.begin(), t.firstTopUpRecords.end(),
                       [&](const auto& r) { return r && r->topUpId == productId; });
}

void onBill(ZoneRequest& req) {
    auto msg = req.as<CTopUpRequest>();
    auto u = req.user();
    if (!msg || !u) return req.refuse(STopUpError::DATA_ID_NOT_EXIST, "no request or no player");
    auto product = TopUpContainer::getInstance()->readTopUpData(msg->topUpId);
    if (!product) return req.refuse(STopUpError::DATA_ID_NOT_EXIST, "no product " + msg->topUpId);
    const int64_t now = req.server().nowMs();
    const auto& t = topUpOf(*u);
    if (product->type == TopUpData::MONTH_CARD_TYPE && monthCardInForce(t, now))
        return req.refuse(STopUpError::MONTHLY_CARD_CD, "month card in force");
    if (product->type == TopUpData::MONTH_FOREVER_COMMONCARD_TYPE && foreverCardOwned(t))
        return req.refuse(STopUpError::MONTH_FOREVER_CARD_REPEAT, "permanent card owned");
    auto& store = req.server().store();
    const int64_t serial =
        std::max<int64_t>(1, static_cast<int64_t>(Utility::parseNumber(textOf(store.state(SEQUENCE, "next"))).value_or(1)));
    store.putState(SEQUENCE, "next", bytesOf(std::to_string(serial + 1)));
    auto bill = std::make_shared<DTopUpBillInfo>();
    bill->price = product->price;
    bill->billNo = "B" + std::to_string(serial);
    bill->orderId = "O" + std::to_string(serial) + "-" + std::to_string(now);
    bill->billTitle = product->name;
    bill->userId = u->id;
    bill->platformType = u->platformType;
    bill->dataId = product->id;
    bill->rechargeType = "sandbox";
    store.putState(BILLS, bill->billNo,
                   bytesOf(u->id + '\x1f' + product->id + '\x1f' + bill->orderId + '\x1f' + std::to_string(product->price)));
    req.markChanged();
    auto answer = std::make_shared<STopUpResponse>();
    answer->bill = bill;
    answer->totalTopUpCash = t.totalTopUpCash;
    req.reply(answer);
}

void onResult(ZoneRequest& req) {
    auto msg = req.as<CTopUpResultRequest>();
    auto u = req.user();
    if (!msg || !u) return req.refuse(STopUpError::BILL_NOT_EXIST, "no report or no player");
    if (!req.server().options().sandboxPayments) return req.refuse(STopUpError::PLATFORM_FAIL, "no sandbox payments here");
    auto& store = req.server().store();
    const auto fields = split(textOf(store.state(BILLS, msg->billNo)));
    if (fields.size() != 4) return req.refuse(STopUpError::BILL_NOT_EXIST, "no bill " + msg->billNo);
    const std::string& owner = fields[0];
    const std::string& productId = fields[1];
    const std::string& orderId = fields[2];
    if (owner != u->id) return req.refuse(STopUpError::OTHER_USER_INPOUR, "bill of another player");
    if (msg->dataId != productId || msg->orderId != orderId) return req.refuse(STopUpError::VERIFY_FAIL, "report does not match its bill");
    if (store.state(ORDERS, orderId)) return req.refuse(STopUpError::REPET_INPOUR, "order " + orderId + " credited already");
    auto product = TopUpContainer::getInstance()->readTopUpData(productId);
    if (!product) return req.refuse(STopUpError::DATA_ID_NOT_EXIST, "no product " + productId);
    const double now = static_cast<double>(req.server().nowMs());
    auto& t = topUpOf(*u);
    const bool first = !firstBought(t, productId);
    int64_t give = product->giveCash;
    if (first && product->type == TopUpData::CASH_TYPE && product->firstSaleCount > 1) give *= product->firstSaleCount;
    req.grant(Currency::Cash, give, "TOPUP");
    if (req.session().account) recordActivityCash(*req.session().account, true, give, req.server().nowMs());
    auto answer = std::make_shared<STopUpResultResponse>();
    answer->topUpId = productId;
    answer->orderId = orderId;
    answer->giveCash = static_cast<int32_t>(std::min<int64_t>(give, ZoneRequest::CAP));
    for (const auto& r : product->rewardsList)
        if (r)
            if (auto granted = grantDesignReward(req, *r, "TOPUP")) answer->rewardList.push_back(granted);
    if (product->type == TopUpData::MONTH_CARD_TYPE) t.lastMonthCartTime = answer->monthCardTime = now;
    if (product->type == TopUpData::MONTH_FOREVER_COMMONCARD_TYPE) t.foreverMonthCarTime = answer->foreverMonthCardTime = now;
    if (first) {
        auto rec = std::make_shared<DFirstTopUp>();
        rec->topUpId = productId;
        rec->firstTime = answer->firstTopUpTime = now;
        t.firstTopUpRecords.push_back(rec);
    }
    t.totalTopUpCash = static_cast<int32_t>(std::min<int64_t>(int64_t{t.totalTopUpCash} + product->giveCash, ZoneRequest::CAP));
    auto vip = VipContainer::instance();
    while (auto next = vip->readVipPrivilegeData(t.vipLevel + 1)) {
        if (t.totalTopUpCash < next->totalCash) break;
        ++t.vipLevel;
    }
    if (!u->operatingActivity) u->operatingActivity = std::make_shared<DUserOperatingActivity>();
    auto& act = *u->operatingActivity;
    if (act.firstTopUpState == UserOperatingActivity::CAN_NOT_RECEIVE) act.firstTopUpState = UserOperatingActivity::CAN_RECEIVE;
    answer->firstUpState = act.firstTopUpState;
    answer->accumulateTopUp = t.totalTopUpCash;
    // The day's cash sign-in gift comes with the top-up that earns it: the amount paid for, not a first-sale bonus.
    for (auto& r : grantCashSign(req, *u, product->giveCash)) answer->rewardList.push_back(std::move(r));
    answer->cashSignGetRewards = act.cashSignInfo && act.cashSignInfo->isGetRewards;
    answer->totalTopUpCash = t.totalTopUpCash;
    store.putState(ORDERS, orderId, bytesOf("1"));
    req.server().log("credited order " + orderId + " (" + productId + ") to " + u->id);
    req.markChanged();
    req.reply(answer);
}

void onBuyGift(ZoneRequest& req) {
    auto msg = req.as<CBuyGifgBagRequest>();
    auto u = req.user();
    if (!msg || !u) return req.refuse(STopUpError::DATA_ID_NOT_EXIST, "no request or no player");
    auto level = VipContainer::instance()->readVipPrivilegeData(msg->level);
    if (!level || !level->giftBag) return req.refuse(STopUpError::DATA_ID_NOT_EXIST, "no gift bag of level " + std::to_string(msg->level));
    auto& t = topUpOf(*u);
    if (t.vipLevel < msg->level) return req.refuse(STopUpError::LEVEL_NO_ENOUGH, "VIP level");
    if (t.buyGiftRecords.count(msg->level)) return req.refuse(STopUpError::NO_REPEAT_BUY, "bought already");
    if (!req.charge(Currency::Cash, level->giftBag->nowPrice, "TOPUP_BUYGIFG")) return req.refuse(STopUpError::CASH_NO_ENOUGH, "cash");
    auto answer = std::make_shared<SBuyGifgBagResponse>();
    if (level->giftBag->rewardList)
        for (const auto& r : *level->giftBag->rewardList)
            if (r)
                if (auto granted = grantDesignReward(req, *r, "TOPUP_BUYGIFG")) answer->rewardList.push_back(granted);
    t.buyGiftRecords[msg->level] = true;
    answer->afterCash = u->cash;
    req.markChanged();
    req.reply(answer);
}

void registerClasses() {
    registerTopUpMessages();
    TopUpContainer::registerTypes();
    Utility::registerClassAlias<VipContainer>("vt.vip.VipContainer");
    Utility::registerClassAlias<VipPrivilegeData>("vt.vip.VipPrivilegeData");
}

}  // namespace

const FeatureHandlers& topUpHandlers() {
    static const FeatureHandlers f{
        .name = "topup",
        .handlers = {{CTopUpRequest::MSG_NUM, &onBill},
                     {CTopUpResultRequest::MSG_NUM, &onResult},
                     {CBuyGifgBagRequest::MSG_NUM, &onBuyGift}},
        .group = 24,
        .refusal = &codeRefusal<STopUpError>,
        .registerClasses = &registerClasses,
    };
    return f;
}

}  // namespace vt::zone
