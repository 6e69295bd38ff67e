// The common shop screen on the sample art: what is handed over before the art is in appears once it is, the
// tab column and its arrows, goods rows by their state, the raised events, the top bar's counters, and pixels.
#include <gtest/gtest.h>

#include "display/text/ColorUtil.h"
#include "display/text/UITextField.h"
#include "features/store/ui/CommonShopItems.h"
#include "features/store/ui/PanelCommonShop.h"
#include "screens/top/AutoTop.h"
#include "screens/top/PanelTop.h"
#include "screens/top/TopContent.h"
#include "support/Pixels.h"
#include "support/SamplePanel.h"
#include "widgets/buttons/UISimpleButton.h"
#include "widgets/counters/UIPropNum.h"
#include "widgets/counters/UITipsTime.h"
#include "widgets/scroll/ListPanel.h"
#include "widgets/scroll/ScrollPanel.h"
#include "widgets/scroll/UIScrollBar.h"

using namespace vt;
using namespace vt::test;

namespace {

CommonShopTabUiDataPtr tab(const std::string& id, bool enabled = true, bool selected = false) {
    auto t = std::make_shared<CommonShopTabUiData>();
    t->id = id;
    t->name = "商店" + id;
    t->isEnabled = enabled;
    t->isSelected = selected;
    return t;
}

// A row selling 1000 money for `price` cash, the player owning `owned` cash.
CommonShopGoodsUiDataPtr row(const std::string& id, int32_t buys, double price = 10, double owned = 100) {
    auto g = std::make_shared<CommonShopGoodsUiData>();
    g->goods = std::make_shared<RewardUiData>();
    g->goods->id = id;
    g->goods->type = 100;
    g->goods->name = "金币";
    g->goods->designAmount = 1000;
    g->consumeData = std::make_shared<RewardUiData>();
    g->consumeData->type = 200;
    g->consumeData->designAmount = price;
    g->consumeData->curAmount = owned;
    g->buyTimes = buys;
    return g;
}

class PanelCommonShopTest : public SamplePanel<PanelCommonShop, &PanelCommonShop::shopContent> {
protected:
    // The goods grid comes 300 ms after its goods.
    void waitGrid() {
        for (int i = 0; i < 10; ++i) step();  // 330 ms
        for (int i = 0; i < 40 && !content().goodsList(); ++i) step();
        ASSERT_TRUE(content().goodsList());
        step(8);
    }
};

}  // namespace

TEST_F(PanelCommonShopTest, WhatCameBeforeTheArtAppearsOnceItIsIn) {
    panel->setShopTab({tab("s1", true, true), tab("s2")});
    panel->setShopGoods({row("g1", 2), row("g2", 0)}, "s1");
    panel->shopRefreshTime("5秒");
    panel->shopRefreshIsVisible(false);
    ASSERT_NO_FATAL_FAILURE(build());
    ASSERT_NO_FATAL_FAILURE(waitGrid());
    step(3);
    ASSERT_TRUE(content().tabRow(1));
    EXPECT_TRUE(content().tabRow(0)->tab()->isSelected);
    ASSERT_TRUE(content().goodsRow(1));
    EXPECT_TRUE(content().goodsRow(1)->soldOutShown());
    EXPECT_EQ(content().refreshTimeText(), "5秒");
    EXPECT_FALSE(content().refreshRowShown());
    EXPECT_EQ(content().curShopId(), "s1");
}

// On a screen taller and wider than 1280 x 720 the tabs and the grid keep to the centred area, while the refresh
// row stays at the top right.
TEST_F(PanelCommonShopTest, OnALargerScreenTheRefreshRowStaysAtTheTopRight) {
    panel->setSize(1380, 820);
    for (const auto& e : panel->eventList()) panel->addCallback(e, &log);
    engine->stage().addChild(panel);
    panel->loadTextuer();
    for (int i = 0; i < 30 && !content().built(); ++i) step();
    ASSERT_TRUE(content().built());
    ASSERT_TRUE(content().refreshRow());
    EXPECT_DOUBLE_EQ(content().refreshRow()->x(), 1380 - 520);
    EXPECT_DOUBLE_EQ(content().refreshRow()->y(), 20) << "pinned to the top, not moved down by half the extra height";
}

TEST_F(PanelCommonShopTest, SixTabsShowTheArrowsAndADisabledTabRaisesNothing) {
    ASSERT_NO_FATAL_FAILURE(build());
    panel->setShopTab({tab("a", true, true), tab("b"), tab("c"), tab("d"), tab("e")});
    EXPECT_FALSE(content().arrowsShown()) << "five";
    panel->setShopTab({tab("a", true, true), tab("b", false), tab("c"), tab("d"), tab("e"), tab("f")});
    EXPECT_TRUE(content().arrowsShown()) << "six";
    // The column scrolls without a scroll bar; the goods grid has one.
    ASSERT_TRUE(content().tabView());
    EXPECT_FALSE(std::dynamic_pointer_cast<UIScrollBar>(content().tabView()->bar())) << "no bar beside the tabs";
    step(8);
    ASSERT_TRUE(content().tabRow(1));
    content().tabRow(1)->onClickTabItem();
    EXPECT_TRUE(log.events.empty()) << "disabled";
    ASSERT_TRUE(content().tabRow(2));
    content().tabRow(2)->onClickTabItem();
    ASSERT_EQ(log.ids(), std::vector<std::string>{IPanelCommonShop::EVENT_PANEL_COMMON_SHOP_CHANGE_TAB_CLICK});
    EXPECT_EQ(log.last<CommonShopTabEvent>()->tabData->id, "c");
    EXPECT_TRUE(content().tabRow(2)->tab()->isSelected);
    EXPECT_FALSE(content().tabRow(0)->tab()->isSelected) << "the others are deselected";
}

TEST_F(PanelCommonShopTest, RowsShowTheirStateAndTheBuyButtonRaisesTheRowAndItsIndex) {
    ASSERT_NO_FATAL_FAILURE(build());
    panel->setShopGoods({row("limited", 3), row("unlimited", -1), row("sold", 0), row("dear", 3, 500, 100)}, "s1");
    ASSERT_NO_FATAL_FAILURE(waitGrid());
    ASSERT_TRUE(content().goodsView());
    EXPECT_TRUE(std::dynamic_pointer_cast<UIScrollBar>(content().goodsView()->bar())) << "the grid has its bar";
    struct Case {
        size_t i;
        bool button, enabled, badge, soldOut;
    };
    for (const auto& k : std::vector<Case>{{0, true, true, true, false},
                                           {1, true, true, false, false},
                                           {2, false, false, false, true},
                                           {3, true, false, true, false}}) {
        auto* r = content().goodsRow(k.i);
        ASSERT_TRUE(r) << k.i;
        EXPECT_EQ(static_cast<bool>(r->buyButton()), k.button) << k.i;
        EXPECT_EQ(r->soldOutShown(), k.soldOut) << k.i;
        if (!r->buyButton()) continue;
        EXPECT_EQ(r->buyButton()->enabled(), k.enabled) << k.i;
        const auto& badge = r->buyButton()->tipsTimeBadge();
        EXPECT_EQ(badge && badge->visible(), k.badge) << k.i;
    }
    content().goodsRow(1)->onClickBuy();
    auto e = log.last<CommonShopGoodsEvent>();
    ASSERT_TRUE(e);
    EXPECT_EQ(e->goodsData->goods->id, "unlimited");
    EXPECT_EQ(e->index, 1);
    // The last buy of a slot turns the row sold out without a button.
    panel->refreshGoods(row("limited", 0), 0);
    EXPECT_TRUE(content().goodsRow(0)->soldOutShown());
    EXPECT_FALSE(content().goodsRow(0)->buyButton());
    // Another goods id at that place redraws nothing.
    panel->refreshGoods(row("other", 0), 1);
    EXPECT_FALSE(content().goodsRow(1)->soldOutShown());
}

TEST_F(PanelCommonShopTest, TheTopBarShowsTheCurrenciesTheShopUses) {
    ASSERT_NO_FATAL_FAILURE(build());
    auto item = row("x", 1);
    item->consumeData->type = 601;
    item->consumeData->rewardDataID = "i001";
    struct Case {
        const char* what;
        std::string shop;
        bool refresh;
        std::vector<CommonShopGoodsUiDataPtr> goods;
        std::vector<std::string> want;
    };
    const std::vector<Case> cases = {
        {"the money shop shows money first", CommonShopContent::MONEY_SHOP, false, {row("a", 1)}, {"money", "cash"}},
        {"no refresh row, prices in items only", "s", false, {item}, {"i001"}},
        {"a refresh row adds cash", "s", true, {item}, {"i001", "cash"}},
    };
    for (const auto& k : cases) {
        panel->shopRefreshIsVisible(k.refresh);
        panel->setShopGoods(k.goods, k.shop);
        ASSERT_NO_FATAL_FAILURE(waitGrid());
        EXPECT_EQ(content().topCounters(), k.want) << k.what;
    }
}

// Two goods priced in the same item: buying one spends the item, so the bar's counter of it shows what is left
// and the other row can no longer be paid either.
TEST_F(PanelCommonShopTest, APurchaseInAnItemRedrawsItsCounterAndTestsTheOtherRowsAgainstIt) {
    auto top = std::make_shared<PanelTop>();
    panel->addTop(top.get(), true);
    top->topContent()->setMapPanelToAtlas(UICommonTextureManager::instance().mapPtr());
    top->topContent()->build();
    ASSERT_NO_FATAL_FAILURE(build());
    auto inItem = [](const std::string& id, double owned) {
        auto g = row(id, 3, 10, owned);
        g->consumeData->type = 601;
        g->consumeData->rewardDataID = "i001";
        return g;
    };
    panel->setShopGoods({inItem("a", 15), inItem("b", 15)}, "s");
    ASSERT_NO_FATAL_FAILURE(waitGrid());
    auto counter = top->topContent()->autoTop()->counter("i001");
    ASSERT_TRUE(counter && counter->numTxt());
    EXPECT_EQ(counter->numTxt()->text().value_or(""), "15");
    ASSERT_TRUE(content().goodsRow(0) && content().goodsRow(1));
    ASSERT_TRUE(content().goodsRow(0)->buyButton() && content().goodsRow(1)->buyButton());
    EXPECT_TRUE(content().goodsRow(0)->buyButton()->enabled());
    ASSERT_TRUE(content().goodsRow(0)->price() && content().goodsRow(0)->price()->numTxt());
    EXPECT_FALSE(content().goodsRow(0)->price()->numTxt()->color() == ColorUtil::red());

    // The second row bought: 5 of the item are left.
    panel->refreshGoods(inItem("b", 5), 1);
    EXPECT_EQ(counter->numTxt()->text().value_or(""), "5") << "the counter shows what is left";
    EXPECT_FALSE(content().goodsRow(1)->buyButton()->enabled());
    EXPECT_FALSE(content().goodsRow(0)->buyButton()->enabled()) << "the first row costs 10 of the 5 left";
    const auto& price = content().goodsRow(0)->price();
    ASSERT_TRUE(price && price->numTxt());
    EXPECT_TRUE(price->numTxt()->color() == ColorUtil::red()) << "the price the player is short of turns red";
    panel->removeFromParent();
}

// Back on the shop after a top-up: the rows the list makes after the showing are drawn with the cash the bar
// shows now, not with what the player held when the goods came.
TEST_F(PanelCommonShopTest, RowsMadeAfterAShowingFollowWhatTheTopBarShowsNow) {
    auto top = std::make_shared<PanelTop>();
    panel->addTop(top.get(), true);
    top->topContent()->setMapPanelToAtlas(UICommonTextureManager::instance().mapPtr());
    top->topContent()->build();
    top->setCash(5);
    ASSERT_NO_FATAL_FAILURE(build());
    std::vector<CommonShopGoodsUiDataPtr> goods;
    for (int i = 0; i < 8; ++i) goods.push_back(row("g" + std::to_string(i), 3, 10, 5));
    panel->setShopGoods(goods, "s");
    ASSERT_NO_FATAL_FAILURE(waitGrid());
    ASSERT_TRUE(content().goodsRow(7) && content().goodsRow(7)->buyButton());
    EXPECT_FALSE(content().goodsRow(7)->buyButton()->enabled()) << "5 cash for a price of 10";

    top->setCash(100);
    content().show();
    step(12);
    for (size_t i = 0; i < goods.size(); ++i) {
        auto* r = content().goodsRow(i);
        ASSERT_TRUE(r && r->buyButton()) << i;
        EXPECT_TRUE(r->buyButton()->enabled()) << i;
    }
    panel->removeFromParent();
}

TEST_F(PanelCommonShopTest, TheRefreshButtonFollowsTheHeldItemsAndRaisesItsEvent) {
    ASSERT_NO_FATAL_FAILURE(build());
    panel->setShopGoods({row("a", 1)}, "s9");
    auto refresh = std::make_shared<RewardUiData>();
    refresh->type = 601;
    refresh->rewardDataID = "i019";
    refresh->designAmount = 2;
    refresh->curAmount = 1;
    panel->shopRefreshCash(refresh);
    EXPECT_TRUE(content().commonRefreshShown()) << "one held";
    content().clickRefresh();
    ASSERT_TRUE(log.last<CommonShopRefreshEvent>());
    EXPECT_EQ(log.last<CommonShopRefreshEvent>()->getId(), IPanelCommonShop::EVENT_PANEL_COMMON_SHOP_REFRESH_GOODS_CLICK);
    EXPECT_EQ(log.last<CommonShopRefreshEvent>()->shopId, "s9");
    refresh->curAmount = 0;
    panel->shopRefreshCash(refresh);
    EXPECT_FALSE(content().commonRefreshShown());
    content().clickRefresh();
    EXPECT_EQ(log.last<CommonShopRefreshEvent>()->getId(),
              IPanelCommonShop::EVENT_PANEL_COMMON_SHOP_REFRESH_GOODS_ITEM_NOT_ENOUGH_CLICK);
}

TEST_F(PanelCommonShopTest, ASoldOutRowIsVeiledRedAndAnOpenRowIsNot) {
    ASSERT_NO_FATAL_FAILURE(build());
    panel->setShopGoods({row("open", 1), row("sold", 0)}, "s1");
    ASSERT_NO_FATAL_FAILURE(waitGrid());
    auto img = frame();
    auto* open = content().goodsRow(0);
    ASSERT_TRUE(open && content().goodsRow(1) && content().goodsRow(1)->soldOutShown());
    // The same place of the two cards' faces, one column apart (the rows draw into the content's layers, so
    // the place is the first row's plus the column): the veil turns the sold-out one from purple to red.
    auto p0 = open->localToGlobal({25, 85});
    auto p1 = p0;
    p1.x += CommonShopGoodsItem::WIDTH;
    const Rgb a = at(img, int(p0.x), int(p0.y)), b = at(img, int(p1.x), int(p1.y));
    EXPECT_GT(b.r - b.b, a.r - a.b + 40) << "veiled (" << b.r << "," << b.g << "," << b.b << ") open (" << a.r << ","
                                          << a.g << "," << a.b << ")";
}
