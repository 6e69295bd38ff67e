// The shop requests (group 1022): the fetch, the free renewal at the shop's refresh moments, the paid refresh
// and the purchase, decided on the stored player from the shop table. Every refusal is the shop error 1022002
// and charges nothing.
//
// Goods come from the libraries of the shop's first library condition that the player's level meets: a library
// id names the commodities whose ids begin with it and "_" (library "lib_a" holds "lib_a_1", "lib_a_2"), slot i
// draws from library i modulo the list, and a slot's buys left start at the commodity's canBuyTimes (negative:
// no limit).
#include <algorithm>

#include "HandlerTable.h"
#include "StageFights.h"
#include "ZoneServer.h"
#include "core/base/Module.h"
#include "features/activity/OperatingActivityContainer.h"
#include "features/store/StoreMessages.h"
#include "model/tables/StoreContainer.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Random.h"

namespace vt::zone {

namespace {

using Err = SShopError;
constexpr int64_t DAY_MS = 86'400'000;

// Finds the player's stored record of one shop by its id. With make set, a missing list and a
// missing record are both created, so the result is not null; without it, either gap gives null.
// The pointer returned is the one held in the list, so changes made through it are changes to the
// stored player.
std::shared_ptr<DUserShopInfo> stateOf(DUserInfo& u, const std::string& shopId, bool make) {
    if (!u.shopInfoList) {
        if (!make) return nullptr;
        u.shopInfoList.emplace();
    }
    for (const auto& s : *u.shopInfoList)
        if (s && s->shopId == shopId) return s;
    if (!make) return nullptr;
    // Only the id is set here. The goods come later from renewIfDue, which treats an empty goods
    // list as due.
    auto s = std::make_shared<DUserShopInfo>();
    s->shopId = shopId;
    u.shopInfoList->push_back(s);
    return s;
}

// The latest refresh moment of the policy at or before now (yesterday's last one before today's first); none
// without refresh times.
std::optional<int64_t> lastRefreshMoment(const RefreshPolicy* policy, int64_t now) {
    if (!policy || policy->refreshTime.empty()) return std::nullopt;
    const auto day = runtime::Calendar::local(now);
    std::optional<int64_t> best;
    for (const auto& t : policy->refreshTime) {
        if (!t) continue;
        // Each time is placed on today's local date first, and one still ahead is moved back a
        // day. With times 05:00 and 18:00, a request at 12:00 compares today's 05:00 with
        // yesterday's 18:00 and gets today's 05:00; at 03:00 both fall on yesterday and 18:00
        // wins.
        int64_t at = runtime::Calendar::fromLocal(day.year, day.month, day.day, t->hour, t->minite);
        if (at > now) at -= DAY_MS;
        if (!best || at > *best) best = at;
    }
    return best;
}

// Compares calendar dates, not elapsed time: 23:59 and 00:01 are two minutes apart but on
// different days.
bool sameLocalDay(int64_t a, int64_t b) {
    const auto x = runtime::Calendar::local(a), y = runtime::Calendar::local(b);
    return x.year == y.year && x.month == y.month && x.day == y.day;
}

std::vector<CommodityDataPtr> library(const StoreContainer& table, const std::string& libraryId) {
    std::vector<CommodityDataPtr> out;
    // The underscore keeps library "lib_a" from also taking the goods of "lib_ab". An id that
    // matches nothing gives an empty list, which renew treats as a failure.
    const std::string prefix = libraryId + "_";
    for (const auto& [id, c] : table.commodityMap)
        if (c && id.compare(0, prefix.size(), prefix) == 0) out.push_back(c);
    return out;
}

// New goods in every slot; false when the player's level has no library condition or a library is empty.
bool renew(const StoreContainer& table, const ShopData& shop, int32_t level, DUserShopInfo& state) {
    auto cond = shop.getLibraryCondition(level);
    // The test for an empty list also protects the modulo below from a division by zero.
    if (!cond || cond->libraryIdList.empty()) return false;
    // The slots are gathered apart from the state and moved in only when all are filled, so a
    // failure halfway leaves the old goods in place.
    std::vector<std::shared_ptr<DShopSlotInfo>> slots;
    for (int32_t i = 0; i < cond->shopslotLength; ++i) {
        // With three libraries and five slots, slots 0 to 2 draw from libraries 0 to 2, and slots
        // 3 and 4 from libraries 0 and 1 again.
        auto pool = library(table, cond->libraryIdList[static_cast<size_t>(i) % cond->libraryIdList.size()]);
        if (pool.empty()) return false;
        // The random number is scaled to the pool and cut to an index: 0.62 in a pool of four
        // gives 2.48, so entry 2. The minimum keeps the index inside the pool. Slots are drawn
        // independently, so two of them can show the same commodity.
        const auto pick = std::min(pool.size() - 1, static_cast<size_t>(runtime::Random::next() * double(pool.size())));
        auto slot = std::make_shared<DShopSlotInfo>();
        slot->goodsId = pool[pick]->id;
        // The count is copied into the slot, so a purchase lowers this player's count and leaves
        // the shared table as it is.
        slot->remainButTimes = pool[pick]->canBuyTimes;
        slot->uiPos = i;
        slots.push_back(slot);
    }
    state.dataList = std::move(slots);
    return true;
}

// The balance a reply shows for a currency type; a type other than 200 (cash) and 100 (money)
// shows 0.
double amountOf(const DUserInfo& u, int32_t type) {
    if (type == 200) return u.cash;
    if (type == 100) return u.money;
    return 0;
}

// How much the player holds of what a price asks for. Types 200 and 100 are read from the
// balances, other types from the materials, grouped by the type as text and then by item id.
int64_t owned(DUserInfo& u, const RewardData& r) {
    if (r.type == 200) return u.cash;
    if (r.type == 100) return static_cast<int64_t>(u.money);
    // The index operator adds an empty group when the player has none of this type, so the player
    // cannot be const here.
    auto& m = u.materials[std::to_string(r.type)];
    auto it = m.find(r.rewardDataID);
    return it == m.end() ? 0 : it->second;
}

// Takes n of an item and removes the entry once nothing is left, so 5 minus 5 leaves no zero
// behind. It does not test for a shortage: callers compare with owned first. A missing entry is
// ignored.
void spendItem(DUserInfo& u, const RewardData& r, int64_t n) {
    auto& m = u.materials[std::to_string(r.type)];
    auto it = m.find(r.rewardDataID);
    if (it == m.end()) return;
    it->second -= static_cast<int32_t>(n);
    if (it->second <= 0) m.erase(it);
}

// What one request needs from the shop table. The shop is null for an unknown id; the policy is
// null then too, so both need a test before use.
struct ShopOf {
    std::shared_ptr<StoreContainer> table;
    ShopDataPtr shop;
    RefreshPolicyPtr policy;
};

ShopOf shopOf(const std::string& id) {
    ShopOf s{StoreContainer::getInstance(), nullptr, nullptr};
    s.shop = s.table->readShopData(id);
    if (s.shop) s.policy = s.table->readRefreshPolicy(s.shop->refreshPolicyId);
    return s;
}

// A shop the player may use: in the table, common or an activity shop whose open-shop activity runs now, and
// within the player's level.
bool usable(ZoneRequest& req, const ShopOf& s, const DUserInfo& u, const std::string& id) {
    // The comma sends the refusal and then yields false, so a caller that gets false has only to
    // return: the answer is already out.
    if (!s.shop) return req.refuse(Err::ERROR_NO_OPEN, "no shop " + id), false;
    if (s.shop->type == ShopData::SHOP_TYPE_ACTIVITY &&
        !OperatingActivityContainer::instance()->storeOpen(id, req.server().options().zoneId,
                                                           static_cast<double>(req.server().nowMs())))
        return req.refuse(Err::ERROR_NO_OPEN, "activity shop closed " + id), false;
    // A player exactly at the opening level is let in.
    if (u.level < s.shop->openLevel) return req.refuse(Err::ERROR_NO_OPEN, "below the shop's level"), false;
    return true;
}

// The free renewal due since the last one (also the first filling of a shop); a new day starts the paid count
// again. True when the goods changed.
bool renewIfDue(ZoneRequest& req, const ShopOf& s, DUserInfo& u, DUserShopInfo& state, bool& failed) {
    // A false result has two meanings, nothing due or goods that could not be drawn; this flag
    // tells them apart.
    failed = false;
    const int64_t now = req.server().nowMs();
    const auto moment = lastRefreshMoment(s.policy.get(), now);
    // With a moment at 05:00, a shop last renewed at 04:00 is due at noon, and one renewed at
    // 05:10 is not. Without a policy only the first filling is due.
    const bool due = state.dataList.empty() || (moment && state.lastFreeResetTime < static_cast<double>(*moment));
    if (!due) return false;
    // On failure the renewal time stays as it was, so the next request tries again.
    if (!renew(*s.table, *s.shop, u.level, state)) {
        failed = true;
        return false;
    }
    // This compares the previous renewal with now, so it must run before the time is overwritten
    // below. A time of zero or less means no renewal has happened yet.
    if (state.lastFreeResetTime <= 0 || !sameLocalDay(static_cast<int64_t>(state.lastFreeResetTime), now))
        state.shopRemainResetTimes = 0;
    // The time of the request is stored, not the refresh moment, so several missed moments lead to
    // a single renewal.
    state.lastFreeResetTime = static_cast<double>(now);
    return true;
}

// Describes the shop as it stands after the request. Despite its name, shopRemainResetTimes counts
// the paid refreshes already used, rising from 0.
std::shared_ptr<SShopResetResponse> goodsReply(const ShopOf& s, const DUserInfo& u, const DUserShopInfo& state,
                                               int32_t updated) {
    auto a = std::make_shared<SShopResetResponse>();
    a->shopId = state.shopId;
    a->shopResetTimes = state.shopRemainResetTimes;
    a->goodsList = state.dataList;
    a->lastFreeResetTime = state.lastFreeResetTime;
    // The balance shown is in the currency of the paid refresh, or cash when the shop has no
    // policy.
    a->remainNumber = amountOf(u, s.policy ? s.policy->consumetype : 200);
    a->updateCount = updated;
    return a;
}

void onReset(ZoneRequest& req) {
    auto msg = req.as<CShopResetRequest>();
    auto u = req.user();
    if (!msg || !u) return req.refuse(Err::ERROR_NO_OPEN, "no shop request");
    const auto s = shopOf(msg->shopId);
    if (!usable(req, s, *u, msg->shopId)) return;
    auto state = stateOf(*u, msg->shopId, true);
    bool failed = false;
    // A due renewal comes first for paid requests too, so the limit and the price below are worked
    // out from a count already restarted for a new day.
    const bool renewed = renewIfDue(req, s, *u, *state, failed);
    if (failed) return req.refuse(Err::ERROR_NO_LIBRARY, "no library for level " + std::to_string(u->level));
    if (msg->isFree) {
        // Marked even without a renewal, since stateOf may just have added the shop's record.
        req.markChanged();
        return req.reply(goodsReply(s, *u, *state, renewed ? static_cast<int32_t>(state->dataList.size()) : 0));
    }
    const auto& p = s.policy;
    // A limit of 0 allows no paid refresh and a negative one any number. A limit of 3 passes with
    // 0, 1 or 2 used and refuses at 3.
    if (!p || p->refreshMaxTimes == 0 || (p->refreshMaxTimes > 0 && state->shopRemainResetTimes >= p->refreshMaxTimes))
        return req.refuse(Err::ERROR_TYPE_NO_REMAIN_TIMES, "refreshes used up");
    DRewardInfoPtr took;
    const auto& item = p->consumeItemData;
    // The refresh item is used before currency, but only when the player holds the full amount;
    // with 2 of 3 needed, the currency price applies. Types 100 and 200 are kept out because
    // balances are taken through charge.
    if (item && item->amountMax > 0 && item->type != 100 && item->type != 200 && owned(*u, *item) >= item->amountMax) {
        spendItem(*u, *item, item->amountMax);
        took = std::make_shared<DRewardInfo>();
        took->type = item->type;
        took->rewardDataID = item->rewardDataID;
        took->amount = item->amountMax;
    } else {
        // The price depends on how many paid refreshes were already used, and a negative table
        // value counts as free.
        const int64_t price = std::max<int64_t>(p->refreshPrice(state->shopRemainResetTimes), 0);
        if (p->consumetype == 200) {
            if (!req.charge(Currency::Cash, price, "STORE_RESET")) return req.refuse(Err::ERROR_TYPE_CASH_NOT_ENOUGH, "cash");
        } else if (p->consumetype == 100) {
            if (!req.charge(Currency::Money, price, "STORE_RESET")) return req.refuse(Err::ERROR_TYPE_MONEY_NOT_ENOUGH, "money");
        } else {
            return req.refuse(Err::ERROR_CONSUME_UNKNOWN, "refresh currency " + std::to_string(p->consumetype));
        }
    }
    if (!renew(*s.table, *s.shop, u->level, *state)) return req.refuse(Err::ERROR_NO_LIBRARY, "no library");
    state->shopRemainResetTimes += 1;
    req.markChanged();
    auto a = goodsReply(s, *u, *state, static_cast<int32_t>(state->dataList.size()));
    // Null when the refresh was paid in currency.
    a->rewardInfo = took;
    req.reply(a);
}

void onBuy(ZoneRequest& req) {
    auto msg = req.as<CShopBuyRequest>();
    auto u = req.user();
    if (!msg || !u) return req.refuse(Err::ERROR_NO_OPEN, "no purchase");
    const auto s = shopOf(msg->shopId);
    if (!usable(req, s, *u, msg->shopId)) return;
    // The renewal in the next condition runs before the position and goods id are compared, so
    // both are checked against current goods.
    auto state = stateOf(*u, msg->shopId, true);
    bool failed = false;
    // Goods renewed since the player saw them: the new goods go back and nothing is bought.
    if (renewIfDue(req, s, *u, *state, failed) || failed || msg->uiPos < 0 ||
        static_cast<size_t>(msg->uiPos) >= state->dataList.size() ||
        state->dataList[static_cast<size_t>(msg->uiPos)]->goodsId != msg->goodsId) {
        if (failed) return req.refuse(Err::ERROR_NO_LIBRARY, "no library");
        req.markChanged();
        auto a = goodsReply(s, *u, *state, 0);
        // Tells the client that this answer to a purchase carries goods instead of a bought item.
        a->isBuyReset = true;
        return req.reply(a);
    }
    auto& slot = *state->dataList[static_cast<size_t>(msg->uiPos)];
    // Only zero means sold out; a negative count passes here and is left alone after the purchase.
    if (slot.remainButTimes == 0) return req.refuse(Err::ERROR_REPEAT_BUY, "sold out");
    auto goods = s.table->readCommodityData(slot.goodsId);
    if (!goods) return req.refuse(Err::ERROR_CONSUME_UNKNOWN, "no commodity " + slot.goodsId);
    auto answer = std::make_shared<SShopBuyResponse>();
    answer->shopId = msg->shopId;
    answer->uiPos = msg->uiPos;
    // Every price is tested before any is taken, so a refusal takes nothing.
    for (const auto& price : goods->buyConsumptionList) {
        if (!price) continue;
        const bool currency = price->type == 100 || price->type == 200;
        // Besides the two currencies, only types 601 to 608 with an item id can be a price.
        if (!currency && (price->type < 601 || price->type > 608 || price->rewardDataID.empty()))
            return req.refuse(Err::ERROR_CONSUME_UNKNOWN, "price type " + std::to_string(price->type));
        if (owned(*u, *price) < price->amountMax)
            return req.refuse(price->type == 200   ? Err::ERROR_TYPE_CASH_NOT_ENOUGH
                              : price->type == 100 ? Err::ERROR_TYPE_MONEY_NOT_ENOUGH
                                                   : Err::ERROR_TYPE_ITEM_NOT_ENOUGH,
                              "price of " + slot.goodsId);
    }
    for (const auto& price : goods->buyConsumptionList) {
        if (!price || price->amountMax <= 0) continue;
        if (price->type == 200) req.charge(Currency::Cash, price->amountMax, "STORE");
        else if (price->type == 100) req.charge(Currency::Money, price->amountMax, "STORE");
        else spendItem(*u, *price, price->amountMax);
        // Each price taken is listed in the answer; a null or zero price is skipped above and does
        // not appear.
        auto took = std::make_shared<DRewardInfo>();
        took->type = price->type;
        took->rewardDataID = price->rewardDataID;
        took->amount = price->amountMax;
        answer->removeList.push_back(took);
    }
    auto got = grantDesignReward(req, *goods, "STORE");
    if (!got) return req.refuse(Err::ERROR_CONSUME_UNKNOWN, "goods this server cannot grant: " + slot.goodsId);
    answer->goodsInfo.push_back(got);
    if (slot.remainButTimes > 0) slot.remainButTimes -= 1;
    req.markChanged();
    req.reply(answer);
}

// Turns a refusal code into the shop's error message; it is handed to the handler table below.
NetMessagePtr shopError(int32_t code) { return std::make_shared<SShopError>(code); }

void registerClasses() {
    Module::registerMessageClass<CShopResetRequest>(CShopResetRequest::MSG_NUM);
    Module::registerMessageClass<SShopError>(SShopError::MSG_NUM);
    Module::registerMessageClass<SShopResetResponse>(SShopResetResponse::MSG_NUM);
    Module::registerMessageClass<CShopBuyRequest>(CShopBuyRequest::MSG_NUM);
    Module::registerMessageClass<SShopBuyResponse>(SShopBuyResponse::MSG_NUM);
    StoreContainer::registerTypes();
}

}  // namespace

const FeatureHandlers& storeHandlers() {
    // Built on the first call; later calls return the same table.
    static const FeatureHandlers f{
        .name = "store",
        .handlers = {{CShopResetRequest::MSG_NUM, &onReset}, {CShopBuyRequest::MSG_NUM, &onBuy}},
        .group = 22,
        .refusal = &shopError,
        .registerClasses = &registerClasses,
    };
    return f;
}

}  // namespace vt::zone
