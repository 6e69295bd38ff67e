// The school events on the server: a period's events placed at its start and at each refresh, none outside its
// hours, and each kind of choice checked, paid and granted once from the design table, with the task counter.
#include "support/ZoneFixture.h"

#include "features/school/SchoolContainer.h"
#include "features/school/SchoolMessages.h"
#include "platform/runtime/Random.h"
#include "support/FixedReward.h"

using namespace vt;
using namespace vt::test;

namespace {

// In milliseconds, the unit of the clock and of the event times.
constexpr int64_t MINUTE = 60'000;

// One school period with one event of each kind and a special one, small enough for every price
// and reward to be worked out by hand.
class SchoolZoneTest : public ZoneFixture {
protected:
    void SetUp() override {
        ZoneFixture::SetUp();
        // The manual clock starts at 22:13:20 UTC: the period runs from 20:00 to 23:00.
        auto t = std::make_shared<SchoolContainer>();
        auto period = std::make_shared<SchoolData>();
        period->id = "p1";
        period->startTime = "20:00";
        period->endTime = "23:00";
        // \"unknown\" has no entry in eventData. The other four are just as many as the period
        // places, so all of them are there whatever order they are drawn in.
        period->normalEvents = {"d", "p", "h", "g", "unknown"};
        period->specialEvents = {"sp"};
        period->minAmount = period->maxAmount = 4;
        // A certainty, so the special event is there in every run.
        period->specialProbability = 1;
        // Longer than the 20 minutes an event lasts: between minute 20 and minute 30 an event is
        // over but not yet replaced, which the first test relies on.
        period->refreshTime = 30;
        t->mapDesignData = DesignDataMap{{"p1", period}};
        // Enters the event in the table and returns the same object, so its answers can be filled
        // in afterwards.
        auto ev = [&](const std::string& id, int32_t kind) {
            auto e = std::make_shared<SchoolEventData>();
            e->id = id;
            e->type = kind;
            e->endTime = 20;
            t->eventData[id] = e;
            return e;
        };
        auto ans = [](std::vector<std::shared_ptr<RewardData>> rewards) {
            auto a = std::make_shared<AnswerData>();
            a->rewardList = std::move(rewards);
            return a;
        };
        ev("d", 0)->answers = {{"k1", ans({fixedReward(100, "", 100)})}, {"k2", ans({fixedReward(601, "i1", 2)})}};
        auto pay = ans({fixedReward(100, "", 500)});
        // Three are asked for, to be paid from the bag first and the rest in cash at the price set
        // below.
        pay->costItems = {fixedReward(601, "i1", 3)};
        ev("p", 1)->answers = {{"1", pay}};
        auto go = ans({fixedReward(601, "i2", 1)});
        // The dataId of the hero this event asks for; a player without one is refused.
        go->params["1"] = amf::Value(std::string("h_x"));
        ev("h", 2)->answers = {{"1", go}};
        // The keys are the game's verdicts, not the hands: \"1\" a win, \"2\" a loss, \"3\" a
        // draw.
        ev("g", 3)->answers = {{"1", ans({fixedReward(200, "", 5)})}, {"2", ans({fixedReward(100, "", 1)})},
                               {"3", ans({fixedReward(100, "", 2)})}};
        ev("sp", 0)->answers = {{"1", ans({})}};
        t->options = std::make_shared<SchoolOptions>();
        auto price = std::make_shared<ConsumePriceData>();
        // Sold in bundles: 2 pieces for 10 cash.
        price->amount = 2;
        price->price = 10;
        t->options->consumePriceMap["i1"] = price;
        writeTable("SchoolContainer", t);
        restartWith({"SchoolContainer"});
        c = &newPlayer("a", "甲方");
    }
    void TearDown() override {
        // The random source is shared by the whole process, so a scripted one left in place would
        // reach into the next test.
        runtime::Random::setSource(nullptr);
        ZoneFixture::TearDown();
        DesignInstance<SchoolContainer>::resetForTests();
    }
    // Fetched on each call and shared with the store: what a test writes through it is what the
    // server works with next.
    DUserInfoPtr stored() { return server->store().find("a")->user; }
    std::shared_ptr<SSchoolEventResponse> guide() {
        return ask<SSchoolEventResponse>(*c, std::make_shared<CSchoolGuideRequest>(), SSchoolEventResponse::MSG_NUM);
    }
    // The reply to a choice: the execute reply, or the code reply as a failure with that code.
    struct Outcome {
        // Null when the server answered with a code, or with nothing at all; in the latter case
        // the code stays 0 and the wait has already failed.
        std::shared_ptr<SSchoolExecuteEventResponse> done;
        int32_t code = 0;
    };
    Outcome execute(const std::string& id, std::optional<std::string> param = std::nullopt) {
        auto m = std::make_shared<CSchoolExecuteEventRequest>();
        m->eventId = id;
        m->param = std::move(param);
        c->send(m);
        Outcome out;
        EXPECT_TRUE(pumpZone(*server, {c}, [&] {
            // An execute reply also carries failures, such as an unknown answer, so `done` being
            // set does not yet mean success; callers look at isSuccess.
            if ((out.done = c->take<SSchoolExecuteEventResponse>(SSchoolExecuteEventResponse::MSG_NUM))) return true;
            auto code = c->take<SSchoolCodeResponse>(SSchoolCodeResponse::MSG_NUM);
            if (code) out.code = code->code;
            return code != nullptr;
        }));
        return out;
    }
    // 0 is open, 1 done, 2 missed; -1 means that no such event is placed. The special event is
    // kept outside the list and is looked at last.
    static int32_t statusOf(const DSchoolInfo& s, const std::string& id) {
        for (const auto& e : s.eventInfoList)
            if (e && e->id == id) return e->status;
        return s.specialEvent && s.specialEvent->id == id ? s.specialEvent->status : -1;
    }
    // Absent bonus info and a negative counter both count as no events done.
    int32_t schoolTimes() { return stored()->bonusInfo ? std::max(stored()->bonusInfo->schoolThingsTimes, 0) : 0; }

    ZoneClient* c = nullptr;
};

TEST_F(SchoolZoneTest, ThePeriodPlacesItsEventsAndRefreshesThemOnTime) {
    auto s = guide();
    ASSERT_TRUE(s && s->schoolInfo);
    const auto& info = *s->schoolInfo;
    EXPECT_TRUE(info.passGuide);
    // The period's id and the day it runs on, so the same period on another day has another id.
    EXPECT_EQ(info.schoolTimeId, std::optional<std::string>("p1_20231114"));
    ASSERT_EQ(info.eventInfoList.size(), 4u) << "the unknown id is never placed";
    for (const auto& e : info.eventInfoList) {
        EXPECT_EQ(e->status, 0);
        EXPECT_EQ(e->endTime, double(server->nowMs() + 20 * MINUTE));
    }
    ASSERT_TRUE(info.specialEvent);
    EXPECT_EQ(info.specialEvent->id, "sp");
    EXPECT_EQ(info.nextRefreshTime, double(server->nowMs() + 30 * MINUTE));

    // 22:34, past the events' 20 minutes but before the refresh at 30.
    clock->advance(21 * MINUTE);
    EXPECT_EQ(execute("d", "k1").code, SSchoolCodeResponse::EVENT_NOT_EXIST) << "past its end";
    EXPECT_EQ(statusOf(*guide()->schoolInfo, "d"), 2) << "the server has marked it missed";

    clock->advance(10 * MINUTE);  // past the refresh: every event is placed anew
    EXPECT_EQ(statusOf(*guide()->schoolInfo, "d"), 0);

    // 91 minutes after the start in all, so the period that ended at 23:00 is over.
    clock->advance(60 * MINUTE);  // 23:44: no period runs
    auto after = guide();
    EXPECT_FALSE(after->schoolInfo->schoolTimeId);
    EXPECT_TRUE(after->schoolInfo->eventInfoList.empty());
    EXPECT_EQ(execute("d", "k1").code, SSchoolCodeResponse::SCHOOL_EVENT_NOT_OPEN);
}

TEST_F(SchoolZoneTest, EachKindIsCheckedThenGrantedOnce) {
    guide();
    // One owned of the three needed leaves two missing, which is one bundle of 10 cash, and 9 is
    // one short of it.
    stored()->materials["601"]["i1"] = 1;
    stored()->cash = 9;
    EXPECT_EQ(execute("p").code, SSchoolCodeResponse::CONSUME_NOT_ENOUGH) << "the two missing cost one bundle: 10 cash";
    EXPECT_EQ(stored()->materials["601"]["i1"], 1) << "a refusal takes nothing";
    EXPECT_EQ(execute("h").code, SSchoolCodeResponse::HERO_NOT_EXIST);
    // A wrong answer fails in the execute reply and not by a code, and it leaves the event open:
    // \"d\" and \"g\" both succeed further down.
    EXPECT_FALSE(execute("d", "nope").done->isSuccess) << "no such answer";
    EXPECT_FALSE(execute("g", "4").done->isSuccess) << "no such hand";
    EXPECT_EQ(schoolTimes(), 0);

    stored()->cash = 10;
    const double money = stored()->money;
    auto paid = execute("p").done;
    ASSERT_TRUE(paid && paid->isSuccess);
    ASSERT_EQ(paid->consumeList.size(), 2u);
    EXPECT_EQ(paid->consumeList[0]->amount, 1) << "what was owned";
    EXPECT_EQ(paid->consumeList[1]->type, 200);
    EXPECT_EQ(paid->consumeList[1]->amount, 10) << "the two missing as one bundle";
    EXPECT_EQ(stored()->cash, 0);
    EXPECT_EQ(stored()->money, money + 500);
    EXPECT_EQ(statusOf(*paid->schoolInfo, "p"), 1);

    auto hero = std::make_shared<DHeroInfo>();
    hero->id = "x1";
    hero->dataId = "h_x";
    stored()->allHeroes.push_back(hero);
    ASSERT_TRUE(execute("h").done->isSuccess);
    EXPECT_EQ(stored()->materials["601"]["i2"], 1);

    ASSERT_TRUE(execute("d", "k2").done->isSuccess);
    // The payment for \"p\" took the one that was owned, so these two are the answer's alone.
    EXPECT_EQ(stored()->materials["601"]["i1"], 2);

    // Stone against the server's scissors.
    runtime::Random::setSource(runtime::sequenceSource({0.0}));
    // Hand 2 is stone, and the roll of 0.0 gives the server hand 1, scissors. The win picks answer
    // \"1\", worth 5 cash on top of the 0 left by the payment.
    auto game = execute("g", "2").done;
    ASSERT_TRUE(game && game->isSuccess);
    EXPECT_EQ(game->param.at(SSchoolExecuteEventResponse::FINGER_RESULT).toString(), "1");
    EXPECT_EQ(game->param.at(SSchoolExecuteEventResponse::USER_FINGER).toInt(), 2);
    EXPECT_EQ(game->param.at(SSchoolExecuteEventResponse::COMP_FINGER).toInt(), 1);
    ASSERT_EQ(game->rewardList.size(), 1u);
    EXPECT_EQ(game->rewardList[0]->type, 200) << "the win's answer";
    EXPECT_EQ(stored()->cash, 5);
    EXPECT_EQ(schoolTimes(), 4);

    // A done event is refused as one that does not exist, whatever choice comes with it, so
    // neither the cash nor the counter moves again.
    for (const char* id : {"p", "h", "d", "g"})
        EXPECT_EQ(execute(id, "k1").code, SSchoolCodeResponse::EVENT_NOT_EXIST) << id << " a second time";
    EXPECT_EQ(stored()->cash, 5);
    EXPECT_EQ(schoolTimes(), 4);
}

TEST_F(SchoolZoneTest, HandGameVerdicts) {
    struct Case {
        const char* hand;
        double roll;  // picks the server's hand: [0, 1/3) scissors, then stone, then paper
        // Scissors (\"1\") beat paper, lose to stone and draw with scissors; paper (\"3\") beats
        // stone and loses to scissors.
        const char* result;
    } cases[] = {{"1", 0.9, "1"}, {"1", 0.5, "2"}, {"1", 0.0, "3"}, {"3", 0.5, "1"}, {"3", 0.0, "2"}};
    for (const auto& k : cases) {
        guide();
        auto s = stored()->schoolInfo;
        // The info is shared with the server's record, so this opens the event again; without it
        // the second case would be refused as already done.
        for (auto& e : s->eventInfoList) e->status = 0;  // play the same event again
        // Set after guide(), so that placing the events cannot use up the one roll meant for the
        // server's hand.
        runtime::Random::setSource(runtime::sequenceSource({k.roll}));
        auto r = execute("g", k.hand).done;
        ASSERT_TRUE(r && r->isSuccess) << k.hand << " " << k.roll;
        EXPECT_EQ(r->param.at(SSchoolExecuteEventResponse::FINGER_RESULT).toString(), k.result) << k.hand << " " << k.roll;
    }
}

}  // namespace
