/*
 * Runs the shop screen between its click events, the server and the player record. A click handler
 * tests what the client already knows and then sends a request; the reply handler updates the
 * player record first and redraws the screen from it. A reset reply rebuilds the whole goods list,
 * a buy reply touches one slot. _showShopId names the shop that requests are made for, so it must
 * be set before sendReset, and _tempUiBuyData carries the clicked row from the buy click to its
 * reply. The screen is looked up again for each use and may be absent.
 */
#include "features/store/StoreModule.h"

#include <algorithm>

#include "app/base/Constant.h"
#include "app/text/StringTableManager.h"
#include "app/ui/UIMain.h"
#include "core/base/Utility.h"
#include "core/net/NetMessageHelper.h"
#include "features/store/IPanelCommonShop.h"
#include "frame/ConfirmModule.h"
#include "frame/MainModule.h"
#include "model/tables/EquipContainer.h"
#include "model/tables/StoreContainer.h"
#include "model/user/User.h"
#include "model/user/UserManager.h"
#include "platform/runtime/Clock.h"
#include "screens/getbonus/PanelCommonGetBonus.h"

namespace vt {

namespace {

constexpr int64_t DAY_MS = 86'400'000;

User* player() { return UserManager::instance().user.get(); }

// Gives null both for a null message and for one of another type, so handlers need a single test.
template <class T>
std::shared_ptr<T> as(const MessagePtr& msg) {
    return std::dynamic_pointer_cast<T>(msg);
}

std::string text(const char* key) { return StringTableManager::instance().getValue(key); }

// Null rewards and rewards without a view record are left out. The bonus panel is looked up only
// after showTop has asked for it.
void showBonus(const std::vector<DRewardInfoPtr>& rewards) {
    std::vector<RewardUiDataPtr> views;
    for (const auto& r : rewards)
        if (r)
            if (auto v = r->readUiData()) views.push_back(v);
    auto& root = UIMain::instance();
    root->showTop(PanelCommonGetBonus::ID);
    if (auto bonus = std::dynamic_pointer_cast<PanelCommonGetBonus>(root->cachedPanel(PanelCommonGetBonus::ID)))
        bonus->showGetBonus(views);
}

}  // namespace

void StoreModule::initDesignData() { StoreContainer::registerTypes(); }

// Message classes are registered by number, and so are the two slot records, whose numbers are
// written out here. DShopSlotInfo travels inside the goodsList of SShopResetResponse. Callbacks
// exist just for the S messages, since this module sends the C ones.
void StoreModule::initNetwork() {
    registerMessageClass<CShopResetRequest>(CShopResetRequest::MSG_NUM);
    registerMessageClass<CShopBuyRequest>(CShopBuyRequest::MSG_NUM);
    registerMessageClass<SShopError>(SShopError::MSG_NUM);
    registerMessageClass<SShopResetResponse>(SShopResetResponse::MSG_NUM);
    registerMessageClass<SShopBuyResponse>(SShopBuyResponse::MSG_NUM);
    registerMessageClass<DShopSlotInfo>(2022001);
    registerMessageClass<DUserShopInfo>(2022002);
    addGameNetCallback<SShopError>(&StoreModule::onShopError);
    addGameNetCallback<SShopResetResponse>(&StoreModule::onResetResponse);
    addGameNetCallback<SShopBuyResponse>(&StoreModule::onBuyResponse);
}

void StoreModule::initUICallback() {
    bindGameUI(IPanelCommonShop::EVENT_PANEL_COMMON_SHOP_CHANGE_TAB_CLICK, MessageFn(this, &StoreModule::onClickChangeShop));
    bindGameUI(IPanelCommonShop::EVENT_PANEL_COMMON_SHOP_BUY_CLICK, MessageFn(this, &StoreModule::onClickShopBuy));
    bindGameUI(IPanelCommonShop::EVENT_PANEL_COMMON_SHOP_REFRESH_GOODS_CLICK,
               MessageFn(this, &StoreModule::onClickRefreshGoods));
    bindGameUI(IPanelCommonShop::EVENT_PANEL_COMMON_SHOP_REFRESH_GOODS_ITEM_NOT_ENOUGH_CLICK,
               MessageFn(this, &StoreModule::onClickRefreshCashGoods));
}

// Null when there is no such panel or it does not implement the interface. The raw pointer does
// not own the panel, so callers fetch it again instead of storing it.
IPanelCommonShop* StoreModule::panel() const {
    auto p = UIMain::instance()->getPanel(IPanelCommonShop::ID);
    return dynamic_cast<IPanelCommonShop*>(p.get());
}

void StoreModule::showConfirmPanel(const std::string& t) const {
    if (t.empty()) return;
    Utility::debug(this, t);
    ConfirmModule::instance()->showPanel(t);
}

void StoreModule::showText(const char* key) const { showConfirmPanel(text(key)); }

// --- opening and tabs

void StoreModule::showPanel(const std::string& shopId) {
    auto table = StoreContainer::getInstance();
    // An unknown id leaves before the panel opens and before _showShopId changes, so the shop
    // shown until now stays current.
    if (!table->readShopData(shopId)) {
        Utility::debug(this, "没有该id的商店数据" + shopId);
        return;
    }
    UIMain::instance()->showPanel(IPanelCommonShop::ID, true);
    _showShopId = shopId;
    std::vector<ShopDataPtr> shops;
    for (const auto& [id, s] : table->shopMap)
        if (s) shops.push_back(s);
    // Shops with equal uiPos keep their order from shopMap, because the sort is stable.
    std::stable_sort(shops.begin(), shops.end(), [](const ShopDataPtr& a, const ShopDataPtr& b) { return a->uiPos < b->uiPos; });
    // Without a player the level counts as 0, which enables just the shops whose openLevel is 0 or
    // less.
    const int32_t level = player() ? player()->level : 0;
    std::vector<CommonShopTabUiDataPtr> tabs;
    for (const auto& s : shops) {
        // A closed activity shop gets no tab at all, while a shop above the player's level keeps
        // its tab, disabled.
        if (!checkActivityStoreOpen(s->id)) continue;
        auto tab = std::make_shared<CommonShopTabUiData>();
        tab->id = s->id;
        tab->name = s->name;
        tab->isEnabled = s->openLevel <= level;
        tab->isSelected = tab->id == shopId;
        tabs.push_back(tab);
    }
    if (auto* p = panel()) p->setShopTab(tabs);
    // Draws what the player record already holds, so known goods appear before the server answers.
    updateShopContentView(shopId);
    // The null message skips the tab test and goes straight to requesting the goods of
    // _showShopId, set above.
    onClickChangeShop(nullptr);
}

// Only shops of the activity type can be closed. An id missing from the table also answers true,
// so callers test for the shop itself separately.
bool StoreModule::checkActivityStoreOpen(const std::string& shopId) const {
    auto shop = StoreContainer::getInstance()->readShopData(shopId);
    if (!shop || shop->type != ShopData::SHOP_TYPE_ACTIVITY) return true;
    return StoreFeatureLink::get().activityStoreOpen(shopId);
}

void StoreModule::onClickChangeShop(const MessagePtr& msg) {
    // Choosing the tab already shown sends nothing. A message that is not a tab event keeps
    // _showShopId and fetches that shop again.
    if (auto e = as<CommonShopTabEvent>(msg)) {
        if (!e->tabData || e->tabData->id == _showShopId) return;
        _showShopId = e->tabData->id;
    }
    sendReset(true);
}

// One request serves two uses: true for the plain fetch on opening or changing tabs, false for a
// paid refresh. The goods change on screen only when onResetResponse arrives.
void StoreModule::sendReset(bool isFree) {
    auto req = std::make_shared<CShopResetRequest>();
    req->shopId = _showShopId;
    req->isFree = isFree;
    NetMessageHelper::sendMsg(req, {SShopError::MSG_NUM, SShopResetResponse::MSG_NUM});
}

// --- showing a shop

void StoreModule::updateShopContentView(const std::string& shopId, int32_t newSlots) {
    auto* u = player();
    auto state = u ? u->readUserShopData(shopId) : nullptr;
    auto table = StoreContainer::getInstance();
    auto shop = table->readShopData(shopId);
    // A shop the player has not fetched yet has no state, so nothing is drawn until
    // onResetResponse creates the state and calls here again.
    if (!state || !shop) return;
    auto policy = table->readRefreshPolicy(shop->refreshPolicyId);
    auto* p = panel();
    if (p) {
        // A maximum of 0 means the shop cannot be refreshed by hand, so the controls are hidden.
        // The value -1, which onClickRefreshGoods reads as no limit, passes this test and shows
        // them.
        if (!policy || policy->refreshMaxTimes == 0) {
            p->shopRefreshIsVisible(false);
        } else {
            p->shopRefreshIsVisible(true);
            if (policy->consumeItemData)
                if (auto item = policy->consumeItemData->readUiData()) p->shopRefreshCash(item);
        }
    }
    cd_.reset();
    setTimesAndCD(shopId);
    updateUIGoodsList(*state, *shop, newSlots);
}

void StoreModule::updateUIGoodsList(const UserShopData& state, const ShopData& shop, int32_t newSlots) {
    auto* u = player();
    auto cond = shop.getLibraryCondition(u ? u->level : 0);
    const std::string shopId = shop.id;
    std::vector<CommonShopGoodsUiDataPtr> rows;
    // The level's condition limits how many stored slots are shown: with shopslotLength 6 and 8
    // stored slots n is 6, with 4 stored slots it is 4. A negative length is raised to 0 before
    // the cast, which would otherwise turn it into a huge unsigned number. No condition gives no
    // rows.
    const size_t n = cond ? std::min<size_t>(static_cast<size_t>(std::max(cond->shopslotLength, 0)), state.dataList.size()) : 0;
    auto table = StoreContainer::getInstance();
    for (size_t i = 0; i < n; ++i) {
        const ShopSlotData& slot = state.dataList[i];
        if (slot.goodsId.empty()) {
            Utility::error(this, "商品id为:" + shopId + "  栏位 " + std::to_string(i) + "上没有商品");
            continue;
        }
        auto goods = table->readCommodityData(slot.goodsId);
        if (!goods) {
            Utility::error(this, "没有对应的商品数据: " + slot.goodsId);
            continue;
        }
        auto row = std::make_shared<CommonShopGoodsUiData>();
        if (auto price = goods->readBuyConsumption()) row->consumeData = price->readUiData();
        row->goods = goods->readUiData();
        // The row must carry the commodity id, because onClickShopBuy reads it back from goods->id
        // for its table lookup and its request.
        if (row->goods) row->goods->id = slot.goodsId;
        row->buyTimes = slot.remainBuyTimes;
        // Slots are counted from zero: newSlots 2 marks slots 0 and 1. The default of 0 marks
        // none, as when the shop is redrawn from the stored record.
        row->isNew = static_cast<int32_t>(i) < newSlots;
        rows.push_back(row);
    }
    if (auto* p = panel()) p->setShopGoods(rows, _showShopId);
}

// --- purchase

void StoreModule::onClickShopBuy(const MessagePtr& msg) {
    auto e = as<CommonShopGoodsEvent>(msg);
    auto* u = player();
    if (!e || !e->goodsData || !e->goodsData->goods || !u) return;
    if (!checkActivityStoreOpen(_showShopId)) return showText("STORE_ACTIVITY_NO_OPEN");
    _tempUiBuyData = e->goodsData;
    auto goods = StoreContainer::getInstance()->readCommodityData(e->goodsData->goods->id);
    // These tests only spare a request that would be refused. Goods missing from the table skip
    // them, and the request still goes to the server.
    if (goods) {
        // Each price is tested on its own against the matching balance. Prices in other kinds of
        // item are not tested here; the server refuses those with its own error code.
        for (const auto& price : goods->buyConsumptionList) {
            if (!price) continue;
            if (price->type == Constant::ITEM_TYPE_CURRENCY_CASH && price->amountMax > u->cash())
                return showText("STORE_CASH_NO_ENOUGH");
            if (price->type == Constant::ITEM_TYPE_CURRENCY_MONEY && price->amountMax > u->money())
                return showText("STORE_MONEY_NO_ENOUGH");
        }
        if (goods->type == Constant::ITEM_TYPE_TRINKET) {
            auto equips = EquipContainer::instance();
            if (auto trinket = equips->readTrinketData(goods->rewardDataID)) {
                // Without loaded options the maximum is 0, and since an owned count is at least 0,
                // every trinket purchase is then refused. The test uses >= because the purchase
                // adds one more: with a maximum of 50, owning 49 passes and owning 50 does not.
                const int32_t max = equips->options ? equips->options->trinketMaxAmount : 0;
                if (static_cast<int64_t>(u->readTrinkets(trinket->type).size()) >= max)
                    return showText("STORE_TRINKET_MAX");
            }
        }
    }
    auto req = std::make_shared<CShopBuyRequest>();
    req->shopId = _showShopId;
    req->uiPos = e->index;
    req->goodsId = e->goodsData->goods->id;
    NetMessageHelper::sendMsg(req, {SShopError::MSG_NUM, SShopBuyResponse::MSG_NUM});
}

void StoreModule::onBuyResponse(const std::shared_ptr<SShopBuyResponse>& msg) {
    auto* u = player();
    if (!msg || !u) return;
    // What was paid leaves the player record and the rewards enter it before any amount is read
    // below, so curAmount shows the balance after the purchase.
    u->consumeList(msg->removeList, std::string(REASON));
    for (const auto& r : msg->goodsInfo)
        if (r) u->addReward(*r, std::string(REASON));
    auto& link = StoreFeatureLink::get();
    // An empty shop id is ruled out first, so it cannot match a link that reports an empty tower
    // shop id.
    if (!msg->shopId.empty() && msg->shopId == link.towerStoreId()) link.refreshTowerTop();
    // The bought slot loses one buy; an unlimited one (negative) and a sold-out one stay.
    if (auto state = u->readUserShopData(msg->shopId);
        state && msg->uiPos >= 0 && static_cast<size_t>(msg->uiPos) < state->dataList.size()) {
        // The range test before this cast matters: a negative uiPos would become a huge index. The
        // slot is a reference, so the lower count stays in the player record for the next redraw.
        auto& slot = state->dataList[static_cast<size_t>(msg->uiPos)];
        if (slot.remainBuyTimes > 0) slot.remainBuyTimes -= 1;
        if (_tempUiBuyData) {
            // The row record is brought up to date from the slot and the player record, then
            // handed back to the screen. A count going from 1 to 0 makes soldOut() true.
            _tempUiBuyData->buyTimes = slot.remainBuyTimes;
            auto goods = _tempUiBuyData->goods ? StoreContainer::getInstance()->readCommodityData(_tempUiBuyData->goods->id) : nullptr;
            if (auto price = goods ? goods->readBuyConsumption() : nullptr; price && _tempUiBuyData->consumeData)
                _tempUiBuyData->consumeData->curAmount = u->readMaterialAmount(*price);
            _tempUiBuyData->isNew = false;
            if (auto* p = panel()) p->refreshGoods(_tempUiBuyData, msg->uiPos);
        }
    }
    showBonus(msg->goodsInfo);
    MainModule::instance()->refreshTop();
}

// --- refreshes

bool StoreModule::ownsRefreshItems(const RefreshPolicy& policy) {
    // A policy without a refresh item answers false, which sends the callers on to the currency
    // test.
    auto* u = player();
    if (!policy.consumeItemData || !u) return false;
    return u->readMaterialAmount(*policy.consumeItemData) >= policy.consumeItemData->amountMax;
}

// Shows the matching notice itself when it answers false, so callers simply return. A price equal
// to the balance is enough, and any type other than cash or money is refused.
bool StoreModule::consumeIsEnough(int32_t type, int64_t price) const {
    auto* u = player();
    const double cash = u ? u->cash() : 0, money = u ? u->money() : 0;
    if (type == Constant::ITEM_TYPE_CURRENCY_CASH) {
        if (cash < static_cast<double>(price)) return showText("STORE_CASH_NO_ENOUGH"), false;
    } else if (type == Constant::ITEM_TYPE_CURRENCY_MONEY) {
        if (money < static_cast<double>(price)) return showText("STORE_MONEY_NO_ENOUGH"), false;
    } else {
        return showConfirmPanel(UNKNOWN_CURRENCY), false;
    }
    return true;
}

void StoreModule::onClickRefreshGoods(const MessagePtr&) {
    auto* u = player();
    auto table = StoreContainer::getInstance();
    auto state = u ? u->readUserShopData(_showShopId) : nullptr;
    auto shop = table->readShopData(_showShopId);
    auto policy = shop ? table->readRefreshPolicy(shop->refreshPolicyId) : nullptr;
    if (!state || !shop || !policy) return;
    if (!checkActivityStoreOpen(_showShopId)) return showText("STORE_ACTIVITY_NO_OPEN");
    // With a maximum of 3, counts 0 to 2 pass and 3 is refused; -1 switches the limit off.
    if (policy->refreshMaxTimes != -1 && state->shopResetTimes >= policy->refreshMaxTimes)
        return showText("STORE_REMAINTIMES_NO_ENOUGH");
    // Order matters: holding the refresh item ends the test at once, so the player sees no notice
    // about missing currency. refreshPrice takes the number of refreshes already made.
    if (!ownsRefreshItems(*policy) &&
        !consumeIsEnough(policy->consumetype, policy->refreshPrice(state->shopResetTimes)))
        return;
    sendReset(false);
}

void StoreModule::onClickRefreshCashGoods(const MessagePtr&) {
    auto* u = player();
    auto table = StoreContainer::getInstance();
    auto state = u ? u->readUserShopData(_showShopId) : nullptr;
    auto shop = table->readShopData(_showShopId);
    auto policy = shop ? table->readRefreshPolicy(shop->refreshPolicyId) : nullptr;
    // A state exists only if there is a player, so u needs no test of its own from here on.
    if (!state || !shop || !policy) return;
    // Stays 0 when the player holds the refresh item, and the confirm then shows a cost of 0.
    int64_t price = 0;
    if (!ownsRefreshItems(*policy)) {
        price = policy->refreshPrice(state->shopResetTimes);
        if (!consumeIsEnough(policy->consumetype, price)) return;
    }
    auto cost = std::make_shared<RewardUiData>();
    cost->type = Constant::ITEM_TYPE_CURRENCY_CASH;
    cost->designAmount = static_cast<double>(price);
    cost->curAmount = u->cash();
    // The module is replaced at logout while the confirm may still hold its callback. The weak
    // pointer lets a late press do nothing instead of reaching a destroyed module.
    std::weak_ptr<StoreModule> weak = weak_from_this();
    ConfirmModule::instance()->showConsumeConfirm(text("STORE_CONSUME_NO_ENOUGH"), nullptr, {cost},
                                                  ConfirmModule::ConfirmFn([weak](const amf::Value&) {
                                                      if (auto self = weak.lock()) self->sendReset(false);
                                                  }),
                                                  ConfirmModule::ConfirmFn([](const amf::Value&) {}));
}

void StoreModule::onResetResponse(const std::shared_ptr<SShopResetResponse>& msg) {
    auto* u = player();
    if (!msg || !u) return;
    auto state = u->readUserShopData(msg->shopId);
    // The first answer for a shop creates its record; later ones reuse it.
    if (!state) {
        state = std::make_shared<UserShopData>();
        state->shopId = msg->shopId;
        u->addUserShopData(state);
    }
    state->lastFreeResetTime = msg->lastFreeResetTime;
    state->shopResetTimes = msg->shopResetTimes;
    // The reply carries the full list, so the old slots are dropped, not merged. Null entries are
    // skipped, which moves the following slots up.
    state->dataList.clear();
    for (const auto& s : msg->goodsList)
        if (s) state->dataList.emplace_back().initByMsg(*s);
    if (msg->isBuyReset) showText("STORE_COMMODITY_CHANGE");
    // Runs before the balance is set below, so the server's remaining amount has the last word.
    if (msg->rewardInfo) u->consume(*msg->rewardInfo, std::string(REASON_RESET));
    auto table = StoreContainer::getInstance();
    auto shop = table->readShopData(msg->shopId);
    auto policy = shop ? table->readRefreshPolicy(shop->refreshPolicyId) : nullptr;
    // remainNumber does not say which currency it counts; the shop's policy decides that. A shop
    // without a policy leaves both balances alone.
    if (policy) {
        // Cash is set as an int32_t, and converting a double outside that range is undefined. The
        // clamp to 0 and 2,000,000,000 stays below the limit of 2,147,483,647.
        if (policy->consumetype == Constant::ITEM_TYPE_CURRENCY_CASH)
            u->setCash(static_cast<int32_t>(std::clamp(msg->remainNumber, 0.0, 2e9)), std::string(REASON_RESET));
        else if (policy->consumetype == Constant::ITEM_TYPE_CURRENCY_MONEY)
            u->setMoney(msg->remainNumber);
        else
            showConfirmPanel(UNKNOWN_CURRENCY);
    }
    // Comes after the record is complete, since the redraw reads slots, refresh count and balances
    // from the player.
    updateShopContentView(msg->shopId, msg->updateCount);
    MainModule::instance()->refreshTop();
}

void StoreModule::onShopError(const std::shared_ptr<SShopError>& msg) {
    if (!msg) return;
    switch (msg->code) {
        case SShopError::ERROR_TYPE_MONEY_NOT_ENOUGH: return showText("STORE_MONEY_NO_ENOUGH");
        case SShopError::ERROR_TYPE_CASH_NOT_ENOUGH: return showText("STORE_CASH_NO_ENOUGH");
        case SShopError::ERROR_TYPE_NO_REMAIN_TIMES: return showText("STORE_REMAINTIMES_NO_ENOUGH");
        // The one code that shows no notice: it brings the server's refresh count, which replaces
        // the stored one before the shop is redrawn.
        case SShopError::ERROR_TYPE_NO_TIME: {
            auto* u = player();
            if (auto state = u ? u->readUserShopData(_showShopId) : nullptr) {
                state->shopResetTimes = msg->shopResetTimes;
                updateShopContentView(_showShopId);
            }
            return;
        }
        case SShopError::ERROR_REPEAT_BUY: return showText("STORE_REPEAT_BUY_ERROR");
        case SShopError::ERROR_NO_OPEN: return showText("STORE_ACTIVITY_NO_OPEN");
        case SShopError::ERROR_NO_LIBRARY: return showText("STORE_NO_LIBRARY");
        case SShopError::ERROR_TYPE_ITEM_NOT_ENOUGH: return showText("STORE_NO_ITEM");
        case SShopError::ERROR_TRINKET_MAX: return showText("STORE_TRINKET_MAX");
        case SShopError::ERROR_CONSUME_UNKNOWN: return showText("STORE_CONSUME_UNKNOWN_ERROR");
        default: return showText("UNKNOWN_ERROR");
    }
}

// --- countdown

std::optional<int64_t> StoreModule::remainCD(const RefreshPolicy& policy, int64_t nowMs) {
    const auto day = runtime::Calendar::local(nowMs);
    // Keeps the first listed time of today as the fallback for tomorrow. The search takes the
    // first time not yet past, so refreshTime has to be listed in ascending order.
    std::optional<int64_t> first;
    for (const auto& t : policy.refreshTime) {
        if (!t) continue;
        const int64_t at = runtime::Calendar::fromLocal(day.year, day.month, day.day, t->hour, t->minite);
        if (!first) first = at;
        if (at >= nowMs) return at - nowMs;
    }
    if (!first) return std::nullopt;
    // All of today's times are past, so the first one is moved on by a day. With times 9:00 and
    // 21:00, at 20:00 the loop returns 1 hour; at 22:00 this gives 9 + 24 - 22 = 11 hours.
    return *first + DAY_MS - nowMs;
}

std::optional<int64_t> StoreModule::getRemainCD(const std::string& shopId) {
    auto table = StoreContainer::getInstance();
    auto shop = table->readShopData(shopId);
    auto policy = shop ? table->readRefreshPolicy(shop->refreshPolicyId) : nullptr;
    // An unknown shop and a shop without a policy both give no value, like a policy without times.
    if (!policy) return std::nullopt;
    return remainCD(*policy, runtime::Clock::deviceMs());
}

// Whole units are cut off, not rounded. 3,723,000 ms gives h = 1, then 62 % 60 = 2 minutes and
// 3,000 / 1000 = 3 seconds; 59,999 ms gives 59 seconds. Leading units of zero are left out, inner
// zeros are kept.
std::string StoreModule::getCDTime(int64_t ms) {
    if (ms <= 0) return "";
    const int64_t h = ms / 3'600'000;
    if (h > 0)
        return std::to_string(h) + text("COMMON_HOUR") + std::to_string((ms / 60'000) % 60) + text("COMMON_MINUTE") +
               std::to_string((ms % 60'000) / 1000) + text("COMMON_SECOND");
    const int64_t m = ms / 60'000;
    if (m > 0) return std::to_string(m) + text("COMMON_MINUTE") + std::to_string((ms / 1000) % 60) + text("COMMON_SECOND");
    if (ms >= 1000) return std::to_string((ms / 1000) % 60) + text("COMMON_SECOND");
    return "";
}

void StoreModule::setTimesAndCD(const std::string& shopId) {
    const auto remain = getRemainCD(shopId);
    // No value becomes 0, for which getCDTime returns an empty string, so the screen shows no
    // time.
    if (auto* p = panel()) p->shopRefreshTime(getCDTime(remain.value_or(0)));
    auto ctx = amf::makeObject();
    ctx->set("remainCD", amf::Value(static_cast<double>(remain.value_or(0))));
    // The tick reads the shop id from this context, so the countdown stays with the shop it was
    // started for.
    ctx->set("shopId", amf::Value(shopId));
    auto entry = std::make_shared<GlobalTimerStruct>();
    entry->interval = CD_INTERVAL;
    entry->bLoop = true;
    entry->byRealTime = true;
    entry->keepAvgTime = false;
    entry->context = amf::Value(ctx);
    // Assigning the new handle replaces the previous countdown, so cd_ holds one entry at a time.
    cd_ = GlobalTimer::instance().addOwnedCallback(TimerFn(this, &StoreModule::updateUIcdTime), entry);
}

void StoreModule::updateUIcdTime(const amf::Value& context) {
    const std::string shopId = context.get("shopId").toString("");
    // The time left is worked out from the clock on each tick, not counted down, so late or missed
    // ticks add no error.
    const int64_t remain = getRemainCD(shopId).value_or(0);
    auto* p = panel();
    if (remain > 0) {
        if (p) p->shopRefreshTime(getCDTime(remain));
        return;
    }
    // Removed at the end of this tick: dropping the handle inside its own call is what the scheduler allows.
    cd_.reset();
    if (p) p->shopRefreshTime(text("STORE_REFRESH_ALREADY"));
}

}  // namespace vt
