// The story module's rules on records: the chapter unlock rule, the stage view records' flags, the next
// playable stage, the result lines, the reset price and the multi-sweep count.
#include <gtest/gtest.h>

#include "core/data/DesignInstance.h"
#include "features/campaign/storyline/StorylineModule.h"
#include "model/tables/ItemContainer.h"
#include "model/tables/VipContainer.h"
#include "model/user/ModelLinks.h"
#include "model/user/User.h"
#include "support/ModelLinksReset.h"
#include "support/StoryTables.h"

using namespace vt;
using namespace vt::test;

namespace {

// Every test gets a story table installed as the shared one and a user at level 1. The tests call
// StorylineModule's static rules directly with that table and user, so nothing has to be sent or
// drawn; only what stands in these two members and the VIP and item tables decides the results.
class StorylineRulesTest : public ::testing::Test {
protected:
    void SetUp() override {
        StorylineContainer::registerClassAliases();
        table = storyTable();
        StorylineContainer::install(table);
        user.level = 1;
    }
    // The story, VIP and item tables are reached through process-wide instances. If they were not
    // reset, a VIP table filled by vipTable() would still be there in the next test, and a case
    // such as the one expecting tenQuickVIPOpenLv -1 would depend on the order of the tests.
    void TearDown() override {
        DesignInstance<StorylineContainer>::resetForTests();
        DesignInstance<VipContainer>::resetForTests();
        DesignInstance<ItemContainer>::resetForTests();
        StorylineTables::install(nullptr);
        test::resetModelLinks();
    }
    // Puts a stage record into the user through addStorylineData. Tests call it repeatedly for the
    // same stage and then read the newest values, so a later record has to take the place of the
    // earlier one. The losses and fight time keep their defaults; a test that needs them builds
    // its record by hand.
    void progress(const std::string& c, const std::string& s, bool pass, int32_t star, int32_t daily = 0,
                  int32_t resets = 0) {
        auto p = std::make_shared<UserStorylineData>();
        p->chapterId = c;
        p->instId = s;
        p->bPass = pass;
        p->star = star;
        p->dailyTimes = daily;
        p->resetTimes = resets;
        user.addStorylineData(p);
    }
    // VIP 2 and up sweep ten times; VIP 1 may reset an elite stage twice, priced 10 then 20.
    void vipTable(bool anyTen = true) {
        auto data = std::make_shared<VipData>();
        data->id = "vip";
        // The list is indexed by the resets already bought: index 0 gives 10, index 1 gives 20,
        // and there is no third entry.
        data->resetEliteCashList = std::vector<int32_t>{10, 20};
        data->vipPrivilegeData.emplace();
        for (int lv = 0; lv <= 3; ++lv) {
            auto p = std::make_shared<VipPrivilegeData>();
            p->level = lv;
            // With the default argument levels 2 and 3 get the right, so 2 is the lowest level
            // that grants it and the one a stage record should report as tenQuickVIPOpenLv.
            p->canMopupTenTimes = anyTen && lv >= 2;
            p->addHeroInstanceTimes = lv >= 1 ? 2 : 0;
            (*data->vipPrivilegeData)[lv] = p;
        }
        auto vip = VipContainer::instance();
        vip->mapDesignData = DesignDataMap{{"vip", data}};
    }
    // Builds the view record anew from the table and the user as they are now, so a test changes
    // the level, VIP level or progress and calls it again. The chapter and stage lookups are used
    // unchecked: both ids must exist in the table.
    InstanceUiDataPtr record(const std::string& chapter, const std::string& stage) {
        auto c = table->readChapterData(chapter);
        auto s = c->readInstanceData(stage);
        auto p = user.readStorylineData(chapter, stage);
        return StorylineModule::buildInstUIData(*c, *s, p.get(), user, c->idx);
    }
    std::shared_ptr<StorylineContainer> table;
    User user;
};

// Chapter 2 opens in two ways: its level is reached and chapter 1 is passed whole, or it already
// has a record of its own. Levels 4 and 5 sit on both sides of the level limit with the same three
// passes.
TEST_F(StorylineRulesTest, ChapterUnlockRule) {
    struct Case {
        const char* what;
        int32_t level;
        std::vector<std::tuple<const char*, const char*, bool>> records;
        bool chapter2Open;
    };
    const Case cases[] = {
        {"a new player", 10, {}, false},
        {"chapter 1 passed but below chapter 2's level", 4,
         {{"cha01", "s1", true}, {"cha01", "s2", true}, {"cha01", "s3", true}}, false},
        {"chapter 1 passed at chapter 2's level", 5,
         {{"cha01", "s1", true}, {"cha01", "s2", true}, {"cha01", "s3", true}}, true},
        {"chapter 1 not all passed", 10, {{"cha01", "s1", true}, {"cha01", "s2", true}}, false},
        {"a record in chapter 2 opens it whatever came before", 1, {{"cha02", "c2s1", false}}, true},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        // Records would pile up from case to case. The s3 pass of the third case would complete
        // chapter 1 in the fourth, which has just s1 and s2 at level 10, and chapter 2 would
        // wrongly open.
        user = User();
        user.level = k.level;
        for (const auto& [c, s, pass] : k.records) progress(c, s, pass, 1);
        // The first chapter has nothing before it, so it must be open in each case, even for the
        // level 1 user without a record in it.
        EXPECT_TRUE(StorylineModule::checkUnlockChapter(*table, user, *table->readChapterData("cha01"), false));
        EXPECT_EQ(StorylineModule::checkUnlockChapter(*table, user, *table->readChapterData("cha02"), false),
                  k.chapter2Open);
    }
}

// Tells apart two kinds of closed stage. NOT_OPEN means the predecessor is missing or unpassed;
// NOT_CHALLENGE means the way is free but the stage cannot be fought, either because a small stage
// is already passed or because the level is too low. In the last case s1 is passed, so the level
// alone decides.
TEST_F(StorylineRulesTest, StageOpenStatesFollowLevelPredecessorAndSmallStages) {
    struct Case {
        const char* what;
        int32_t level;
        std::vector<std::tuple<const char*, bool>> passed;
        const char* stage;
        int32_t state;
    };
    const Case cases[] = {
        {"the first stage", 1, {}, "s1", InstanceUiData::INSTANCE_STATE_OPEN},
        {"predecessor not passed", 1, {}, "s2", InstanceUiData::INSTANCE_STATE_NOT_OPEN},
        {"predecessor passed", 1, {{"s1", true}}, "s2", InstanceUiData::INSTANCE_STATE_OPEN},
        {"unpassed small stage after a passed one", 1, {{"s1", true}, {"s2", true}}, "s3",
         InstanceUiData::INSTANCE_STATE_OPEN},
        {"passed small stage", 1, {{"s1", true}, {"s2", true}, {"s3", true}}, "s3",
         InstanceUiData::INSTANCE_STATE_NOT_CHALLENGE},
        {"below the stage's level, predecessor passed", 0, {{"s1", true}}, "s2",
         InstanceUiData::INSTANCE_STATE_NOT_CHALLENGE},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        // A new user for each case: the s2 pass of the fourth and fifth case would otherwise still
        // stand in the last one, which asks about an s2 that has not been passed.
        user = User();
        user.level = k.level;
        for (const auto& [s, pass] : k.passed) progress("cha01", s, pass, 3);
        EXPECT_EQ(record("cha01", k.stage)->openState, k.state);
    }
    user = User();
    user.level = 1;
    // Index 1 is s2. Its predecessor now names a stage outside the chapter, and that must close s2
    // rather than count as having no condition.
    table->readChapterData("cha01")->instanceList[1]->preInstId = "gone";
    EXPECT_EQ(record("cha01", "s2")->openState, InstanceUiData::INSTANCE_STATE_NOT_OPEN) << "a predecessor the chapter lacks";
}

TEST_F(StorylineRulesTest, StarsRewardsAndSweepFlagsOfAStageRecord) {
    auto fresh = record("cha01", "s1");
    EXPECT_EQ(fresh->challengeTimes, -1);
    EXPECT_FALSE(fresh->isQuickBattle) << "never won";
    ASSERT_TRUE(fresh->starAry);
    EXPECT_EQ(*fresh->starAry, (std::vector<bool>{false, false, false}));
    EXPECT_EQ(fresh->userExp, 20);
    EXPECT_EQ(fresh->heroExp, 30);
    EXPECT_EQ(fresh->tenQuickNeedEnergy, 60);

    auto p = std::make_shared<UserStorylineData>();
    p->chapterId = "cha01";
    p->instId = "s1";
    p->bPass = true;
    p->star = 3;
    // The star array is worked out from these bests and not from the star count: star is 3, yet
    // the second entry is false because 2 losses exceed 1. The third is true because 60000 ms is
    // exactly 60 s, so the limit itself still counts.
    p->minLostAllies = 2;      // the rule allows 1
    p->minFightTimeLen = 60000;  // the rule allows 60 s
    user.addStorylineData(p);
    auto won = record("cha01", "s1");
    EXPECT_EQ(*won->starAry, (std::vector<bool>{true, false, true}));
    EXPECT_TRUE(won->isQuickBattle) << "an unlimited stage with its three stars";
    EXPECT_TRUE(won->isTenQuickBattle) << "no VIP level grants ten sweeps: nobody is held back";
    EXPECT_EQ(won->tenQuickVIPOpenLv, -1);
    EXPECT_TRUE(won->isVIPOpen);

    vipTable();
    auto below = record("cha01", "s1");
    EXPECT_EQ(below->tenQuickVIPOpenLv, 2);
    EXPECT_FALSE(below->isVIPOpen);
    EXPECT_TRUE(below->isTenQuickBattle) << "a freshly built record follows the single sweep";
    // The tap's refresh adds the VIP level.
    StorylineModule::refreshInstanceRecord(*below, *table->readChapterData("cha01")->readInstanceData("s1"),
                                           *user.readStorylineData("cha01", "s1"), user);
    // The refresh changes the record in place. The same object said true for ten sweeps when it
    // was built and says false now, because the user is below VIP 2.
    EXPECT_FALSE(below->isTenQuickBattle) << "tapped below the VIP level: no ten sweeps";
    EXPECT_FALSE(below->isVIPOpen);
    user.topUpData->vipLevel = 2;
    EXPECT_TRUE(record("cha01", "s1")->isTenQuickBattle);
}

// The resets left are the VIP allowance less the resets bought: 2 - 0 = 2, 2 - 1 = 1, and 2 - 2 =
// 0 closes the offer. Before that the day's challenges must be used up, so one challenge left
// closes it even with the whole allowance unspent.
TEST_F(StorylineRulesTest, EliteResetNeedsNoChallengeLeftAndAnAllowance) {
    vipTable();
    user.topUpData->vipLevel = 1;
    struct Case {
        const char* what;
        int32_t daily, resets;
        bool open;
        int32_t left;
    };
    const Case cases[] = {
        {"a challenge left", 1, 0, false, 0},
        {"used up, no reset yet", 2, 0, true, 2},
        {"used up, one reset bought", 2, 1, true, 1},
        {"used up, allowance spent", 2, 2, false, 0},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        progress("hcha01", "e1", true, 3, k.daily, k.resets);
        auto r = record("hcha01", "e1");
        EXPECT_EQ(r->isResetVIPOpen, k.open);
        // The left column is compared for open rows alone; in closed rows its 0 is just a filler.
        if (k.open) {
            EXPECT_EQ(r->lastResetTime, k.left);
        }
        // The elite stage allows 2 challenges a day, so a daily count of 1 leaves 1 and a count of
        // 2 leaves 0.
        EXPECT_EQ(r->challengeTimes, 2 - k.daily);
        EXPECT_GE(r->tenQuickNeedEnergy, 0);
    }
    EXPECT_EQ(StorylineModule::resetPrice(0), 10);
    EXPECT_EQ(StorylineModule::resetPrice(1), 20);
    EXPECT_EQ(StorylineModule::resetPrice(2), 0) << "past the list's end the reset is free";
    EXPECT_EQ(StorylineModule::resetPrice(-1), 0);
    // The allowance alone limits the resets: past the price list's end they are still offered.
    VipContainer::instance()->readVipPrivilegeData(1)->addHeroInstanceTimes = 5;
    // Two resets are bought and the price list has two entries, but the allowance is now 5, so 5 -
    // 2 = 3 are left.
    progress("hcha01", "e1", true, 3, 2, 2);
    EXPECT_TRUE(record("hcha01", "e1")->isResetVIPOpen);
    EXPECT_EQ(record("hcha01", "e1")->lastResetTime, 3);
}

// An elite stage sweeps as often as it has challenges left, so 2 stays 2. The -1 of an unlimited
// stage must become ten sweeps and not a negative count. A normal stage sweeps ten times whatever
// count it is given.
TEST_F(StorylineRulesTest, MultiSweepCountsNeverGoNegative) {
    EXPECT_EQ(StorylineModule::multiSweepTimes(InstanceData::INSTANCE_TYPE_ELITE, 2), 2);
    EXPECT_EQ(StorylineModule::multiSweepTimes(InstanceData::INSTANCE_TYPE_ELITE, -1), 10);
    EXPECT_EQ(StorylineModule::multiSweepTimes(InstanceData::INSTANCE_TYPE_NORMAL, 3), 10);
    auto unlimited = table->readChapterData("hcha01")->instanceList[0];
    unlimited->challengeTimes = -1;
    // Four fights are on record against a limit of -1. The limit has to be passed through as it
    // is; subtracting would give -5.
    progress("hcha01", "e1", true, 3, 4);
    auto r = record("hcha01", "e1");
    EXPECT_EQ(r->challengeTimes, -1);
    EXPECT_EQ(r->tenQuickNeedEnergy, 120);
    EXPECT_FALSE(r->isResetVIPOpen);
}

// The search goes by the order of the chapter's list, starting behind the given stage. It does not
// ask whether the given stage was passed: s1 leads to s2 without any record.
TEST_F(StorylineRulesTest, NextPlayableStageSkipsPassedSmallStages) {
    auto c1 = table->readChapterData("cha01");
    auto s4 = storyStage("s4", 1, "s3");
    // Something must follow the small stage s3, or skipping it would look the same as reaching the
    // end of the chapter.
    c1->instanceList.push_back(s4);
    EXPECT_EQ(StorylineModule::readNextPlayableInst(*c1, "s1", user)->id, "s2");
    EXPECT_EQ(StorylineModule::readNextPlayableInst(*c1, "s2", user)->id, "s3") << "an unpassed small stage";
    progress("cha01", "s3", true, 1);
    EXPECT_EQ(StorylineModule::readNextPlayableInst(*c1, "s2", user)->id, "s4") << "the passed small stage is skipped";
    EXPECT_FALSE(StorylineModule::readNextPlayableInst(*c1, "s4", user)) << "the last stage";
    ChapterData empty;
    EXPECT_FALSE(StorylineModule::readNextPlayableInst(empty, "s1", user));
}

TEST_F(StorylineRulesTest, ResultLinesMergeItemsAndGiveEveryHeroTheWholeHeroExp) {
    auto items = ItemContainer::instance();
    items->mapDesignData = DesignDataMap{};
    auto item = std::make_shared<ItemNormalData>();
    item->id = "i001";
    (*items->mapDesignData)["i001"] = item;
    auto reward = [](int32_t type, const std::string& id, double amount) {
        auto r = std::make_shared<DRewardInfo>();
        r->type = type;
        r->rewardDataID = id;
        r->amount = amount;
        return r;
    };
    FightResultUiData result;
    result.setSlotHeros({std::make_shared<FightResultHeroUiData>(), std::make_shared<FightResultHeroUiData>()});
    // The map carries the item lines from one call to the next. The first i001 adds a line of 2,
    // the second finds it there and raises it to 5, so the list keeps one entry.
    std::map<std::string, RewardUiDataPtr> merge;
    for (const auto& r : {reward(601, "i001", 2), reward(601, "i001", 3), reward(2, "", 50), reward(2, "", 50),
                          reward(100, "", 70), reward(1, "", 9)})
        StorylineModule::recordResultUIData(r, result, &merge);
    // A null reward must be passed over without adding a line; the size check below covers it.
    StorylineModule::recordResultUIData(nullptr, result, &merge);
    ASSERT_TRUE(result.getBonusList);
    ASSERT_EQ(result.getBonusList->size(), 1u);
    EXPECT_EQ(result.getBonusList->at(0)->designAmount, 5);
    // Type 2 came twice with 50. Each of the two heroes gets the sum of 100; sharing it out would
    // give 50 each.
    for (const auto& h : *result.slotHeros()) EXPECT_EQ(h->addExp, 100);
    EXPECT_EQ(result.addMoney, 70);
    EXPECT_EQ(result.addExp, 9);
    // Without a merge map every item is a line of its own.
    FightResultUiData plain;
    StorylineModule::recordResultUIData(reward(601, "i001", 2), plain, nullptr);
    StorylineModule::recordResultUIData(reward(601, "i001", 3), plain, nullptr);
    EXPECT_EQ(plain.getBonusList->size(), 2u);
}

}  // namespace
