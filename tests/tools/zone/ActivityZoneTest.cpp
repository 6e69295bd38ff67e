#include "support/ZoneFixture.h"

#include "core/data/DesignInstance.h"
#include "features/activity/ActivityContainer.h"
#include "features/activity/ActivityMessages.h"
#include "features/campaign/storyline/StorylineContainer.h"

using namespace vt;
using namespace vt::test;

namespace {

// Groups "g1" with one stage and "g2" without stages.
class ActivityZoneTest : public ZoneFixture {
protected:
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
        auto g2 = std::make_shared<ActivityGroupData>();
        g2->id = "g2";
        g2->idx = 2;
        t->mapDesignData = DesignDataMap{{"g1", g1}, {"g2", g2}};
        writeTable("ActivityContainer", t);
        restartWith({"ActivityContainer"});
        c = &newPlayer("dungeon", "试炼者");
    }
    void TearDown() override {
        ZoneFixture::TearDown();
        DesignInstance<ActivityContainer>::resetForTests();
    }
    std::shared_ptr<SActivityRefreshUserData> refresh() {
        return ask<SActivityRefreshUserData>(*c, std::make_shared<CActivityRefreshUserData>(),
                                             SActivityRefreshUserData::MSG_NUM);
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
    stored->dailyTimes = 2;
    stored->doubleTimes = 1;
    stored->lastFightTime = 5;
    EXPECT_EQ(refresh()->infoList->at(0)->dailyTimes, 2);
    clock->advance(24 * 3600 * 1000);
    auto tomorrow = refresh();
    EXPECT_EQ(tomorrow->infoList->at(0)->dailyTimes, 0);
    EXPECT_EQ(tomorrow->infoList->at(0)->doubleTimes, 0);
    EXPECT_EQ(tomorrow->infoList->at(0)->lastFightTime, 5) << "the last fight is kept for the cool-down";
    // Read back by the next login.
    clients.clear();
    server.reset();
    start();
    ASSERT_TRUE(server->store().find("dungeon")->user->activityList);
    EXPECT_EQ(server->store().find("dungeon")->user->activityList->size(), 2u);
}

}  // namespace
