/*
 * Drives a tower climb through the zone server with one logged-in player and checks the replies as
 * well as the player's own data. A floor takes three steps tied by a guid: startFloor() obtains
 * it, check() reports the fight under it, and finish() settles the floor and pays. Finishing
 * before the check is refused, and finishing twice is answered as re-sent without paying again.
 * Passed floors in turn decide the current floor and the daily reward.
 */
#include "support/ZoneFixture.h"

#include "core/data/DesignInstance.h"
#include "features/campaign/storyline/StorylineContainer.h"
#include "features/campaign/tower/TowerMessages.h"
#include "model/user/ModelLinks.h"
#include "support/FightStages.h"
#include "support/ModelLinksReset.h"
#include "support/TowerTables.h"

using namespace vt;
using namespace vt::test;

namespace {

class TowerZoneTest : public ZoneFixture {
protected:
    void SetUp() override {
        ZoneFixture::SetUp();
        StorylineContainer::registerClassAliases();
        TowerContainer::registerClassAliases();
        registerTowerMessageClasses();
        auto tower = towerTable();
        // Floor 1 also gives 30 hero exp.
        auto heroExp = std::make_shared<RewardData>();
        // Equal minimum and maximum make the reward exactly 30, which the hero exp test relies on.
        heroExp->type = 2;
        heroExp->rewardDataID = "heroExp";
        heroExp->amountMin = heroExp->amountMax = 30;
        tower->readInstanceDataByIdx(1)->rewardList.push_back(heroExp);
        // Every floor fights one "tm".
        for (int n = 1; n <= 10; ++n)
            if (auto f = tower->readInstanceDataByIdx(n)) placeMonster(*f->block, "tm");
        writeTable("TowerContainer", tower);
        auto heroes = heroLevelTable(5, 50);
        addHeroDesign(*heroes, "monsterHero", 100);
        writeTable("HeroContainer", heroes);
        // The restart follows both writes, and the player is made after it.
        restartWith({"TowerContainer", "HeroContainer"});
        c = &newPlayer("climber", "登塔者");
        // u keeps the climber's user data, so tests can read money, exp and floors, or change the
        // level, without another request.
        u = player;
        u->level = 10;
    }
    void TearDown() override {
        ZoneFixture::TearDown();
        DesignInstance<TowerContainer>::resetForTests();
        DesignInstance<HeroContainer>::resetForTests();
        test::resetModelLinks();
    }
    std::shared_ptr<SInitTowerInfoResponse> init() {
        auto m = std::make_shared<CInitTowerInfoRequest>();
        m->isShowPanel = true;
        return ask<SInitTowerInfoResponse>(*c, m, SInitTowerInfoResponse::MSG_NUM);
    }
    // Only the current floor is accepted; the guid in the reply is what check() and finish() need.
    std::shared_ptr<STowerInstanceRewardResponse> startFloor(const std::string& group, const std::string& floor) {
        auto m = std::make_shared<CTowerInstanceRewardRequest>();
        m->groupId = group;
        m->instanceId = floor;
        return ask<STowerInstanceRewardResponse>(*c, m, STowerInstanceRewardResponse::MSG_NUM);
    }
    void check(const std::string& guid, const std::string& floor, bool win) { checkFight(*c, guid, floor, win); }
    // The request carries no win flag, only the guid, so the outcome comes from the fight checked
    // before.
    std::shared_ptr<STowerFightFinish> finish(const std::string& guid) {
        auto m = std::make_shared<CTowerFightFinish>();
        m->guid = guid;
        return ask<STowerFightFinish>(*c, m, STowerFightFinish::MSG_NUM);
    }
    std::shared_ptr<SGetGroupRewardResponse> daily() {
        return ask<SGetGroupRewardResponse>(*c, std::make_shared<CGetGroupRewardRequest>(), SGetGroupRewardResponse::MSG_NUM);
    }
    ZoneClient* c = nullptr;
    DUserInfoPtr u;
};

TEST_F(TowerZoneTest, AClimbFloorByFloorWithTheDailyRewardOfTheHighestFloorOnceADay) {
    auto first = init();
    ASSERT_EQ(first->status, 0);
    EXPECT_EQ(first->groupId, "g1");
    EXPECT_EQ(first->instanceId, "f1");
    EXPECT_FALSE(first->isdailyReward) << "nothing passed: no reward of today";
    EXPECT_EQ(daily()->status, SGetGroupRewardResponse::DATA_IS_NULL);
    // With nothing passed the current floor is f1, so f2 is refused.
    EXPECT_EQ(startFloor("g1", "f2")->status, STowerInstanceRewardResponse::INSTANCE_DATA_NOT_EXIST) << "not the current floor";

    auto s = startFloor("g1", "f1");
    ASSERT_EQ(s->status, 0);
    check(s->guid, "f1", true);
    auto won = finish(s->guid);
    ASSERT_TRUE(won);
    EXPECT_TRUE(won->bWin);
    ASSERT_TRUE(won->instRewards);
    EXPECT_EQ(won->instRewards->size(), 2u);  // money and hero exp
    // The climber starts with no money, so 100 is the floor's reward alone.
    EXPECT_EQ(u->money, 100);
    EXPECT_EQ(u->finishedTowerInstList["g1"], std::vector<std::string>{"f1"});
    auto again = finish(s->guid);
    EXPECT_TRUE(again->reSent);
    EXPECT_EQ(u->money, 100) << "a re-sent finish grants nothing";

    auto next = init();
    EXPECT_EQ(next->instanceId, "f2");
    EXPECT_TRUE(next->isdailyReward);
    EXPECT_FALSE(next->isGetReward);
    auto claim = daily();
    ASSERT_EQ(claim->status, 0);
    EXPECT_EQ(claim->rInstId, "f1");
    // The daily reward of f1 adds 10 to the 100 from the floor.
    EXPECT_EQ(u->money, 110);
    EXPECT_EQ(daily()->status, SGetGroupRewardResponse::DATA_IS_NULL) << "once a day";
    EXPECT_TRUE(init()->isGetReward);
    // Moves the clock on by 86,400,000 ms, one full day, after which the claimed mark is gone and
    // a new claim succeeds.
    clock->advance(24 * 3600 * 1000);
    EXPECT_FALSE(init()->isGetReward);
    EXPECT_EQ(daily()->status, 0);
}

TEST_F(TowerZoneTest, AWonFloorsHeroExpGoesToTheTowerFormationOnce) {
    auto climber = storeHero("hT", 1, 0);
    auto story = storeHero("hS", 1, 0);
    // The two heroes sit in different formations, so the 30 exp shows which one was paid: hT gets
    // it all and hS stays at 0.
    storeFormation("slots_tower", {"hT"});
    storeFormation("slots_default", {"hS"});
    auto s = startFloor("g1", "f1");
    ASSERT_EQ(s->status, 0);
    check(s->guid, "f1", true);
    ASSERT_TRUE(finish(s->guid)->bWin);
    EXPECT_EQ(climber->exp, 30);
    EXPECT_EQ(story->exp, 0);
    ASSERT_TRUE(finish(s->guid)->reSent);
    EXPECT_EQ(climber->exp, 30);
}

TEST_F(TowerZoneTest, ALostOrUncheckedFightPassesNoFloor) {
    auto s = startFloor("g1", "f1");
    ASSERT_EQ(s->status, 0);
    // No fight has been checked under this guid yet, so the finish is refused. The guid stays
    // usable, as the check and finish below show.
    auto unchecked = finish(s->guid);
    EXPECT_EQ(unchecked->status, STowerFightFinish::ENERGY_NOT_ENOUGH);
    check(s->guid, "f1", false);
    auto lost = finish(s->guid);
    // A lost fight is a valid finish with status 0; only bWin and the empty floor list show that
    // nothing was passed.
    EXPECT_EQ(lost->status, 0);
    EXPECT_FALSE(lost->bWin);
    EXPECT_TRUE(u->finishedTowerInstList["g1"].empty());
    // Lowering the level after the start shows that init() tests it on each request.
    u->level = 2;
    EXPECT_EQ(init()->status, SInitTowerInfoResponse::USER_LEVEL_NOT_ENOUGH);
}

}  // namespace
