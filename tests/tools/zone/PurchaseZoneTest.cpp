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
