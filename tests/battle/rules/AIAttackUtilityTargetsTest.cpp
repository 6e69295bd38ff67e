/*
 * Checks how AIAttackUtility scores threat, picks targets, places and tests ranges, chooses a
 * skill, evaluates cast conditions and issues a move record. Each test puts units on the fixture's
 * stage, calls the static rule functions and reads back ids, scores or stage state. Within a test
 * the steps build on one another: a changed hp, power, buff or flag stays in force for later
 * expectations, so their order matters. Where a random draw decides the result, randoms() queues
 * it before the call that consumes it.
 */
#include <gtest/gtest.h>

#include <limits>

#include "battle/flow/msg/ResultInfoMove.h"
#include "battle/rules/AIAttackUtility.h"
#include "support/BattleRulesFixture.h"
#include "support/LogCapture.h"

using namespace vt;
using namespace vt::test;

namespace {
using P = UnitHero;
using U = AIAttackUtility;

// A small arena: one attacker on the left, opponents and allies placed by the test.
class TargetTest : public BattleRulesTest {
protected:
    // Units built here share the hero id "h", so an edit to that hero's design affects them
    // together. Tests keep earlier references across later calls, and the order of calls becomes
    // the side's list order, which settles ties.
    BattleUnit& at(const std::string& id, int32_t group, double x, double y = 50, int32_t line = 1, double threat = 0) {
        auto& u = unit(id, group, hero("h", {{P::PROP_HP_MAX, 1000}, {P::PROP_THREAT, threat}, {P::PROP_POWER_MAX, 100}}));
        u.setX(x);
        u.setY(y);
        u.line = line;
        return u;
    }
    // The range spans -5000 to 5000 by -500 to 500, far wider than the positions used here, so the
    // strategy and the amount decide the result rather than the reach.
    static SkillEffectData effect(int32_t strategy, int32_t amount = 1) {
        SkillEffectData e;
        e.strategy = strategy;
        e.targetAmount = amount;
        e.damageRange = std::make_shared<MRect>(-5000, -500, 10000, 1000);
        return e;
    }
    // Gives an empty vector both for no result and for an empty list; tests that must tell them
    // apart check has_value() instead.
    static std::vector<std::string> ids(const std::optional<U::Units>& l) {
        std::vector<std::string> v;
        if (l)
            for (auto* u : *l) v.push_back(u->uuid);
        return v;
    }
};
}  // namespace

TEST_F(TargetTest, ThreatScores) {
    auto& a = at("a", 1, 0, 50, 1);
    auto& far = at("far", 2, 1500, 50, 1);
    auto& other = at("other", 2, 0, 50, 2);
    auto& away = at("away", 2, 2400, 50, 2);
    // The scores fit a straight fall with distance, 215 at 0 and -9 at 2400, which makes 75 at
    // 1500. Sharing lane 1 adds 2000 to that, hence 2075.
    EXPECT_DOUBLE_EQ(U::calculateThreat3Line(&a, &far), 2075);
    EXPECT_DOUBLE_EQ(U::calculateThreat3Line(&a, &other), 215);
    EXPECT_DOUBLE_EQ(U::calculateThreat3Line(&a, &away), -9);
    a.line = 0;
    auto& zero = at("zero", 2, 0, 50, 0);
    EXPECT_DOUBLE_EQ(U::calculateThreat3Line(&a, &zero), 215) << "no lane bonus for lane 0";
    // An exact comparison is needed: denorm_min is the smallest step above zero, so the tolerance
    // of EXPECT_DOUBLE_EQ would accept 0 as well.
    EXPECT_EQ(U::calculateThreat3Line(nullptr, &zero), std::numeric_limits<double>::denorm_min());
}

TEST_F(TargetTest, ThreatSearchTakesTheFirstBestAndKeepsAnEqualCurrentTarget) {
    auto& a = at("a", 1, 0, 50, 1);
    // Both stand 2400 away on lanes other than the attacker's, so each scores -9. A search that
    // started from a best score of 0 would pick neither.
    at("x", 2, 2400, 50, 2);
    at("y", 2, 2400, 50, 3);
    U::locateTopThreat3Line(a);
    EXPECT_EQ(a.unitHero->currThreatTargetId, "x") << "negative scores still choose, ties go to the earlier";
    at("z", 2, 2400, 50, 3);
    // Three units now tie at -9. The current target "y" is neither first nor last in the list, so
    // keeping it shows that a tie does not cause a switch.
    a.unitHero->currThreatTargetId = "y";
    U::locateTopThreat3Line(a);
    EXPECT_EQ(a.unitHero->currThreatTargetId, "y");
    // With threat 5000 on the attacker's own lane this unit would win by far; hp 0 takes it out of
    // the search.
    auto& dead = at("dead", 2, 0, 50, 1, 5000);
    dead.unitHero->hp = 0;
    U::locateTopThreat3Line(a);
    EXPECT_EQ(a.unitHero->currThreatTargetId, "y");
    // A strictly better score does replace the current target: this unit is close and earns the
    // lane bonus.
    at("hot", 2, 100, 50, 1);
    U::locateTopThreat3Line(a);
    EXPECT_EQ(a.unitHero->currThreatTargetId, "hot");
}

TEST_F(TargetTest, ThreatSearchStaysOnTheLaneWhileLanesAreFixed) {
    auto& a = at("a", 1, 0, 50, 2);
    at("near", 2, 10, 50, 1);
    // Threat -5000 outweighs the lane bonus, so "near" would win an open search. With laneFree
    // off, units on other lanes are not candidates whatever they score.
    at("lane", 2, 1000, 50, 2, -5000);
    stage.laneFree = false;
    U::locateTopThreat3Line(a);
    EXPECT_EQ(a.unitHero->currThreatTargetId, "lane");
}

TEST_F(TargetTest, RandomEnemiesAroundABeaconAlwaysListTheBeacon) {
    auto& a = at("a", 1, 0);
    auto& b = at("b", 2, 300);
    for (const char* id : {"c", "d", "e"}) at(id, 2, 400);
    // The beacon takes one of the three places and is appended last, so two of c, d and e are
    // drawn. The checks hold whichever two come up, so no draw is queued.
    auto picked = ids(U::chooseEnemyTargets(a, effect(1, 3), &b));
    ASSERT_EQ(picked.size(), 3u);
    EXPECT_EQ(picked.back(), "b");
    EXPECT_EQ(std::count(picked.begin(), picked.end(), "b"), 1);
    // With the other candidates off stage the list shrinks to the beacon instead of being padded
    // to three.
    for (const char* id : {"c", "d", "e"}) stage.units[id]->unitHero->onStage = false;
    EXPECT_EQ(ids(U::chooseEnemyTargets(a, effect(1, 3), &b)), std::vector<std::string>{"b"});
}

TEST_F(TargetTest, NearestAndFurthest) {
    auto& a = at("a", 1, 0);
    // No beacon is passed to the calls below, so the current threat target serves as one. It must
    // be set before the first call.
    a.unitHero->currThreatTargetId = "m";
    at("m", 2, 100);
    at("n", 2, 150);
    at("o", 2, 600);
    EXPECT_EQ(ids(U::chooseEnemyTargets(a, effect(8, 0), nullptr)), std::vector<std::string>{"m"}) << "at least one";
    EXPECT_EQ(ids(U::chooseEnemyTargets(a, effect(8, 2), nullptr)), (std::vector<std::string>{"m", "n"}));
    // Furthest first: o at 600, then n at 150. The beacon m gets no reserved place here, unlike in
    // the random strategy.
    EXPECT_EQ(ids(U::chooseEnemyTargets(a, effect(9, 2), nullptr)), (std::vector<std::string>{"o", "n"}));
    auto self = effect(8, 1);
    self.damageRef = SkillEffectData::DAMAGE_REFERENCE_TYPE_ATTACKER;
    EXPECT_EQ(ids(U::chooseEnemyTargets(a, self, nullptr)), std::vector<std::string>{"m"});
    a.unitHero->currThreatTargetId.clear();
    EXPECT_FALSE(U::chooseEnemyTargets(a, effect(8, 1), nullptr).has_value()) << "no beacon";
}

TEST_F(TargetTest, SortedStrategiesKeepTheSidesOrder) {
    auto& a = at("a", 1, 0);
    a.unitHero->currThreatTargetId = "p";
    auto& p = at("p", 2, 100);
    auto& q = at("q", 2, 100);
    auto& r = at("r", 2, 100);
    // p and r tie at 900 hp, so the results also show how ties break: the lowest-hp pick takes p,
    // the earlier one, while the highest-hp pick takes r, the later one.
    p.unitHero->hp = 900;
    q.unitHero->hp = 500;
    r.unitHero->hp = 900;
    q.unitHero->power = 7;
    EXPECT_EQ(ids(U::chooseEnemyTargets(a, effect(5, 2), nullptr)), (std::vector<std::string>{"q", "p"}));
    EXPECT_EQ(ids(U::chooseEnemyTargets(a, effect(6, 1), nullptr)), std::vector<std::string>{"r"});
    EXPECT_EQ(ids(U::chooseEnemyTargets(a, effect(7, 1), nullptr)), std::vector<std::string>{"q"});
    // Sorting must work on a copy. Reordering the stage's own list would change the tie-breaking
    // of later searches.
    EXPECT_EQ(stage.enemyList[0].get(), &p);
    q.unitHero->hp = 0;  // not yet died out: still a target
    EXPECT_EQ(ids(U::chooseEnemyTargets(a, effect(4), nullptr)).size(), 3u);
    // For this strategy the died-out flag removes a unit, not hp 0, whereas the threat search
    // already skips a unit at hp 0.
    q.setDieOut(true);
    EXPECT_EQ(ids(U::chooseEnemyTargets(a, effect(4), nullptr)), (std::vector<std::string>{"p", "r"}));
}

TEST_F(TargetTest, OwnSideStrategies) {
    auto& a = at("a", 1, 0);
    auto& b = at("b", 1, 500);
    auto& c = at("c", 1, 100);
    auto& dead = at("dead", 1, 50);
    dead.unitHero->hp = 0;
    b.unitHero->hp = 100;
    EXPECT_EQ(ids(U::chooseAllyTargets(a, effect(105))), std::vector<std::string>{"a"});
    EXPECT_EQ(ids(U::chooseAllyTargets(a, effect(104))), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(ids(U::chooseAllyTargets(a, effect(106, 1))), std::vector<std::string>{"b"});
    EXPECT_EQ(ids(U::chooseAllyTargets(a, effect(107, 1))), std::vector<std::string>{"b"});
    // The nearest ally is c at 100: the caster itself at 0 and the dead unit at 50 are both passed
    // over.
    EXPECT_EQ(ids(U::chooseAllyTargets(a, effect(110, 1))), std::vector<std::string>{"c"});
    EXPECT_EQ(ids(U::chooseAllyTargets(a, effect(111, 1))), std::vector<std::string>{"b"});
    // Equal, full power leaves nobody in need, so the strategy falls back to one random unit even
    // though two were asked for. The draw gives 0.4 x 4 = 1.6, cut to index 1, which is b.
    for (auto* u : {&a, &b, &c, &dead}) u->unitHero->power = 100;
    randoms({0.4});  // index 1 of 4 in the power-sorted list
    EXPECT_EQ(ids(U::chooseAllyTargets(a, effect(108, 2))), std::vector<std::string>{"b"}) << "all full: one at random";
    c.unitHero->power = 10;
    // Units at full power are left out, so the result may be shorter than the requested amount of
    // 2.
    EXPECT_EQ(ids(U::chooseAllyTargets(a, effect(109, 2))), std::vector<std::string>{"c"});
    // The capture has to exist before the call that logs. The message is matched literally, so
    // rewording it in the rules breaks this test.
    LogCapture log;
    EXPECT_FALSE(U::chooseAllyTargets(a, effect(150)).has_value());
    EXPECT_TRUE(log.has("不能识别的攻击策略: 150, 目标己方"));
}

TEST_F(TargetTest, RangesMirrorByFacingOrTargetSide) {
    auto& b = at("b", 1, 1000, 0);
    auto& left = at("left", 2, 900, 0);
    // The arguments are x, y, width and height, so this spans 50 to 200 ahead of the unit.
    // Mirrored around x = 1000 it covers 800 to 950; unmirrored it starts at 1050.
    const MRect r(50, -10, 150, 20);
    b.direction = BattleUnit::DIRECTION_LEFT;
    MRect placed = U::calculateRange(b, nullptr, r, false);
    EXPECT_DOUBLE_EQ(placed.left(), 800);
    EXPECT_DOUBLE_EQ(placed.right(), 950);
    placed = U::calculateRange(b, &left, r, true);
    EXPECT_DOUBLE_EQ(placed.left(), 800);
    b.direction = BattleUnit::DIRECTION_RIGHT;
    EXPECT_DOUBLE_EQ(U::calculateRange(b, nullptr, r, false).left(), 1050);
    LogCapture log;
    // A negative width puts the right edge, 50, below the left edge, 200. The edges are swapped
    // and a message logged, so the range again starts at 1000 + 50.
    placed = U::calculateRange(b, nullptr, MRect(200, 0, -150, 10), false);
    EXPECT_DOUBLE_EQ(placed.left(), 1050);
    EXPECT_TRUE(log.has("战斗单元的技能范围有问题，x方向上最小值大于最大值"));
}

TEST_F(TargetTest, InRangeAndWalkingNeed) {
    auto& a = at("a", 1, 0, 50);
    auto& t = at("t", 2, 200, 50);
    const MRect reach(0, -10, 160, 20);  // t's reference rectangle starts at 150
    EXPECT_TRUE(U::inRange3Line(a, &t, reach));
    EXPECT_FALSE(U::inRange3Line(a, &t, MRect(0, -10, 150, 20))) << "touching edges do not overlap";
    EXPECT_TRUE(U::needMove3Line(a, &t, MRect(0, -10, 150, 20)));
    auto design = heroDesign("h");
    // A non-combat unit may have to move although its target is in reach: a draw of 0.4 is under
    // the flee chance of 0.5.
    design->isCombatUnit = false;
    design->fleeProb = 0.5;
    randoms({0.4});
    EXPECT_TRUE(U::needMove3Line(a, &t, reach));
    randoms({0.4});
    // The last argument suppresses the flee result but not its draw. Skipping the draw would shift
    // every later random number in a scripted battle.
    EXPECT_FALSE(U::needMove3Line(a, &t, reach, false));
    EXPECT_EQ(draws, 1) << "the flee draw is taken whenever in range";
    t.unitHero->onStage = false;
    EXPECT_FALSE(U::inRange3Line(a, &t, reach));
}

TEST_F(TargetTest, SkillChoice) {
    for (const char* id : {"dflt", "sp1", "sp2", "man", "lead"}) skillDesign(id);
    SkillContainer::instance()->readSkillData("sp2")->comboPtConsumed = 3;
    SkillContainer::instance()->readSkillData("man")->powerConsumed = 50;
    SkillContainer::instance()->readSkillData("lead")->rageConsumed = 100;
    auto h = hero("h", {{P::PROP_HP_MAX, 10}, {P::PROP_POWER_MAX, 100}, {P::PROP_COMBO_PT_MAX, 9}});
    h->defaultSkill = skill("dflt");
    h->spSkillList = {skill("sp1"), skill("sp2")};
    h->manualSkillList = {skill("man")};
    h->leaderSkill = skill("lead");
    auto& u = unit("u", 1, h);
    auto& s = *u.unitHero;
    // Choosing spends nothing: the same power still pays for "man" on a second call. Each step
    // below therefore changes just the state it wants to test.
    auto choose = [&] {
        U::chooseSkill(u);
        return s.currSkill ? s.currSkill->dataId() : std::string("none");
    };
    EXPECT_EQ(choose(), "sp1");
    s.currAutoSkillIdx = 1;
    EXPECT_EQ(choose(), "dflt") << "too few combo points: no special skill this time";
    s.comboPt = 3;
    EXPECT_EQ(choose(), "sp2");
    // Manual skills outrank special ones: "sp2" is still affordable with 3 combo points, yet "man"
    // is taken.
    s.power = 50;
    EXPECT_EQ(choose(), "man");
    stage.rageAlly = 100;
    EXPECT_EQ(choose(), "man") << "a player's leader skill waits for the player";
    EXPECT_TRUE(stage.rageTurnsPassed.empty());
    stage.autoFight = true;
    EXPECT_EQ(choose(), "lead");
    EXPECT_EQ(stage.rageTurnsPassed, std::vector<std::string>{"u"});
    EXPECT_TRUE(s.currSkill->bAutoChose);
    // Power, rage and combo points still cover the other skills, so the fallback to the default
    // skill comes from the two buffs together.
    putBuff(u, buffData(303));
    putBuff(u, buffData(302));
    EXPECT_EQ(choose(), "dflt") << "silenced and unarmed";
    // Buff 303 stays on and blocks the normal attack. With power, combo points and auto fight also
    // gone no skill is left, and currSkill must end up null rather than keep its old value.
    u.unitHero->removeBuffByType(302);
    s.power = 0;
    s.comboPt = 0;
    stage.autoFight = false;
    s.currAutoSkillIdx = 1;
    EXPECT_EQ(choose(), "none") << "unarmed: no normal attack";
}

TEST_F(TargetTest, CastConditions) {
    auto& a = at("a", 1, 0);
    at("e", 2, 0);
    at("f", 2, 0);
    SkillCastCondition hpBelow;
    hpBelow.type = SkillCastCondition::TYPE_SINGLE_ALLY_HP_BELOW;
    hpBelow.param1 = 0.5;
    EXPECT_FALSE(U::verifySkillCastCondition(a, &hpBelow));
    // Exactly half of 1000 hp already meets the 0.5 threshold, so the comparison is inclusive. The
    // unit counts as its own ally here, being alone on its side.
    a.unitHero->hp = 500;
    EXPECT_TRUE(U::verifySkillCastCondition(a, &hpBelow));
    SkillCastCondition many;
    many.type = SkillCastCondition::TYPE_ENEMY_AMOUNT_ABOVE;
    // The enemy count is inclusive too: two enemies satisfy 2 but not 3.
    many.param1 = 2;
    EXPECT_TRUE(U::verifySkillCastCondition(a, &many));
    many.param1 = 3;
    EXPECT_FALSE(U::verifySkillCastCondition(a, &many));
    EXPECT_TRUE(U::verifySkillCastCondition(a, nullptr));
}

TEST_F(TargetTest, MoveRecordGoesStraightToTheStage) {
    auto& a = at("a", 1, 0);
    // The record takes its start frame from the stage at the time of sending, so the frame has to
    // be set first.
    stage.frame = 12;
    U::sendMoveMsg(a, ResultInfoMove::TYPE_START_MOVING, 4, true, 300, 40);
    ASSERT_EQ(stage.records.size(), 1u);
    auto m = std::dynamic_pointer_cast<ResultInfoMove>(stage.records[0]);
    EXPECT_EQ(m->initFrame, 12);
    EXPECT_EQ(m->aiState, 4);
    EXPECT_DOUBLE_EQ(m->destX, 300);
}
