/*
 * Runs the daily activity fights against a zone server from the client's side: asking for the
 * state of the groups, starting a fight, having it checked and finishing it. The fixture writes a
 * small design table, restarts the server on it and joins one player, whose requests go through
 * the client c. A fight is tied together by the guid its start returns, which the check and the
 * finish must both name. The tests also edit the player's stored record and move the clock between
 * requests, and each refreshes before it touches the stored activity list.
 */
#include "support/ZoneFixture.h"

#include "core/data/DesignInstance.h"
#include "features/activity/ActivityContainer.h"
#include "features/activity/ActivityMessages.h"
#include "features/campaign/storyline/StorylineContainer.h"
#include "support/FightStages.h"

using namespace vt;
using namespace vt::test;

namespace {

// Groups "g1" with one stage and "g2" without stages.
class ActivityZoneTest : public ZoneFixture {
protected:
    // The order matters: the tables must be written before the restart that loads them, and the
    // player joins the restarted server.
    void SetUp() override {
        ZoneFixture::SetUp();
        StorylineContainer::registerClassAliases();
        ActivityContainer::registerClassAliases();
        registerActivityMessageClasses();
        auto t = std::make_shared<ActivityContainer>();
        auto g1 = std::make_shared<ActivityGroupData>();
        g1->id = "g1";
        g1->idx = 1;
        auto s = std::make_shared<ActivityInstanceData>();
        s->id = "s1";
        s->userLv = 1;
        g1->instanceList = std::vector<ActivityInstanceDataPtr>{s};
        // Two fights a day, 60 s apart; one double fight for a "scroll"; 100 money a win.
        g1->challengeTimes = 2;
        g1->challengeCD = 60;
        auto scroll = std::make_shared<ActivityMaterial>();
        scroll->type = 601;
        scroll->dataId = "scroll";
        scroll->amount = 1;
        g1->materials = std::vector<ActivityMaterialPtr>{scroll};
        auto money = std::make_shared<RewardData>();
        money->type = 100;
        money->rewardDataID = "money";
        // Equal bounds fix the roll at 100, so the tests can expect exact sums.
        money->amountMin = money->amountMax = 100;
        s->rewardList = {money};
        // The stage fights one "m1".
        s->block = std::make_shared<ActivityArenaBlock>();
        placeMonster(*s->block, "m1");
        auto m1 = std::make_shared<MonsterData>();
        m1->id = "m1";
        // The ids form a chain: the block places "m1", mapMonsters resolves it, and its heroDataId
        // must match the design added to the hero table below.
        m1->heroDataId = "monsterHero";
        t->mapMonsters = std::map<std::string, MonsterDataPtr>{{"m1", m1}};
        auto heroes = std::make_shared<HeroContainer>();
        addHeroDesign(*heroes, "monsterHero", 100);
        writeTable("HeroContainer", heroes);
        auto high = std::make_shared<ActivityInstanceData>();
        // A stage far above a new player's level, there only to be refused. It can still join the
        // group's list here because the table is written further down.
        high->id = "s9";
        high->userLv = 50;
        g1->instanceList->push_back(high);
        auto g2 = std::make_shared<ActivityGroupData>();
        g2->id = "g2";
        g2->idx = 2;
        t->mapDesignData = DesignDataMap{{"g1", g1}, {"g2", g2}};
        writeTable("ActivityContainer", t);
        restartWith({"ActivityContainer", "HeroContainer"});
        c = &newPlayer("dungeon", "试炼者");
    }
    // Resets the design instances once the fixture is down, so that this test's tables do not
    // carry over into the next one.
    void TearDown() override {
        ZoneFixture::TearDown();
        DesignInstance<ActivityContainer>::resetForTests();
        DesignInstance<HeroContainer>::resetForTests();
    }
    std::shared_ptr<SActivityRefreshUserData> refresh() {
        return ask<SActivityRefreshUserData>(*c, std::make_shared<CActivityRefreshUserData>(),
                                             SActivityRefreshUserData::MSG_NUM);
    }
    std::shared_ptr<SActivityRewardResp> startFight(const std::string& stage, bool isDouble = false) {
        auto m = std::make_shared<CActivityRewardRequest>();
        m->groupId = "g1";
        m->instId = stage;
        m->isDouble = isDouble;
        return ask<SActivityRewardResp>(*c, m, SActivityRewardResp::MSG_NUM);
    }
    std::shared_ptr<SActivityFightFinish> finish(const std::string& guid) {
        auto m = std::make_shared<CActivityFightFinish>();
        m->guid = guid;
        return ask<SActivityFightFinish>(*c, m, SActivityFightFinish::MSG_NUM);
    }
    // Plays a whole fight on "s1" and returns the finish reply, or null if the start gave no guid.
    // It uses EXPECT and an explicit return because ASSERT macros only work in functions returning
    // void.
    std::shared_ptr<SActivityFightFinish> win(bool isDouble = false) {
        auto s = startFight("s1", isDouble);
        EXPECT_TRUE(s && s->code == 1 && s->guid);
        if (!s || !s->guid) return nullptr;
        checkFight(*c, *s->guid, "s1", true);
        return finish(*s->guid);
    }
    ZoneClient* c = nullptr;
};

TEST_F(ActivityZoneTest, TheRefreshAnswersEveryGroupWithTodaysCounts) {
    auto first = refresh();
    ASSERT_TRUE(first && first->infoList);
    ASSERT_EQ(first->infoList->size(), 2u);
    EXPECT_EQ(first->infoList->at(0)->groupId, "g1");
    EXPECT_TRUE(first->infoList->at(0)->isOpen);
    EXPECT_FALSE(first->infoList->at(1)->isOpen) << "a group without stages is not open";
    EXPECT_EQ(first->infoList->at(0)->lastFightTime, -1);
    // The counts stay within the server's day and start again after it.
    auto stored = player->activityList->at(0);
    // Edits the stored record directly instead of fighting; the next refresh has to report these
    // values. The 5 is just a recognisable mark that must survive the change of day.
    stored->dailyTimes = 2;
    stored->doubleTimes = 1;
    stored->lastFightTime = 5;
    EXPECT_EQ(refresh()->infoList->at(0)->dailyTimes, 2);
    // The clock advances in milliseconds, so this is exactly one day.
    clock->advance(24 * 3600 * 1000);
    auto tomorrow = refresh();
    EXPECT_EQ(tomorrow->infoList->at(0)->dailyTimes, 0);
    EXPECT_EQ(tomorrow->infoList->at(0)->doubleTimes, 0);
    EXPECT_EQ(tomorrow->infoList->at(0)->lastFightTime, 5) << "the last fight is kept for the cool-down";
    // Read back by the next login.
    clients.clear();
    // A new server has to read the list from storage, with one entry for each of the two groups,
    // even the one that is not open.
    server.reset();
    start();
    ASSERT_TRUE(server->store().find("dungeon")->user->activityList);
    EXPECT_EQ(server->store().find("dungeon")->user->activityList->size(), 2u);
}

TEST_F(ActivityZoneTest, AWinIsSettledFromTheCheckCountedAndADoubleWinPaysTwice) {
    refresh();
    player->materials["601"]["scroll"] = 1;
    auto s = startFight("s1", true);
    ASSERT_EQ(s->code, 1);
    // The refusal does not use up the fight: the same guid settles below once it has been checked.
    EXPECT_EQ(finish(*s->guid)->code, SActivityFightFinish::ERROR_CODE_AUTH_TASK_NOT_FOUND) << "never checked";
    checkFight(*c, *s->guid, "s1", true);
    auto done = finish(*s->guid);
    ASSERT_TRUE(done);
    EXPECT_TRUE(done->bWin);
    EXPECT_TRUE(done->isDouble);
    EXPECT_EQ(done->dailyTimes, 1);
    EXPECT_EQ(done->lastFightTime, double(clock->deviceMs()));
    ASSERT_TRUE(done->instRewards);
    EXPECT_EQ(done->instRewards->size(), 2u) << "the rewards twice";
    // The double win pays 2 x 100, and the single scroll is spent.
    EXPECT_EQ(player->money, 200);
    EXPECT_EQ(player->materials["601"]["scroll"], 0);
    // The repeat is answered as re-sent instead of refused, and neither the money nor the double
    // count moves again.
    auto again = finish(*s->guid);
    EXPECT_TRUE(again->reSent);
    EXPECT_EQ(player->money, 200) << "a re-sent finish grants nothing";
    EXPECT_EQ(player->activityList->at(0)->doubleTimes, 1);
}

TEST_F(ActivityZoneTest, StartRefusals) {
    refresh();
    // Uses the first of the day's two fights and starts the 60 s cool-down that the cases below
    // run against.
    ASSERT_TRUE(win());
    struct Case {
        const char* what;
        const char* stage;
        bool isDouble;
        int64_t advanceMs;
        int32_t scrolls;
        int32_t code;
    };
    // The rows depend on their order, because the advances add up from the win: 0 s, 0 s, 30 s,
    // then 61 s. The first two are refused for their stage although the cool-down is still
    // running. The third falls inside the 60 s, and the fourth is just past them, so only the
    // missing scroll can stop it.
    const Case cases[] = {
        {"unknown stage", "nope", false, 0, 0, SActivityRewardResp::ERROR_CODE_INSTANCE_DATA_NOT_EXIST},
        {"below the stage's level", "s9", false, 0, 0, SActivityRewardResp::ERROR_CODE_USER_LEVEL_TOO_LOW},
        {"cooling down", "s1", false, 30'000, 0, SActivityRewardResp::ERROR_CODE_COOLING_DOWN},
        {"double without the item", "s1", true, 31'000, 0, SActivityRewardResp::ERROR_CODE_DOUBLE_ITEM_NOT_ENOUGH},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        clock->advance(k.advanceMs);
        player->materials["601"]["scroll"] = k.scrolls;
        EXPECT_EQ(startFight(k.stage, k.isDouble)->code, k.code);
        EXPECT_EQ(player->materials["601"]["scroll"], k.scrolls) << "a refused fight charges nothing";
    }
    ASSERT_TRUE(win());
    // Waits out the second win's cool-down, so the refusal can only come from the daily count.
    clock->advance(61'000);
    EXPECT_EQ(startFight("s1")->code, SActivityRewardResp::ERROR_CODE_TIMES_NOT_ENOUGH) << "two fights a day";
    clock->advance(24 * 3600 * 1000);
    EXPECT_EQ(startFight("s1")->code, 1) << "a new day";
    // Set after the new day's first start, since a change of day returns the counts to zero. With
    // five scrolls in hand, the limit of one double fight is what refuses.
    player->activityList->at(0)->doubleTimes = 1;
    player->materials["601"]["scroll"] = 5;
    EXPECT_EQ(startFight("s1", true)->code, SActivityRewardResp::ERROR_CODE_DOUBLE_TIME_INVALID) << "no double fight left";
}

}  // namespace
