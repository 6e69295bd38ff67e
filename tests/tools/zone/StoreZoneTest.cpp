// The shop requests on the stored player: the first fetch fills the slots, the free renewal at a refresh moment,
// paid refreshes by item or by price, and purchases charged and granted once, refused without a charge.
#include "support/ZoneFixture.h"

#include "features/store/StoreMessages.h"
#include "support/StoreTables.h"

using namespace vt;
using namespace vt::test;

namespace {

// The helpers send real requests through c and the tests read the outcome from u, the stored
// player, so an assertion sees what the server kept and not just what it answered.
class StoreZoneTest : public ZoneFixture {
protected:
    void SetUp() override {
        ZoneFixture::SetUp();
        // 10:00 local time: the last refresh moment was 09:00 today.
        const auto day = runtime::Calendar::local(clock->deviceMs());
        // Ten o'clock lies between the 09:00 and 21:00 moments, so no test crosses one unless it
        // advances the clock. Building the time from local calendar parts keeps that true in
        // whatever time zone the test runs.
        clock->setDeviceMs(runtime::Calendar::fromLocal(day.year, day.month, day.day, 10));
        writeTable("StoreContainer", storeTable());
        // The player is made after this restart, so that c talks to the server that has the shop
        // table.
        restartWith({"StoreContainer"});
        c = &newPlayer("p1", "勇者abc");
        u = player;
        ASSERT_TRUE(u);
        // Later sums start from these amounts: one c_1 costs 50 cash and 500 money and leaves 50
        // and 500.
        u->money = 1000;
        u->cash = 100;
    }
    // Returns null when the shop answers with an error, which is then in `error`. A success seen
    // at the first poll leaves an older `error` in place, so read errorCode() only after a null
    // return.
    std::shared_ptr<SShopResetResponse> fetch(const std::string& shop, bool isFree = true) {
        auto m = std::make_shared<CShopResetRequest>();
        m->shopId = shop;
        m->isFree = isFree;
        c->send(m);
        std::shared_ptr<SShopResetResponse> got;
        pumpZone(*server, {c}, [&] { return (got = c->take<SShopResetResponse>(SShopResetResponse::MSG_NUM)) ||
                                            (error = c->take<SShopError>(SShopError::MSG_NUM)); });
        return got;
    }
    // The reply to a purchase: the purchase, or null with `error` or `reset` set.
    std::shared_ptr<SShopBuyResponse> buy(int32_t pos, const std::string& goods, const std::string& shop = "s1") {
        auto m = std::make_shared<CShopBuyRequest>();
        m->shopId = shop;
        m->uiPos = pos;
        m->goodsId = goods;
        c->send(m);
        // Clearing after the send loses nothing, because answers are taken only inside the pump
        // below.
        error.reset();
        reset.reset();
        std::shared_ptr<SShopBuyResponse> got;
        // The three kinds of answer are tried in turn and the first one found ends the wait, so at
        // most one of the purchase, `error` and `reset` is set afterwards.
        pumpZone(*server, {c}, [&] {
            return (got = c->take<SShopBuyResponse>(SShopBuyResponse::MSG_NUM)) ||
                   (error = c->take<SShopError>(SShopError::MSG_NUM)) ||
                   (reset = c->take<SShopResetResponse>(SShopResetResponse::MSG_NUM));
        });
        return got;
    }
    // Indexing both levels makes this usable before the player owns the item, as when the price
    // cases read "tok" before it is set.
    int32_t item(const std::string& id) { return u->materials["601"][id]; }
    int32_t errorCode() { return error ? error->code : 0; }

    ZoneClient* c = nullptr;
    DUserInfoPtr u;
    std::shared_ptr<SShopError> error;
    std::shared_ptr<SShopResetResponse> reset;
};

}  // namespace

TEST_F(StoreZoneTest, TheFirstFetchFillsEverySlotAndLaterFetchesKeepThem) {
    auto first = fetch("s1");
    ASSERT_TRUE(first);
    ASSERT_EQ(first->goodsList.size(), 4u);
    EXPECT_EQ(first->goodsList[0]->goodsId, "a_1");
    EXPECT_EQ(first->goodsList[0]->remainButTimes, 2);
    EXPECT_EQ(first->goodsList[1]->remainButTimes, -1);
    EXPECT_EQ(first->updateCount, 4) << "every slot is new";
    EXPECT_EQ(first->remainNumber, 100) << "the policy's currency is cash";
    auto again = fetch("s1");
    ASSERT_TRUE(again);
    EXPECT_EQ(again->updateCount, 0);
    ASSERT_TRUE(buy(0, "a_1"));
    // A refilled slot would show 2 again; 1 is the count the purchase left.
    EXPECT_EQ(fetch("s1")->goodsList[0]->remainButTimes, 1) << "a fetch before the next moment keeps the slots";
}

TEST_F(StoreZoneTest, ShopsThePlayerMayNotUseAreRefused) {
    for (const char* shop : {"act", "high", "zz"}) {
        EXPECT_FALSE(fetch(shop)) << shop;
        EXPECT_EQ(errorCode(), SShopError::ERROR_NO_OPEN) << shop;
    }
    // Either no list or an empty one counts as no state.
    EXPECT_FALSE(u->shopInfoList && u->shopInfoList->size() > 0) << "a refused fetch keeps no state";
}

TEST_F(StoreZoneTest, APurchaseChargesEveryPriceAndCountsTheSlotDown) {
    ASSERT_TRUE(fetch("s1"));
    auto got = buy(2, "c_1");
    ASSERT_TRUE(got);
    EXPECT_EQ(u->cash, 50);
    EXPECT_EQ(u->money, 500);
    EXPECT_EQ(item("i2"), 1);
    ASSERT_EQ(got->removeList.size(), 2u);
    ASSERT_EQ(got->goodsInfo.size(), 1u);
    EXPECT_EQ(got->goodsInfo[0]->rewardDataID, "i2");
    EXPECT_FALSE(buy(2, "c_1"));
    EXPECT_EQ(errorCode(), SShopError::ERROR_REPEAT_BUY) << "sold out";
    EXPECT_EQ(u->cash, 50);
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(buy(1, "b_1")) << "no limit";
    // Three purchases take money from 500 to 3500, so each b_1 adds 1000 on balance.
    EXPECT_EQ(u->money, 3500);
    // -1 marks a slot without a limit and must not be counted down with each purchase.
    EXPECT_EQ(u->shopInfoList->at(0)->dataList[1]->remainButTimes, -1);
}

TEST_F(StoreZoneTest, APurchaseThePlayerCannotPayTakesNothing) {
    ASSERT_TRUE(fetch("s1"));
    struct Case {
        const char* what;
        std::function<void()> setUp;
        int32_t pos;
        const char* goods;
        int32_t code;
    };
    // Each case is one unit short: 49 of 50 cash, 499 of 500 money, 2 of 3 "tok". In the second
    // the cash would suffice, so taking cash before checking the money would show as a changed
    // balance.
    const std::vector<Case> cases = {
        {"cash short though money is enough", [&] { u->cash = 49; u->money = 1000; }, 2, "c_1",
         SShopError::ERROR_TYPE_CASH_NOT_ENOUGH},
        {"money short though cash is enough", [&] { u->cash = 100; u->money = 499; }, 2, "c_1",
         SShopError::ERROR_TYPE_MONEY_NOT_ENOUGH},
        {"the price item short", [&] { u->materials["601"]["tok"] = 2; }, 3, "d_1", SShopError::ERROR_TYPE_ITEM_NOT_ENOUGH},
    };
    for (const auto& k : cases) {
        k.setUp();
        // The amounts are noted after setUp has changed them, so the comparison covers the refused
        // purchase alone.
        const auto cash = u->cash;
        const auto money = u->money;
        const auto tok = item("tok");
        EXPECT_FALSE(buy(k.pos, k.goods)) << k.what;
        EXPECT_EQ(errorCode(), k.code) << k.what;
        EXPECT_EQ(u->cash, cash) << k.what;
        EXPECT_EQ(u->money, money) << k.what;
        EXPECT_EQ(item("tok"), tok) << k.what;
        EXPECT_EQ(u->shopInfoList->at(0)->dataList[static_cast<size_t>(k.pos)]->remainButTimes, 1) << k.what;
    }
    // Exactly the price, to show that the refusals above left the slot open for a purchase.
    u->materials["601"]["tok"] = 3;
    ASSERT_TRUE(buy(3, "d_1"));
    EXPECT_EQ(item("tok"), 0);
    EXPECT_EQ(item("i3"), 1);
}

TEST_F(StoreZoneTest, GoodsRenewedSinceThePlayerSawThemAreSentAgainAndNothingIsBought) {
    ASSERT_TRUE(fetch("s1"));
    ASSERT_TRUE(buy(0, "a_1"));
    // The slot holds a_1, so the answer is the current slots in `reset` and not an error.
    EXPECT_FALSE(buy(0, "b_1")) << "another goods id than the slot's";
    ASSERT_TRUE(reset);
    EXPECT_TRUE(reset->isBuyReset);
    clock->advance(12 * 3'600'000);  // 22:00, past the 21:00 moment
    EXPECT_FALSE(buy(0, "a_1"));
    ASSERT_TRUE(reset);
    EXPECT_TRUE(reset->isBuyReset);
    EXPECT_EQ(reset->goodsList[0]->remainButTimes, 2) << "the renewal restored the slot";
    EXPECT_EQ(u->money, 900) << "only the first purchase was charged";
}

TEST_F(StoreZoneTest, PaidRefreshesUseTheItemsFirstThenTheRisingPriceUpToTheCap) {
    ASSERT_TRUE(fetch("s1"));
    // The first paid refresh takes two of these three; the one left cannot pay for the next and
    // stays untouched while cash is charged.
    u->materials["601"]["ri"] = 3;
    auto byItem = fetch("s1", false);
    ASSERT_TRUE(byItem);
    ASSERT_TRUE(byItem->rewardInfo);
    EXPECT_EQ(byItem->rewardInfo->rewardDataID, "ri");
    EXPECT_EQ(item("ri"), 1);
    EXPECT_EQ(u->cash, 100);
    EXPECT_EQ(byItem->shopResetTimes, 1);
    auto byCash = fetch("s1", false);  // one item left, two needed: 10 x 1 + 20
    ASSERT_TRUE(byCash);
    EXPECT_FALSE(byCash->rewardInfo);
    EXPECT_EQ(u->cash, 70);
    EXPECT_EQ(byCash->remainNumber, 70);
    EXPECT_EQ(item("ri"), 1);
    // Two paid refreshes reach the cap, so the third fails although 70 cash is left.
    EXPECT_FALSE(fetch("s1", false));
    EXPECT_EQ(errorCode(), SShopError::ERROR_TYPE_NO_REMAIN_TIMES);
    EXPECT_EQ(u->cash, 70);
    EXPECT_FALSE(fetch("none", false)) << "a shop without paid refreshes";
    EXPECT_EQ(errorCode(), SShopError::ERROR_TYPE_NO_REMAIN_TIMES);
}

TEST_F(StoreZoneTest, ARefreshThePlayerCannotPayTakesNothing) {
    ASSERT_TRUE(fetch("s1"));
    // With no refresh paid yet the price is 10 x 0 + 20 = 20, so 19 is one short.
    u->cash = 19;
    EXPECT_FALSE(fetch("s1", false));
    EXPECT_EQ(errorCode(), SShopError::ERROR_TYPE_CASH_NOT_ENOUGH);
    EXPECT_EQ(u->cash, 19);
    EXPECT_EQ(u->shopInfoList->at(0)->shopRemainResetTimes, 0);
}

TEST_F(StoreZoneTest, TheNextDayStartsThePaidCountAgain) {
    ASSERT_TRUE(fetch("s1"));
    ASSERT_TRUE(fetch("s1", false));
    // The field counts the paid refreshes used, not those left: 0 before the first one and 1 after
    // it.
    EXPECT_EQ(u->shopInfoList->at(0)->shopRemainResetTimes, 1);
    // A full day passes both 21:00 and 09:00, so the slots are renewed as well and all four count
    // as updated.
    clock->advance(24 * 3'600'000);
    auto next = fetch("s1");
    ASSERT_TRUE(next);
    EXPECT_EQ(next->shopResetTimes, 0);
    EXPECT_EQ(next->updateCount, 4);
}
