// The bounty request view's hero grid, headless and touched as a player would: pages of eight heroes turned by
// a sideways swipe and stopped at either end, the page dots and arrows following the page, short drags and
// taps that turn nothing, and the selection mark that stays with the chosen hero across page turns.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "GuildScreenFixture.h"
#include "features/guild/SocietyModule.h"
#include "features/guild/ui/GuildBountyHeroItem.h"
#include "features/guild/ui/PanelGuild.h"
#include "platform/gpu/TouchProcessor.h"
#include "support/HeadlessGl.h"
#include "support/Pixels.h"
#include "support/ScreenFixture.h"
#include "support/TouchGestures.h"
#include "widgets/scroll/ListPanel.h"
#include "widgets/scroll/ScrollPanel.h"

using namespace vt;
using namespace vt::test;

namespace {

// Where the grid stands on the 1280 x 720 screen, and its page dots and arrows under and beside it.
constexpr int LIST_X = GuildBounty::BOUNTY_LIST_X, LIST_Y = GuildBounty::BOUNTY_LIST_Y;
constexpr int CELL_W = GuildBounty::BOUNTY_CELL_W, CELL_H = GuildBounty::BOUNTY_CELL_H;
constexpr int DOTS_Y = LIST_Y + GuildBounty::BOUNTY_VIEW_H + ScrollPanel::PAGE_NUMBER_HEIGHT - 40 + 12;
constexpr int ARROW_Y = LIST_Y + (GuildBounty::BOUNTY_VIEW_H + ScrollPanel::PAGE_NUMBER_HEIGHT - 40 - 40) / 2 + 20;
constexpr int LEFT_ARROW_X = LIST_X - 15 + 10, RIGHT_ARROW_X = LIST_X + GuildBounty::BOUNTY_VIEW_W + 5 + 10;
const Rgb CYAN{32, 255, 255}, ORANGE{255, 128, 0}, PURPLE{128, 0, 255}, GREEN{0, 255, 0};

std::vector<GuildBountyUiDataPtr> heroes(int n) {
    std::vector<GuildBountyUiDataPtr> out;
    for (int i = 0; i < n; ++i) {
        auto r = std::make_shared<GuildBountyUiData>();
        r->hero = std::make_shared<HeroUiData>();
        r->hero->id = "h" + std::to_string(i);
        r->hero->maxFragment = 10;
        out.push_back(r);
    }
    return out;
}

class GuildBountyPagesTest : public GuildScreenFixture {
protected:
    void SetUp() override {
        GuildScreenFixture::SetUp();
        // The dots and arrows in colours of their own; the selection frame cyan.
        std::vector<Region> common = {{"Dummy", 4, 4},
                                      {"scroll_page_cur_bg", 12, 24, 0xFF8000FF},
                                      {"scroll_page_bg", 12, 24, 0x8000FFFF},
                                      {"scroll_arrow_left", 20, 40, 0x00FF00FF},
                                      {"scroll_arrow_right", 20, 40, 0x00FF00FF},
                                      {"select_hero", 20, 20}};
        for (int i = 1; i <= 9; ++i) {
            common.push_back({"blue_selected_grid9_0" + std::to_string(i), 8, 8, 0x20FFFFFF});
            for (const char* g : {"button_common_grid9_0", "button_highlight_grid9_0", "button_disabled_grid9_0"})
                common.push_back({g + std::to_string(i), 8, 56, 0x404040FF});  // as tall as the button
        }
        ASSERT_NO_FATAL_FAILURE(openGuild(common));
        panel->showPanel(IPanelGuild::GUILD_PANEL_BOUNTY);
    }
    ListPanel& list() { return *content().bounty().bountyList(); }
    // A new list, its rows built one a frame and the grid ready for touches.
    void show(const std::vector<GuildBountyUiDataPtr>& rows) {
        content().bounty().showHeroList(rows);
        step(30);
        ASSERT_TRUE(content().bounty().bountyList());
        ASSERT_TRUE(content().bounty().bountyScroll()->hasTouchAdapter());
    }
    // A drag from inside the grid but off every card (between the two lines), taking ms from press to release.
    void drag(double dx, int64_t ms) {
        const double x = 400, y = LIST_Y + CELL_H - 10;
        touches->touch(0, gpu::TouchPhase::BEGAN, x, y);
        clock->advance(ms);
        touches->touch(0, gpu::TouchPhase::MOVED, x + dx / 2, y);
        touches->touch(0, gpu::TouchPhase::MOVED, x + dx, y);
        touches->touch(0, gpu::TouchPhase::ENDED, x + dx, y);
        step(20);
    }
    void swipe(double dx) {
        test::swipe(*touches, *clock, 400, LIST_Y + CELL_H - 10, dx);
        step(20);
    }
    // A tap on the card of a cell of the shown page.
    void tap(int cell) {
        const double x = LIST_X + cell % 4 * CELL_W + 75, y = LIST_Y + cell / 4 * CELL_H + 80;
        touches->touch(0, gpu::TouchPhase::BEGAN, x, y);
        touches->touch(0, gpu::TouchPhase::ENDED, x, y);
        step(2);
    }
    // The dot drawn as the current one of n (the current dot starts at its slot, the others 10 further on),
    // -1 when none or more than one is; and whether every other slot holds a plain dot.
    static int currentDot(const image::Bitmap& shot, int n, bool* othersPlain = nullptr) {
        const int base = LIST_X + (GuildBounty::BOUNTY_VIEW_W - n * 35) / 2 + 5;
        int cur = -1;
        bool plain = true;
        for (int j = 0; j < n; ++j) {
            if (near(at(shot, base + j * 35 + 5, DOTS_Y), ORANGE, 8)) cur = cur < 0 ? j : -2;
            else plain = plain && near(at(shot, base + j * 35 + 15, DOTS_Y), PURPLE, 8);
        }
        if (othersPlain) *othersPlain = plain;
        return cur < 0 ? -1 : cur;
    }
    static bool marked(const image::Bitmap& shot, int cell) {
        return near(at(shot, LIST_X + cell % 4 * CELL_W + 6, LIST_Y + cell / 4 * CELL_H + 100), CYAN, 8);
    }
    // The heroes of the rows that stand inside the grid's window, in list order.
    std::vector<std::string> shownHeroes() {
        std::vector<std::string> out;
        for (const auto& built : list().itemList()) {
            auto* item = dynamic_cast<GuildBountyHeroItem*>(built.get());
            if (!item || !item->row() || !list().isAttached(*item)) continue;
            const auto at = item->panelBottomLayer()->localToGlobal({0, 0});
            if (at.x >= LIST_X && at.x < LIST_X + GuildBounty::BOUNTY_VIEW_W) out.push_back(item->row()->hero->id);
        }
        return out;
    }
    // The heroes of page p of a list of n.
    static std::vector<std::string> page(int p, int n) {
        std::vector<std::string> out;
        for (int i = p * 8; i < std::min(n, p * 8 + 8); ++i) out.push_back("h" + std::to_string(i));
        return out;
    }
};

}  // namespace

TEST_F(GuildBountyPagesTest, ASwipeTurnsThePageTheDotsAndArrowsFollowAndBothEndsStop) {
    ASSERT_NO_FATAL_FAILURE(show(heroes(20)));
    ASSERT_EQ(list().pageAmount(), 3) << "eight heroes a page";
    struct Case {
        double dx;
        int page;
        const char* what;
    };
    const Case cases[] = {{0, 0, "at first"},
                          {-300, 1, "a swipe to the left shows the next page"},
                          {-300, 2, "and the last"},
                          {-300, 2, "the last page stops"},
                          {300, 1, "a swipe to the right goes back"},
                          {300, 0, "to the first"},
                          {300, 0, "the first page stops"}};
    for (const auto& c : cases) {
        if (c.dx != 0) swipe(c.dx);
        EXPECT_EQ(list().pageIndex(), c.page) << c.what;
        EXPECT_EQ(shownHeroes(), page(c.page, 20)) << c.what;
        auto shot = draw();
        bool plain = false;
        EXPECT_EQ(currentDot(shot, 3, &plain), c.page) << c.what;
        EXPECT_TRUE(plain) << c.what << ": the other pages' dots";
        EXPECT_EQ(near(at(shot, LEFT_ARROW_X, ARROW_Y), GREEN, 8), c.page > 0) << c.what << ": the left arrow";
        EXPECT_EQ(near(at(shot, RIGHT_ARROW_X, ARROW_Y), GREEN, 8), c.page < 2) << c.what << ": the right arrow";
    }
}

TEST_F(GuildBountyPagesTest, OnlyAFastSwipeOrADragPastHalfTheWindowTurnsATapOrAShortDragDoesNot) {
    struct Case {
        double dx;
        int64_t ms;
        int page;
        const char* what;
    };
    const Case cases[] = {{0, 50, 0, "a tap off the cards"},
                          {-20, 100, 0, "a short slow drag"},
                          {-150, 1000, 0, "a slow drag short of half the window"},
                          {-320, 2000, 1, "a slow drag past half the window"},
                          {-60, 100, 1, "a short fast swipe"},
                          {40, 100, 0, "a fast swipe to the right on the first page"}};
    for (const auto& c : cases) {
        ASSERT_NO_FATAL_FAILURE(show(heroes(20)));
        if (c.dx > 0) {
            swipe(-300);
            ASSERT_EQ(list().pageIndex(), 1);
        }
        drag(c.dx, c.ms);
        EXPECT_EQ(list().pageIndex(), c.page) << c.what;
        EXPECT_EQ(shownHeroes(), page(c.page, 20)) << c.what << ": the rows snap back to the page";
        EXPECT_EQ(currentDot(draw(), 3), c.page) << c.what;
    }
    // A tap on a card selects its hero and turns nothing.
    tap(5);
    EXPECT_EQ(list().pageIndex(), 0);
    ASSERT_TRUE(content().bounty().bountySelected());
    EXPECT_EQ(content().bounty().bountySelected()->hero->id, "h5");
}

TEST_F(GuildBountyPagesTest, TheSelectionMarkStaysWithTheChosenHeroAcrossPagesAndTheRequestCarriesIt) {
    const auto rows = heroes(20);
    ASSERT_NO_FATAL_FAILURE(show(rows));
    auto shot = draw();
    EXPECT_TRUE(marked(shot, 0)) << "the first hero is selected at first";
    EXPECT_FALSE(marked(shot, 2));
    tap(2);
    shot = draw();
    EXPECT_FALSE(marked(shot, 0)) << "the earlier row loses its mark";
    EXPECT_TRUE(marked(shot, 2)) << "the touched one shows it";

    swipe(-300);
    shot = draw();
    EXPECT_FALSE(marked(shot, 2)) << "the same cell of the next page holds another hero";
    swipe(-300);  // the first page's rows go back to the pool
    ASSERT_EQ(list().pageIndex(), 2);
    // The request asks for the chosen hero, whatever page shows.
    events.got.clear();
    touches->touch(0, gpu::TouchPhase::BEGAN, 900, 568);
    touches->touch(0, gpu::TouchPhase::ENDED, 900, 568);
    ASSERT_FALSE(events.got.empty()) << "the request button";
    auto asked = std::dynamic_pointer_cast<GuildBountyEvent>(events.got.back());
    ASSERT_TRUE(asked);
    EXPECT_EQ(asked->getId(), SocietyModule::EVENT_BOUNTY_REQUEST);
    EXPECT_EQ(asked->hero, rows[2]);

    swipe(300);
    swipe(300);
    ASSERT_EQ(list().pageIndex(), 0);
    shot = draw();
    EXPECT_TRUE(marked(shot, 2)) << "the rows built again mark the chosen hero";
    for (int cell : {0, 1, 3, 4, 7}) EXPECT_FALSE(marked(shot, cell)) << "cell " << cell;
    std::vector<GuildBountyUiDataPtr> withMark;
    for (const auto& built : list().itemList())
        if (auto* item = dynamic_cast<GuildBountyHeroItem*>(built.get()); item && item->row() && item->selected())
            withMark.push_back(item->row());
    EXPECT_EQ(withMark, std::vector<GuildBountyUiDataPtr>{rows[2]}) << "of all rows built, the chosen one alone";

    // A redraw of the view (the posts left arriving) keeps the page and the mark.
    swipe(-300);
    content().bounty().lastTime(1);
    step(3);
    EXPECT_EQ(list().pageIndex(), 1);
    content().bounty().inBounty(true);
    content().bounty().inBounty(false);
    step(3);
    EXPECT_EQ(list().pageIndex(), 1) << "the request view comes back as it was left";
    EXPECT_EQ(content().bounty().bountySelected(), rows[2]);
}

TEST_F(GuildBountyPagesTest, OnePageShowsItsOneDotNoArrowsAndTurnsNotANinthHeroMakesASecondPage) {
    ASSERT_NO_FATAL_FAILURE(show(heroes(3)));
    EXPECT_EQ(list().pageAmount(), 1);
    swipe(-300);
    EXPECT_EQ(list().pageIndex(), 0);
    EXPECT_EQ(shownHeroes(), page(0, 3));
    auto shot = draw();
    EXPECT_EQ(currentDot(shot, 1), 0) << "the single page's dot";
    EXPECT_FALSE(near(at(shot, LEFT_ARROW_X, ARROW_Y), GREEN, 8));
    EXPECT_FALSE(near(at(shot, RIGHT_ARROW_X, ARROW_Y), GREEN, 8));

    ASSERT_NO_FATAL_FAILURE(show(heroes(9)));
    EXPECT_EQ(list().pageAmount(), 2);
    EXPECT_EQ(currentDot(draw(), 2), 0);
    swipe(-300);
    EXPECT_EQ(list().pageIndex(), 1);
    EXPECT_EQ(shownHeroes(), std::vector<std::string>{"h8"}) << "the second page holds the ninth hero alone";
    EXPECT_EQ(currentDot(draw(), 2), 1);

    // No rows at all: the grid is gone and so are its dots.
    content().bounty().showHeroList(std::nullopt);
    step(3);
    EXPECT_FALSE(content().bounty().bountyList());
    EXPECT_EQ(currentDot(draw(), 2), -1);
}
