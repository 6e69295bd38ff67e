/*
 * Takes a tapped product from the bill request through the platform payment to the credit, and
 * runs a shorter flow of the same shape for VIP gift bags. A tap keeps its row in tappedRow_, the
 * bill goes to the platform layer, and the credit push waits in credit_ until the dialog's OK runs
 * applyCredit, which writes it to the player record. A gift bag keeps its page in giftPage_
 * between request and reply. The handlers finish the player record first and then refresh the
 * screen, which may not exist when a message arrives.
 */
#include "features/topup/TopUpModule.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "app/base/Constant.h"
#include "app/main/AnalyticsMangerShell.h"
#include "app/main/GameMain.h"
#include "app/main/IPlatformManager.h"
#include "app/main/PaymentEventNames.h"
#include "app/main/PlatformTopUpBillInfo.h"
#include "app/text/StringTableManager.h"
#include "app/ui/UIMain.h"
#include "core/base/Utility.h"
#include "core/net/NetMessageHelper.h"
#include "features/topup/IPanelInpour.h"
#include "frame/ConfirmModule.h"
#include "frame/MainModule.h"
#include "model/tables/ProjectSettingContainer.h"
#include "model/tables/RewardData.h"
#include "model/tables/TopUpContainer.h"
#include "model/tables/VipContainer.h"
#include "model/user/User.h"
#include "model/user/UserManager.h"
#include "model/user/UserOperatingActivity.h"
#include "model/user/UserTopUpData.h"
#include "platform/runtime/Clock.h"
#include "screens/confirm/ConfirmForm.h"
#include "screens/getbonus/PanelCommonGetBonus.h"

namespace vt {

namespace {

User* player() { return UserManager::instance().user.get(); }
std::string text(const char* key) { return StringTableManager::instance().getValue(key); }
// An empty text opens no dialog, so callers pass a looked-up or received text on without testing
// it.
void show(const std::string& t) {
    if (!t.empty()) ConfirmModule::instance()->showPanel(t);
}

// The days passed since the month card's purchase, -1 without one (midnights by the server's clock).
int32_t passDays(const User& u) { return u.topUpData ? TopUpModule::monthCardPassday(*u.topUpData) : -1; }
// The lower bound matters as much as the upper one: passDays gives -1 without a card, which would
// pass a test against MONTH_TIME alone.
bool monthCardInForce(const User& u) {
    const int32_t d = passDays(u);
    return d >= 0 && d < TopUpData::MONTH_TIME;
}
// Any nonzero purchase time means the card is owned; there is no expiry to test.
bool foreverCardOwned(const User& u) { return u.topUpData && u.topUpData->foreverMonthCarTime != 0; }

// The panel is opened first and then fetched from the cache. If the cache holds no panel of this
// class, the rewards are not displayed and the caller carries on.
void showBonus(const std::vector<RewardUiDataPtr>& views) {
    auto& root = UIMain::instance();
    root->showTop(PanelCommonGetBonus::ID);
    if (auto bonus = std::dynamic_pointer_cast<PanelCommonGetBonus>(root->cachedPanel(PanelCommonGetBonus::ID)))
        bonus->showGetBonus(views);
}

// Null rewards and rewards without a view are left out, so the result can be shorter than the
// input and the indexes need not match.
std::vector<RewardUiDataPtr> viewsOf(const std::vector<DRewardInfoPtr>& rewards) {
    std::vector<RewardUiDataPtr> out;
    for (const auto& r : rewards)
        if (r)
            if (auto v = r->readUiData()) out.push_back(v);
    return out;
}

// The row's texts and flags for the card states: a month card in force or an owned permanent card cannot be
// bought again and shows its days left.
void applyCardState(InpourUiData& row, const TopUpData& p, const User& u) {
    if (p.type == TopUpData::MONTH_CARD_TYPE && monthCardInForce(u)) {
        row.description = p.cardUseingDescription;
        row.isCanBuy = false;
        // On the day of purchase passDays is 0 and the row shows the full MONTH_TIME; on the last
        // day in force it shows 1.
        row.lastDay = TopUpData::MONTH_TIME - passDays(u);
    } else if (p.type == TopUpData::MONTH_FOREVER_COMMONCARD_TYPE && foreverCardOwned(u)) {
        row.description = p.cardUseingDescription;
        row.isCanBuy = false;
        row.lastDay = -1;
    }
}

// A price as the row writes it: "6", "6.5".
std::string priceText(double price) {
    // The stream's default format drops trailing zeros and keeps six significant digits, so 6.0
    // gives "6" and 12.50 gives "12.5".
    std::ostringstream out;
    out << price;
    return out.str();
}

// Only the presence of the product id counts, not the time stored under it; applyCredit adds the
// entry.
bool boughtBefore(const User& u, const std::string& id) { return u.topUpData && u.topUpData->firstTopUpRecords.count(id); }

// Fills the texts and the level only. Prices, bonus list and gift state keep their defaults until
// buildVipRightList sets them; the level-up view gets the page as it is here.
VipRightUiDataPtr levelPage(const VipPrivilegeData& d) {
    auto page = std::make_shared<VipRightUiData>();
    page->level = d.level;
    page->name = d.name;
    page->intro = d.discribe;
    return page;
}

}  // namespace

int32_t TopUpModule::monthCardPassday(const UserTopUpData& t) {
    if (t.lastMonthCartTime == 0) return -1;
    constexpr double DAY_MS = 86'400'000;
    // Whole days of 24 hours, counted from the moment of purchase. Bought on day 1 at 22:00 and
    // read on day 3 at 10:00, 36 hours have passed, which gives 1; the midnight test below then
    // adds the one between day 2 at 22:00 and now, for 2.
    const double days = std::trunc((Utility::getServerTime() - t.lastMonthCartTime) / DAY_MS);
    int32_t passed = static_cast<int32_t>(days);
    // The midnights passed: one more when the latest midnight lies between the last whole day and now.
    if (Utility::checkDayTimePoint(t.lastMonthCartTime + days * DAY_MS, 0, 0, 0)) ++passed;
    return passed;
}

void TopUpModule::initDesignData() { TopUpContainer::registerTypes(); }

void TopUpModule::initNetwork() {
    registerTopUpMessages();
    addGameNetCallback<STopUpError>(&TopUpModule::onError);
    addGameNetCallback<STopUpResponse>(&TopUpModule::onBill);
    addGameNetCallback<SBuyGifgBagResponse>(&TopUpModule::onGiftBought);
    addGameNetCallback<STopUpResultResponse>(&TopUpModule::onCredit);
    // The platform layer keeps one listener per type; the lambdas reach the instance of the moment.
    if (auto pm = GameMain::instance().platformManager()) {
        pm->addEventListener(PaymentEventNames::EVENT_SUCCESS,
                             [](const amf::Value& e) { instance()->onPaymentEvent(e, true); });
        pm->addEventListener(PaymentEventNames::EVENT_FAIL,
                             [](const amf::Value& e) { instance()->onPaymentEvent(e, false); });
    }
}

void TopUpModule::initUICallback() {
    bindGameUI(IPanelInpour::EVENT_SHOW_NEW_TIPS_CLICK, MessageFn([this](const MessagePtr&) { onNewTips(); }));
    // The row or page travels inside the event, so the message is cast to the event class first; a
    // message of another class is ignored.
    bindGameUI(IPanelInpour::EVENT_ITEM_CLICK, MessageFn([this](const MessagePtr& m) {
                   if (auto e = std::dynamic_pointer_cast<InpourEvent>(m)) onClickInpourItem(e->inpourData);
               }));
    bindGameUI(IPanelInpour::EVENT_VIP_RIGHT_CLICK, MessageFn([this](const MessagePtr&) { onClickVipRight(); }));
    bindGameUI(IPanelInpour::EVENT_VIP_GIFT_BUY_CLICK, MessageFn([this](const MessagePtr& m) {
                   if (auto e = std::dynamic_pointer_cast<VipRightEvent>(m)) onClickBuyGift(e->rightUiData);
               }));
    // The content raises this event before it asks for the upper panel, so upperPanel() is read
    // while the top-up screen is still the one being left.
    bindGameUI(IPanelInpour::EVENT_BACK_CLICK, MessageFn([](const MessagePtr&) {
                   TopUpFeatureLink::get().refreshFromTop(UIMain::instance()->upperPanel());
               }));
}

// The pointer owns nothing, since the shared pointer ends with this call. Callers fetch it anew
// each time and test it: it is null when the panel does not exist or is of another class.
IPanelInpour* TopUpModule::panel() const {
    auto p = UIMain::instance()->getPanel(IPanelInpour::ID);
    return dynamic_cast<IPanelInpour*>(p.get());
}

bool TopUpModule::topUpIsVisible() const {
    auto* u = player();
    if (!u || !u->topUpData) return false;
    // At VIP level 0 the loop does not run and the result is false. At level 3 with records for 1
    // and 3, level 2 makes it true.
    for (int32_t level = 1; level <= u->topUpData->vipLevel; ++level)
        if (!u->topUpData->buyGiftRecords.count(level)) return true;
    return false;
}

InpourUiDataPtr TopUpModule::rowOf(const TopUpData& p) const {
    auto row = std::make_shared<InpourUiData>();
    const User* u = player();
    const bool bought = u && boughtBefore(*u, p.id);
    row->id = p.id;
    row->name = p.name;
    row->price = p.unit + priceText(p.price);
    row->res = p.iconid;
    row->isShowPrice = p.isShowPrice;
    // Products other than plain cash are always marked. A cash product is marked only while its
    // first purchase is open and firstSaleCount is above 1: with a count of 2 the mark goes after
    // the first purchase.
    row->isRecommend = p.type != TopUpData::CASH_TYPE || (p.firstSaleCount > 1 && !bought);
    row->description = bought ? p.commonDescription : p.firstDescription;
    // Has to come after the description is chosen, because a card in use replaces that text with
    // its own.
    if (u) applyCardState(*row, p, *u);
    return row;
}

std::vector<InpourUiDataPtr> TopUpModule::buildInpourList() const {
    std::vector<InpourUiDataPtr> rows;
    for (const auto& p : TopUpContainer::getInstance()->productsInUiOrder()) rows.push_back(rowOf(*p));
    return rows;
}

void TopUpModule::setVipInfo(IPanelInpour& p, int32_t sum) const {
    const int32_t level = player() && player()->topUpData ? player()->topUpData->vipLevel : 0;
    auto vip = VipContainer::instance();
    auto table = vip->readVipData();
    const int32_t maxLevel = table ? table->maxLevel : 0;
    // The target is the next level's total, or the player's own level's once the top is reached:
    // with a maximum of 10, level 9 reads level 10 and level 10 reads itself. Without data the
    // target is 0, which the header draws as a full bar.
    auto target = vip->readVipPrivilegeData(level >= maxLevel ? level : level + 1);
    p.setVipInfo(level, sum, target ? target->totalCash : 0);
}

void TopUpModule::showPanel() {
    UIMain::instance()->showPanel(IPanelInpour::ID, true);
    auto* p = panel();
    if (!p) return;
    p->showInpourList(buildInpourList());
    auto table = VipContainer::instance()->readVipData();
    // The maximum goes in before setVipInfo, because the content passes its stored maximum to the
    // header along with the level and the sum.
    p->setVipMaxLevel(table ? table->maxLevel : 0);
    auto* u = player();
    setVipInfo(*p, u && u->topUpData ? u->topUpData->totalTopUpCash : 0);
    onNewTips();
    p->vipRightTipsVisible(topUpIsVisible());
}

// Returns -1 without tips and leaves lastTip_ alone. A single tip is returned every time, since
// there is no other to change to.
int32_t TopUpModule::pickTip() {
    const auto& tips = TopUpContainer::getInstance()->chatList;
    const int32_t n = static_cast<int32_t>(tips.size());
    if (n <= 0) return -1;
    if (n == 1) return lastTip_ = 0;
    // Nothing has been shown yet, so all indexes are open. The upper limit just below n lets the
    // last index come up after truncation: with 4 tips the draw ends at 3.999999 and gives 0 to 3.
    if (lastTip_ < 0) return lastTip_ = static_cast<int32_t>(Utility::randomNumber(0, n - 1 + 0.999999));
    // Draws among the n - 1 other tips and steps over the last one. With 4 tips and lastTip_ at 1,
    // a draw of 0 stays 0, 1 becomes 2 and 2 becomes 3, so 1 cannot come up.
    int32_t r = static_cast<int32_t>(Utility::randomNumber(0, n - 2 + 0.999999));
    if (r >= lastTip_) ++r;
    return lastTip_ = std::min(r, n - 1);
}

void TopUpModule::onNewTips() {
    const int32_t i = pickTip();
    const auto& tips = TopUpContainer::getInstance()->chatList;
    if (auto* p = panel(); p && i >= 0 && static_cast<size_t>(i) < tips.size()) p->setTips(tips[static_cast<size_t>(i)]);
}

// --- a purchase with real money

void TopUpModule::onClickInpourItem(const InpourUiDataPtr& row) {
    if (!row) return;
    const int64_t now = runtime::Clock::processMs();
    // tapped_ lets the first tap through whatever the clock reads. A dropped tap does not renew
    // the time: after a tap at 10000 ms, one at 11500 is dropped and one at 12000 passes.
    if (tapped_ && now - lastTapMs_ < TAP_GUARD_MS) return;
    tapped_ = true;
    lastTapMs_ = now;
    auto settings = ProjectSettingContainer::instance();
    // Missing settings count as the guest check being on; only visitorsNotTopUpDisable turns it
    // off.
    if (!(settings && settings->visitorsNotTopUpDisable) && !TopUpFeatureLink::get().isBind()) {
        ConfirmModule::instance()->showAutoConfirm(
            text("BIND_ACCOUNT_CONTENT"), text("BIND_ACCOUNT_TITLE"),
            ConfirmModule::ConfirmFn([](const amf::Value&) { TopUpFeatureLink::get().bindAccount(); }),
            ConfirmModule::ConfirmFn([](const amf::Value&) {}), text("BIND_ACCOUNT_BIND_BTN_STR"),
            text("BIND_ACCOUNT_CANCEL_BTN_STR"), ConfirmForm::BTN_COLOR_RED);
        // Called here and not in the confirm callback, so the way back is set whatever the player
        // answers.
        TopUpFeatureLink::get().returnToTopUpAfterBinding();
        return;
    }
    // This is the very object the list cell draws from, kept so that applyCredit can change the
    // row in place once the credit arrives.
    tappedRow_ = row;
    auto product = TopUpContainer::getInstance()->readTopUpData(row->id);
    if (product && product->type == TopUpData::MONTH_CARD_TYPE && player()) {
        const int32_t d = passDays(*player());
        // Refused before the loading display and the request. The -1 of a player without a card
        // must be let through, as it is also below MONTH_TIME.
        if (d != -1 && d < TopUpData::MONTH_TIME) return show(text("TOPUP_FAIL_MONTHCARD_USING"));
    }
    UIMain::instance()->showLoading();
    auto req = std::make_shared<CTopUpRequest>();
    req->topUpId = row->id;
    NetMessageHelper::sendMsg(req, {STopUpResponse::MSG_NUM, STopUpError::MSG_NUM});
}

void TopUpModule::onBill(const std::shared_ptr<STopUpResponse>& msg) {
    // Only the bill is used. The response's card times, totals and rewards are not applied here;
    // the credit comes separately through onCredit.
    if (!msg || !msg->bill) return;
    if (auto pm = GameMain::instance().platformManager()) pm->pay(msg->bill->createPlatformTopUpBillInfo());
}

void TopUpModule::reportSandboxPayment(const PlatformTopUpBillInfo& bill) {
    auto report = std::make_shared<CTopUpResultRequest>();
    report->orderId = bill.orderId;
    report->billNo = bill.billNo;
    report->rechargeType = bill.rechargeType;
    report->dataId = bill.dataId;
    report->sign = bill.signData;
    // No reply is named, because the credit arrives as a push. appId and transObject keep their
    // defaults.
    NetMessageHelper::sendMsg(report);
}

void TopUpModule::onCredit(const std::shared_ptr<STopUpResultResponse>& msg) {
    if (!msg) return;
    credit_ = msg;
    // The platform layer hears of the success at once, before the player has confirmed the dialog.
    if (auto pm = GameMain::instance().platformManager()) pm->payResultSuccess(msg);
    const std::string t =
        StringTableManager::replaceString2(text("TOPUP_SUCCESS"), "{cash}", std::to_string(msg->giveCash));
    // The dialog holds only a weak pointer and does not keep the module alive; if the module is
    // gone, OK does nothing.
    ConfirmModule::instance()->showPanel(t, ConfirmModule::ConfirmFn([weak = weak_from_this()](const amf::Value&) {
        if (auto self = weak.lock()) self->applyCredit();
    }));
}

void TopUpModule::applyCredit() {
    // Emptying credit_ while taking it makes a second call find null and return, so one credit
    // cannot be added twice.
    auto msg = std::exchange(credit_, nullptr);
    auto* u = player();
    if (!msg || !u) return;
    RewardData cash;
    cash.type = Constant::ITEM_TYPE_CURRENCY_CASH;
    // Equal limits fix the amount, so the cash shows as one exact reward ahead of those in
    // rewardList.
    cash.amountMin = cash.amountMax = msg->giveCash;
    std::vector<RewardUiDataPtr> views;
    if (auto v = cash.readUiData()) views.push_back(v);
    for (const auto& v : viewsOf(msg->rewardList)) views.push_back(v);
    showBonus(views);
    auto product = TopUpContainer::getInstance()->readTopUpData(msg->topUpId);
    u->addRewardList(&msg->rewardList, std::string(REASON));
    if (msg->giveCash > 0) u->changeCash(msg->giveCash, std::string(REASON));
    MainModule::instance()->refreshTop();
    // A product id unknown to the tables skips only the analytics; the player is credited all the
    // same. Cards are reported as one item, everything else as a purchase of cash.
    if (product) {
        if (product->type == TopUpData::MONTH_CARD_TYPE)
            AnalyticsMangerShell::payForItem(product->price, "VIP", 1, msg->giveCash, PAY_SOURCE);
        else if (product->type == TopUpData::MONTH_FOREVER_COMMONCARD_TYPE)
            AnalyticsMangerShell::payForItem(product->price, "ForeverMonthCar", 1, msg->giveCash, PAY_SOURCE);
        else
            AnalyticsMangerShell::payForCoin(product->price, msg->giveCash, PAY_SOURCE);
    }
    if (!u->topUpData) u->topUpData = std::make_shared<UserTopUpData>();
    auto& top = *u->topUpData;
    // A zero time means this credit does not concern that field. Storing it anyway would wipe a
    // month card when the player buys plain cash.
    if (msg->monthCardTime != 0) top.lastMonthCartTime = msg->monthCardTime;
    if (msg->foreverMonthCardTime != 0) top.foreverMonthCarTime = msg->foreverMonthCardTime;
    if (msg->firstTopUpTime != 0) top.firstTopUpRecords[msg->topUpId] = msg->firstTopUpTime;
    if (u->operatingActivity) {
        u->operatingActivity->firstTopUpState = msg->firstUpState;
        u->operatingActivity->topUpCash = msg->accumulateTopUp;
        if (u->operatingActivity->cashSignInfo) u->operatingActivity->cashSignInfo->isGetRewards = msg->cashSignGetRewards;
    }
    // The new total must be in the record before updateVipLevel is asked whether the level has
    // changed.
    top.totalTopUpCash = msg->totalTopUpCash;
    auto* p = panel();
    // updateVipLevel stands left of the && on purpose of order: the level is brought up to date
    // even when no screen is open.
    if (top.updateVipLevel() && p) {
        auto vip = VipContainer::instance();
        if (auto cur = vip->readVipPrivilegeData(top.vipLevel)) {
            // At the highest level there is no further entry, and the screen gets a null next
            // page.
            auto next = vip->readVipPrivilegeData(top.vipLevel + 1);
            p->setInpourSuccess(levelPage(*cur), next ? levelPage(*next) : nullptr);
        }
    }
    // The player record is complete at this point; everything below only touches the screen.
    if (!p) return;
    setVipInfo(*p, msg->totalTopUpCash);
    // The credit may belong to another product than the last tap, or come without a tap. Only a
    // row with the same id is changed.
    if (tappedRow_ && product && tappedRow_->id == msg->topUpId) {
        auto& row = *tappedRow_;
        row.description = boughtBefore(*u, product->id) ? product->commonDescription : product->firstDescription;
        if (product->type == TopUpData::MONTH_CARD_TYPE || product->type == TopUpData::MONTH_FOREVER_COMMONCARD_TYPE)
            row.isCanBuy = false;
        else
            row.isRecommend = false;
        // Runs last, as in rowOf, so that the text of a card in use replaces the one chosen above
        // and lastDay follows from the purchase time just stored.
        applyCardState(row, *product, *u);
        p->refreshInpourData(tappedRow_);
    }
    // A higher VIP level can open a gift bag not yet bought, so the hint is worked out again.
    p->vipRightTipsVisible(topUpIsVisible());
}

void TopUpModule::onError(const std::shared_ptr<STopUpError>& msg) {
    if (!msg) return;
    // A code without a text key opens no dialog, but the platform layer is still told of the
    // failure.
    if (const char* key = STopUpError::textKeyOf(msg->code)) show(text(key));
    if (auto pm = GameMain::instance().platformManager()) pm->payResultFail(msg);
}

void TopUpModule::onPaymentEvent(const amf::Value& e, bool success) {
    // A string is taken as it is, a number as a whole number, and anything else becomes an empty
    // text.
    auto field = [&e](const char* name) {
        const auto& v = e.get(name);
        return v.isString() ? v.toString() : v.isNumber() ? std::to_string(v.toInt()) : std::string();
    };
    // A failure adds its code to the message: "Canceled" with code 3 reads "Canceled 3". A success
    // without a message shows nothing.
    show(success ? field("msg") : field("msg") + " " + field("code"));
    UIMain::instance()->hideLoading();
}

// --- VIP privilege pages and gift bags

std::vector<VipRightUiDataPtr> TopUpModule::buildVipRightList() const {
    std::vector<VipRightUiDataPtr> pages;
    auto table = VipContainer::instance()->readVipData();
    if (!table || !table->vipPrivilegeData) return pages;
    const auto* u = player();
    const int32_t level = u && u->topUpData ? u->topUpData->vipLevel : 0;
    for (const auto& [lv, d] : *table->vipPrivilegeData) {
        if (!d) continue;
        auto page = levelPage(*d);
        // A level without a gift bag keeps prices of 0 and an empty bonus list, but still gets its
        // page.
        if (d->giftBag) {
            page->giftOriginalPrice = d->giftBag->originalPrice;
            page->giftPrice = d->giftBag->nowPrice;
            if (d->giftBag->rewardList)
                for (const auto& r : *d->giftBag->rewardList)
                    if (r)
                        if (auto v = r->readUiData()) page->bonusList.push_back(v);
        }
        page->giftState = level < d->level                                         ? VipRightUiData::NOT_CAN_BUY
                          : (u && u->topUpData->buyGiftRecords.count(d->level)) ? VipRightUiData::IS_BUY
                                                                                    : VipRightUiData::CAN_BUY;
        pages.push_back(page);
    }
    return pages;
}

void TopUpModule::onClickVipRight() {
    auto* u = player();
    // The pages are built anew on each click, so their gift states follow the latest purchases and
    // level.
    if (auto* p = panel()) p->showVipRightList(buildVipRightList(), u && u->topUpData ? u->topUpData->vipLevel : 0);
}

void TopUpModule::onClickBuyGift(const VipRightUiDataPtr& page) {
    auto* u = player();
    if (!page || !u) return;
    // Cash is tested before the level, so a player short of both is told about the cash.
    if (page->giftPrice > u->cash()) return show(text("TOPUP_FAIL_NO_CASH"));
    if ((u->topUpData ? u->topUpData->vipLevel : 0) < page->level) return show(text("TOPUP_FAIL_NO_VIP_LEVEL"));
    // The reply carries no level, so the page is kept to tell onGiftBought which bag was paid for.
    giftPage_ = page;
    auto req = std::make_shared<CBuyGifgBagRequest>();
    req->level = page->level;
    NetMessageHelper::sendMsg(req, {SBuyGifgBagResponse::MSG_NUM, STopUpError::MSG_NUM});
}

void TopUpModule::onGiftBought(const std::shared_ptr<SBuyGifgBagResponse>& msg) {
    auto* u = player();
    // Taking the page out means one request settles one bag; a reply with no page waiting changes
    // nothing.
    auto page = std::exchange(giftPage_, nullptr);
    if (!msg || !u || !page) return;
    if (!u->topUpData) u->topUpData = std::make_shared<UserTopUpData>();
    // Readers test only whether the level is present, not the value stored.
    u->topUpData->buyGiftRecords[page->level] = true;
    // afterCash is the balance after the purchase and replaces the old one, unlike giveCash in
    // applyCredit, which is an amount to add.
    u->setCash(msg->afterCash, std::string(GIFT_REASON));
    MainModule::instance()->refreshTop();
    u->addRewardList(&msg->rewardList, std::string(GIFT_REASON));
    showBonus(viewsOf(msg->rewardList));
    auto* p = panel();
    if (!p) return;
    // Carries only the level and the new state. Its other fields hold defaults, not the bag's real
    // prices or rewards.
    auto bought = std::make_shared<VipRightUiData>();
    bought->level = page->level;
    bought->giftState = VipRightUiData::IS_BUY;
    p->refreshVipRightData(bought);
    p->vipRightTipsVisible(topUpIsVisible());
}

}  // namespace vt
