/*
 * Fills the user's sub-records from server messages and checks the state that comes out, above all
 * the counters that depend on time. A manual clock drives the server time: a test sets a moment
 * relative to now, fills the record, advances the clock and reads again. Regeneration and the
 * daily resets run inside the reads, actionPoint and artifactBattle, so a stored field is up to
 * date after such a call and not after the fill alone. What the model reports outward is checked
 * through society and screens.
 */
#include "ModelTestSupport.h"

#include <algorithm>
#include <limits>

#include "platform/runtime/Clock.h"

using namespace vt;
using namespace vt::test;

namespace {
// Sub-records whose counters follow the server clock: a manual clock starting at 2017-07-14 02:40 UTC (the
// tests run with TZ=UTC), server time equal to device time.
class SubRecordTest : public ModelTest {
protected:
    // The server time is copied from the manual clock, so that clock has to be installed first.
    void SetUp() override {
        ModelTest::SetUp();
        clock = runtime::Clock::installManual();
        Utility::setServerTime(static_cast<double>(runtime::Clock::deviceMs()));
    }
    void TearDown() override {
        runtime::Clock::install(nullptr);
        ModelTest::TearDown();
    }
    // Moves on with the manual clock, so an expected time is worked out from the moment of the
    // check, not from the moment of the fill.
    double now() const { return Utility::getServerTime(); }
    std::shared_ptr<runtime::ManualClock> clock;
};
}  // namespace

TEST_F(SubRecordTest, ActionPointsRegenerateAndCarryThePartialInterval) {
    rules->apMax = 10;
    rules->apResume = 60;  // one point a minute
    DUserForestInfo info;
    info.actionPoint = 2;
    info.lastResumeTime = now() - 150'000;  // two and a half intervals ago
    user->forest->initByMsg(&info);
    EXPECT_EQ(user->forest->actionPoint(), 4);
    // Two whole intervals gave 2 + 2 = 4. The resume time moves on by 120 s and not up to now,
    // which saves the half interval: another 30 s complete the next point.
    EXPECT_EQ(user->forest->lastResumeTime, now() - 30'000);
    clock->advance(30'000);
    EXPECT_EQ(user->forest->actionPoint(), 5);
    clock->advance(3'600'000);  // an hour: stops at the maximum
    EXPECT_EQ(user->forest->actionPoint(), 10);
    EXPECT_TRUE(user->forest->changeActionPoint(40, true));  // rewards pass the maximum
    EXPECT_EQ(user->forest->actionPoint(), 50);
    clock->advance(600'000);
    EXPECT_EQ(user->forest->actionPoint(), 50);  // regeneration never lowers a stock above the maximum
}

TEST_F(SubRecordTest, DailyResetsRunOncePastTheResetTime) {
    // It is 02:40, so today's 02:00 has passed and 01:40 lies before it. The two rules write one
    // time in two forms, padded and not, and both must be understood.
    rules->forestReset = "02:00:00";
    rules->artifactReset = "2:0";
    rules->artifactMax = 5;
    DUserForestInfo forest;
    forest.actionPointBuyCount = 3;
    forest.lastResetTime = now() - 3'600'000;  // 01:40, before today's 02:00
    user->forest->initByMsg(&forest);
    // Called for its effect: the reset runs inside this read, and the fields below are looked at
    // afterwards.
    user->forest->actionPoint();
    EXPECT_EQ(user->forest->actionPointBuyCount, 0);
    EXPECT_EQ(user->forest->lastResetTime, now());

    DUserArtifactBattleInfo trial;
    trial.fightRemainAmount = 1;
    trial.fightBuyCount = 2;
    trial.lastResetTime = now() - 3'600'000;
    auto entrance = std::make_shared<DUserEntranceInfo>();
    entrance->id = "ch1";
    auto difficulty = std::make_shared<DUserDifficultyInfo>();
    difficulty->difficulty = 2;
    difficulty->rewardReceivedAmount = 4;
    entrance->difficultyList = {difficulty};
    trial.entrancesList = {entrance};
    // The accessor tests the old record for a reset before the fill puts in a lastResetTime of
    // 01:40, so the next accessor call has a reset to do.
    user->artifactBattle().initByMsgInfo(&trial);
    EXPECT_EQ(society->ranks, std::vector<int32_t>{-1});
    // initByMsgInfo itself runs no reset; the accessor does.
    auto& state = user->artifactBattle();
    EXPECT_EQ(state.fightRemainAmount, 5);
    EXPECT_EQ(state.fightBuyCount, 0);
    EXPECT_EQ(state.entrances.at("ch1").difficultys.at(2).rewardReceivedAmount, 0);
    // Spends the stock through the reference. A second reset on the next call would bring back 5.
    state.fightRemainAmount = 0;
    EXPECT_EQ(user->artifactBattle().fightRemainAmount, 0);  // once a day
}

TEST_F(SubRecordTest, FillOfTheTrialRecordSkipsTheDailyReset) {
    rules->artifactReset = "02:00:00";
    rules->artifactMax = 5;
    auto u = std::make_shared<DUserInfo>();
    u->id = "p";
    u->artifactBattle = std::make_shared<DUserArtifactBattleInfo>();
    u->artifactBattle->fightRemainAmount = 1;
    u->artifactBattle->lastResetTime = now() - 3'600'000;
    u->artifactBattle->rankIndex = 4;
    user->initByMsg(*u);
    EXPECT_EQ(society->ranks, std::vector<int32_t>{4});
    // The 1 from the message becomes artifactMax, as 01:40 lies before the reset time.
    EXPECT_EQ(user->artifactBattle().fightRemainAmount, 5);  // the first read resets
}

TEST_F(SubRecordTest, OptionsFollowTheRecordAndAMissingOneChangesNothing) {
    DUserOptionInfo on;
    on.storyPlay = true;
    on.soundEnabled = true;
    user->option->initByMsg(&on);
    EXPECT_TRUE(user->option->storyPlay());
    EXPECT_EQ(screens->music, std::vector<bool>{false});
    EXPECT_EQ(screens->sound, std::vector<bool>{true});
    user->option->initByMsg(nullptr);
    // Still one entry: a null record tells the screens nothing, and the options filled before
    // stay, as the message read back below shows.
    EXPECT_EQ(screens->sound.size(), 1u);
    auto msg = user->option->readMsg();
    EXPECT_TRUE(msg->storyPlay);
    EXPECT_FALSE(msg->musicEnabled);
}

TEST_F(SubRecordTest, DragonFillRebuildsTheHeroesAlreadyHeldAndKeepsEmptyPets) {
    int rebuilt = 0;
    UserAstrolabe::additionRule = [&](const UserAstrolabe&, const User&) {
        ++rebuilt;
        return AttributeMap{};
    };
    // The hero has to be held before the fill, which goes over the heroes present at that time;
    // one hero gives one call of the rule.
    ownHero("a", "h");
    DRoziviInfo info;
    info.level = 3;
    info.pets = {nullptr, std::make_shared<DRoziviPetInfo>()};
    auto dragon = std::make_shared<UserRozivi>();
    dragon->initByMsg(&info);
    EXPECT_EQ(rebuilt, 1);
    // The null entry keeps its place because the position is the pet's index; dropping it would
    // turn pet 1 into pet 0.
    ASSERT_EQ(dragon->pets.size(), 2u);
    EXPECT_FALSE(dragon->pets[0]);
    EXPECT_EQ(dragon->pets[1]->index, 1);
    EXPECT_TRUE(dragon->changeElementSoul(4));
    // 4 - 5 would fall below zero, so the change is refused whole and 4 remains.
    EXPECT_FALSE(dragon->changeElementSoul(-5));
    EXPECT_EQ(dragon->elementSoul, 4);
}

TEST_F(SubRecordTest, LotteryDefaultsWhenTheRecordLacksItsMaps) {
    DLotteryInfo info;
    info.payTimeToday = 2;
    user->lotteryInfo->initByMsg(&info);
    EXPECT_EQ(user->lotteryInfo->freeLotteryLastTimeMap, (std::map<int32_t, double>{{1, 0}, {2, 0}}));
    EXPECT_TRUE(user->lotteryInfo->freeLotteryTimeTodayMap.empty());
    EXPECT_EQ(user->lotteryInfo->lotteryTimeAllTimeMap, (std::map<int32_t, double>{{1, 0}, {2, 8}}));
    // A map that is present replaces the default whole: key 2 with its 8 is gone, not merged in.
    info.lotteryTimeAllTimeMap = std::map<int32_t, double>{{1, 3}};
    user->lotteryInfo->initByMsg(&info);
    EXPECT_EQ(user->lotteryInfo->lotteryTimeAllTimeMap, (std::map<int32_t, double>{{1, 3}}));
}

TEST_F(SubRecordTest, SchoolShopAndTopUpRecords) {
    DSchoolInfo school;
    auto ev = std::make_shared<DSchoolEventInfo>();
    ev->id = "e1";
    // Unlike the dragon's pets, a null event leaves no gap: the real event moves to index 0.
    school.eventInfoList = {nullptr, ev};
    user->schoolInfo->initByMsg(&school);
    ASSERT_EQ(user->schoolInfo->eventList.size(), 1u);
    EXPECT_EQ(user->schoolInfo->eventList[0]->id, "e1");

    DUserMShopInfo mystery;
    auto slot = std::make_shared<DMShopSlotInfo>();
    slot->goodsId = "g";
    slot->purchased = true;
    mystery.dataList = {slot};
    mystery.shopCashResetTimes = 2;
    user->mysteryShopData->initByMsg(&mystery);
    ASSERT_EQ(user->mysteryShopData->dataList.size(), 1u);
    EXPECT_TRUE(user->mysteryShopData->dataList[0].purchased);

    DUserTopUpInfo topUp;
    // p1 comes twice. The list becomes a map by id, in which the later entry with 9 takes the
    // place of the one with 5.
    for (auto [id, t] : {std::pair<const char*, double>{"p1", 5}, {"p1", 9}, {"p2", 7}}) {
        auto f = std::make_shared<DFirstTopUp>();
        f->topUpId = id;
        f->firstTime = t;
        topUp.firstTopUpRecords.push_back(f);
    }
    topUp.buyGiftRecords = {{3, true}};
    user->topUpData->initMsg(&topUp);
    EXPECT_EQ(user->topUpData->firstTopUpRecords, (std::map<std::string, double>{{"p1", 9}, {"p2", 7}}));
    EXPECT_TRUE(user->topUpData->buyGiftRecords.at(3));
}

TEST_F(SubRecordTest, CarnivalCountersCopyWholeAndKeepUnknownMembers) {
    DUserSevenDayCrazyInfo info;
    info.currentDay = 3;
    info.viewClosed = true;
    info.passInstanceList = {"cha01_ins01"};
    // A member the class has no field for travels in dynamicMembers; a copy made from the named
    // fields alone would lose it.
    info.dynamicMembers.emplace_back("laterCounter", amf::Value(5));
    user->sevenDayCrazyInfo->initMsg(&info);
    EXPECT_EQ(user->sevenDayCrazyInfo->currentDay, 3);
    EXPECT_TRUE(user->sevenDayCrazyInfo->viewClosed);
    EXPECT_EQ(user->sevenDayCrazyInfo->passInstanceList, std::vector<std::string>{"cha01_ins01"});
    EXPECT_EQ(user->sevenDayCrazyInfo->dynamicMembers.size(), 1u);
    user->sevenDayCrazyInfo->initMsg(nullptr);
    EXPECT_EQ(user->sevenDayCrazyInfo->currentDay, 3);
}

TEST_F(SubRecordTest, AResumeTimeThatIsNoTimeRestartsTheCountInsteadOfOverflowing) {
    rules->apMax = 10;
    rules->apResume = 60;
    struct Case { const char* name; double last; int32_t points; };
    // Converting NaN or a double beyond the integer range to an integer is undefined in C++, so
    // both values have to be dealt with before intervals are counted as integers. -1e300 counts as
    // a very long wait and fills 2 up to 10; NaN counts as no wait and keeps 2.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (Case c : {Case{"far in the past: the stock fills", -1e300, 10}, Case{"not a number", nan, 2}}) {
        SCOPED_TRACE(c.name);
        DUserForestInfo info;
        info.actionPoint = 2;
        info.lastResumeTime = c.last;
        user->forest->initByMsg(&info);
        EXPECT_EQ(user->forest->actionPoint(), c.points);
        if (c.points == 2) {
            EXPECT_EQ(user->forest->lastResumeTime, now());
        }
        clock->advance(60'000);
        // The full stock stays at 10, where 10 + 1 would be 11; the NaN case goes from 2 to 3, so
        // counting runs on from the restart.
        EXPECT_EQ(user->forest->actionPoint(), std::min(c.points + 1, 10));
    }
}

// A resume time ahead of the clock gains nothing: the whole intervals count toward zero and the remainder keeps
// its sign, so 90 s ahead leaves it 30 s ahead, and the next point comes a full interval after that. Without an
// interval nothing regenerates and the resume time follows the clock.
TEST_F(SubRecordTest, AResumeTimeAheadOfTheClockGainsNothingAndNoIntervalFollowsTheClock) {
    rules->apMax = 10;
    rules->apResume = 60;
    DUserForestInfo info;
    info.actionPoint = 2;
    info.lastResumeTime = now() + 90'000;
    user->forest->initByMsg(&info);
    EXPECT_EQ(user->forest->actionPoint(), 2);
    // -90 s over 60 s is -1.5, cut to -1 with -30 s left. Rounding down to -2 would put the resume
    // time 30 s in the past, and the next point would come 60 s too early.
    EXPECT_EQ(user->forest->lastResumeTime, now() + 30'000);
    clock->advance(60'000);
    EXPECT_EQ(user->forest->actionPoint(), 2) << "30 s past the carried resume time";
    clock->advance(30'000);
    EXPECT_EQ(user->forest->actionPoint(), 3);
    EXPECT_EQ(user->forest->lastResumeTime, now());

    // A zero interval cannot serve as a divisor and needs a path of its own: an hour of waiting
    // adds nothing to the 2 points that info still carries.
    rules->apResume = 0;
    info.lastResumeTime = now() - 3'600'000;
    user->forest->initByMsg(&info);
    EXPECT_EQ(user->forest->actionPoint(), 2);
    EXPECT_EQ(user->forest->lastResumeTime, now());
}
