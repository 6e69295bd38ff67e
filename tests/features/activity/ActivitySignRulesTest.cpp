// The sign-in calendar's rules: the next accumulated reward from the design's grades and the server's counts,
// and the screen's cell state of each server day state.
#include <gtest/gtest.h>

#include "core/data/DesignInstance.h"
#include "features/activity/ActivitySignModule.h"
#include "features/activity/OperatingActivityContainer.h"
#include "model/user/UserOperatingActivity.h"
#include "support/FixedReward.h"

using namespace vt;

namespace {

RewardDataPtr money(int32_t amount) { return test::fixedReward(100, "", amount); }

OperatingActivityContainer calendar(std::vector<int32_t> grades, int32_t cycle) {
    OperatingActivityContainer t;
    t.signData = std::make_shared<ActivitySignData>();
    for (int32_t g : grades) {
        auto a = std::make_shared<ActivityAccumulateRewards>();
        a->accumulateNumber = g;
        a->rewards = {money(g * 100)};
        t.signData->accumulateRewards.push_back(a);
    }
    t.signData->cycleAccumulateCount = cycle;
    t.signData->cycleRewards = {money(1)};
    return t;
}

}  // namespace

TEST(SignRules, TheNextAccumulatedRewardFollowsTheClaimedCount) {
    const auto t = calendar({3, 5, 7}, 10);
    struct Case {
        int32_t signCount, claimed, total, reward;
    } cases[] = {
        {0, 0, 3, 300},     // the first grade
        {4, 3, 8, 500},     // an exact match moves to the next grade
        {9, 8, 15, 700},
        {5, 4, 8, 500},     // between grades: the grade whose running sum is above
        {15, 15, 25, 1},    // every grade claimed: the cycle, from the claimed count
        {40, 25, 35, 1},    // far past the cycle: still the claimed count plus the cycle
    };
    for (const auto& c : cases) {
        UserSignInfo info;
        info.signCount = c.signCount;
        info.accumulateGetRewardsCount = c.claimed;
        const auto next = ActivitySignModule::getAccumulateInfo(info, t);
        EXPECT_EQ(next.current, c.signCount) << c.claimed;
        EXPECT_EQ(next.total, c.total) << c.claimed;
        ASSERT_EQ(next.rewardDatas.size(), 1u) << c.claimed;
        EXPECT_EQ(next.rewardDatas[0]->amountMax, c.reward) << c.claimed;
    }
    UserSignInfo info;
    info.accumulateGetRewardsCount = 2;
    EXPECT_EQ(ActivitySignModule::getAccumulateInfo(info, calendar({}, 10)).total, 12) << "no grades: the cycle at once";
}

TEST(SignRules, ServerDayStatesBecomeCellStates) {
    const std::pair<int32_t, int32_t> cases[] = {{0, SignBonusUiData::NOT_SING},        {1, SignBonusUiData::CAN_SING},
                                                 {2, SignBonusUiData::SIGNED},          {3, SignBonusUiData::SIGN_OVERDUE},
                                                 {4, SignBonusUiData::VIP_DOUBLE_SIGN}, {9, SignBonusUiData::NOT_SING}};
    for (auto [server, cell] : cases) EXPECT_EQ(ActivitySignModule::cellState(server), cell) << server;
}
