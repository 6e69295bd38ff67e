// The in-battle panel: what the flow sets before the bars exist, and the top bar's widgets.
#include <gtest/gtest.h>

#include "HudFixture.h"
#include "battle/view/panel/BattlePower.h"
#include "display/geom/UIGrid3Manager.h"
#include "display/panel/UIDummy.h"
#include "display/text/UITextField.h"
#include "widgets/counters/UIAutoNumber.h"

using namespace vt;

namespace {
class PanelBattleTest : public test::HudTest {};

// A missing field and a field without text both read as an empty string, so a comparison needs no
// null checks of its own.
std::string text(const std::shared_ptr<UITextField>& f) { return f && f->text() ? *f->text() : std::string(); }
}  // namespace

// Everything up to load() reaches a panel without bars and has to be kept. The calls come in a
// deliberately awkward order: the hp of "a" is given before any card for "a" is known.
TEST_F(PanelBattleTest, ValuesGivenBeforeTheTexturesAreAppliedInOrderOnceTheBarsExist) {
    int bossCalls = 0;
    panel->showWinDescription("kill them all");
    panel->showPointCondition("points", 0.25);  // wins over the win text in either order
    panel->setTimer(999);
    // The callback must run once, when the bar is built during load(), and not at this call; its
    // ratio of 0.4 is what the bar shows as 40% below.
    panel->addBoss(hero("boss1"), [&] {
        ++bossCalls;
        // The boss reports its hp as its bar is made: the bar must exist by then.
        panel->refeshHp("boss1", 0.4, true);
    });
    panel->refeshHp("a", 0.5, false);
    panel->initHeros(teams({{"a", "b"}, {"c", ""}}));
    panel->skillNum(2);
    panel->setAuto(true);
    panel->selectHero("c");
    BattleBuffUiData buff;
    buff.buffType = 1;
    panel->addBuff("a", buff, false);  // one-shot: lost before the bars exist
    EXPECT_FALSE(content().top());

    load();
    EXPECT_EQ(bossCalls, 1);
    EXPECT_TRUE(top().winCondition()->visible());
    EXPECT_FALSE(top().winTextBox()->visible());
    EXPECT_EQ(text(top().winCondition()->pctText()), "25%");
    // 999 s are 16 full minutes (960 s) and 39 s.
    EXPECT_EQ(text(top().timer()->timeText()), "16:39");
    ASSERT_EQ(top().bossInfo()->bars().size(), 1u);
    EXPECT_EQ(text(top().bossInfo()->bars()[0]->pctText()), "40%");
    ASSERT_EQ(bottom().cards().size(), 2u);
    // Half of the full bar width of 210, although the ratio came before the heroes.
    EXPECT_EQ(card(0).hpBar()->sizeW(), 105);
    // The auto state reaches the cards because it is applied after them; the beans likewise.
    EXPECT_FALSE(card(0).mainAreaOn());
    // Two beans cover the default cost of 2. Auto fight shuts the main area but leaves the skill
    // ready.
    EXPECT_TRUE(card(0).skillReady());
    EXPECT_EQ(bottom().selectedPosition(), 1);
    EXPECT_TRUE(card(0).buffs()->icons().empty());
    EXPECT_TRUE(top().autoFace()->visible());
}

// The boss and the point condition belong to the first battle and must not come back, while the
// timer is set after clearPanel() and so counts for the second.
TEST_F(PanelBattleTest, AfterClearPanelTheNextBattleStartsFromTheValuesGivenSinceThen) {
    panel->addBoss(hero("boss1"), nullptr);
    panel->showPointCondition("points", 1);
    load();
    ASSERT_EQ(top().bossInfo()->bars().size(), 1u);
    panel->clearPanel();
    EXPECT_FALSE(content().loaded());
    EXPECT_FALSE(content().top());
    panel->setTimer(60);
    // load() adds the panel to the screen again, so it is taken off first.
    panel->removeFromParent();
    load();
    EXPECT_EQ(text(top().timer()->timeText()), "01:00");
    EXPECT_TRUE(top().bossInfo()->bars().empty());
    EXPECT_FALSE(top().winCondition()->visible());
}

// Here the bars exist before the heroes and the boss are given, so each call acts on live widgets
// instead of waiting for the textures.
TEST_F(PanelBattleTest, AnHpChangeReplaysTheStoredRatiosOfEveryUnitAlsoOfBossesOfEarlierWaves) {
    load();
    panel->initHeros(teams({{"a", ""}}));
    panel->addBoss(hero("boss1"), nullptr);
    panel->refeshHp("boss1", 0.5, true);
    panel->refeshHp("a", 0.5, false);
    EXPECT_EQ(content().storedHp().size(), 2u);
    panel->clearBoss();
    EXPECT_EQ(content().storedHp().size(), 2u) << "clearing the bars keeps the stored ratios";
    panel->addBoss(hero("boss2"), nullptr);
    panel->refeshHp("a", 0.2, false);  // replays boss1's ratio too: no bar holds it any more
    ASSERT_EQ(top().bossInfo()->bars().size(), 1u);
    // Ratios are matched by unit id: boss1's stored 0.5 finds no bar, and boss2, which has had no
    // ratio yet, stays full.
    EXPECT_EQ(text(top().bossInfo()->bars()[0]->pctText()), "100%") << "the new boss's bar is not touched";
    // 0.2 of the full width of 210.
    EXPECT_EQ(card(0).hpBar()->sizeW(), 42);
}

// No frame is stepped between hide(), show() and the check, so a callback that waited for a fade
// to run would be missed here.
TEST_F(PanelBattleTest, ShowAndHideReportToTheUiRootAtOnce) {
    std::vector<std::string> calls;
    panel->registerFadeInCallback(PanelFadeFn([&](GpuDisplayBase*) { calls.push_back("in"); }));
    panel->registerFadeOutCallback(PanelFadeFn([&](GpuDisplayBase*) { calls.push_back("out"); }));
    load();
    panel->hide();
    panel->show();
    // The first "in" is raised before hide() is called, without any explicit show().
    EXPECT_EQ(calls, (std::vector<std::string>{"in", "out", "in"}));
    EXPECT_EQ(panel->eventList().size(), 7u);
    // An unknown id gives position 0 and a null card rather than a failure.
    EXPECT_EQ(panel->getX("nobody"), 0);
    EXPECT_FALSE(panel->getBattleHero("nobody"));
}

TEST_F(PanelBattleTest, TheCountdownShowsMinutesAndSecondsAndSkipsPausedTime) {
    load();
    // Moves the clock in half-second ticks with one frame after each, so the timer sees every
    // whole second. With 0 ms no frame is raised at all, and the text must already come from
    // refreshTimer().
    auto run = [&](int64_t ms) {
        for (int64_t t = 0; t < ms; t += 500) {
            clock->advance(500);
            frames.raise();
        }
    };
    struct Case {
        double seconds;
        int64_t waitMs;
        std::string shown;
    };
    // 999 s less 2 s leaves 997 s, which is 16:37. Waiting 5 s on a 3 s timer must stop at 00:00
    // and not go below it.
    const Case cases[] = {{999, 0, "16:39"}, {999, 2000, "16:37"}, {3, 5000, "00:00"}, {75, 0, "01:15"}};
    for (const auto& c : cases) {
        auto timer = std::make_shared<BattleTimer>(&content());
        timer->refreshTimer(c.seconds);
        run(c.waitMs);
        EXPECT_EQ(text(timer->timeText()), c.shown) << c.seconds << " s after " << c.waitMs << " ms";
    }
    auto none = std::make_shared<BattleTimer>(&content());
    none->refreshTimer(0);
    EXPECT_EQ(text(none->timeText()), "") << "a stage whose limit is 0 shows no time";

    // Both timers get the same 10 s of clock time. The running one ends at 60 - 10 = 50; the
    // paused one counts only the 2 s before and the 3 s after its pause, which leaves 55.
    auto paused = std::make_shared<BattleTimer>(&content());
    auto running = std::make_shared<BattleTimer>(&content());
    paused->refreshTimer(60);
    running->refreshTimer(60);
    run(2000);
    paused->timerPause();
    run(5000);
    paused->timerResume();
    run(3000);
    EXPECT_EQ(text(running->timeText()), "00:50");
    EXPECT_EQ(text(paused->timeText()), "00:55");
}

TEST_F(PanelBattleTest, TheWinFractionShowsUncappedPercentAndACappedFill) {
    load();
    struct Case {
        double pct;
        std::string shown;
        double fill;
    };
    // The full fill is 185 wide: 0.5 gives 92.5, and 1.5 is held at 185 while the text still says
    // 150%. The percent is cut, not rounded, so 0.999 reads 99%.
    const Case cases[] = {{1.5, "150%", 185}, {0.999, "99%", 184.815}, {0.5, "50%", 92.5}, {0, "0%", 0}};
    for (const auto& c : cases) {
        panel->showPointCondition("goal", c.pct);
        auto& w = *top().winCondition();
        EXPECT_EQ(text(w.pctText()), c.shown);
        if (c.fill > 0) {
            EXPECT_NEAR(w.fill()->width(), c.fill, 0.01) << c.pct;
        } else {
            // At 0 the fill is hidden instead of being given a width of 0.
            EXPECT_FALSE(w.fill()->visible());
        }
    }
    // The win text after the condition stays hidden, and the boss bars keep the shift.
    panel->addBoss(hero("boss1"), nullptr);
    panel->showWinDescription("later");
    EXPECT_FALSE(top().winTextBox()->visible());
    // This bar was added after the condition was shown, so the shift has to apply to new bars as
    // well as to existing ones.
    EXPECT_EQ(top().bossInfo()->bars()[0]->x(), 225);
}

TEST_F(PanelBattleTest, TheRageFillShowsASliverForASmallRemainder) {
    load();
    auto& power = *bottom().power();
    struct Case {
        double pct;
        double width;  // 0: nothing drawn
        double skew;
    };
    // From 0.08 up the widths match 201 times the fraction cut to whole pixels: 0.5 gives 100.5
    // and so 100. At 0.05 that would be 10, but a skewed sliver 8 wide is expected instead. Zero
    // and negative fractions draw nothing.
    const Case cases[] = {{0.05, 8, 0.12}, {0.08, 16, 0}, {0.5, 100, 0}, {1, 201, 0}, {0, 0, 0}, {-1, 0, 0}};
    for (const auto& c : cases) {
        panel->powerPct(c.pct);
        if (c.width == 0) {
            EXPECT_EQ(power.fillLayer()->numChildren(), 0) << c.pct;
            continue;
        }
        // Exactly one child, because the cases share one layer and each new value has to replace
        // the piece of the value before it.
        ASSERT_EQ(power.fillLayer()->numChildren(), 1) << c.pct;
        auto bar = std::dynamic_pointer_cast<UIGrid3Manager>(power.fillLayer()->getChildAt(0));
        ASSERT_TRUE(bar);
        // The drawn width is size times scale, so the check holds whether a piece is narrowed by
        // its size or by its scale.
        EXPECT_NEAR(bar->sizeW() * bar->scaleX(), c.width, 0.01) << c.pct;
        EXPECT_NEAR(bar->skewX(), c.skew, 1e-9) << c.pct;
    }
    // Zero beans come first, so the second half proves that the group and the glow appear again
    // when beans arrive.
    panel->skillNum(0);
    EXPECT_FALSE(power.beanGroup()->visible());
    EXPECT_FALSE(power.glow());
    panel->skillNum(2);
    EXPECT_TRUE(power.beanGroup()->visible());
    EXPECT_TRUE(power.glow());
}

TEST_F(PanelBattleTest, TheAutoToggleFlipsItsFacesAndTellsTheCardsWhateverTheFlowDoes) {
    panel->initHeros(teams({{"a", "b"}}));
    load();
    // Sets a known starting state for the flips below. It raises no event, since the log holds
    // only the click's event afterwards.
    panel->setAuto(false);
    EXPECT_TRUE(card(0).mainAreaOn());
    top().onAutoClick();
    EXPECT_EQ(log.names, (std::vector<std::string>{PanelBattle::EVENT_AUTO_BTN_CLICK}));
    // Nothing answers the event by calling setAuto(), so the faces and the cards must have been
    // switched by the click itself.
    EXPECT_TRUE(top().autoFace()->visible());
    EXPECT_FALSE(top().manualFace()->visible());
    EXPECT_FALSE(card(0).mainAreaOn());
    top().onAutoClick();
    EXPECT_FALSE(top().autoFace()->visible());
    EXPECT_TRUE(card(0).mainAreaOn());
    top().onQuitClick();
    // Only the last name is compared, because the second auto click has been logged too.
    EXPECT_EQ(log.names.back(), PanelBattle::EVENT_CLOSE_BTN_CLICK);
    panel->autoBtnVisible(false);
    EXPECT_FALSE(top().autoLayer()->visible());
    // The touch area is checked apart from the layer: hiding the picture alone would leave a spot
    // that still takes taps.
    EXPECT_FALSE(top().autoArea()->visible());
}
