// The fight result screen: the modes' calling orders, the view rule, the win sequence and the lose views.
#include <gtest/gtest.h>

#include <algorithm>

#include "ResultFixture.h"
#include "battle/view/result/FightResultLoseMultiLayerMc.h"
#include "battle/view/result/FightResultMultiLayerMc.h"
#include "support/HeadlessGl.h"
#include "support/Pixels.h"
#include "widgets/buttons/UISimpleButton.h"
#include "widgets/cards/RewardItem.h"
#include "widgets/counters/ShareProgress.h"
#include "widgets/scroll/ListPanel.h"

using namespace vt;

namespace {
// Drives the whole panel through its public calls and looks at the views, counters and pixels that
// result. The data is filled in by hand, so no user, table or battle is needed.
class PanelFightResultTest : public test::ResultTest {
protected:
    // The figures fit together: 10 + 95 experience is 105, which fills level 1's 100 and leaves 5
    // of level 2's 200, and the money goes from 100 to 145. Tests that change one of them have to
    // adjust the targets too, since these are given and not computed.
    FightResultUiDataPtr winData(size_t items, int heroes = 2) {
        auto d = std::make_shared<FightResultUiData>();
        d->isWin = true;
        d->star = 2;
        d->curMoney = 100;
        d->addMoney = 45;
        d->curExp = 10;
        d->maxExp = 100;
        d->addExp = 95;
        d->level = 1;
        d->targetLevel = 2;
        d->targetCurExp = 5;
        d->targetMaxExp = 200;
        std::vector<FightResultHeroUiDataPtr> slots;
        for (int i = 0; i < heroes; ++i) {
            auto h = std::make_shared<FightResultHeroUiData>();
            h->hero = hero("h" + std::to_string(i), 3, 50, 100);
            h->targetLevel = 3;
            h->targetCurExp = 60;
            h->targetMaxExp = 100;
            slots.push_back(h);
        }
        d->setSlotHeros(slots);
        // With no items the list stays unset, which gives the grid its 6 empty cells. An empty
        // list would give none.
        if (items) {
            d->getBonusList.emplace();
            for (size_t i = 0; i < items; ++i) d->getBonusList->push_back(std::make_shared<RewardUiData>());
        }
        return d;
    }
    // Steps the panel on the stage until its win view is made (the clip's art arrives a few frames later).
    void untilWinView(gpu::Engine& engine) {
        // A fatal assertion in a helper leaves only the helper, so callers wrap this in
        // ASSERT_NO_FATAL_FAILURE to stop as well.
        for (int i = 0; i < 30 && !content().winView(); ++i) {
            step();
            engine.nextFrame(0);
        }
        ASSERT_TRUE(content().winView()) << "no win view after 30 frames";
    }
};
}  // namespace

TEST_F(PanelFightResultTest, ATimedOutLossShowsTheTimeUpViewWhenTheArtComesBeforeOrAfter) {
    loseClips();
    // In the first round the calls come before the panel is opened and must be remembered until
    // the views exist. In the second they act on finished views. Both have to end in the same
    // state.
    for (bool loadedFirst : {false, true}) {
        sounds.clear();
        if (loadedFirst) open();
        // The loss's calling order: the time-up first, then the outcome.
        panel->showTimesup();
        // The outcome that follows must not put the plain lose view over the time-up view.
        panel->showWinOrLose(false);
        if (!loadedFirst) open();
        EXPECT_EQ(content().shownView(), static_cast<GpuLayerDisplayBase*>(content().timesupView().get()));
        // A timed-out loss is heard twice, while showWinOrLose(false) alone plays the sound once,
        // as the next test shows.
        EXPECT_EQ(sounds, (std::vector<std::string>{"FightFail", "FightFail"}));
        panel->clearPanel();
        panel->removeFromParent();
        panel->dispose();
        // The next round needs an unused panel, with the size and event callbacks SetUp gave the
        // first. TearDown clears and disposes whichever panel is held here last.
        panel = std::make_shared<PanelFightResult>();
        panel->setSize(1280, 720);
        for (const auto& e : panel->eventList()) panel->addCallback(e, &events);
    }
}

TEST_F(PanelFightResultTest, TheViewRuleAndTheBackStepReachEveryView) {
    loseClips();
    int backs = 0;
    panel->showWinOrLose(false);
    open();
    EXPECT_EQ(content().shownView(), static_cast<GpuLayerDisplayBase*>(content().loseView().get()));
    panel->registerBackCallback([&] { ++backs; });  // after the art: both views still reach it
    content().loseView()->backCallback();
    // The time-up view is not the one showing, yet its back step must work too. With the lose view
    // and guideBack that makes three calls of one callback.
    content().timesupView()->backCallback();
    panel->guideBack();
    EXPECT_EQ(backs, 3);
    // A later outcome replaces the view shown and plays its own sound, without repeating the
    // earlier one.
    panel->showWinOrLose(true);
    EXPECT_EQ(content().shownView(), static_cast<GpuLayerDisplayBase*>(content().winView().get()));
    EXPECT_EQ(sounds, (std::vector<std::string>{"FightFail", "FightWin"}));
}

TEST_F(PanelFightResultTest, TakingThePanelOffTheStageRaisesItsHideOncePerRemoval) {
    loseClips();
    open();
    panel->removeFromParent();
    // Putting the panel back must raise nothing itself: two removals give exactly two hide events.
    screen->addChild(panel);
    panel->removeFromParent();
    EXPECT_EQ(std::count(events.names.begin(), events.names.end(), PanelFightResult::EVENT_PANEL_FIGHT_RESULT_HIDE), 2);
}

TEST_F(PanelFightResultTest, TheWinCountsUpAndFillsTheBarWithOneWrapAtALevelUp) {
    winClip();
    int fadeIns = 0;
    // The callback only counts, so the test can tell that the end of the clip calls it once and
    // not on each frame.
    panel->registerFadeInCallback(PanelFadeFn([&](GpuDisplayBase*) { ++fadeIns; }));
    // The story line's calling order.
    panel->setIsShowStar(true);
    panel->setIsShowChallengeAgain(true);
    panel->setIsShowNext(true);
    panel->registerBackCallback([] {});
    panel->initData(winData(0));
    panel->showWinOrLose(true);
    open();
    auto& win = *content().winView();
    // Read before any further step: the counters still stand at their start, with the gain at
    // zero.
    EXPECT_EQ(text(win.addMoneyText()), "+0");
    EXPECT_EQ(text(win.curExpText()), "10/100");
    EXPECT_NEAR(win.expBar()->pct(), 5.0 / 200, 1e-9) << "the after-fight share until the fill";
    // Forty steps cover the clip of 3 frames as well as the count and the fill that its end
    // starts.
    step(40);
    EXPECT_EQ(fadeIns, 1) << "the clip's end makes the screen touchable";
    EXPECT_EQ(text(win.addMoneyText()), "+45");
    // The total counts up along with the gain: 100 + 45.
    EXPECT_EQ(text(win.curMoneyText()), "145");
    EXPECT_EQ(text(win.addExpText()), "+95");
    EXPECT_TRUE(win.leveledUp());
    EXPECT_EQ(text(win.curExpText()), "5/200") << "the counter starts again on the new level";
    EXPECT_NEAR(win.expBar()->pct(), 5.0 / 200, 1e-9);
}

TEST_F(PanelFightResultTest, ALevelUpEndingOnNoExperienceStillRunsTheBarToTheNewLevel) {
    // The bar runs up to full and starts the new level empty, and the counter names the new level's maximum,
    // rather than leaving the old level's figures up.
    winClip();
    auto d = winData(0);
    // 10 + 90 is exactly level 1's maximum of 100, so the level-up leaves 0 on level 2. This is
    // the edge between a full old bar and an empty new one.
    d->addExp = 90;
    d->targetCurExp = 0;
    panel->initData(d);
    panel->showWinOrLose(true);
    open();
    step(40);
    auto& win = *content().winView();
    EXPECT_TRUE(win.leveledUp());
    // Stopping at the full bar would leave 100/100 here.
    EXPECT_EQ(text(win.curExpText()), "0/200");
    EXPECT_NEAR(win.expBar()->pct(), 0, 1e-9);
}

TEST_F(PanelFightResultTest, NoLevelUpAndNoGainLeaveTheBeforeValues) {
    winClip();
    auto d = winData(0);
    d->addExp = 0;
    d->addMoney = 0;
    // Equal levels and a target equal to the start (10 of 100) mean there is nothing to count or
    // fill, and no wrap may be run for it.
    d->level = d->targetLevel = 1;
    d->targetCurExp = 10;
    d->targetMaxExp = 100;
    panel->initData(d);
    panel->showWinOrLose(true);
    open();
    step(40);
    auto& win = *content().winView();
    EXPECT_FALSE(win.leveledUp());
    EXPECT_EQ(text(win.curExpText()), "10/100");
    EXPECT_EQ(text(win.addMoneyText()), "+0");
    EXPECT_EQ(text(win.curMoneyText()), "100");
}

TEST_F(PanelFightResultTest, HeroCardsStandInTheOrderTheyComeDue) {
    winClip();
    panel->initData(winData(0, 6));
    panel->showWinOrLose(true);
    open();
    auto& clip = *content().winView()->clip();
    // Six cards of 212 px take 1272 of the 1280 px, so the row starts at 8 / 2 - 5 = -1, slightly
    // off the left edge.
    EXPECT_EQ(clip.heroRow()->x(), (1280 - 212 * 6) / 2 - 5);
    // At 51 steps only the card due after 50 has come, as the next one is due after 52.
    step(51);
    ASSERT_EQ(clip.cards().size(), 1u) << "entry 2 comes first, 50 frames in";
    EXPECT_EQ(clip.cards()[0]->hero()->hero->id, "h2");
    // 61 steps in all are past the last due time of 56, so the row is complete.
    step(10);
    // Due after 55, 53, 50, 52, 54, 56 frames: each card takes the next place when it comes.
    const std::string order[] = {"h2", "h3", "h1", "h4", "h0", "h5"};
    ASSERT_EQ(clip.cards().size(), 6u);
    for (const auto& card : clip.cards()) {
        const auto& id = card->hero()->hero->id;
        const auto place = std::find(std::begin(order), std::end(order), id) - std::begin(order);
        // The place follows the time of arrival, not the hero's index: h2 stands at 0, while h0
        // comes fifth and stands at 4 * 212 = 848.
        EXPECT_EQ(card->x(), 212.0 * double(place)) << id;
    }
}

TEST_F(PanelFightResultTest, TheItemGridHasWholeRowsAndRevealsTheFirstRow) {
    // The count is rounded up to whole rows of six, so 7 items take 12 cells and 6 items take 6.
    // An unset list still gets one empty row, an empty list none.
    EXPECT_EQ(ResultContent::cellCount(std::nullopt), 6u);
    EXPECT_EQ(ResultContent::cellCount(std::vector<std::shared_ptr<RewardUiData>>{}), 0u);
    EXPECT_EQ(ResultContent::cellCount(std::vector<std::shared_ptr<RewardUiData>>(7)), 12u);
    EXPECT_EQ(ResultContent::cellCount(std::vector<std::shared_ptr<RewardUiData>>(6)), 6u);
    winClip();
    panel->initData(winData(7));
    panel->showWinOrLose(true);
    open();
    step(5);  // the clip has ended
    auto& win = *content().winView();
    // Only the visible page has cell objects, so there are 6 of them although the list is 12 long.
    ASSERT_EQ(win.cells().size(), 6u);
    EXPECT_EQ(win.itemList()->totalItemLength(), 12);
    EXPECT_EQ(win.itemList()->pageAmount(), 2) << "the seventh item is on the second page";
    // The end of the clip makes the cells but keeps them hidden. Their reveal runs over the
    // following frames.
    for (const auto& c : win.cells()) EXPECT_FALSE(c->visible());
    // That is 66 further steps, after which the whole first row has to be showing.
    step(5 * 4 + 44 + 2);
    for (const auto& c : win.cells()) EXPECT_TRUE(c->visible());
}

TEST_F(PanelFightResultTest, ButtonsAndStarsFollowTheFlags) {
    winClip();
    loseClips();
    panel->setIsShowChallengeAgain(true);
    panel->initData(winData(0));
    panel->showWinOrLose(true);
    open();
    auto& clip = *content().winView()->clip();
    EXPECT_EQ(clip.challengeAgainButton()->x(), 330) << "only challenge again beside fight info";
    EXPECT_FALSE(clip.nextButton()->visible());
    // A rating above three must light the three stars there are without reaching past them.
    clip.setStar(5, true);
    clip.setIsShowStar(true);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(clip.stars()[size_t(i)]->visible()) << i;
    // Hiding the stars takes away the earned ones as well as the empty row, even though the rating
    // of 5 is still set.
    clip.setIsShowStar(false);
    EXPECT_FALSE(clip.emptyStars()->visible());
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(clip.stars()[size_t(i)]->visible()) << i;

    panel->setIsShowChallengeAgain(false);
    panel->showWinOrLose(false);
    auto& lose = *content().loseView()->clip();
    EXPECT_FALSE(lose.challengeAgainButton()->visible());
    // Without the challenge button the two that remain stand evenly about the middle, at -120 and
    // 120.
    EXPECT_EQ(lose.backButton()->x(), -120);
    EXPECT_EQ(lose.fightInfoButton()->x(), 120);
    // The flag comes after the lose view was built and shown, so it has to reach buttons that
    // already exist.
    panel->setIsShowBtn(false);
    EXPECT_FALSE(lose.backButton()->visible());
    EXPECT_FALSE(lose.fightInfoButton()->visible());
}

// The clip shows all its layers when it starts playing, after the flags were given: what a flag hides must stay
// hidden on the drawn screen (the tower hides the stars, the item-source guidance the buttons).
TEST_F(PanelFightResultTest, WhatTheFlagsHideStaysUndrawnWhileTheClipPlays) {
    struct Case {
        const char* name;
        bool stars, buttons;
        int32_t heroExp;
    };
    const Case cases[] = {{"all shown", true, true, 12}, {"all hidden", false, false, 0}};
    // Pixels are read back here because the visible() flags alone would not show whether the
    // playing clip brings a layer back.
    auto engine = test::headlessEngine(1280, 720);
    // Empty stars at (100, 300), the button row at (300, 600), the card's exp title 250 px down it.
    winClip(3, {{14, {100, 300}}, {10, {300, 600}}, {104, {20, 250}}});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        panel->setIsShowStar(c.stars);
        panel->setIsShowBtn(c.buttons);
        auto d = winData(0, 1);
        // One star, so that only the first place, at (600, 100), may be lit.
        d->star = 1;
        (*d->slotHeros())[0]->addExp = c.heroExp;
        panel->initData(d);
        panel->showWinOrLose(true);
        // The panel goes on the engine's stage and not on the fixture's screen, since only what
        // hangs there is drawn into the buffer read below.
        engine->stage().addChild(panel);
        ASSERT_NO_FATAL_FAILURE(untilWinView(*engine));
        step(60);  // the clip has ended and the one card has come
        // step() moves the animation on. A frame has to be drawn after it, or the buffer would
        // still show an earlier state.
        engine->nextFrame(0);
        ASSERT_EQ(content().winView()->clip()->cards().size(), 1u);
        const auto frame = engine->renderer().readBackBuffer();
        EXPECT_EQ(test::near(test::at(frame, 177, 310), test::Rgb{255, 0, 0}), c.stars) << "the empty-star row";
        // The star is 20 px square and placed at (600, 100), so the sample is its middle.
        EXPECT_EQ(test::near(test::at(frame, 610, 110), test::Rgb{255, 255, 0}), c.stars) << "the star earned";
        const auto button = test::at(frame, 305, 601);  // the skin's grey, over black
        EXPECT_EQ(button.r > 100 && button.r == button.b, c.buttons) << "the button row";
        // The one card stands at the row's x, (1280 - 212) / 2 - 5.
        EXPECT_EQ(test::near(test::at(frame, 529 + 25, 255), test::Rgb{0, 255, 0}), c.heroExp > 0) << "the exp title";
        // The second case needs a panel without the first one's flags and views. The old one
        // leaves the engine's stage before it is disposed.
        panel->removeFromParent();
        panel->clearPanel();
        panel->dispose();
        panel = std::make_shared<PanelFightResult>();
        panel->setSize(1280, 720);
    }
}

TEST_F(PanelFightResultTest, TheWinAndLoseScreensAreDrawn) {
    auto engine = test::headlessEngine(1280, 720);
    winClip();
    loseClips();
    auto d = winData(0);
    // The stars stand at (600, 100) and (700, 100), and the two samples below are their middles:
    // the first must be yellow, the second not.
    d->star = 1;
    panel->initData(d);
    panel->showWinOrLose(true);
    engine->stage().addChild(panel);
    ASSERT_NO_FATAL_FAILURE(untilWinView(*engine));
    step(2);
    engine->nextFrame(0);
    auto frame = engine->renderer().readBackBuffer();
    EXPECT_TRUE(test::near(test::at(frame, 610, 110), test::Rgb{255, 255, 0})) << "the one star earned";
    EXPECT_FALSE(test::near(test::at(frame, 710, 110), test::Rgb{255, 255, 0})) << "the second star stays dark";

    // The same panel changes from win to loss while on the stage, so the new picture must show the
    // lose view and nothing left of the win.
    panel->showWinOrLose(false);
    step(2);
    engine->nextFrame(0);
    // The strip's corner comes out at (60, 160), so the sample at (300, 190) lies 240 px across
    // and 30 px down inside it.
    frame = engine->renderer().readBackBuffer();
    // The hint strip hangs at (-580, -240) from the tips holder at (640, 400).
    EXPECT_TRUE(test::near(test::at(frame, 300, 190), test::Rgb{0, 0, 255})) << "the hint strip";
    EXPECT_FALSE(test::near(test::at(frame, 610, 110), test::Rgb{255, 255, 0})) << "the win view is gone";
    // The engine is local to this test while the panel lives on until TearDown, so the panel
    // leaves the stage first.
    panel->removeFromParent();
}

TEST_F(PanelFightResultTest, TheLosePictureArrivesThreeHundredMillisecondsAfterTheHintStrip) {
    loseClips();
    // The picture has an atlas of its own, apart from the result atlas. It is written before the
    // loss is shown so that it can be found once it is asked for.
    test::writeAtlasFolder(roots->install, "swfs/zh-CN", "lose.png", {{"p", 300, 200}});
    panel->showWinOrLose(false);
    open();
    auto& lose = *content().loseView();
    EXPECT_TRUE(lose.pictureHolder()->parent()) << "the holder hangs in the hint strip at once";
    EXPECT_FALSE(lose.picture());
    // 200 ms is still short of the delay, so the holder has to stay empty after this step.
    clock->advance(200);
    step();
    EXPECT_FALSE(lose.picture());
    // These steps have to bring the time past 300 ms and also leave the picture the frames it
    // needs to arrive.
    step(6);
    ASSERT_TRUE(lose.picture());
    EXPECT_EQ(lose.picture()->parent(), lose.pictureHolder().get());
    EXPECT_EQ(lose.pictureHolder()->y(), 80);
}
