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
    putBuff(u, buffData(301));
    u.playAction("04");
    u.onActionCompleted("04");
    EXPECT_EQ(u.currAction(), "03") << "a stunned unit's hit reaction ends stunned";
    u.playAction("13", [&] { ++done; });
    u.playAction("01");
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
    EXPECT_TRUE(log.has("创建动作失败，无法播放动作：11"));
    u.playAction("11", [&] { ++done; });
    EXPECT_EQ(done, 2) << "the missing mark keeps calling back";
    EXPECT_EQ(view->played.size(), 2u) << "and asks the figure no more";
}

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
    u.unitHero->changeHp(-2000);
    u.markDead();
    EXPECT_TRUE(u.markDeadCalled);
    EXPECT_EQ(draws, 1) << "the strike-out distance";
    EXPECT_EQ(u.currAction(), "06");
    EXPECT_FALSE(u.dieOut());
    step(16);
    EXPECT_EQ(u.currAction(), "09") << "the flight ended, the fall and the death followed";
    EXPECT_TRUE(u.dieOut());
    EXPECT_DOUBLE_EQ(u.x(), 500 - 150);
    u.unitHero->changeHp(500);
    EXPECT_DOUBLE_EQ(u.unitHero->hp, 0);
    auto& alive = fighter("alive");
    LogCapture log;
    alive.markDead();
    EXPECT_FALSE(alive.markDeadCalled);
    EXPECT_TRUE(log.has("尚未死亡，不能标记为死亡状态"));
}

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
    u.setY(275);
    EXPECT_DOUBLE_EQ(u.scaleY(), 1);
    EXPECT_DOUBLE_EQ(u.scaleX(), -1) << "mirrored after a vertical move";
    EXPECT_EQ(u.line, 3);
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
    ASSERT_EQ(u.unitHero->buffList.size(), 3u);
    u.clearAllBuffs();
    EXPECT_TRUE(u.unitHero->buffList.empty());
}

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
