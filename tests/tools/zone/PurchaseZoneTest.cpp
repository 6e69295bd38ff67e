// The energy purchase on the stored player: the price by purchases made today, the day's count, a new day
// starting the count again, and refusals that take nothing.
#include "support/ZoneFixture.h"

#include "features/purchase/PurchaseModule.h"
#include "model/tables/PurchaseContainer.h"

using namespace vt;
using namespace vt::test;

namespace {

class PurchaseZoneTest : public ZoneFixture {
protected:
    void SetUp() override {
        ZoneFixture::SetUp();
        auto t = std::make_shared<PurchaseContainer>();
        auto d = std::make_shared<PurchaseData>();
        d->id = "energy";
        d->buyTimes = 3;
        d->addEnergyValue = 120;
        d->consumeList = {50, 100, 200};
        t->mapDesignData = DesignDataMap{{"energy", d}};
        writeTable("PurchaseContainer", t);
        restartWith({"PurchaseContainer"});
        c = &newPlayer("p1", "勇者abc");
        u = player;
        ASSERT_TRUE(u);
        u->cash = 1000;
        u->energy = 10;
    }
    std::shared_ptr<SPurchaseEnergyResponse> buy() {
        return ask<SPurchaseEnergyResponse>(*c, std::make_shared<CPurchaseEnergyRequest>(), SPurchaseEnergyResponse::MSG_NUM);
    }
    ZoneClient* c = nullptr;
    DUserInfoPtr u;
};

}  // namespace

TEST_F(PurchaseZoneTest, EachPurchaseCostsTheNextPriceUntilTheDaysCountIsUsed) {
    for (int32_t price : {50, 100, 200}) {
        const int32_t cash = u->cash;
        auto a = buy();
        ASSERT_TRUE(a);
        EXPECT_EQ(a->status, SPurchaseEnergyResponse::SUCCESS);
        EXPECT_EQ(cash - u->cash, price);
        EXPECT_EQ(a->uCash, u->cash);
    }
    EXPECT_EQ(u->energy, 10 + 3 * 120);
    EXPECT_EQ(u->usedBuyEnergyTimes, 3);
    auto over = buy();
    EXPECT_EQ(over->status, SPurchaseEnergyResponse::TIME_NOT_ENOUGH);
    EXPECT_EQ(u->cash, 1000 - 350);
    clock->advance(24 * 3'600'000);
    auto next = buy();
    EXPECT_EQ(next->status, SPurchaseEnergyResponse::SUCCESS) << "a new day";
    EXPECT_EQ(next->usedBuyEnergyTime, 1);
    EXPECT_EQ(u->cash, 1000 - 350 - 50);
}

TEST_F(PurchaseZoneTest, ShortCashTakesNothing) {
    u->cash = 49;
    auto a = buy();
    EXPECT_EQ(a->status, SPurchaseEnergyResponse::CASH_NOT_ENOUGH);
    EXPECT_EQ(u->cash, 49);
    EXPECT_EQ(u->energy, 10);
    EXPECT_EQ(u->usedBuyEnergyTimes, 0);
}

// The time of the last purchase is the day's marker on both sides: a login the next day leaves it, so the
// count starts again on the server and on the client, which resets its count from the login record's time.
TEST_F(PurchaseZoneTest, ALoginOnTheNextDayLeavesTheDaysCountToStartAgain) {
    for (int i = 0; i < 3; ++i) ASSERT_EQ(buy()->status, SPurchaseEnergyResponse::SUCCESS);
    const double bought = u->refreshEnergyTime;
    EXPECT_EQ(bought, static_cast<double>(clock->deviceMs()));
    clock->advance(24 * 3'600'000);
    ZoneClient& again = connect();
    auto in = login(again, "p1");
    ASSERT_TRUE(in && in->user);
    EXPECT_EQ(in->user->refreshEnergyTime, bought);
    EXPECT_EQ(in->user->usedBuyEnergyTimes, 3);
    c = &again;
    auto next = buy();
    EXPECT_EQ(next->status, SPurchaseEnergyResponse::SUCCESS);
    EXPECT_EQ(next->usedBuyEnergyTime, 1);
    EXPECT_EQ(next->buyTime, static_cast<double>(clock->deviceMs()));
}

// The day's count is the stored player's: a second login that kicks the first, a VIP level gained meanwhile and
// a restart of the server keep it, so the next purchase of the day is the second one at the second price.
TEST_F(PurchaseZoneTest, TheDaysCountOutlivesAKickAVipLevelAndARestart) {
    ASSERT_EQ(buy()->status, SPurchaseEnergyResponse::SUCCESS);
    const double bought = u->refreshEnergyTime;
    clock->advance(10 * 60'000);
    if (!u->topUpInfo) u->topUpInfo = std::make_shared<DUserTopUpInfo>();
    u->topUpInfo->vipLevel = 2;
    ZoneClient& second = connect();
    auto kicked = login(second, "p1");
    ASSERT_TRUE(kicked && kicked->user);
    EXPECT_EQ(kicked->user->usedBuyEnergyTimes, 1);
    restartWith({"PurchaseContainer"});
    clock->advance(27 * 60'000);
    ZoneClient& after = connect();
    auto in = login(after, "p1");
    ASSERT_TRUE(in && in->user);
    EXPECT_EQ(in->user->usedBuyEnergyTimes, 1);
    EXPECT_EQ(in->user->refreshEnergyTime, bought);
    c = &after;
    u = server->store().find("p1")->user;
    const int32_t cash = u->cash;
    auto next = buy();
    ASSERT_TRUE(next);
    EXPECT_EQ(next->status, SPurchaseEnergyResponse::SUCCESS);
    EXPECT_EQ(next->usedBuyEnergyTime, 2);
    EXPECT_EQ(cash - next->uCash, 100) << "the second price of the day";
}
