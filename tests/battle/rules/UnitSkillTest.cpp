/*
 * Checks the skill record's cool-down, scaled range and longest activation delay, and the
 * container that holds a cast's pending effects. UnitSkill takes its figures from the registered
 * design, so skillDesign() is set up before the record is built.
 */
#include <gtest/gtest.h>

#include "battle/rules/DelayedAttSkill.h"
#include "battle/rules/UnitSkill.h"
#include "support/BattleRulesFixture.h"
#include "support/LogCapture.h"

using namespace vt;
using namespace vt::test;

namespace {
class UnitSkillTest : public BattleRulesTest {};
}  // namespace

TEST_F(UnitSkillTest, CooldownRunsUpToAndIncludingItsEnd) {
    skillDesign("s")->attackCD = 2;
    UnitSkill s(skill("s"), 1);
    EXPECT_FALSE(s.isCDing());
    clock->setProcessMs(5000);
    s.lastCastTime = 5000;
    // A cast at 5000 with a cool-down of 2 s still blocks at 7000 itself and is free from 7001.
    for (auto [now, cd] : std::vector<std::pair<int64_t, bool>>{{5000, true}, {7000, true}, {7001, false}}) {
        clock->setProcessMs(now);
        EXPECT_EQ(s.isCDing(), cd) << now;
    }
}

TEST_F(UnitSkillTest, CooldownHoldsBeyondTwentyFiveDaysOfUptime) {
    skillDesign("s")->attackCD = 2;
    UnitSkill s(skill("s"), 1);
    // Thirty days are 2'592'000'000 ms, beyond the 32-bit maximum of 2'147'483'647. The LL suffix
    // keeps the product itself from overflowing.
    const int64_t late = 30LL * 24 * 3600 * 1000;
    clock->setProcessMs(late);
    s.lastCastTime = late;
    clock->setProcessMs(late + 1500);
    EXPECT_TRUE(s.isCDing());
    clock->setProcessMs(late + 2001);
    EXPECT_FALSE(s.isCDing());
}

TEST_F(UnitSkillTest, RangeScalesHorizontallyAndActiveFrameIsTheLargest) {
    auto d = skillDesign("s");
    d->rangeRect = std::make_shared<MRect>(-10, -20, 100, 40);
    // The largest value stands in the middle, so taking the first or the last effect would fail.
    for (int32_t f : {3, 12, 7}) {
        auto e = std::make_shared<SkillEffectData>();
        e->frameActive = f;
        d->effectList->push_back(e);
    }
    UnitSkill s(skill("s"), 1.5);
    const MRect& r = s.skillRangeRect();
    EXPECT_DOUBLE_EQ(r.x, -15);
    EXPECT_DOUBLE_EQ(r.width, 150);
    EXPECT_DOUBLE_EQ(r.y, -20);
    EXPECT_DOUBLE_EQ(r.height, 40);
    EXPECT_EQ(s.readMaxActivateFrame(), 12);
    LogCapture log;
    UnitSkill none(skill("missing"), 1);
    EXPECT_EQ(none.readMaxActivateFrame(), 0);
}

TEST_F(UnitSkillTest, PendingSkillFindsAndSortsEffectsByIndex) {
    DelayedAttSkill k;
    EXPECT_EQ(k.readEffect(0), nullptr);
    // Added out of order, with the delay equal to the index, so the delay shows which effect a
    // lookup returned.
    for (int32_t i : {2, 0, 1}) {
        auto e = std::make_shared<DelayedAttEffect>(0, i);
        e->effIdx = i;
        k.addEffect(e);
    }
    k.sortEffList();
    EXPECT_EQ((*k.effList)[0]->effIdx, 0);
    EXPECT_EQ((*k.effList)[2]->effIdx, 2);
    EXPECT_EQ(k.readEffect(1)->delayFrame, 1);
    DelayedAttEffect e(0, 0);
    EXPECT_FALSE(e.effTargetIDs().has_value());
}
