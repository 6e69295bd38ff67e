/*
 * Runs the shop between the panel, the player record and the server. Opening the panel draws the
 * slots already held and asks for a free refresh; clicks arrive as panel events, are checked
 * against the player's balance and go out as requests. Replies are written to the player record
 * first, and the panel is then redrawn or its card marked from there. A card's index, its place in
 * dataList and the uiPos of a purchase are one and the same number, so the slots must keep their
 * order.
 */
#include "features/mysteryshop/MysteryShopModule.h"

#include "app/ui/UIMain.h"
#include "core/base/Utility.h"
#include "core/net/TCPLink.h"
#include "features/mysteryshop/ui/PanelMysteryShop.h"
#include "frame/ConfirmModule.h"
#include "frame/MainModule.h"
#include "model/tables/EquipContainer.h"
#include "model/tables/HeroContainer.h"
#include "model/tables/ItemContainer.h"
#include "model/user/User.h"
#include "model/user/UserManager.h"
#include "platform/runtime/Clock.h"

namespace vt {

namespace {

// Null while no user is loaded. Callers test it before use, and the pointer is borrowed from the
// UserManager.
User* player() { return UserManager::instance().user.get(); }

// Picks the icon stored under key "2"; a missing map or key gives an empty name, not an error.
std::string icon2(const std::optional<std::map<std::string, std::string>>& icons) {
    if (!icons) return "";
    auto it = icons->find("2");
    return it == icons->end() ? "" : it->second;
}

void send(const NetMessagePtr& msg) { TCPLink::shared().sendMsg(msg); }

}  // namespace

void MysteryShopModule::initDesignData() { MysteryShopContainer::registerTypes(); }

void MysteryShopModule::initNetwork() {
    registerMysteryShopMessages();
    addGameNetCallback<SMShopError>(&MysteryShopModule::onMysteryShopError);
    addGameNetCallback<SMShopResetResponse>(&MysteryShopModule::onResetResponse);
    addGameNetCallback<SMShopBuyResponse>(&MysteryShopModule::onBuyResponse);
}

void MysteryShopModule::initUICallback() {
    // The link is looked up at the moment of the click, so one installed after this binding still
    // takes effect.
    bindGameUI(PanelMysteryShop::EVENT_LOTTERY_CLICK,
               MessageFn([](const MessagePtr&) { MysteryShopFeatureLink::get().showLottery(); }));
    bindGameUI(PanelMysteryShop::EVENT_REFRESH_CLICK, MessageFn([this](const MessagePtr&) { onClickMysteryShopRefresh(); }));
    bindGameUI(PanelMysteryShop::EVENT_BUY_CLICK, MessageFn([this](const MessagePtr& m) {
                   // An event of another type is ignored, since only MysteryShopEvent carries the
                   // goods and their index.
                   if (auto e = std::dynamic_pointer_cast<MysteryShopEvent>(m)) onClickMysteryShopBuy(e->goodsData, e->index);
               }));
}

// Null when there is no such panel, which is why replies can arrive with the screen absent: the
// record is updated and the drawing skipped. Callers fetch the pointer afresh and do not store it.
PanelMysteryShop* MysteryShopModule::panel() const {
    return dynamic_cast<PanelMysteryShop*>(UIMain::instance()->getPanel(PanelMysteryShop::ID).get());
}

void MysteryShopModule::say(const std::string& text) const {
    Utility::debug(this, text);
    if (!text.empty()) ConfirmModule::instance()->showPanel(text);
}

// The hour is not padded: at 08:20 the text is "9:00", at 14:59 it is "15:00".
std::string MysteryShopModule::nextFreeTimeText() {
    const auto now = runtime::Calendar::local(runtime::Clock::deviceMs());
    return std::to_string(now.hours + 1) + ":00";
}

std::string MysteryShopModule::refreshPriceText() const {
    const auto* u = player();
    // Without a user the lookup runs as if no refreshes were left.
    auto price = MysteryShopContainer::instance()->refreshPrice(u ? u->mysteryShopData->shopCashResetTimes : 0);
    return price ? std::to_string(*price) : "";
}

// Makes one card for each slot, even when the table has no row for its goods. Skipping such a slot
// would shift the later cards, and a purchase would then name the wrong position. A card without a
// row keeps its default price, coin and empty name.
std::vector<MysteryGoodsUiDataPtr> MysteryShopModule::buildGoodsList() const {
    std::vector<MysteryGoodsUiDataPtr> out;
    const auto* u = player();
    if (!u) return out;
    auto table = MysteryShopContainer::instance();
    for (const auto& slot : u->mysteryShopData->dataList) {
        auto g = std::make_shared<MysteryGoodsUiData>();
        g->id = slot.goodsId;
        g->isSlod = slot.purchased;
        if (auto d = table->readMysteryShopData(slot.goodsId)) {
            g->coin = d->readConsumeUIType();
            g->goodsPrice = d->readConsumeValue();
            g->type = d->type;
            g->curAmount = d->amount;
            // The type decides which table supplies the name and icon. An id missing from that
            // table leaves both empty, and an unknown type is logged, but the card is added either
            // way.
            switch (d->type) {
                case 501:
                    if (auto e = EquipContainer::instance()->readEquipData(d->id)) g->name = e->name, g->smallResID = icon2(e->icons);
                    break;
                case 400:
                    if (auto h = HeroContainer::instance()->readHeroData(d->id))
                        if (auto q = h->readQualityData(1)) g->name = q->name, g->smallResID = icon2(q->icons);
                    break;
                case 502:
                    if (auto t = EquipContainer::instance()->readTrinketData(d->id)) g->name = t->name, g->smallResID = icon2(t->icons);
                    break;
                case 601:
                    if (auto i = ItemContainer::instance()->readItemNormalData(d->id)) g->name = i->name, g->smallResID = icon2(i->icons);
                    break;
                default: Utility::debug(this, "商品刷新的类型未知"); break;
            }
        }
        out.push_back(g);
    }
    return out;
}

void MysteryShopModule::showPanel() {
    UIMain::instance()->showPanel(PanelMysteryShop::ID, true);
    // Filled at once from the slots held, so the screen need not wait for the reply;
    // onResetResponse fills it again when the server answers.
    if (auto* p = panel()) {
        p->mysteryShopRefreshCash(refreshPriceText());
        p->mysteryShopRefreshTime(nextFreeTimeText());
        p->setMysteryShopGoods(buildGoodsList());
    }
    auto req = std::make_shared<CMShopResetRequest>();
    req->isFree = true;
    send(req);
}

void MysteryShopModule::onClickMysteryShopRefresh() {
    const auto* u = player();
    if (!u) return;
    auto price = MysteryShopContainer::instance()->refreshPrice(u->mysteryShopData->shopCashResetTimes);
    // Stops the request only when a price is known and exceeds the cash. Past the end of the price
    // table the request still goes out and the server decides.
    if (price && u->cash() < *price) return say("元宝不足,无法刷新");
    auto req = std::make_shared<CMShopResetRequest>();
    req->isFree = false;
    send(req);
}

void MysteryShopModule::onClickMysteryShopBuy(const MysteryGoodsUiDataPtr& goods, int32_t index) {
    const auto* u = player();
    if (!goods || !u) return;
    // The row is read again by id, so the check rests on the table and not on the figures shown on
    // the card.
    auto d = MysteryShopContainer::instance()->readMysteryShopData(goods->id);
    if (!d) return;
    // The cost is amount times unit price: 10 pieces at 50 need 500. The product is taken in 64
    // bits because two large int32 values can exceed the int32 range. Just one of the two checks
    // can apply, as a row with a money price counts as a money purchase.
    if (d->readConsumeType() == MysteryShopData::CONSUME_TYPE_CASH && u->cash() < int64_t{d->amount} * d->priceCash)
        return say("元宝不够啦");
    if (d->readConsumeType() == MysteryShopData::CONSUME_TYPE_MONEY && u->money() < double(d->amount) * d->priceMoney)
        return say("金币不够啦");
    auto req = std::make_shared<CMShopBuyRequest>();
    req->uiPos = index;
    req->goodsId = d->id;
    send(req);
}

void MysteryShopModule::onResetResponse(const std::shared_ptr<SMShopResetResponse>& msg) {
    auto* u = player();
    if (!msg || !u) return;
    auto& shop = *u->mysteryShopData;
    shop.lastFreeResetTime = msg->lastFreeResetTime;
    // Stored before the panel is touched, because refreshPriceText below reads this count from the
    // record.
    shop.shopCashResetTimes = msg->shopCashResetTimes;
    // The reply replaces the whole list. Null entries are left out, and an empty reply leaves the
    // shop without cards.
    shop.dataList.clear();
    for (const auto& s : msg->goodsList)
        if (s) shop.dataList.push_back({s->goodsId, s->purchased, s->uiPos});
    if (auto* p = panel()) {
        p->mysteryShopRefreshCash(refreshPriceText());
        p->mysteryShopRefreshTime(nextFreeTimeText());
        p->setMysteryShopGoods(buildGoodsList());
        for (const auto& s : shop.dataList)
            if (s.purchased) p->goodsIsSlod(s.uiPos);
    }
    if (msg->isBuyReset) say("商品有变化,请重新购买");
    u->setCash(msg->cash, std::string(RESET_REASON));
    MainModule::instance()->refreshTop();
}

void MysteryShopModule::onBuyResponse(const std::shared_ptr<SMShopBuyResponse>& msg) {
    auto* u = player();
    if (!msg || !u) return;
    auto& slots = u->mysteryShopData->dataList;
    // A position outside the list marks nothing, while the reward and balances below are still
    // applied.
    if (msg->uiPos >= 0 && static_cast<size_t>(msg->uiPos) < slots.size()) slots[static_cast<size_t>(msg->uiPos)].purchased = true;
    if (msg->goodsInfo) u->addReward(*msg->goodsInfo, std::string(BUY_REASON));
    // The totals from the reply are set after the reward is added, so the server's figures are the
    // ones that stand.
    u->setCash(msg->cash, std::string(BUY_REASON));
    u->setMoney(msg->money);
    MainModule::instance()->refreshTop();
    if (auto* p = panel()) p->goodsIsSlod(msg->uiPos);
}

void MysteryShopModule::onMysteryShopError(const std::shared_ptr<SMShopError>& msg) {
    if (!msg) return;
    // The code is logged here because its text may be empty or the same for several unknown codes.
    Utility::debug(this, "神秘商店错误 " + std::to_string(msg->code));
    say(SMShopError::textOf(msg->code));
}

}  // namespace vt
