// The item-source guidance: the entries a stage makes, the best-three rule and its order (a total order, so
// the sort is defined for any list), and the sweep count of the guided multi-sweep.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/data/DesignInstance.h"
#include "features/campaign/guide/InstanceGuideModule.h"
#include "model/tables/VipContainer.h"
#include "model/user/ModelLinks.h"
#include "model/user/User.h"
#include "support/ModelLinksReset.h"
#include "support/StoryTables.h"

using namespace vt;
using namespace vt::test;

namespace {

// Sets just the fields that the ordering tests vary. The defaults make a normal stage with no
// attempts left, so an elite entry has to name both its flag and its count.
QuickBattleUiDataPtr entry(const std::string& chapter, const std::string& stage, int32_t star, bool elite = false,
                           int32_t left = 0) {
    auto e = std::make_shared<QuickBattleUiData>();
    e->chapterId = chapter;
    e->instanceId = stage;
    e->star = star;
    e->isEelite = elite;
    e->lastTime = left;
    return e;
}

std::vector<std::string> ids(const std::vector<QuickBattleUiDataPtr>& l) {
    std::vector<std::string> out;
    for (const auto& e : l) out.push_back(e->instanceId);
    return out;
}

// Sorts a copy by the module's three-way rule, where a negative answer puts the first argument in
// front. The sort is stable, so entries the rule calls equal keep their given order. The lists
// below go through this before bestThree picks from them.
std::vector<QuickBattleUiDataPtr> sorted(std::vector<QuickBattleUiDataPtr> l) {
    std::stable_sort(l.begin(), l.end(), [](const QuickBattleUiDataPtr& a, const QuickBattleUiDataPtr& b) {
        return InstanceGuideModule::sortByRuleThree(*a, *b) < 0;
    });
    return l;
}

TEST(InstanceGuideTest, BestThreeOfNormalSources) {
    // Five normal sources, four with stars: the three most advanced starred ones.
    auto four = sorted({entry("c1", "s1", 3), entry("c1", "s2", 3), entry("c1", "s3", 2), entry("c1", "s4", 1),
                        entry("c1", "s5", 0)});
    // s5 falls out for having no star, and of the four starred ones s1, the first by id, is
    // dropped although it holds three stars.
    EXPECT_EQ(ids(InstanceGuideModule::bestThree(four)), (std::vector<std::string>{"s2", "s3", "s4"}));
    // One starred: it and the two lowest unstarred ones.
    auto one = sorted({entry("c1", "s5", 0), entry("c1", "s1", 3), entry("c1", "s3", 0), entry("c1", "s2", 0)});
    EXPECT_EQ(ids(InstanceGuideModule::bestThree(one)), (std::vector<std::string>{"s1", "s2", "s3"}));
    // Equal stars leave the id to decide, so s1 comes before s2, and a list shorter than three
    // comes back whole.
    auto two = sorted({entry("c1", "s2", 1), entry("c1", "s1", 1)});
    EXPECT_EQ(ids(InstanceGuideModule::bestThree(two)), (std::vector<std::string>{"s1", "s2"}));
}

TEST(InstanceGuideTest, BestThreeOfEliteSourcesStopsAtTheFirstWithoutChallenges) {
    // D has three attempts left but no star, so it sorts behind C, which is starred but used up.
    // The pick is A, B, C and ends there: C is still taken in although it has no attempts.
    auto l = sorted({entry("h1", "D", 0, true, 3), entry("h1", "C", 3, true, 0), entry("h1", "A", 3, true, 2),
                     entry("h1", "B", 2, true, 1)});
    EXPECT_EQ(ids(l), (std::vector<std::string>{"A", "B", "C", "D"}));
    EXPECT_EQ(ids(InstanceGuideModule::bestThree(l)), (std::vector<std::string>{"A", "B", "C"}));
    // With attempts left on all five, the pick takes the last three of the order, e3 to e5, not
    // the first three.
    auto five = sorted({entry("h1", "e1", 3, true, 1), entry("h1", "e2", 3, true, 1), entry("h1", "e3", 3, true, 1),
                        entry("h1", "e4", 3, true, 1), entry("h1", "e5", 3, true, 1)});
    EXPECT_EQ(ids(InstanceGuideModule::bestThree(five)), (std::vector<std::string>{"e3", "e4", "e5"}));
}

TEST(InstanceGuideTest, TheOrderIsTotalOnMixedLists) {
    // Normal and elite entries mixed: every pair answers consistently both ways and the order is transitive,
    // so a sort of any list is defined.
    std::vector<QuickBattleUiDataPtr> all = {entry("c1", "a", 2), entry("c1", "c", 1), entry("h1", "b", 3, true, 0),
                                             entry("h1", "d", 3, true, 2), entry("c1", "e", 0), entry("h1", "f", 0, true, 1)};
    // The loops cover all 36 ordered pairs, an entry against itself included, where the sign check
    // holds only for the answer 0.
    for (const auto& a : all)
        for (const auto& b : all) {
            const int32_t ab = InstanceGuideModule::sortByRuleThree(*a, *b);
            const int32_t ba = InstanceGuideModule::sortByRuleThree(*b, *a);
            EXPECT_EQ(ab < 0, ba > 0) << a->instanceId << " vs " << b->instanceId;
            for (const auto& c : all) {
                // Transitivity over triples: a before b and b before c must put a before c.
                // Without it std::stable_sort has no defined result.
                if (ab < 0 && InstanceGuideModule::sortByRuleThree(*b, *c) < 0) {
                    EXPECT_LT(InstanceGuideModule::sortByRuleThree(*a, *c), 0)
                        << a->instanceId << " < " << b->instanceId << " < " << c->instanceId;
                }
            }
        }
}

// The story table and the VIP container sit behind static instances, so each test installs its
// table and TearDown clears them for the tests that follow.
class InstanceGuideEntryTest : public ::testing::Test {
protected:
    void SetUp() override {
        StorylineContainer::registerClassAliases();
        StorylineContainer::install(storyTable());
    }
    void TearDown() override {
        DesignInstance<StorylineContainer>::resetForTests();
        DesignInstance<VipContainer>::resetForTests();
        StorylineTables::install(nullptr);
        test::resetModelLinks();
    }
};

TEST_F(InstanceGuideEntryTest, AnEliteEntryWithoutChallengesCountsItsResetsLeft) {
    auto data = std::make_shared<VipData>();
    data->id = "vip";
    data->vipPrivilegeData.emplace();
    auto p = std::make_shared<VipPrivilegeData>();
    p->level = 0;
    p->addHeroInstanceTimes = 2;
    (*data->vipPrivilegeData)[0] = p;
    VipContainer::instance()->mapDesignData = DesignDataMap{{"vip", data}};
    User user;
    auto progress = std::make_shared<UserStorylineData>();
    progress->chapterId = "hcha01";
    progress->instId = "e1";
    progress->star = 3;
    progress->dailyTimes = 2;
    progress->resetTimes = 1;
    user.addStorylineData(progress);
    auto s = StorylineContainer::instance()->readInstanceData("hcha01", "e1");
    auto e = InstanceGuideModule::entryOf("hcha01", 1, "i001", *s, user);
    // Two of two daily attempts are used, so none is left. The VIP privilege grants two resets at
    // level 0 and one is used, so 2 - 1 = 1 remains and the entry can be reset.
    EXPECT_TRUE(e->isEelite);
    EXPECT_EQ(e->maxTime, 2);
    EXPECT_EQ(e->lastTime, 0);
    EXPECT_TRUE(e->isReset);
    EXPECT_EQ(e->resetTime, 1);
    EXPECT_EQ(e->tenQuickNeedEnergy, 0);
    EXPECT_EQ(e->star, 3);
    EXPECT_TRUE(e->isOpen);
    ASSERT_TRUE(e->param.isObject());
    // The user holds progress for the elite stage only, so this normal stage reports itself
    // closed.
    auto normal = InstanceGuideModule::entryOf("cha01", 1, "i001", *StorylineContainer::instance()->readInstanceData("cha01", "s2"), user);
    EXPECT_FALSE(normal->isEelite);
    EXPECT_EQ(normal->tenQuickNeedEnergy, 60);
    EXPECT_FALSE(normal->isOpen) << "its predecessor is not passed";
}

}  // namespace
