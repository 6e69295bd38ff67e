/*
 * Sends fight records through the AMF codec and back, and checks that type and contents survive. A
 * table pairs an alias with a function that builds a record and one that checks the copy; a common
 * loop compares alias, type, frame and unit id before handing over to that check. The remaining
 * tests look at a record that carries several kinds of effect at once, at null and absent map
 * entries, and at attributes being copied. The record classes must be registered before decoding,
 * which the round-trip helper sees to.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "battle/flow/msg/EffectInfoBuff.h"
#include "battle/flow/msg/EffectInfoSkill.h"
#include "battle/flow/msg/FightRecordClasses.h"
#include "battle/flow/msg/ResultInfoArenaTimestamp.h"
#include "battle/flow/msg/ResultInfoBuffTriggered.h"
#include "battle/flow/msg/ResultInfoKillMonster.h"
#include "battle/flow/msg/ResultInfoMove.h"
#include "battle/flow/msg/ResultInfoNewMonster.h"
#include "battle/flow/msg/ResultInfoReviveAllies.h"
#include "battle/flow/msg/ResultInfoSkillFakeCasted.h"
#include "battle/flow/msg/ResultInfoSkillPreCasted.h"
#include "platform/amf/Codec.h"
#include "support/LogCapture.h"

namespace vt {
namespace {

// Decodes through the base class, so the concrete type has to be found from the alias in the
// bytes. Registration is repeated on each call and must therefore stay harmless when done twice.
ResultInfoPtr roundTrip(const ResultInfoPtr& r) {
    registerFightRecordClasses();
    auto bytes = amf::encodeAs(r);
    return amf::decodeAs<ResultInfo>(bytes);
}

// One row of the table. An ASSERT inside check leaves only that lambda, so the loop still goes on
// to the remaining records.
struct RecordCase {
    const char* alias;
    std::function<ResultInfoPtr()> make;
    // Checks the decoded copy against what make() filled in.
    std::function<void(const ResultInfoPtr&)> check;
};

TEST(FightRecords, EachRecordTravelsUnderItsAliasWithItsFields) {
    const std::vector<RecordCase> cases = {
        {"2008002",
         [] {
             auto r = std::make_shared<ResultInfoBuffTriggered>(7, "u1");
             r->skillDataId = "s9";
             r->attUnitId = "u2";
             auto b = std::make_shared<EffectInfoBuff>();
             b->buffId = 4;
             b->phase = EffectInfoBuff::BUFF_PHASE_TRIGGER;
             b->addTime = 5'000'000'000LL;  // past 32 bits: a long-running program's clock
             b->propValue = 12.5;
             r->addBuff(b);
             return r;
         },
         [](const ResultInfoPtr& p) {
             auto r = std::dynamic_pointer_cast<ResultInfoBuffTriggered>(p);
             ASSERT_TRUE(r);
             EXPECT_EQ(r->attUnitId, "u2");
             ASSERT_TRUE(r->buffList);
             ASSERT_EQ(r->buffList->size(), 1u);
             EXPECT_EQ((*r->buffList)[0]->buffId, 4);
             // Compared with the plain number, not the constant, so renumbering the phases would
             // be noticed: the value is part of the encoded format.
             EXPECT_EQ((*r->buffList)[0]->phase, 2);
             EXPECT_EQ((*r->buffList)[0]->addTime, 5'000'000'000LL);
             EXPECT_DOUBLE_EQ((*r->buffList)[0]->propValue, 12.5);
         }},
        {"2008004",
         [] {
             auto r = std::make_shared<ResultInfoSkillCasted>(3, "u1");
             r->skillDataId = "s1";
             r->attHp = 900.25;
             r->attTypeId = "a1";
             r->recordAttributes({{1, 10.5}, {30, 0.2}});
             r->addInactivatedTargetIds(0, {"e1", "e2"});
             r->addInactivatedCenter(0, 300, 200);
             return r;
         },
         [](const ResultInfoPtr& p) {
             auto r = std::dynamic_pointer_cast<ResultInfoSkillCasted>(p);
             ASSERT_TRUE(r);
             // The start record also carries cast effects, so the copy is checked not to have come
             // back as that type.
             EXPECT_FALSE(std::dynamic_pointer_cast<ResultInfoSkillPreCasted>(p));
             EXPECT_DOUBLE_EQ(r->attHp, 900.25);
             EXPECT_EQ(r->attTypeId, "a1");
             EXPECT_DOUBLE_EQ(r->attAttributes->at(30), 0.2);
             EXPECT_EQ(*r->inactivatedEffectTargets->at(0), (std::vector<std::string>{"e1", "e2"}));
             EXPECT_DOUBLE_EQ(r->readCenterX(0), 300);
             EXPECT_DOUBLE_EQ(r->readCenterY(0), 200);
             // Only index 0 was given a centre; an index without one reads as 0 instead of
             // failing.
             EXPECT_DOUBLE_EQ(r->readCenterX(1), 0);
         }},
        {"2008005",
         [] {
             auto r = std::make_shared<ResultInfoSkillActivated>(11, "u3");
             r->skillDataId = "s2";
             r->skillLv = 4;
             r->isPetSkill = true;
             auto e = std::make_shared<EffectInfoSkill>();
             e->effIdx = 1;
             e->delayedEffId = 17;
             // The hit's values are kept per target uuid, so damage, critical and supress below
             // are all written and read under the same key.
             e->addTargetUuid("e1");
             e->recordDamage("e1", 123.75);
             e->recordCritical("e1", true);
             e->recordSupress("e1", -1);
             r->addActivatedEffect(e);
             return r;
         },
         [](const ResultInfoPtr& p) {
             auto r = std::dynamic_pointer_cast<ResultInfoSkillActivated>(p);
             ASSERT_TRUE(r);
             EXPECT_EQ(r->skillLv, 4);
             EXPECT_TRUE(r->isPetSkill);
             // The list holds effects by their base type. The cast succeeds only if the element's
             // own type was restored along with the record.
             auto e = std::dynamic_pointer_cast<EffectInfoSkill>(r->activatedEffects->at(0));
             ASSERT_TRUE(e);
             EXPECT_EQ(e->delayedEffId, 17);
             EXPECT_DOUBLE_EQ(e->readDamage("e1"), 123.75);
             EXPECT_TRUE(e->readCritical("e1"));
             EXPECT_EQ(e->readSupress("e1"), -1);
         }},
        {"2008006",
         [] {
             auto r = std::make_shared<ResultInfoMove>(2, "u1");
             r->type = ResultInfoMove::TYPE_STOP_MOVING;
             r->aiState = 6;
             r->bStand = false;
             return r;
         },
         [](const ResultInfoPtr& p) {
             auto r = std::dynamic_pointer_cast<ResultInfoMove>(p);
             ASSERT_TRUE(r);
             EXPECT_EQ(r->type, 2);
             EXPECT_EQ(r->aiState, 6);
             EXPECT_FALSE(r->bStand);
         }},
        {"2008007",
         [] {
             auto r = std::make_shared<ResultInfoNewMonster>(0, "NPC_0_1_0_0");
             r->monsterDataId = "m5";
             r->level = 30;
             r->star = 3;
             r->strengthen = 2;
             r->isAllyNpc = true;
             return r;
         },
         [](const ResultInfoPtr& p) {
             auto r = std::dynamic_pointer_cast<ResultInfoNewMonster>(p);
             ASSERT_TRUE(r);
             EXPECT_EQ(r->monsterDataId, "m5");
             EXPECT_EQ(r->level, 30);
             EXPECT_EQ(r->star, 3);
             EXPECT_EQ(r->strengthen, 2);
             EXPECT_TRUE(r->isAllyNpc);
             // Not set by make(), so this checks that the default comes through the codec
             // unchanged.
             EXPECT_FALSE(r->isPhantom);
         }},
        {"2008008",
         [] {
             auto r = std::make_shared<ResultInfoSkillFakeCasted>(9, "u1");
             r->skillDataId = "s3";
             r->effIdx = 2;
             return r;
         },
         [](const ResultInfoPtr& p) {
             auto r = std::dynamic_pointer_cast<ResultInfoSkillFakeCasted>(p);
             ASSERT_TRUE(r);
             EXPECT_EQ(r->effIdx, 2);
         }},
        {"2008009", [] { return std::make_shared<ResultInfoReviveAllies>(40); },
         [](const ResultInfoPtr& p) {
             EXPECT_TRUE(std::dynamic_pointer_cast<ResultInfoReviveAllies>(p));
             // Built from a number alone, the record has no unit, and its absent id must stay
             // absent instead of turning into an empty string.
             EXPECT_FALSE(p->unitId);
         }},
        {"2008010", [] { return std::make_shared<ResultInfoKillMonster>(41, "0_1_0_0"); },
         [](const ResultInfoPtr& p) { EXPECT_TRUE(std::dynamic_pointer_cast<ResultInfoKillMonster>(p)); }},
        {"2008011",
         [] {
             auto r = std::make_shared<ResultInfoArenaTimestamp>(50);
             r->pairId = 3;
             r->type = ResultInfoArenaTimestamp::TYPE_ARENA_END;
             // 3,000,000,000 lies above 2,147,483,647, the largest signed 32-bit value, so a
             // narrower signed field would not bring it back intact.
             r->clientTime = 3'000'000'000LL;
             r->blockIdx = 2;
             return r;
         },
         [](const ResultInfoPtr& p) {
             auto r = std::dynamic_pointer_cast<ResultInfoArenaTimestamp>(p);
             ASSERT_TRUE(r);
             EXPECT_FALSE(r->unitId);
             EXPECT_EQ(r->pairId, 3);
             EXPECT_EQ(r->type, 3);
             EXPECT_EQ(r->clientTime, 3'000'000'000LL);
             // make() leaves this at its default of true; the arena start written after a revival
             // is a case where it is false.
             EXPECT_TRUE(r->authOnStop);
             EXPECT_EQ(r->blockIdx, 2);
         }},
    };
    registerFightRecordClasses();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.alias);
        ResultInfoPtr made = c.make();
        EXPECT_EQ(made->amfAlias(), c.alias);
        ResultInfoPtr back = roundTrip(made);
        ASSERT_TRUE(back);
        // typeid on a reference to a polymorphic object gives its real type, so a copy decoded as
        // a mere base record would be caught. Naming the references first keeps the pointer's
        // operator call out of the typeid expression.
        const auto &backRef = *back, &madeRef = *made;
        EXPECT_EQ(typeid(backRef), typeid(madeRef));
        EXPECT_EQ(back->initFrame, made->initFrame);
        EXPECT_EQ(back->unitId, made->unitId);
        c.check(back);
    }
}

// A start record can hold three groups side by side: effects still to come, cast targets by effect
// index, and effects already active. The test fills all three and checks that none displaces
// another.
TEST(FightRecords, StartRecordCarriesDelayedCastAndActivatedEffectsAtOnce) {
    auto r = std::make_shared<ResultInfoSkillPreCasted>(1, "u1");
    r->bTriggered = true;
    r->hasAstrolabeSkill = true;
    auto delayed = std::make_shared<EffectInfoBase>();
    delayed->effIdx = 2;
    delayed->isTargetEnemy = false;
    delayed->addTargetUuid("a1");
    r->addDelayedEffect(delayed);
    r->addInactivatedTargetIds(1, {"e1"});
    auto buff = std::make_shared<EffectInfoBuff>();
    buff->attAttributes = std::map<int32_t, double>{{5, 2.5}};
    r->addActivatedEffect(buff);
    auto hit = std::make_shared<EffectInfoSkill>();
    r->addActivatedEffect(hit);

    auto back = std::dynamic_pointer_cast<ResultInfoSkillPreCasted>(roundTrip(r));
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->bTriggered);
    EXPECT_TRUE(back->hasAstrolabeSkill);
    ASSERT_EQ(back->delayedEffects->size(), 1u);
    const auto& firstDelayed = *back->delayedEffects->at(0);
    // Asks for the exact type, since a dynamic cast to the base would also accept a buff or skill
    // effect.
    EXPECT_EQ(typeid(firstDelayed), typeid(EffectInfoBase));
    EXPECT_FALSE(back->delayedEffects->at(0)->isTargetEnemy);
    EXPECT_EQ(back->delayedEffects->at(0)->targets(), std::vector<std::string>{"a1"});
    EXPECT_EQ(back->inactivatedEffectTargets->size(), 1u);
    ASSERT_EQ(back->activatedEffects->size(), 2u);
    // The order of the list counts: the buff was added first and the hit second, and they must
    // come back at 0 and 1 with their own types.
    auto b = std::dynamic_pointer_cast<EffectInfoBuff>(back->activatedEffects->at(0));
    ASSERT_TRUE(b);
    EXPECT_DOUBLE_EQ(b->attAttributes->at(5), 2.5);
    EXPECT_TRUE(std::dynamic_pointer_cast<EffectInfoSkill>(back->activatedEffects->at(1)));
}

struct FakeUnit {
    std::string uuid;
    std::shared_ptr<int> unitHero;  // stands for the combat state: null once the unit is gone
};

// With the units e2 (gone) and e1 (alive), index 0 keeps just e1. Index 1 gets only e2, so its key
// stays in the map with a null list, which tells a cast without living targets from an effect that
// was never cast. The skipped unit is logged once per call, hence two lines.
TEST(FightRecords, CastEffectSkipsUnitsWithoutCombatStateAndKeepsAnEmptyIndexAsNull) {
    test::LogCapture log;
    auto alive = std::make_shared<FakeUnit>(FakeUnit{"e1", std::make_shared<int>(1)});
    auto gone = std::make_shared<FakeUnit>(FakeUnit{"e2", nullptr});
    ResultInfoSkillCasted r(0, "u1");
    r.addInactivatedEffect(0, std::vector<std::shared_ptr<FakeUnit>>{gone, alive});
    r.addInactivatedEffect(1, std::vector<std::shared_ptr<FakeUnit>>{gone});
    EXPECT_EQ(*r.inactivatedEffectTargets->at(0), std::vector<std::string>{"e1"});
    ASSERT_TRUE(r.inactivatedEffectTargets->count(1));
    EXPECT_FALSE(r.inactivatedEffectTargets->at(1));
    EXPECT_EQ(log.count("B类消息，跳过死亡目标：e2"), 2u);

    // The null list must also survive encoding: the key is still there afterwards and still has no
    // list behind it.
    auto back = std::dynamic_pointer_cast<ResultInfoSkillCasted>(roundTrip(std::make_shared<ResultInfoSkillCasted>(r)));
    ASSERT_TRUE(back);
    ASSERT_TRUE(back->inactivatedEffectTargets->count(1));
    EXPECT_FALSE(back->inactivatedEffectTargets->at(1));
}

// Recording a dodge creates no damage map, and reading a missing value gives zero without creating
// one. A knock-back of distance 0 is not stored at all, so its centre (5, 6) is dropped too and X
// reads 0. With -80 the distance and the centre are kept; a negative distance counts as real.
TEST(FightRecords, AbsentEntriesReadAsZeroAndOnlyRealKnockBacksAreWritten) {
    EffectInfoSkill e;
    e.recordDodge("e1", true);
    e.recordKnockBack("e2", 0, 5, 6);
    EXPECT_TRUE(e.readDodge("e1"));
    EXPECT_DOUBLE_EQ(e.readDamage("e1"), 0);
    EXPECT_FALSE(e.damages);
    EXPECT_FALSE(e.knockBackDists);
    EXPECT_EQ(e.readKnockBackDist("e2"), 0);
    EXPECT_DOUBLE_EQ(e.readKnockBackCenterX("e2"), 0);
    e.recordKnockBack("e2", -80, 5, 6);
    EXPECT_EQ(e.readKnockBackDist("e2"), -80);
    EXPECT_DOUBLE_EQ(e.readKnockBackCenterY("e2"), 6);
}

// The unit's table changes from 100 to 5 after the recording while the record still says 100. A
// record has to keep the values of its own moment, whatever happens to the unit later in the
// fight.
TEST(FightRecords, AttributesAreCopiedNotShared) {
    std::map<int32_t, double> unitTable{{1, 100}};
    ResultInfoSkillCasted r(0, "u1");
    r.recordAttributes(unitTable);
    unitTable[1] = 5;
    EXPECT_DOUBLE_EQ(r.attAttributes->at(1), 100);
}

}  // namespace
}  // namespace vt
