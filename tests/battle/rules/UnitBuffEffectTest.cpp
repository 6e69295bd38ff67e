/*
 * Checks the timing rules of buffs, stoppable clocks and frame-delayed effects by putting a
 * hand-set clock, or a frame number, just before and then onto a limit. The fixture's clock starts
 * at 10'000 ms, so the absolute times below count from there. canTrigger() is more than a query: a
 * true answer can use up the trigger, so the order of the checks matters.
 */
#include <gtest/gtest.h>

#include <limits>

#include "battle/rules/DelayedEffect.h"
#include "support/BattleRulesFixture.h"
#include "support/LogCapture.h"

using namespace vt;
using namespace vt::test;

namespace {
class UnitBuffEffectTest : public BattleRulesTest {
protected:
    BattleUnit& fighter() { return unit("u" + std::to_string(units.size()), 1, hero("h", {{UnitHero::PROP_HP_MAX, 1000}})); }
    void at(int64_t ms) { clock->setProcessMs(ms); }
};
}  // namespace

TEST_F(UnitBuffEffectTest, PeriodicBuffTriggersEveryIntervalFromItsStartButNotWhileStopped) {
    auto& u = fighter();
    auto d = buffData(101, BuffEffectData::ACTIVATE_TYPE_PERIODICALLY);
    d->activeInterval = 1;
    auto b = putBuff(u, d);
    EXPECT_EQ(b->activateTimes, 1);
    struct Case { int64_t now; bool fires; };
    // The interval is 1 s from 10'000. The trigger at 11'000 is used up by the check itself, so
    // 11'500 fails and the next one falls due at 12'000, which the check at 12'100 finds.
    for (Case c : {Case{10'999, false}, Case{11'000, true}, Case{11'500, false}, Case{12'100, true}}) {
        at(c.now);
        EXPECT_EQ(b->canTrigger(), c.fires) << c.now;
    }
    b->stopCounting();
    at(20'000);
    EXPECT_FALSE(b->canTrigger());
}

TEST_F(UnitBuffEffectTest, HpBelowBuffRestsForItsCooldown) {
    auto& u = fighter();
    auto d = buffData(101, BuffEffectData::ACTIVATE_TYPE_HP_BELOW);
    d->activateHpRatio = 0.3;
    d->activateCD = 2;
    auto b = putBuff(u, d);
    EXPECT_EQ(b->activateTimes, 0);
    EXPECT_FALSE(b->canTrigger());
    u.unitHero->hp = 300;
    EXPECT_TRUE(b->canTrigger());
    // The cool-down runs from the successful check at 10'000, so 2 s later, at 12'000, the buff
    // may fire again while hp is still low.
    at(11'999);
    EXPECT_FALSE(b->canTrigger());
    at(12'000);
    EXPECT_TRUE(b->canTrigger());
}

TEST_F(UnitBuffEffectTest, InjuredBuffFollowsHpAtEveryCheck) {
    auto& u = fighter();
    auto b = putBuff(u, buffData(101, BuffEffectData::ACTIVATE_TYPE_INJURED));
    EXPECT_FALSE(b->canTrigger());
    u.unitHero->hp = 900;
    EXPECT_TRUE(b->canTrigger());
    EXPECT_FALSE(b->canTrigger()) << "hp stayed";
    u.unitHero->hp = 950;
    EXPECT_FALSE(b->canTrigger()) << "hp rose";
    u.unitHero->hp = 940;
    EXPECT_TRUE(b->canTrigger());
}

// A life of 5 s would end at 15'000. The finished stop from 11'000 to 14'000 adds 3 s, which moves
// the end to 18'000.
TEST_F(UnitBuffEffectTest, TimeOutDeductsOnlyFinishedStops) {
    auto d = buffData(3);
    d->activeTime = 5;
    auto& u = fighter();
    auto b = putBuff(u, d);
    at(11'000);
    b->stopCounting();
    at(14'000);
    b->resumeCounting();
    at(17'999);
    EXPECT_FALSE(b->expired());
    at(18'000);
    EXPECT_TRUE(b->expired());

    at(10'000);
    auto still = putBuff(u, d);
    at(11'000);
    still->stopCounting();
    at(15'000);
    EXPECT_TRUE(still->expired()) << "a running stop does not hold its life";
    EXPECT_DOUBLE_EQ(still->readUIData().endTime, 0);
}

TEST_F(UnitBuffEffectTest, ExpiryByActivationsAndOtherTypes) {
    auto& u = fighter();
    auto d = buffData(101, BuffEffectData::ACTIVATE_TYPE_PERIODICALLY);
    d->expireType = BuffEffectData::EXPIRE_TYPE_ACTIVATE_TIMES;
    d->expireTimes = 3;
    auto b = putBuff(u, d);
    // Putting the buff already counted one activation, so the first increment makes two and the
    // second reaches the limit of three.
    b->activateTimes += 1;
    EXPECT_FALSE(b->expired());
    b->activateTimes += 1;
    EXPECT_TRUE(b->expired());
    auto other = buffData(3);
    other->expireType = 7;
    EXPECT_TRUE(putBuff(u, other)->expired());
}

TEST_F(UnitBuffEffectTest, SerialIdsWrapToZero) {
    UnitBuffEffect::resetUuidForTests(std::numeric_limits<int32_t>::max());
    EXPECT_EQ(UnitBuffEffect::nextUuid(), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(UnitBuffEffect::nextUuid(), 0);
    EXPECT_EQ(UnitBuffEffect::nextUuid(), 1);
}

TEST_F(UnitBuffEffectTest, StoppingTwiceOrResumingARunningClockOnlyLogs) {
    LogCapture log;
    StoppableEntity e;
    e.resumeCounting();
    EXPECT_TRUE(log.has("逻辑计时中，为什么要resumeCounting()？"));
    e.stopCounting();
    // The second stop must not restart the pause: counted from the first stop at 10'000 it lasts
    // 500 ms, counted from here it would last 0.
    at(10'500);
    e.stopCounting();
    EXPECT_TRUE(log.has("已经停止逻辑计时了，为什么反复调用stopCounting()？"));
    e.resumeCounting();
    EXPECT_EQ(e.stopTotalTime, 500);
}

TEST_F(UnitBuffEffectTest, PendingEffectSkipsTheFramesOfFinishedStops) {
    // Due at frame 110 without a stop; the 26 frames from 104 to 130 move that to 136.
    DelayedEffect counting(100, 10);
    counting.stopCounting(104);
    counting.resumeCounting(130);
    EXPECT_FALSE(counting.checkTimeOut(135));
    EXPECT_TRUE(counting.checkTimeOut(136));
    DelayedEffect frozen(100, 10);
    frozen.stopCounting(104);
    frozen.resumeCounting(104);  // the stage's counter stood still
    EXPECT_FALSE(frozen.checkTimeOut(109));
    EXPECT_TRUE(frozen.checkTimeOut(110));
}
