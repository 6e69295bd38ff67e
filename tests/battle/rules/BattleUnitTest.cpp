/*
 * Checks the life of a battle unit in the arena: how actions follow one another, dying and
 * reviving, buffs, entering and leaving, and walking inside the allowed area. Units come from the
 * fixture and mostly run without a view, in which case actions such as the come-out or the fall
 * end at once and the chain moves on. Where the end of an action matters, FigureView says which
 * clips exist and the test reports the ending itself. Flights, walks and timers advance with
 * step() at 30 frames a second.
 */
#include <gtest/gtest.h>

#include "battle/flow/stage/Monster.h"
#include "battle/rules/ai/AIStateController.h"
#include "support/BattleRulesFixture.h"
#include "support/LogCapture.h"

using namespace vt;
using namespace vt::test;

namespace {
using P = UnitHero;
using S = BaseState;

// A figure that shows the actions it was given a clip for and reports nothing by itself.
struct FigureView : IBattleUnitView {
    // Codes that have a clip. For any other code playAction returns false, which the unit treats
    // as a missing clip: it ends the action at once and still calls back.
    std::vector<std::string> clips;
    std::vector<std::string> played;
    bool playAction(const std::string& code, bool) override {
        played.push_back(code);
        return std::find(clips.begin(), clips.end(), code) != clips.end();
    }
};

class BattleUnitTest : public BattleRulesTest {
protected:
    BattleUnit& fighter(const std::string& id, int32_t group = 1, HeroPtr h = nullptr) {
        if (!h) h = hero("h", {{P::PROP_HP_MAX, 1000}});
        auto& u = unit(id, group, h);
        u.setX(100);
        u.setY(55);
        return u;
    }
    // Builds a monster with 100 hit points; defaultState is the AI state it should take up after
    // its come-out.
    static std::shared_ptr<Monster> monster(int32_t defaultState) {
        auto m = std::make_shared<Monster>(std::make_shared<MonsterData>());
        m->dataId = "m";
        m->attributes = {{P::PROP_HP_MAX, 100}};
        m->defaultAIState = defaultState;
        return m;
    }
};
}  // namespace

TEST_F(BattleUnitTest, ActionsEndIntoStandAndCallBack) {
    auto& u = fighter("u");
    auto view = std::make_shared<FigureView>();
    view->clips = {"01", "13", "04"};
    u.view = view;
    int done = 0;
    u.playAction("13", [&] { ++done; });
    EXPECT_EQ(u.currAction(), "13");
    EXPECT_EQ(done, 0);
    u.onActionCompleted("13");
    EXPECT_EQ(u.currAction(), "01");
    EXPECT_EQ(done, 1);
    // Type 301 stuns, so the end of the hit reaction "04" leads to the stunned action "03" instead
    // of the stand "01".
    putBuff(u, buffData(301));
    u.playAction("04");
    u.onActionCompleted("04");
    EXPECT_EQ(u.currAction(), "03") << "a stunned unit's hit reaction ends stunned";
    u.playAction("13", [&] { ++done; });
    u.playAction("01");
    // "13" is no longer the current action when its end is reported, so the report is ignored and
    // the count stays at 1.
    u.onActionCompleted("13");
    EXPECT_EQ(done, 1) << "a replaced action never completes";
}

TEST_F(BattleUnitTest, AnActionWithoutAClipStillCallsItsCallerBack) {
    LogCapture log;
    auto& u = fighter("u");
    auto view = std::make_shared<FigureView>();
    u.view = view;
    int done = 0;
    u.playAction("11", [&] { ++done; });
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(log.has("创建动作armature失败，无法播放动作：11"));
    // The code was marked as missing the first time. This call ends in its callback without
    // reaching the figure, so the list of requests does not grow.
    u.playAction("11", [&] { ++done; });
    EXPECT_EQ(done, 2) << "the missing mark keeps calling back";
    EXPECT_EQ(view->played.size(), 2u) << "and asks the figure no more";
}

// The come-out "11" cannot be shown in any of these rows, with or without a view, so it ends at
// once. Its end must still move the monster on to its default state, or it would stay idle for the
// whole fight; the last row has idle as its default.
TEST_F(BattleUnitTest, MonsterLeavesIdleWhenItsComeOutEnds) {
    struct Case { bool withView; int32_t defaultState; };
    for (Case c : {Case{false, S::AI_STATE_ENTER_FIGHT}, Case{true, S::AI_STATE_ENTER_FIGHT}, Case{false, S::AI_STATE_IDLE}}) {
        auto& m = fighter("m" + std::to_string(units.size()), 2, monster(c.defaultState));
        if (c.withView) m.view = std::make_shared<FigureView>();  // no clip for "11" at all
        m.startFight();
        EXPECT_EQ(m.currAIState(), c.defaultState) << c.withView;
        EXPECT_EQ(m.currAction(), "01");
    }
}

TEST_F(BattleUnitTest, DeadUnitIsStruckOutFallsAndDies) {
    auto& u = fighter("u");
    u.setX(500);
    u.playAction("01");
    randoms({0.5});  // 100 + int(0.5 x 101) = 150 px
    // The hit points must be at 0 before markDead; a living unit is refused with a log line and
    // stays unmarked, as the end of this test shows.
    u.unitHero->changeHp(-2000);
    u.markDead();
    EXPECT_TRUE(u.markDeadCalled);
    EXPECT_EQ(draws, 1) << "the strike-out distance";
    EXPECT_EQ(u.currAction(), "06");
    EXPECT_FALSE(u.dieOut());
    // Enough frames for the 150 px flight. There is no view, so the fall and the death that follow
    // take no time of their own.
    step(16);
    EXPECT_EQ(u.currAction(), "09") << "the flight ended, the fall and the death followed";
    EXPECT_TRUE(u.dieOut());
    EXPECT_DOUBLE_EQ(u.x(), 500 - 150);
    // Healing does not bring a dead unit back: the hit points stay at 0.
    u.unitHero->changeHp(500);
    EXPECT_DOUBLE_EQ(u.unitHero->hp, 0);
    auto& alive = fighter("alive");
    LogCapture log;
    alive.markDead();
    EXPECT_FALSE(alive.markDeadCalled);
    EXPECT_TRUE(log.has("尚未死亡，不能标记为死亡状态"));
}

// The chain is "06", "07", "08", then the stand "01". Leaving "06" out of the clips shows that the
// missing first link is passed over, and the callback runs once, at the end of the whole chain.
TEST_F(BattleUnitTest, StrikeOutChainGoesOnWithoutAStruckOutClip) {
    auto& u = fighter("u");
    auto view = std::make_shared<FigureView>();
    view->clips = {"01", "07", "08"};
    u.view = view;
    int done = 0;
    u.playActionStrikeOut(0, 0, 0, [&] { ++done; });
    EXPECT_EQ(u.currAction(), "07") << "a missing 06 clip ends at once";
    u.onActionCompleted("07");
    EXPECT_EQ(u.currAction(), "08");
    u.onActionCompleted("08");
    EXPECT_EQ(done, 1);
    EXPECT_EQ(u.currAction(), "01");
}

TEST_F(BattleUnitTest, FacingAndDepthScale) {
    auto& u = fighter("u");
    u.setY(55);
    EXPECT_DOUBLE_EQ(u.scaleY(), 0.875);
    u.changeDirection(BattleUnit::DIRECTION_LEFT);
    // A change of y sets a new depth scale, 0.875 at y 55 and 1 at y 275. The horizontal scale
    // must keep its minus sign while that happens, or the unit would turn round.
    u.setY(275);
    EXPECT_DOUBLE_EQ(u.scaleY(), 1);
    EXPECT_DOUBLE_EQ(u.scaleX(), -1) << "mirrored after a vertical move";
    EXPECT_EQ(u.line, 3);
    // The unit stands at x 100. A point at its own x leaves the facing as it is; one pixel to the
    // right turns it.
    u.turnTo(100);
    EXPECT_EQ(u.direction, BattleUnit::DIRECTION_LEFT);
    u.turnTo(101);
    EXPECT_EQ(u.direction, BattleUnit::DIRECTION_RIGHT);
}

TEST_F(BattleUnitTest, BuffOfTheSameSkillAndTypeIsReplacedUnlessItMayOverwrite) {
    auto& u = fighter("u");
    for (bool overwrite : {false, true}) {
        auto d = buffData(3);
        d->canOverwrite = overwrite;
        auto a = std::make_shared<UnitBuffEffect>(0, UnitBuffEffect::nextUuid(), &u);
        a->buffEffectData = d;
        a->skillDataId = overwrite ? "o" : "n";
        auto b = std::make_shared<UnitBuffEffect>(0, UnitBuffEffect::nextUuid(), &u);
        b->buffEffectData = d;
        b->skillDataId = a->skillDataId;
        u.addBuff(a);
        u.addBuff(b);
    }
    // The first round leaves one buff, as b replaces a. The second leaves two, since canOverwrite
    // lets both stay, which makes 3. The skill ids "n" and "o" keep the rounds apart.
    ASSERT_EQ(u.unitHero->buffList.size(), 3u);
    u.clearAllBuffs();
    EXPECT_TRUE(u.unitHero->buffList.empty());
}

// Stopping the fight halts the clock of a buff or waiting effect according to the skill it came
// from. The buff of the skill marked alwaysActive runs on, the other buff and the delayed effect
// stop, and startFight sets both going again.
TEST_F(BattleUnitTest, ClocksOfBuffsAndWaitingEffectsStopWithTheFightExceptAlwaysActiveOnes) {
    skillDesign("always")->alwaysActive = true;
    skillDesign("normal");
    auto& u = fighter("u");
    auto kept = putBuff(u, buffData(3), 0, "always");
    auto held = putBuff(u, buffData(3), 0, "normal");
    auto w = std::make_shared<DelayedTargetEffect>(0, 5);
    w->attSkillDataId = "normal";
    u.unitHero->delayedTargetEffects.push_back(w);
    u.stopFight();
    EXPECT_FALSE(kept->bStopped);
    EXPECT_TRUE(held->bStopped);
    EXPECT_TRUE(w->bStopped);
    u.startFight();
    EXPECT_FALSE(held->bStopped);
    EXPECT_FALSE(w->bStopped);
}

TEST_F(BattleUnitTest, SubstituteEntersAtTheFallenTeammatesPlaceAndFights) {
    auto lead = hero("h", {{P::PROP_HP_MAX, 100}});
    lead->battleIdx = 2;
    auto sub = hero("h", {{P::PROP_HP_MAX, 100}});
    sub->battleIdx = 3;
    auto& a = fighter("lead", 1, lead);
    auto& b = fighter("sub", 1, sub);
    b.unitHero->onStage = false;
    a.setX(400);
    a.playAction("01");
    a.unitHero->changeHp(-200);
    a.markDead();
    step(16);  // struck out, fallen, dead
    ASSERT_EQ(a.currAction(), "09");
    EXPECT_FALSE(b.unitHero->onStage);
    // The substitute waits 500 ms after the death. Moving the clock alone does nothing; the frame
    // raised next is what lets the unit notice that the time is up.
    clock->advance(500);
    frames.raise();
    EXPECT_TRUE(b.unitHero->onStage);
    EXPECT_DOUBLE_EQ(b.x(), a.x());
    EXPECT_EQ(b.currAIState(), S::AI_STATE_IDLE) << "entered the fight; no opponent";
    // With no opponent the unit falls back to idle at once, so the last state is the trace that it
    // did start looking for a target.
    EXPECT_EQ(b.aiControl->lastStateId(), S::AI_STATE_TARGETING);
    LogCapture log;
    b.enterStage(0, 0);
    EXPECT_TRUE(log.has("已经在战场上了，不要反复调用进场方法！"));
}

// The callback runs within the call. A second call is refused with a log line and does not run its
// callback, so the count stays at 1.
TEST_F(BattleUnitTest, LeavingTheStageStopsTheFightAndCallsBack) {
    auto& u = fighter("u");
    int done = 0;
    u.leaveStage([&] { ++done; });
    EXPECT_FALSE(u.unitHero->onStage);
    EXPECT_EQ(done, 1);
    LogCapture log;
    u.leaveStage([&] { ++done; });
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(log.has("已经离场了，不要反复调用离场方法！"));
}

// The beater stands at 100. The corpse at 200 is struck and turned toward it; the one at 20 is
// behind and the one at 150 is on the skip list. Only one strike-out distance is drawn, so corpses
// left alone use up no random number.
TEST_F(BattleUnitTest, BeatingTheDeadStrikesOutCorpsesInFront) {
    auto& a = fighter("a", 1);
    auto& near = fighter("near", 2);
    auto& behind = fighter("behind", 2);
    auto& skipped = fighter("skipped", 2);
    near.setX(200);
    behind.setX(20);
    skipped.setX(150);
    for (auto* u : {&near, &behind, &skipped}) u->unitHero->hp = 0;
    std::vector<std::string> skip{"skipped"};
    randoms({0.0});
    a.beatTheDead(&skip);
    EXPECT_EQ(near.currAction(), "06");
    EXPECT_EQ(near.direction, BattleUnit::DIRECTION_LEFT);
    EXPECT_NE(behind.currAction(), "06");
    EXPECT_NE(skipped.currAction(), "06");
    EXPECT_EQ(draws, 1);
}

TEST_F(BattleUnitTest, WalkSpeedFollowsBuffsAndTheFightsEnd) {
    struct Case { int32_t designSpeed; bool finished; double expectedX; };
    // Once the fight is finished the unit walks at one and a half times its speed, cut to a whole
    // number: 333 x 1.5 = 499.5 becomes 499. A step covers a thirtieth of that.
    for (Case c : {Case{400, false, 400.0 / 30}, Case{400, true, 600.0 / 30}, Case{333, true, 499.0 / 30}}) {
        auto d = heroDesign("walker");
        d->moveSpeed = c.designSpeed;
        stage.finished = c.finished;
        auto& u = unit("w" + std::to_string(units.size()), 1, hero("walker", {{P::PROP_HP_MAX, 10}}));
        u.setY(55);
        auto root = gpu::Sprite::create();
        root->addChild(std::static_pointer_cast<gpu::DisplayObject>(u.shared_from_this()));
        u.setX(0);
        bool arrived = false;
        u.moveTo(1000, 55, [&] { arrived = true; });
        EXPECT_TRUE(u.bMoving());
        step();
        EXPECT_NEAR(u.x(), c.expectedX, 1e-9) << c.designSpeed << " " << c.finished;
        u.playAction("04");  // a hit reaction ends the walk without its arrival
        EXPECT_FALSE(u.bMoving());
        step(100);
        EXPECT_FALSE(arrived);
    }
    auto d = heroDesign("slow");
    auto& s = unit("slow", 1, hero("slow", {{P::PROP_HP_MAX, 10}}));
    auto buff = buffData(311);
    buff->multiFactorA = 0.25;
    buff->addFactorB = 10;
    putBuff(s, buff);
    // The buff's factor is added to 1 and its fixed part comes last: 400 x 1.25 + 10 = 510. The
    // stage is still finished from the last row, so the faster walk after a fight is not part of
    // moveSpeed().
    EXPECT_DOUBLE_EQ(s.moveSpeed(), 400 * 1.25 + 10);
    LogCapture log;
    s.moveTo(10, 10);
    EXPECT_TRUE(log.has("元件不在场景上，移动请求未处理。。。"));
}

TEST_F(BattleUnitTest, TheBlockAreaBoundsXWithTheCameraOffsetAndYInBackgroundHeights) {
    // The area is 0..2000 by 0..330 in background coordinates; the camera has moved 500 on, and the
    // background's heights lie 40 below the units'.
    stage.cameraOffset = 500;
    stage.bgShiftY = 40;
    struct Case { double toX, toY, x, y; };
    // In unit coordinates x runs from 0 - 500 = -500 to 2000 - 500 = 1500, and y from 0 - 40 = -40
    // to 330 - 40 = 290. A goal outside is pulled to the edge, and the walk still counts as
    // arrived there.
    for (const Case c : {Case{1800, 100, 1500, 100}, Case{-600, 300, -500, 290}, Case{-100, -50, -100, -40}}) {
        auto& u = fighter("w" + std::to_string(units.size()));
        auto root = gpu::Sprite::create();
        root->addChild(std::static_pointer_cast<gpu::DisplayObject>(u.shared_from_this()));
        u.setX(0);
        u.setY(100);
        bool arrived = false;
        u.moveTo(c.toX, c.toY, [&] { arrived = true; });
        step(200);
        ASSERT_TRUE(arrived);
        EXPECT_DOUBLE_EQ(u.x(), c.x) << c.toX << "," << c.toY;
        EXPECT_DOUBLE_EQ(u.y(), c.y) << c.toX << "," << c.toY;
    }
    // A strike-out is held inside the same bound.
    auto& s = fighter("struck");
    auto root = gpu::Sprite::create();
    root->addChild(std::static_pointer_cast<gpu::DisplayObject>(s.shared_from_this()));
    s.setX(-450);
    s.setY(100);
    // Flying 150 px back from -450 would end at -600, so the left edge at -500 stops it.
    s.playActionStrikeOut(150);
    step(30);
    EXPECT_DOUBLE_EQ(s.x(), -500);
}

// Covers two deaths at different stages: one unit is marked dead while its attack still runs, the
// other is already gone and waiting to be taken off the display. A revive must cancel the pending
// timers of both.
TEST_F(BattleUnitTest, ReviveCancelsThePendingGoneFlagAndFinalRemoval) {
    auto root = gpu::Sprite::create();
    auto& marked = fighter("marked");
    auto& fallen = fighter("fallen");
    for (BattleUnit* u : {&marked, &fallen}) {
        root->addChild(std::static_pointer_cast<gpu::DisplayObject>(u->shared_from_this()));
        u->unitHero->changeHp(-2000);
    }
    marked.playAction("13");  // attacking: struck out only when that ends
    marked.markDead();
    fallen.playActionDead();  // without a figure "09" ends at once: gone, and off the display 2 s later
    EXPECT_TRUE(fallen.dieOut());
    for (BattleUnit* u : {&marked, &fallen}) {  // as the arena revives: alive again, then standing
        u->revive();
        u->unitHero->initAttributes(true);
        u->playAction("01");
    }
    EXPECT_FALSE(marked.markDeadCalled);
    EXPECT_EQ(marked.markDeadTimestamp, -1);
    // 75 frames at 30 a second go past the 2 s after which the fallen unit would have been
    // removed.
    step(75);  // 2.5 s
    EXPECT_FALSE(marked.dieOut()) << "the gone timer of the first death does not strike after the revive";
    EXPECT_FALSE(fallen.dieOut());
    EXPECT_TRUE(fallen.parent()) << "nor does its final removal";
}

TEST_F(BattleUnitTest, AnOwnedUnitsLaneChangeAndClearingWalkSendALockWithoutTargetOrSourceState) {
    stage.teamFight = true;
    auto& u = fighter("u");
    // The lane change and the walk with true each send a lock, the walk with false sends none. The
    // locks carry an empty target and state -1, as neither call has a target or a source state to
    // name.
    u.changeLine(1);
    u.forceMoveTo(300, 55, true);
    u.forceMoveTo(320, 55, false);
    ASSERT_EQ(stage.locks.size(), 2u) << "a walk that keeps the target sends no lock";
    for (const auto& l : stage.locks) {
        EXPECT_EQ(l.unit, "u");
        EXPECT_EQ(l.target, "");
        EXPECT_EQ(l.state, -1);
    }
    stage.teamFight = false;
}
