// The daily cash sign-in on the stored player: the hub names a gift library of the design's, the first top-up of
// at least the design's amount on a server day grants that library with the top-up and marks the day earned,
// and the next server day clears the mark.
#include "support/ZoneFixture.h"

#include "features/activity/OperatingActivityContainer.h"
#include "features/activity/OperatingActivityMessages.h"
#include "features/topup/TopUpMessages.h"
#include "model/tables/TopUpContainer.h"
#include "support/ActivitySchedules.h"
#include "support/FixedReward.h"

using namespace vt;
using namespace vt::test;

namespace {

// In milliseconds, the unit the test clock is advanced by.
constexpr int64_t HOUR = 3'600'000, DAY = 24 * HOUR;

RewardDataPtr money(int32_t amount) { return test::fixedReward(100, "", amount); }

// The amount credited is giveCash times firstSaleCount, while giveCash alone is what was paid for.
// Product "p30x2" relies on the difference: it credits 30 * 2 = 60 but must not count as a top-up
// of 60.
std::shared_ptr<TopUpData> product(const std::string& id, int32_t giveCash, int32_t firstSaleCount = 1) {
    auto p = std::make_shared<TopUpData>();
    p->id = id;
    p->type = TopUpData::CASH_TYPE;
    p->giveCash = giveCash;
    p->firstSaleCount = firstSaleCount;
    p->price = giveCash / 10;
    return p;
}

class CashSignZoneTest : public ZoneFixture {
protected:
    void SetUp() override {
        ZoneFixture::SetUp();
        registerOperatingActivityMessageClasses();
        registerTopUpMessages();
        OperatingActivityContainer::registerClassAliases();
        TopUpContainer::registerTypes();
        // The activity starts at the clock's present time and lasts 2 * 24 + 1 = 49 hours, so a
        // test can move on one day and still be inside it.
        const int64_t now = clock->deviceMs();
        auto t = std::make_shared<OperatingActivityContainer>();
        // Runs for two more days from the start of the test.
        t->configure["c_cash"] = activitySchedule("c_cash", "cash", 14, now, 2 * DAY + HOUR);
        t->cashSignData = std::make_shared<ActivityCashSignData>();
        t->cashSignData->id = "cash";
        t->cashSignData->needCash = 60;
        // The two libraries pay different amounts, so the money a player gains also tells which
        // one was granted.
        t->cashSignData->libRewards["lib_a"] = {money(1000)};
        t->cashSignData->libRewards["lib_b"] = {money(2000)};
        writeTable("OperatingActivityContainer", t);
        auto products = std::make_shared<TopUpContainer>();
        // The design map is optional and starts without a value; it must be created before the
        // loop below stores products through it.
        products->mapDesignData.emplace();
        // The amounts lie on both sides of needCash 60: 59 just misses it, 60 meets it exactly and
        // 300 passes it.
        for (auto p : {product("p59", 59), product("p60", 60), product("p30x2", 30, 2), product("p300", 300)})
            (*products->mapDesignData)[p->id] = p;
        writeTable("TopUpContainer", products);
        restartWith({"OperatingActivityContainer", "TopUpContainer"});
    }
    // Asks for the activity pane. The server also brings the stored sign-in record up to date
    // while answering, so tests use this call to start a new day or to have a missing library
    // replaced.
    std::shared_ptr<SActivityRefreshAllResponse> hub(ZoneClient& c) {
        return ask<SActivityRefreshAllResponse>(c, std::make_shared<CActivityRefreshRequest>(0),
                                                SActivityRefreshAllResponse::MSG_NUM);
    }
    // A whole sandbox payment: the bill, then its result report.
    std::shared_ptr<STopUpResultResponse> topUp(ZoneClient& c, const std::string& productId) {
        // The result report has to repeat the bill number and order id that the first reply handed
        // out. Without a bill there is nothing to report, and the null result makes the caller's
        // assertion fail.
        auto bill = std::make_shared<CTopUpRequest>();
        bill->topUpId = productId;
        auto b = ask<STopUpResponse>(c, bill, STopUpResponse::MSG_NUM);
        if (!b || !b->bill) return nullptr;
        auto report = std::make_shared<CTopUpResultRequest>();
        report->billNo = b->bill->billNo;
        report->orderId = b->bill->orderId;
        report->dataId = productId;
        return ask<STopUpResultResponse>(c, report, STopUpResultResponse::MSG_NUM);
    }
    // The money of the day's library on the stored player.
    int32_t giftOf(const DUserInfo& u) {
        // Holds only while the stored library is one of the two in the design. It must be read on
        // the day of the grant, since another day may name the other library.
        return u.operatingActivity->cashSignInfo->libId == "lib_a" ? 1000 : 2000;
    }
};

}  // namespace

TEST_F(CashSignZoneTest, TheHubNamesALibraryOfTheDesignForTheWholeDay) {
    auto& c = newPlayer("p1", "勇者abc");
    auto a = hub(c);
    ASSERT_TRUE(a && a->cashSignInfo);
    EXPECT_TRUE(a->cashSignInfo->libId == "lib_a" || a->cashSignInfo->libId == "lib_b") << a->cashSignInfo->libId;
    EXPECT_FALSE(a->cashSignInfo->isGetRewards);
    // Which library is picked is not fixed, so the test accepts either and keeps the name to
    // compare with the later answer.
    const std::string today = a->cashSignInfo->libId;
    clock->advance(HOUR);
    EXPECT_EQ(hub(c)->cashSignInfo->libId, today) << "the pane shows the same gift all day";
    // A library the design no longer has is replaced by one it has.
    player->operatingActivity->cashSignInfo->libId = "lib_gone";
    const auto again = hub(c)->cashSignInfo->libId;
    EXPECT_TRUE(again == "lib_a" || again == "lib_b") << again;
}

TEST_F(CashSignZoneTest, OnlyATopUpOfTheAmountEarnsTheGift) {
    struct Case {
        const char* productId;
        bool earns;
        const char* why;
    };
    const Case cases[] = {
        {"p59", false, "one cash below the amount"},
        {"p60", true, "exactly the amount"},
        {"p300", true, "above the amount"},
        {"p30x2", false, "the first-sale bonus credits 60 but only 30 were paid for"},
    };
    int n = 0;
    for (const auto& k : cases) {
        const std::string tag = std::to_string(++n);
        // Each case gets a player of its own, p1 to p4. The mark lasts the whole day, so with a
        // shared player the cases after "p60" would already count as earned.
        auto& c = newPlayer("p" + tag, "勇者" + tag);
        auto u = player;
        hub(c);
        const int32_t before = u->money;
        auto r = topUp(c, k.productId);
        ASSERT_TRUE(r) << k.why;
        EXPECT_EQ(r->cashSignGetRewards, k.earns) << k.why;
        EXPECT_EQ(u->operatingActivity->cashSignInfo->isGetRewards, k.earns) << k.why;
        // Topping up credits cash, not money, so the difference in money is the gift alone: 1000
        // or 2000 when earned, 0 otherwise.
        EXPECT_EQ(u->money - before, k.earns ? giftOf(*u) : 0) << k.why;
        // This stops the test on a wrong size, before the first element is read below.
        ASSERT_EQ(r->rewardList.size(), k.earns ? 1u : 0u) << k.why;
        if (k.earns) {
            EXPECT_EQ(r->rewardList[0]->type, 100) << "the client grants what the result lists";
        }
    }
}

TEST_F(CashSignZoneTest, TheGiftIsGrantedOncePerServerDayWhileTheActivityRuns) {
    auto& c = newPlayer("p1", "勇者abc");
    auto u = player;
    ASSERT_TRUE(topUp(c, "p60")->cashSignGetRewards);
    const int32_t afterFirst = u->money;
    auto second = topUp(c, "p300");
    ASSERT_TRUE(second);
    // The flag reports the state of the day, not what this top-up did. The empty reward list and
    // the unchanged money are what prove that nothing was granted again.
    EXPECT_TRUE(second->cashSignGetRewards) << "the day stays earned";
    EXPECT_TRUE(second->rewardList.empty());
    EXPECT_EQ(u->money, afterFirst) << "a second top-up the same day grants nothing more";

    clock->advance(DAY);
    auto a = hub(c);
    ASSERT_TRUE(a && a->cashSignInfo);
    EXPECT_FALSE(a->cashSignInfo->isGetRewards) << "a new server day clears the mark";
    const int32_t beforeDay2 = u->money;
    auto day2 = topUp(c, "p60");
    ASSERT_TRUE(day2);
    EXPECT_TRUE(day2->cashSignGetRewards);
    EXPECT_EQ(u->money - beforeDay2, giftOf(*u));

    // Together with the day before, 72 hours have passed since the fixture set up an activity of
    // 49 hours.
    clock->advance(2 * DAY);  // the activity has ended
    const int32_t beforeEnd = u->money;
    auto late = topUp(c, "p300");
    ASSERT_TRUE(late);
    EXPECT_FALSE(late->cashSignGetRewards) << "no gift once the activity has ended";
    EXPECT_EQ(u->money, beforeEnd);
}

TEST_F(CashSignZoneTest, TheLoginRecordCarriesTodaysClearedMark) {
    auto& c = newPlayer("p1", "勇者abc");
    ASSERT_TRUE(topUp(c, "p60")->cashSignGetRewards);
    clock->advance(DAY);
    // The player comes back on a second connection without asking for the pane first, so the login
    // alone has to clear yesterday's mark in the record it sends.
    auto& again = connect();
    auto l = login(again, "p1");
    ASSERT_TRUE(l && l->user && l->user->operatingActivity && l->user->operatingActivity->cashSignInfo);
    EXPECT_FALSE(l->user->operatingActivity->cashSignInfo->isGetRewards);
    EXPECT_FALSE(l->user->operatingActivity->cashSignInfo->libId.empty());
}
