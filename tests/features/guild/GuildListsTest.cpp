// The guild screen's lists, headless and touched as a player would: the guild search list and the other guilds
// ten to a page, turned by a pull past either end, the members and the applicants all on one page and scrolled,
// the member buttons by the player's position and the selected member's, and the rows' buttons.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GuildScreenFixture.h"
#include "display/classic/UI2DTextField.h"
#include "features/guild/SocietyModule.h"
#include "features/guild/ui/GuildListItems.h"
#include "features/guild/ui/PanelGuild.h"
#include "platform/gpu/TouchProcessor.h"
#include "support/HeadlessGl.h"
#include "support/Pixels.h"
#include "support/ScreenFixture.h"
#include "widgets/buttons/UISimpleButton.h"
#include "widgets/scroll/ListPanel.h"
#include "widgets/scroll/ScrollPanel.h"

using namespace vt;
using namespace vt::test;

namespace {

const Rgb BAND{64, 64, 160}, FRAME{32, 255, 255};

// Ids run g0, g1 and so on in list order, which is what ids() is compared with. Levels go round
// from 1 to 5: the eighth guild, i = 7, has level 3. For n = 0 the list is empty.
std::vector<GuildUiDataPtr> guilds(int n) {
    std::vector<GuildUiDataPtr> out;
    for (int i = 0; i < n; ++i) {
        auto g = std::make_shared<GuildUiData>();
        g->id = "g" + std::to_string(i);
        g->name = "会" + std::to_string(i);
        g->level = 1 + i % 5;
        out.push_back(g);
    }
    return out;
}

// The id stands in the nested userData, not in the member itself, and the tests' row keys read it
// from there, so userData must be set.
GuildMembersUiDataPtr member(const std::string& id, int32_t post) {
    auto m = std::make_shared<GuildMembersUiData>();
    m->userData = std::make_shared<UserInfoUiData>();
    m->userData->id = id;
    m->userData->nickName = "员" + id;
    m->guildPost = post;
    return m;
}

// A level of 0 makes an applicant whose level is not known; the applicants' test relies on it to
// find the buttons disabled.
GuildApplyUiDataPtr applicant(const std::string& id, int32_t level) {
    auto a = std::make_shared<GuildApplyUiData>();
    a->id = id;
    a->name = "申" + id;
    a->level = level;
    return a;
}

// Opens the guild screen with flat-coloured art, so a test can tell a band from a frame by one
// pixel, and adds the drag and the reading of visible rows that the list tests share.
class GuildListsTest : public GuildScreenFixture {
protected:
    void SetUp() override {
        GuildScreenFixture::SetUp();
        // The rows' bands, shown at 0.6 over black.
        std::vector<Region> common = {{"Dummy", 4, 4, 0x00000000}, {"lv_icon", 20, 20}, {"black_grid9", 8, 8, 0x6B6BFFFF}};
        // Grid art comes as nine numbered pieces, 01 to 09. The button pieces are 56 high, which
        // is why the taps below aim 28 under a button's top.
        for (int i = 1; i <= 9; ++i) {
            common.push_back({"blue_selected_grid9_0" + std::to_string(i), 8, 8, 0x20FFFFFF});
            for (const char* g : {"button_common_grid9_0", "button_highlight_grid9_0", "button_disabled_grid9_0",
                                  "button_common_red_grid9_0", "button_highlight_red_grid9_0"})
                common.push_back({g + std::to_string(i), 8, 56, 0x404040FF});
        }
        // A fatal assertion inside openGuild only leaves openGuild; the wrapper makes SetUp stop
        // as well, so no test runs on a screen that did not open.
        ASSERT_NO_FATAL_FAILURE(openGuild(common));
    }
    // A vertical drag from (x, y) by dy in steps of 20, released and left to settle.
    void drag(double x, double y, double dy) {
        // A dy of 320 makes 16 moves and -400 makes 20, the last one landing exactly on y + dy.
        // Below 20 there are no moves at all, only the press and the release.
        touches->touch(0, gpu::TouchPhase::BEGAN, x, y);
        const int steps = int(std::abs(dy) / 20);
        for (int i = 1; i <= steps; ++i) {
            // Time has to pass between the touches, 16 ms each, so that the drag has a speed a
            // player's finger could have.
            clock->advance(16);
            touches->touch(0, gpu::TouchPhase::MOVED, x, y + dy * i / steps);
        }
        clock->advance(16);
        touches->touch(0, gpu::TouchPhase::ENDED, x, y + dy);
        step(90);
    }
    // The entries of the rows standing wholly or partly inside a list's window, in list order.
    template <class Row, class F>
    std::vector<std::string> shown(GuildListView& view, double top, double height, F key) {
        // The result is empty when the view has no list, so a caller must know there are rows
        // before it takes front() or back().
        std::vector<std::string> out;
        if (!view.list()) return out;
        for (const auto& built : view.list()->itemList()) {
            auto* row = dynamic_cast<Row*>(built.get());
            // Rows of another type, rows without data and rows not attached to the list are passed
            // over: being in itemList does not mean being on the screen.
            if (!row || !row->data() || !view.list()->isAttached(*row)) continue;
            // The row's top is taken in stage coordinates, so the scroll position is already in it
            // and it can be compared with the window directly.
            const double y = row->panelBottomLayer()->localToGlobal({0, 0}).y;
            // Both comparisons are strict: a row that only touches the window's edge, ending
            // exactly at top or starting exactly at top + height, is not counted.
            if (y + view.list()->itemHeight > top && y < top + height) out.push_back(key(*row));
        }
        return out;
    }
    std::vector<std::string> shownGuilds(GuildListView& view, double top, double height) {
        // Serves the search list too, because a search row is also a GuildViewOtherItem.
        return shown<GuildViewOtherItem>(view, top, height, [](GuildViewOtherItem& r) { return r.guild()->id; });
    }
    // The end is left out: ids(0, 4) gives g0 to g3, and ids(10, 11) gives g10 alone.
    static std::vector<std::string> ids(int from, int to) {
        std::vector<std::string> out;
        for (int i = from; i < to; ++i) out.push_back("g" + std::to_string(i));
        return out;
    }
};

}  // namespace

TEST_F(GuildListsTest, TheSearchListShowsTenGuildsAPageAndAPullPastEitherEndTurnsIt) {
    panel->showPanel(IPanelGuild::GUILD_PANEL_SEARCH);
    // 25 guilds make pages of 10, 10 and 5, so there is a first, a middle and a short last page to
    // turn through.
    content().search().setSearchList(guilds(25));
    step(3);
    auto& view = content().search().searchView();
    ASSERT_TRUE(view.list());
    EXPECT_EQ(view.pageCount(), 3);
    EXPECT_EQ(view.list()->totalItemLength(), 10) << "only the rows of the page exist";
    EXPECT_TRUE(view.scroll()->isCanMove) << "more than one page: the view may be dragged";
    const double top = GuildSearch::SEARCH_LIST_Y, height = GuildSearch::SEARCH_VIEW_H;
    EXPECT_EQ(shownGuilds(view, top, height), ids(0, 4)) << "four rows and a part fit the window";

    // The page signals, as the scroll view raises them past either end.
    struct Case {
        // The direction of the turn, then the page and the list's y expected after it.
        bool next;
        int page;
        double bodyY;
        const char* what;
    };
    // The cases run in order on one view, each starting where the one before ended: pages 0, 1, 2,
    // 2, 1, 0. A refused turn must also leave the list's y alone. The -534 is six rows of 89, the
    // ten of a full page less four.
    const Case cases[] = {{false, 0, 0, "no page before the first"},
                          {true, 1, 0, "a page reached forwards opens at its top"},
                          {true, 2, 0, "the last page"},
                          {true, 2, 0, "no page after the last"},
                          {false, 1, -534, "a page reached backwards opens 89 a row up beyond its fourth"},
                          {false, 0, -534, "and the first"}};
    for (const auto& c : cases) {
        if (c.next) view.nextPage();
        else view.previousPage();
        EXPECT_EQ(view.page(), c.page) << c.what;
        ASSERT_TRUE(view.list()) << c.what;
        EXPECT_DOUBLE_EQ(view.list()->y(), c.bodyY) << c.what;
        // The last page has the 5 guilds left of 25 after two full pages.
        EXPECT_EQ(view.list()->totalItemLength(), c.page == 2 ? 5 : 10) << c.what;
    }

    // Pulled down past its top by a player, the second page gives way to the first, scrolled to its end.
    view.nextPage();
    // The cases ended on page 0, so one turn forwards gives page 1 at its top, where a downward
    // pull goes past the end at once.
    ASSERT_EQ(view.page(), 1);
    drag(640, top + 20, 320);
    EXPECT_EQ(view.page(), 0);
    EXPECT_EQ(shownGuilds(view, top, height).back(), "g9") << "the last rows of the first page in sight";
    // The first page pulled down again turns nothing.
    drag(640, top + 20, 320);
    EXPECT_EQ(view.page(), 0);

    // The rows draw their bands inside the window only.
    view.setRows({});
    // The pixel points below are worked out for the first page at its top, so the list is set
    // afresh instead of relying on where the drags left it.
    content().search().setSearchList(guilds(25));
    auto shot = draw();
    EXPECT_TRUE(near(at(shot, GuildSearch::SEARCH_LIST_X + 400, int(top) + 50), BAND, 8)) << "the first row";
    // Rows stand 98 apart, so 3 * 98 + 50 = 344 below the window's top falls in the middle of the
    // fourth row.
    EXPECT_TRUE(near(at(shot, GuildSearch::SEARCH_LIST_X + 400, int(top) + 3 * 98 + 50), BAND, 8)) << "the fourth";
    // The page's ten rows are longer than the window, so a band at this point would mean that the
    // rows are not cut at its lower edge.
    EXPECT_FALSE(near(at(shot, GuildSearch::SEARCH_LIST_X + 400, int(top + height) + 20), BAND, 8)) << "below the window";
}

TEST_F(GuildListsTest, TenGuildsOrFewerMakeOnePageThatNeverTurns) {
    panel->showPanel(IPanelGuild::GUILD_PANEL_SEARCH);
    // Ten is the edge case: a page that is exactly full must not bring an empty second page with
    // it.
    for (int n : {7, 10}) {
        content().search().setSearchList(guilds(n));
        step(3);
        auto& view = content().search().searchView();
        ASSERT_TRUE(view.list());
        EXPECT_EQ(view.pageCount(), 1) << n;
        EXPECT_FALSE(view.scroll()->isCanMove) << n << ": rows that fit are not dragged";
        // With a single page both turns must do nothing, and the rows must stay as they are.
        view.nextPage();
        view.previousPage();
        EXPECT_EQ(view.page(), 0) << n;
        EXPECT_EQ(view.list()->totalItemLength(), n) << n;
    }
    // Typed before the list is emptied, so the checks that follow show that clearing the rows does
    // not touch the field.
    content().field()->setText("雄鹰");
    content().search().setSearchList({});
    EXPECT_FALSE(content().search().searchView().list()) << "an empty list shows no rows";
    ASSERT_TRUE(content().field()) << "and keeps the search field";
    EXPECT_EQ(content().field()->text(), "雄鹰") << "with the text typed";
    // Through the create view and back, each field keeps its own text.
    panel->showPanel(IPanelGuild::GUILD_PANEL_CREAT);
    // field() gives the field of the view now shown, so the same call answers for another field
    // after each change of view.
    ASSERT_TRUE(content().field());
    EXPECT_EQ(content().field()->text(), "");
    content().field()->setText("群英");
    panel->showPanel(IPanelGuild::GUILD_PANEL_SEARCH);
    EXPECT_EQ(content().field()->text(), "雄鹰");
    // The second visit to the create view checks the other direction: its text must outlast a stay
    // in the search view as well.
    panel->showPanel(IPanelGuild::GUILD_PANEL_CREAT);
    EXPECT_EQ(content().field()->text(), "群英");
}

TEST_F(GuildListsTest, ASearchRowAppliesOrCancelsAndItsButtonFollowsTheGuildWithoutARebuild) {
    panel->showPanel(IPanelGuild::GUILD_PANEL_SEARCH);
    auto list = guilds(3);
    // Only the second guild is already applied for, so its button cancels while its neighbours'
    // buttons apply.
    list[1]->isApply = true;
    content().search().setSearchList(list);
    step(3);
    ASSERT_TRUE(content().field());
    content().field()->setText("会");
    // One row height below the list's top picks the second row; BUTTON_Y + 28 is then the middle
    // of its 56-high button.
    const double rowY = GuildSearch::SEARCH_LIST_Y + GuildSearchItem::HEIGHT + GuildSearchItem::BUTTON_Y + 28;
    const double buttonX = GuildSearch::SEARCH_LIST_X + GuildSearchItem::BUTTON_X + 70;
    events.got.clear();
    tap(buttonX, rowY);
    // back() on an empty vector is undefined, so an empty log is turned into null; the cast then
    // gives null and the assertion below reports the missing event.
    auto cancel = std::dynamic_pointer_cast<GuildApplyEvent>(events.got.empty() ? nullptr : events.got.back());
    ASSERT_TRUE(cancel) << "the second row's button";
    EXPECT_EQ(cancel->getId(), SocietyModule::EVENT_CANCEL_APPLY);
    // Compares pointers: the event must carry the very object given to the list, not an equal one.
    EXPECT_EQ(cancel->guildData, list[1]);

    // Kept to compare addresses after the refresh: a rebuilt list would have another row object at
    // this index.
    auto* row = dynamic_cast<GuildSearchItem*>(content().search().searchView().list()->itemList()[1].get());
    ASSERT_TRUE(row);
    // A copy with the same id, so list[1] itself keeps isApply true. The row can only change by
    // taking over the new object, found by its id.
    auto withdrawn = std::make_shared<GuildUiData>(*list[1]);
    withdrawn->isApply = false;
    content().search().refreshGuildData(withdrawn);
    EXPECT_EQ(content().search().searchView().list()->itemList()[1].get(), row) << "the same row";
    EXPECT_FALSE(row->guild()->isApply);
    EXPECT_EQ(content().field()->text(), "会") << "the typed text stays";
    events.got.clear();
    // The same point as before, so the event now sent shows that the button changed its action
    // without moving.
    tap(buttonX, rowY);
    ASSERT_FALSE(events.got.empty());
    EXPECT_EQ(events.got.back()->getId(), SocietyModule::EVENT_APPLY) << "now the apply button";
}

TEST_F(GuildListsTest, TheOtherGuildsPageTenAtATimeAndTheBackButtonLeadsToTheDetails) {
    panel->showPanel(IPanelGuild::GUILD_PANEL_INFO);
    // Eleven is the smallest list that needs a second page.
    content().info().showOtherGuildList(guilds(11));
    step(3);
    auto& view = content().info().otherView();
    ASSERT_TRUE(view.list());
    EXPECT_EQ(view.pageCount(), 2);
    EXPECT_EQ(view.list()->totalItemLength(), 10);
    view.nextPage();
    EXPECT_EQ(view.list()->totalItemLength(), 1) << "the eleventh guild alone";
    EXPECT_EQ(shownGuilds(view, GuildInfo::OTHER_LIST_Y, GuildInfo::OTHER_VIEW_H), ids(10, 11));
    // Set while the second page is showing, so the return to page 0 is a real change.
    content().info().showOtherGuildList(guilds(11));
    EXPECT_EQ(view.page(), 0) << "every new list starts on its first page";
}

TEST_F(GuildListsTest, FiftyMembersStandOnOnePageAndScrollIntoSight) {
    auto self = member("0", GuildMembersUiData::GUILD_MASTER);
    content().info().mySelfData(self);
    panel->showPanel(IPanelGuild::GUILD_PANEL_INFO);
    std::vector<GuildMembersUiDataPtr> members{self};
    // Starts at 1 because the player, already in the list, has id 0; the ids are then 0 to 49 in
    // list order.
    for (int i = 1; i < 50; ++i) members.push_back(member(std::to_string(i), GuildMembersUiData::GUILD_MEMBERS));
    content().info().showGuildMembers(members);
    step(3);
    auto& view = content().info().memberView();
    ASSERT_TRUE(view.list());
    EXPECT_EQ(view.list()->totalItemLength(), 50);
    EXPECT_EQ(view.pageCount(), 1);
    ASSERT_TRUE(view.scroll());
    EXPECT_DOUBLE_EQ(view.scroll()->width(), GuildMembersItem::WIDTH) << "the view is 918 wide";
    EXPECT_DOUBLE_EQ(view.scroll()->height(), 480) << "and 480 high";
    auto key = [](GuildMembersItem& r) { return r.member()->userData->id; };
    const double top = GuildInfo::MEMBER_LIST_Y, height = GuildInfo::MEMBER_VIEW_H;
    auto first = shown<GuildMembersItem>(view, top, height, key);
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first.front(), "0");
    // Stops as soon as the last member shows, and the limit ends the loop if scrolling fails. At
    // 105 a row, 50 rows are 5250 long, 4770 more than the 480 window, and 12 drags of 400 cover
    // 4800.
    for (int i = 0; i < 12 && shown<GuildMembersItem>(view, top, height, key).back() != "49"; ++i)
        drag(640, top + height - 20, -400);
    auto last = shown<GuildMembersItem>(view, top, height, key);
    ASSERT_FALSE(last.empty());
    EXPECT_EQ(last.back(), "49") << "the fiftieth member is reached by scrolling";
    // A window of 480 holds four whole rows of 105, so fewer at the end would mean that the list
    // was pulled past its last row.
    EXPECT_GE(last.size(), 4u);
}

TEST_F(GuildListsTest, TheMemberButtonsFollowThePlayersPositionAndTheSelectedMembers) {
    using M = GuildMembersUiData;
    // Which buttons exist by the player's own position.
    const std::pair<int32_t, GuildInfo::MemberButtons> shownBy[] = {
        {M::GUILD_MASTER, {true, true, true}}, {M::GUILD_VICE_MASTER, {true, true, true}},
        {M::GUILD_ELDERS, {false, false, true}}, {M::GUILD_MEMBERS, {false, false, false}}};
    for (const auto& [post, want] : shownBy) {
        // Decides by the player's own position alone; the selected member does not matter until
        // memberButtonsEnabled.
        const auto got = GuildInfo::memberButtonsShown(post);
        EXPECT_EQ(got.promote, want.promote) << post;
        EXPECT_EQ(got.demote, want.demote) << post;
        EXPECT_EQ(got.kick, want.kick) << post;
    }
    // Which are usable: own position, selected position, expected promote/demote/kick.
    struct Case {
        int32_t own, selected;
        bool promote, demote, kick;
    };
    // A master may not demote an ordinary member, who has no lower position, and nobody here acts
    // on an equal or a higher one. The answer does not depend on which buttons are shown: an elder
    // gets promote as usable here, though the table above shows an elder the kick button only.
    const Case cases[] = {{M::GUILD_MASTER, M::GUILD_VICE_MASTER, true, true, true},
                          {M::GUILD_MASTER, M::GUILD_MEMBERS, true, false, true},
                          {M::GUILD_VICE_MASTER, M::GUILD_VICE_MASTER, false, false, false},
                          {M::GUILD_VICE_MASTER, M::GUILD_ELDERS, true, true, true},
                          {M::GUILD_ELDERS, M::GUILD_MEMBERS, true, false, true},
                          {M::GUILD_ELDERS, M::GUILD_MASTER, false, false, false}};
    for (const auto& c : cases) {
        auto self = member("me", c.own), other = member("x", c.selected);
        const auto got = GuildInfo::memberButtonsEnabled(self.get(), other.get());
        EXPECT_EQ(std::tuple(got.promote, got.demote, got.kick), std::tuple(c.promote, c.demote, c.kick))
            << c.own << " on " << c.selected;
        // The same object on both sides: whatever the position, even a master's, a player can do
        // nothing to himself.
        const auto own = GuildInfo::memberButtonsEnabled(self.get(), self.get());
        EXPECT_FALSE(own.promote || own.demote || own.kick) << "the player's own row, position " << c.own;
    }

    // On the screen: a leader touches a vice leader's row; the buttons and the frame follow.
    auto self = member("me", M::GUILD_MASTER), vice = member("v", M::GUILD_VICE_MASTER), plain = member("p", M::GUILD_MEMBERS);
    // The player's own data comes before the member list, since the buttons depend on his
    // position.
    content().info().mySelfData(self);
    panel->showPanel(IPanelGuild::GUILD_PANEL_INFO);
    content().info().showGuildMembers({self, vice, plain});
    step(3);
    // Buttons 0, 1 and 2 are promote, demote and kick. A leader has all three from the start, but
    // they stay disabled until a row is selected.
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(content().info().memberButton(i)) << i;
        EXPECT_FALSE(content().info().memberButton(i)->enabled()) << "nothing selected yet: " << i;
    }
    // One row height down is the second row, the vice leader's; the first is the player's own.
    const double rowX = GuildInfo::MEMBER_LIST_X + 400, rowY = GuildInfo::MEMBER_LIST_Y + GuildMembersItem::HEIGHT + 50;
    tap(rowX, rowY);
    EXPECT_EQ(content().info().selectedMember(), vice);
    EXPECT_TRUE(content().info().memberButton(0)->enabled());
    EXPECT_TRUE(content().info().memberButton(1)->enabled());
    EXPECT_TRUE(content().info().memberButton(2)->enabled());
    auto shot = draw();
    // 4 in from the row's left edge is inside the frame, whose pieces are 8 wide here; the middle
    // of the row would not tell a selected row from others as surely.
    EXPECT_TRUE(near(at(shot, GuildInfo::MEMBER_LIST_X + 4, int(rowY)), FRAME, 8)) << "the selected row's frame";
    // 2 * 105 + 50 = 260 below the list's top is in the third row, the ordinary member's.
    EXPECT_TRUE(near(at(shot, GuildInfo::MEMBER_LIST_X + 400, GuildInfo::MEMBER_LIST_Y + 2 * 105 + 50), BAND, 8))
        << "an unselected row's band";
    // A tap on another row moves the selection straight over, without clearing it first, and the
    // buttons must be worked out again for the new member.
    tap(rowX, rowY + GuildMembersItem::HEIGHT);
    EXPECT_EQ(content().info().selectedMember(), plain);
    EXPECT_FALSE(content().info().memberButton(1)->enabled()) << "an ordinary member cannot be demoted";
    events.got.clear();
    tap(GuildInfo::MEMBER_BUTTON_X + 100, GuildInfo::MEMBER_BUTTON_Y[2] + 28);
    auto kick = std::dynamic_pointer_cast<GuildMemberEvent>(events.got.empty() ? nullptr : events.got.back());
    ASSERT_TRUE(kick);
    EXPECT_EQ(kick->getId(), SocietyModule::EVENT_KICK_OUT);
    EXPECT_EQ(kick->memberData, plain);
    // The very same members again: the selection goes because a list was set, not because the
    // selected member is missing from it.
    content().info().showGuildMembers({self, vice, plain});
    EXPECT_FALSE(content().info().selectedMember()) << "a new list clears the selection";

    // An ordinary member sees no buttons and selects nothing.
    content().info().mySelfData(member("me", M::GUILD_MEMBERS));
    // The list still holds the old object for "me" with the master's position. That no button
    // appears shows that the player's rights come from mySelfData and not from his entry in the
    // list.
    content().info().showGuildMembers({self, vice, plain});
    step(3);
    // The buttons are missing altogether here, null and not merely disabled, so code using
    // memberButton must check for it.
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(content().info().memberButton(i)) << i;
    tap(rowX, rowY);
    EXPECT_FALSE(content().info().selectedMember());
}

TEST_F(GuildListsTest, ApplicantsStandOnOnePageTheirButtonsNeedALevelAndARemovedOneLeavesItsRow) {
    content().info().mySelfData(member("me", GuildMembersUiData::GUILD_MASTER));
    panel->showPanel(IPanelGuild::GUILD_PANEL_INFO);
    std::vector<GuildApplyUiDataPtr> list{applicant("a0", 0)};
    // a1 to a11 have levels 11 to 21; only a0 is without one. Twelve is more than the ten of a
    // guild page, which shows that applicants are not split into pages.
    for (int i = 1; i < 12; ++i) list.push_back(applicant("a" + std::to_string(i), 10 + i));
    content().info().showGuildApplyList(list);
    step(3);
    auto& view = content().info().applyView();
    ASSERT_TRUE(view.list());
    EXPECT_EQ(view.list()->totalItemLength(), 12);
    auto* unknown = dynamic_cast<GuildApplyItem*>(view.list()->itemList()[0].get());
    auto* known = dynamic_cast<GuildApplyItem*>(view.list()->itemList()[1].get());
    ASSERT_TRUE(unknown && known);
    EXPECT_FALSE(unknown->passButton()->enabled() || unknown->refuseButton()->enabled()) << "no level: no decision";
    EXPECT_TRUE(known->passButton()->enabled() && known->refuseButton()->enabled());
    events.got.clear();
    // One row height down is a1, the first applicant who can be decided on; + 75 and + 28 bring
    // the tap inside the pass button.
    tap(GuildInfo::APPLY_LIST_X + GuildApplyItem::PASS_X + 75,
        GuildInfo::APPLY_LIST_Y + GuildApplyItem::HEIGHT + GuildApplyItem::BUTTON_Y + 28);
    auto pass = std::dynamic_pointer_cast<GuildMembersApplyEvent>(events.got.empty() ? nullptr : events.got.back());
    ASSERT_TRUE(pass);
    EXPECT_EQ(pass->getId(), SocietyModule::EVENT_PASS_APPLY);
    EXPECT_EQ(pass->userData, list[1]);

    content().info().removeApplyItem("a1");
    // An id that is not in the list must change nothing, so the twelve become eleven and not ten.
    content().info().removeApplyItem("nobody");
    step(3);
    EXPECT_EQ(view.list()->totalItemLength(), 11);
    ASSERT_TRUE(content().info().applications());
    // The stored applications are checked beside the rows: a removal has to reach both, or a later
    // redraw would bring the applicant back.
    EXPECT_EQ(content().info().applications()->size(), 11u);
    auto key = [](GuildApplyItem& r) { return r.applicant()->id; };
    const auto rows = shown<GuildApplyItem>(view, GuildInfo::APPLY_LIST_Y, GuildInfo::APPLY_VIEW_H, key);
    ASSERT_GE(rows.size(), 2u);
    // a0 stays first, and a2 takes the place a1 had. The size check before it keeps the index in
    // range.
    EXPECT_EQ(rows[1], "a2") << "the rows below close up";

    content().info().showGuildApplyList(std::nullopt);
    EXPECT_FALSE(view.list()) << "no list: no rows";
}

// A guild row lies on a dark band that leans as the screen's buttons do and, leaning, still ends inside the row:
// the rows of the other guilds and of the search alike.
TEST_F(GuildListsTest, AGuildRowLiesOnADarkLeaningBandInsideTheRow) {
    panel->showPanel(IPanelGuild::GUILD_PANEL_INFO);
    content().info().showOtherGuildList(guilds(2));
    // The search list is filled while the information view is the one shown; its rows are built
    // all the same and can be measured.
    content().search().setSearchList(guilds(2));
    step(3);
    const struct {
        const char* list;
        std::shared_ptr<ListPanel> rows;
    } cases[] = {{"other guilds", content().info().otherView().list()},
                 {"search", content().search().searchView().list()}};
    for (const auto& c : cases) {
        ASSERT_TRUE(c.rows) << c.list;
        // One cast serves both lists, so the band's rules are tested once for the common row type.
        auto* row = dynamic_cast<GuildViewOtherItem*>(c.rows->itemList()[0].get());
        ASSERT_TRUE(row) << c.list;
        ASSERT_TRUE(row->band()) << c.list;
        EXPECT_DOUBLE_EQ(row->band()->skewX(), GuildViewOtherItem::BAND_SKEW) << c.list;
        // Measured in the row's own coordinates, so the box already includes the sideways reach
        // the lean adds, and the row spans 0 to WIDTH.
        const auto box = row->band()->getBounds(row->panelBottomLayer().get());
        EXPECT_GE(box.x, 0) << c.list;
        EXPECT_LE(box.x + box.width, GuildViewOtherItem::WIDTH) << c.list;
        // Together with the two limits above, this leaves less than 30 for the gaps at both ends,
        // so a band cannot pass simply by being short.
        EXPECT_GT(box.width, GuildViewOtherItem::WIDTH - 30) << c.list << ": the band spans the row";
    }
}
