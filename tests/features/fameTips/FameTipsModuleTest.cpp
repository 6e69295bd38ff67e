// The broadcast tips: the queue's limits by priority, the names filled in, and the tick on the manual clock
// that drains the queue off the home screen and feeds the home's refresh on it.
#include <gtest/gtest.h>

#include "../hero/HeroFeatureFixture.h"
#include "display/text/TextEscape.h"
#include "features/fameTips/FameTipsContainer.h"
#include "features/fameTips/FameTipsModule.h"

using namespace vt;
using namespace vt::test;

namespace {

// Gives the module a small design table of its own and resets both singletons before and after, so
// no queue timer or table passes from one test to the next.
class FameTipsModuleTest : public HeroFeatureFixture {
protected:
    void SetUp() override {
        HeroFeatureFixture::SetUp();
        FameTipsModule::resetForTests();
        DesignInstance<FameTipsContainer>::resetForTests();
        // Type "arena": condition "high" has priority 2, "low" priority 1.
        auto data = std::make_shared<FameTipsData>();
        for (auto [cond, prio] : {std::pair{"high", 2}, std::pair{"low", 1}}) {
            auto i = std::make_shared<FameTipsInfo>();
            i->fameCondition = cond;
            i->tipsPriority = prio;
            data->fameTips["arena"].push_back(i);
        }
        FameTipsContainer::instance()->mapDesignData = DesignDataMap{{"1", data}};
    }
    void TearDown() override {
        FameTipsModule::resetForTests();
        DesignInstance<FameTipsContainer>::resetForTests();
        HeroFeatureFixture::TearDown();
    }
    static void push(const std::string& cond, const std::string& tips = "{name} 胜了 {loser}", const std::string& type = "arena") {
        auto m = std::make_shared<SFameTipsResponse>();
        m->tipsType = type;
        m->condition = cond;
        m->tips = tips;
        m->showUserName = "甲";
        m->loserName = "乙";
        FameTipsModule::instance()->showFameTips(m);
    }
    // Writes the queue directly, past the module, so neither the limits nor the tick come into
    // play.
    void fill(size_t n) {
        user->fameTips.assign(n, "old");
    }
    // Counts each step as 33 ms and rounds up: 100 ms takes four steps, 3000 ms takes 91.
    void waitMs(int ms) {
        for (int t = 0; t < ms; t += 33) step();
    }
};

TEST_F(FameTipsModuleTest, TheQueueFavoursHighPriorityTipsAsItFills) {
    struct Case {
        size_t waiting;
        const char* condition;
        bool queued;
    } cases[] = {{9, "low", true},   {10, "low", false}, {10, "high", true}, {19, "high", true},
                 {20, "high", false}, {5, "none", true},  {10, "none", false}};
    for (const auto& c : cases) {
        fill(c.waiting);
        push(c.condition);
        EXPECT_EQ(user->fameTips.size(), c.waiting + (c.queued ? 1 : 0)) << c.waiting << " " << c.condition;
    }
}

TEST_F(FameTipsModuleTest, NamesFillTheFirstTokensAndAreEscaped) {
    push("low", "{name} 和 {name} 胜了 {loser}");
    ASSERT_EQ(user->fameTips.size(), 1u);
    // Only the first {name} is replaced; the second stays as written.
    EXPECT_EQ(user->fameTips[0], "甲 和 {name} 胜了 乙");
    auto m = std::make_shared<SFameTipsResponse>();
    // No type or condition is set, yet the tip is queued, as the queue is still short.
    m->tips = "{name}!";
    m->showUserName = "<red>x";
    FameTipsModule::instance()->showFameTips(m);
    EXPECT_EQ(user->fameTips[1].find("<red>"), std::string::npos);
    // Unescaping gives the name back whole, so the markup was escaped and not cut out.
    EXPECT_EQ(TextEscape::unescape(user->fameTips[1]), "<red>x!");
}

TEST_F(FameTipsModuleTest, AnEmptyTipQueuesNothingAndStartsNoTick) {
    push("low", "");
    EXPECT_TRUE(user->fameTips.empty());
    EXPECT_FALSE(FameTipsModule::instance()->ticking());
}

TEST_F(FameTipsModuleTest, OffTheHomeScreenEachTickDropsOneTipUntilNoneIsLeft) {
    for (int i = 0; i < 5; ++i) push("low");
    ASSERT_TRUE(FameTipsModule::instance()->ticking());
    // Four ticks of 3000 ms take five tips down to one; the extra 100 ms leaves room for step
    // rounding and stays well short of the fifth tick.
    waitMs(3000 * 4 + 100);
    EXPECT_EQ(user->fameTips.size(), 1u);
    EXPECT_TRUE(FameTipsModule::instance()->ticking());
    waitMs(3000);
    EXPECT_TRUE(user->fameTips.empty());
    EXPECT_FALSE(FameTipsModule::instance()->ticking()) << "the tick ends with the queue";
    // A drained queue must not leave the module unable to tick again.
    push("low");
    EXPECT_TRUE(FameTipsModule::instance()->ticking()) << "the next push starts it again";
}

}  // namespace
