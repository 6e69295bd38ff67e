/*
 * Steps units through their AI states and checks which state follows and which records reach the
 * stage. Entering targeting picks a target and a destination, then leads to attack when the target
 * is in reach, or to idle with a delayed retry when there is none. Moves and casts are only
 * recorded, so a test plays the part of the record's receiver: it places the unit, reports the
 * arrival or calls castSkill() itself. pushAI() runs one AI step, while step() and frames.raise()
 * let delayed changes come due.
 */
#include <gtest/gtest.h>

#include "battle/flow/msg/ResultInfoMove.h"
#include "battle/flow/msg/ResultInfoSkillPreCasted.h"
#include "battle/flow/stage/Monster.h"
#include "battle/rules/ai/AIStateController.h"
#include "battle/rules/ai/StateEnterFight.h"
#include "battle/rules/ai/line/AILineTargeting.h"
#include "support/BattleRulesFixture.h"
#include "support/LogCapture.h"

using namespace vt;
using namespace vt::test;

namespace {
using P = UnitHero;
using S = BaseState;

class AIStateTest : public BattleRulesTest {
protected:
    // Lanes lie 110 apart, at y 55, 165 and 275, and a unit starts on lane 1 unless told
    // otherwise. The built-in hero has no default skill, so it can attack from any distance.
    BattleUnit& fighter(const std::string& id, int32_t group, double x, double y = 55, HeroPtr h = nullptr) {
        if (!h) h = hero("h", {{P::PROP_HP_MAX, 1000}, {P::PROP_ATTACK, 10}, {P::PROP_HIT_RATE, 1}});
        auto& u = unit(id, group, h);
        u.setX(x);
        u.setY(y);
        return u;
    }
    // Returns a snapshot in the order of recording, so it has to be called again after further
    // steps.
    std::vector<std::shared_ptr<ResultInfoMove>> moves() const {
        std::vector<std::shared_ptr<ResultInfoMove>> v;
        for (const auto& r : stage.records)
            if (auto m = std::dynamic_pointer_cast<ResultInfoMove>(r)) v.push_back(m);
        return v;
    }
};
}  // namespace

TEST_F(AIStateTest, TargetingWithoutATargetRetriesAfterFifteenFramesFromIdle) {
    auto& a = fighter("a", 1, 100);
    a.changeAIState(S::AI_STATE_TARGETING);
    EXPECT_EQ(a.currAIState(), S::AI_STATE_IDLE);
    EXPECT_TRUE(a.aiControl->hasDelayedChange());
    // The enemy appears only after the failed search, so the unit can find it only through the
    // retry.
    fighter("e", 2, 600);
    step(14);
    EXPECT_EQ(a.currAIState(), S::AI_STATE_IDLE);
    step();
    EXPECT_EQ(a.currAIState(), S::AI_STATE_ATTACK) << "the retry found a target (the bare normal attack needs no range)";

    auto& b = fighter("b", 2, 100);
    b.changeAIState(S::AI_STATE_TARGETING);
    b.unitHero->currThreatTargetId.clear();
    // With both lists empty the search must fail, which gives the unit a pending retry to drop.
    stage.enemyList.clear();
    stage.allyList.clear();
    b.changeAIState(S::AI_STATE_TARGETING);
    ASSERT_TRUE(b.aiControl->hasDelayedChange());
    b.changeAIState(S::AI_STATE_DISABLED);
    EXPECT_FALSE(b.aiControl->hasDelayedChange()) << "entering any state but idle drops the retry";
    // Twenty frames go past the fifteen of the retry, so a retry that survived would have moved
    // the unit out of the disabled state.
    step(20);
    EXPECT_EQ(b.currAIState(), S::AI_STATE_DISABLED);
}

TEST_F(AIStateTest, ChangeToTheCurrentStateExitsAndEntersAgainAndUnknownIdsLeaveNoState) {
    auto& a = fighter("a", 1, 100);
    a.changeAIState(S::AI_STATE_DISABLED);
    // The last state becomes the disabled one itself, which shows that the change was a real exit
    // and entry and not skipped as a repeat.
    a.aiControl->changeState(S::AI_STATE_DISABLED);
    EXPECT_EQ(a.aiControl->lastStateId(), S::AI_STATE_DISABLED);
    LogCapture log;
    auto actor = BattleUnit::create("actor", true);
    // A unit created this way has no enter-fight state. The failed change leaves the current state
    // null, and currAIState() then reports idle, so callers must not take idle as proof that a
    // state object exists.
    actor->aiControl->changeState(S::AI_STATE_ENTER_FIGHT);
    EXPECT_TRUE(log.has("目标AI状态不存在，stateId：5"));
    EXPECT_EQ(actor->currAIState(), S::AI_STATE_IDLE);
    EXPECT_EQ(actor->aiControl->currState(), nullptr);
    actor->aiControl->addPipelineState(3);
    EXPECT_TRUE(log.has("添加失败！无法识别的AI PinelineState类型：3"));
}

TEST_F(AIStateTest, DisabledWaitsForStunAndStiffnessBothToEnd) {
    auto& a = fighter("a", 1, 100);
    auto stun = putBuff(a, buffData(301));
    stage.frame = 10;
    a.unitHero->recordHitStiff(10, 5);
    a.changeAIState(S::AI_STATE_DISABLED);
    // Removes one of the two reasons; the stiffness of 5 frames from frame 10 still runs until
    // frame 15.
    a.removeBuff(stun->uuid());
    a.pushAI();
    EXPECT_EQ(a.currAIState(), S::AI_STATE_DISABLED) << "still hit-stiff";
    stage.frame = 15;
    a.pushAI();
    EXPECT_EQ(a.currAIState(), S::AI_STATE_IDLE) << "through enter fight and targeting without a target";
}

TEST_F(AIStateTest, EnemyMonsterCastsItsPassivesThenTargetsOneSecondLater) {
    auto passive = skillDesign("passive");
    auto self = std::make_shared<SkillEffectData>();
    self->strategy = SkillEffectData::STRATEGY_ALLY_SELF;
    self->effectType = SkillEffectData::EFFECT_TYPE_PERCENT_HEALING;
    passive->effectList->push_back(self);
    skillDesign("always")->alwaysActive = true;
    auto m = std::make_shared<Monster>(std::make_shared<MonsterData>());
    m->dataId = "m";
    m->attributes = {{P::PROP_HP_MAX, 100}};
    m->passiveSkillList = {skill("passive"), skill("always")};
    auto& e = fighter("e", 2, 600, 55, m);
    e.changeAIState(S::AI_STATE_ENTER_FIGHT);
    // Only the ordinary passive leaves a cast record on entry; the always active one does not.
    ASSERT_EQ(stage.records.size(), 1u);
    EXPECT_EQ(*std::dynamic_pointer_cast<ResultInfoSkillPreCasted>(stage.records[0])->skillDataId, "passive");
    // The stun keeps the unit from leaving the disabled state by itself, so the later change to
    // idle can come only from the delayed targeting, due 1000 ms after entry.
    putBuff(e, buffData(301));
    e.changeAIState(S::AI_STATE_DISABLED);  // a stun does not cancel the first targeting
    clock->advance(960);
    frames.raise();
    EXPECT_EQ(e.currAIState(), S::AI_STATE_DISABLED);
    clock->advance(40);
    frames.raise();
    EXPECT_EQ(e.currAIState(), S::AI_STATE_IDLE) << "targeting, no target";

    auto m2 = std::make_shared<Monster>(std::make_shared<MonsterData>());
    m2->dataId = "m";
    m2->attributes = {{P::PROP_HP_MAX, 100}};
    auto& f = fighter("f", 2, 600, 55, m2);
    f.changeAIState(S::AI_STATE_ENTER_FIGHT);
    stage.cameraFrozen = true;
    stage.records.clear();
    clock->advance(1000);
    frames.raise();
    EXPECT_EQ(f.currAIState(), S::AI_STATE_IDLE);
    EXPECT_FALSE(f.aiControl->hasDelayedChange()) << "frozen camera: idle without a retry";
}

TEST_F(AIStateTest, PhantomEntersIdleAfterItsFirstEntry) {
    auto h = hero("h", {{P::PROP_HP_MAX, 10}});
    h->battleIdx = UnitHero::PHANTOM_UNIT_BATTLE_INDEX;
    auto& ph = fighter("ph", 1, 0, 55, h);
    auto* ef = dynamic_cast<StateEnterFight*>(ph.aiControl->getState(S::AI_STATE_ENTER_FIGHT));
    // Makes the state believe its first entry is over, because the rule for phantoms applies to
    // later entries.
    ef->firstTime = false;
    ph.changeAIState(S::AI_STATE_ENTER_FIGHT);
    EXPECT_EQ(ph.currAIState(), S::AI_STATE_IDLE);
    EXPECT_FALSE(ph.aiControl->hasDelayedChange());
}

TEST_F(AIStateTest, OffStageUnitRunsOnlyThePipeline) {
    skillDesign("dflt");
    auto h = hero("h", {{P::PROP_HP_MAX, 1000}});
    h->defaultSkill = skill("dflt");
    auto& a = fighter("a", 1, 100, 55, h);
    // The effect is already due at frame 0, so the next AI step should land it.
    auto w = std::make_shared<DelayedTargetEffect>(0, 0);
    w->attSkillDataId = "dflt";
    a.unitHero->delayedTargetEffects.push_back(w);
    skillDesign("dflt")->effectList->push_back(std::make_shared<SkillEffectData>());
    auto* t = dynamic_cast<AILineTargeting*>(a.aiControl->getState(S::AI_STATE_TARGETING));
    a.aiControl->changeState(S::AI_STATE_TARGETING, false, true);
    // Leaving the stage stops the current state but not the pipeline, so effects that are already
    // under way still land.
    a.unitHero->onStage = false;
    a.pushAI();
    EXPECT_EQ(stage.records.size(), 1u) << "the due effect landed";
    EXPECT_TRUE(moves().empty()) << "targeting did not run";
    (void)t;
}

TEST_F(AIStateTest, TargetingWalksIntoRangeAndAttacksOnArrival) {
    auto d = skillDesign("dflt");
    d->rangeRect = std::make_shared<MRect>(0, -20, 150, 40);
    auto e = std::make_shared<SkillEffectData>();
    e->damageRange = std::make_shared<MRect>(0, -20, 150, 40);
    d->effectList->push_back(e);
    auto h = hero("h", {{P::PROP_HP_MAX, 1000}});
    h->defaultSkill = skill("dflt");
    auto& a = fighter("a", 1, 200, 55, h);
    fighter("t", 2, 450, 55);  // reference rectangle 400 to 500
    a.changeAIState(S::AI_STATE_TARGETING);
    ASSERT_EQ(a.currAIState(), S::AI_STATE_TARGETING);
    auto* tg = dynamic_cast<AILineTargeting*>(a.aiControl->getState(S::AI_STATE_TARGETING));
    ASSERT_TRUE(tg->destination().has_value());
    // The range reaches 150 forward and the target's rectangle starts at 400, so touching it needs
    // x 250. The destination goes 2 further, to 252, so that the two really overlap.
    EXPECT_DOUBLE_EQ(tg->destination()->first, 252);
    EXPECT_DOUBLE_EQ(tg->destination()->second, 55);
    a.pushAI();
    auto m = moves();
    ASSERT_EQ(m.size(), 2u);
    EXPECT_EQ(m[0]->type, ResultInfoMove::TYPE_STOP_MOVING);
    EXPECT_FALSE(m[0]->bStand);
    EXPECT_EQ(m[1]->type, ResultInfoMove::TYPE_START_MOVING);
    EXPECT_DOUBLE_EQ(m[1]->destX, 252);
    EXPECT_EQ(m[1]->aiState, 4);
    // The unit was never moved here, so the report of the arrival is what starts the attack.
    tg->onMoveStopped();
    EXPECT_EQ(a.currAIState(), S::AI_STATE_ATTACK);
}

TEST_F(AIStateTest, LaneChangesOfAlliesEnemiesAndTheLowerThreatWaiting) {
    auto d = skillDesign("dflt");
    d->rangeRect = std::make_shared<MRect>(0, -20, 100, 40);
    d->effectList->push_back(std::make_shared<SkillEffectData>());
    auto withSkill = [&](double threat) {
        auto h = hero("h", {{P::PROP_HP_MAX, 1000}, {P::PROP_THREAT, threat}});
        h->defaultSkill = skill("dflt");
        return h;
    };
    auto& ally = fighter("ally", 1, 100, 55, withSkill(0));
    auto& enemy = fighter("enemy", 2, 600, 165, withSkill(0));
    ally.unitHero->currThreatTargetId = "enemy";
    ally.changeAIState(S::AI_STATE_TARGETING);
    auto* tg = dynamic_cast<AILineTargeting*>(ally.aiControl->getState(S::AI_STATE_TARGETING));
    EXPECT_DOUBLE_EQ(tg->destination()->first, 100) << "an ally changes lanes first";
    EXPECT_DOUBLE_EQ(tg->destination()->second, 165);

    // the enemy's range moved onto the ally's lane does not reach it: it approaches on its own lane
    enemy.unitHero->currThreatTargetId = "ally";
    // Facing left, its range covers 500 to 600, while the ally's rectangle spans 50 to 150. That
    // leaves a gap of 350, and 2 more for the overlap: 600 - 350 - 2 = 248.
    enemy.changeDirection(BattleUnit::DIRECTION_LEFT);
    enemy.changeAIState(S::AI_STATE_TARGETING);
    auto* et = dynamic_cast<AILineTargeting*>(enemy.aiControl->getState(S::AI_STATE_TARGETING));
    EXPECT_DOUBLE_EQ(et->destination()->first, 600 + (150 - 500) - 2);
    EXPECT_DOUBLE_EQ(et->destination()->second, 165);
    // From here the range covers 140 to 240 and would overlap the ally's rectangle, so the enemy
    // changes lanes and keeps its x.
    enemy.setX(240);  // within reach after the move onto lane 1
    enemy.changeAIState(S::AI_STATE_TARGETING);
    EXPECT_DOUBLE_EQ(et->destination()->first, 240);
    EXPECT_DOUBLE_EQ(et->destination()->second, 55);

    // both target each other; the one with the lower threat waits while the other targets
    auto& low = fighter("low", 1, 100, 275, withSkill(1));
    auto& high = fighter("high", 2, 900, 165, withSkill(5));
    low.unitHero->currThreatTargetId = "high";
    high.unitHero->currThreatTargetId = "low";
    // Puts the stronger unit into targeting by hand. Without that wait the ally would head for the
    // other lane and stay in targeting, and both units could keep swapping lanes.
    high.setAIStateForTests(S::AI_STATE_TARGETING);
    low.changeAIState(S::AI_STATE_TARGETING);
    auto* lt = dynamic_cast<AILineTargeting*>(low.aiControl->getState(S::AI_STATE_TARGETING));
    EXPECT_EQ(low.currAIState(), S::AI_STATE_ATTACK) << "it waits where it stands";
    (void)lt;
}

TEST_F(AIStateTest, AttackPreCastsThenRetargetsAfterOneFrameOfGrace) {
    heroDesign("h")->attackCD = 1;
    auto d = skillDesign("dflt");
    d->rangeRect = std::make_shared<MRect>(0, -20, 300, 40);
    auto e = std::make_shared<SkillEffectData>();
    e->damageRange = std::make_shared<MRect>(0, -20, 300, 40);
    e->multiFactorB = 1;
    d->effectList->push_back(e);
    auto h = hero("h", {{P::PROP_HP_MAX, 1000}, {P::PROP_ATTACK, 50}, {P::PROP_HIT_RATE, 1}});
    h->defaultSkill = skill("dflt");
    auto& a = fighter("a", 1, 100, 55, h);
    auto& t = fighter("t", 2, 300, 55);
    a.changeAIState(S::AI_STATE_TARGETING);
    ASSERT_EQ(a.currAIState(), S::AI_STATE_ATTACK) << "already in range";
    // Drops the records from getting into position, so that the count below covers the attack
    // alone.
    stage.records.clear();
    a.pushAI();
    ASSERT_EQ(stage.records.size(), 1u);
    EXPECT_NE(std::dynamic_pointer_cast<ResultInfoSkillPreCasted>(stage.records[0]), nullptr);
    a.unitHero->castSkill(a.unitHero->currSkill, false);  // what the interpreter does with the record
    a.pushAI();
    EXPECT_EQ(stage.records.size(), 1u) << "cooling down";
    clock->advance(1000);
    stage.frame = 1;  // past the skill's stiffness
    // The target leaves just as the attack is ready again. The first step still tolerates that;
    // the second gives up the chosen skill and searches anew.
    t.unitHero->onStage = false;
    a.pushAI();
    EXPECT_EQ(a.currAIState(), S::AI_STATE_ATTACK) << "one frame of grace";
    a.pushAI();
    EXPECT_EQ(a.currAIState(), S::AI_STATE_IDLE) << "retargeted, no one left";
    EXPECT_EQ(a.unitHero->currSkill, nullptr);
}

TEST_F(AIStateTest, ManualWalkGoesLanesFirstThenSideways) {
    auto& a = fighter("a", 1, 100, 55);
    a.forceMoveTo(700, 275, true);
    ASSERT_EQ(a.currAIState(), S::AI_STATE_MANUAL_MOVE);
    stage.records.clear();
    a.pushAI();
    auto m = moves();
    // The first leg changes only the lane and keeps x at 100; the second goes sideways to 700 on
    // the new lane.
    ASSERT_EQ(m.size(), 1u);
    EXPECT_DOUBLE_EQ(m[0]->destX, 100);
    EXPECT_DOUBLE_EQ(m[0]->destY, 275);
    // Nothing moves the unit in this test, so its position is set before the arrival is reported;
    // the state needs it to choose the next leg.
    a.setY(275);
    a.aiControl->currState()->onMoveStopped();
    m = moves();
    ASSERT_EQ(m.size(), 2u);
    EXPECT_DOUBLE_EQ(m[1]->destX, 700);
    a.setX(700);
    a.aiControl->currState()->onMoveStopped();
    EXPECT_EQ(a.currAIState(), S::AI_STATE_MANUAL_MOVE) << "no target: the fight check retries";
    EXPECT_EQ(moves().size(), 2u);
    // One lane up from 275 is 165, and the order works from within the manual move as well.
    a.changeLine(-1);
    a.pushAI();
    EXPECT_DOUBLE_EQ(moves().back()->destY, 165);
}

TEST_F(AIStateTest, LockedTargetAndDisabledUnitsIgnoreOrders) {
    auto& a = fighter("a", 1, 100);
    fighter("e", 2, 500);
    a.changeAIState(S::AI_STATE_DISABLED);
    a.forceMoveTo(300, 55, false);
    // The lock is stored and steers the threat target at once, although the disabled unit does not
    // change its state for it.
    a.lockTarget(std::string("e"), true);
    EXPECT_EQ(a.currAIState(), S::AI_STATE_DISABLED);
    EXPECT_EQ(a.lockedTargetId(), "e");
    EXPECT_EQ(a.unitHero->currThreatTarget()->uuid, "e");
    a.changeLine(-1);
    EXPECT_EQ(a.currAIState(), S::AI_STATE_DISABLED) << "already on lane 1";
}
