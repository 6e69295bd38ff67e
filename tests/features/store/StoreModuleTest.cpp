// The shop module against the local zone server: opening a shop shows its tabs and goods and fetches it, a
// purchase is tested before it is sent and applied to the player record as the server answered, refreshes
// are priced on the client only to spare a refused request, and the countdown to the next free refresh.
#include <gtest/gtest.h>

#include "app/text/StringTableManager.h"
#include "core/data/DesignInstance.h"
#include "features/store/IPanelCommonShop.h"
#include "features/store/StoreModule.h"
#include "model/tables/ItemContainer.h"
#include "model/tables/ItemData.h"
#include "model/user/User.h"
#include "screens/base/SharedScreens.h"
#include "screens/confirm/PanelCommonConfirm.h"
#include "support/LinkedZoneFixture.h"
#include "support/StoreTables.h"

using namespace vt;
using namespace vt::test;

namespace {

// Stands in for the real panel. Each setter keeps only its latest argument, so a test reads the
// last state the module pushed. `redrawn` is the exception: it grows with each redraw, so a test
// can wait for its size to change.
struct ShopScreen : GpuDisplayBase, IPanelCommonShop {
    std::vector<CommonShopTabUiDataPtr> tabs;
    std::vector<CommonShopGoodsUiDataPtr> goods;
    std::string goodsShop;
    std::vector<std::pair<CommonShopGoodsUiDataPtr, int32_t>> redrawn;
    std::string time;
    RewardUiDataPtr refreshItem;
    // Empty until the module first calls shopRefreshIsVisible, which keeps "never told" apart from
    // "told to hide".
    std::optional<bool> refreshVisible;
    void setShopTab(const std::vector<CommonShopTabUiDataPtr>& t) override { tabs = t; }
    void setShopGoods(const std::vector<CommonShopGoodsUiDataPtr>& g, const std::string& id) override {
        goods = g;
        goodsShop = id;
    }
    void refreshGoods(const CommonShopGoodsUiDataPtr& g, int32_t i) override { redrawn.emplace_back(g, i); }
    void shopRefreshTime(const std::string& t) override { time = t; }
    void shopRefreshCash(const RewardUiDataPtr& r) override { refreshItem = r; }
    void shopRefreshIsVisible(bool v) override { refreshVisible = v; }
};

// Holds two records of the same player: `stored` is the one the zone server works on, and `user`
// is the client's, filled from it once by initByMsg. A test that changes only one of them makes
// the two sides disagree, which shows which side made a decision.
class StoreModuleTest : public LinkedZoneFixture {
protected:
    void SetUp() override {
        LinkedZoneFixture::SetUp();
        StoreContainer::registerTypes();
        // 10:00 local time: the last refresh moment was 09:00 today, the next is 21:00.
        const auto day = runtime::Calendar::local(clock->deviceMs());
        clock->setDeviceMs(runtime::Calendar::fromLocal(day.year, day.month, day.day, 10));
        // The server and the client both get their table from storeTable(), so the client's tests
        // and the server's answers work from the same goods and prices.
        startZone("store", "StoreContainer", storeTable());
        DesignInstance<StoreContainer>::take(storeTable());
        auto items = ItemContainer::instance();
        // The loop below dereferences this optional map, so it must hold a value first.
        items->mapDesignData = DesignDataMap{};
        for (const char* id : {"i1", "i2", "i3", "tok", "ri"}) {
            auto item = std::make_shared<ItemNormalData>();
            item->id = id;
            item->name = id;
            (*items->mapDesignData)[id] = item;
        }
        SharedScreens::install();
        auto ui = UIMain::instance();
        ui->setSize(1280, 720);
        // The factory also assigns `screen`, so the pointer stays null until the module really
        // opens the panel. The unknown shop test relies on that.
        ui->registerPanelClass(IPanelCommonShop::ID, [this] { return screen = std::make_shared<ShopScreen>(); });
        makeLink();
        ConfirmModule::instance()->initialize();
        StoreFeatureLink::install(nullptr);
        StoreModule::instance()->initialize();
        ASSERT_NO_FATAL_FAILURE(logInNewPlayer("shopper", "买家abc"));
        // The player exists in the server's store only after the login, and this points at that
        // record itself. The money and cash set next are therefore what the server charges
        // against, and initByMsg below copies the same 1000 and 100 to the client.
        stored = server->store().find("shopper")->user;
        stored->money = 1000;
        stored->cash = 100;
        user = std::make_shared<User>();
        user->initByMsg(*stored);
        UserManager::instance().user = user;
    }
    // The design tables are process-wide, so they are dropped here to keep this shop and its items
    // out of the next test.
    void TearDown() override {
        StoreFeatureLink::install(nullptr);
        DesignInstance<StoreContainer>::resetForTests();
        DesignInstance<ItemContainer>::resetForTests();
        LinkedZoneFixture::TearDown();
    }
    // A closed dialog can stay in the panel cache, so being cached is not enough: it counts as
    // shown only while it has a parent.
    std::string dialogText() {
        auto d = std::dynamic_pointer_cast<PanelCommonConfirm>(UIMain::instance()->cachedPanel("PanelCommonConfirm"));
        return d && d->parent() ? d->text() : "<none>";
    }
    void closeDialog() { ConfirmModule::instance()->hidePanel(); }
    static std::string text(const char* key) { return StringTableManager::instance().getValue(key); }
    // Waits for the four goods of "s1", which arrive only after the server answers. A failed
    // ASSERT leaves just this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE to stop as
    // well.
    void openShop(const std::string& id = "s1") {
        StoreModule::instance()->showPanel(id);
        ASSERT_TRUE(pump([&] { return screen && screen->goods.size() == 4; }));
    }
    void raise(const MessagePtr& e) { StoreModule::instance()->callback(e); }
    // Takes the goods from the list last pushed to the screen, so the shop must be open. The index
    // has to be the same row, because the module hands it back in refreshGoods.
    std::shared_ptr<CommonShopGoodsEvent> buyEvent(size_t row) {
        auto e = std::make_shared<CommonShopGoodsEvent>(IPanelCommonShop::EVENT_PANEL_COMMON_SHOP_BUY_CLICK);
        e->goodsData = screen->goods.at(row);
        e->index = static_cast<int32_t>(row);
        return e;
    }
    // Counts over the whole server log, including what opening the shop sent, so callers compare
    // with a count taken earlier instead of with zero.
    size_t requests(int32_t num) const {
        const std::string tag = "<- " + std::to_string(num);
        size_t n = 0;
        for (const auto& l : serverLog) n += l.find(tag) != std::string::npos;
        return n;
    }

    std::shared_ptr<ShopScreen> screen;
    std::shared_ptr<User> user;
    DUserInfoPtr stored;
};

}  // namespace

TEST_F(StoreModuleTest, OpeningAShopShowsItsTabsAndTheServersGoodsMarkedNew) {
    // Set before the shop opens, because the tabs are built then and "high" must already be out of
    // reach.
    user->level = 5;
    ASSERT_NO_FATAL_FAILURE(openShop());
    std::vector<std::string> ids;
    for (const auto& t : screen->tabs) ids.push_back(t->id);
    EXPECT_EQ(ids, (std::vector<std::string>{"none", "s1", "high"})) << "by place; the closed activity shop has no tab";
    EXPECT_TRUE(screen->tabs[1]->isSelected);
    EXPECT_FALSE(screen->tabs[2]->isEnabled) << "above the player's level";
    EXPECT_EQ(screen->goodsShop, "s1");
    const auto& a = *screen->goods[0];
    EXPECT_EQ(a.goods->id, "a_1");
    EXPECT_EQ(a.goods->designAmount, 2) << "the pack size";
    EXPECT_EQ(a.consumeData->designAmount, 100);
    EXPECT_EQ(a.consumeData->curAmount, 1000) << "the player's money";
    EXPECT_EQ(a.buyTimes, 2);
    EXPECT_TRUE(a.isNew) << "the first fetch renewed every slot";
    // -1 stands for goods without a purchase limit, against the 2 purchases left on the first row.
    EXPECT_EQ(screen->goods[1]->buyTimes, -1);
    EXPECT_EQ(screen->refreshVisible, true);
    ASSERT_TRUE(screen->refreshItem);
    EXPECT_EQ(screen->refreshItem->designAmount, 2) << "one refresh uses two";
    // Eleven hours lie between 10:00 and 21:00, but the frames pumped while opening take a little
    // off, leaving 10 hours, 59 minutes and some seconds. Only the start of the text is compared,
    // since the seconds depend on how many frames ran.
    EXPECT_EQ(screen->time.rfind("10" + text("COMMON_HOUR") + "59" + text("COMMON_MINUTE"), 0), 0u)
        << "to 21:00, a few frames after 10:00: " << screen->time;
    ASSERT_TRUE(user->readUserShopData("s1"));
    EXPECT_EQ(user->readUserShopData("s1")->dataList.size(), 4u);
}

TEST_F(StoreModuleTest, AnUnknownShopOpensNothingAndATabOnTheShownShopSendsNothing) {
    StoreModule::instance()->showPanel("zz");
    EXPECT_FALSE(screen);
    ASSERT_NO_FATAL_FAILURE(openShop());
    const size_t before = requests(CShopResetRequest::MSG_NUM);
    auto e = std::make_shared<CommonShopTabEvent>(IPanelCommonShop::EVENT_PANEL_COMMON_SHOP_CHANGE_TAB_CLICK);
    e->tabData = screen->tabs[1];
    raise(e);
    // The condition is never true, so the pump runs to its limit and gives a wrongly sent request
    // time to show up in the log.
    pump([] { return false; }, 20);
    EXPECT_EQ(requests(CShopResetRequest::MSG_NUM), before);
}

TEST_F(StoreModuleTest, APurchaseIsAppliedAsTheServerAnsweredOnClientAndServerAlike) {
    ASSERT_NO_FATAL_FAILURE(openShop());
    raise(buyEvent(0));
    // The redraw comes once the answer has been applied, so the amounts below are settled on both
    // sides when it is seen.
    ASSERT_TRUE(pump([&] { return !screen->redrawn.empty(); }));
    EXPECT_EQ(user->money(), 900);
    EXPECT_EQ(stored->money, 900);
    // The price object only names the material here; its amount of 1 plays no part. The 2 is the
    // pack size of the one purchase.
    EXPECT_EQ(user->readMaterialAmount(*shopPrice(601, 1, "i1")), 2);
    EXPECT_EQ(stored->materials["601"]["i1"], 2);
    auto [row, index] = screen->redrawn.back();
    EXPECT_EQ(index, 0);
    EXPECT_EQ(row->buyTimes, 1);
    EXPECT_FALSE(row->isNew);
    EXPECT_EQ(row->consumeData->curAmount, 900) << "the price's owned amount read again";
    EXPECT_EQ(user->readUserShopData("s1")->dataList[0].remainBuyTimes, 1);
    // The second row costs 10 cash and gives 1000 money: cash goes from 100 to 90, and money from
    // the 900 left by the first purchase to 1900.
    raise(buyEvent(1));
    ASSERT_TRUE(pump([&] { return screen->redrawn.size() == 2; }));
    EXPECT_EQ(screen->redrawn.back().first->buyTimes, -1) << "no limit is never counted down";
    EXPECT_EQ(user->cash(), 90);
    EXPECT_EQ(user->money(), 1900);
}

TEST_F(StoreModuleTest, APurchaseThePlayerCannotPayIsRefusedOnTheClientWithItsText) {
    ASSERT_NO_FATAL_FAILURE(openShop());
    struct Case {
        const char* what;
        int32_t cash;
        double money;
        const char* key;
    };
    // c_1 costs 50 cash and 500 money.
    const std::vector<Case> cases = {
        {"cash short", 49, 1000, "STORE_CASH_NO_ENOUGH"},
        {"enough cash, too little money", 100, 499, "STORE_MONEY_NO_ENOUGH"},
    };
    for (const auto& k : cases) {
        // Only the client's amounts are lowered, each to one below the price. The server's record
        // still holds 100 cash and 1000 money, enough for c_1, so a refusal can only come from the
        // client's own test.
        user->setCash(k.cash, std::nullopt);
        user->setMoney(k.money);
        const size_t before = requests(CShopBuyRequest::MSG_NUM);
        raise(buyEvent(2));
        pump([] { return false; }, 10);
        EXPECT_EQ(dialogText(), text(k.key)) << k.what;
        EXPECT_EQ(requests(CShopBuyRequest::MSG_NUM), before) << k.what;
        // Without closing it, the next case could read this case's text and pass wrongly.
        closeDialog();
    }
}

TEST_F(StoreModuleTest, AServerRefusalShowsTheTextOfItsCode) {
    ASSERT_NO_FATAL_FAILURE(openShop());
    stored->materials["601"]["tok"] = 1;  // d_1 costs 3 of "tok": the client tests no item prices
    raise(buyEvent(3));
    // This refusal travels to the server and back, so the dialog has to be waited for.
    ASSERT_TRUE(pump([&] { return dialogText() != "<none>"; }));
    EXPECT_EQ(dialogText(), text("STORE_NO_ITEM"));
    // A refused purchase takes nothing, not even the part of the price the player does hold.
    EXPECT_EQ(stored->materials["601"]["tok"], 1);
    struct Code {
        int32_t code;
        const char* key;
    };
    // These go straight into the handler, with no request behind them. 99 has a text of its own,
    // while 42 is a code without one and falls back to the general text.
    for (const auto& k : std::vector<Code>{{1, "STORE_MONEY_NO_ENOUGH"}, {6, "STORE_ACTIVITY_NO_OPEN"},
                                           {9, "STORE_TRINKET_MAX"}, {99, "STORE_CONSUME_UNKNOWN_ERROR"},
                                           {42, "UNKNOWN_ERROR"}}) {
        closeDialog();
        StoreModule::instance()->onShopError(std::make_shared<SShopError>(k.code));
        EXPECT_EQ(dialogText(), text(k.key)) << k.code;
    }
    // The dialog of the last code is still open and would hide whether code 4 shows one.
    closeDialog();
    auto four = std::make_shared<SShopError>(SShopError::ERROR_TYPE_NO_TIME);
    // This error carries the server's refresh count, which replaces the client's 0 even though no
    // text is shown.
    four->shopResetTimes = 2;
    StoreModule::instance()->onShopError(four);
    EXPECT_EQ(dialogText(), "<none>") << "code 4 shows no text";
    EXPECT_EQ(user->readUserShopData("s1")->shopResetTimes, 2);
}

TEST_F(StoreModuleTest, ARefreshIsPricedAndTestedBeforeItIsSent) {
    ASSERT_NO_FATAL_FAILURE(openShop());
    auto refresh = [&] {
        raise(std::make_shared<CommonShopRefreshEvent>(IPanelCommonShop::EVENT_PANEL_COMMON_SHOP_REFRESH_GOODS_CLICK));
    };
    // Two refresh items held: no currency test, the server takes the items.
    stored->materials["601"]["ri"] = 2;
    // With no cash on either side, a refresh that succeeds must have been paid with the items.
    stored->cash = 0;
    user->initByMsg(*stored);
    // The four goods from the opening would satisfy the wait below at once, so they are cleared to
    // make it wait for the new fetch.
    screen->goods.clear();
    refresh();
    ASSERT_TRUE(pump([&] { return screen->goods.size() == 4; }));
    EXPECT_EQ(user->readMaterialAmount(*shopPrice(601, 1, "ri")), 0) << "the items the refresh took";
    EXPECT_EQ(user->readUserShopData("s1")->shopResetTimes, 1);
    // One refresh done, no items: 10 x 1 + 20 = 30 cash, which the player lacks.
    const size_t before = requests(CShopResetRequest::MSG_NUM);
    refresh();
    // Read without pumping: the client refuses within the click itself.
    EXPECT_EQ(dialogText(), text("STORE_CASH_NO_ENOUGH"));
    closeDialog();
    // The cash is still zero, so getting the cap's text instead of the cash text shows that the
    // cap is tested before the price.
    user->readUserShopData("s1")->shopResetTimes = 2;
    refresh();
    EXPECT_EQ(dialogText(), text("STORE_REMAINTIMES_NO_ENOUGH")) << "the cap of two";
    EXPECT_EQ(requests(CShopResetRequest::MSG_NUM), before);
}

TEST_F(StoreModuleTest, TheRefreshWithoutItemsAsksToPayAndSendsOnlyOnOk) {
    ASSERT_NO_FATAL_FAILURE(openShop());
    const size_t before = requests(CShopResetRequest::MSG_NUM);
    raise(std::make_shared<CommonShopRefreshEvent>(
        IPanelCommonShop::EVENT_PANEL_COMMON_SHOP_REFRESH_GOODS_ITEM_NOT_ENOUGH_CLICK));
    pump([] { return false; }, 10);
    EXPECT_EQ(requests(CShopResetRequest::MSG_NUM), before) << "nothing before the OK";
    auto d = std::dynamic_pointer_cast<PanelCommonConfirm>(UIMain::instance()->cachedPanel("PanelCommonConfirm"));
    ASSERT_TRUE(d && d->parent());
    d->onClickOk();
    // No refresh was done before, so the price is 10 x 0 + 20 = 20 and 100 cash becomes 80. The
    // server's record changes first, and the client's follows when the answer arrives, hence two
    // waits.
    ASSERT_TRUE(pump([&] { return stored->cash == 80; })) << "20 cash for the first paid refresh";
    ASSERT_TRUE(pump([&] { return user->cash() == 80; }));
}

TEST_F(StoreModuleTest, TheCountdownRunsToTheNextRefreshMomentOfTheDeviceClock) {
    auto at = [](int h, int m) {
        const auto day = runtime::Calendar::local(runtime::Clock::deviceMs());
        return runtime::Calendar::fromLocal(day.year, day.month, day.day, h, m);
    };
    const auto table = storeTable();
    const auto& policy = *table->readRefreshPolicy("p1");
    struct Case {
        int h, m;
        int64_t want;
    };
    // The refresh moments are 09:00 and 21:00. 23:30 is past both and counts to 09:00 the next
    // day, 9 h 30 min. At 09:00 sharp the result is 0, not the twelve hours to 21:00, and a minute
    // later it is 11 h 59 min.
    for (const auto& k : std::vector<Case>{{23, 30, (9 * 60 + 30) * 60'000LL}, {8, 0, 3'600'000},
                                           {9, 0, 0}, {9, 1, (11 * 60 + 59) * 60'000LL}})
        EXPECT_EQ(StoreModule::remainCD(policy, at(k.h, k.m)), k.want) << k.h << ":" << k.m;
    RefreshPolicy empty;
    // A policy without any moment gives no value at all, which is different from 0, the moment
    // being now.
    EXPECT_FALSE(StoreModule::remainCD(empty, at(8, 0)));
    const std::string H = text("COMMON_HOUR"), M = text("COMMON_MINUTE"), S = text("COMMON_SECOND");
    struct Fmt {
        int64_t ms;
        std::string want;
    };
    // 3,723,000 ms is 3600 + 120 + 3 seconds. Parts of a second are cut, never rounded up: 59,999
    // ms stays at 59 seconds and 999 ms gives an empty text. Leading units that are zero are left
    // out.
    for (const auto& k : std::vector<Fmt>{{3'723'000, "1" + H + "2" + M + "3" + S}, {125'500, "2" + M + "5" + S},
                                          {59'999, "59" + S}, {999, ""}, {0, ""}})
        EXPECT_EQ(StoreModule::getCDTime(k.ms), k.want) << k.ms;
}

TEST_F(StoreModuleTest, TheCountdownTicksEverySecondAndEndsAtTheMoment) {
    // The clock is moved before the shop opens, because the countdown starts with the opening and
    // should have only seconds left.
    clock->setDeviceMs([] {
        const auto day = runtime::Calendar::local(runtime::Clock::deviceMs());
        return runtime::Calendar::fromLocal(day.year, day.month, day.day, 20, 59, 57);
    }());
    ASSERT_NO_FATAL_FAILURE(openShop());
    EXPECT_TRUE(StoreModule::instance()->countdownRunning());
    const std::string S = text("COMMON_SECOND");
    // The text follows the clock, one tick a second, until it lands on 21:00.
    const auto day = runtime::Calendar::local(runtime::Clock::deviceMs());
    const int64_t moment = runtime::Calendar::fromLocal(day.year, day.month, day.day, 21, 0);
    // Opening the shop has used some of the three seconds, so the rest is measured and not
    // assumed.
    const int64_t left = moment - runtime::Clock::deviceMs();
    ASSERT_GT(left, 0);
    // Leaves exactly 1000 ms, which reads as one second. The frame is raised by hand afterwards so
    // that the countdown sees the new time.
    clock->advance(left - 1000);
    frames.raise();
    EXPECT_EQ(screen->time, "1" + S);
    clock->advance(1000);
    frames.raise();
    // Zero milliseconds would format as an empty text, so the end of the countdown has a text of
    // its own.
    EXPECT_EQ(screen->time, text("STORE_REFRESH_ALREADY"));
    EXPECT_FALSE(StoreModule::instance()->countdownRunning());
}
