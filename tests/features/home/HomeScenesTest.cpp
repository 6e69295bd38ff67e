/*
 * Runs three home scenes on small made-up movies and checks where things stand, what a tap does
 * and how locks, bubbles and red dots look. A test creates a scene, steps until its movie has
 * ended, hands over tables with refreshBtn and setTipsVisible, then taps at stage coordinates and
 * reads the keys collected in raised. In the first table true means open; in the second it asks
 * for a red dot. The scenes treat locked keys differently, so a rule shown for one need not hold
 * for another.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/text/StringTableManager.h"
#include "display/text/UITextField.h"
#include "features/home/HomeFixture.h"
#include "features/home/ui/HomeReturnPanelMultiLayer.h"
#include "features/home/ui/HomeShowMultiLayer.h"
#include "features/home/ui/HomeShowTowPanelMultiLayer.h"
#include "features/home/ui/HomeTownRules.h"
#include "widgets/labels/UIPlotDialog.h"

namespace vt::test {
namespace {

HomeBtnTablePtr table(std::initializer_list<std::pair<const int32_t, bool>> e) { return std::make_shared<HomeBtnTable>(e); }

class HomeScenesTest : public HomeFixture {
protected:
    // The movie must be in place before create looks for it. Five steps outlast its three frames;
    // with finish false the scene is returned while the movie still has to play. The base class's
    // town is called by its full name because this method hides it.
    std::shared_ptr<HomeShowMultiLayer> town(bool finish = true) {
        putMovie(HomeShowMultiLayer::MOVIE, HomeFixture::town());
        auto s = HomeShowMultiLayer::create(content.get(), 1280, 720);
        s->cbClickBtn = HomeSceneMc::ClickBtnFn([this](int32_t k, int32_t, int32_t) { raised.push_back(k); });
        s->cbClickHero = Fn<void()>([this] { ++heroTaps; });
        stage->addChild(s);
        if (finish) step(5);
        return s;
    }
    // Press and release fall on the same point, so no movement comes between them.
    void tap(double x, double y) {
        down(x, y);
        up(x, y);
    }
    std::vector<int32_t> raised;
    int heroTaps = 0;
};

TEST_F(HomeScenesTest, TheMovieStandsTheBuildingsWhereItsMotionsSay) {
    auto s = town();
    ASSERT_TRUE(s->holderOf(200));
    EXPECT_DOUBLE_EQ(s->holderOf(200)->x(), 500);
    EXPECT_DOUBLE_EQ(s->holderOf(200)->y(), 300);
    EXPECT_TRUE(s->isFinished());
    for (int32_t k : HomeTownRules::buildingOrder()) EXPECT_TRUE(s->holderOf(k)) << k;
}

TEST_F(HomeScenesTest, AReleaseTriesTheBuildingsHexagonThenItsNeighbours) {
    struct Case {
        double x, y;
        HomeBtnTablePtr open;
        std::vector<int32_t> raised;
        int32_t bubble;  // 0: none
        const char* what;
    };
    // The points are chosen by their offset into the pictures. 505, 305 is only 5, 5 into
    // home_battle, outside its hexagon, but 85, 55 into home_forest, well inside that one. 422,
    // 252 is likewise 2, 2 into home_forest and 72, 52 into home_artifactinst. 710, 480 is near
    // the lower right corner of home_battle, where no neighbour lies. 862, 522 is 2, 2 into
    // home_activitybattle, a corner that a hexagon would leave out.
    const Case cases[] = {
        {600, 390, table({{200, false}}), {200}, 0, "inside the story line: it opens even when marked closed"},
        {505, 305, table({{204, true}}), {204}, 0, "a story corner over the world map's hexagon opens the world map"},
        {505, 305, table({{204, false}}), {}, 204, "the same with the world map locked: its bubble"},
        {710, 480, table({{204, true}, {201, true}}), {}, 0, "in the picture but in no hexagon: nothing"},
        {422, 252, table({{208, true}}), {208}, 0, "a world-map corner over the open artifact trials opens them"},
        {422, 252, table({{208, false}, {204, true}}), {}, 0, "a locked artifact-trial neighbour is skipped, no bubble"},
        {862, 522, table({}), {}, 203, "locked activity dungeons answer anywhere on their picture"},
        {1010, 250, table({}), {}, 201, "a building without an entry is locked for taps"},
    };
    for (const auto& c : cases) {
        raised.clear();
        auto s = town();
        s->refreshBtn(c.open);
        tap(c.x, c.y);
        EXPECT_EQ(raised, c.raised) << c.what;
        // Checking every building also catches a bubble that appears on the wrong one; 0 is no
        // building's key, so such a case expects none.
        for (int32_t k : HomeTownRules::buildingOrder())
            EXPECT_EQ(s->bubbleShown(k), k == c.bubble) << c.what << ": bubble of " << k;
        // The scene must leave the stage, or it would still lie there when the next case taps.
        s->removeFromParent(true);
    }
}

TEST_F(HomeScenesTest, BuildingsWaitForTheFirstMovieButTheHeroDoesNot) {
    auto s = town(false);
    // 200 has no entry in this table, and the story line is still expected to open further down.
    s->refreshBtn(table({{204, true}}));
    tap(600, 390);
    EXPECT_TRUE(raised.empty());
    tap(640, 700);  // below the buildings: the hero's touch area
    EXPECT_EQ(heroTaps, 1);
    // The early tap is dropped, not kept for later: after the movie ends, raised holds just the
    // one key from the second tap.
    step(5);
    tap(600, 390);
    EXPECT_EQ(raised, std::vector<int32_t>{200});
}

TEST_F(HomeScenesTest, ABubbleShowsOnceUntilItHasFadedAway) {
    auto s = town();
    s->refreshBtn(table({{201, false}, {205, false}}));
    tap(1010, 250);
    ASSERT_TRUE(s->bubbleShown(201));
    EXPECT_EQ(s->bubbleOf(201)->text()->text().value_or(""),
              StringTableManager::instance().getValue("UI_HOME_ARENA_OPEN_LV_TIPS"));
    tap(1010, 250);
    EXPECT_EQ(s->bubbleHolder()->numChildren(), 1) << "a second tap while it shows does nothing";
    // This point is 10, 50 into home_guild, the same offset as the taps on home_arena.
    tap(1110, 350);
    EXPECT_TRUE(s->bubbleShown(205)) << "two buildings' bubbles show side by side";
    // The bubble fades in, waits and fades out. One long frame passes the wait, and the fades need
    // their own steps before and after it, since the bubble counts as shown until the second fade
    // is over.
    step(6);       // faded in
    frameAfter(2000);  // waited
    step(6);       // faded out
    EXPECT_FALSE(s->bubbleShown(201));
    tap(1010, 250);
    EXPECT_TRUE(s->bubbleShown(201)) << "shown again once gone";
}

TEST_F(HomeScenesTest, TheLockedLookFollowsTheEntryAndAMissingEntryLooksOpen) {
    auto s = town();
    // Look and taps follow separate rules. 200 is drawn locked here although a tap would still
    // open it, and 205 is drawn open although a building without an entry is locked for taps.
    s->refreshBtn(table({{201, false}, {204, true}, {200, false}}));
    // Child 0 of a holder is the picture. Only that is dimmed, so a lock or a dot in the same
    // holder keeps its full strength.
    EXPECT_DOUBLE_EQ(s->holderOf(201)->getChildAt(0)->alpha(), 0.5);
    EXPECT_TRUE(s->overlayOf(201)->visible());
    EXPECT_DOUBLE_EQ(s->holderOf(204)->getChildAt(0)->alpha(), 1);
    EXPECT_FALSE(s->overlayOf(204)->visible());
    EXPECT_FALSE(s->overlayOf(205)->visible()) << "no entry: drawn open";
    EXPECT_TRUE(s->overlayOf(200)->visible()) << "the story line's placeholder";
    // The lock lies above the picture and must let touches through, or a locked building could not
    // answer with its bubble.
    EXPECT_FALSE(s->overlayOf(201)->touchable());
}

TEST_F(HomeScenesTest, RedDotsLieUnderTheLockAndTheHeroMarkWaitsForTheHero) {
    auto s = town();
    s->refreshBtn(table({{201, false}, {3, true}, {7, true}}));
    s->setTipsVisible(table({{201, true}, {7, true}}));
    auto holder = s->holderOf(201);
    ASSERT_TRUE(s->dotOf(201));
    EXPECT_EQ(holder->getChildIndex(s->dotOf(201).get()), 1) << "right above the picture";
    EXPECT_LT(holder->getChildIndex(s->dotOf(201).get()), holder->getChildIndex(s->overlayOf(201).get()));
    EXPECT_FALSE(s->isHeroNew()) << "the astrolabe does not count";
    // Each table replaces the one before. Key 3 counts towards the hero mark, while key 7 in the
    // first table did not.
    s->setTipsVisible(table({{3, true}}));
    EXPECT_TRUE(s->isHeroNew());
    // The mark may not exist yet or may exist without a parent; both are accepted.
    EXPECT_FALSE(s->heroMark() && s->heroMark()->parent()) << "not before the hero is placed";
    // The picture is 100 wide, so centring it on the slot puts its x at -50.
    s->setHeroRes(gpu::Quad::create(100, 200), "hero004");
    ASSERT_TRUE(s->heroMark());
    EXPECT_EQ(s->heroMark()->parent(), s->heroSlot().get());
    EXPECT_DOUBLE_EQ(s->heroSlot()->getChildAt(0)->x(), -50) << "a picture stands centred";
    // An empty table takes the marks off their parents, but the objects remain and can still be
    // asked for.
    s->setTipsVisible(table({}));
    EXPECT_EQ(s->heroMark()->parent(), nullptr);
    EXPECT_EQ(holder->getChildIndex(s->dotOf(201).get()), -1);
}

TEST_F(HomeScenesTest, TheReturnTownPutsTheHeroMarkOnAtATipsRefresh) {
    // The seven icons follow the 25 layers of the town and so take positions 25 to 31.
    auto l = HomeFixture::town();
    for (const char* sym : {"home_hero", "home_rozivi", "home_artifact", "home_bag", "home_equip", "home_trinket", "home_astrolabe"})
        l.push_back({sym, 300, 600});
    putMovie(HomeReturnPanelMultiLayer::MOVIE, l);
    auto s = HomeReturnPanelMultiLayer::create(content.get(), 1280, 720);
    stage->addChild(s);
    step(5);
    // Here the hero is placed before the tips arrive, the reverse of the previous test; the mark
    // has to appear in both orders.
    s->setHeroRes(gpu::Quad::create(100, 200), "hero004");
    s->refreshBtn(table({{7, false}}));
    s->setTipsVisible(table({{2, true}, {7, true}}));
    ASSERT_TRUE(s->heroMark());
    EXPECT_EQ(s->heroMark()->parent(), s->heroSlot().get());
    EXPECT_TRUE(s->overlayOf(7)->visible()) << "a locked astrolabe looks locked";
    ASSERT_TRUE(s->dotOf(7));
    EXPECT_TRUE(s->dotOf(7)->parent()) << "here a locked icon keeps its dot, under the lock";
    EXPECT_FALSE(s->holderOf(2)->touchable()) << "the icons never take touches";
    EXPECT_FALSE(s->bubbleHolder()->touchable());
}

class HomeTowSceneTest : public HomeScenesTest {
protected:
    std::shared_ptr<HomeShowTowPanelMultiLayer> tow() {
        // All 34 positions are filled first, so those not named below, such as 31 and 32, still
        // exist. In this movie "tips" stands at 33, because the buttons take 24 to 30.
        std::vector<Layer> l(34, Layer{"x", 0, 0});
        l[0] = {"char", 640, 400};
        const char* top[] = {"top btns", "circleborder", "fighting", "name", "cash", "money"};
        for (int i = 0; i < 6; ++i) l[18 + i] = {top[i], 0, 0};
        const char* buttons[] = {"home_hero", "home_rozivi", "home_artifact", "home_bag", "home_equip", "home_trinket", "home_astrolabe"};
        // The buttons are 100 by 100 and 150 apart, so a gap of 50 keeps a tap from reaching two
        // of them. Button 3 starts at x 550 and has its middle at 600, 150, where tapButton(3)
        // taps.
        for (int i = 0; i < 7; ++i) l[24 + i] = {buttons[i], 100.0 + 150 * i, 100};
        l[33] = {"tips", 0, 0};
        putMovie(HomeShowTowPanelMultiLayer::MOVIE, l);
        auto s = HomeShowTowPanelMultiLayer::create(content.get(), 1280, 720);
        s->cbClickBtn = HomeSceneMc::ClickBtnFn([this](int32_t k, int32_t, int32_t) { raised.push_back(k); });
        s->cbAniFinished = Fn<void()>([this] { ++ends; });
        stage->addChild(s);
        step(5);
        return s;
    }
    // The middle of the button at sub-menu position i (hero, dragon, artifact, bag, equip, trinket, astrolabe).
    void tapButton(int i) { tap(150 + 150 * i, 150); }
    int ends = 0;
};

TEST_F(HomeTowSceneTest, AnOpenButtonStopsTouchesUntilTheNextMovie) {
    auto s = tow();
    EXPECT_EQ(ends, 1);
    s->refreshBtn(table({}));
    // Positions are not keys: button 3 raises key 8. The empty table has no entry for it, and it
    // opens all the same.
    tapButton(3);  // the bag: always open
    tapButton(0);
    EXPECT_EQ(raised, std::vector<int32_t>{8}) << "a second tap before the feature opens does nothing";
    EXPECT_FALSE(s->touchable());
}

TEST_F(HomeTowSceneTest, LockedButtonsAnswerWithTheirBubbleButALockedHeroNotAtAll) {
    auto s = tow();
    // Button 4 has key 3 and button 0 has key 2, so the taps below meet both locked keys.
    s->refreshBtn(table({{3, false}, {2, false}}));
    tapButton(4);
    ASSERT_TRUE(s->bubbleShown(3));
    // The markup tags are part of the text that is read back, so the expected string has to
    // contain them.
    EXPECT_EQ(s->bubbleOf(3)->text()->text().value_or(""), "通关<deepYellow>zeva1-10</deepYellow>开启，<green>大幅提升攻击、防御、生命</green>");
    tapButton(0);
    EXPECT_TRUE(raised.empty());
    EXPECT_FALSE(s->bubbleShown(2));
}

TEST_F(HomeTowSceneTest, ALockedKeyLosesItsDotAndTheBagNeverGetsOne) {
    auto s = tow();
    // The bag is marked closed on purpose, to show that its flag changes neither its look nor its
    // missing dot.
    s->refreshBtn(table({{4, false}, {8, false}}));
    s->setTipsVisible(table({{4, true}, {8, true}, {5, true}}));
    EXPECT_FALSE(s->dotOf(4) && s->dotOf(4)->parent());
    EXPECT_FALSE(s->dotOf(8));
    EXPECT_DOUBLE_EQ(s->holderOf(8)->getChildAt(0)->alpha(), 1) << "the bag is never greyed";
    ASSERT_TRUE(s->dotOf(5));
    EXPECT_TRUE(s->dotOf(5)->parent());
    // The dot taken away by the lock comes back only through a new tips table, so the order is
    // refreshBtn first, then setTipsVisible.
    s->refreshBtn(table({{4, true}}));
    s->setTipsVisible(table({{4, true}}));
    EXPECT_TRUE(s->dotOf(4)->parent()) << "shown once the key opens and the tips are refreshed";
}

}  // namespace
}  // namespace vt::test
