// The operating activities on the stored player: the hub lists what its schedules (the notices' too) open now on
// this zone, every claim is granted once and refused with its code when the activity has closed or the claim was
// made, and the seven-day login counts server days from the player's creation, a missed day expiring.
#include "support/ZoneFixture.h"

#include "features/activity/OperatingActivityContainer.h"
#include "features/activity/OperatingActivityMessages.h"
#include "model/tables/NoticeContainer.h"
#include "support/ActivitySchedules.h"
#include "support/FixedReward.h"

using namespace vt;
using namespace vt::test;

namespace {

// Milliseconds, kept in 64 bits because the fund's 30 days come to 2,592,000,000, more than an
// int32_t holds.
constexpr int64_t HOUR = 3'600'000, DAY = 24 * HOUR;

RewardDataPtr cash(int32_t amount) { return test::fixedReward(200, "", amount); }

// The activity tables that use this reward class give a range of amounts; equal ends make the
// grant exact, so a test can check the balance to the unit.
ActivityRewardDataPtr activityCash(int32_t amount) {
    auto r = std::make_shared<ActivityRewardData>();
    r->type = 200;
    r->amountMin = r->amountMax = amount;
    return r;
}

// SetUp writes one table with an example of each activity, and the tests move the clock to open,
// expire or end them. Claims go through the client `c`, while `u` is the stored player on whom the
// grants are checked.
class OperatingActivityZoneTest : public ZoneFixture {
protected:
    void SetUp() override {
        ZoneFixture::SetUp();
        registerOperatingActivityMessageClasses();
        OperatingActivityContainer::registerClassAliases();
        const int64_t now = clock->deviceMs();
        auto t = std::make_shared<OperatingActivityContainer>();
        // The last duration is the end counted from now, so 2 * DAY is open for two days and -HOUR
        // ended an hour ago. The optional list names the zones, and zone_202 is not the one under
        // test.
        t->configure["c_top"] = activitySchedule("c_top", "a_top", 3, now, 2 * DAY);
        t->configure["c_spend"] = activitySchedule("c_spend", "a_spend", 4, now, 2 * DAY);
        t->configure["c_fund"] = activitySchedule("c_fund", "fund", 12, now, 30 * DAY);
        t->configure["c_other_zone"] = activitySchedule("c_other_zone", "a_top", 3, now, 2 * DAY, {"zone_202"});
        t->configure["c_ended"] = activitySchedule("c_ended", "a_top", 3, now, -HOUR);
        auto spend = std::make_shared<ActivityAccumulateData>();
        spend->id = "a_spend";
        // Two grades, at 100 and 300, pay a tenth of their number: 10 and 30 cash. The different
        // amounts show which grade was granted.
        for (int32_t g : {100, 300}) {
            auto grade = std::make_shared<ActivityAccumulateRewards>();
            grade->accumulateNumber = g;
            grade->rewards = {cash(g / 10)};
            spend->accumulateRewards[std::to_string(g)] = grade;
        }
        t->accumulateConsumeData.emplace();
        (*t->accumulateConsumeData)["a_spend"] = spend;
        // The top-up record is a copy of the spending one, not the same pointer; otherwise setting
        // its id to "a_top" would rename a_spend too.
        t->accumulateTopUpData.emplace();
        (*t->accumulateTopUpData)["a_top"] = std::make_shared<ActivityAccumulateData>(*spend);
        (*t->accumulateTopUpData)["a_top"]->id = "a_top";
        t->fundData = std::make_shared<ActivityFundData>();
        t->fundData->id = "fund";
        t->fundData->cashPrice = 500;
        auto row = std::make_shared<ActivityFundRewards>();
        // The row is asked for by level 1 and opens on day 2, which lets a test meet it both too
        // early and in time.
        row->level = 1;
        row->day = 2;
        row->rewardDatas = {cash(1000)};
        t->fundData->fundRewards["1"] = row;
        t->sevenDayLoginData = std::make_shared<ActivitySevenDayLoginData>();
        t->sevenDayLoginData->id = "seven";
        // Days are numbered from 0 and pay 10 to 70 cash, so the amount granted tells the day:
        // index 2, the third day, pays 30.
        for (int32_t d = 0; d < 7; ++d) t->sevenDayLoginData->rewards[d] = {activityCash(10 * (d + 1))};
        t->firstTopUpData = std::make_shared<ActivityFirstTopUpData>();
        t->firstTopUpData->id = "first";
        t->firstTopUpData->rewards = {activityCash(88)};
        t->signData = std::make_shared<ActivitySignData>();
        t->signData->id = "sign";
        // The calendar's extra reward: two sign-ins earn 7 cash, claimed separately from the daily
        // rewards.
        auto g = std::make_shared<ActivityAccumulateRewards>();
        g->accumulateNumber = 2;
        g->rewards = {cash(7)};
        t->signData->accumulateRewards = {g};
        t->signData->cycleAccumulateCount = 5;
        auto lib = std::make_shared<ActivityRewardLibrary>();
        lib->id = "lib_a";
        // 31 entries give the longest month a reward for its last day. Index d pays d + 1 cash, so
        // index 14, the 15th, pays 15.
        for (int32_t d = 0; d < 31; ++d) lib->activityRewards.push_back(activityCash(d + 1));
        t->mapDesignData = DesignDataMap{{"lib_a", lib}};
        writeTable("OperatingActivityContainer", t);
        // Notices keep their schedules in the announcement table.
        NoticeContainer::registerClassAliases();
        auto notices = std::make_shared<NoticeContainer>();
        notices->mapDesignData.emplace();
        // One notice is open for two days and one ended an hour ago, so the hub has to judge
        // notices by their schedules as it does activities.
        for (const auto& [id, end] : {std::pair{"n_open", 2 * DAY}, std::pair{"n_ended", -HOUR}}) {
            auto n = std::make_shared<NoticeData>();
            n->id = id;
            n->type = 9;
            // The field is an untyped AMF value, so the schedule is cast to the base class it can
            // carry.
            n->configure = amf::Value(std::static_pointer_cast<amf::Typed>(activitySchedule(id, id, 9, now, end)));
            (*notices->mapDesignData)[id] = n;
        }
        writeTable("NoticeContainer", notices);
        restartWith({"OperatingActivityContainer", "NoticeContainer"});
        c = &newPlayer("p1", "勇者abc");
        u = player;
        ASSERT_TRUE(u);
    }
    // R supplies both the class and the message number of the awaited reply, so a test names only
    // the answer it expects.
    template <class R>
    std::shared_ptr<R> claim(const NetMessagePtr& m) {
        return ask<R>(*c, m, R::MSG_NUM);
    }
    // Gives the code of the refusal, or -1 if none came, so a claim that was granted by mistake
    // fails the comparison and no null is read.
    int32_t refusedWith(const NetMessagePtr& m) {
        auto e = ask<SActivityErrorResponse>(*c, m, SActivityErrorResponse::MSG_NUM);
        return e ? e->code : -1;
    }
    // The type goes along with the id instead of being derived from it, which lets a test send a
    // pair that does not match.
    std::shared_ptr<CActivityAccumulateGetRewardsRequest> grade(const std::string& id, int32_t type, int32_t g) {
        auto m = std::make_shared<CActivityAccumulateGetRewardsRequest>();
        m->activityId = id;
        m->type = type;
        m->grade = g;
        return m;
    }
    std::shared_ptr<SActivitySevenDayRefreshResponse> sevenDay() {
        return ask<SActivitySevenDayRefreshResponse>(
            *c, std::make_shared<CActivityRefreshRequest>(CActivityRefreshRequest::TYPE_SEVEN_DAY),
            SActivitySevenDayRefreshResponse::MSG_NUM);
    }
    ZoneClient* c = nullptr;
    DUserInfoPtr u;
};

}  // namespace

TEST_F(OperatingActivityZoneTest, TheHubListsWhatIsOpenOnThisZoneNow) {
    auto a = ask<SActivityRefreshAllResponse>(*c, std::make_shared<CActivityRefreshRequest>(0),
                                              SActivityRefreshAllResponse::MSG_NUM);
    ASSERT_TRUE(a);
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments. The expected list is in order of id, with activities and notices together.
    EXPECT_EQ(a->activityList, (std::vector<std::string>{"c_fund", "c_spend", "c_top", "n_open"}))
        << "another zone's and an ended activity are left out; an open notice is listed";
    EXPECT_EQ(a->topUpCash, 0) << "nothing topped up";
    // Three days pass the two-day schedules, while the fund's 30 days still run.
    clock->advance(3 * DAY);
    a = ask<SActivityRefreshAllResponse>(*c, std::make_shared<CActivityRefreshRequest>(0),
                                         SActivityRefreshAllResponse::MSG_NUM);
    EXPECT_EQ(a->activityList, (std::vector<std::string>{"c_fund"})) << "the grade activities and the notice have ended";
}

TEST_F(OperatingActivityZoneTest, ASpendingGradeIsGrantedOnceWhenReached) {
    u->cash = 1000;
    EXPECT_EQ(refusedWith(grade("c_spend", 4, 100)), SActivityErrorResponse::OPERATING_CONDITION_NOMATCH)
        << "nothing spent yet";
    // The fund's price is cash spent during the spending activity.
    ASSERT_TRUE(claim<SActivityFundBuyResponse>(std::make_shared<CActivityFundBuyRequest>()));
    // 1000 - 500 leaves 500, and the same 500 counts as spent, which is enough for both the 100
    // and the 300 grade.
    EXPECT_EQ(u->cash, 500);
    auto hub = ask<SActivityRefreshAllResponse>(*c, std::make_shared<CActivityRefreshRequest>(0),
                                                SActivityRefreshAllResponse::MSG_NUM);
    EXPECT_EQ(hub->consumeCash, 500);
    // The higher grade is claimed while the lower one stays open, so grades need no order. It pays
    // 300 / 10 = 30, hence 530.
    auto got = claim<SActivityAccumulateGetRewardsResponse>(grade("c_spend", 4, 300));
    ASSERT_TRUE(got);
    EXPECT_EQ(got->accumulateGetRewards, (ClaimedGrades{{"c_spend", {300}}}));
    EXPECT_EQ(u->cash, 530);
    // These claims fail for one reason apiece, and the code has to name it. The last one sends the
    // top-up type for a spending activity, so its id is not found among the top-ups.
    struct Case {
        const char* what;
        std::shared_ptr<CActivityAccumulateGetRewardsRequest> m;
        int32_t code;
    } cases[] = {
        {"claimed already", grade("c_spend", 4, 300), SActivityErrorResponse::OPERATING_ALREADY_RECEIVED},
        {"no such grade", grade("c_spend", 4, 200), SActivityErrorResponse::DATA_NOT_EXIST},
        {"another zone", grade("c_other_zone", 3, 100), SActivityErrorResponse::TOPUP_NO_SERVICE},
        {"ended", grade("c_ended", 3, 100), SActivityErrorResponse::OPERATING_GETACCUMULATEREWARDS_OVERDUE},
        {"kind differs from the request", grade("c_spend", 3, 100), SActivityErrorResponse::DATA_NOT_EXIST},
    };
    for (const auto& k : cases) EXPECT_EQ(refusedWith(k.m), k.code) << k.what;
    EXPECT_EQ(u->cash, 530) << "refusals grant nothing";
    clock->advance(3 * DAY);
    // Grade 100 was reached and never claimed, so only the closing of the activity can refuse it
    // here.
    EXPECT_EQ(refusedWith(grade("c_spend", 4, 100)), SActivityErrorResponse::OPERATING_GETACCUMULATEREWARDS_OVERDUE)
        << "the activity closed";
}

TEST_F(OperatingActivityZoneTest, TheFundIsBoughtOnceAndItsRowsWaitForTheirDay) {
    auto row = [] {
        auto m = std::make_shared<CActivityFundRewardsRequest>();
        m->level = 1;
        return m;
    };
    // Without a purchase the claim is refused for that reason, not for the day, so the purchase is
    // checked first.
    EXPECT_EQ(refusedWith(row()), SActivityErrorResponse::OPERATING_FUND_NOT_BUY);
    // One short of the price of 500 is refused and leaves the cash alone; the exact price below is
    // accepted.
    u->cash = 499;
    EXPECT_EQ(refusedWith(std::make_shared<CActivityFundBuyRequest>()), SActivityErrorResponse::OPERATING_FUND_CASH_NOT_ENOUGH);
    EXPECT_EQ(u->cash, 499);
    u->cash = 500;
    auto bought = claim<SActivityFundBuyResponse>(std::make_shared<CActivityFundBuyRequest>());
    ASSERT_TRUE(bought);
    EXPECT_EQ(bought->fundStarTime, static_cast<double>(clock->deviceMs()));
    EXPECT_EQ(u->cash, 0) << "exactly the price";
    EXPECT_EQ(refusedWith(std::make_shared<CActivityFundBuyRequest>()), SActivityErrorResponse::OPERATING_FUND_BUY_ALREADY);
    // Day 2 opens a full 24 hours after the purchase: one millisecond less is refused, and the
    // next millisecond is in time.
    clock->advance(DAY - 1);
    EXPECT_EQ(refusedWith(row()), SActivityErrorResponse::OPERATING_FUNDDAY_NOT_ENOUGH) << "still day 1";
    clock->advance(1);
    auto got = claim<SActivityFundRewardsResponse>(row());
    ASSERT_TRUE(got);
    EXPECT_EQ(u->cash, 1000);
    EXPECT_EQ(refusedWith(row()), SActivityErrorResponse::OPERATING_ALREADY_RECEIVED);
    EXPECT_EQ(u->cash, 1000);
}

TEST_F(OperatingActivityZoneTest, TheFirstTopUpGiftWaitsForATopUpAndIsGrantedOnce) {
    auto ask1 = [] { return std::make_shared<CActivityFirstTopUpGetRewardsRequest>(); };
    EXPECT_EQ(refusedWith(ask1()), SActivityErrorResponse::FIRST_CANNOT_GET);
    // No top-up is made here; the state it would leave is written on the stored record, which is
    // created only if the player has none, so that existing progress is kept.
    if (!u->operatingActivity) u->operatingActivity = std::make_shared<DUserOperatingActivity>();
    u->operatingActivity->firstTopUpState = ActivityFirstTopUpData::CAN_GET;
    const int32_t before = u->cash;
    ASSERT_TRUE(claim<SActivityFirstTopUpGetRewardsResponse>(ask1()));
    EXPECT_EQ(u->cash, before + 88);
    EXPECT_EQ(u->operatingActivity->firstTopUpState, ActivityFirstTopUpData::ALREADY_GET);
    EXPECT_EQ(refusedWith(ask1()), SActivityErrorResponse::FIRST_ALREADY);
    EXPECT_EQ(u->cash, before + 88);
}

TEST_F(OperatingActivityZoneTest, SevenDayLoginCountsServerDaysAndAMissedDayExpires) {
    auto states = sevenDay();
    ASSERT_TRUE(states);
    EXPECT_EQ(states->currentCount, 0);
    // In these lists 0 is a day still to come, 1 claimable, 2 claimed and 3 expired. The index is
    // the day counted from 0, as in currentCount.
    EXPECT_EQ(states->getRewardsStates, (std::vector<int32_t>{1, 0, 0, 0, 0, 0, 0}));
    const int32_t before = u->cash;
    auto got = claim<SActivitySevenDayGetRewardsResponse>(std::make_shared<CActivitySevenDayGetRewardsRequest>());
    ASSERT_TRUE(got);
    EXPECT_EQ(got->currentCount, 0);
    EXPECT_EQ(u->cash, before + 10);
    EXPECT_EQ(refusedWith(std::make_shared<CActivitySevenDayGetRewardsRequest>()), SActivityErrorResponse::SEVENDAY_ALREADY);
    // Day 2 is missed; on day 3 it has expired and day 3 is claimable.
    clock->advance(2 * DAY);
    states = sevenDay();
    EXPECT_EQ(states->currentCount, 2);
    EXPECT_EQ(states->getRewardsStates, (std::vector<int32_t>{2, 3, 1, 0, 0, 0, 0}));
    got = claim<SActivitySevenDayGetRewardsResponse>(std::make_shared<CActivitySevenDayGetRewardsRequest>());
    EXPECT_EQ(got->currentCount, 2);
    // Only the days claimed are paid: 10 for the first and 30 for the third, with nothing for the
    // missed 20.
    EXPECT_EQ(u->cash, before + 10 + 30);
    // Past the seventh day the bonus is over: every unclaimed day is expired and a claim is refused.
    clock->advance(5 * DAY);
    // 2 + 5 = 7 days have passed, one beyond the last index 6. The two claimed days keep their 2,
    // and the other five turn to 3.
    states = sevenDay();
    EXPECT_EQ(states->getRewardsStates, (std::vector<int32_t>{2, 3, 2, 3, 3, 3, 3}));
    EXPECT_TRUE(u->operatingActivity->sevenDayLoginInfo->isoverDue);
    EXPECT_EQ(refusedWith(std::make_shared<CActivitySevenDayGetRewardsRequest>()), SActivityErrorResponse::SEVENDAY_OVERDUE);
}

TEST_F(OperatingActivityZoneTest, TheCalendarSignsTodayOnceAndAMissedDayExpires) {
    auto refresh = [&] {
        return ask<SActivitySignRefreshResponse>(*c, std::make_shared<CActivityRefreshRequest>(CActivityRefreshRequest::TYPE_SIGN),
                                                 SActivitySignRefreshResponse::MSG_NUM);
    };
    // One message serves two claims: a single sign takes the reward of `day`, and with `single`
    // false it asks for the reward of the sign-ins added up, where these tests send day 0.
    auto sign = [](int32_t day, bool single = true) {
        auto m = std::make_shared<CActivitySignGetRewardsRequest>();
        m->isSingleSign = single;
        m->currentCount = day;
        return m;
    };
    // The counter is static because the listener is a plain function pointer and cannot capture.
    // It is set back to 0 since a static keeps its value when the test is repeated in one process.
    static int signIns = 0;
    signIns = 0;
    auto& listeners = zone::signInListeners();
    listeners.push_back(+[](zone::ZoneRequest&, DUserInfo&) { ++signIns; });
    // The listener list outlives the test, so the entry is removed by a destructor, which also
    // runs when a failed ASSERT returns early. It drops the last entry, so nothing may be added
    // after ours in the meantime.
    struct Drop {
        ~Drop() { zone::signInListeners().pop_back(); }
    } drop;
    auto cal = refresh();
    ASSERT_TRUE(cal);
    // The calendar counts days of the month from 0 by local time: on the 15th, `today` is 14.
    const auto today = runtime::Calendar::local(clock->deviceMs()).day - 1;
    EXPECT_EQ(cal->currentCount, today);
    EXPECT_EQ(cal->signLibraryID, std::optional<std::string>("lib_a"));
    EXPECT_EQ(cal->getRewardsStates.at(static_cast<size_t>(today)), UserOperatingActivity::CAN_RECEIVE);
    const int32_t before = u->cash;
    auto got = claim<SActivitySignGetRewardsResponse>(sign(today));
    ASSERT_TRUE(got);
    EXPECT_EQ(got->signCount, 1);
    EXPECT_EQ(signIns, 1) << "the sign-in's listeners ran";
    // Index `today` of the library pays today + 1 cash, so on the 15th the balance grows by 15.
    EXPECT_EQ(u->cash, before + today + 1) << "the library's reward of the day";
    EXPECT_EQ(refusedWith(sign(today)), SActivityErrorResponse::OPERATING_ALREADY_RECEIVED);
    EXPECT_EQ(refusedWith(sign(today + 1)), SActivityErrorResponse::OPERATING_CONDITION_NOMATCH) << "tomorrow";
    EXPECT_EQ(refusedWith(sign(0, false)), SActivityErrorResponse::SIGN_REWARDS_NO_ACCUMULATE) << "1 of 2";
    clock->advance(2 * DAY);
    cal = refresh();
    // The indexes below count on from `today`, which holds only within one month; after a change
    // of month they would point at the wrong days, so the test stops here instead.
    ASSERT_EQ(cal->currentCount, today + 2) << "the fixture's clock stands mid-month";
    {
        EXPECT_EQ(cal->getRewardsStates.at(static_cast<size_t>(today + 1)), UserOperatingActivity::OVERDUE);
        EXPECT_EQ(refusedWith(sign(today + 1)), SActivityErrorResponse::SIGN_GETSIGNREWARDS_OVERDUE);
        // The second sign-in, with a missed day between, brings the sum to 2. The sum therefore
        // counts days signed, not days in a row.
        ASSERT_TRUE(claim<SActivitySignGetRewardsResponse>(sign(today + 2)));
        auto acc = claim<SActivitySignGetRewardsResponse>(sign(0, false));
        ASSERT_TRUE(acc) << "two sign-ins reach the first grade";
        EXPECT_EQ(acc->accumulateGetRewardsCount, 2);
        // The grade at 2 is taken and no further one is reached, so the answer is the same as for
        // too few sign-ins.
        EXPECT_EQ(refusedWith(sign(0, false)), SActivityErrorResponse::SIGN_REWARDS_NO_ACCUMULATE);
    }
}

// The home's sign-in dot reads the login record before the calendar was ever opened: the record is rolled to
// the server's day, so a new player's today is signable and a day gone by overnight is missed.
TEST_F(OperatingActivityZoneTest, TheLoginRecordCarriesTodaysSignInState) {
    const auto today = static_cast<size_t>(runtime::Calendar::local(clock->deviceMs()).day - 1);
    // No refresh has been sent at this point, so the record must have been filled when the player
    // was made.
    ASSERT_TRUE(u->operatingActivity && u->operatingActivity->signInfo) << "the new player's record";
    EXPECT_EQ(u->operatingActivity->signInfo->getRewardsStates.at(today), UserOperatingActivity::CAN_RECEIVE);
    clock->advance(DAY);
    // The day changes while no calendar is asked for; the new login is what has to roll the record
    // forward before it is sent.
    ZoneClient& again = connect();
    auto record = login(again, "p1");
    ASSERT_TRUE(record && record->user && record->user->operatingActivity && record->user->operatingActivity->signInfo);
    // The reference points into the login reply, which `record` keeps alive for the checks below.
    const auto& states = record->user->operatingActivity->signInfo->getRewardsStates;
    EXPECT_EQ(states.at(today), UserOperatingActivity::OVERDUE);
    EXPECT_EQ(states.at(today + 1), UserOperatingActivity::CAN_RECEIVE);
}
