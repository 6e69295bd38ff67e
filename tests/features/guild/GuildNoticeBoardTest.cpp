// The guild home's notice board, headless: pages of 20 entries with the last one shown scrolled to its bottom,
// pulls past either end that turn a page, day headers at each page's start and each later day, the record bars,
// chat bubbles and bounty calls with their bar and help button, and a bounty call drawn again in place alone.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GuildScreenFixture.h"
#include "features/guild/SocietyModule.h"
#include "features/guild/ui/GuildNotice.h"
#include "features/guild/ui/PanelGuild.h"
#include "platform/gpu/TouchProcessor.h"
#include "support/HeadlessGl.h"
#include "support/Pixels.h"
#include "support/ScreenFixture.h"
#include "widgets/cards/IRewardTips.h"
#include "widgets/scroll/ScrollPanel.h"

using namespace vt;
using namespace vt::test;

namespace {

const Rgb GREEN{32, 255, 32}, BUTTON{224, 32, 224};

GuildNoticeUiDataPtr record(int i, int day = 7) {
    auto r = std::make_shared<GuildRecordsUiData>();
    r->str = "记录" + std::to_string(i);
    r->year = 2016;
    r->month = 3;
    r->day = day;
    return r;
}

std::shared_ptr<GuildActivityBountyUiData> bounty(const std::string& user, double got, double asked) {
    auto b = std::make_shared<GuildActivityBountyUiData>();
    b->userId = user;
    b->userName = "会员" + user;
    b->requestData = std::make_shared<RewardUiData>();
    b->requestData->curAmount = got;
    b->requestData->designAmount = asked;
    b->year = 2016;
    b->month = 3;
    b->day = 7;
    return b;
}

std::vector<GuildNoticeUiDataPtr> records(int n) {
    std::vector<GuildNoticeUiDataPtr> out;
    for (int i = 0; i < n; ++i) out.push_back(record(i));
    return out;
}

class GuildNoticeBoardTest : public GuildScreenFixture {
protected:
    void SetUp() override {
        GuildScreenFixture::SetUp();
        std::vector<Region> common = {{"Dummy", 4, 4, 0x00000000}, {"green_grid9", 8, 8, 0x20FF20FF},
                                      {"white_grid9", 8, 8, 0x404040FF}, {"black_grid9", 8, 8, 0x000000FF},
                                      {"guild_chat_arrow", 18, 28, 0xFFFFFFFF}};
        // The buttons as tall as the real art's (84) and of a colour nothing else on the board has.
        for (int i = 1; i <= 9; ++i)
            for (const char* g : {"button_common_grid9_0", "button_highlight_grid9_0", "button_disabled_grid9_0"})
                common.push_back({g + std::to_string(i), 8, 84, 0xE020E0FF});
        ASSERT_NO_FATAL_FAILURE(openGuild(common));
        panel->showPanel(IPanelGuild::GUILD_PANEL_INDEX);
        for (int i = 0; i < 30 && !content().viewShown(); ++i) step();
        ASSERT_TRUE(content().viewShown()) << "the home view has faded in";
    }
    GuildNotice& board() { return content().index().noticeBoard(); }
    double bodyY() { return board().scroll()->body()->y(); }
    // The board's top on the screen.
    static constexpr double TOP = GuildIndex::BOARD_Y + 18, LEFT = GuildIndex::BOARD_X + 30;
    void drag(double dy) {
        const double x = LEFT + 300, y = TOP + (dy > 0 ? 40 : 500);
        touches->touch(0, gpu::TouchPhase::BEGAN, x, y);
        for (int i = 1; i <= 20; ++i) {
            clock->advance(16);
            touches->touch(0, gpu::TouchPhase::MOVED, x, y + dy * i / 20);
        }
        clock->advance(16);
        touches->touch(0, gpu::TouchPhase::ENDED, x, y + dy);
        step(90);
    }
};

}  // namespace

TEST_F(GuildNoticeBoardTest, TwentyEntriesMakeOnePageTheTwentyFirstASecondShownAlone) {
    content().index().setNoticeAry(records(20));
    ASSERT_TRUE(board().scroll());
    EXPECT_EQ(board().pageCount(), 1);
    EXPECT_FALSE(board().scroll()->isCanMove) << "one page: no page turns";
    EXPECT_EQ(board().pageView()->entryTops().size(), 20u);
    const double height = board().pageView()->drawnHeight();
    ASSERT_GT(height, GuildNotice::BOTTOM);
    EXPECT_DOUBLE_EQ(bodyY(), GuildNotice::BOTTOM - height) << "the last page scrolled to its bottom";

    content().index().addNotice(record(20));
    EXPECT_EQ(board().pageCount(), 2);
    EXPECT_EQ(board().page(), 1) << "an appended entry shows the last page";
    EXPECT_EQ(board().pageView()->entryTops().size(), 1u) << "the second page holds the new entry alone";
    EXPECT_TRUE(board().scroll()->isCanMove);
    EXPECT_DOUBLE_EQ(bodyY(), 0) << "a page not taller than 490 shows from its top";
}

TEST_F(GuildNoticeBoardTest, PullsPastEitherEndTurnOnePageAndStopAtTheFirstAndTheLast) {
    content().index().setNoticeAry(records(45));
    ASSERT_EQ(board().page(), 2);
    // The last page (5 entries) pulled down past its top shows the page before, scrolled to its bottom.
    drag(320);
    EXPECT_EQ(board().page(), 1);
    EXPECT_DOUBLE_EQ(bodyY(), GuildNotice::BOTTOM - board().pageView()->drawnHeight());
    // The signals as the scroll view raises them: forwards opens at the top, the ends stop.
    board().nextPage();
    EXPECT_EQ(board().page(), 2);
    EXPECT_DOUBLE_EQ(bodyY(), 0);
    board().nextPage();
    EXPECT_EQ(board().page(), 2) << "no page after the last";
    board().previousPage();
    board().previousPage();
    EXPECT_EQ(board().page(), 0);
    board().previousPage();
    EXPECT_EQ(board().page(), 0) << "no page before the first";
    drag(320);
    EXPECT_EQ(board().page(), 0) << "the first page pulled down stays";

    // A new list replaces the old one and shows its last page.
    content().index().setNoticeAry(records(3));
    EXPECT_EQ(board().pageCount(), 1);
    EXPECT_EQ(board().page(), 0);
    // Appended entries before any list are dropped: a fresh screen's board.
    EXPECT_TRUE(board().received());
}

TEST_F(GuildNoticeBoardTest, EveryPageAndEveryLaterDayBeginsWithADayHeader) {
    struct Case {
        std::vector<int> days;  // the entries' days of March 2016
        size_t headers;
        const char* what;
    };
    const Case cases[] = {{{7, 7}, 1, "two entries of one date under one header"},
                          {{7, 8}, 2, "the next day under a header of its own"},
                          {{8, 7}, 1, "an older date after a later one gets none"},
                          {{7, 8, 8, 9}, 3, "one header a day"}};
    for (const auto& c : cases) {
        std::vector<GuildNoticeUiDataPtr> list;
        for (size_t i = 0; i < c.days.size(); ++i) list.push_back(record(int(i), c.days[i]));
        content().index().setNoticeAry(list);
        EXPECT_EQ(board().pageView()->headerTops().size(), c.headers) << c.what;
        EXPECT_DOUBLE_EQ(board().pageView()->headerTops()[0], 0) << c.what << ": the page starts with one";
    }
    // A second page starts with a header although its first entry has the date of the page before.
    content().index().setNoticeAry(records(21));
    EXPECT_EQ(board().pageView()->headerTops().size(), 1u);
    // A forest-boss call draws nothing: only the gap after its header.
    auto boss = std::make_shared<GuildActivityForestBossUiData>();
    boss->year = 2016;
    boss->month = 3;
    boss->day = 7;
    content().index().setNoticeAry({boss, record(1)});
    const auto& tops = board().pageView()->entryTops();
    ASSERT_EQ(tops.size(), 2u);
    EXPECT_DOUBLE_EQ(tops[1] - tops[0], GuildNoticeList::GAP);
}

TEST_F(GuildNoticeBoardTest, ABountyCallShowsItsBarAndHelpAndIsRedrawnInPlaceAlone) {
    const std::tuple<double, double, double> bars[] = {{7, 5, 325}, {5, 5, 325}, {2, 5, 130}, {0, 5, 0}, {0, 0, 0}};
    for (const auto& [got, asked, width] : bars)
        EXPECT_DOUBLE_EQ(GuildNoticeList::barWidth(got, asked), width) << got << "/" << asked;

    auto mine = bounty("me", 1, 5), theirs = bounty("u1", 2, 5);
    mine->isYourself = true;
    mine->btnIsEanbled = false;
    auto chat = std::make_shared<GuildChatUiData>();
    chat->chatStr = "你好";
    chat->year = 2016;
    chat->month = 3;
    chat->day = 7;
    content().index().setNoticeAry({mine, theirs, chat});
    const auto tops = board().pageView()->entryTops();
    ASSERT_EQ(tops.size(), 3u);
    EXPECT_DOUBLE_EQ(tops[1] - tops[0], GuildNoticeList::BOUNTY_HEIGHT + GuildNoticeList::GAP) << "a bounty call's height";
    // The bar of the second call: 2 of 5 fill 130 of the track.
    const int barY = int(TOP + tops[1] + 4 + GuildNoticeList::BAR_Y + 12);
    auto shot = draw();
    EXPECT_TRUE(near(at(shot, int(LEFT) + 80 + 120, barY), GREEN, 8));
    EXPECT_FALSE(near(at(shot, int(LEFT) + 80 + 140, barY), GREEN, 8));

    // The help of the player's own call does nothing; another member's raises the help with its call.
    const double helpX = LEFT + GuildNoticeList::WIDTH - 190 + 85;
    events.got.clear();
    tap(helpX, TOP + tops[0] + 4 + 38 + 28);
    EXPECT_TRUE(events.got.empty()) << "the player's own call";
    tap(helpX, TOP + tops[1] + 4 + 38 + 28);
    auto help = std::dynamic_pointer_cast<GuildNoticeBountyEvent>(events.got.empty() ? nullptr : events.got.back());
    ASSERT_TRUE(help);
    EXPECT_EQ(help->getId(), SocietyModule::EVENT_BOUNTY_HELP);
    EXPECT_EQ(help->bountyData, theirs);

    // Accepted help: only that call's drawing changes, full at 7 of 5; nothing below it moves.
    auto helped = bounty("u1", 7, 5);
    content().index().refreshBountyData(helped);
    EXPECT_EQ(board().pageView()->entryTops(), tops);
    shot = draw();
    EXPECT_TRUE(near(at(shot, int(LEFT) + 80 + 260, barY), GREEN, 8)) << "the bar is full";
    EXPECT_FALSE(near(at(shot, int(LEFT) + 80 + 120, int(TOP + tops[0] + 4 + GuildNoticeList::BAR_Y + 12)), GREEN, 8))
        << "the other call keeps its 1 of 5";
    EXPECT_EQ(content().index().board()[1], helped);
}

// The help button keeps its art's height: it stands inside its call's box, clear of the entry below, and
// takes the tap over its whole height.
TEST_F(GuildNoticeBoardTest, AHelpButtonEndsInsideItsCallClearOfTheNextEntry) {
    content().index().setNoticeAry({bounty("u1", 1, 5), bounty("u2", 1, 5), record(0)});
    const auto tops = board().pageView()->entryTops();
    ASSERT_EQ(tops.size(), 3u);
    const int x = int(LEFT + GuildNoticeList::HELP_X + GuildNoticeList::HELP_W / 2);
    auto shot = draw();
    // The button shows on the call, 4 below the entry's top where the box starts.
    EXPECT_TRUE(near(at(shot, x, int(TOP + tops[0] + 4 + GuildNoticeList::BOX_H / 2)), BUTTON, 8)) << "the button";
    // Down from each call's box to the next call's box, and over the record's 35-high bar after the last call.
    for (size_t i = 0; i < 2; ++i) {
        const double boxEnd = TOP + tops[i] + 4 + GuildNoticeList::BOX_H, next = TOP + tops[i + 1] + (i == 0 ? 4 : 35);
        for (int y = int(boxEnd); y < int(next); ++y)
            ASSERT_FALSE(near(at(shot, x, y), BUTTON, 8)) << "call " << i << ": the button reaches " << y - boxEnd
                                                           << " below its box";
    }
    // Its lowest and highest rows take the tap, each for its own call.
    for (const double dy : {12.0, GuildNoticeList::BOX_H - 12}) {
        events.got.clear();
        clock->advance(600);  // past the button's lock after a tap
        step();
        tap(x, TOP + tops[1] + 4 + dy);
        auto help = std::dynamic_pointer_cast<GuildNoticeBountyEvent>(events.got.empty() ? nullptr : events.got.back());
        ASSERT_TRUE(help) << dy;
        EXPECT_EQ(help->bountyData->userId, "u2") << dy;
    }
}

TEST_F(GuildNoticeBoardTest, ARecordIsABarAChatABubbleWithItsPointerOnTheSendersSide) {
    auto chat = [](bool own) {
        auto c = std::make_shared<GuildChatUiData>();
        c->userName = "会员";
        c->chatStr = "晚上好";
        c->timeStr = "20:15";
        c->isYourself = own;
        c->year = 2016;
        c->month = 3;
        c->day = 7;
        return c;
    };
    content().index().setNoticeAry({record(0), chat(false), chat(true)});
    const auto tops = board().pageView()->entryTops();
    ASSERT_EQ(tops.size(), 3u);
    EXPECT_DOUBLE_EQ(tops[1] - tops[0], 35 + GuildNoticeList::GAP) << "a record's bar is 35 high";
    // The pointers, white at a quarter: on the left for another member, on the right and pale cyan for the player.
    auto shot = draw();
    const int mid = 53 / 2 + 4;
    const Rgb other{64, 64, 64}, own{46, 61, 64};
    EXPECT_TRUE(near(at(shot, int(LEFT) + 6, int(TOP + tops[1]) + mid), other, 10)) << "another's pointer on the left";
    EXPECT_FALSE(near(at(shot, int(LEFT) + GuildNoticeList::WIDTH - 6, int(TOP + tops[1]) + mid), own, 10));
    EXPECT_TRUE(near(at(shot, int(LEFT) + GuildNoticeList::WIDTH - 6, int(TOP + tops[2]) + mid), own, 10))
        << "the player's own on the right";
    EXPECT_FALSE(near(at(shot, int(LEFT) + 6, int(TOP + tops[2]) + mid), other, 10));
    EXPECT_EQ(board().pageView()->headerTops().size(), 1u) << "one date, one header";
}

// Pressing a bounty call's item card shows the item's tips beside it, releasing takes them away; a press on the
// call's help button or on an item without a tip text shows none.
TEST_F(GuildNoticeBoardTest, PressingABountyCallsItemCardShowsTheItemsTips) {
    struct TipsLog : IRewardTips {
        void show(const RewardUiData& d, int32_t, int32_t, int32_t) override { log.push_back("show " + d.tipsDes); }
        void hide() override { log.push_back("hide"); }
        std::vector<std::string> log;
    };
    auto tips = std::make_shared<TipsLog>();
    IRewardTips::install(tips);
    struct Uninstall {
        ~Uninstall() { IRewardTips::install(nullptr); }
    } uninstall;
    auto withTip = bounty("u1", 1, 5), without = bounty("u2", 1, 5);
    withTip->requestData->tipsDes = "一种矿石";
    withTip->requestData->name = "矿石";
    content().index().setNoticeAry({withTip, without});
    step(3);
    const auto tops = board().pageView()->entryTops();
    ASSERT_EQ(tops.size(), 2u);
    // The card stands at (10, 36) of the call's drawing, 4 below the entry's top, at 0.6 of its 98 units.
    const double cardX = LEFT + 10 + 25, cardY = TOP + 4 + 36 + 25;
    touches->touch(0, gpu::TouchPhase::BEGAN, cardX, cardY + tops[0]);
    step(1);
    EXPECT_EQ(tips->log, std::vector<std::string>{"show 一种矿石"}) << "press shows the tips";
    touches->touch(0, gpu::TouchPhase::ENDED, cardX, cardY + tops[0]);
    step(1);
    EXPECT_EQ(tips->log, (std::vector<std::string>{"show 一种矿石", "hide"})) << "release hides them";
    tips->log.clear();
    tap(cardX, cardY + tops[1]);
    tap(LEFT + GuildNoticeList::WIDTH - 190 + 85, TOP + tops[0] + 4 + 38 + 28);
    EXPECT_TRUE(tips->log.empty()) << "no tip text, or the help button";

    // On a page taller than the board, shown scrolled to its bottom, the last call's card still takes the press.
    std::vector<GuildNoticeUiDataPtr> tall;
    for (int i = 0; i < 10; ++i) tall.push_back(bounty("v" + std::to_string(i), 1, 5));
    tall.push_back(withTip);
    content().index().setNoticeAry(tall);
    step(3);
    const double lastTop = board().pageView()->entryTops().back();
    ASSERT_LT(bodyY(), 0) << "scrolled to the bottom";
    tap(cardX, cardY + lastTop + bodyY());
    EXPECT_EQ(tips->log, (std::vector<std::string>{"show 一种矿石", "hide"}));
}
