/*
 * Checks the numbers AIAttackUtility produces for damage, healing, drain and buffs, and the
 * records it builds when buffs expire or trigger. The damage tests share one target, one attribute
 * map and one effect, which each test adjusts before calling direct() or a calculation itself;
 * results are read back from the effect part under the target's id. The buff tests put buffs on a
 * single unit, set its current attribute by hand and advance the fixture's clock to reach expiry
 * or a tick. The order of queued random draws matters throughout, since one draw too many or too
 * few shifts the rest.
 */
#include <gtest/gtest.h>

#include "battle/rules/AIAttackUtility.h"
#include "support/BattleRulesFixture.h"
#include "support/LogCapture.h"

using namespace vt;
using namespace vt::test;

namespace {
using P = UnitHero;
using U = AIAttackUtility;

// The base numbers give 1400 at level 5: 1000 x (0.1 x 5 + 1) + (10 x 5 + 50) = 1600, less 200
// armour. Most expectations below are multiples of that.
class DamageTest : public BattleRulesTest {
protected:
    void SetUp() override {
        BattleRulesTest::SetUp();
        heroDesign("tgt")->defType = "def";
        target = &unit("t", 2, hero("tgt", {{P::PROP_HP_MAX, 10000}, {P::PROP_ARMOR, 200}}));
        // Hit chance is hit rate minus dodge rate. A rate of 2 against no dodge cannot miss, so
        // tests that are not about dodging need not script a hit.
        att = {{P::PROP_ATTACK, 1000}, {P::PROP_HIT_RATE, 2}};
        eff.multiFactorA = 0.1;
        eff.multiFactorB = 1;
        eff.addFactorA = 10;
        eff.addFactorB = 50;
    }
    void setAttDef(double factor) {
        // Replaces the whole table, so no factor from an earlier case survives. The keys must
        // match the target's defType "def" and the attack type "atk" that direct() passes.
        HeroContainer::instance()->mapAttDef.emplace();
        (*HeroContainer::instance()->mapAttDef)["def"]["atk"] = amf::Value(factor);
    }
    // The part is rebuilt on each call, otherwise a critical, dodge or damage entry from the
    // previous call could satisfy a check. The 7 passed near the end is the knock-back centre x
    // read back later.
    double direct(int32_t living = 1, bool behind = false, const std::string& attackerId = "") {
        part = EffectInfoSkill();
        return U::calculateDirectDamage(*target, living, attackerId, &att, "atk", behind, nullptr, 5, eff, &part, false, 7, 8);
    }
    BattleUnit* target = nullptr;
    AttributeMap att;
    SkillEffectData eff;
    EffectInfoSkill part;
};
}  // namespace

TEST_F(DamageTest, WorkedDirectDamage) {
    struct Case { const char* what; AttributeMap attAdd; AttributeMap tgtSet; double attDef; double expected; int32_t supress; };
    // Armour comes off before the multipliers: 1400 x (1 + 0.1 - 0.05) = 1470, then x 1.2 = 1764.
    // Modifying the raw 1600 first would give 1480 instead of 1470. When armour exceeds the raw
    // damage, 1 point remains.
    const Case cases[] = {
        {"base less armour", {}, {}, 1, 1400, 0},
        {"physical modifier", {{P::PROP_DAMAGE_INCREASED_PHYSICAL, 0.1}}, {{P::PROP_DAMAGE_DECREASED_PHYSICAL, 0.05}}, 1, 1470, 0},
        {"favoured attack type", {{P::PROP_DAMAGE_INCREASED_PHYSICAL, 0.1}}, {{P::PROP_DAMAGE_DECREASED_PHYSICAL, 0.05}}, 1.2, 1764, 1},
        {"resisted attack type", {}, {}, 0.5, 700, -1},
        {"armour above the raw damage", {}, {{P::PROP_ARMOR, 5000}}, 1, 1, 0},
    };
    for (const Case& c : cases) {
        for (auto [k, v] : c.attAdd) att[k] = v;
        for (auto [k, v] : c.tgtSet) target->unitHero->writeAttribute(k, v);
        setAttDef(c.attDef);
        randoms({0.0});
        EXPECT_DOUBLE_EQ(direct(), c.expected) << c.what;
        EXPECT_DOUBLE_EQ(part.readDamage("t"), c.expected) << c.what;
        EXPECT_EQ(part.readSupress("t"), c.supress) << c.what;
        EXPECT_FALSE(part.readCritical("t")) << c.what;
        // Without a critical rate the critical chance is 0, and no number is drawn for it.
        EXPECT_EQ(draws, 1) << c.what << ": the hit draw only";
        // The cases share one attacker and one target, so whatever a case changed is put back
        // before the next.
        att = {{P::PROP_ATTACK, 1000}, {P::PROP_HIT_RATE, 2}};
        target->unitHero->writeAttribute(P::PROP_ARMOR, 200);
        target->unitHero->writeAttribute(P::PROP_DAMAGE_DECREASED_PHYSICAL, 0);
    }
}

TEST_F(DamageTest, HitAtOrBelowDodgeIsDodgedWithoutADraw) {
    // Equal rates give a chance of 0 and a higher dodge rate a negative one. Both count as a
    // certain dodge, which leaves the damage list unset instead of recording 0.
    for (double dodge : {2.0, 3.0}) {
        target->unitHero->writeAttribute(P::PROP_DODGE_RATE, dodge);
        randoms({0.0});
        EXPECT_DOUBLE_EQ(direct(), 0);
        EXPECT_TRUE(part.readDodge("t"));
        EXPECT_FALSE(part.damages.has_value());
        EXPECT_EQ(draws, 0);
    }
    target->unitHero->writeAttribute(P::PROP_DODGE_RATE, 1.5);  // hit chance 0.5
    randoms({0.6});
    EXPECT_DOUBLE_EQ(direct(), 0);
    EXPECT_TRUE(part.readDodge("t"));
}

TEST_F(DamageTest, CriticalMultiplierHasAFloorOfOnePointTwo) {
    struct Case { double critDamage; double antiCritDamage; double expected; };
    // The first case would multiply by 1 + 0.1 = 1.1 and is lifted to 1.2; the second gives 1 +
    // 0.5 - 0.1 = 1.4, above the floor.
    for (Case c : {Case{0.1, 0, 1400 * 1.2}, Case{0.5, 0.1, 1400 * 1.4}}) {
        att[P::PROP_CRITICAL_RATE] = 0.5;
        att[P::PROP_CRITICAL_DAMAGE] = c.critDamage;
        target->unitHero->writeAttribute(P::PROP_ANTI_CRITICAL_DAMAGE, c.antiCritDamage);
        // The hit draw comes first and the critical draw second; 0.4 is under the critical chance
        // of 0.5.
        randoms({0.0, 0.4});
        EXPECT_DOUBLE_EQ(direct(), c.expected);
        EXPECT_TRUE(part.readCritical("t"));
        EXPECT_EQ(draws, 2);
    }
    // The anti-critical rate cancels the critical rate of 0.5 exactly, so the chance is 0.
    target->unitHero->writeAttribute(P::PROP_ANTI_CRITICAL_RATE, 0.5);
    randoms({0.0});
    direct();
    EXPECT_EQ(draws, 1) << "no critical draw at a chance of 0";
}

TEST_F(DamageTest, SpreadOverMoreThanTenTargetsAndLowHpBonus) {
    EXPECT_DOUBLE_EQ(direct(10), 1400);
    // Up to ten targets each take full damage. Beyond that, damage worth ten full hits is shared
    // out, here 10/12 each.
    EXPECT_DOUBLE_EQ(direct(12), 1400 * 10.0 / 12);
    eff.bonusDmgHpThreshold = 0.5;
    eff.bonusDmgPercent = 0.5;
    EXPECT_DOUBLE_EQ(direct(), 1400);
    // 4999 of 10000 is just under the 0.5 threshold, so the bonus applies: 1400 x (1 + 0.5) =
    // 2100.
    target->unitHero->hp = 4999;
    EXPECT_DOUBLE_EQ(direct(), 2100);
}

TEST_F(DamageTest, AUnitWithoutHpMaxMeetsNoHpBelowTest) {
    eff.bonusDmgHpThreshold = 0.5;
    eff.bonusDmgPercent = 0.5;
    SkillCastCondition allyLow;
    allyLow.type = SkillCastCondition::TYPE_SINGLE_ALLY_HP_BELOW;
    allyLow.param1 = 0.3;
    auto below = buffData(101, BuffEffectData::ACTIVATE_TYPE_HP_BELOW);
    below->activateHpRatio = 0.3;
    // With a maximum of 0 neither 0 nor 400 hp has a usable ratio: 0/0 is not a number and 400/0
    // is infinite. Neither may count as low hp in the damage bonus, the cast condition or the buff
    // trigger.
    for (double hp : {0.0, 400.0}) {
        SCOPED_TRACE(hp);
        target->unitHero->writeAttribute(P::PROP_HP_MAX, 0);
        target->unitHero->hp = hp;
        EXPECT_DOUBLE_EQ(direct(), 1400) << "no low-hp bonus";
        EXPECT_FALSE(U::verifySkillCastCondition(*target, &allyLow));
        EXPECT_FALSE(putBuff(*target, below)->canTrigger());
    }
}

TEST_F(DamageTest, HitsFromBehindUseTheLivingAttackersBackFactor) {
    auto& a = unit("a", 1, hero("h", {{P::PROP_HP_MAX, 10}}));
    // The attacker's value raises back damage and the target's negative value lowers it: 1.25 x (1
    // + 0.2) x (1 - 0.5) = 0.75 of the normal hit.
    putBuff(a, buffData(312), 0.2);
    putBuff(*target, buffData(313), -0.5);
    EXPECT_DOUBLE_EQ(direct(1, true, "a"), 1400 * 1.25 * 1.2 * 0.5);
    // At hp 0 the attacker loses the basic 1.25 as well as its buff's 1.2, leaving the target's
    // 0.5.
    a.unitHero->hp = 0;
    EXPECT_DOUBLE_EQ(direct(1, true, "a"), 1400 * 0.5) << "a dead attacker gives no back factor, the defence still applies";
    EXPECT_DOUBLE_EQ(direct(1, false, "a"), 1400);
}

TEST_F(DamageTest, ChaosIgnoresArmourInDirectButNotInPercentDamage) {
    eff.damageType = SkillEffectData::DAMAGE_TYPE_CHAOS;
    // 1600 is the raw damage with the 200 armour not taken off.
    EXPECT_DOUBLE_EQ(direct(), 1600);
    eff.multiFactorA = 0;
    eff.multiFactorB = 0.1;
    eff.multiLimitFactorB = 1;
    EffectInfoSkill p;
    // The share is taken from the target's 10000 maximum hp: 1000 - 200 armour = 800. The flat
    // factors 10 and 50 in the effect are not added, and the cap of 5000 x 1 is out of reach.
    U::calculatePercentDamage(*target, &att, 5000, 5, eff, p, 0, 0);
    EXPECT_DOUBLE_EQ(p.readDamage("t"), 10000 * 0.1 - 200);
    eff.multiLimitFactorB = 0.1;  // cap: 5000 x 0.1
    EffectInfoSkill capped;
    eff.multiFactorB = 0.9;
    // The cap comes after armour: 9000 - 200 = 8800 is cut to 500. Capping first would leave 300.
    U::calculatePercentDamage(*target, &att, 5000, 5, eff, capped, 0, 0);
    EXPECT_DOUBLE_EQ(capped.readDamage("t"), 500);
}

TEST_F(DamageTest, ReflectionAndKnockBack) {
    direct();
    EXPECT_FALSE(part.reflectDmgs.has_value());
    target->unitHero->writeAttribute(P::PROP_REFLECT_DAMAGE, 0.1);
    eff.targetStiffTime = 3;
    eff.knockBackStrategy = std::make_shared<RandomBox>();
    // Two entries of equal weight split the draw in half, so 0.2 picks the distance 0 and 0.7
    // picks 40. The hit draw is consumed before this pick.
    eff.knockBackStrategy->insert(amf::Value(0), 1);
    eff.knockBackStrategy->insert(amf::Value(40), 1);
    randoms({0.0, 0.2});
    direct();
    EXPECT_DOUBLE_EQ(part.readReflectDmg("t"), 140);
    EXPECT_FALSE(part.knockBackDists.has_value()) << "a pick of 0 is no knock-back";
    randoms({0.0, 0.7});
    direct();
    EXPECT_EQ(part.readKnockBackDist("t"), 40);
    EXPECT_DOUBLE_EQ(part.readKnockBackCenterX("t"), 7);
    // The box belongs to effect data that is used again, so a pick must not reorder it or the same
    // draw would later give another distance.
    EXPECT_EQ(eff.knockBackStrategy->dataList[0]->data.toInt(), 0) << "the design box keeps its order";
}

TEST_F(DamageTest, HealingCriticalHasNoFloorAndDrainSumsThePreviousPart) {
    att = {{P::PROP_ATTACK, 100}, {P::PROP_CRITICAL_RATE, 0.2}, {P::PROP_CRITICAL_DAMAGE, 0.1}, {P::PROP_HEAL_FACTOR, 0.5}};
    eff.multiFactorA = 0;
    eff.multiFactorB = 1;
    eff.addFactorA = 0;
    eff.addFactorB = 0;
    EffectInfoSkill heal;
    randoms({0.19});  // chance 0.1 + 0.5 x 0.2
    // The critical factor is 1 + 0.1 = 1.1, not lifted to the 1.2 that damage would get. The heal
    // factor then multiplies by 1 + 0.5, giving 165.
    EXPECT_DOUBLE_EQ(U::calculateDirectHealing(*target, &att, nullptr, 1, eff, &heal), 100 * 1.1 * 1.5);
    EXPECT_TRUE(heal.readCritical("t"));

    SkillEffectData drain;
    drain.effectType = SkillEffectData::EFFECT_TYPE_VAMPIRE;
    drain.multiFactorB = 0.5;
    drain.addFactorB = 10;
    drain.multiLimitFactorB = 1;
    EffectInfoSkill hits, out;
    // The drain adds up the damage in the previous part: (300 + 100) x 0.5 + 10 = 210, well under
    // the cap of 1000 x 1. The dodged target contributes nothing.
    hits.recordDamage("x", 300);
    hits.recordDamage("y", 100);
    hits.recordDodge("z", true);
    U::calculateSkillEffect(*target, 1, "", &att, 1000, "", false, nullptr, 1, drain, out, &hits, 0, 0);
    EXPECT_DOUBLE_EQ(out.readDamage("t"), 210);
    LogCapture log;
    EffectInfoSkill none;
    EffectInfoBuff buffPart;
    // A buff part cannot serve as the previous skill part, so the drain logs a message and records
    // nothing instead of writing a 0.
    U::calculateSkillEffect(*target, 1, "", &att, 1000, "", false, nullptr, 1, drain, none, &buffPart, 0, 0);
    EXPECT_FALSE(none.damages.has_value());
    EXPECT_TRUE(log.has("触发了吸血，但是吸血依赖的上一个技能效果消息是null"));
}

namespace {
// These tests write the current attribute by hand, because the calculation works back from it: the
// base value is recovered by undoing the buffs already on the unit.
class BuffValueTest : public BattleRulesTest {
protected:
    void SetUp() override {
        BattleRulesTest::SetUp();
        u = &unit("u", 1, hero("h", {{P::PROP_HP_MAX, 1000}, {P::PROP_ATTACK, 100}}));
    }
    std::shared_ptr<BuffEffectData> attackBuff(double multB, double addB, bool overwrite = false) {
        auto b = buffData(BuffEffectData::BUFF_TYPE_PROP_ATTACK);
        b->multiFactorB = multB;
        b->addFactorB = addB;
        b->canOverwrite = overwrite;
        return b;
    }
    BattleUnit* u = nullptr;
};
}  // namespace

TEST_F(BuffValueTest, AttributeBuffValueAddsTriggersAndRemovesOneApplication) {
    auto d = attackBuff(0.5, 10);
    EXPECT_DOUBLE_EQ(U::calculatePropBuffValue(*u, 1, "s", *d, false), 100 * 1.5 + 10);
    auto on = putBuff(*u, d, 0, "s");
    // 160 is what the attribute shows with one application on. Undoing it gives (160 - 10) / 1.5 =
    // 100, the base that the next three results start from.
    u->unitHero->writeAttribute(P::PROP_ATTACK, 160);
    EXPECT_DOUBLE_EQ(U::calculatePropBuffValue(*u, 1, "s", *d, false), 160) << "a trigger of a non-overwriting buff";
    EXPECT_DOUBLE_EQ(U::calculatePropBuffValue(*u, 1, "s", *d, true), 100) << "removal takes one application";
    // An overwriting buff counts the new application on top of the old one: the factors sum to 1 +
    // 0.5 + 0.5 and the flat part to 20, giving 220.
    d->canOverwrite = true;
    EXPECT_DOUBLE_EQ(U::calculatePropBuffValue(*u, 1, "s", *d, false), 100 * 2 + 20);
}

TEST_F(BuffValueTest, StackAtOrBelowMinusPointNineNineUsesTheFloorFactor) {
    auto d = attackBuff(-0.99, 0);
    putBuff(*u, d, 0, "s");
    u->unitHero->writeAttribute(P::PROP_ATTACK, 1);
    // This is 1 - 0.99 as a double computes it, not exactly 0.01. The floor keeps the factor above
    // zero, so dividing by it to recover the base stays possible.
    const double f = 0.010000000000000009;
    EXPECT_DOUBLE_EQ(U::calculatePropBuffValue(*u, 1, "other", *d, true), 1 / f * (1 + 0));
    // Two applications of -0.99 would sum to a factor below zero. The floor holds it at f, so the
    // attribute comes back to about 1 instead of turning negative.
    EXPECT_DOUBLE_EQ(U::calculatePropBuffValue(*u, 1, "other", *d, false), 1 / f * f);
}

TEST_F(BuffValueTest, OverTimeValuePerTick) {
    AttributeMap att{{P::PROP_ATTACK, 100}};
    auto dot = buffData(BuffEffectData::BUFF_TYPE_DOT);
    dot->multiFactorB = 1;
    dot->damageType = SkillEffectData::DAMAGE_TYPE_CHAOS;
    dot->activeTime = 10;
    dot->activeInterval = 3;
    // The total of 100 is spread over the ticks, counting one at the start: 10 / 3 rounds down to
    // 3, plus 1 makes 4, so 25 each.
    EXPECT_DOUBLE_EQ(U::calculateHotDotBuffValue(*u, &att, nullptr, 1, *dot), 25);
    // An interval of 0 gives the whole amount at once, so there is no division by zero.
    dot->activeInterval = 0;
    EXPECT_DOUBLE_EQ(U::calculateHotDotBuffValue(*u, &att, nullptr, 1, *dot), 100);
    auto power = buffData(BuffEffectData::BUFF_TYPE_POWER_HOT);
    power->addFactorA = 2;
    power->addFactorB = 1;
    // Power over time is flat, 2 x level 3 + 1 = 7, and does not depend on the attack value.
    EXPECT_DOUBLE_EQ(U::calculateHotDotBuffValue(*u, &att, nullptr, 3, *power), 7);
    LogCapture log;
    EXPECT_DOUBLE_EQ(U::calculateHotDotBuffValue(*u, &att, nullptr, 3, *buffData(301)), 0);
    EXPECT_TRUE(log.has("buff类型不是hot、dot，无法计算效果数值，buffType：301"));
}

TEST_F(BuffValueTest, SpecialBuffValues) {
    AttributeMap att{{P::PROP_ATTACK, 100}};
    struct Case { int32_t type; double expected; };
    // At level 2, type 307 scales attack and adds the flat part: 225 + 10 = 235. Types 312 and 313
    // use the flat part alone, 2 x 3 + 4 = 10, and 301 carries no value.
    for (Case c : {Case{307, 100 * (1 + 2 * 0.5 + 0.25) + 2 * 3 + 4}, Case{312, 10}, Case{313, 10}, Case{301, 0}}) {
        auto b = buffData(c.type);
        b->multiFactorA = 0.5;
        b->multiFactorB = 0.25;
        b->addFactorA = 3;
        b->addFactorB = 4;
        EffectInfoBuff part;
        U::addBuffEffect(*u, &att, nullptr, 2, *b, part);
        EXPECT_DOUBLE_EQ(part.propValue, c.expected) << c.type;
        EXPECT_EQ(part.addTime, 10'000);
    }
    LogCapture log;
    EffectInfoBuff part;
    U::addBuffEffect(*u, &att, nullptr, 2, *buffData(250), part);
    EXPECT_TRUE(log.has("无法识别的buff类型250，挂buff失败！"));
}

TEST_F(BuffValueTest, ExpiringBuffsOfOneTypeAllStartFromTheSameValue) {
    auto a = attackBuff(0.5, 0);
    a->activeTime = 1;
    putBuff(*u, a, 0, "a");
    putBuff(*u, a, 0, "b");
    u->unitHero->writeAttribute(P::PROP_ATTACK, 200);  // 100 x (1 + 0.5 + 0.5)
    EXPECT_EQ(U::removeExpiredBuff(*u), nullptr);
    // The clock counts milliseconds while activeTime is in seconds, so this step is exactly the
    // buff's lifetime.
    clock->advance(1000);
    stage.frame = 9;
    auto rec = U::removeExpiredBuff(*u);
    ASSERT_NE(rec, nullptr);
    ASSERT_EQ(rec->buffList->size(), 2u);
    EXPECT_EQ(rec->initFrame, 9);
    EXPECT_EQ(*rec->skillDataId, "a");
    // Each removal is worked out from the 200 shown while both buffs were on: 200 / 2 x 1.5 = 150.
    // If the second started from the first one's result, the two values would differ.
    for (const auto& p : *rec->buffList) {
        EXPECT_EQ(p->phase, EffectInfoBuff::BUFF_PHASE_REMOVED);
        EXPECT_DOUBLE_EQ(p->propValue, 150);
    }
}

TEST_F(BuffValueTest, TriggersMakeOneRecordPerBuffAndStartAddedSkills) {
    auto hot = buffData(BuffEffectData::BUFF_TYPE_HOT, BuffEffectData::ACTIVATE_TYPE_PERIODICALLY);
    hot->activeInterval = 1;
    hot->activeTime = 2;
    hot->multiFactorB = 1;
    hot->addSkillId = "follow";
    hot->probAddSkill = 0.5;
    auto follow = skillDesign("follow");
    auto e = std::make_shared<SkillEffectData>();
    e->strategy = SkillEffectData::STRATEGY_ALLY_SELF;
    e->effectType = SkillEffectData::EFFECT_TYPE_PERCENT_HEALING;
    follow->effectList->push_back(e);
    auto& healer = unit("healer", 1, hero("h", {{P::PROP_HP_MAX, 500}}));
    auto b = putBuff(*u, hot, 0, "hotSkill");
    b->attUnitId = "healer";
    // The tick uses these stored attributes: the healer's own hero sets no attack, yet the heal is
    // worth 90 spread over 2 / 1 + 1 = 3 ticks.
    b->attAttributes = std::make_shared<AttributeMap>(AttributeMap{{P::PROP_ATTACK, 90}});
    EXPECT_FALSE(U::triggerBuffEffect(*u).has_value());
    clock->advance(1000);
    // The heal draws for a critical although the attributes hold no critical rate, so a number
    // must be queued for it ahead of the added skill's. Without it, 0.4 would go to the critical
    // check.
    randoms({0.95, 0.4});  // the heal's critical draw fails, the added skill's draw succeeds
    auto recs = U::triggerBuffEffect(*u);
    ASSERT_TRUE(recs.has_value());
    ASSERT_EQ(recs->size(), 2u);
    auto trig = std::dynamic_pointer_cast<ResultInfoBuffTriggered>((*recs)[0]);
    ASSERT_NE(trig, nullptr);
    EXPECT_EQ(*trig->attUnitId, "healer");
    EXPECT_DOUBLE_EQ((*trig->buffList)[0]->propValue, 90.0 / 3);
    auto added = std::dynamic_pointer_cast<ResultInfoSkillPreCasted>((*recs)[1]);
    ASSERT_NE(added, nullptr);
    EXPECT_TRUE(added->bTriggered);
    // The added skill is cast in the name of the unit that applied the buff, not the one bearing
    // it.
    EXPECT_EQ(*added->unitId, "healer");
    (void)healer;
}
