// Tasks on the zone server: counters raised where the actions are answered (once for a re-sent finish), claims
// decided from the stored player (refused before the count is reached and the second time), the daily reset at
// the reset hour of the server's clock, and the free-energy window collected once.
#include "support/ZoneFixture.h"

#include "HandlerTable.h"
#include "TaskCounters.h"
#include "core/data/DesignInstance.h"
#include "features/campaign/storyline/StorylineMessages.h"
#include "features/moneytree/MoneyTreeModule.h"
#include "features/task/BonusMessages.h"
#include "features/task/SevenDayCrazyMessages.h"
#include "model/tables/BonusContainer.h"
#include "model/tables/HeroContainer.h"
#include "model/tables/HeroData.h"
#include "model/tables/SevenDayCrazyContainer.h"
#include "support/FixedReward.h"
#include "support/ModelLinksReset.h"
#include "support/StoryTables.h"

using namespace vt;
using namespace vt::test;

namespace {

// Plays the part of one client, the account "tasks", against a zone server that runs on small
// tables built here. The helpers send a request and pump the server until its answer arrives,
// while the tests also read and write the stored player directly through player, which is the same
// object the server works on. A story fight goes through startFight and then finish with the guid
// it returned; the counters are looked at after that. Time moves by setting clock, and a restart
// means that both c and player have to be fetched again.
constexpr int64_t HOUR_MS = 3'600'000;

// Builds a daily task with one money reward. The bonus part is written to without being created
// here, so BonusEveryDayData has to come with one.
std::shared_ptr<BonusEveryDayData> dailyTask(const std::string& id, int32_t type, int32_t count, int32_t money) {
    auto t = std::make_shared<BonusEveryDayData>();
    t->id = id;
    t->bonus->type = type;
    t->count = count;
    t->bonus->bonusRewardList = std::vector<RewardDataPtr>{fixedReward(100, "", money)};
    return t;
}

class TaskZoneTest : public ZoneFixture {
protected:
    // The order matters: options and tables first, then the restart that loads them, and the
    // player last, so that the account is made on the restarted server.
    void SetUp() override {
        ZoneFixture::SetUp();
        StorylineContainer::registerClassAliases();
        registerStorylineMessageClasses();
        tuneOptions = [](zone::ZoneServerOptions& o) { o.taskResetHour = 5; };
        writeTable("StorylineContainer", storyTableEveryStageFought());
        auto heroes = heroLevelTable(5, 50);
        addHeroDesign(*heroes, "monsterHero", 100);
        writeTable("HeroContainer", heroes);
        writeTable("BonusContainer", taskTable());
        writeTable("SevenDayCrazyContainer", carnivalTable());
        writeTable("MoneyTreeContainer", moneyTreeTable());
        restartWith({"StorylineContainer", "HeroContainer", "BonusContainer", "SevenDayCrazyContainer",
                     "MoneyTreeContainer"});
        c = &newPlayer("tasks", "冒险者");
    }
    // The table instances are static and would carry over into the next test, so each one is
    // dropped here, along with the installed story tables and the model links. The base fixture is
    // torn down before them.
    void TearDown() override {
        ZoneFixture::TearDown();
        DesignInstance<StorylineContainer>::resetForTests();
        DesignInstance<HeroContainer>::resetForTests();
        DesignInstance<UserContainer>::resetForTests();
        DesignInstance<BonusContainer>::resetForTests();
        DesignInstance<SevenDayCrazyContainer>::resetForTests();
        DesignInstance<MoneyTreeContainer>::resetForTests();
        StorylineTables::install(nullptr);
        test::resetModelLinks();
    }
    // Daily: one story win (50 money), two elite wins, two money-tree plays, the month card's and the permanent
    // card's gifts; main line: pass s1 (10 cash). One free-energy window of 60 minutes from the current hour.
    std::shared_ptr<BonusContainer> taskTable() {
        auto t = std::make_shared<BonusContainer>();
        t->mapEveryDayBonus["d1"] = dailyTask("d1", BonusContainer::BONUS_TYPE_PASS_INSTANCE, 1, 50);
        t->mapEveryDayBonus["d2"] = dailyTask("d2", BonusContainer::BONUS_TYPE_HERO_INSTANCE_COUNT, 2, 70);
        t->mapEveryDayBonus["tree"] = dailyTask("tree", BonusContainer::BONUS_TYPE_USE_CASHCOW, 2, 30);
        t->mapEveryDayBonus["mc"] = dailyTask("mc", BonusContainer::BONUS_TYPE_GET_MONTHCARD, 1, 20);
        t->mapEveryDayBonus["fc"] = dailyTask("fc", BonusContainer::BONUS_TYPE_FOREVERMONTHCARD, 1, 25);
        // Three names are close here: the variable s1 is the task, its id is m1, and the string s1
        // is the stage that has to be passed.
        auto s1 = std::make_shared<BonusInstanceData>();
        s1->id = "m1";
        s1->bonus->type = BonusContainer::BONUS_TYPE_INST;
        s1->chapterId = "cha01";
        s1->instanceID = "s1";
        s1->bonus->bonusRewardList = std::vector<RewardDataPtr>{fixedReward(200, "", 10)};
        t->mapInstBonus["m1"] = s1;
        auto w = std::make_shared<EnergySendData>();
        w->id = "e1";
        // The hour is read from the clock while the table is being built, so with a length of 60
        // minutes the window is already open when the test asks. With a clock at 22:13 local time
        // it would run from 22:00 to 23:00.
        w->hour = runtime::Calendar::local(runtime::Clock::deviceMs()).hours;
        w->duration = 60;
        w->getPower = std::vector<RewardDataPtr>{fixedReward(300, "", 5)};
        t->sendPowerData = {w};
        return t;
    }
    // Three plays a day from level 1, each 10 cash for 100 money.
    static std::shared_ptr<MoneyTreeContainer> moneyTreeTable() {
        auto t = std::make_shared<MoneyTreeContainer>();
        auto r = std::make_shared<MoneyTreeDesiData>();
        // The price list has one entry although three plays are allowed; the money-tree test makes
        // its second paid play with 10 cash as well.
        r->id = "tree", r->openLevel = 1, r->playTimes = 3, r->paramsA = 100, r->consumeList = {10};
        t->mapDesignData = DesignDataMap{{"tree", r}};
        return t;
    }
    // Day 1: pass cha01/s1, an item of 30 cash and a top-up of 60 cash that day; day 2: log in on day 2.
    static std::shared_ptr<SevenDayCrazyContainer> carnivalTable() {
        auto t = std::make_shared<SevenDayCrazyContainer>();
        t->mapDesignData = DesignDataMap{};
        // Files one activity under its id, each with the same reward of 40 money. As no reward is
        // cash, a change in the player's cash after a claim is the price alone.
        auto add = [&](const std::string& id, int32_t type, const std::string& one, const std::string& two) {
            auto d = std::make_shared<SevenDayCrazyData>();
            d->id = id, d->type = type, d->paramOne = one, d->paramTwo = two;
            d->rewardDatas = std::vector<RewardDataPtr>{fixedReward(100, "", 40)};
            (*t->mapDesignData)[id] = d;
        };
        add("c_stage", SevenDayCrazyData::ETERNAL_WAR, "cha01", "s1");
        add("c_item", SevenDayCrazyData::OVERFLOW_BONUS, "30", "90");
        add("c_login2", SevenDayCrazyData::EVERYDAY_LOGIN, "2", "");
        add("c_pay", SevenDayCrazyData::EVERYDAY_PAY, "60", "");
        // The key is the carnival day. An id listed under day 2 is refused on day 1 with
        // CURRENTDAY_NOMATCH, while an item of an earlier day gets past that check later on.
        t->activityList[1] = {{"t", {"c_stage", "c_item", "c_pay"}}};
        t->activityList[2] = {{"t", {"c_login2"}}};
        return t;
    }
    // Returns the refusal's code, or 0 for a grant. A missing answer gives 0 too, but then the
    // expectation on the pump has already failed.
    int32_t carnivalClaim(const std::string& id) {
        auto m = std::make_shared<CSevenDayCrazyGetRewardsRequest>();
        m->activityId = id;
        c->send(m);
        std::shared_ptr<SSevenDayCrazyGetRewardsResponse> ok;
        std::shared_ptr<SSevenDayCrazyErrorResponse> no;
        EXPECT_TRUE(pumpZone(*server, {c}, [&] {
            ok = c->take<SSevenDayCrazyGetRewardsResponse>(SSevenDayCrazyGetRewardsResponse::MSG_NUM);
            no = c->take<SSevenDayCrazyErrorResponse>(SSevenDayCrazyErrorResponse::MSG_NUM);
            return ok || no;
        }));
        return no ? no->code : 0;
    }
    std::shared_ptr<SSevenDayCrazyRefreshResponse> carnival() {
        auto m = std::make_shared<CSevenDayCrazyRefreshRequest>();
        m->show = true;
        return ask<SSevenDayCrazyRefreshResponse>(*c, m, SSevenDayCrazyRefreshResponse::MSG_NUM);
    }
    std::shared_ptr<SBonusDataResponse> taskData() {
        return ask<SBonusDataResponse>(*c, std::make_shared<CBonusDataRequest>(), SBonusDataResponse::MSG_NUM);
    }
    // The claim's answer: the grant, or the refusal's code.
    std::pair<std::shared_ptr<SBonusResponse>, int32_t> claim(const std::string& id) {
        // One task per request, so one answer is awaited. Grant and refusal are separate messages,
        // and the pump stops as soon as either is there. The code reads SUCCESS whenever no
        // refusal came, so a grant is best proved by the first half of the pair.
        auto m = std::make_shared<CBonusRequest>();
        auto info = std::make_shared<DBonusRequestInfo>();
        info->bonusId = id;
        m->requestInfoList = {info};
        c->send(m);
        std::shared_ptr<SBonusResponse> ok;
        std::shared_ptr<SBonusError> no;
        EXPECT_TRUE(pumpZone(*server, {c}, [&] {
            ok = c->take<SBonusResponse>(SBonusResponse::MSG_NUM);
            no = c->take<SBonusError>(SBonusError::MSG_NUM);
            return ok || no;
        }));
        return {ok, no ? no->code : SBonusError::SUCCESS};
    }
    // Opens the fight, runs checkFight on the guid the server handed out, and returns that guid
    // for finish. If the start is not answered, the result is an empty string and the expectation
    // has failed.
    std::string startFight(const std::string& chapter, const std::string& stage) {
        auto m = std::make_shared<CStorylineRewardRequest>();
        m->chapterId = chapter;
        m->instId = stage;
        auto s = ask<SStorylineRewards>(*c, m, SStorylineRewards::MSG_NUM);
        EXPECT_TRUE(s && s->code == 1);
        if (s) checkFight(*c, s->guid, stage, true);
        return s ? s->guid : std::string();
    }
    // May be called twice with the same guid: the second answer carries reSent and must not count
    // the win again.
    std::shared_ptr<SStorylineFightFinish> finish(const std::string& guid) {
        auto m = std::make_shared<CStorylineFightFinish>();
        m->guid = guid;
        return ask<SStorylineFightFinish>(*c, m, SStorylineFightFinish::MSG_NUM);
    }
    // A reference into the stored player, so it shows the value of the moment and not a copy.
    // bonusInfo must exist, and player must belong to the server now running.
    const DUserBonusInfo& counters() { return *player->bonusInfo; }

    // Not owned here. It is set at the end of SetUp and must be set again after a restart, as the
    // hero test does.
    ZoneClient* c = nullptr;
};

TEST_F(TaskZoneTest, AWonStoryFightRaisesItsTaskOnceAndTheRewardIsClaimedOnce) {
    EXPECT_EQ(claim("d1").second, SBonusError::FAIL_TYPE_UNCOMPLETE_CONDITION) << "no stage won yet";
    EXPECT_EQ(claim("m1").second, SBonusError::FAIL_TYPE_UNCOMPLETE_CONDITION);
    // Read after the two refused claims and before the fight, so the sums below start from here:
    // 100 from the stage and 50 from d1 make money + 150. The reward of m1 is cash and leaves this
    // figure alone.
    const double money = player->money;

    const std::string guid = startFight("cha01", "s1");
    ASSERT_TRUE(finish(guid)->bWin);
    EXPECT_EQ(counters().passInstanceTimes, 1);
    EXPECT_EQ(counters().energyConsume, 6) << "the stage's energy counts as spent";
    auto again = finish(guid);
    EXPECT_TRUE(again->reSent);
    EXPECT_EQ(counters().passInstanceTimes, 1) << "a re-sent finish counts once";
    // The same count seen from the client's side: the answer must agree with the stored record.
    EXPECT_EQ(taskData()->bonusInfo->passInstanceTimes, 1);

    auto [granted, code] = claim("d1");
    ASSERT_TRUE(granted) << code;
    EXPECT_EQ(granted->bonusId, "d1");
    ASSERT_EQ(granted->rewardList.size(), 1u);
    EXPECT_EQ(player->money, money + 100 + 50) << "the stage's money and the task's";
    EXPECT_EQ(claim("d1").second, SBonusError::FAIL_TYPE_REPEAT);
    EXPECT_EQ(player->money, money + 150) << "a refused claim grants nothing";

    EXPECT_TRUE(claim("m1").first) << "the stage is passed";
    EXPECT_EQ(claim("m1").second, SBonusError::FAIL_TYPE_REPEAT);
    EXPECT_EQ(claim("nothing").second, SBonusError::FAIL_TYPE_NOBONUS_CONDITION);
}

// A main-line task may give a whole hero: a new one joins the bag with its record in the answer, filed under its
// unique id, as a drawn one does; one already owned arrives as its star fragments.
TEST_F(TaskZoneTest, AMainLineTaskGivesAWholeHeroOrItsFragmentsWhenOwned) {
    // The hero table is built again because the restart below reads it from the file. The design
    // map is replaced by an empty one, so monsterHero has to be added once more beside the new
    // hero.
    auto heroes = heroLevelTable(5, 50);
    heroes->mapDesignData = DesignDataMap{};
    addHeroDesign(*heroes, "monsterHero", 100);
    // The strategy is found by name: the design's startStrategyId "star" leads to this entry, and
    // its star 1, where the hero begins, says that a hero already owned turns into 15 fragments.
    auto stars = std::make_shared<HeroStarStrategyData>();
    auto star1 = std::make_shared<HeroStarData>();
    star1->explodeFragment = 15;
    stars->datas[1] = star1;
    heroes->starStrategys["star"] = stars;
    auto design = std::make_shared<HeroData>();
    design->id = "hT";
    design->initStart = 1;
    design->maxStart = 1;
    design->startStrategyId = "star";
    (*heroes->mapDesignData)["hT"] = design;
    writeTable("HeroContainer", heroes);
    auto tasks = taskTable();
    // Both tasks want the same stage and give the same rewards, so one win opens the two of them.
    // m1 replaces the task of that id from taskTable; claimed first, it brings the new hero, and
    // m2 then meets a player who owns it.
    for (const char* id : {"m1", "m2"}) {
        auto t = std::make_shared<BonusInstanceData>();
        t->id = id;
        t->bonus->type = BonusContainer::BONUS_TYPE_INST;
        t->chapterId = "cha01";
        t->instanceID = "s1";
        t->bonus->bonusRewardList = std::vector<RewardDataPtr>{fixedReward(400, "hT", 1), fixedReward(200, "", 10)};
        tasks->mapInstBonus[id] = t;
    }
    writeTable("BonusContainer", tasks);
    restartWith({"StorylineContainer", "HeroContainer", "BonusContainer", "SevenDayCrazyContainer", "MoneyTreeContainer"});
    // The restart leaves the old client and the old player object behind. The account logs in
    // again, and player is taken from the new server's store, or the checks below would read a
    // stale record.
    c = &connect();
    login(*c, "tasks");
    player = server->store().find("tasks")->user;
    finish(startFight("cha01", "s1"));
    // Counted after the fight, so that whatever the stage itself gives is not taken for the task's
    // reward.
    const size_t before = player->allHeroes.size();
    const int32_t cash = player->cash;

    auto [hero, code] = claim("m1");
    ASSERT_TRUE(hero) << code;
    ASSERT_EQ(hero->rewardList.size(), 2u);
    const auto& got = *hero->rewardList[0];
    EXPECT_EQ(got.type, 400);
    ASSERT_EQ(player->allHeroes.size(), before + 1);
    const auto& joined = player->allHeroes.back();
    EXPECT_EQ(joined->dataId, "hT");
    // The answer must name the hero by the unique id of the bag entry, not by its design id hT,
    // and the record in datas is filed under that same unique id.
    ASSERT_EQ(got.uuidlist, std::vector<std::string>{joined->id});
    EXPECT_TRUE(got.datas.count(joined->id)) << "the hero's record goes along";
    EXPECT_EQ(player->cash, cash + 10) << "the task's other reward";

    auto [again, code2] = claim("m2");
    ASSERT_TRUE(again) << code2;
    EXPECT_EQ(player->allHeroes.size(), before + 1) << "owned: no second hero";
    // Fragments are kept under 401, by the hero's design id; the 15 is the explodeFragment set on
    // star 1 above.
    EXPECT_EQ(player->materials["401"]["hT"], 15) << "its star fragments instead";
}

TEST_F(TaskZoneTest, EliteWinsAndSweepsCountAsHeroStages) {
    // Story wins must not help the elite task: three story wins and one elite win leave d2 at 1 of
    // 2. The e1 fought next is a stage of hcha01, not the energy window that has the same id in
    // the bonus table.
    for (const char* s : {"s1", "s2", "s3"}) finish(startFight("cha01", s));
    finish(startFight("hcha01", "e1"));
    EXPECT_EQ(counters().passHeroInstanceTimes, 1);
    EXPECT_EQ(counters().passInstanceTimes, 3);
    EXPECT_EQ(claim("d2").second, SBonusError::FAIL_TYPE_UNCOMPLETE_CONDITION) << "1 of 2";
    // The same stage a second time: the task counts wins, not different stages.
    finish(startFight("hcha01", "e1"));
    EXPECT_TRUE(claim("d2").first);
}

TEST_F(TaskZoneTest, TheDailyResetComesAtTheResetHourAndKeepsMainLineClaims) {
    // The day boundary: 05:00 UTC starts a new task day, 04:59:59.999 still belongs to the one before.
    const int64_t midnight = 1'700'006'400'000;  // 2023-11-15 00:00 UTC
    // A task day runs from 05:00 up to, but not including, the next 05:00. At midnight the hour 5
    // has not come yet, so the day began at 5 - 24 = -19 hours, which is 05:00 the day before; one
    // millisecond before hour 29 still belongs to the day begun at hour 5.
    struct Case {
        int64_t ms;
        int64_t dayStart;
    } cases[] = {
        {midnight + 5 * HOUR_MS, midnight + 5 * HOUR_MS},
        {midnight + 5 * HOUR_MS - 1, midnight - 19 * HOUR_MS},
        {midnight, midnight - 19 * HOUR_MS},
        {midnight + 29 * HOUR_MS - 1, midnight + 5 * HOUR_MS},
    };
    for (const auto& k : cases) EXPECT_EQ(zone::taskDayStart(k.ms, 5), k.dayStart) << k.ms;

    // 04:00 is before the reset, so the win and both claims made here fall in the old task day.
    clock->setDeviceMs(midnight + 4 * HOUR_MS);
    finish(startFight("cha01", "s1"));
    ASSERT_TRUE(claim("d1").first);
    ASSERT_TRUE(claim("m1").first);
    clock->setDeviceMs(midnight + 5 * HOUR_MS - 1);
    EXPECT_EQ(taskData()->bonusInfo->passInstanceTimes, 1) << "the same task day";

    // Exactly on the boundary, with no new login in between: the request for the task data must
    // already show the new day.
    clock->setDeviceMs(midnight + 5 * HOUR_MS);
    auto data = taskData();
    EXPECT_EQ(data->bonusInfo->passInstanceTimes, 0);
    EXPECT_EQ(data->bonusInfo->energyConsume, 0);
    // Daily claims and main-line claims are kept in two lists. The reset empties the first, which
    // must still be present, and leaves m1 in the second.
    ASSERT_TRUE(data->bonusInfo->everyDayTaskList);
    EXPECT_TRUE(data->bonusInfo->everyDayTaskList->empty());
    ASSERT_TRUE(data->bonusInfo->receiveBonusIdList);
    EXPECT_EQ(*data->bonusInfo->receiveBonusIdList, std::vector<std::string>{"m1"});
    EXPECT_EQ(claim("d1").second, SBonusError::FAIL_TYPE_UNCOMPLETE_CONDITION) << "today's count starts at 0";
    finish(startFight("cha01", "s2"));
    EXPECT_TRUE(claim("d1").first) << "claimable again on the new day";
    EXPECT_EQ(claim("m1").second, SBonusError::FAIL_TYPE_REPEAT) << "a main-line task stays claimed";
}

TEST_F(TaskZoneTest, TheOpenFreeEnergyWindowIsCollectedOnce) {
    auto data = taskData();
    EXPECT_TRUE(data->canGetEnergy);
    const int32_t energy = player->energy;
    auto [granted, code] = claim("e1");
    ASSERT_TRUE(granted) << code;
    EXPECT_EQ(granted->type, BonusContainer::BONUS_TYPE_GET_ENERGY);
    // Compared exactly, which relies on the clock standing still between the claim and this line.
    EXPECT_EQ(granted->lastGetEnergyTime, double(clock->deviceMs()));
    EXPECT_EQ(player->energy, energy + 5);
    EXPECT_FALSE(taskData()->canGetEnergy);
    // A collected window answers as one that is not open, and not with FAIL_TYPE_REPEAT as a
    // claimed task does.
    EXPECT_EQ(claim("e1").second, SBonusError::FAIL_TYPE_UNCOMPLETE_CONDITION);
    EXPECT_EQ(player->energy, energy + 5);
}

TEST_F(TaskZoneTest, CarnivalClaimsFollowTheServersDayRecordAndCash) {
    using E = SSevenDayCrazyErrorResponse;
    // The first refresh shows day 1 already entered in the login list.
    auto first = carnival();
    ASSERT_TRUE(first && first->crazyInfo);
    EXPECT_EQ(first->currentDay, 1);
    EXPECT_TRUE(first->show);
    EXPECT_EQ(first->crazyInfo->sevenDayLoginList, std::vector<int32_t>{1});

    EXPECT_EQ(carnivalClaim("c_stage"), E::CONDITION_NOMATCH);
    finish(startFight("cha01", "s1"));
    EXPECT_EQ(carnivalClaim("c_stage"), 0);
    EXPECT_EQ(carnivalClaim("c_stage"), E::ALREADY_FINISH);
    EXPECT_EQ(carnivalClaim("c_login2"), E::CURRENTDAY_NOMATCH);
    EXPECT_EQ(carnivalClaim("nothing"), E::CONDITION_NOMATCH);

    // Cash is set on the stored player to stand on either side of the price of 30: 20 is refused
    // and stays 20, 50 is accepted and leaves 20.
    player->cash = 20;
    EXPECT_EQ(carnivalClaim("c_item"), E::CASH_NOENOUGH);
    EXPECT_EQ(player->cash, 20);
    player->cash = 50;
    EXPECT_EQ(carnivalClaim("c_item"), 0);
    EXPECT_EQ(player->cash, 20);

    // The player was made at 22:13 UTC: day 2 begins at the next 05:00.
    const int64_t nextDay = 1'700'024'400'000;  // 2023-11-15 05:00 UTC
    // The carnival's day turns at the reset hour, not 24 hours after the player was made: less
    // than seven hours after 22:13 it is already day 2.
    clock->setDeviceMs(nextDay - 1);
    EXPECT_EQ(carnival()->currentDay, 1);
    clock->setDeviceMs(nextDay);
    auto second = carnival();
    EXPECT_EQ(second->currentDay, 2);
    EXPECT_EQ(second->crazyInfo->sevenDayLoginList, (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(carnivalClaim("c_login2"), 0);

    // nextDay begins day 2, so nine days more make day 11. c_item was claimed long before, yet the
    // answer is VIEWCLOSED and not ALREADY_FINISH: the closed carnival is the reason given first.
    clock->setDeviceMs(nextDay + 9 * 86'400'000);
    auto over = carnival();
    EXPECT_EQ(over->currentDay, 11);
    EXPECT_TRUE(over->crazyInfo->viewClosed);
    EXPECT_EQ(carnivalClaim("c_item"), E::VIEWCLOSED);
}

TEST_F(TaskZoneTest, EachKindRaisesItsOwnCounterAndTheCarnivalsWhereBothCount) {
    using T = BonusContainer;
    // Pairs a task kind with the fields it must move. Pointers to members let one loop read the
    // same field from the copy taken before and from the live record.
    struct Case {
        int32_t type;
        int32_t DUserBonusInfo::*counter;
        int32_t DUserSevenDayCrazyInfo::*carnival;  // null: the carnival does not count it
    } cases[] = {
        {T::BONUS_TYPE_JJC_SUCCESS, &DUserBonusInfo::jjcSuccessTimes, &DUserSevenDayCrazyInfo::arenaSuccessTimes},
        {T::BONUS_MAIN_TYPE_SEND_POWER, &DUserBonusInfo::sendPowerTotalTimes, nullptr},
        {T::BONUS_TYPE_PASS_INSTANCE, &DUserBonusInfo::passInstanceTimes, nullptr},
        {T::BONUS_TYPE_EQUIP_STRENGTHEN, &DUserBonusInfo::euqipStrengthenTimes, nullptr},
        {T::BONUS_TYPE_EQUIP_REFINED, &DUserBonusInfo::euqipRefinedTimes, &DUserSevenDayCrazyInfo::trinketPolishTimes},
        {T::BONUS_TYPE_BUY_POWER, &DUserBonusInfo::buyPowerTimes, nullptr},
        {T::BONUS_TYPE_USE_CASHCOW, &DUserBonusInfo::useCashCowTimes, nullptr},
        {T::BONUS_TYPE_ACTIVITY_INSTANCE_CONUT, &DUserBonusInfo::passActivityInstanceTimes, nullptr},
        {T::BONUS_TYPE_JJC_COUNT, &DUserBonusInfo::jjcTimes, nullptr},
        {T::BONUS_TYPE_ARTIFACT_INSTANCE_COUNT, &DUserBonusInfo::passArtifactInstanceTimes, &DUserSevenDayCrazyInfo::artifactMythNum},
        {T::BONUS_TYPE_HERO_INSTANCE_COUNT, &DUserBonusInfo::passHeroInstanceTimes, nullptr},
        {T::BONUS_TYPE_SEND_POWER_COUNT, &DUserBonusInfo::sendPowerTimes, nullptr},
        {T::BONUS_TYPE_MONEY_LOTTERY_COUNT, &DUserBonusInfo::moneyLotteryTimes, nullptr},
        {T::BONUS_TYPE_DISCOVERY, &DUserBonusInfo::exploreTotalTimes, &DUserSevenDayCrazyInfo::mythDiscoveryTimes},
        {T::BONUS_TYPE_CASH_CONSUME, &DUserBonusInfo::cashConsume, nullptr},
        {T::BONUS_TYPE_ROZIVI_CULTURE, &DUserBonusInfo::roziviCulture, &DUserSevenDayCrazyInfo::roziviCultureTimes},
        {T::BONUS_TYPE_ENERGY_CONSUME, &DUserBonusInfo::energyConsume, nullptr},
        {T::BONUS_TYPE_TEAMFIGHTSUCCESS, &DUserBonusInfo::teamFightSuccessTimes, nullptr},
        {T::BONUS_TYPE_RESOURCETIMES, &DUserBonusInfo::resourceWarTimes, &DUserSevenDayCrazyInfo::resourceWarTimes},
        {T::BONUS_TYPE_SCHOOLTHINGSTIMES, &DUserBonusInfo::schoolThingsTimes, &DUserSevenDayCrazyInfo::schoolThingsTimes},
    };
    // raiseTask is called directly, without a client or a message, so the session is filled by
    // hand with the one thing set here, the account.
    zone::ZoneSession session;
    session.account = server->store().find("tasks");
    for (const auto& k : cases) {
        zone::ZoneRequest req(*server, session, 0, amf::Value());
        // Copies, not references: raiseTask changes the stored records in place, and a reference
        // would show the new value on both sides.
        const DUserBonusInfo before = *zone::taskCounters(req);
        const DUserSevenDayCrazyInfo carnivalBefore = *zone::carnivalOf(req);
        zone::raiseTask(req, k.type, 2);
        const auto& after = *player->bonusInfo;
        // A counter below 0 is taken as 0 before it is raised, so -1 raised by 2 must give 2 and
        // not 1.
        EXPECT_EQ(after.*k.counter, std::max(before.*k.counter, 0) + 2) << k.type;
        // Goes through the kinds 1 to 40 to see that no other counter moved. A kind without a
        // counter yields null and is passed over, and so is one that leads to the very field being
        // raised, which is why addresses are compared.
        for (int32_t other = 1; other <= 40; ++other) {
            if (const int32_t* c = bonusCounter(after, other); c && c != &(after.*k.counter)) {
                EXPECT_EQ(*c, *bonusCounter(before, other)) << k.type << " moved the counter of " << other;
            }
        }
        if (k.carnival) {
            EXPECT_EQ((*player->sevenDayCrazyInfo).*k.carnival, carnivalBefore.*k.carnival + 2) << k.type;
        }
    }
    zone::ZoneRequest req(*server, session, 0, amf::Value());
    zone::raiseTask(req, BonusContainer::BONUS_TYPE_GET_VIP, 5);  // no counter: nothing moves
    // Still the 2 from the first case of the loop.
    EXPECT_EQ(player->bonusInfo->jjcSuccessTimes, 2);
}

}  // namespace

namespace {

TEST_F(TaskZoneTest, MoneyTreePlaysRaiseTheirTaskAndARefusedPlayDoesNot) {
    auto play = [&] {
        return ask<SMoneyTreeClickResponse>(*c, std::make_shared<CMoneyTreeClickRequest>(), SMoneyTreeClickResponse::MSG_NUM);
    };
    // Enough for one play at 10 cash, so the next is refused for want of cash while two of the
    // day's three plays remain.
    player->cash = 10;
    ASSERT_EQ(play()->status, SMoneyTreeClickResponse::SUCCESS);
    EXPECT_EQ(counters().useCashCowTimes, 1);
    EXPECT_EQ(play()->status, SMoneyTreeClickResponse::CACH_NOT_ENOUGH);
    EXPECT_EQ(counters().useCashCowTimes, 1) << "a refused play is no use of the tree";
    EXPECT_EQ(claim("tree").second, SBonusError::FAIL_TYPE_UNCOMPLETE_CONDITION) << "1 of 2";
    player->cash = 10;
    ASSERT_EQ(play()->status, SMoneyTreeClickResponse::SUCCESS);
    EXPECT_TRUE(claim("tree").first);
}

TEST_F(TaskZoneTest, ACardsDailyGiftStandsOpenOnlyWhileItsCardIsInForce) {
    const double now = double(clock->deviceMs());
    const double day = 86'400'000;
    // A purchase time of 0 means never bought. The month card is tried on both sides of its end,
    // at 29 and 31 days, and the permanent card at 400 days, where it must still hold. Neither
    // card may open the other's gift.
    struct Case {
        const char* what;
        double monthBought, foreverBought;
        bool month, forever;
    } cases[] = {
        {"no card", 0, 0, false, false},
        {"a month card bought 31 days ago", now - 31 * day, 0, false, false},
        {"a month card bought today", now, 0, true, false},
        {"a month card bought 29 days ago", now - 29 * day, 0, true, false},
        {"a permanent card", 0, now - 400 * day, false, true},
    };
    for (const auto& k : cases) {
        player->topUpInfo = std::make_shared<DUserTopUpInfo>();
        player->topUpInfo->lastMonthCartTime = k.monthBought;
        player->topUpInfo->foreverMonthCarTime = k.foreverBought;
        // Asked once before the list is emptied, because the next line writes through bonusInfo
        // and the record has to be there by then.
        ASSERT_TRUE(taskData());
        player->bonusInfo->everyDayTaskList = std::vector<std::string>{};  // each case claims on a day of its own
        auto data = taskData();
        ASSERT_TRUE(data) << k.what;
        EXPECT_EQ(data->monthCardState != 0, k.month) << k.what;
        EXPECT_EQ(data->forevermonthCardState != 0, k.forever) << k.what;
        const auto none = SBonusError::FAIL_TYPE_UNCOMPLETE_CONDITION;
        EXPECT_EQ(claim("mc").second, k.month ? SBonusError::SUCCESS : none) << k.what;
        EXPECT_EQ(claim("fc").second, k.forever ? SBonusError::SUCCESS : none) << k.what;
        if (k.month) {
            EXPECT_EQ(claim("mc").second, SBonusError::FAIL_TYPE_REPEAT) << "once a day: " << k.what;
        }
    }
}

TEST_F(TaskZoneTest, AChargeIsFollowedByTheDaysConsumptionAndARefusalSendsNone) {
    // Drops what arrived during the set-up, so that an earlier push is not taken for one caused by
    // the claims below.
    c->received.clear();
    player->cash = 20;
    ASSERT_EQ(carnivalClaim("c_item"), SSevenDayCrazyErrorResponse::CASH_NOENOUGH);
    EXPECT_FALSE(c->take<SBonuseConsumeRefreshResponse>(SBonuseConsumeRefreshResponse::MSG_NUM));

    player->cash = 100;
    ASSERT_EQ(carnivalClaim("c_item"), 0);
    // Taken without pumping again, so the push must have come in by the time the claim's answer
    // did.
    auto push = c->take<SBonuseConsumeRefreshResponse>(SBonuseConsumeRefreshResponse::MSG_NUM);
    ASSERT_TRUE(push);
    EXPECT_EQ(push->cashConsume, 30);
    EXPECT_EQ(push->energyConsume, 0);

    finish(startFight("cha01", "s1"));
    push = c->take<SBonuseConsumeRefreshResponse>(SBonuseConsumeRefreshResponse::MSG_NUM);
    ASSERT_TRUE(push) << "the won stage's energy";
    // The fight cost no cash, yet the push repeats the 30 spent earlier, next to the energy the
    // fight has just added.
    EXPECT_EQ(push->cashConsume, 30) << "today's totals, not the one charge";
    EXPECT_EQ(push->energyConsume, counters().energyConsume);
    EXPECT_GT(push->energyConsume, 0);
}

TEST_F(TaskZoneTest, TheCarnivalsDailyTopUpWantsItsAmountToppedUpOnItsOwnDay) {
    using E = SSevenDayCrazyErrorResponse;
    auto account = server->store().find("tasks");
    ASSERT_TRUE(account);
    EXPECT_EQ(carnivalClaim("c_pay"), E::CONDITION_NOMATCH) << "nothing topped up";
    // The flag tells a top-up (true) from cash spent (false). Top-ups of one day add up: 59 is
    // short of the 60 asked for, the 500 spent changes nothing, and 1 more makes 59 + 1 = 60.
    zone::recordActivityCash(*account, true, 59, clock->deviceMs());
    EXPECT_EQ(carnivalClaim("c_pay"), E::CONDITION_NOMATCH) << "59 of 60";
    zone::recordActivityCash(*account, false, 500, clock->deviceMs());
    EXPECT_EQ(carnivalClaim("c_pay"), E::CONDITION_NOMATCH) << "cash spent is no top-up";
    zone::recordActivityCash(*account, true, 1, clock->deviceMs());
    EXPECT_EQ(carnivalClaim("c_pay"), 0);
    EXPECT_EQ(carnivalClaim("c_pay"), E::ALREADY_FINISH);
}

TEST_F(TaskZoneTest, ATopUpOnALaterDayDoesNotMeetAnEarlierDaysTopUp) {
    auto account = server->store().find("tasks");
    ASSERT_TRUE(account);
    // Fixes the starting point: two days on from day 1 is day 3, while c_pay belongs to day 1.
    ASSERT_EQ(carnival()->currentDay, 1);
    clock->setDeviceMs(clock->deviceMs() + 2 * 86'400'000);
    zone::recordActivityCash(*account, true, 100, clock->deviceMs());
    // 100 would be more than the 60 wanted, but it was paid on another day. The refusal is about
    // the condition and not the day, as an earlier day's item may still be claimed later.
    EXPECT_EQ(carnivalClaim("c_pay"), SSevenDayCrazyErrorResponse::CONDITION_NOMATCH);
}

}  // namespace
