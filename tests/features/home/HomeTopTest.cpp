/*
 * Checks how the home's top bar turns a table of open keys into placed buttons, and how tips and
 * taps belong to those buttons. refreshBtn lays out the open keys it knows, from the left or the
 * right edge, and remembers where they stood; tips are set separately and need an existing button.
 * Most tests use a bar that is not on the stage, since layout and tips need no drawing.
 */
#include <gtest/gtest.h>

#include <vector>

#include "features/home/HomeFixture.h"
#include "features/home/ui/HomeTop.h"

namespace vt::test {
namespace {

class HomeTopTest : public HomeFixture {
protected:
    // Creates a bar whose click handler stores the key and drops the tap's coordinates.
    std::shared_ptr<HomeTop> bar(double width = 1280) {
        auto t = HomeTop::create(content.get(), HomeTop::ClickFn([this](int32_t k, int32_t, int32_t) { taps.push_back(k); }));
        t->setSize(width, 720);
        return t;
    }
    // Builds a table with the given keys open. Other keys are absent from it, not stored as false.
    static HomeBtnTablePtr open(std::initializer_list<int32_t> keys) {
        auto t = std::make_shared<HomeBtnTable>();
        for (int32_t k : keys) (*t)[k] = true;
        return t;
    }
    std::vector<int32_t> taps;
};

TEST_F(HomeTopTest, EachGroupPacksTowardItsOwnEdgeWithoutGaps) {
    struct Case {
        std::vector<std::pair<int32_t, bool>> table;
        std::vector<std::tuple<int32_t, double, double>> expected;  // key, x, y
        const char* what;
    };
    const double w = 1280;
    // Buttons are 90 apart. On the right of a 1280 bar, 101 stands at 1166, 103 at 1076 and 108 at
    // 986; key 110 would follow at 896 but goes 20 further, to 876.
    const Case cases[] = {
        {{{102, true}, {104, false}, {107, false}, {105, true}},
         {{102, 13, -35}, {105, 103, -35}},
         "closed 104 and 107 leave no gap on the left"},
        {{{101, true}, {103, false}, {108, true}},
         {{101, w - 114, -35}, {108, w - 204, -35}},
         "closed 103 leaves no gap on the right"},
        {{{101, true}, {103, true}, {108, true}, {110, true}},
         {{101, w - 114, -35}, {103, w - 204, -35}, {108, w - 294, -35}, {110, w - 404, -32}},
         "the first top-up stands 20 further left and 3 lower"},
    };
    for (const auto& c : cases) {
        auto t = bar(w);
        auto table = std::make_shared<HomeBtnTable>();
        for (auto [k, v] : c.table) (*table)[k] = v;
        t->refreshBtn(table);
        // The child count catches buttons the expected list does not name, such as one made for a
        // closed key.
        EXPECT_EQ(t->numChildren(), int(c.expected.size())) << c.what;
        for (auto [k, x, y] : c.expected) {
            auto b = t->button(k);
            ASSERT_TRUE(b) << c.what << " key " << k;
            EXPECT_EQ(b->parent(), t.get()) << c.what << " key " << k;
            EXPECT_DOUBLE_EQ(b->x(), x) << c.what << " key " << k;
            EXPECT_DOUBLE_EQ(b->y(), y) << c.what << " key " << k;
        }
    }
}

// Being open in the table is not enough: a key the bar has no place for gets neither a button nor
// a point.
TEST_F(HomeTopTest, KeysOutsideTheShowOrderNeverGetAButton) {
    auto t = bar();
    t->refreshBtn(open({106, 7}));
    EXPECT_EQ(t->numChildren(), 0);
    EXPECT_FALSE(t->getHomePoint(106));
    EXPECT_FALSE(t->getHomePoint(7));
}

TEST_F(HomeTopTest, FirstTopUpPlaysItsMovieWhenDrawn) {
    auto t = bar();
    t->refreshBtn(open({110}));
    ASSERT_TRUE(t->button(110)->firstTopUpMovie());
    EXPECT_EQ(t->button(110)->firstTopUpMovie()->parent(), t->button(110).get());
}

TEST_F(HomeTopTest, APositionIsKeptForAKeyDrawnOnceAndNoneForANeverDrawnKey) {
    auto t = bar();
    t->refreshBtn(open({108}));  // the default set never drew 108 before
    ASSERT_TRUE(t->getHomePoint(108));
    const double x = t->getHomePoint(108)->x;
    // This redraw closes 108, and its point must still be the one stored while it was drawn.
    t->refreshBtn(open({101}));
    ASSERT_TRUE(t->getHomePoint(108)) << "closed now, but drawn once";
    EXPECT_DOUBLE_EQ(t->getHomePoint(108)->x, x);
    auto fresh = HomeTop::create(content.get());
    EXPECT_FALSE(fresh->getHomePoint(108)) << "not in the default set";
    EXPECT_TRUE(fresh->getHomePoint(102));
}

TEST_F(HomeTopTest, TipsReachOnlyExistingButtonsAndSurviveARedraw) {
    auto t = bar();
    // This early call is not remembered, which the check after the redraw shows.
    t->setTips(108, true);  // no button yet: nothing happens
    t->refreshBtn(open({108, 102, 101}));
    EXPECT_FALSE(t->button(108)->tipsVisible()) << "a new button has no tip until told";
    auto tips = std::make_shared<HomeBtnTable>(HomeBtnTable{{108, true}, {102, true}});
    t->setTipsVisible(tips);
    EXPECT_TRUE(t->button(108)->tipsVisible());
    EXPECT_EQ(t->button(108)->tipMovie()->parent(), t->button(108).get());
    EXPECT_FALSE(t->button(108)->glowMovie()) << "the red dot only for the friends";
    ASSERT_TRUE(t->button(102)->glowMovie()) << "tasks carry the glow too";
    EXPECT_EQ(t->button(102)->glowMovie()->parent(), t->button(102).get());
    EXPECT_FALSE(t->button(101)->tipsVisible()) << "absent from the tips table: no tip";
    // Key 108 leaves the bar and returns without a new setTips call, so the tip state must stay
    // with its button.
    t->refreshBtn(open({101}));
    t->refreshBtn(open({101, 108}));
    EXPECT_TRUE(t->button(108)->tipsVisible()) << "taken off and drawn again, the tip stays";
    t->setTips(102, false);
    EXPECT_EQ(t->button(102)->glowMovie()->parent(), nullptr);
}

TEST_F(HomeTopTest, ATapReportsTheButtonsKey) {
    auto t = bar();
    stage->addChild(t);
    // Buttons stand at y -35, above the bar's own top. Moving the bar down by 40 puts this one at
    // 5 on the screen, so the touch at 33, 25 lands 20 units inside it.
    t->setY(40);
    t->refreshBtn(open({102}));
    // The icon's touch area covers the icon at (-5, -5) from the button.
    down(13 + 20, 40 - 35 + 20);
    up(13 + 20, 40 - 35 + 20);
    EXPECT_EQ(taps, std::vector<int32_t>{102});
}

}  // namespace
}  // namespace vt::test
