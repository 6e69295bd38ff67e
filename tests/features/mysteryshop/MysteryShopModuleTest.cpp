// The mystery shop and the money tree against the local zone server: refreshes free and paid, purchases paid in
// money or cash, the checks that spare a refused request, and the replies applied to the player record.
#include <gtest/gtest.h>

#include "core/data/DesignInstance.h"
#include "features/moneytree/MoneyTreeModule.h"
#include "features/mysteryshop/MysteryShopModule.h"
#include "features/mysteryshop/ui/PanelMysteryShop.h"
#include "model/tables/ItemContainer.h"
#include "model/user/User.h"
#include "platform/runtime/Clock.h"
#include "screens/base/SharedScreens.h"
#include "screens/confirm/PanelCommonConfirm.h"
#include "support/LinkedZoneFixture.h"

using namespace vt;
using namespace vt::test;

namespace {

// Prices are for one piece, and a purchase takes the whole amount: i002 costs 3 times 1000 money,
// i001 costs 2 times 30 cash. Each good has a price in one currency and 0 in the other.
std::shared_ptr<MysteryShopData> good(const std::string& id, int32_t amount, int32_t money, int32_t cash) {
    auto d = std::make_shared<MysteryShopData>();
    d->id = id;
    d->type = 601;
    d->amount = amount;
    d->priceMoney = money;
    d->priceCash = cash;
    return d;
}

// Each call builds a new table, so the zone server and the client get equal tables without sharing
// an object.
std::shared_ptr<MysteryShopContainer> shopTable() {
    auto t = std::make_shared<MysteryShopContainer>();
    t->mapDesignData.emplace();
    t->mysteryShopData = {{"i001", good("i001", 2, 0, 30)}, {"i002", good("i002", 3, 1000, 0)}};
    t->randomRule = std::make_shared<MysteryShopRule>();
    t->randomRule->maxCashResetTimes = 5;
    // Prices are keyed by the number of the paid refresh, counted from 1. The player's record
    // holds how many are left, so the key is 5 minus the number left plus 1: 5 left gives key 1
    // and price 20, 3 left gives key 3 and price 60.
    t->randomRule->periodResetConsume = {{1, 20}, {2, 40}, {3, 60}, {4, 80}, {5, 100}};
    return t;
}

class MysteryShopModuleTest : public LinkedZoneFixture {
protected:
    // The table's types are registered before the zone starts with it, and the login comes before
    // the store is searched, because the server's record of the player is read from there.
    void SetUp() override {
        LinkedZoneFixture::SetUp();
        MysteryShopContainer::registerTypes();
        startZone("mshop", "MysteryShopContainer", shopTable());
        DesignInstance<MysteryShopContainer>::take(shopTable());
        SharedScreens::install();
        PanelMysteryShop::install();
        UIMain::instance()->setSize(1280, 720);
        makeLink();
        ConfirmModule::instance()->initialize();
        MysteryShopModule::instance()->initialize();
        ASSERT_NO_FATAL_FAILURE(logInNewPlayer("shopper", "买家abc"));
        stored = server->store().find("shopper")->user;
        // The server's record is changed before the client's player is filled from it, so both
        // sides begin with 100 cash and 10000 money and can be compared after each exchange.
        stored->cash = 100;
        stored->money = 10000;
        user = std::make_shared<User>();
        user->initByMsg(*stored);
        UserManager::instance().user = user;
    }
    void TearDown() override {
        DesignInstance<MysteryShopContainer>::resetForTests();
        LinkedZoneFixture::TearDown();
    }
    std::string dialogText() {
        auto d = std::dynamic_pointer_cast<PanelCommonConfirm>(UIMain::instance()->cachedPanel("PanelCommonConfirm"));
        return d && d->parent() ? d->text() : "";
    }
    // The first slot holding the good.
    int32_t slotOf(const std::string& id) {
        const auto& slots = user->mysteryShopData->dataList;
        for (size_t i = 0; i < slots.size(); ++i)
            if (slots[i].goodsId == id) return static_cast<int32_t>(i);
        return -1;
    }
    MysteryGoodsUiDataPtr card(int32_t i) { return MysteryShopModule::instance()->buildGoodsList().at(static_cast<size_t>(i)); }
    std::shared_ptr<User> user;
    DUserInfoPtr stored;
};

}  // namespace

TEST_F(MysteryShopModuleTest, OpeningDrawsTheSlotsOnceAnHourAndPurchasesPayThePack) {
    MysteryShopModule::instance()->showPanel();
    ASSERT_TRUE(pump([&] { return !user->mysteryShopData->dataList.empty(); })) << serverLines();
    EXPECT_EQ(user->mysteryShopData->dataList.size(), 10u);
    const auto slots = user->mysteryShopData->dataList.size();
    MysteryShopModule::instance()->showPanel();
    // The second opening falls in the same hour, so the server declines the free refresh. Its log
    // line is awaited because the client shows nothing to wait for.
    ASSERT_TRUE(pump([&] { return serverLines().find("free refresh not due") != std::string::npos; }));
    EXPECT_EQ(user->mysteryShopData->dataList.size(), slots);
    EXPECT_EQ(dialogText(), "") << "a refresh not due is silent";

    const int32_t moneySlot = slotOf("i002");
    ASSERT_GE(moneySlot, 0);
    MysteryShopModule::instance()->onClickMysteryShopBuy(card(moneySlot), moneySlot);
    // The wait ends when the client's slot is marked as bought; 3 pieces at 1000 have then taken
    // 3000 from the 10000 on both sides.
    ASSERT_TRUE(pump([&] { return user->mysteryShopData->dataList[size_t(moneySlot)].purchased; })) << serverLines();
    EXPECT_EQ(user->money(), 10000 - 3 * 1000);
    EXPECT_EQ(stored->money, 7000);
    EXPECT_TRUE(stored->mysteryShopInfos->dataList[size_t(moneySlot)]->purchased);
    // A slot sells once. Buying it again brings the refusal text, and the money stays at 7000.
    MysteryShopModule::instance()->onClickMysteryShopBuy(card(moneySlot), moneySlot);
    ASSERT_TRUE(pump([&] { return dialogText() == "请勿重复购买"; }));
    EXPECT_EQ(stored->money, 7000);
}

TEST_F(MysteryShopModuleTest, TheLocalChecksSpareRequestsThePlayerCannotPay) {
    MysteryShopModule::instance()->showPanel();
    ASSERT_TRUE(pump([&] { return !user->mysteryShopData->dataList.empty(); }));
    const int32_t cashSlot = slotOf("i001");
    ASSERT_GE(cashSlot, 0);
    // Only the client's copy is lowered, to one below the price. The server still holds 100 and
    // could take 60 for the good or 20 for the refresh, so its unchanged cash at the end shows
    // that neither request was carried out.
    user->setCash(59, std::nullopt);  // two pieces at 30
    MysteryShopModule::instance()->onClickMysteryShopBuy(card(cashSlot), cashSlot);
    EXPECT_EQ(dialogText(), "元宝不够啦");
    ConfirmModule::instance()->hidePanel();
    user->setCash(19, std::nullopt);
    MysteryShopModule::instance()->onClickMysteryShopRefresh();
    EXPECT_EQ(dialogText(), "元宝不足,无法刷新");
    // The condition is never true, so the pump runs its full allowance and a request sent in error
    // would have time to reach the server before its cash is read.
    pump([] { return false; }, 20);
    EXPECT_EQ(stored->cash, 100) << "nothing was sent";
}

TEST_F(MysteryShopModuleTest, APaidRefreshTakesThePriceOfItsNumber) {
    MysteryShopModule::instance()->showPanel();
    ASSERT_TRUE(pump([&] { return !user->mysteryShopData->dataList.empty(); }));
    EXPECT_EQ(MysteryShopModule::instance()->refreshPriceText(), "20") << "five left: the first paid refresh";
    MysteryShopModule::instance()->onClickMysteryShopRefresh();
    ASSERT_TRUE(pump([&] { return user->mysteryShopData->shopCashResetTimes == 4; })) << serverLines();
    EXPECT_EQ(user->cash(), 80);
    EXPECT_EQ(stored->cash, 80);
    EXPECT_EQ(MysteryShopModule::instance()->refreshPriceText(), "40");
    user->mysteryShopData->shopCashResetTimes = 3;
    EXPECT_EQ(MysteryShopModule::instance()->refreshPriceText(), "60") << "three left: the third";
}

TEST_F(MysteryShopModuleTest, ASlotThatChangedAsksToBuyAgainAndTakesNothing) {
    MysteryShopModule::instance()->showPanel();
    ASSERT_TRUE(pump([&] { return !user->mysteryShopData->dataList.empty(); }));
    auto stale = card(0);
    // The table has two goods, so swapping the id names the one the slot does not hold, as a card
    // would if the slot had been redrawn after the card was built.
    stale->id = stale->id == "i001" ? "i002" : "i001";
    MysteryShopModule::instance()->onClickMysteryShopBuy(stale, 0);
    ASSERT_TRUE(pump([&] { return dialogText() == "商品有变化,请重新购买"; }));
    EXPECT_EQ(stored->cash, 100);
    EXPECT_EQ(stored->money, 10000);
}

TEST(MysteryShopTime, TheNextFreeRefreshIsTheNextFullHour) {
    auto clock = runtime::Clock::installManual();
    // The hour after 23 is written 24:00 and not 0:00, a time exactly on the hour gives the next
    // one, and an hour below ten has no leading zero.
    for (auto [h, m, want] : {std::tuple{23, 40, "24:00"}, std::tuple{9, 0, "10:00"}, std::tuple{0, 59, "1:00"}}) {
        clock->setDeviceMs(runtime::Calendar::fromLocal(2026, 0, 5, h, m));
        EXPECT_EQ(MysteryShopModule::nextFreeTimeText(), want);
    }
    // The manual clock is global and is taken out again, so later tests do not run at its set
    // time.
    runtime::Clock::install(nullptr);
    for (auto [code, want] : {std::pair{1, "金币不足"}, std::pair{4, ""}, std::pair{5, "请勿重复购买"}, std::pair{42, "未知的神秘商店错误"}})
        EXPECT_EQ(SMShopError::textOf(code), want) << code;
}

namespace {

std::shared_ptr<MoneyTreeContainer> treeTable() {
    auto t = std::make_shared<MoneyTreeContainer>();
    auto d = std::make_shared<MoneyTreeDesiData>();
    d->id = "1";
    d->openLevel = 1;
    d->playTimes = 2;
    d->paramsA = 1000;
    // A play yields 1000 plus 100 for each player level, and costs 10 the first time and 20 the
    // second; two plays are allowed.
    d->paramsB = 100;
    d->consumeList = {10, 20};
    t->mapDesignData = DesignDataMap{{"1", d}};
    return t;
}

class MoneyTreeModuleTest : public LinkedZoneFixture {
protected:
    void SetUp() override {
        LinkedZoneFixture::SetUp();
        MoneyTreeContainer::registerTypes();
        startZone("mtree", "MoneyTreeContainer", treeTable());
        makeLink();
        MoneyTreeModule::instance()->initialize();
        ASSERT_NO_FATAL_FAILURE(logInNewPlayer("tree", "摇钱abc"));
        stored = server->store().find("tree")->user;
        // 25 cash pays the first play and leaves 15, which is short of the 20 for the second.
        stored->cash = 25;
        stored->money = 0;
        user = std::make_shared<User>();
        user->initByMsg(*stored);
        UserManager::instance().user = user;
    }
    std::shared_ptr<User> user;
    DUserInfoPtr stored;
};

}  // namespace

TEST_F(MoneyTreeModuleTest, PlaysExchangeCashForMoneyWithinTheDaysPlays) {
    MoneyTreeModule::instance()->clickMoneyTree();
    ASSERT_TRUE(pump([&] { return user->usedMoneyTreeTimes == 1; })) << serverLines();
    const double perPlay = 1000 + 100 * stored->level;
    EXPECT_EQ(user->cash(), 15);
    EXPECT_DOUBLE_EQ(user->money(), perPlay);
    EXPECT_DOUBLE_EQ(stored->money, perPlay);
    // The second costs 20 of the 15 left: refused, nothing changes on either side.
    MoneyTreeModule::instance()->clickMoneyTree();
    ASSERT_TRUE(pump([&] { return serverLines().find("refused 1028003 with 1") != std::string::npos; }));
    EXPECT_EQ(user->cash(), 15);
    EXPECT_EQ(user->usedMoneyTreeTimes, 1);
    // Raised on the server alone. The client still shows 15 and the request goes out all the same,
    // so the price is judged by the server and not by the client.
    stored->cash = 100;
    MoneyTreeModule::instance()->clickMoneyTree();
    ASSERT_TRUE(pump([&] { return user->usedMoneyTreeTimes == 2; }));
    MoneyTreeModule::instance()->clickMoneyTree();
    ASSERT_TRUE(pump([&] { return serverLines().find("refused 1028003 with 2") != std::string::npos; }));
    // The third try is over the two plays and costs nothing: 100 less the second play's 20.
    EXPECT_EQ(stored->cash, 80);
    // The state request answers today's plays.
    user->usedMoneyTreeTimes = 0;
    // The client's count was just set to 0, so the 2 can only come from the server's answer.
    MoneyTreeModule::instance()->initMoneyTreeRequest();
    ASSERT_TRUE(pump([&] { return user->usedMoneyTreeTimes == 2; }));
}
