// The top-up screen on the sample art: what is handed over before the art is in appears once it is, the rows by
// their state, the header at and below the highest level, the privilege pages and their paging, the level-up
// view, back through the views, and pixels.
#include <gtest/gtest.h>

#include "app/text/StringTableManager.h"
#include "display/texture/CommonAtlas.h"
#include "features/topup/ui/PanelInpour.h"
#include "features/topup/ui/VipViews.h"
#include "support/DrawnPictures.h"
#include "support/Pixels.h"
#include "support/SamplePanel.h"
#include "widgets/buttons/UISimpleButton.h"
#include "widgets/counters/UIAutoNumber.h"
#include "widgets/scroll/ListPanel.h"
#include "widgets/scroll/ScrollPanel.h"

using namespace vt;
using namespace vt::test;

namespace {

// By default a record that can be bought with no days left. The tests here make a card in force
// with canBuy false and a positive lastDay, and a spent or unlimited one with -1.
InpourUiDataPtr product(const std::string& id, bool canBuy = true, int32_t lastDay = 0) {
    auto r = std::make_shared<InpourUiData>();
    r->id = id;
    r->name = id;
    r->price = "￥6";
    r->description = "desc " + id;
    r->isCanBuy = canBuy;
    r->lastDay = lastDay;
    return r;
}

// The gift state is a plain argument, so a test can set one that differs from the player's level.
// The rewards are identical, because the tests count cards and do not look at their kind.
VipRightUiDataPtr page(int32_t level, int32_t state, size_t rewards = 0) {
    auto p = std::make_shared<VipRightUiData>();
    p->level = level;
    p->name = "VIP" + std::to_string(level);
    p->intro = "特权" + std::to_string(level);
    p->giftState = state;
    for (size_t i = 0; i < rewards; ++i) {
        auto r = std::make_shared<RewardUiData>();
        r->type = 100;
        r->designAmount = 100;
        p->bonusList.push_back(r);
    }
    return p;
}

class PanelInpourTest : public SamplePanel<PanelInpour, &PanelInpour::inpourContent> {
protected:
    // The art is loaded here and not in a SetUp, so a test can call the panel first and build
    // afterwards. The four frames let the content settle before it is looked at.
    void build() {
        ASSERT_NO_FATAL_FAILURE(SamplePanel::build());
        step(4);
    }
};

}  // namespace

TEST_F(PanelInpourTest, WhatCameBeforeTheArtAppearsOnceItIs) {
    // These four calls reach a panel that has no content yet, so it must keep each value and
    // replay it when the art arrives.
    panel->setVipMaxLevel(12);
    panel->setVipInfo(3, 500, 980);
    panel->showInpourList({product("a"), product("b"), product("c"), product("d"), product("e")});
    panel->vipRightTipsVisible(true);
    ASSERT_NO_FATAL_FAILURE(build());
    ASSERT_TRUE(content().list());
    EXPECT_EQ(content().list()->itemList().size(), 5u) << "five products in three rows of two";
    EXPECT_EQ(content().top()->figureText(), "500/980");
    EXPECT_NEAR(content().top()->pct(), 500.0 / 980.0, 1e-9);
    // What is missing to the next level is the need less the sum so far: 980 - 500 = 480.
    EXPECT_EQ(content().top()->nextLineText(),
              StringTableManager::replaceString2(text("UI_INPOUR_VIP_INFO"), "$cash", "480"));
    EXPECT_TRUE(content().top()->nextLevelShown());
    EXPECT_TRUE(content().vipRightTips());
}

TEST_F(PanelInpourTest, AtTheHighestLevelTheHeaderSaysSoAndTheBarIsFull) {
    ASSERT_NO_FATAL_FAILURE(build());
    panel->setVipMaxLevel(4);
    // 2000 of 1000 would be a ratio of 2, so the 1.0 expected below also shows that the bar is
    // capped.
    panel->setVipInfo(4, 2000, 1000);
    EXPECT_EQ(content().top()->nextLineText(), text("UI_INPOUR_VIP_LEVEL_MAX"));
    EXPECT_FALSE(content().top()->nextLevelShown());
    EXPECT_DOUBLE_EQ(content().top()->pct(), 1.0);
}

TEST_F(PanelInpourTest, ACardInForceIsDisabledAndATapOnABuyableRowRaisesItsRecord) {
    ASSERT_NO_FATAL_FAILURE(build());
    panel->showInpourList({product("month", false, 30), product("cash")});
    step(4);
    ASSERT_TRUE(content().row(1));
    content().row(0)->onClickItem();
    EXPECT_TRUE(log.events.empty()) << "a card in force takes no tap";
    content().row(1)->onClickItem();
    ASSERT_TRUE(log.last<InpourEvent>());
    EXPECT_EQ(log.last<InpourEvent>()->inpourData->id, "cash");
    // A refreshed record redraws the row of its id only.
    auto bought = product("cash", false, -1);
    // The record is matched by id: "cash" is the second row, so that one turns unbuyable while
    // "month" keeps its place.
    panel->refreshInpourData(bought);
    EXPECT_FALSE(content().row(1)->row()->isCanBuy);
    EXPECT_TRUE(content().row(0)->row()->id == "month");
}

TEST_F(PanelInpourTest, PrivilegePagesPageByTheEdgesAndKeepABoughtState) {
    ASSERT_NO_FATAL_FAILURE(build());
    // The list is given first, so that going back from the pages has a view to return to.
    panel->showInpourList({product("a")});
    panel->showVipRightList({page(0, VipRightUiData::CAN_BUY), page(1, VipRightUiData::CAN_BUY, 4),
                             page(2, VipRightUiData::NOT_CAN_BUY)},
                            0);
    EXPECT_EQ(content().curView(), InpourContent::INPOUR_VIP_RIGHT_CONTENT);
    EXPECT_FALSE(content().vipRightButton()->visible());
    auto& pages = *content().vipRight();
    EXPECT_FALSE(pages.previousShown());
    EXPECT_TRUE(pages.nextShown());
    // A step past the first page must leave the index at 0 and not run to -1.
    pages.pageLeft();
    EXPECT_EQ(pages.index(), 0) << "nothing left of level 0";
    pages.pageRight();
    EXPECT_EQ(pages.page()->cardCount(), 4) << "four rewards, two empty frames";
    ASSERT_TRUE(pages.page()->buyButton());
    EXPECT_TRUE(pages.page()->buyButton()->enabled());
    // This is a new record for level 1, not the object handed over above, so the open page has to
    // find its entry by level and redraw at once.
    auto boughtState = page(1, VipRightUiData::IS_BUY);
    panel->refreshVipRightData(boughtState);
    EXPECT_TRUE(pages.page()->boughtShown());
    pages.pageRight();
    EXPECT_FALSE(pages.nextShown()) << "the highest level";
    ASSERT_TRUE(pages.page()->buyButton());
    EXPECT_FALSE(pages.page()->buyButton()->enabled()) << "a level above the player's";
    // Coming back builds the page from the kept list. It would show the old buyable state if the
    // refresh had changed the drawing alone.
    pages.pageLeft();
    EXPECT_TRUE(pages.page()->boughtShown()) << "kept across paging";
    // Back returns to the list, a second back leaves and tells the module first.
    content().onBack();
    EXPECT_EQ(content().curView(), InpourContent::INPOUR_LIST_CONTENT);
    EXPECT_TRUE(content().vipRightButton()->visible());
    // The first back is handled inside the content, so nothing may have reached the module before
    // the second one.
    EXPECT_TRUE(log.events.empty());
    content().onBack();
    EXPECT_EQ(log.ids(), std::vector<std::string>{IPanelInpour::EVENT_BACK_CLICK});
}

TEST_F(PanelInpourTest, TheLevelUpViewShowsTwoHalvesOrOneCentred) {
    ASSERT_NO_FATAL_FAILURE(build());
    // The first page is the left half and the second the right one. A null second page, as in the
    // call further down, leaves a single half.
    panel->setInpourSuccess(page(5, 0), page(6, 0));
    EXPECT_EQ(content().curView(), InpourContent::INPOUR_VIP_LEVEL_UP_CONTENT);
    EXPECT_TRUE(content().levelUp()->nextShown());
    EXPECT_EQ(content().top()->movie(), "panel_inpour_viplvup");
    panel->setInpourSuccess(page(12, 0), nullptr);
    EXPECT_FALSE(content().levelUp()->nextShown());
    EXPECT_GT(content().levelUp()->leftX(), 0) << "centred";
    // Back from the level-up view goes to the list, as it does from the privilege pages.
    content().onBack();
    EXPECT_EQ(content().curView(), InpourContent::INPOUR_LIST_CONTENT);
}

TEST_F(PanelInpourTest, ABuyableRowIsBlueAndACardInForceGreen) {
    ASSERT_NO_FATAL_FAILURE(build());
    panel->showInpourList({product("cash"), product("month", false, 12)});
    step(4);
    auto img = frame();
    ASSERT_TRUE(content().row(1));
    // The middle of each row's background, right of its card and texts.
    auto p0 = content().row(0)->localToGlobal({300, 112});
    auto p1 = p0;
    // The two rows share a line, so the same spot in the second one lies a row's width to the
    // right.
    p1.x += InpourItem::WIDTH;
    // The colours are compared channel against channel within one pixel, so the check does not
    // hang on an exact shade of the art.
    const Rgb buyable = at(img, int(p0.x), int(p0.y)), inForce = at(img, int(p1.x), int(p1.y));
    EXPECT_GT(buyable.b, buyable.g) << "blue row (" << buyable.r << "," << buyable.g << "," << buyable.b << ")";
    EXPECT_GT(inForce.g, inForce.b) << "green row (" << inForce.r << "," << inForce.g << "," << inForce.b << ")";
}

TEST_F(PanelInpourTest, EachViewFadesInAndJoinsTheScreenAtTheEndOfItsFade) {
    ASSERT_NO_FATAL_FAILURE(build());
    panel->showInpourList({product("a")});
    step(4);
    const auto& c = content();
    // A merged widget hangs by its layers: attached where its bottom layer hangs.
    auto in = [](const GpuLayerDisplayBase& w, const GpuLayerDisplayBase& holder) {
        // Compares layer identity: the widget's bottom layer must hang directly on the holder's
        // bottom layer, not somewhere deeper.
        return w.panelBottomLayer()->parent() == holder.panelBottomLayer().get();
    };
    // Taken while the view stands. During a fade the holder hangs elsewhere, and its parent read
    // then would be the wrong one to compare with.
    const auto screenHolder = c.viewHolder()->layerParent();
    ASSERT_TRUE(screenHolder);
    // Both halves matter: the fade must be over, and the holder must be back on the layer it had
    // before.
    auto standing = [&] { return !c.viewFading() && in(*c.viewHolder(), *screenHolder); };
    EXPECT_TRUE(standing()) << "the first list comes with the panel's own fade";
    panel->showVipRightList({page(0, VipRightUiData::CAN_BUY)}, 0);
    EXPECT_TRUE(c.viewFading());
    // The new view joins the holder at once. It is the holder that is lent to the fade, so the
    // view needs no move of its own at the end.
    EXPECT_TRUE(in(*c.vipRight(), *c.viewHolder()));
    EXPECT_FALSE(in(*c.viewHolder(), *screenHolder)) << "held by the fade meanwhile";
    EXPECT_TRUE(c.viewHolder()->panelBottomLayer()->stage()) << "and drawn there";
    step(20);
    EXPECT_TRUE(standing());
    // A level-up during the pages' fade gives that fade up; only the level-up view stands at the end.
    panel->showVipRightList({page(0, VipRightUiData::CAN_BUY)}, 0);
    // Two frames leave the pages' fade unfinished when the level-up arrives, while the twenty that
    // follow are enough for a fade to end.
    step(2);
    panel->setInpourSuccess(page(5, 0), page(6, 0));
    step(20);
    EXPECT_TRUE(standing());
    EXPECT_TRUE(in(*c.levelUp(), *c.viewHolder()));
    // The view given up must be taken off the holder, or two views would stand on each other.
    EXPECT_FALSE(in(*c.vipRight(), *c.viewHolder()));
    content().onBack();
    EXPECT_TRUE(c.viewFading()) << "back to the list fades it in too";
    step(20);
    EXPECT_TRUE(standing());
    EXPECT_FALSE(in(*c.levelUp(), *c.viewHolder()));
    EXPECT_EQ(c.curView(), InpourContent::INPOUR_LIST_CONTENT);
}

// A level's privileges stand whole in a vertical scroll view of their own, on a page and on each half of the
// level-up view, so a long text is scrolled instead of cut or run past its half.
TEST_F(PanelInpourTest, ALongPrivilegeTextScrollsWholeInItsOwnView) {
    ASSERT_NO_FATAL_FAILURE(build());
    std::string intro;
    // The line break goes before each line but the first, so the text is thirty lines with no
    // empty one at its end.
    for (int i = 1; i <= 30; ++i) intro += (i > 1 ? "\n" : "") + std::string("特权第") + std::to_string(i) + "条";
    auto longPage = [&](int32_t level) {
        auto p = page(level, VipRightUiData::CAN_BUY);
        p->intro = intro;
        return p;
    };
    // A failed ASSERT leaves this lambda and not the test, so the level-up view is still checked
    // when the page fails.
    auto check = [&](const std::vector<std::shared_ptr<ScrollPanel>>& views, size_t want, const char* where) {
        ASSERT_EQ(views.size(), want) << where;
        for (const auto& v : views) {
            ASSERT_TRUE(v->body()) << where;
            // The search is for the full string, so a text cut short anywhere is not found and the
            // next line fails.
            const auto text = drawnText(*v->body(), intro);
            ASSERT_TRUE(text) << where << ": the whole text, its last line too";
            EXPECT_GT(text->box.height, v->height()) << where << ": taller than its view, so it scrolls";
        }
    };
    panel->showInpourList({product("a")});
    panel->showVipRightList({longPage(0)}, 0);
    check(content().vipRight()->page()->introViews(), 1, "page");
    // Two different pages fill both halves, and each half must have a scroll view of its own.
    panel->setInpourSuccess(longPage(1), longPage(2));
    check(content().levelUp()->introViews(), 2, "level-up view");
}

// The header's level figure is right-aligned: a level of two digits ends where one of one digit does.
TEST_F(PanelInpourTest, TheHeadersLevelFigureIsRightAligned) {
    ASSERT_NO_FATAL_FAILURE(build());
    // The digits are the common atlas's; the screen's map is given them as the game's common atlas holds them.
    TextureMapPtr common;
    loadFolder("ui_assets/zh-CN/commonRes", &common, 40);
    ASSERT_TRUE(common);
    // The digits must be in the map before the first level is set, since the figure's width is
    // measured from them.
    mergeCommonAtlas(content(), {common});
    // With 15 as the highest, both 5 and 12 stay below it, so the header keeps its ordinary form
    // for both measurements.
    panel->setVipMaxLevel(15);
    auto figure = content().top()->levelFigure();
    ASSERT_TRUE(figure);
    // Holds copies of the numbers. The figure is one widget that moves and resizes with the level,
    // so its first place must be saved before the second is set.
    struct Span {
        double x, width;
    };
    panel->setVipInfo(5, 100, 1000);
    const Span one{figure->x(), figure->width()};
    panel->setVipInfo(12, 100, 1000);
    const Span two{figure->x(), figure->width()};
    // A figure without digits would have no width, and the checks of its right edge would then
    // prove nothing.
    ASSERT_GT(one.width, 0);
    EXPECT_GT(two.width, one.width) << "two digits are wider";
    // The right edge is x plus width. As the width grows with the second digit, x must shrink by
    // the same amount.
    EXPECT_NEAR(one.x + one.width, InpourTop::LEVEL_RIGHT, 0.5);
    EXPECT_NEAR(two.x + two.width, InpourTop::LEVEL_RIGHT, 0.5);
}
