// The drawn tower screen, headless: the floor numbers, the column's place and climb, the rows' marks, the daily
// box and the challenge event.
#include <gtest/gtest.h>

#include <algorithm>

#include "display/MotionXml.h"
#include "display/anim/UIXmlInfoManager.h"
#include "features/campaign/tower/PanelTower.h"
#include "platform/gpu/Quad.h"
#include "screens/top/PanelTop.h"
#include "screens/top/TopContent.h"
#include "support/BuiltTopBar.h"
#include "support/DrawnPictures.h"
#include "support/RewardCards.h"
#include "support/ScreenFixture.h"
#include "support/ShownTexts.h"
#include "widgets/buttons/UISimpleButton.h"
#include "widgets/counters/UIPropNum.h"

using namespace vt;
using namespace vt::test;

namespace {

// Floor n is passed below current, challenged when equal to it, and carries neither flag above it.
// column(1, 9, 5) gives nine rows "f1" to "f9" with the challenged one at index 4; a current
// outside the range leaves no row challenged.
std::vector<TowerUiDataPtr> column(int from, int to, int current) {
    std::vector<TowerUiDataPtr> rows;
    for (int n = from; n <= to; ++n) {
        auto r = std::make_shared<TowerUiData>();
        r->id = "f" + std::to_string(n);
        r->towerIndex = n;
        r->isPass = n < current;
        r->isCurChallenge = n == current;
        rows.push_back(r);
    }
    return rows;
}

// Each test gets an opened panel whose tower screen is not yet built, so a test can hand in data
// first and call build() later to check that it was kept.
class PanelTowerTest : public ScreenFixture<PanelTower> {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        installTowerScreen();
        std::vector<Region> own = {{"tower_challenge", 8, 8}, {"tower_not_challenge", 8, 8}, {"cur_tower_bg", 8, 8}};
        // Ten single-digit pictures are enough for any floor number, since a row draws one picture
        // per digit: floor 1 is "number_48_0" followed by "number_48_1".
        for (int d = 0; d <= 9; ++d) own.push_back({"number_48_" + std::to_string(d), 8, 8});
        own.push_back({"daily_reward_txt", 8, 8});
        // The prefixes end in 0 and the loop adds the last digit, giving pieces 01 to 09 here and
        // 01 to 03 for the dark band.
        for (int i = 1; i <= 9; ++i) own.push_back({"gray_white_grid9_0" + std::to_string(i), 4, 4});
        for (int i = 1; i <= 3; ++i) own.push_back({"top_black_bg_grid9_0" + std::to_string(i), 4, 4});
        putAtlas(TowerContent::FOLDER, "tower.png", own);
        ASSERT_NO_FATAL_FAILURE(openPanel(IPanelTower::ID, commonRegions()));
    }
    // Kept apart from SetUp because the fade-in test opens the panel a second time and needs the
    // same common pictures.
    static std::vector<Region> commonRegions() {
        std::vector<Region> common = {{"Dummy", 4, 4}};
        for (const char* g : {"button_common_grid9_0", "button_highlight_grid9_0", "button_disabled_grid9_0"})
            for (int i = 1; i <= 3; ++i) common.push_back({g + std::to_string(i), 4, 4});
        return common;
    }
    // Starts the texture load and then steps frames until the screen reports itself built. The
    // limit of 20 turns a build that never finishes into a failure instead of an endless loop.
    void build() {
        panel->towerContent()->loadTextuer();
        for (int i = 0; i < 20 && !content().built(); ++i) step();
        ASSERT_TRUE(content().built());
    }
    // Looked up through the panel on every call, so it still gives the right screen after a test
    // has replaced the panel.
    TowerContent& content() { return *panel->towerContent(); }
};

TEST_F(PanelTowerTest, FloorNumbersHaveAtLeastTwoDigits) {
    EXPECT_EQ(TowerItem::numberText(7), "07");
    EXPECT_EQ(TowerItem::numberText(12), "12");
    EXPECT_EQ(TowerItem::numberText(105), "105");
}

TEST_F(PanelTowerTest, TheCurrentFloorRestsMidScreenAndTheClimbBringsItInFromBelow) {
    panel->showTowerList(column(1, 9, 5), false);  // before the build: kept and drawn by it
    build();
    // The cast drops a half pixel, so the expected place is a whole number even when 720 minus the
    // row height is odd.
    const double mid = int32_t((720 - TowerItem::HEIGHT) / 2);
    EXPECT_EQ(content().currentIndex(), 4);
    EXPECT_DOUBLE_EQ(content().columnY(), mid - 4 * TowerItem::HEIGHT) << "four floors above the current one";
    EXPECT_EQ(content().row(4)->mark(), "") << "the current floor has no mark";
    EXPECT_EQ(content().row(0)->mark(), "tower_challenge");
    EXPECT_EQ(content().row(8)->mark(), "tower_not_challenge");
    EXPECT_EQ(content().row(0)->digits(), (std::vector<std::string>{"number_48_0", "number_48_1"}));

    // Floor 6 in a list that starts at 2 is again index 4, so the resting place is unchanged and
    // only the climb moves the column. It starts one row height above that place.
    panel->showTowerList(column(2, 10, 6), true);
    const double rest = content().restY();
    EXPECT_DOUBLE_EQ(content().columnY(), rest - TowerItem::HEIGHT);
    double last = content().columnY();
    int frames = 0;
    // The frame limit ends the loop if the climb never stops, and the strict comparison in it also
    // fails on a frame that makes no progress.
    while (content().climbing() && frames < 100) {
        step();
        ++frames;
        EXPECT_GT(content().columnY(), last) << "the column only moves down";
        last = content().columnY();
    }
    EXPECT_DOUBLE_EQ(content().columnY(), rest);
    EXPECT_LT(frames, 40);
    // Here 125 pixels are left: 20 percent is 25, plus 1 makes 26, and -125 + 26 = -99. The extra
    // pixel lets the climb end, as a pure percentage would only creep closer.
    EXPECT_DOUBLE_EQ(TowerContent::climbStep(-125, 0), -99) << "20 percent of what is left, plus one pixel";
    // The step would be 0.1 + 1 = 1.1 pixels with only 0.5 left, so it is cut off at the target.
    EXPECT_DOUBLE_EQ(TowerContent::climbStep(-0.5, 0), 0) << "never past the resting place";
}

// The picture handed in before the build lies lowest on the screen, covering it in its 1280 x 960 proportion;
// a new one replaces it and the old one is disposed, and so is the last when the panel is cleared.
TEST_F(PanelTowerTest, TheBackgroundPictureCoversTheScreenAndIsReplacedAndDisposed) {
    struct Case {
        double w, h;
        gpu::Rectangle placed;
    };
    // The picture is 4:3. On 1280 x 720 the width decides: the height becomes 960 and y is (720 -
    // 960) / 2 = -120. On 1280 x 1024 the height decides: the width becomes 1365.333 and x is
    // (1280 - 1365.333) / 2 = -42.666.
    for (const Case& c : {Case{1280, 720, {0, -120, 1280, 960}}, Case{1280, 1024, {-42.666, 0, 1365.333, 1024}}}) {
        SCOPED_TRACE(c.w);
        // Each case ends with a cleared panel and must begin with an unbuilt one, so the fixture
        // is taken down and set up again by hand. The framework's own final TearDown then matches
        // the last SetUp.
        TearDown();
        SetUp();
        panel->setSize(c.w, c.h);
        auto first = gpu::Quad::create(320, 240);
        panel->bgImg(first);
        build();
        EXPECT_EQ(first->parent(), content().panelBottomLayer().get());
        EXPECT_EQ(content().panelBottomLayer()->getChildIndex(first.get()), 0) << "not under the rest of the screen";
        EXPECT_NEAR(first->x(), c.placed.x, 0.01);
        EXPECT_NEAR(first->y(), c.placed.y, 0.01);
        EXPECT_NEAR(first->width(), c.placed.width, 0.01);
        EXPECT_NEAR(first->height(), c.placed.height, 0.01);

        auto second = gpu::Quad::create(320, 240);
        panel->bgImg(second);
        EXPECT_TRUE(first->isDisposed());
        EXPECT_EQ(first->parent(), nullptr);
        EXPECT_EQ(second->parent(), content().panelBottomLayer().get());
        panel->clearPanel();
        EXPECT_TRUE(second->isDisposed());
        EXPECT_EQ(content().background(), nullptr);
    }
}

TEST_F(PanelTowerTest, TheDailyBoxShowsTwoCardsAndTheClaimOnlyForToday) {
    build();
    auto reward = [] {
        auto r = std::make_shared<RewardUiData>();
        r->type = 100;
        return r;
    };
    // Three rewards go in to show that the box stops at two cards. The flag decides whether the
    // claim may be offered.
    panel->showDailyReward({reward(), reward(), reward()}, true);
    EXPECT_TRUE(content().dailyShown());
    EXPECT_EQ(content().dailyCards(), 2u);
    EXPECT_TRUE(content().claimShown());
    EXPECT_FALSE(content().receivedShown()) << "before the first received state";
    panel->isReceive(true);
    EXPECT_FALSE(content().claimShown());
    EXPECT_TRUE(content().receivedShown());
    // The received state was set just before, yet with the flag false neither the claim nor the
    // received mark is shown.
    panel->showDailyReward({reward()}, false);
    EXPECT_FALSE(content().claimShown());
    EXPECT_FALSE(content().receivedShown());
    // An empty reward list hides the whole box, even with the flag true.
    panel->showDailyReward({}, true);
    EXPECT_FALSE(content().dailyShown());
}

// A reward card shows what the floor or the day grants, never what the player already owns of it.
TEST_F(PanelTowerTest, FloorAndDailyCardsShowTheGrantedAmountsNotTheOwnedOnes) {
    build();
    auto rows = column(1, 3, 2);
    // In grantedReward the second number is the granted amount and the third the owned one. They
    // differ in every reward, so a card that showed the wrong one would be noticed.
    for (const auto& r : rows) r->bonusList = {grantedReward(100, 250, 5850), grantedReward(1, 35, 130), grantedReward(601, 1, 2)};
    panel->showTowerList(rows, false);
    panel->showDailyReward({grantedReward(100, 1200, 5850), grantedReward(601, 3, 2)}, true);
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        // The searches below compare whole texts, so the unwanted "2" is not found inside "250".
        const auto texts = shownTexts(*content().row(i)->textLayer());
        for (const char* granted : {"250", "35", "1"})
            EXPECT_NE(std::find(texts.begin(), texts.end(), granted), texts.end()) << granted;
        for (const char* owned : {"5.85K", "130", "2"})
            EXPECT_EQ(std::find(texts.begin(), texts.end(), owned), texts.end()) << owned;
    }
    ASSERT_TRUE(content().dailyBox());
    const auto daily = shownTexts(*content().dailyBox()->textLayer());
    EXPECT_NE(std::find(daily.begin(), daily.end(), "1.2K"), daily.end());
    EXPECT_NE(std::find(daily.begin(), daily.end(), "3"), daily.end());
    EXPECT_EQ(std::find(daily.begin(), daily.end(), "5.85K"), daily.end());
    EXPECT_EQ(std::find(daily.begin(), daily.end(), "2"), daily.end());
    // The counters are the other way round: what the player owns of the tower's items.
    auto owned = grantedReward(601, 1, 7);
    owned->name = "精金";
    // For the same kind of reward data a counter shows 7, the owned amount, and not the granted 1.
    panel->setItemNum({owned}, false);
    ASSERT_EQ(content().counters().size(), 1u);
    EXPECT_EQ(content().counters()[0]->numTxt()->text().value_or(""), "7");
}

// The counters are item counters (icon and owned amount), 240 apart, in a row that the top bar carries; a
// refresh changes the counters without placing the row again, and the row stays in the bar.
TEST_F(PanelTowerTest, TheCountersStandInTheTopBar) {
    std::shared_ptr<PanelTop> bar;
    auto* top = giveBuiltTopBar(*panel, bar);
    auto a = grantedReward(601, 1, 7);
    auto b = grantedReward(602, 1, 12);
    panel->setItemNum({a, b}, true);  // before the build: kept for it
    EXPECT_TRUE(content().counters().empty());
    build();
    ASSERT_EQ(content().counters().size(), 2u);
    EXPECT_EQ(content().counters()[0]->x(), 0);
    EXPECT_EQ(content().counters()[1]->x(), 240);
    EXPECT_EQ(content().counters()[1]->numTxt()->text().value_or(""), "12");
    const auto& row = content().counterRow();
    // Both conditions are needed: a count of one rules out a second copy of the row after a
    // refresh, and the parent check rules out a row left in the screen's own bottom layer.
    const auto inBar = [&] {
        const auto* parent = row->panelBottomLayer()->parent();
        return top->topContent()->dynamicCount() == 1 && parent && parent != content().panelBottomLayer().get();
    };
    EXPECT_TRUE(inBar());
    // The same reward object is changed in place and handed in again, so the new text has to come
    // from rereading its amount.
    b->curAmount = 13;
    panel->setItemNum({a, b}, false);
    EXPECT_EQ(content().counters()[1]->numTxt()->text().value_or(""), "13");
    EXPECT_TRUE(inBar()) << "a refresh keeps the row where it stands";
    content().show();
    EXPECT_TRUE(inBar()) << "showing the screen again sets the bar's kind and puts the row back in it";
}

// The daily box: the caption, the dark band at 45 percent and the light strip at 20 percent under the cards.
TEST_F(PanelTowerTest, TheDailyBoxHasItsDarkBandAndLightStrip) {
    build();
    auto r = std::make_shared<RewardUiData>();
    r->type = 100;
    panel->showDailyReward({r}, true);
    ASSERT_TRUE(content().dailyBox());
    // Pictures from both layers are gathered into one list, so the check does not depend on which
    // layer holds the band or the strip.
    auto pictures = drawnPictures(*content().dailyBox()->panelBottomLayer());
    for (const auto& p : drawnPictures(*content().dailyBox()->panelTopLayer())) pictures.push_back(p);
    auto alphaOf = [&](const std::string& name) {
        for (const auto& p : pictures)
            if (p.name == name) return p.alpha;
        // No real alpha is negative, so a picture that was not drawn fails the comparisons below.
        return -1.0;
    };
    EXPECT_NEAR(alphaOf("top_black_bg_grid9_0"), 0.45, 0.001);
    EXPECT_NEAR(alphaOf("gray_white_grid9_0"), 0.2, 0.001);
}

// A column drawn with the climb shows the screen as it stands; otherwise the screen plays its fade-in.
TEST_F(PanelTowerTest, TheScreenFadesInUnlessItsColumnClimbed) {
    // A UI root that reads a five-frame common fade-in, and the panel anew from it.
    UIXmlInfoManager::instance().mapCommonInfo["panel_fade_in.xml"] = std::make_shared<XMLInfo>(parseXml(
        motionXml("x=\"0\" y=\"0\" scaleX=\"1\" scaleY=\"1\"", {{"index=\"0\" tweenSnap=\"true\""}, {"index=\"4\""}})));
    // The order matters: the fade-in is registered first, the old panel is let go, and then the UI
    // root is reset, so that the root made for the new panel finds the fade-in.
    panel.reset();
    UIMain::resetForTests();
    ASSERT_NO_FATAL_FAILURE(openPanel(IPanelTower::ID, commonRegions()));
    ASSERT_TRUE(UIMain::instance()->commonFadeInXMLInfo());
    build();
    int fadedIn = 0;
    panel->registerFadeInCallback(PanelFadeFn([&](GpuDisplayBase*) { ++fadedIn; }));
    panel->showTowerList(column(1, 5, 3), false);
    panel->show();
    EXPECT_EQ(fadedIn, 0) << "the fade-in plays first";
    // Ten steps are more than the five frames, indexes 0 to 4, that the fade-in lasts.
    step(10);
    EXPECT_EQ(fadedIn, 1);
    fadedIn = 0;
    panel->showTowerList(column(1, 5, 4), true);
    panel->show();
    // No frame is stepped after show(), so the callback must have come from within that call.
    EXPECT_EQ(fadedIn, 1) << "after a climb: at once";
    // The info manager is shared by the whole process, so an entry left behind would give later
    // tests a fade-in too.
    UIXmlInfoManager::instance().mapCommonInfo.erase("panel_fade_in.xml");
}

TEST_F(PanelTowerTest, TheChallengeButtonNamesTheCurrentFloor) {
    build();
    panel->showTowerList(column(1, 5, 3), false);
    content().onChallenge();
    ASSERT_EQ(events.got.size(), 1u);
    // The cast gives null for any other kind of event, which the next check catches before the
    // floor's data is read.
    auto e = std::dynamic_pointer_cast<TowerEvent>(events.got[0]);
    ASSERT_TRUE(e && e->towerData);
    EXPECT_EQ(e->towerData->id, "f3");
}

}  // namespace
