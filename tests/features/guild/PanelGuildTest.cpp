// The guild screen headless: the panel made by the UI root on a small common atlas, filled as the guild module
// fills it; its sub-views' controls raise the guild events with what was typed or tapped, and each view draws.
#include <gtest/gtest.h>

#include "app/base/UiConstant.h"
#include "app/main/BaseModule.h"
#include "app/ui/GpuMain.h"
#include "app/ui/UIMain.h"
#include "core/base/Utility.h"
#include "display/DisplayFixture.h"
#include "display/classic/UI2DTextField.h"
#include "display/text/UITextField.h"
#include "features/guild/SocietyModule.h"
#include "features/guild/ui/GuildBounty.h"
#include "features/guild/ui/GuildIndex.h"
#include "features/guild/ui/GuildInfo.h"
#include "features/guild/ui/GuildPatrol.h"
#include "features/guild/ui/GuildSearch.h"
#include "features/guild/ui/PanelGuild.h"
#include "screens/base/SharedScreens.h"
#include "screens/input/PanelInput.h"
#include "support/HeadlessGl.h"
#include "support/MessageRecorder.h"
#include "support/Pixels.h"
#include "widgets/buttons/UIWidgetKit.h"

using namespace vt;
using namespace vt::test;

namespace {

// Sets just the fields that identify a guild in a list; the rest keep the defaults of GuildUiData.
// The name derives from the id, so guildView("a", 1) is called 会a.
GuildUiDataPtr guildView(const std::string& id, int32_t level) {
    auto g = std::make_shared<GuildUiData>();
    g->id = id;
    g->name = "会" + id;
    g->level = level;
    return g;
}

// Leaves the state at its default, so the hero counts as free to send. A test that wants a patrol
// under way sets the state itself, before it hands the list to the view.
GuildTaskHeroUiDataPtr patrolHero(const std::string& name) {
    auto e = std::make_shared<GuildTaskHeroUiData>();
    e->hero = std::make_shared<HeroUiData>();
    e->hero->name = name;
    e->hero->dataId = "d_" + name;
    e->taskName = "巡逻";
    e->patrolTime = 90;
    return e;
}

// The row has a hero but neither rewards nor a needed item. The tests that look for reward cards
// add bonusAry and needPropData afterwards.
GuildBountyUiDataPtr bountyRow(const std::string& heroId) {
    auto r = std::make_shared<GuildBountyUiData>();
    r->hero = std::make_shared<HeroUiData>();
    r->hero->id = heroId;
    r->hero->name = "英雄" + heroId;
    return r;
}

// Runs the real panel with its real sub-views and no guild module behind it. A recorder stands at
// the receiving end of the panel's events, so a test drives a view and then reads what was raised.
class PanelGuildTest : public DisplayFixture {
protected:
    // The order matters. The singletons are reset before the screen classes are installed, since
    // the installs fill what the resets empty, and both the url base and the atlas are in place
    // before getPanel creates the panel.
    void SetUp() override {
        DisplayFixture::SetUp();
        // This base and the path given to putAtlas below have to name the same folder, or the
        // panel would look for its common atlas where none was put.
        UiConstant::UI_URL_BASE = "ui_assets/zh-CN";
        BaseModule::resetForTests();
        UIMain::resetForTests();
        UIWidgetKit::install();
        GuildScreens::install();
        SharedScreens::install();
        UIMain::instance()->setSize(1280, 720);
        // The dot red, the titles green: what the pixel checks look for.
        // The bounty's pieces: the selection frame cyan, its mark white, reward cards' quality frames magenta.
        std::vector<Region> regions = {
            {"Dummy", 4, 4}, {"btn_tips", 24, 24, 0xFF2020FF}, {"guild_title_txt", 40, 20, 0x20FF20FF},
            {"guild_patrol_title", 40, 20, 0x2020FFFF}, {"guild_bounty_title", 40, 20, 0xFFFF20FF},
            {"line_grid9", 8, 8, 0x2020FFFF}, {"green_grid9", 8, 8, 0x20FF20FF}, {"select_hero", 20, 20, 0xFFFFFFFF},
            {"small_quality_2", 8, 8, 0xFF20FFFF}};
        // Adds blue_selected_grid9_01 to blue_selected_grid9_09, the nine pieces of the selection
        // frame, in one colour, so a pixel check can hit whichever piece covers its point.
        for (int i = 1; i <= 9; ++i) regions.push_back({"blue_selected_grid9_0" + std::to_string(i), 8, 8, 0x20FFFFFF});
        putAtlas("ui_assets/zh-CN/commonRes", "commonRes.png", regions);
        // The UI root makes the panel from the class the install registered; a missing
        // registration or another class under that id leaves a null pointer, which the next line
        // catches before a test uses it.
        panel = std::dynamic_pointer_cast<PanelGuild>(UIMain::instance()->getPanel(IPanelGuild::ID));
        ASSERT_TRUE(panel);
        // Binds the recorder to the names the panel itself lists. An event missing from eventList
        // would be raised without ever reaching events.got.
        for (const auto& e : panel->eventList()) panel->addCallback(e, &events);
    }
    // Lets go of the panel before the singletons it was made by are reset, and puts back the
    // process-wide settings that SetUp changed: the installed widget kit and the url base. Left as
    // they are, they would carry over into whichever test runs next in the same process.
    void TearDown() override {
        panel.reset();
        UIMain::resetForTests();
        BaseModule::resetForTests();
        GpuMain::resetForTests();
        WidgetKit::install(nullptr);
        UiConstant::UI_URL_BASE = "ui_assets/";
        DisplayFixture::TearDown();
    }
    // Starts the texture load and steps the clock until the content reports itself built. The
    // limit of 20 steps turns a load that never ends into a failed assertion instead of an endless
    // loop. The three further steps give the fresh frame time to settle.
    void build() {
        panel->loadTextuer();
        for (int i = 0; i < 20 && !content().built(); ++i) step();
        ASSERT_TRUE(content().built());
        step(3);
    }
    // Dereferences without a check, so it needs the panel that SetUp made. It can be called before
    // build(), as the first loading test does to fill a view early.
    GuildContent& content() { return *panel->guildContent(); }
    // The ids in the order they were raised, for tests that care which event came first.
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& m : events.got) out.push_back(m->getId());
        return out;
    }
    // Looks at the newest event and no further back. It returns null both when nothing was raised
    // and when the newest event has another type, so one ASSERT_TRUE on the result checks that an
    // event came and that it was of the right kind.
    template <class E>
    std::shared_ptr<E> last() const {
        // The conditional turns nullptr into an empty pointer of type E. Calling back() on an
        // empty vector would be undefined, hence the test in front of it.
        return events.got.empty() ? nullptr : std::dynamic_pointer_cast<E>(events.got.back());
    }
    // Steps three frames first, so changes made just before the call are laid out by the time the
    // stage is rendered, then reads the finished frame back. The panel must already be a child of
    // this engine's stage, or the picture shows the bare background.
    image::Bitmap draw(gpu::Engine& engine) {
        step(3);
        engine.renderer().renderStage(engine.stage());
        return engine.renderer().readBackBuffer();
    }

    std::shared_ptr<PanelGuild> panel;
    MessageRecorder events;
};

}  // namespace

// The frame's event names, in the order the UI root binds them.
TEST_F(PanelGuildTest, TheEventListNamesTheThirtyOneEventsInTheirOrder) {
    // Holds just the part of the names that differs; the loop below adds the common ends, so
    // "search_tab" becomes "event_panel_guild_search_tab_click". Comparing whole vectors checks
    // the count and the order as well as the names.
    const std::vector<std::string> want = {
        "texture_load_complete", "search_tab", "creat_tab", "search", "apply", "cancel_apply", "creat", "shop", "info", "leave",
        "view_other", "info_detail_tab", "info_members_tab", "info_apply_list_tab", "elevation_of_privilege", "reduce_privilege",
        "kick_out", "all_refuse_apply", "pass_apply", "refuse_apply", "confirm_modify_apply_level", "bounty", "bounty_request",
        "patrol", "patrol_ready_task", "patrol_cash_task", "patrol_receive_bonus", "notice_bounty_help",
        "notice_forest_boss_help", "confirm_send_chat", "confirm_submit_notice"};
    std::vector<std::string> names;
    for (const auto& w : want) names.push_back("event_panel_guild_" + w + "_click");
    EXPECT_EQ(panel->eventList(), names);
}

// Fills and selects a view before anything is loaded, then lets the load finish. The panel has to
// remember the request, reporting -1 until then, and carry it out once the frame is built, because
// replies can come before the textures do.
TEST_F(PanelGuildTest, TheLoadedFrameAsksForTheGuildAndShowsWhatWasSentBefore) {
    panel->showPanel(IPanelGuild::GUILD_PANEL_SEARCH);
    content().search().setSearchList({guildView("a", 1), guildView("b", 2)});
    EXPECT_EQ(panel->shownPanel(), -1) << "nothing shows before the textures";
    build();
    // Taken from the front of the list: the load event must come before anything the views raise,
    // since it is what tells the module to ask for the guild.
    EXPECT_EQ(names().front(), SocietyModule::EVENT_TEXTURE_LOAD_COMPLETE);
    EXPECT_EQ(panel->shownPanel(), IPanelGuild::GUILD_PANEL_SEARCH);
}

// Both forms read the text through content().field(), so the right view has to be showing before
// the text is set and the button pressed.
TEST_F(PanelGuildTest, TheSearchAndCreateFormsRaiseWhatWasTyped) {
    build();
    panel->showPanel(IPanelGuild::GUILD_PANEL_SEARCH);
    ASSERT_TRUE(content().field());
    content().field()->setText("雄鹰");
    content().search().pressSearch();
    auto search = last<GuildSearchEvent>();
    ASSERT_TRUE(search);
    EXPECT_EQ(search->searchTxt, "雄鹰");

    panel->showPanel(IPanelGuild::GUILD_PANEL_CREAT);
    // Drops the search event, so that the emptiness check below speaks of the create button alone.
    events.got.clear();
    content().creat().pressCreate();
    EXPECT_TRUE(events.got.empty()) << "an empty name sends nothing";
    // Seven characters, chosen to show that the form passes the name on at its full length.
    content().field()->setText("一二三四五六七");
    content().creat().pressCreate();
    auto create = last<GuildCreatEvent>();
    ASSERT_TRUE(create);
    EXPECT_EQ(create->guildName, "一二三四五六七") << "the name as the field holds it, never cut";
}

// Covers the home view from three sides: what it draws, the chat line it sends through the shared
// input screen, and the notice it takes onto its board.
TEST_F(PanelGuildTest, TheHomeViewSendsChatAndShowsItsDotOnlyWhenAsked) {
    auto engine = headlessEngine(1280, 720);
    engine->stage().setColor(0x000000);
    engine->stage().addChild(panel);
    build();
    content().index().guildData(guildView("g", 3));
    // Starts from an empty board, which the count of one at the end of the test relies on.
    content().index().setNoticeAry({});
    panel->showPanel(IPanelGuild::GUILD_PANEL_INDEX);
    auto quiet = draw(*engine);
    // The dot is the 24 x 24 btn_tips region, so 12 in from its corner at (1190, INFO_Y) is its
    // middle. The region's 0xFF2020FF reads as red, green, blue, alpha, which gives {255, 32, 32};
    // the last argument allows a small deviation in colour.
    EXPECT_FALSE(near(at(quiet, 1190 + 12, GuildIndex::INFO_Y + 12), {255, 32, 32}, 8));
    // The title region is 40 x 20 and is expected at (20, 15), so 5 in from that corner lies well
    // inside it. This also shows that the frame was really drawn, without which the missing dot
    // above would prove nothing.
    EXPECT_TRUE(near(at(quiet, 20 + 5, 15 + 5), {32, 255, 32}, 8)) << "the guild title";
    content().index().infoTipsVisible(true);
    auto dot = draw(*engine);
    EXPECT_TRUE(near(at(dot, 1190 + 12, GuildIndex::INFO_Y + 12), {255, 32, 32}, 8)) << "the information button's dot";

    // The chat button opens the shared input screen on the top layer; its send closes it and raises the line.
    content().index().pressSendChat();
    ASSERT_EQ(UIMain::instance()->topLayer()->name(), UiConstant::PANEL_INPUT);
    auto input = std::dynamic_pointer_cast<PanelInput>(UIMain::instance()->cachedPanel(UiConstant::PANEL_INPUT));
    ASSERT_TRUE(input);
    EXPECT_EQ(input->inputContent()->maxChar, InputContent::DEFAULT_MAX_CHAR) << "the input's own limit";
    events.got.clear();
    // Calls the send callback directly with 120 characters, past what the chat accepts. The cut to
    // 100 is therefore made behind the input screen and does not depend on the limit of its text
    // field.
    input->inputContent()->cbConfirmSend(std::string(120, 'x'));
    auto chat = last<GuildChatEvent>();
    ASSERT_TRUE(chat && chat->chatStr);
    EXPECT_EQ(chat->chatStr->size(), 100u) << "the chat limit";
    EXPECT_EQ(UIMain::instance()->topLayer()->name(), "") << "the input screen has gone";
    // A line the font filter emptied still goes to the server, which answers for it.
    content().index().pressSendChat();
    // Cleared after the screen is opened again, so the event found below can only come from the
    // empty line and not from the 120 characters sent before.
    events.got.clear();
    input->inputContent()->cbConfirmSend(std::string());
    auto empty = last<GuildChatEvent>();
    ASSERT_TRUE(empty && empty->chatStr) << "an emptied line is sent";
    EXPECT_EQ(*empty->chatStr, "");

    auto line = std::make_shared<GuildChatUiData>();
    line->chatStr = "晚上好";
    content().index().addNotice(line);
    // One entry after two sends: sending raises an event and puts nothing on the board, which
    // grows when addNotice is called.
    EXPECT_EQ(content().index().board().size(), 1u);
}

// Follows the two patrol slots through their states: slot 0 starts free and slot 1 holds a running
// patrol. The views share the hero records with the test, so the changes of state can be read from
// a, b and running directly.
TEST_F(PanelGuildTest, APatrolHeroGoesIntoAFreeSlotAndTheSlotRaisesItsEvent) {
    auto engine = headlessEngine(1280, 720);
    engine->stage().setColor(0x000000);
    engine->stage().addChild(panel);
    build();
    auto a = patrolHero("甲"), b = patrolHero("乙"), c = patrolHero("丙");
    auto running = patrolHero("丁");
    running->state = GuildTaskHeroUiData::GUILD_PANEL_PATROL_IN_TASK;
    // The running hero is in the list and in the slot map as the same object, which is why
    // endTask(1) further down shows on running itself.
    content().patrol().showHeroList({a, b, c, running}, {{1, running}});
    panel->showPanel(IPanelGuild::GUILD_PANEL_PATROL);
    auto shot = draw(*engine);
    EXPECT_TRUE(near(at(shot, 20 + 5, 15 + 5), {32, 32, 255}, 8)) << "the patrol title";

    content().patrol().choosePatrolHero(a);
    EXPECT_EQ(content().patrol().patrolSlots().at(0), a);
    EXPECT_EQ(a->state, GuildTaskHeroUiData::GUILD_PANEL_PATROL_TASK_READY);
    // With slot 1 taken, b can only go to slot 0, where a is chosen but not sent. So a drops back
    // to the empty state and can be chosen again.
    content().patrol().choosePatrolHero(b);
    EXPECT_EQ(content().patrol().patrolSlots().at(0), b) << "the running slot keeps its patrol; the unsent choice gives way";
    EXPECT_EQ(a->state, GuildTaskHeroUiData::GUILD_PANEL_PATROL_EMPTY);
    EXPECT_EQ(content().patrol().patrolSlots().at(1), running);

    // The arguments are the end time, the slot and the price of finishing at once: slot 0 holds b,
    // which takes the price of 12 and changes to the running state.
    content().patrol().starTask(5000, 0, 12);
    EXPECT_EQ(b->state, GuildTaskHeroUiData::GUILD_PANEL_PATROL_IN_TASK);
    EXPECT_EQ(b->quickTaskCash, 12);
    content().patrol().endTask(1);
    EXPECT_EQ(running->state, GuildTaskHeroUiData::GUILD_PANEL_PATROL_RECEIVE_BONUS);
    // 3,723,000 ms are 3723 seconds: 3600 for the hour, 120 for two minutes and 3 left over. In
    // the next line the end lies before the present moment, and the result stays at zero instead
    // of going negative.
    EXPECT_EQ(GuildSubScreen::countdown(3'723'000, 0), "01:02:03");
    EXPECT_EQ(GuildSubScreen::countdown(0, 10), "00:00:00");
}

// The selection decides what the request button sends, so the test follows it through loading,
// choosing, switching the view's mode, reloading and emptying the list.
TEST_F(PanelGuildTest, TheBountyRequestViewSelectsTheFirstRowAndRaisesTheSelectedOne) {
    build();
    panel->showPanel(IPanelGuild::GUILD_PANEL_BOUNTY);
    content().bounty().pressBountyRequest();
    // Building the frame has already raised the load event, so the list need not be empty; what
    // matters is that the newest event is no bounty request.
    EXPECT_TRUE(events.got.empty() || !last<GuildBountyEvent>()) << "nothing is selected before the rows";
    std::vector<GuildBountyUiDataPtr> rows;
    for (int i = 0; i < 9; ++i) rows.push_back(bountyRow("h" + std::to_string(i)));
    content().bounty().showHeroList(rows);
    EXPECT_EQ(content().bounty().bountySelected(), rows[0]);
    // Picks the last of nine rows, far from the default, so a request that ignored the choice
    // would carry rows[0] and fail.
    content().bounty().selectBountyRow(rows[8]);
    content().bounty().pressBountyRequest();
    auto asked = last<GuildBountyEvent>();
    ASSERT_TRUE(asked);
    EXPECT_EQ(asked->getId(), SocietyModule::EVENT_BOUNTY_REQUEST);
    EXPECT_EQ(asked->hero, rows[8]);

    // Switches to the running-bounty mode and back with no new list in between; neither the rows
    // nor the selection may be lost on the way.
    content().bounty().inBounty(true);
    content().bounty().inBounty(false);
    EXPECT_EQ(content().bounty().bountyRows().size(), 9u) << "the request view keeps its list";
    EXPECT_EQ(content().bounty().bountySelected(), rows[8]) << "and its selection";
    content().bounty().showHeroList(rows);
    EXPECT_EQ(content().bounty().bountySelected(), rows[0]) << "a new list starts on its first row";
    // The explicit vector type matters: the parameter of the interface is an optional list, and
    // bare braces could mean no list at all instead of a list without rows.
    content().bounty().showHeroList(std::vector<GuildBountyUiDataPtr>{});
    EXPECT_FALSE(content().bounty().bountySelected());
    events.got.clear();
    content().bounty().pressBountyRequest();
    EXPECT_TRUE(events.got.empty()) << "an empty list asks for nothing";

    auto maxed = bountyRow("m");
    maxed->hero->curFragment = 7;
    maxed->hero->maxFragment = 20;
    // Owned over needed fragments. Once the hero has reached its highest star there is nothing
    // left to collect for, so the second number goes and "7" remains.
    EXPECT_EQ(GuildBounty::fragmentText(*maxed->hero), "7/20");
    maxed->hero->isStarUpMax = true;
    EXPECT_EQ(GuildBounty::fragmentText(*maxed->hero), "7");
}

TEST_F(PanelGuildTest, TheInBountyBarFillsInProportionAndFullFromTheNeededCountOn) {
    // The full bar is 200 wide: 3 of 10 gives 60, and 12 of 10 is held at 200. The last case asks
    // for nothing, and the result is 0 without a division by zero.
    const std::tuple<int32_t, int32_t, int32_t> cases[] = {{3, 10, 60}, {10, 10, 200}, {12, 10, 200}, {0, 10, 0}, {0, 0, 0}};
    for (const auto& [got, needed, width] : cases)
        EXPECT_EQ(GuildBounty::barWidth(got, needed), width) << got << "/" << needed;

    auto engine = headlessEngine(1280, 720);
    engine->stage().setColor(0x000000);
    engine->stage().addChild(panel);
    build();
    content().bounty().inBounty(true);
    // The row is there but its hero and reward fields are not set, so the view has to cope with
    // their absence.
    content().bounty().setHeroData(std::make_shared<GuildBountyUiData>());  // the empty row of a fresh post
    content().bounty().setTaskPropNum(3, 10);
    content().bounty().endTime(0);
    panel->showPanel(IPanelGuild::GUILD_PANEL_BOUNTY);
    auto shot = draw(*engine);
    const int32_t x = GuildBounty::BOUNTY_BAR_X, y = GuildBounty::BOUNTY_BAR_Y + 8;
    EXPECT_TRUE(near(at(shot, 20 + 5, 15 + 5), {255, 255, 32}, 8)) << "the bounty title";
    EXPECT_TRUE(near(at(shot, x + 30, y), {32, 255, 32}, 8)) << "received part";
    EXPECT_TRUE(near(at(shot, x + 100, y), {32, 32, 255}, 8)) << "the rest of the track";
    content().bounty().setTaskPropNum(12, 10);
    auto full = draw(*engine);
    // At x + 160 the earlier width of 60 would still show the track, so green here proves that the
    // second call redrew the bar.
    EXPECT_TRUE(near(at(full, x + 160, y), {32, 255, 32}, 8)) << "full past the needed count";
}

TEST_F(PanelGuildTest, TheBountyViewsDrawTheHeroCardsTheSelectionMarkAndTheRewardCards) {
    auto engine = headlessEngine(1280, 720);
    engine->stage().setColor(0x000000);
    engine->stage().addChild(panel);
    build();
    // The amount is the one field these cards are given; their place and frame are what the pixels
    // are checked for.
    auto reward = [](int32_t amount) {
        auto r = std::make_shared<RewardUiData>();
        r->designAmount = amount;
        return r;
    };
    auto first = bountyRow("h0"), second = bountyRow("h1");
    // Two rewards and a needed item in the first row against one reward and no item in the second,
    // so moving the selection has to change the number of cards and their places.
    first->bonusAry = std::vector<RewardUiDataPtr>{reward(300), reward(5)};
    first->needPropData = reward(10);
    second->bonusAry = std::vector<RewardUiDataPtr>{reward(100)};
    panel->showPanel(IPanelGuild::GUILD_PANEL_BOUNTY);
    content().bounty().showHeroList(std::vector<GuildBountyUiDataPtr>{first, second});
    const Rgb cyan{32, 255, 255}, magenta{255, 32, 255};
    // A point of a cell's selection frame beside its card, and the middle of a reward card of the right column.
    auto frameAt = [](int32_t cell) {
        // 6 in from the cell's left edge and 100 below the list's top: on the frame, yet outside
        // the card drawn over it.
        return std::pair{GuildBounty::BOUNTY_LIST_X + cell * GuildBounty::BOUNTY_CELL_W + 6,
                         GuildBounty::BOUNTY_LIST_Y + 100};
    };
    auto shot = draw(*engine);
    EXPECT_TRUE(near(at(shot, frameAt(0).first, frameAt(0).second), cyan, 8)) << "the first row is marked";
    EXPECT_FALSE(near(at(shot, frameAt(1).first, frameAt(1).second), cyan, 8)) << "the second is not";
    // Two rewards 92 apart centred in the column from x 968: cards from 967 and 1059; the needed item alone
    // from 1013, under them.
    EXPECT_TRUE(near(at(shot, 967 + 45, 220 + 45), magenta, 8)) << "the first reward card";
    EXPECT_TRUE(near(at(shot, 1059 + 45, 220 + 45), magenta, 8)) << "the second reward card";
    EXPECT_TRUE(near(at(shot, 1013 + 45, 355 + 45), magenta, 8)) << "the needed item's card";

    content().bounty().selectBountyRow(second);
    auto moved = draw(*engine);
    EXPECT_FALSE(near(at(moved, frameAt(0).first, frameAt(0).second), cyan, 8)) << "the mark left the first row";
    EXPECT_TRUE(near(at(moved, frameAt(1).first, frameAt(1).second), cyan, 8)) << "and follows the touch";
    // A single card starts at 1013, midway between 967 and 1059. The point 967 + 45 = 1012 checked
    // next lies one pixel to its left, so a card left over from the first row would show up there.
    EXPECT_TRUE(near(at(moved, 1013 + 45, 220 + 45), magenta, 8)) << "the second row's one reward, centred";
    EXPECT_FALSE(near(at(moved, 967 + 45, 220 + 45), magenta, 8));
    EXPECT_FALSE(near(at(moved, 1013 + 45, 355 + 45), magenta, 8)) << "the second row asks for nothing";

    // The in-bounty view with the empty row of a fresh post leaves its card places empty.
    content().bounty().inBounty(true);
    content().bounty().setHeroData(std::make_shared<GuildBountyUiData>());
    auto empty = draw(*engine);
    EXPECT_FALSE(near(at(empty, 408 + 45 + 45, 220 + 45), magenta, 8)) << "no reward card without rewards";
    // Giving the view a filled row afterwards must bring the cards back, which shows that the
    // empty row had not switched them off for good.
    content().bounty().setHeroData(first);
    auto running = draw(*engine);
    EXPECT_TRUE(near(at(running, 407 + 45, 220 + 45), magenta, 8)) << "the running bounty's first reward";
}

TEST_F(PanelGuildTest, TheBountyViewsShowThePostsLeftAndCountDownToTheBountysEnd) {
    build();
    panel->showPanel(IPanelGuild::GUILD_PANEL_BOUNTY);
    content().bounty().showHeroList(std::vector<GuildBountyUiDataPtr>{bountyRow("h0")});
    // Before lastTime is called the line does not exist, so the accessor returns null. A count of
    // 0, in contrast, is a real value and has its own text.
    EXPECT_FALSE(content().bounty().bountyPostsLine()) << "no line before the count is given";
    const std::pair<int32_t, const char*> left[] = {{1, "本日剩余1次"}, {0, "本日剩余0次"}};
    for (const auto& [count, line] : left) {
        content().bounty().lastTime(count);
        ASSERT_TRUE(content().bounty().bountyPostsLine());
        EXPECT_EQ(content().bounty().bountyPostsLine()->text(), std::optional<std::string>(line));
    }

    const double now = 1'700'000'000'000;
    // Fixes the server's clock, against which the end time is measured, so the remaining time is
    // exactly 3723 seconds at the first reading.
    Utility::setServerTime(now);
    content().bounty().inBounty(true);
    content().bounty().endTime(now + 3'723'000);
    ASSERT_TRUE(content().bounty().bountyTimeLine());
    EXPECT_EQ(content().bounty().bountyTimeLine()->text(), std::optional<std::string>("01:02:03"));
    step(45);  // 1485 ms: the once-a-second tick ran once
    // Once a full second is over and up to 1485 ms, between 3,721,515 and 3,721,999 ms are left.
    // Both round down to 3721 whole seconds, which is why the line loses two seconds after one
    // tick.
    EXPECT_EQ(content().bounty().bountyTimeLine()->text(), std::optional<std::string>("01:02:01"));
    content().bounty().endTime(now - 1);
    EXPECT_EQ(content().bounty().bountyTimeLine()->text(), std::optional<std::string>("00:00:00")) << "an end past";
    // The server time is shared by the whole process. Setting it to the device clock again keeps
    // later tests from running with the date fixed above.
    Utility::setServerTime(double(runtime::Clock::deviceMs()));
}

// The notice's modify button opens the input screen with the notice's limit of 200; its send closes it and
// raises the new notice, cut to that limit; a tap beside it closes it and sends nothing.
TEST_F(PanelGuildTest, TheNoticesModifyButtonOpensTheInputScreenWhoseSendRaisesTheNotice) {
    build();
    panel->showPanel(IPanelGuild::GUILD_PANEL_INFO);
    content().info().showGuildDetail(guildView("g", 2), "旧公告");
    // Steps well past the moment the view is filled, so a text field created late would be found
    // by the check below.
    step(20);
    EXPECT_FALSE(content().field()) << "no field of the view's own";
    content().info().pressModifyNotice();
    ASSERT_EQ(UIMain::instance()->topLayer()->name(), UiConstant::PANEL_INPUT);
    auto input = std::dynamic_pointer_cast<PanelInput>(UIMain::instance()->cachedPanel(UiConstant::PANEL_INPUT));
    ASSERT_TRUE(input);
    EXPECT_EQ(input->inputContent()->maxChar, SocietyModule::NOTICE_MAX_CHAR);
    // Emptied before the cancel, so the check after it covers the closing alone.
    events.got.clear();
    input->inputContent()->cbHideChat();
    EXPECT_TRUE(events.got.empty()) << "closed beside the input: nothing sent";
    // The callback is called on the same input screen after it was closed, without opening it
    // again. 250 characters come out as 200, twice what a chat line may hold, so the limit belongs
    // to the purpose and not to the input screen.
    input->inputContent()->cbConfirmSend(std::string(250, 'n'));
    auto notice = last<GuildModifyNoticeEvent>();
    ASSERT_TRUE(notice && notice->noticeStr);
    EXPECT_EQ(notice->noticeStr->size(), 200u);
    EXPECT_EQ(notice->getId(), SocietyModule::EVENT_SUBMIT_NOTICE);
    EXPECT_EQ(UIMain::instance()->topLayer()->name(), "");
}
