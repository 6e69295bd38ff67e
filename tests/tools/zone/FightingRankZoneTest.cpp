// The fighting-power ranking activity on the zone server: the leading players across accounts with places
// counted from 1, a threshold granted once when reached, the refusals of an unknown, an unreached and a claimed
// threshold, and the end of the schedule refusing every request with the code that sends rewards by mail.
#include "support/ZoneFixture.h"

#include <limits>

#include "features/activity/FightingRankMessages.h"
#include "features/activity/OperatingActivityContainer.h"
#include "support/ActivitySchedules.h"

using namespace vt;
using namespace vt::test;

namespace {

// One day in the milliseconds of the device clock, held in 64 bits so that its multiples can be
// added to a clock reading.
constexpr int64_t DAY = 86'400'000;
// The largest int32_t, so a tier that asks for it stays unreached by a new player while still
// being listed in the table.
constexpr int32_t OUT_OF_REACH = std::numeric_limits<int32_t>::max();

// Builds a mail with one reward of type 200, which the threshold test sees arrive as cash. Equal
// minimum and maximum leave no spread in the amount, so a test can expect exactly 7. The
// attachment list is optional and has to be created before the push.
std::shared_ptr<BonusMailData> cashMail(int32_t amount) {
    auto r = std::make_shared<RewardData>();
    r->type = 200;
    r->amountMin = r->amountMax = amount;
    auto m = std::make_shared<BonusMailData>();
    m->attachments.emplace();
    m->attachments->push_back(r);
    return m;
}

class FightingRankZoneTest : public ZoneFixture {
protected:
    // The message classes and the class aliases are registered before the table is written and the
    // server restarted on it. The clock is read after the base SetUp, so the schedule begins at
    // the present moment of the test.
    void SetUp() override {
        ZoneFixture::SetUp();
        registerOperatingActivityMessageClasses();
        registerFightingRankMessageClasses();
        OperatingActivityContainer::registerClassAliases();
        const int64_t now = clock->deviceMs();
        auto t = std::make_shared<OperatingActivityContainer>();
        t->configure["c_rank"] = activitySchedule("c_rank", "rank", -1, now, 2 * DAY);  // of no listed type
        auto design = std::make_shared<ActivityBattleRankData>();
        design->id = "rank";
        // A new player meets the tier of 0 without doing anything and cannot meet the other, so
        // one table gives both a grant and a refusal.
        for (int32_t need : {0, OUT_OF_REACH}) {
            auto tier = std::make_shared<ActivityStandardFightingPower>();
            tier->needFightingPower = need;
            tier->rewardsMail = cashMail(7);
            design->standardFightingPowerRewards.push_back(tier);
        }
        // The design is filed under "rank", the same name that the schedule was given above; the
        // two must stay equal.
        t->battleRankDataMap.emplace();
        (*t->battleRankDataMap)["rank"] = design;
        writeTable("OperatingActivityContainer", t);
        restartWith({"OperatingActivityContainer"});
    }
    std::shared_ptr<SActivityStandardFightingRefreshResponse> refresh(ZoneClient& cl) {
        return ask<SActivityStandardFightingRefreshResponse>(cl, std::make_shared<CActivityRefreshRequest>(CActivityRefreshRequest::TYPE_FIGHTING_RANK),
                                                             SActivityStandardFightingRefreshResponse::MSG_NUM);
    }
    std::shared_ptr<CActivityStandardFightingGetRewardsRequest> claim(int32_t need) {
        auto m = std::make_shared<CActivityStandardFightingGetRewardsRequest>();
        m->StandardFighting = need;
        return m;
    }
    // Expects a refusal and returns its code. If no error message comes, the result is -1 and the
    // comparison fails without dereferencing null.
    int32_t refusedWith(ZoneClient& cl, const NetMessagePtr& m) {
        auto e = ask<SActivityErrorResponse>(cl, m, SActivityErrorResponse::MSG_NUM);
        return e ? e->code : -1;
    }
};

}  // namespace

TEST_F(FightingRankZoneTest, TheLeadersComeFromEveryAccountWithPlacesFromOne) {
    ZoneClient& a = newPlayer("p1", "勇者甲");
    // The fixture's player is replaced by the next newPlayer call, so the first record is kept
    // here for the comparison at the end.
    auto ua = player;
    ZoneClient& b = newPlayer("p2", "勇者乙");
    ASSERT_TRUE(refresh(a));
    ASSERT_TRUE(refresh(b));
    // The lists read what is committed: a player's power joins them with his first request.
    auto r = refresh(b);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->configureId, "c_rank");
    ASSERT_EQ(r->topFightingList.size(), 2u) << "both players, whoever asked first";
    EXPECT_EQ(r->topFightingList[0]->ranking, 1);
    EXPECT_EQ(r->topFightingList[1]->ranking, 2);
    ASSERT_TRUE(r->ownRankInfo);
    EXPECT_EQ(r->ownRankInfo->userId, player->id);
    // Both players are new, so the test does not fix which of them leads; it checks just that the
    // own place is counted from 1.
    EXPECT_GE(r->ownRankInfo->ranking, 1);
    EXPECT_NE(r->topFightingList[0]->userId, r->topFightingList[1]->userId);
    EXPECT_TRUE(r->topFightingList[0]->userId == ua->id || r->topFightingList[1]->userId == ua->id);
}

TEST_F(FightingRankZoneTest, AThresholdIsGrantedOnceWhenReachedAndRefusedOtherwise) {
    ZoneClient& a = newPlayer("p1", "勇者甲");
    const int32_t cashBefore = player->cash;
    auto got = ask<SActivityStandardFightingGetRewardsResponse>(a, claim(0), SActivityStandardFightingGetRewardsResponse::MSG_NUM);
    ASSERT_TRUE(got);
    EXPECT_EQ(got->fightingPowerGetRewards, std::vector<int32_t>{0});
    ASSERT_EQ(got->rewards.size(), 1u);
    EXPECT_EQ(player->cash, cashBefore + 7);
    struct Case {
        int32_t need, code;
    };
    // The order matters: tier 0 was claimed just above, so a repeat is refused as already taken.
    // 12345 lies between the two listed tiers and matches neither.
    const Case cases[] = {{0, SActivityErrorResponse::FIGHTING_ALREADY},
                          {OUT_OF_REACH, SActivityErrorResponse::FIGHTING_STANDARD_NO_ENOUGH},
                          {12345, SActivityErrorResponse::FIGHTING_STANDARD_NO}};
    for (const auto& c : cases) EXPECT_EQ(refusedWith(a, claim(c.need)), c.code) << c.need;
    EXPECT_EQ(player->cash, cashBefore + 7) << "refusals grant nothing";
}

TEST_F(FightingRankZoneTest, AfterTheEndEveryRequestIsRefusedWithTheMailCode) {
    ZoneClient& a = newPlayer("p1", "勇者甲");
    // The schedule was set up with two days, so three days on it is over.
    clock->advance(3 * DAY);
    EXPECT_EQ(refusedWith(a, std::make_shared<CActivityRefreshRequest>(CActivityRefreshRequest::TYPE_FIGHTING_RANK)),
              SActivityErrorResponse::OPERATING_GETFIGHTINGPOWER_OVERDUE);
    // A new player could claim tier 0 while the activity runs, so this refusal can come from the
    // end of the schedule alone.
    EXPECT_EQ(refusedWith(a, claim(0)), SActivityErrorResponse::OPERATING_GETFIGHTINGPOWER_OVERDUE);
}
