/*
 * Follows a skill through AIAttackUtility's three stages: preCastSkill() applies what is due at
 * once and lists the rest, castSkill() applies pending effects whose active frame has come, and
 * activateEffect() applies hits that reach their target later. The stages return records and meet
 * through state on the units: castSkill() reads the caster's delayedAttSkill and activateEffect()
 * the target's delayedTargetEffects. The tests write that state themselves between the calls. Time
 * is stage.frame, which they set by hand.
 */
#include <gtest/gtest.h>

#include "battle/flow/msg/ResultInfoSkillActivated.h"
#include "battle/rules/AIAttackUtility.h"
#include "support/BattleRulesFixture.h"
#include "support/LogCapture.h"

using namespace vt;
using namespace vt::test;

namespace {
using P = UnitHero;
using U = AIAttackUtility;

class CastTest : public BattleRulesTest {
protected:
    void SetUp() override {
        BattleRulesTest::SetUp();
        caster = &unit("c", 1, hero("h", {{P::PROP_HP_MAX, 1000}, {P::PROP_ATTACK, 100}, {P::PROP_HIT_RATE, 2}}));
        caster->setX(0);
        for (const char* id : {"e1", "e2", "e3"}) {
            auto& e = unit(id, 2, hero("m", {{P::PROP_HP_MAX, 1000}}));
            // Spreads the enemies out by 100 each, as the list has grown by one every time this
            // line runs.
            e.setX(100.0 * static_cast<double>(stage.enemyList.size()));
            e.direction = BattleUnit::DIRECTION_LEFT;
        }
        // Effects aimed at the current threat target will hit e1 alone, which sets them apart from
        // those aimed at all enemies.
        caster->unitHero->currThreatTargetId = "e1";
    }
    // With factor 1 an attack of 100 gives 100 damage, and the wide range takes in all three
    // enemies. frameActive delays the effect on the caster's side, frameDamage its arrival at the
    // target; with both at 0 the hit is applied during the pre-cast.
    static std::shared_ptr<SkillEffectData> hit(int32_t strategy = SkillEffectData::STRATEGY_ENEMY_ALL, int32_t frameActive = 0,
                                                int32_t frameDamage = 0) {
        auto e = std::make_shared<SkillEffectData>();
        e->strategy = strategy;
        e->frameActive = frameActive;
        e->frameDamage = frameDamage;
        e->damageRange = std::make_shared<MRect>(-5000, -5000, 10000, 10000);
        e->multiFactorB = 1;
        e->damageType = SkillEffectData::DAMAGE_TYPE_CHAOS;
        return e;
    }
    UnitSkillPtr skillOf(const std::string& id) { return std::make_shared<UnitSkill>(skill(id), 1); }
    // Gives null when the record is of another kind, so a wrong record type shows up as a null
    // pointer.
    template <class R>
    static std::shared_ptr<R> as(const ResultInfoPtr& r) { return std::dynamic_pointer_cast<R>(r); }
    // What the interpreter does with a pre-cast record's delayed parts.
    void installPending(const ResultInfoSkillPreCasted& rec, BattleUnit& u) {
        auto k = std::make_shared<DelayedAttSkill>();
        k->skillDataId = *rec.skillDataId;
        k->skillLv = rec.skillLv;
        auto d = SkillContainer::instance()->readSkillOrBuffData(rec.skillDataId);
        for (const auto& p : *rec.delayedEffects) {
            auto e = std::make_shared<DelayedAttEffect>(rec.initFrame, (*d->effectList)[static_cast<size_t>(p->effIdx)]->frameActive);
            e->effIdx = p->effIdx;
            k->addEffect(e);
        }
        k->sortEffList();
        u.unitHero->delayedAttSkill = k;
    }
    BattleUnit* caster = nullptr;
};
}  // namespace

// The first effect hits all three enemies in the pre-cast record. The second, cast at frame 100
// with a frameActive of 8, is due at 108 and is merely listed until then.
TEST_F(CastTest, ImmediateEffectInPreCastAndDelayedOneInTheCastRecordWhenDue) {
    auto d = skillDesign("s");
    d->effectList->push_back(hit());
    d->effectList->push_back(hit(SkillEffectData::STRATEGY_ENEMY_CURR_THREAT_TARGET, 8));
    stage.frame = 100;
    auto recs = U::preCastSkill(*caster, skillOf("s"));
    ASSERT_EQ(recs.size(), 1u);
    auto pre = as<ResultInfoSkillPreCasted>(recs[0]);
    ASSERT_NE(pre, nullptr);
    EXPECT_EQ(pre->initFrame, 100);
    ASSERT_EQ(pre->activatedEffects->size(), 1u);
    auto applied = std::dynamic_pointer_cast<EffectInfoSkill>((*pre->activatedEffects)[0]);
    EXPECT_EQ(applied->targets(), (std::vector<std::string>{"e1", "e2", "e3"}));
    EXPECT_DOUBLE_EQ(applied->readDamage("e2"), 100);
    ASSERT_EQ(pre->delayedEffects->size(), 1u);
    EXPECT_EQ((*pre->delayedEffects)[0]->effIdx, 1);
    EXPECT_EQ((*pre->delayedEffects)[0]->targets(), std::vector<std::string>{"e1"});

    installPending(*pre, *caster);
    stage.frame = 107;
    // A list that is present but empty means that a skill is pending and nothing is due yet.
    // Without a pending skill there is no list at all, as the last check shows.
    EXPECT_TRUE(U::castSkill(*caster)->empty());
    stage.frame = 108;
    auto cast = U::castSkill(*caster);
    ASSERT_EQ(cast->size(), 1u);
    auto rec = as<ResultInfoSkillCasted>((*cast)[0]);
    ASSERT_EQ(rec->activatedEffects->size(), 1u);
    EXPECT_EQ((*rec->activatedEffects)[0]->effIdx, 1);
    EXPECT_EQ((*rec->activatedEffects)[0]->targets(), std::vector<std::string>{"e1"});
    caster->unitHero->delayedAttSkill.reset();
    EXPECT_FALSE(U::castSkill(*caster).has_value());
}

// An effect with the unchanged strategy takes over the targets of the effect before it, or those
// passed to the cast if it comes first. In the first skill the delayed effect on all enemies lists
// e1 alone, and the next effect inherits just that.
TEST_F(CastTest, ChainingPassesTargetsAndEnemyFlagAlong) {
    auto d = skillDesign("s");
    d->effectList->push_back(hit(SkillEffectData::STRATEGY_ENEMY_ALL, 5));
    d->effectList->push_back(hit(SkillEffectData::STRATEGY_UNCHANGED, 5));
    auto pre = as<ResultInfoSkillPreCasted>(U::preCastSkill(*caster, skillOf("s"))[0]);
    EXPECT_EQ((*pre->delayedEffects)[0]->targets(), std::vector<std::string>{"e1"}) << "only the first chosen";
    EXPECT_EQ((*pre->delayedEffects)[1]->targets(), std::vector<std::string>{"e1"});

    auto nothing = skillDesign("n");
    auto none = hit(SkillEffectData::STRATEGY_ENEMY_ALL);
    none->damageRange = std::make_shared<MRect>(5000, 0, 1, 1);  // reaches no one
    nothing->effectList->push_back(none);
    nothing->effectList->push_back(hit(SkillEffectData::STRATEGY_UNCHANGED));
    // The cast starts with e2, but the first effect reaches no one, so the second gets an empty
    // list and does not fall back to e2.
    auto rec = as<ResultInfoSkillPreCasted>(U::preCastSkill(*caster, skillOf("n"), std::vector<std::string>{"e2"})[0]);
    ASSERT_EQ(rec->activatedEffects->size(), 2u);
    EXPECT_TRUE((*rec->activatedEffects)[1]->targets().empty()) << "no target clears the previous ids";

    auto flag = skillDesign("f");
    flag->effectList->push_back(hit(SkillEffectData::STRATEGY_UNCHANGED));
    auto p = as<ResultInfoSkillPreCasted>(U::preCastSkill(*caster, skillOf("f"), std::vector<std::string>{"e3"})[0]);
    EXPECT_TRUE((*p->activatedEffects)[0]->isTargetEnemy);
    EXPECT_EQ((*p->activatedEffects)[0]->targets(), std::vector<std::string>{"e3"});
    // The pending skill is built by hand, without targets and due at frame 0, so the flag in the
    // cast record cannot come from the pre-cast above.
    auto pending = std::make_shared<DelayedAttSkill>();
    pending->skillDataId = "f";
    auto e = std::make_shared<DelayedAttEffect>(0, 0);
    e->effIdx = 0;
    pending->addEffect(e);
    caster->unitHero->delayedAttSkill = pending;
    auto c = as<ResultInfoSkillCasted>((*U::castSkill(*caster))[0]);
    EXPECT_FALSE((*c->activatedEffects)[0]->isTargetEnemy) << "a cast starts from a false flag";
}

TEST_F(CastTest, BuffOnTargetsWhoseDrawsFailStillListsThem) {
    auto d = skillDesign("b");
    auto buff = std::make_shared<BuffEffectData>();
    buff->strategy = SkillEffectData::STRATEGY_ENEMY_ALL;
    buff->damageRange = std::make_shared<MRect>(-5000, -5000, 10000, 10000);
    buff->buffType = 301;
    buff->prob = 0.5;
    d->effectList->push_back(buff);
    // The chance is 0.5: the two draws of 0.9 fail and 0.1 passes, so one of the three targets
    // gets the buff. In the second run all three draws are 0.9 and none does.
    randoms({0.9, 0.9, 0.1, 0.9});
    auto pre = as<ResultInfoSkillPreCasted>(U::preCastSkill(*caster, skillOf("b"))[0]);
    auto part = std::dynamic_pointer_cast<EffectInfoBuff>((*pre->activatedEffects)[0]);
    EXPECT_EQ(part->targets().size(), 3u);
    EXPECT_EQ(part->buffId, 0) << "the one target whose draw passed";
    randoms({0.9, 0.9, 0.9});
    pre = as<ResultInfoSkillPreCasted>(U::preCastSkill(*caster, skillOf("b"))[0]);
    part = std::dynamic_pointer_cast<EffectInfoBuff>((*pre->activatedEffects)[0]);
    EXPECT_EQ(part->targets().size(), 3u);
    // With no buff added, id and time both stay at -1, while the targets are still listed.
    EXPECT_EQ(part->buffId, -1);
    EXPECT_EQ(part->addTime, -1);
}

// The effect is active at once but lands 6 frames later, so the pre-cast record applies nothing.
// It lists the targets for that effect and takes along the attacker's HP, attack type and
// attributes, from which the damage is worked out on arrival.
TEST_F(CastTest, LaterHitsCarryTheSnapshotAndArriveAsActivatedRecords) {
    auto d = skillDesign("arrow");
    d->effectList->push_back(hit(SkillEffectData::STRATEGY_ENEMY_CURR_THREAT_TARGET, 0, 6));
    heroDesign("h")->attType = "atk";
    auto pre = as<ResultInfoSkillPreCasted>(U::preCastSkill(*caster, skillOf("arrow"))[0]);
    ASSERT_TRUE(pre->inactivatedEffectTargets.has_value());
    EXPECT_EQ(*(*pre->inactivatedEffectTargets)[0], std::vector<std::string>{"e1"});
    EXPECT_DOUBLE_EQ(pre->attHp, 1000);
    EXPECT_EQ(*pre->attTypeId, "atk");
    EXPECT_DOUBLE_EQ((*pre->attAttributes)[P::PROP_ATTACK], 100);
    EXPECT_FALSE(pre->activatedEffects.has_value());

    // What the interpreter makes of it on the target.
    BattleUnit& e1 = *stage.units["e1"];
    // Due at frame 0 + 6: at 5 the result is an empty list, at 6 the hit is applied.
    auto w = std::make_shared<DelayedTargetEffect>(pre->initFrame, 6);
    w->attUuid = "c";
    w->attSkillDataId = "arrow";
    w->attAttributes = std::make_shared<AttributeMap>(*pre->attAttributes);
    w->attIsTargetEnemy = true;
    e1.unitHero->delayedTargetEffects.push_back(w);
    // With the live attack value the damage would be far above the 100 expected below.
    caster->unitHero->writeAttribute(P::PROP_ATTACK, 99999);  // changed since: the snapshot counts
    stage.frame = 5;
    EXPECT_TRUE(U::activateEffect(e1)->empty());
    stage.frame = 6;
    auto recs = U::activateEffect(e1);
    ASSERT_EQ(recs->size(), 1u);
    auto act = as<ResultInfoSkillActivated>((*recs)[0]);
    // The record names the attacker, although the call was made on the target. The effect part
    // carries the id of the waiting effect, so the two can be matched.
    EXPECT_EQ(*act->unitId, "c");
    auto part = std::dynamic_pointer_cast<EffectInfoSkill>((*act->activatedEffects)[0]);
    EXPECT_EQ(part->delayedEffId, w->uuid());
    EXPECT_DOUBLE_EQ(part->readDamage("e1"), 100);
    EXPECT_FALSE(U::activateEffect(*caster).has_value());
}

// The skill adds itself with certainty, so only the depth cap ends the chain. The result is one
// record for the cast and one for each added level; the first is not marked as triggered, the last
// is.
TEST_F(CastTest, AddedSkillsChainUpToTheCapWithALogLine) {
    auto d = skillDesign("echo");
    auto e = hit(SkillEffectData::STRATEGY_UNCHANGED);
    e->addSkillId = "echo";
    e->probAddSkill = 1;
    d->effectList->push_back(e);
    LogCapture log;
    auto recs = U::preCastSkill(*caster, skillOf("echo"), std::vector<std::string>{"e1"});
    EXPECT_EQ(recs.size(), static_cast<size_t>(1 + U::MAX_ADDED_SKILL_DEPTH));
    EXPECT_FALSE(as<ResultInfoSkillPreCasted>(recs[0])->bTriggered);
    EXPECT_TRUE(as<ResultInfoSkillPreCasted>(recs.back())->bTriggered);
    EXPECT_TRUE(log.has("追加技能嵌套超过16层"));
    // and the depth is back at 0: a new cast chains as far again
    EXPECT_EQ(U::preCastSkill(*caster, skillOf("echo"), std::vector<std::string>{"e1"}).size(), recs.size());
}

// A triggered skill with given targets has to take effect at once, so an active frame of 3 gets it
// refused: no record, one log line. An unknown skill id is logged as well.
TEST_F(CastTest, AddedSkillWithAFrameActiveEffectAndABeaconIsRefused) {
    auto follow = skillDesign("follow");
    follow->effectList->push_back(hit(SkillEffectData::STRATEGY_ENEMY_ALL, 3));
    LogCapture log;
    U::Records out;
    U::processTriggeredSkill(*caster, "follow", 1, {stage.units["e2"]}, true, out);
    EXPECT_TRUE(out.empty());
    EXPECT_TRUE(log.has("非法！触发技能的生效帧>0, skillDataId: follow"));
    U::processTriggeredSkill(*caster, "nothing", 1, {}, true, out);
    EXPECT_TRUE(log.has("processTriggeredSkill(), 无法获得技能数据：nothing"));
}

// The draw must be below the hero's chance of 0.3: 0.2 brings the extra skill, 0.3 itself does
// not. The extra skill's record comes before the leader skill's, and the latter is marked as
// having one.
TEST_F(CastTest, LeaderSkillMayBringAnAstrolabeSkillFirst) {
    skillDesign("lead")->effectList->push_back(hit());
    skillDesign("astro")->effectList->push_back(hit());
    heroDesign("hh")->astrolabeSkillPer = 0.3;
    auto h = hero("hh", {{P::PROP_HP_MAX, 10}});
    h->leaderSkill = skill("lead");
    h->astrolabeSkillList = {skill("astro")};
    auto& l = unit("l", 1, h);
    randoms({0.2});
    auto recs = U::preCastSkill(l, l.unitHero->leaderSkill());
    ASSERT_EQ(recs.size(), 2u);
    EXPECT_EQ(*as<ResultInfoSkillPreCasted>(recs[0])->skillDataId, "astro");
    EXPECT_TRUE(as<ResultInfoSkillPreCasted>(recs[1])->hasAstrolabeSkill);
    randoms({0.3});
    recs = U::preCastSkill(l, l.unitHero->leaderSkill());
    ASSERT_EQ(recs.size(), 1u);
    EXPECT_FALSE(as<ResultInfoSkillPreCasted>(recs[0])->hasAstrolabeSkill);
}

// Delays of -3 and -5 act like 0, so the hit is in the pre-cast record and nothing is left for
// later. The design must keep its own values, because it is shared by every cast of the skill.
TEST_F(CastTest, NegativeDelaysCountAsNoneAndLeaveTheDesignAlone) {
    auto d = skillDesign("neg");
    d->effectList->push_back(hit(SkillEffectData::STRATEGY_ENEMY_CURR_THREAT_TARGET, -3, -5));
    auto pre = as<ResultInfoSkillPreCasted>(U::preCastSkill(*caster, skillOf("neg"))[0]);
    ASSERT_TRUE(pre->activatedEffects.has_value()) << "applied at once";
    EXPECT_FALSE(pre->delayedEffects.has_value());
    EXPECT_FALSE(pre->inactivatedEffectTargets.has_value());
    EXPECT_EQ((*d->effectList)[0]->frameActive, -3);
    EXPECT_EQ((*d->effectList)[0]->frameDamage, -5);
}
