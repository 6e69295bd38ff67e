// The astrolabe screens headless: the panel made by the UI root on small atlases and filled as the astrolabe
// module fills it: the chart cards and the total bar, a chart's detail with its three tabs and its point
// touches, the bonus list's rows and first offset, the back button between the pages, and the cell format.
#include <gtest/gtest.h>

#include <functional>

#include "app/base/UiConstant.h"
#include "app/main/BaseModule.h"
#include "app/ui/GpuMain.h"
#include "app/ui/UIMain.h"
#include "display/DisplayFixture.h"
#include "display/anim/UIXmlInfoManager.h"
#include "display/texture/TextureManager.h"
#include "display/texture/UICommonTextureManager.h"
#include "features/hero/astrolabe/AstrolabeModule.h"
#include "features/hero/astrolabe/ui/AstrolabeCells.h"
#include "features/hero/astrolabe/ui/AstrolabeDetail.h"
#include "features/hero/astrolabe/ui/AstrolabeIncrease.h"
#include "features/hero/astrolabe/ui/AstrolabeIndex.h"
#include "features/hero/astrolabe/ui/PanelAstrolabe.h"
#include "features/hero/ui/PanelHero.h"
#include "platform/gpu/Stage.h"
#include "platform/gpu/TouchProcessor.h"
#include "support/DrawnPictures.h"
#include "support/MessageRecorder.h"
#include "support/ScopedInstall.h"
#include "support/ShortMotions.h"
#include "support/TouchGestures.h"
#include "widgets/buttons/UITabGroup.h"
#include "widgets/buttons/UIWidgetKit.h"
#include "widgets/cards/IRewardTips.h"
#include "widgets/cards/RewardUiData.h"
#include "widgets/counters/UIAutoNumber.h"
#include "widgets/scroll/ListPanel.h"
#include "widgets/scroll/ScrollPanel.h"

using namespace vt;
using namespace vt::test;

namespace {

using State = AstrolabePointUiData;

// The index counts from 1, as the point data does, while the page's own functions count positions
// from 0: the point with index 3 is at position 2.
AstrolabePointUiDataPtr point(int32_t index, const std::string& hero, int32_t state, AstrolabeAttributes add = {}) {
    auto p = std::make_shared<AstrolabePointUiData>();
    p->index = index;
    p->dataId = hero;
    p->name = "英雄" + hero;
    p->state = state;
    p->attributes = std::move(add);
    return p;
}

// The point records are shared, not copied, so a screen that changes a point's state changes it in
// the chart the test holds as well.
AstrolabeUiDataPtr chart(const std::string& id, std::vector<AstrolabePointUiDataPtr> points, bool tips = false) {
    auto c = std::make_shared<AstrolabeUiData>();
    c->id = id;
    c->name = "阵" + id;
    c->heroAry = std::move(points);
    c->isTips = tips;
    return c;
}

// The id gets the prefix "a_", so bonus("1", ...) made a second time names the same row and can
// refresh it. In these tests a row of state 1 has its button and a row of state 0 shows the
// activated text.
AstrolabeIncreaseUiDataPtr bonus(const std::string& id, int32_t state, int32_t type = 3, double value = 300) {
    auto b = std::make_shared<AstrolabeIncreaseUiData>();
    b->id = "a_" + id;
    b->state = state;
    b->description = "bonus " + id;
    b->attributes[type] = value;
    return b;
}

// Writes each call down as text instead of drawing a tip, so a test can compare the whole
// sequence, including the name known at the time and the width asked for.
struct Tips : IRewardTips {
    std::vector<std::string> calls;
    void show(const RewardUiData& d, int32_t, int32_t, int32_t w) override {
        calls.push_back("show " + d.name + " " + std::to_string(w));
    }
    void refresh(const RewardUiData& d) override { calls.push_back("refresh " + d.name); }
    void hide() override { calls.push_back("hide"); }
};

// Has the UI root make the panel as in the running program, on atlases with only a few tiny
// pictures, and records every event the panel raises. Tests play the module's part: they call the
// panel's functions with data, then read the recorded events and the state of the sub-screens.
class PanelAstrolabeTest : public DisplayFixture {
protected:
    void SetUp() override {
        DisplayFixture::SetUp();
        // Set before the atlases are put in place, because the paths below start with this folder.
        UiConstant::UI_URL_BASE = "ui_assets/zh-CN";
        BaseModule::resetForTests();
        UIMain::resetForTests();
        // The widget kit and the hero screens must be installed before getPanel() is called below,
        // which can only make a panel whose class is registered.
        UIWidgetKit::install();
        HeroScreens::install();
        UIMain::instance()->setSize(1280, 720);
        // The pictures are a few pixels large because the tests look at names, positions and
        // state, not at the drawing.
        std::vector<Region> common = {{"Dummy", 4, 4}, {"white_grid9", 4, 4}, {"btn_tips", 6, 6}};
        for (const char* g : {"tab_bg_grid9_0", "tab_select_bg_grid9_0", "tab_bg_disabled_grid9_0"})
            for (int i = 1; i <= 3; ++i) common.push_back({g + std::to_string(i), 4, 4});
        for (int i = 1; i <= 9; ++i) common.push_back({"white_grid9_0" + std::to_string(i), 4, 4});
        putAtlas("ui_assets/zh-CN/commonRes", "commonRes.png", common);
        std::vector<Region> own = {{"prop_attack_icon", 8, 8}, {"number_48_1", 8, 8}, {"number_48_plus", 8, 8}};
        // The names differ in form: the first two kinds have a 0 before the digit
        // ("yellow_shadow_grid9_01"), the lock's pieces do not ("lock_bg_grid91").
        for (int i = 1; i <= 9; ++i) {
            own.push_back({"yellow_shadow_grid9_0" + std::to_string(i), 4, 4});
            own.push_back({"chapter_bg_grid9_0" + std::to_string(i), 4, 4});
            own.push_back({"lock_bg_grid9" + std::to_string(i), 4, 4});
        }
        own.push_back({"mc_activation_zh-CN", 8, 8});
        putAtlas(AstrolabeContent::FOLDER, "astrolabe.png", own);
        installShortMotions();
        bool loaded = false;
        UICommonTextureManager::instance().loadTextures(Fn<void()>([&] { loaded = true; }));
        // Loading reports back through the callback some frames later, so frames are run until it
        // does. The limit of 20 turns a load that never ends into a failed assertion instead of an
        // endless loop.
        for (int i = 0; i < 20 && !loaded; ++i) step();
        ASSERT_TRUE(loaded);
        panel = std::dynamic_pointer_cast<PanelAstrolabe>(UIMain::instance()->getPanel(IPanelAstrolabe::ID));
        ASSERT_TRUE(panel);
        // Registers the recorder for each event the panel says it raises; an event left out of
        // that list would not show up in names().
        for (const auto& e : panel->eventList()) panel->addCallback(e, &events);
    }
    void TearDown() override {
        // The panel was given a plain pointer to `events`, and members are destroyed in reverse
        // order, so `events` goes before `panel`. Dropping the panel here keeps it from outliving
        // its recorder.
        panel.reset();
        UIXmlInfoManager::resetForTests();
        UIMain::resetForTests();
        BaseModule::resetForTests();
        GpuMain::resetForTests();
        // The widget kit and the base folder belong to the whole process, so they are put back for
        // the tests that follow in the same run.
        WidgetKit::install(nullptr);
        UiConstant::UI_URL_BASE = "ui_assets/";
        DisplayFixture::TearDown();
    }
    // Loads the screen's own textures and waits until the content has been built. A test may hand
    // data to the panel before or after this call, and both orders are used below.
    void build() {
        panel->astrolabeContent()->loadTextuer();
        for (int i = 0; i < 20 && !content().built(); ++i) step();
        ASSERT_TRUE(content().built());
        // Further frames for what starts once the content stands, so that tests begin from a
        // settled screen.
        step(10);
    }
    AstrolabeContent& content() { return *panel->astrolabeContent(); }
    // These helpers dereference without a check: index() needs build() first, and detail() also
    // needs a chart opened with showAstrolabeDetail().
    AstrolabeIndex& index() { return *content().index(); }
    AstrolabeDetail& detail() { return *content().detail(); }
    // The ids in the order they were raised. They add up until a test clears `events.got`.
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& m : events.got) out.push_back(m->getId());
        return out;
    }
    // Null when there is no such row or the row is of another class, so a test asserts the pointer
    // before using it.
    AstrolabeItem* card(size_t i) {
        auto& rows = index().list()->itemList();
        return i < rows.size() ? dynamic_cast<AstrolabeItem*>(rows[i].get()) : nullptr;
    }
    // Five charts: "c0" with its first point active, the others not; "c2" can be lit.
    std::vector<AstrolabeUiDataPtr> fiveCharts() {
        // The charts differ where the tests look: "c2" has one point of each state, and its lit
        // point adds 0.05 to attribute 19; "c3" alone has isTips set; "c1" and "c4" have nothing
        // active.
        std::vector<AstrolabeUiDataPtr> out;
        out.push_back(chart("c0", {point(1, "h0", State::STATE_ALREADY_ACTIVATION, {{3, 20}}), point(2, "h1", State::STATE_NOT_ACTIVATION)}));
        out.push_back(chart("c1", {point(1, "h2", State::STATE_NOT_ACTIVATION)}));
        out.push_back(chart("c2", {point(1, "h3", State::STATE_CAN_ACTIVATION), point(2, "h4", State::STATE_ALREADY_ACTIVATION, {{19, 0.05}}),
                                   point(3, "h5", State::STATE_NOT_ACTIVATION)}));
        out.push_back(chart("c3", {point(1, "h6", State::STATE_NOT_ACTIVATION)}, true));
        out.push_back(chart("c4", {point(1, "h7", State::STATE_NOT_ACTIVATION)}));
        return out;
    }

    std::shared_ptr<PanelAstrolabe> panel;
    MessageRecorder events;
};

}  // namespace

TEST(AstrolabeAttributeFormatTest, FlatValuesAreCutAndRatesShowTheirTenthOfAPercent) {
    struct Case {
        int32_t id;
        double value;
        const char* text;
    };
    // Attributes 2, 3 and 4 are flat and lose their fraction towards zero: 152.9 gives +152 and
    // -0.5 gives +0. Attributes 19 to 22 are rates shown times 100 with one decimal: 0.1234 gives
    // +12.3%. An id outside these, here 99, is marked as unknown and has an empty text.
    for (const Case& c : {Case{3, 152.9, "+152"}, Case{4, 99.99, "+99"}, Case{2, 0, "+0"}, Case{19, 0.05, "+5.0%"},
                          Case{20, 0.1234, "+12.3%"}, Case{22, 0, "+0.0%"}, Case{21, 0.02, "+2.0%"}, Case{3, -0.5, "+0"},
                          Case{99, 5, ""}}) {
        SCOPED_TRACE(std::to_string(c.id) + " " + std::to_string(c.value));
        const auto f = AstrolabeAttributeFormat::of(c.id, c.value);
        EXPECT_EQ(f.value, c.text);
        EXPECT_EQ(f.known, c.id != 99);
    }
}

TEST(AstrolabeIncreaseTest, TheFirstOffsetShowsTheFirstActivatableRowFromTheSixth) {
    // n is the number of rows and k the index, from 0, of the first row that can be activated.
    struct Case {
        int32_t n, k;
        double offset;
    };
    // Twelve rows: k 5 lies below the view and still opens at the top; k 9 opens at the end (rows 8 to 11).
    for (const Case& c : {Case{2, 0, 0}, Case{12, 0, 0}, Case{12, 5, 0}, Case{12, 6, -780}, Case{12, 9, -1040}, Case{0, 0, 0},
                          Case{4, 0, 0}}) {
        SCOPED_TRACE(std::to_string(c.n) + "/" + std::to_string(c.k));
        EXPECT_DOUBLE_EQ(AstrolabeIncrease::initialOffset(c.n, c.k), c.offset);
    }
}

TEST(AstrolabeContentTest, TheBackgroundCoversTheScreenAsA1280By960Picture) {
    // The larger of the two scales wins, so that no edge is left bare: 1280/1280 = 1 against
    // 720/960 = 0.75. The picture keeps its 960 height and the 240 too many are split evenly,
    // which gives y -120.
    auto wide = AstrolabeContent::coverOf(1280, 720, 1280, 960);
    EXPECT_DOUBLE_EQ(wide.width, 1280);
    EXPECT_DOUBLE_EQ(wide.height, 960);
    EXPECT_DOUBLE_EQ(wide.y, -120);
    // Here the height decides: 800/960 = 0.833 against 1000/1280 = 0.781, so the width becomes
    // 1066.67. Half of the surplus is 33.33, and the position is a whole number, -33.
    auto narrow = AstrolabeContent::coverOf(1000, 800, 1280, 960);
    EXPECT_DOUBLE_EQ(narrow.height, 800);
    EXPECT_NEAR(narrow.width, 1066.67, 0.01);
    EXPECT_DOUBLE_EQ(narrow.x, -33);
}

TEST_F(PanelAstrolabeTest, WhatComesBeforeTheTexturesShowsOnceTheyAreIn) {
    // Called before build(), so the panel has to keep the charts, the totals and the fighting
    // value until there are widgets to show them.
    panel->showAstrolabeInfo(fiveCharts(), {{2, 0}, {3, 20}, {4, 0}, {19, 0}, {20, 0}, {21, 0}, {22, 0}});
    panel->addFighting(15);
    build();
    ASSERT_TRUE(index().list());
    EXPECT_EQ(index().charts().size(), 5u);
    EXPECT_EQ(index().view()->pageAmount(), 2) << "five charts make two pages of four";
    EXPECT_EQ(index().fightingText(), "+15");
    // The fighting value and the screen-total band lean as the other slanted figures and bands do.
    EXPECT_DOUBLE_EQ(index().fightingNumber()->skewX(), 0.15);
    const auto totalBand = named(widgetPictures(*index().totalStrip()), "white_grid9_0");
    ASSERT_EQ(totalBand.size(), 1u);
    EXPECT_DOUBLE_EQ(totalBand[0].object->skewX(), 0.15);
    ASSERT_EQ(index().bar()->cells().size(), 7u) << "all seven cells";
    // The cells are looked up by attribute id, not by position. Attribute 22 is the last of the
    // seven in id order, so it stands six steps from the left.
    EXPECT_EQ(index().bar()->cells().at(3)->valueText(), "+20");
    EXPECT_EQ(index().bar()->cells().at(21)->valueText(), "+0.0%");
    EXPECT_DOUBLE_EQ(index().bar()->cells().at(22)->x(), 6 * AstrolabeAddAttribute::STEP);
}

TEST_F(PanelAstrolabeTest, ClearingThePanelReleasesItsFolder) {
    build();
    // Makes the last check mean something: the folder was really in memory before the panel was
    // cleared.
    ASSERT_TRUE(TextureManager::instance().isLoaded(AstrolabeContent::FOLDER));
    panel->clearPanel();
    EXPECT_FALSE(TextureManager::instance().isLoaded(AstrolabeContent::FOLDER));
}

TEST_F(PanelAstrolabeTest, TheCardsShowTheLockTheBadgeAndTheirPointCells) {
    build();
    panel->showAstrolabeInfo(fiveCharts(), {});
    step(10);
    ASSERT_TRUE(card(3));
    EXPECT_FALSE(card(0)->locked()) << "first point active";
    EXPECT_TRUE(card(1)->locked());
    EXPECT_TRUE(card(2)->badgeShown()) << "its first point can be lit, isTips or not";
    EXPECT_FALSE(card(1)->badgeShown());
    EXPECT_TRUE(card(3)->badgeShown());
    // The call decides on its own: the badge goes although the chart's first point can still be
    // lit.
    card(2)->refreshTips(false);
    EXPECT_FALSE(card(2)->badgeShown());
    // Odd further points: the last one stands alone in the middle; even ones fill both columns.
    EXPECT_EQ(AstrolabeItem::pointCell(1, 2), std::make_pair(154.0, 337.0));
    EXPECT_EQ(AstrolabeItem::pointCell(1, 3), std::make_pair(109.0, 337.0));
    EXPECT_EQ(AstrolabeItem::pointCell(2, 3), std::make_pair(212.0, 337.0));
    EXPECT_EQ(AstrolabeItem::pointCell(3, 4), std::make_pair(154.0, 440.0));
    card(2)->raiseTap();
    ASSERT_EQ(names(), std::vector<std::string>{AstrolabeModule::EVENT_PANEL_ASTROLABE_ITEM_BTN_CLICK});
    EXPECT_EQ(std::dynamic_pointer_cast<AstrolabeEvent>(events.got[0])->astrolabeData->id, "c2");
    events.got.clear();
    // The tab of the page already shown raises nothing, while the favour tab below only raises its
    // event and leaves the change of screen to whoever listens.
    index().tabs()->cbClickTab(AstrolabeIndex::TAB_ASTROLABE);
    EXPECT_TRUE(events.got.empty());
    panel->guideHeroFavourTabClick();
    EXPECT_EQ(names(), std::vector<std::string>{AstrolabeModule::EVENT_PANEL_ASTROLABE_HERO_FAVOUR_TAB_CLICK});
}

TEST_F(PanelAstrolabeTest, TheDetailOpensOnTheTappedChartAndTurnsItsTabsWithThePage) {
    auto charts = fiveCharts();
    panel->showAstrolabeInfo(charts, {});
    build();
    panel->refreshHeroData("c0", point(1, "h0", State::STATE_ALREADY_ACTIVATION));  // no detail yet: nothing
    panel->showAstrolabeDetail(charts[2]);
    step(10);
    ASSERT_TRUE(content().detailShown());
    EXPECT_FALSE(content().indexShown());
    EXPECT_EQ(detail().current(), charts[2]);
    EXPECT_EQ(detail().tab(), AstrolabeDetail::TAB_INFO);
    // The detail opens on the page of the chart that was tapped, the third of five, counted from
    // 0.
    EXPECT_EQ(detail().list()->pageIndex(), 2);
    EXPECT_TRUE(detail().attached(detail().info()));
    // Of c2's three points only the second is lit, and it adds 0.05 to attribute 19. The other two
    // lines stay empty texts instead of showing a zero.
    EXPECT_EQ(detail().info()->lineValues(), (std::vector<std::string>{"", "+5.0%", ""})) << "only lit points add";

    detail().selectTab(AstrolabeDetail::TAB_SKILL);
    EXPECT_TRUE(detail().attached(detail().skill()));
    EXPECT_FALSE(detail().attached(detail().info()));
    EXPECT_FALSE(detail().skill()->allActive());
    EXPECT_EQ(detail().skill()->cards(), 3u);
    // A page turn repeats the tab's action for the new chart: c0's points are not all lit either.
    detail().list()->setPageIndex(1);
    EXPECT_EQ(detail().current(), charts[1]);
    EXPECT_EQ(detail().skill()->cards(), 1u);

    detail().selectTab(AstrolabeDetail::TAB_INCREASE);
    // With the bonus tab selected, turning the page asks for the list again. That makes two
    // events, one from choosing the tab and one from the turn, the second for the new chart.
    detail().list()->setPageIndex(3);
    ASSERT_EQ(names(), (std::vector<std::string>{AstrolabeModule::EVENT_PANEL_ASTROLABE_INCREASE_TAB_CLICK,
                                                 AstrolabeModule::EVENT_PANEL_ASTROLABE_INCREASE_TAB_CLICK}));
    EXPECT_EQ(std::dynamic_pointer_cast<AstrolabeEvent>(events.got[1])->astrolabeData->id, "c3");
    EXPECT_TRUE(detail().attached(detail().skill())) << "the panes swap only when the bonus list comes";
    // The test answers the request in the module's place; only this call puts the bonus pane in.
    panel->showAstrolabeIncreaseList({bonus("1", 2)});
    EXPECT_TRUE(detail().attached(detail().increase()));
    EXPECT_FALSE(detail().attached(detail().skill()));

    // Back: the detail to the list.
    content().onBack();
    step(10);
    EXPECT_TRUE(content().indexShown());
    EXPECT_FALSE(content().detailShown());
}

// The sub-screen that comes in fades in on a holder of its own and joins the screen at the fade's end, in its
// place; the back button fades the list in the same way, also from a detail still fading in.
TEST_F(PanelAstrolabeTest, TheListAndTheDetailSwitchThroughTheCommonFade) {
    auto charts = fiveCharts();
    panel->showAstrolabeInfo(charts, {});
    build();
    struct Phase {
        const char* what;
        std::function<void()> act;
        bool detailAtEnd;
    };
    // The phases run in order on one screen and each starts where the one before ended: the second
    // needs the open detail, the third needs the list.
    const Phase phases[] = {
        {"open a chart", [&] { panel->showAstrolabeDetail(charts[1]); }, true},
        {"back to the list", [&] { content().onBack(); }, false},
        {"open, then back before the fade ends", [&] {
             panel->showAstrolabeDetail(charts[2]);
             // Two frames are well inside the fade, which the loop below shows to take more than
             // three, so the back button meets a detail that has not joined the screen yet.
             step(2);
             content().onBack();
         }, false},
    };
    for (const auto& p : phases) {
        p.act();
        EXPECT_TRUE(content().fading()) << p.what;
        EXPECT_FALSE(content().detailShown()) << p.what << ": nothing joins the screen before the fade's end";
        EXPECT_FALSE(content().indexShown()) << p.what;
        int frames = 0;
        // The limit of 30 frames makes a fade that never ends fail at the check below instead of
        // hanging the test.
        for (; frames < 30 && content().fading(); ++frames) step();
        EXPECT_GT(frames, 3) << p.what << ": the fade takes its frames";
        EXPECT_FALSE(content().fading()) << p.what;
        EXPECT_EQ(content().detailShown(), p.detailAtEnd) << p.what;
        EXPECT_EQ(content().indexShown(), !p.detailAtEnd) << p.what;
        EXPECT_DOUBLE_EQ(index().y(), 0) << p.what << ": the list stands at the top again";
    }
    // After the fades the detail must be back at the origin, without an offset left from the
    // holder it faded in on.
    EXPECT_EQ(detail().x(), 0);
    EXPECT_EQ(detail().y(), 0);
}

TEST_F(PanelAstrolabeTest, LightingTheFirstPointPlaysOnceAndShowsTheBustLit) {
    auto charts = fiveCharts();
    panel->showAstrolabeInfo(charts, {});
    build();
    panel->showAstrolabeDetail(charts[2]);
    step(10);
    auto* page = detail().pageAt(2);
    ASSERT_TRUE(page);
    EXPECT_TRUE(page->promptShown());
    EXPECT_EQ(page->prompt()->parent(), page->mainHolder()->aniLayer().get()) << "the prompt plays on the animation layer";
    EXPECT_FALSE(page->bustEnabled());
    // The tap only raises the request. The bust and the prompt change when the answer comes
    // through refreshHeroData(), so the test plays both sides.
    page->tapPoint(0);
    ASSERT_EQ(names(), std::vector<std::string>{AstrolabeModule::EVENT_PANEL_ASTROLABE_ACTIVATION_HERO_CLICK});
    EXPECT_EQ(std::dynamic_pointer_cast<AstrolabeHeroEvent>(events.got[0])->heroData->index, 1);

    panel->refreshHeroData("c2", point(1, "h3", State::STATE_ALREADY_ACTIVATION, {{3, 40}}));
    EXPECT_EQ(page->activationsPlayed(), 1);
    EXPECT_FALSE(page->promptShown());
    EXPECT_TRUE(page->bustEnabled());
    EXPECT_EQ(charts[2]->heroAry[0]->state, State::STATE_ALREADY_ACTIVATION) << "the index shares the chart view";
    // The refresh reaches the info pane as well: the newly lit point adds 40 to attribute 3, the
    // first line.
    EXPECT_EQ(detail().info()->lineValues().front(), "+40");
    // The same state again plays nothing.
    panel->refreshHeroData("c2", point(1, "h3", State::STATE_ALREADY_ACTIVATION, {{3, 40}}));
    EXPECT_EQ(page->activationsPlayed(), 1);

    // A further point's movie plays on that point's own holder, over its new card.
    panel->refreshHeroData("c2", point(3, "h5", State::STATE_ALREADY_ACTIVATION, {{3, 10}}));
    EXPECT_EQ(page->activationsPlayed(), 2);
    // Position 2 is the point with index 3, which was just lit.
    auto holder = page->pointHolder(2);
    ASSERT_TRUE(holder);
    const auto& top = *holder->panelTopLayer();
    const MultiLayerMc* movie = nullptr;
    // The movie shares this layer with other objects, so it is found by its class and not by a
    // fixed position.
    for (int i = 0; i < top.numChildren(); ++i)
        if (auto* m = dynamic_cast<const MultiLayerMc*>(top.getChildAt(i).get())) movie = m;
    ASSERT_TRUE(movie);
    EXPECT_DOUBLE_EQ(movie->x(), 90 + 115);
    EXPECT_DOUBLE_EQ(movie->y(), 600);
}

TEST_F(PanelAstrolabeTest, ATapOnAPointThatCanBeLitRaisesItsActivationButTheEndOfASwipeDoesNot) {
    auto charts = fiveCharts();
    panel->showAstrolabeInfo(charts, {});
    build();
    auto stage = gpu::Stage::create(1280, 720);
    // Sends touches through the stage's hit test and the scroll list instead of calling
    // tapPoint(), because telling a tap from a drag happens on that way.
    gpu::TouchProcessor touches(*stage);
    stage->addChild(panel);
    panel->showAstrolabeDetail(charts[2]);
    step(10);
    // The coordinates below are right only for the page in view, so the page is checked first.
    ASSERT_EQ(detail().list()->pageIndex(), 2);
    // Inside the first point's area: the page holder stands at x 85, the area at (17, 145) on the page.
    const double x = 85 + 17 + 240, y = 145 + 190;
    // Down and up at the same spot, with no movement between, makes a tap.
    touches.touch(0, gpu::TouchPhase::BEGAN, x, y);
    touches.touch(0, gpu::TouchPhase::ENDED, x, y);
    ASSERT_EQ(names(), std::vector<std::string>{AstrolabeModule::EVENT_PANEL_ASTROLABE_ACTIVATION_HERO_CLICK});
    // The tap's event would otherwise still be in the list and hide whether the swipe raised one.
    events.got.clear();
    // A swipe that turns to the next chart, ending on the same area.
    test::swipe(touches, *clock, x, y, -40);
    step(10);
    EXPECT_EQ(detail().list()->pageIndex(), 3);
    EXPECT_EQ(names(), std::vector<std::string>{}) << "the end of a drag lights nothing";
}

TEST_F(PanelAstrolabeTest, APointThatCannotBeLitShowsItsTipUntilTheRelease) {
    auto tips = std::make_shared<Tips>();
    // Puts the recorder in place of the tip service for the length of this test and takes it out
    // at the end of the scope.
    ScopedInstall<IRewardTips> installed(tips);
    auto charts = fiveCharts();
    panel->showAstrolabeInfo(charts, {});
    build();
    panel->showAstrolabeDetail(charts[2]);
    step(10);
    auto* page = detail().pageAt(2);
    ASSERT_TRUE(page);
    // Position 2 is the point "h5", which is not active and cannot be lit, so the press asks for a
    // tip instead of an activation.
    page->pressPoint(2, 0, 0);
    ASSERT_EQ(names(), std::vector<std::string>{AstrolabeModule::EVENT_PANEL_ASTROLABE_ITEM_TIPS_CLICK});
    panel->showHeroTips("title", "text");
    page->releasePoint();
    // The tip opens at the press, before its content is known: the name is still empty, hence the
    // two spaces in "show  82". The title comes with the refresh, and the release hides the tip.
    EXPECT_EQ(tips->calls, (std::vector<std::string>{"show  82", "refresh title", "hide"}));
}

TEST_F(PanelAstrolabeTest, ALitBonusRowTradesItsButtonForTheActivatedText) {
    auto charts = fiveCharts();
    panel->showAstrolabeInfo(charts, {});
    build();
    panel->showAstrolabeDetail(charts[0]);
    // Brings the bonus pane in without the tab being chosen first, since the arrival of the list
    // is what swaps the panes.
    panel->showAstrolabeIncreaseList({bonus("1", 1), bonus("2", 2, 19, 0.02)});
    step(10);
    auto& list = *detail().increase()->list();
    ASSERT_EQ(list.itemList().size(), 2u);
    // The pointer is used again after the refresh below, so the row must be updated in place and
    // not made anew.
    auto* row = dynamic_cast<AstrolabeIncreaseItem*>(list.itemList()[0].get());
    ASSERT_TRUE(row);
    EXPECT_TRUE(row->hasButton());
    EXPECT_FALSE(row->activatedTextShown());
    EXPECT_DOUBLE_EQ(list.y(), 0) << "two rows start at the top";
    const auto band = named(widgetPictures(*row), "white_grid9_0");
    ASSERT_EQ(band.size(), 1u);
    EXPECT_DOUBLE_EQ(band[0].object->skewX(), 0.15) << "slanted like the other bands";
    EXPECT_DOUBLE_EQ(band[0].alpha, 0.6);
    // Pressing the button only raises the event. The row keeps its button until the refresh with
    // state 0 arrives.
    row->onActivate();
    ASSERT_EQ(names(), std::vector<std::string>{AstrolabeModule::EVENT_PANEL_ASTROLABE_ACTIVATION_ATTRIBUTE_BTN_CLICK});
    panel->refreshIncreaseData(bonus("1", 0));
    EXPECT_FALSE(row->hasButton());
    EXPECT_TRUE(row->activatedTextShown());
    panel->refreshIncreaseData(bonus("9", 0));  // no such row: nothing
    // The second row shows that an unknown id changes nothing, and that the refresh of the first
    // row did not touch its neighbour.
    EXPECT_FALSE(dynamic_cast<AstrolabeIncreaseItem*>(list.itemList()[1].get())->activatedTextShown());
}
