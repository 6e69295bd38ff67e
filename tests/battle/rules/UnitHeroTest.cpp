/*
 * Drives UnitHero through the fixture's units and a fake stage, and checks how attributes, buffs
 * and battle settings shape its hp, power, casts and targets. Most state changes go through
 * changeHp() or castSkill(), which consult shields, hp floors, ownership and cool-downs before the
 * stage is told. The fake stage records HUD and rage calls and holds the frame number and mode
 * flags, so a test sets those flags before it creates or uses a unit. Time has two scales here:
 * cool-downs use the clock in milliseconds, while stiffness and delayed effects use stage frames.
 */
#include <gtest/gtest.h>

#include "battle/flow/stage/Monster.h"
#include "support/BattleRulesFixture.h"
#include "support/LogCapture.h"

using namespace vt;
using namespace vt::test;

namespace {
using P = UnitHero;

class UnitHeroTest : public BattleRulesTest {
protected:
    BattleUnit& fighter(const std::string& id = "a", int32_t group = 1, double hpMax = 1000) {
        return unit(id, group, hero("h", {{P::PROP_HP_MAX, hpMax}, {P::PROP_POWER_MAX, 100}, {P::PROP_COMBO_PT_MAX, 5}}));
    }
};

// With withData false the monster gets no data record, so the boss and untraceable arguments have
// no effect on it.
std::shared_ptr<Monster> monster(bool boss = false, bool untraceable = false, bool withData = true) {
    auto d = std::make_shared<MonsterData>();
    d->isBoss = boss;
    d->bUntraceable = untraceable;
    auto m = std::make_shared<Monster>(withData ? d : nullptr);
    m->dataId = "m";
    return m;
}
}  // namespace

TEST_F(UnitHeroTest, StartingValuesTakeTotalsScaleHpAndFillHpToMax) {
    auto h = hero("h", {{P::PROP_HP_INIT, 300}, {P::PROP_HP_MAX, 500}, {P::PROP_THREAT, 7},
                        {P::PROP_POWER_INIT, 30}, {P::PROP_POWER_MAX, 50}, {P::PROP_COMBO_PT_INIT, 9},
                        {P::PROP_COMBO_PT_MAX, 4}});
    h->additionAttributes = {{P::PROP_HP_MAX, 100}, {P::PROP_ATTACK, 40}};
    // The factor applies to the total of table value and addition, and to the initial hp as well:
    // 300 x 2 gives 600. Current hp ignores that initial value and starts at the maximum of 1200.
    stage.hpFactorValue = 2;
    stage.arena = true;
    auto& u = unit("a", 1, h);
    const UnitHero& s = *u.unitHero;
    EXPECT_DOUBLE_EQ(s.readAttribute(P::PROP_HP_MAX), 1200);  // (500 + 100) x 2
    EXPECT_DOUBLE_EQ(s.readAttribute(P::PROP_HP_INIT), 600);
    EXPECT_DOUBLE_EQ(s.readAttribute(P::PROP_THREAT), 3000);
    EXPECT_DOUBLE_EQ(s.readAttribute(P::PROP_ATTACK), 0) << "ids only among the additions are not copied";
    EXPECT_DOUBLE_EQ(s.hp, 1200);
    EXPECT_EQ(s.power, 30);
    EXPECT_EQ(s.comboPt, 4) << "bounded by the combo maximum";
}

TEST_F(UnitHeroTest, ShieldsTakeHitsInOrderAndUsedUpOnesLeaveOneFrameLater) {
    auto& u = fighter();
    auto s1 = putBuff(u, buffData(307), 100);
    auto s2 = putBuff(u, buffData(307), 500);
    // The first shield gives its 100 and the second covers the other 200, which leaves it 300. Hp
    // stays untouched as long as the shields cover the whole hit.
    u.unitHero->changeHp(-300);
    EXPECT_DOUBLE_EQ(u.unitHero->hp, 1000);
    EXPECT_DOUBLE_EQ(s1->propValue, 0);
    EXPECT_DOUBLE_EQ(s2->propValue, 300);
    u.unitHero->changeHp(-50);  // same frame: the used-up shield is still listed
    EXPECT_DOUBLE_EQ(s2->propValue, 250);
    EXPECT_EQ(u.unitHero->buffList.size(), 2u);
    step();
    ASSERT_EQ(u.unitHero->buffList.size(), 1u);
    EXPECT_EQ(u.unitHero->buffList[0], s2);
    // The remaining shield takes 250 of the 400, so 150 reaches hp: 1000 - 150 = 850.
    u.unitHero->changeHp(-400);
    EXPECT_DOUBLE_EQ(u.unitHero->hp, 850);
}

TEST_F(UnitHeroTest, HpFloorsHoldTheHighestFloorAtOrBelowCurrentHp) {
    struct Case { double startHp; double hit; double expected; };
    // With floors at 300 and 500, a hit of 400 from 600 stops at 500, but from 400 the upper floor
    // no longer counts and 300 holds. From 200 both floors lie above current hp, so nothing stops
    // the fall to 0. The last case shows healing capped at the maximum.
    for (Case c : {Case{600, -400, 500}, Case{500, -10, 500}, Case{400, -200, 300}, Case{400, -1000, 300},
                   Case{200, -500, 0}, Case{600, 2000, 1000}}) {
        auto& u = fighter("u" + std::to_string(units.size()));
        u.unitHero->addHpThreshold(0.3);
        u.unitHero->addHpThreshold(0.5);
        u.unitHero->hp = c.startHp;
        u.unitHero->changeHp(c.hit);
        EXPECT_DOUBLE_EQ(u.unitHero->hp, c.expected) << c.startHp << " " << c.hit;
    }
    auto& u = fighter("last");
    u.unitHero->addHpThreshold(0.5);
    u.unitHero->addHpThreshold(0.3);
    // The first hit leaves 600, above the floor; the second would leave 200 and is held at 500.
    // Once the 0.5 floor is removed, the same hit would leave 100 and stops at 300.
    u.unitHero->changeHp(-400);
    u.unitHero->changeHp(-400);
    EXPECT_DOUBLE_EQ(u.unitHero->hp, 500);
    u.unitHero->removeThreshold(0.5);
    u.unitHero->changeHp(-400);
    EXPECT_DOUBLE_EQ(u.unitHero->hp, 300);
    // A floor also holds against a hit larger than all remaining hp, so a unit with a floor at or
    // below its hp survives it.
    u.unitHero->changeHp(-u.unitHero->hp - 1);  // a kill
    EXPECT_DOUBLE_EQ(u.unitHero->hp, 300);
}

TEST_F(UnitHeroTest, FloorsStayHighestFirstAndEqualOnesRemoveOneAtATime) {
    auto& s = *fighter().unitHero;
    for (double f : {0.3, 0.5, 0.1, 0.5}) s.addHpThreshold(f);
    EXPECT_EQ(s.hpThresholds(), (std::vector<double>{0.5, 0.5, 0.3, 0.1}));
    s.removeThreshold(0.5);
    // No floor of 0.7 exists, and removing it must leave the list as it is. Two buffs may bring
    // equal floors, so a removal takes one entry and leaves the other's floor in force.
    s.removeThreshold(0.7);
    EXPECT_EQ(s.hpThresholds(), (std::vector<double>{0.5, 0.3, 0.1}));
}

// The floor lives exactly as long as its buff: 0.4 of 1000 stops the 900 hit at 400, and
// removeBuff() takes the floor out with the buff. A second removal of the same id finds nothing
// and returns null.
TEST_F(UnitHeroTest, HpBelowBuffBringsItsFloorAndTakesItAway) {
    auto& u = fighter();
    auto b = buffData(300, BuffEffectData::ACTIVATE_TYPE_HP_BELOW);
    b->activateHpRatio = 0.4;
    auto buff = putBuff(u, b);
    u.unitHero->changeHp(-900);
    EXPECT_DOUBLE_EQ(u.unitHero->hp, 400);
    EXPECT_EQ(u.removeBuff(buff->uuid()), buff);
    EXPECT_TRUE(u.unitHero->hpThresholds().empty());
    EXPECT_EQ(u.removeBuff(buff->uuid()), nullptr);
}

TEST_F(UnitHeroTest, HudCallsFollowSideBossAndHitsOnTheDead) {
    auto& ally = fighter("ally", 1);
    auto m = monster(true);
    m->attributes = {{P::PROP_HP_MAX, 100}};
    auto& boss = unit("boss", 2, m);
    // Drops whatever creating the units reported, so that the indices below belong to the two hits
    // alone.
    stage.hpCalls.clear();
    ally.unitHero->changeHp(-500);
    boss.unitHero->changeHp(-25);
    ASSERT_EQ(stage.hpCalls.size(), 2u);
    EXPECT_EQ(stage.hpCalls[0].id, "ally");
    EXPECT_DOUBLE_EQ(stage.hpCalls[0].ratio, 0.5);
    EXPECT_TRUE(stage.hpCalls[1].boss);
    EXPECT_DOUBLE_EQ(stage.hpCalls[1].ratio, 0.75);
    // Takes the last 500 hp, so the next hit lands on a unit already at 0.
    ally.unitHero->changeHp(-600);
    stage.hpCalls.clear();
    ally.unitHero->changeHp(-10);
    EXPECT_TRUE(stage.hpCalls.empty()) << "a hit on the dead leaves the HUD alone";
    // The mark blocks healing too, so a late heal cannot bring back a unit whose death has already
    // been handled.
    ally.markDeadCalled = true;
    ally.unitHero->changeHp(500);
    EXPECT_DOUBLE_EQ(ally.unitHero->hp, 0) << "a unit marked dead takes no change";
}

TEST_F(UnitHeroTest, TeamFightOwnership) {
    struct Case { int32_t group; bool member; bool robot; bool syncCenter; bool owned; };
    stage.teamFight = true;
    // A group 1 unit that is no team member is owned even without the sync centre. A human member
    // is not owned even with it, while a robot member and a group 2 unit are owned only by the
    // client that is the sync centre.
    for (Case c : {Case{1, false, false, false, true}, Case{1, true, false, true, false}, Case{1, true, true, true, true},
                   Case{1, true, true, false, false}, Case{2, false, false, true, true},
                   Case{2, false, false, false, false}}) {
        stage.syncCenter = c.syncCenter;
        auto h = hero("h", {{P::PROP_HP_MAX, 1000}, {P::PROP_POWER_MAX, 100}, {P::PROP_COMBO_PT_MAX, 9}});
        h->isTeamMember = c.member;
        h->isRobot = c.robot;
        auto& u = unit("t" + std::to_string(units.size()), c.group, h);
        EXPECT_EQ(u.unitHero->needSendSyncMsg(), c.owned) << c.group << c.member << c.robot << c.syncCenter;
    }
}

// Ownership decides which client may change a unit's numbers. Shields are still spent on a unit
// owned elsewhere, while hp, maximum hp, power and combo points wait for synced values.
TEST_F(UnitHeroTest, NonOwnedUnitSpendsShieldsButKeepsHpPowerAndCombo) {
    stage.teamFight = true;
    auto h = hero("h", {{P::PROP_HP_MAX, 1000}, {P::PROP_POWER_MAX, 100}, {P::PROP_COMBO_PT_MAX, 9}});
    h->isTeamMember = true;
    auto& u = unit("other", 1, h);
    EXPECT_DOUBLE_EQ(u.unitHero->hp, 1000) << "starting hp ignores ownership";
    auto shield = putBuff(u, buffData(307), 30);
    // The hit of 100 uses up the shield of 30, yet the remaining 70 does not reach hp.
    u.unitHero->changeHp(-100);
    EXPECT_DOUBLE_EQ(u.unitHero->hp, 1000);
    EXPECT_DOUBLE_EQ(shield->propValue, 0);
    u.unitHero->changePower(10);
    u.unitHero->changeComboPt(2);
    u.unitHero->changeHpMax(50);
    EXPECT_EQ(u.unitHero->power, 0);
    EXPECT_EQ(u.unitHero->comboPt, 0);
    EXPECT_DOUBLE_EQ(u.unitHero->hpMax(), 1000);
    // The trailing arguments let the change through in spite of ownership. The shield is already
    // empty, so the full 100 comes off.
    u.unitHero->changeHp(-100, false, false, 0, true, false);  // a synced value
    u.unitHero->changePower(10, true, false);
    EXPECT_DOUBLE_EQ(u.unitHero->hp, 900);
    EXPECT_EQ(u.unitHero->power, 10);
}

TEST_F(UnitHeroTest, SlotArithmetic) {
    struct Case { bool teamFight; int32_t seat; int32_t slot; int32_t battleIdx; };
    // In a team fight each seat has two places, starting at seat x 2, and the slot adds its half
    // rounded down: seat 1, slot 2 gives 2 + 1 = 3. A negative slot n adds (-n - 1) / 2, so -3
    // gives 1 and -10000 gives 4999. Outside a team fight 5 becomes 2, and the negative slot comes
    // back unchanged.
    for (Case c : {Case{true, 1, 2, 3}, Case{true, 1, 0, 2}, Case{true, 1, -3, 3}, Case{true, 1, -1, 2},
                   // A member's third hero shares the lower place of the seat's pair.
                   Case{true, 0, -2, 0}, Case{true, 2, 1, 4}, Case{true, 1, -4, 3}, Case{true, 2, -10000, 4999 + 4},
                   Case{false, -1, 5, 2}, Case{false, -1, 0, 0}, Case{false, -1, -20000, -20000}}) {
        stage.teamFight = c.teamFight;
        auto h = hero("h", {});
        h->battleIdx = c.slot;
        h->battleTeamSeat = c.seat;
        auto& u = unit("s" + std::to_string(units.size()), 1, h);
        EXPECT_EQ(u.unitHero->battleIdx(), c.battleIdx) << c.teamFight << " seat " << c.seat << " slot " << c.slot;
    }
    stage.teamFight = false;
    // Slots pair up as 0-1, 2-3 and 4-5, and the teammate is the other one of the pair.
    for (auto [slot, mate] : std::vector<std::pair<int32_t, int32_t>>{{3, 2}, {4, 5}, {0, 1}, {1, 0}}) {
        auto h = hero("h", {});
        h->battleIdx = slot;
        auto& u = unit("m" + std::to_string(units.size()), 1, h);
        EXPECT_EQ(u.unitHero->tcSlotsIdxTeammate(), mate) << slot;
    }
}

TEST_F(UnitHeroTest, CastCyclesAutoSkillsPaysAndStartsTheCooldown) {
    auto d = skillDesign("sp");
    d->powerGenerated = 10;
    d->powerConsumed = 3;
    d->comboPtGenerated = 1;
    d->rageGenerated = 20;
    d->rageConsumed = 5;
    skillDesign("sp2");
    auto dflt = skillDesign("dflt");
    auto h = hero("h", {{P::PROP_HP_MAX, 10}, {P::PROP_POWER_MAX, 100}, {P::PROP_COMBO_PT_MAX, 9},
                        {P::PROP_POWER_INC_BY_NORMAL_SKILL, 4}});
    h->additionAttributes = {{P::PROP_POWER_INC_BY_NORMAL_SKILL, 100}};
    h->defaultSkill = skill("dflt");
    h->spSkillList = {skill("sp2"), skill("sp")};
    auto& u = unit("a", 1, h);
    auto& s = *u.unitHero;
    auto sp = s.spSkillList()[1];
    stage.frame = 42;
    // Points at the second and last skill of the list, the one cast below, so that cycling has to
    // wrap.
    s.currAutoSkillIdx = 1;
    // A triggered cast still pays and earns: power gains 10 - 3 = 7, combo points 1 and rage 20 -
    // 5 = 15. The ordinary cast adds the same again, hence 14 power, 2 combo points and two rage
    // entries.
    s.castSkill(sp, true);
    EXPECT_EQ(s.currAutoSkillIdx, 1) << "a triggered cast does not cycle";
    EXPECT_EQ(sp->lastCastTime, -1) << "nor start a cool-down";
    s.castSkill(sp, false);
    EXPECT_EQ(s.currAutoSkillIdx, 0) << "the last member wraps to the first";
    EXPECT_EQ(sp->lastCastTime, 10'000);
    EXPECT_EQ(s.lastAttackFrame(), 42);
    EXPECT_EQ(s.power, 14);
    EXPECT_EQ(s.comboPt, 2);
    ASSERT_EQ(stage.rage.size(), 2u);
    EXPECT_EQ(stage.rage[0].delta, 15);
    EXPECT_TRUE(stage.rage[0].ally);
    // The default skill brings the hero's own 4 power per normal attack, so 14 becomes 18;
    // counting the addition of 100 would have run into the maximum.
    s.castSkill(s.defaultSkill(), false);
    EXPECT_EQ(s.power, 18) << "the normal attack adds the own table's value, not the addition";
}

TEST_F(UnitHeroTest, AttackCooldownAndStiffnessWindows) {
    heroDesign("h")->attackCD = 1;
    auto d = skillDesign("s");
    d->stiffTime = 5;
    auto e = std::make_shared<SkillEffectData>();
    e->frameActive = 10;
    d->effectList->push_back(e);
    auto h = hero("h", {{P::PROP_HP_MAX, 10}});
    h->spSkillList = {skill("s")};
    auto& s = *unit("a", 1, h).unitHero;
    EXPECT_FALSE(s.checkAttackCD());
    EXPECT_FALSE(s.checkAttStiff());
    stage.frame = 100;
    s.castSkill(s.spSkillList()[0], false);
    // This cool-down is over at exactly 1000 ms, unlike UnitSkill::isCDing(), which still holds at
    // its last millisecond.
    clock->advance(999);
    EXPECT_TRUE(s.checkAttackCD());
    clock->advance(1);
    EXPECT_FALSE(s.checkAttackCD());
    // The cast was at frame 100, and stiffness begins only when the effect becomes active, 10
    // frames later. It then lasts 5 frames with both ends included: 110 to 115.
    for (auto [frame, stiff] : std::vector<std::pair<int32_t, bool>>{{109, false}, {110, true}, {115, true}, {116, false}}) {
        stage.frame = frame;
        EXPECT_EQ(s.checkAttStiff(), stiff) << frame;
    }
    s.clearAttackCDAndStiff();
    // Frame 112 lies inside the old window, so only the clearing can explain the answer.
    stage.frame = 112;
    EXPECT_FALSE(s.checkAttStiff());
}

TEST_F(UnitHeroTest, HitStiffnessPostponesTheOwnPendingEffects) {
    auto& s = *fighter().unitHero;
    s.delayedAttSkill = std::make_shared<DelayedAttSkill>();
    auto cast = std::make_shared<DelayedAttEffect>(0, 5);
    cast->bCasted = true;
    auto waiting = std::make_shared<DelayedAttEffect>(0, 5);
    s.delayedAttSkill->addEffect(cast);
    s.delayedAttSkill->addEffect(waiting);
    stage.frame = 20;
    // Eight frames of stiffness from frame 20 cover 20 to 27. The effect still waiting moves from
    // 5 to 13 frames, while the one already cast keeps its delay, since it has nothing left to
    // postpone.
    s.recordHitStiff(20, 8);
    EXPECT_EQ(waiting->delayFrame, 13);
    EXPECT_EQ(cast->delayFrame, 5);
    stage.frame = 27;
    EXPECT_TRUE(s.checkHitStiff());
    stage.frame = 28;
    EXPECT_FALSE(s.checkHitStiff());
    s.resetSkillStatus();
    EXPECT_EQ(s.delayedAttSkill, nullptr);
}

// Skill x is both the default and the first special skill, with a separate record for each. The
// lookup must return the default one, because cast times are kept per record.
TEST_F(UnitHeroTest, ReadUnitSkillPrefersTheDefaultRecord) {
    skillDesign("x");
    skillDesign("y");
    auto h = hero("h", {});
    h->defaultSkill = skill("x");
    h->spSkillList = {skill("x"), skill("y")};
    auto& s = *unit("a", 1, h).unitHero;
    EXPECT_EQ(s.readUnitSkill("x"), s.defaultSkill());
    EXPECT_EQ(s.readUnitSkill("y"), s.spSkillList()[1]);
    EXPECT_EQ(s.readUnitSkill("z"), nullptr);
    EXPECT_NE(s.leaderSkill(), nullptr) << "the leader record exists without a skill";
    EXPECT_EQ(s.readUnitSkill(""), nullptr);
}

TEST_F(UnitHeroTest, BackHitParamsMultiplyTheirBuffs) {
    auto& u = fighter();
    EXPECT_DOUBLE_EQ(u.unitHero->readBackAttParam(), 1.25);
    EXPECT_DOUBLE_EQ(u.unitHero->readBackDefParam(), 1);
    putBuff(u, buffData(312), 0.2);
    putBuff(u, buffData(312), 0.5);
    putBuff(u, buffData(313), -0.5);
    // Each buff is a factor of its own: 1.25 x 1.2 x 1.5 = 2.25, where adding the bonuses first
    // would give 2.125. A negative value lowers the factor, so -0.5 halves the defence side.
    EXPECT_DOUBLE_EQ(u.unitHero->readBackAttParam(), 1.25 * 1.2 * 1.5);
    EXPECT_DOUBLE_EQ(u.unitHero->readBackDefParam(), 0.5);
}

TEST_F(UnitHeroTest, ControlBuffsAndRemovalByType) {
    auto& u = fighter();
    putBuff(u, buffData(301));
    putBuff(u, buffData(301));
    putBuff(u, buffData(302), 0, "silencer");
    EXPECT_TRUE(u.unitHero->checkStunning());
    EXPECT_TRUE(u.unitHero->checkSilence());
    EXPECT_FALSE(u.unitHero->checkUnarmed());
    EXPECT_EQ(u.unitHero->readAllBuffsByType(301)->size(), 2u);
    // No match gives an empty optional rather than an empty list, so callers must test it before
    // they read it.
    EXPECT_FALSE(u.unitHero->readAllBuffsByType(303).has_value());
    EXPECT_NE(u.unitHero->readBuffByDataId("silencer", 302), nullptr);
    // Both the data id and the type have to match; the right id with another type finds nothing.
    EXPECT_EQ(u.unitHero->readBuffByDataId("silencer", 301), nullptr);
    // Removes both stuns in one call, which leaves only the silence.
    u.unitHero->removeBuffByType(301);
    EXPECT_FALSE(u.unitHero->checkStunning());
    EXPECT_EQ(u.unitHero->buffList.size(), 1u);
}

TEST_F(UnitHeroTest, ThreatTargetFollowsALiveLockedTarget) {
    auto& a = fighter("a", 1);
    auto& b = fighter("b", 2);
    auto& c = fighter("c", 2);
    a.unitHero->currThreatTargetId = "b";
    EXPECT_EQ(a.unitHero->currThreatTarget(), &b);
    a.setLockedTargetForTests("c");
    c.unitHero->hp = 0;
    EXPECT_EQ(a.unitHero->currThreatTarget(), &b) << "a dead locked target is not taken";
    // The lock itself was kept while the target was dead, so it counts again as soon as the target
    // has hp.
    c.unitHero->hp = 10;
    EXPECT_EQ(a.unitHero->currThreatTarget(), &c);
    c.unitHero->currThreatTargetId = "a";
    // Targeting each other is not enough for a link: the answer changes only after both AI states
    // are set.
    EXPECT_FALSE(a.unitHero->checkLinked(&c));
    a.setAIStateForTests(3);
    c.setAIStateForTests(3);
    EXPECT_TRUE(a.unitHero->checkLinked(&c));
    EXPECT_FALSE(a.unitHero->checkLinked(nullptr));
}

TEST_F(UnitHeroTest, MonsterMarks) {
    LogCapture log;
    auto m = monster(false, true);
    m->isAllyNpc = true;
    auto& u = unit("m", 1, m);
    EXPECT_TRUE(u.unitHero->isMonster());
    EXPECT_TRUE(u.unitHero->isAllyNpc());
    EXPECT_TRUE(u.unitHero->untraceable());
    // The monster has no data record here, so asking whether it is untraceable logs a message and
    // answers false.
    auto& lost = unit("lost", 2, monster(false, true, false));
    EXPECT_FALSE(lost.unitHero->untraceable());
    EXPECT_TRUE(log.has("战斗单元不是monster，但是却判定为monster了："));
    EXPECT_FALSE(fighter().unitHero->untraceable());
}

TEST_F(UnitHeroTest, DamageNumberIsShownAfterItsDrawnDelay) {
    // Keeps value, crit flag, x and heal flag in that order, which the std::get indices below
    // depend on.
    struct View : IBattleUnitView {
        std::vector<std::tuple<int32_t, bool, double, bool>> shown;
        double unitWidth() const override { return 40; }
        double currentActionHeight() const override { return 100; }
        void addDamageNum(int32_t v, bool crit, int32_t, int32_t, double x, double, bool heal) override {
            shown.emplace_back(v, crit, x, heal);
        }
    };
    auto& u = fighter();
    auto view = std::make_shared<View>();
    u.view = view;
    u.setX(200);
    // The order of the draws matters: the first is used for the horizontal offset, the second for
    // the delay.
    randoms({0.75, 0.5});  // offset +7.5, delay int(0.5 x 6) = 3 frames
    putBuff(u, buffData(307), 100);
    u.unitHero->changeHp(-300, true, true);
    // Two frames are one short of the delay of 3, so nothing may show yet.
    step(2);
    EXPECT_TRUE(view->shown.empty());
    step();
    ASSERT_EQ(view->shown.size(), 1u);
    EXPECT_EQ(std::get<0>(view->shown[0]), -300) << "the requested change, before shields";
    // The number starts half a view width left of the unit, 200 - 20, and the drawn offset then
    // moves it to 187.5.
    EXPECT_DOUBLE_EQ(std::get<2>(view->shown[0]), 200 - 20 + 7.5);
    EXPECT_FALSE(std::get<3>(view->shown[0]));
}
