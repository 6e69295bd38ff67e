// The activity dungeon table's lookups and the rules on the player's group records, and the view records the
// controller builds from them for the activity dungeon screen.
#include <gtest/gtest.h>

#include "app/main/BaseModule.h"
#include "app/ui/UIMain.h"
#include "battle/flow/stage/MonsterData.h"
#include "battle/flow/stage/Trigger.h"
#include "core/data/DesignInstance.h"
#include "display/panel/SharedBackground.h"
#include "features/activity/ActivityContainer.h"
#include "features/activity/ActivityModule.h"
#include "model/user/User.h"
#include "model/user/UserManager.h"
#include "support/LogCapture.h"

using namespace vt;

namespace {

// The picture and text follow from the id, so a stage "a2" carries resId "pic_a2", which the stage
// records are later checked against.
ActivityInstanceDataPtr stage(const std::string& id, int32_t level) {
    auto s = std::make_shared<ActivityInstanceData>();
    s->id = id;
    s->userLv = level;
    s->description = "stage " + id;
    s->resId = "pic_" + id;
    return s;
}

// Only identity, order and stages are set here. The daily limit, cool-down and materials keep the
// record's defaults until a test assigns them.
ActivityGroupDataPtr group(const std::string& id, int32_t idx, std::vector<ActivityInstanceDataPtr> stages) {
    auto g = std::make_shared<ActivityGroupData>();
    g->id = id;
    g->name = "group " + id;
    g->idx = idx;
    g->instanceList = std::move(stages);
    return g;
}

// The tests tell materials with the same id apart by their amount.
ActivityMaterialPtr material(const std::string& id, int32_t amount) {
    auto m = std::make_shared<ActivityMaterial>();
    m->type = 601;
    m->dataId = id;
    m->amount = amount;
    return m;
}

class ActivityRulesTest : public ::testing::Test {
protected:
    // table() installs its table as the shared instance, so it has to be dropped after each test
    // or the next one would start with these groups.
    void TearDown() override { DesignInstance<ActivityContainer>::resetForTests(); }
    // Groups "c" (idx 3), "a" (idx 1) and "b" (idx 2).
    std::shared_ptr<ActivityContainer> table() {
        auto t = std::make_shared<ActivityContainer>();
        // The idx values, not the order of the entries here, say where a group belongs in the
        // list. Group "b" has an empty stage list to cover the case of no unlock level.
        t->mapDesignData = DesignDataMap{{"c", group("c", 3, {stage("c1", 30)})},
                                         {"a", group("a", 1, {stage("a1", 10), stage("a2", 5)})},
                                         {"b", group("b", 2, {})}};
        auto monster = std::make_shared<MonsterData>();
        t->mapMonsters = std::map<std::string, MonsterDataPtr>{{"m1", monster}};
        t->mapTrigger = std::map<std::string, TriggerPtr>{{"t1", std::make_shared<Trigger>()}};
        // Needed by code that is handed no table: groupRecords gets just a user and a time, and
        // readTriggerList just a block index.
        t->setInstance(t);
        return t;
    }
};

TEST_F(ActivityRulesTest, LookupsOrderAndUnlockLevels) {
    auto t = table();
    const auto& list = t->readGroupList();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0]->id, "a");
    EXPECT_EQ(list[1]->id, "b");
    EXPECT_EQ(list[2]->id, "c");
    EXPECT_EQ(&t->readGroupList(), &list) << "the same list on every call";
    EXPECT_EQ(t->readGroupData(" a ")->id, "a");
    EXPECT_EQ(t->readInstanceData("a", "a2")->userLv, 5);
    // "c1" exists, but under group "c": a stage is looked up within the given group only.
    EXPECT_FALSE(t->readInstanceData("a", "c1"));
    // The lowest level among the stages counts, not the first: "a1" needs 10 and "a2" needs 5, so
    // the group unlocks at 5.
    EXPECT_EQ(list[0]->readUnlockLevel(), 5);
    EXPECT_EQ(list[1]->readUnlockLevel(), ActivityGroupData::NO_STAGES_LEVEL);
    EXPECT_TRUE(t->readMonsterData(" m1 ")) << "monster ids are trimmed";
    EXPECT_FALSE(t->readTrigger(" t1 ")) << "trigger ids are not";
    // A stage's block lists only triggers the table lacks: none; a stage without a block has no blocks.
    auto s = stage("x", 1);
    EXPECT_EQ(s->readArenaBlockAmount(), 0);
    s->block = std::make_shared<ActivityArenaBlock>();
    s->block->triggerIdList = {"nope"};
    // With no id resolved the result itself is empty, not a list of length zero, so callers must
    // test it before use. Below, the unknown id is skipped and "t1" alone remains.
    EXPECT_FALSE(s->readTriggerList(0));
    s->block->triggerIdList = {"nope", "t1"};
    ASSERT_TRUE(s->readTriggerList(0));
    EXPECT_EQ(s->readTriggerList(0)->size(), 1u);
}

TEST_F(ActivityRulesTest, FightsLeftCooldownAndTheNextDoubleFight) {
    auto g = group("g", 1, {stage("s", 1)});
    g->challengeTimes = 5;
    g->challengeCD = 600;
    g->materials = std::vector<ActivityMaterialPtr>{material("scroll", 1), material("scroll", 2)};
    UserActivityGroupData r;
    r.dailyTimes = 2;
    // Fights left over the limit: 5 - 2 = 3.
    EXPECT_EQ(g->fightsLeftText(r), "3/5");
    struct Cd {
        double last, now;
        int32_t left;
    };
    // Times are in milliseconds, the cool-down and the result in seconds. In the third case 100.5
    // s of 600 have passed, and the 499.5 s left are cut to 499. In the last exactly 600 s have
    // passed, which already ends the cool-down.
    for (const Cd& k : {Cd{-1, 1e6, 0}, Cd{0, 1e6, 0}, Cd{1'000'000, 1'100'500, 499}, Cd{1'000'000, 1'600'000, 0}}) {
        r.lastFightTime = k.last;
        EXPECT_EQ(g->cooldownLeft(r, k.now), k.left) << k.last << " " << k.now;
    }
    // The count of double fights done is the index of the next material: 1 picks the second entry,
    // and 2 is past the end of the list, so there is none.
    r.doubleTimes = 1;
    ASSERT_TRUE(g->nextDoubleMaterial(r));
    EXPECT_EQ(g->nextDoubleMaterial(r)->amount, 2) << "the second double fight costs the second material";
    r.doubleTimes = 2;
    EXPECT_FALSE(g->nextDoubleMaterial(r));
    g->challengeTimes = -1;
    EXPECT_EQ(g->fightsLeftText(r), "") << "no daily limit, no text";
}

TEST_F(ActivityRulesTest, GroupAndStageRecordsFollowLevelOpennessAndTheCooldown) {
    auto t = table();
    // The lookup hands out the table's own record, so these changes are what groupRecords reads
    // below.
    t->readGroupData("a")->challengeTimes = 3;
    t->readGroupData("a")->challengeCD = 60;
    User u;
    u.level = 20;
    // Only "a" gets a record; "b" and "c" have none when the records are built.
    auto fought = std::make_shared<UserActivityGroupData>();
    fought->groupId = "a";
    fought->isOpen = true;
    fought->dailyTimes = 1;
    fought->lastFightTime = 1'000'000;
    u.addActivityData(fought);
    const auto records = ActivityModule::groupRecords(u, 1'030'000);
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0]->state, ActivityChapterUiData::STATE_OPEN);
    EXPECT_EQ(records[0]->cdTime, 30) << "fought 30 s ago with a 60 s cool-down";
    EXPECT_EQ(records[0]->lastTime, "2/3");
    EXPECT_EQ(records[0]->openLevel, 5);
    EXPECT_EQ(records[1]->state, ActivityChapterUiData::STATE_LOCK) << "no stages: level 999";
    EXPECT_EQ(records[2]->state, ActivityChapterUiData::STATE_LOCK) << "level 30 needed";
    EXPECT_EQ(records[2]->lastTime, "");
    // Building the view records therefore changes the user passed in.
    EXPECT_TRUE(u.hasActivityData("c")) << "a default record is added for a group without one";
    EXPECT_FALSE(u.readActivityData("c")->isOpen);
    u.level = 30;
    // Level 30 is just enough for "c1". The level is judged before openness: the same unopened
    // record gave STATE_LOCK at level 20 and gives STATE_CLOSE now.
    EXPECT_EQ(ActivityModule::groupRecords(u, 1'030'000)[2]->state, ActivityChapterUiData::STATE_CLOSE);
    EXPECT_EQ(ActivityModule::groupRecords(u, 1'030'000)[2]->cdTime, 0);

    // Level 7 lies between the two stages' needs, 10 and 5. The records keep the table's stage
    // order, so the closed "a1" still comes first.
    u.level = 7;
    const auto stages = ActivityModule::stageRecords(*t->readGroupData("a"), u);
    ASSERT_EQ(stages.size(), 2u);
    EXPECT_FALSE(stages[0]->isOpen);
    EXPECT_EQ(stages[0]->openLevel, 10);
    EXPECT_TRUE(stages[1]->isOpen);
    EXPECT_EQ(stages[1]->res, "pic_a2");
}

}  // namespace

namespace {

// Counts the calls to show() and finishes each fade at once, so whatever waits for a fade runs
// without a clock.
struct CountingBackground : SharedBackground {
    int shows = 0;
    void show() override { ++shows; }
    void fadeIn(const Fn<void()>& fn) override {
        if (fn) fn();
    }
    void fadeOut(const Fn<void()>& fn) override {
        if (fn) fn();
    }
};

}  // namespace

// The group list stands on the night background, which a battle may have taken away.
TEST_F(ActivityRulesTest, TheGroupListPutsTheNightBackgroundBack) {
    test::LogCapture log(false);  // no screen class is installed here: the panel is refused, the background not
    DesignInstance<ActivityContainer>::take(table());
    CountingBackground bg;
    // The current background is held as a plain pointer and bg lives on this stack, so the
    // previous one must be put back before the test returns.
    SharedBackground* before = SharedBackground::current();
    SharedBackground::setCurrent(&bg);
    auto user = std::make_shared<User>();
    user->level = 20;
    // showGroupList takes no user, so the player has to be in the manager before the call.
    UserManager::instance().user = user;
    ActivityModule::instance()->showGroupList();
    EXPECT_EQ(bg.shows, 1);
    // The fixture's TearDown resets only the table. The user, the UI and the modules touched here
    // are shared too and are reset by hand.
    UserManager::instance().resetForTests();
    SharedBackground::setCurrent(before);
    UIMain::resetForTests();
    BaseModule::resetForTests();
}
