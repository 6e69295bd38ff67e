// Tabs, tab rows and back buttons tapped where a player taps them: at the middle of the label drawn on them, in
// the default 960 x 640 window, by the window's own mouse events (press, five frames, release) that the program
// turns into touches as `make run` does. A new player with the tutorial off, headless on the manual clock against
// the local zone server in this process. Each tap must move the highlight and change what the screen shows.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "ZoneServer.h"
#include "app/base/UiConstant.h"
#include "app/ui/UIMain.h"
#include "display/panel/UIDummy.h"
#include "display/text/UITextField.h"
#include "features/activity/hub/PanelActivity.h"
#include "features/arena/ui/ArenaPages.h"
#include "features/arena/ui/PanelArena.h"
#include "features/arena/ui/PanelRank.h"
#include "features/bag/BagContent.h"
#include "features/bag/PanelBag.h"
#include "features/campaign/battlelist/BattleListContent.h"
#include "features/campaign/battlelist/PanelBattleList.h"
#include "features/formation/PanelTactical.h"
#include "features/formation/TacticalInfo.h"
#include "features/formation/TacticalModule.h"
#include "features/friend/ui/PanelFriend.h"
#include "features/guild/ui/PanelGuild.h"
#include "features/hero/ui/HeroBagContent.h"
#include "features/hero/ui/PanelHero.h"
#include "features/home/ui/HomeContent.h"
#include "features/home/ui/HomeKeys.h"
#include "features/home/ui/HomeShowMultiLayer.h"
#include "features/home/ui/HomeShowTowPanelMultiLayer.h"
#include "features/home/ui/HomeTop.h"
#include "features/home/ui/PanelHome.h"
#include "features/lottery/IPanelLottery.h"
#include "features/lottery/ui/LotteryCash.h"
#include "features/lottery/ui/LotteryDrawButton.h"
#include "features/lottery/ui/LotteryResultsContent.h"
#include "features/lottery/ui/PanelLottery.h"
#include "features/rozivi/PanelRozivi.h"
#include "features/system/ui/PanelSystem.h"
#include "features/task/ui/CarnivalBonusParts.h"
#include "features/task/ui/PanelBonus.h"
#include "features/task/ui/PanelCarnivalBonus.h"
#include "features/user/PanelUserInfo.h"
#include "frame/MainModule.h"
#include "model/user/UserManager.h"
#include "screens/getcard/CommonGetCardAnimation.h"
#include "screens/getcard/PanelCommonGetCard.h"
#include "screens/tab/TabContent.h"
#include "screens/tab/TabItem.h"
#include "screens/top/PanelTop.h"
#include "screens/top/TopContent.h"
#include "support/MouseRoadFixture.h"
#include "support/RoadFixture.h"
#include "widgets/buttons/UILeftTab.h"
#include "widgets/buttons/UISimpleButton.h"
#include "widgets/buttons/UITabGroup.h"
#include "widgets/scroll/ListPanel.h"
#include "widgets/scroll/ScrollPanel.h"

namespace vt {
namespace {

using gpu::Rectangle;

// Where a screen is opened from: a home control by its key, or a call for screens without one.
struct Opener {
    // `key` is read for the three home places and `call` for Call alone, so an entry such as
    // {HomeKeys::BAG, Opener::SubMenu} leaves `call` empty, while a Call entry passes 0 as a
    // filler key.
    int32_t key = 0;
    // The place decides two things in open(): which view of home must be showing first, and which
    // container the key is looked up in. TopBar controls are clicked with the town showing.
    enum Place { Town, SubMenu, TopBar, Call } place = Town;
    std::function<void(Program&)> call{};
};

// One tap: the screen it is on, how that screen opens, the label to tap (a display object as the stage shows it)
// and whether the tap did what the label shows.
struct LabelTap {
    // `label` and `done` are functions and not stored pointers because the table is built before
    // any of its screens is open. The loop calls `label` once the screen has settled, and `done`
    // repeatedly after the click.
    std::string what;
    std::string panelId;
    Opener open;
    std::function<const gpu::DisplayObject*()> label;
    std::function<bool()> done;
};

// The tests share one cycle: newPlayer once, then open, a click, a wait for its effect, and
// backHome where another case follows. The helpers with ASSERTs return void, and an ASSERT leaves
// just the function it stands in, so their callers wrap them in ASSERT_NO_FATAL_FAILURE to stop as
// well.
class TabLabelsRoadTest : public test::MouseRoadFixture {
protected:

    // Home settled on its town or its hero sub-menu.
    void reachHome(Program& p, bool subMenu) {
        ASSERT_TRUE(until(p, [&] { return onPanel(PanelHome::ID) && home() && home()->homeContent()->homeScene(); }));
        // The view is switched only when it differs from the wanted one. With the town showing and
        // subMenu true, the hero card is clicked; with the sub-menu showing and subMenu false,
        // back is clicked; otherwise nothing is sent.
        if (content().guideIsTowPanel() != subMenu) {
            if (subMenu) content().guideClickHeroCard();
            else content().guideClickBack();
        }
        // The flag for the view is not enough to go on: home must also take touches and have no
        // click pending, and the sub-menu's own scene must exist and take touches, or the next
        // click could come too early.
        ASSERT_TRUE(until(p, [&] {
            return content().guideIsTowPanel() == subMenu && content().touchable() && !content().clickPending() &&
                   (!subMenu || (content().towScene() && content().towScene()->touchable()));
        }));
        frames(p, 30);
    }
    void open(Program& p, const Opener& o, const std::string& panelId) {
        if (o.place == Opener::Call) {
            o.call(p);
        } else {
            // Home is settled before the lookup, because the control is fetched from the scene
            // that is showing and must be on the stage to be clicked.
            ASSERT_NO_FATAL_FAILURE(reachHome(p, o.place == Opener::SubMenu));
            gpu::DisplayObjectPtr control = o.place == Opener::TopBar    ? content().topBar()->button(o.key)
                                            : o.place == Opener::SubMenu ? content().towScene()->holderOf(o.key)
                                                                         : content().homeScene()->holderOf(o.key);
            ASSERT_TRUE(control && control->stage()) << "home shows no control " << o.key;
            ASSERT_NO_FATAL_FAILURE(clickOn(p, *control));
        }
        // Arriving on the panel and the end of loading are both required, so that the loading
        // layer does not lie over the screen when the test clicks. The 60 frames after it let the
        // screen settle before a label is located or a shot is taken.
        ASSERT_TRUE(until(p, [&] { return onPanel(panelId) && !loading(); })) << "no " << panelId;
        frames(p, 60);
    }
    static bool loading() {
        // The layer object stays in place between loads, so its mere existence says nothing: it
        // counts as loading when it has children and is visible.
        const auto& l = UIMain::instance()->loadingLayer();
        return l->numChildren() > 0 && l->visible();
    }
    void backHome(Program& p) {
        // This goes straight through UIMain and not by a click, so a case can end here whatever
        // its own back button does. It does not wait for home to settle; reachHome does that at
        // the next opening.
        UIMain::instance()->returnPanel(PanelHome::ID);
        frames(p, 20);
    }
    void newPlayer(Program& p) {
        // newPlayerAtHome must come first, since the lines after it write to the account and to
        // the client's user.
        ASSERT_NO_FATAL_FAILURE(newPlayerAtHome(p));
        // Far enough into the game that every screen here is open, on both sides.
        account->user->level = UserManager::instance().user->level = 30;
        // The level was set on the account object and on the client's user in one chained
        // assignment; saving hands the changed account to the server's store.
        server->store().save(account);
    }

    template <class T>
    static std::shared_ptr<T> shown(const std::string& id) {
        // The panel is returned only while it is the current one, so the lambdas built on this
        // give null before the screen opens and again after it is left, and waits that use them
        // simply go on.
        return onPanel(id) ? panel<T>(id) : nullptr;
    }
    // What a tab of a group shows as its label: its upright icon, its text or its slanted icon.
    static const gpu::DisplayObject* tabLabel(const std::shared_ptr<UITabGroup>& g, size_t i) {
        // A null group or an index past the end gives null, which the caller reports as a label
        // that is not drawn.
        if (!g || i >= g->tabs().size()) return nullptr;
        // The group's icons come first and may be fewer than its tabs, or hold empty entries, so
        // both the size and the pointer are checked before falling back to the tab's own caption
        // and then its icon.
        if (i < g->icons().size() && g->icons()[i]) return g->icons()[i].get();
        const auto& t = g->tabs()[i];
        if (t->caption()) return t->caption().get();
        return t->icon().get();
    }
    static bool isCurrent(const std::shared_ptr<UITabGroup>& g, size_t i) {
        return g && i < g->tabs().size() && g->tabs()[i]->curTab();
    }
    // The top bar's back button as the stage shows it.
    static const gpu::DisplayObject* backButton() {
        // The back button belongs to the top bar's panel, which the screens share, so it is taken
        // from UIMain's cache and not from the panel under test. A missing panel or button gives
        // null.
        auto top = std::dynamic_pointer_cast<PanelTop>(UIMain::instance()->cachedPanel(UiConstant::PANEL_TOP));
        auto back = top ? top->topContent()->button(TopContent::BACK) : nullptr;
        return back ? back->skinLayer().get() : nullptr;
    }
    // The name text a row drew.
    static const gpu::DisplayObject* rowText(const GpuLayerDisplayBase* row, const std::string& text) {
        if (!row) return nullptr;
        const auto& layer = row->textLayer();
        // The text must match exactly, and the first matching field wins. Children that are not
        // text fields are skipped by the cast.
        for (int i = 0; i < layer->numChildren(); ++i)
            if (auto* t = dynamic_cast<const UITextField*>(layer->getChildAt(i).get()); t && t->text() == text) return t;
        return nullptr;
    }
};

TEST_F(TabLabelsRoadTest, ATapOnATabsLabelSwitchesToThatTab) {
    freshClient();
    Program program(options());
    ASSERT_NO_FATAL_FAILURE(newPlayer(program));

    auto rozivi = [] { return shown<PanelRozivi>(PanelRozivi::ID); };
    auto tactical = [] { return shown<PanelTactical>(PanelTactical::ID); };
    auto chapters = [] { return shown<PanelBattleList>("PanelBattleList"); };
    auto friends = [] { return shown<PanelFriend>("PanelFriend"); };
    auto tasks = [] { return shown<PanelBonus>("PanelBonus"); };
    auto heroes = [] { return shown<PanelHero>("PanelHero"); };
    auto guild = [] { return shown<PanelGuild>("PanelGuild"); };
    auto userInfo = [] { return shown<PanelUserInfo>(PanelUserInfo::ID); };
    // These getters are nested: each asks whether its screen is showing before it reaches into the
    // content, and gives a null group if not. They capture the screen lambdas by value, so the
    // tables can copy them freely.
    auto roziviTabs = [rozivi] { return rozivi() ? rozivi()->roziviContent()->tabs() : nullptr; };
    auto tacticalTabs = [tactical] {
        return tactical() && tactical()->tacticalContent()->infoBlock() ? tactical()->tacticalContent()->infoBlock()->tabs()
                                                                        : nullptr;
    };
    auto chapterTabs = [chapters] { return chapters() ? chapters()->listContent()->tabs() : nullptr; };
    auto friendTabs = [friends] { return friends() ? friends()->friendContent()->tabs() : nullptr; };
    auto taskTabs = [tasks] { return tasks() ? tasks()->bonusContent()->tabs() : nullptr; };
    auto heroTabs = [heroes] {
        return heroes() && heroes()->heroContent()->bag() ? heroes()->heroContent()->bag()->tabs() : nullptr;
    };
    auto guildTabs = [guild] { return guild() ? guild()->guildContent()->tabGroup() : nullptr; };
    auto infoTabs = [userInfo] { return userInfo() ? userInfo()->infoContent()->tabs() : nullptr; };

    using Group = std::function<std::shared_ptr<UITabGroup>()>;
    // Builds an entry for a tab that stays on its own screen. `group` and `extra` are captured by
    // value because the returned lambdas run long after this call has ended.
    auto tabCase = [](std::string what, std::string id, Opener o, Group group, size_t tab,
                      std::function<bool()> extra = nullptr) {
        // The order in the second lambda matters. isCurrent is false for a null group, so `extra`,
        // which reaches into the panel without null checks, runs only after the group was found on
        // a showing screen.
        return LabelTap{std::move(what), std::move(id), std::move(o), [group, tab] { return tabLabel(group(), tab); },
                        [group, tab, extra] { return isCurrent(group(), tab) && (!extra || extra()); }};
    };
    const std::vector<LabelTap> taps = {
        tabCase("the dragon screen's pet tab", PanelRozivi::ID, {HomeKeys::ROZIVI, Opener::SubMenu}, roziviTabs, 1,
                [rozivi] {
                    // The highlight alone would pass even if the content had not changed, so this
                    // also asks that the content is on the pet tab and the dragon's clip is gone.
                    const auto& c = rozivi()->roziviContent();
                    return c->curTab() == RoziviContent::TAB_PET && !c->dragonClipShown();
                }),
        tabCase("the formation's pet tab", PanelTactical::ID,
                {0, Opener::Call, [](Program&) { TacticalModule::instance()->showPanel("slots_default", nullptr, nullptr); }},
                tacticalTabs, 1,
                [tactical] { return tactical()->tacticalContent()->infoBlock()->curTab() == TacticalInfo::TAB_PET; }),
        tabCase("the chapter list's elite tab", "PanelBattleList", {HomeKeys::BATTLE, Opener::Town}, chapterTabs, 1),
        tabCase("the friends screen's applications tab", "PanelFriend", {HomeKeys::FRIENDS, Opener::TopBar}, friendTabs, 1,
                [friends] { return friends()->friendContent()->applyShown(); }),
        tabCase("the task screen's second tab", "PanelBonus", {HomeKeys::BONUS, Opener::TopBar}, taskTabs, 1),
        tabCase("the hero list's second type tab", "PanelHero", {HomeKeys::HERO, Opener::SubMenu}, heroTabs, 1,
                [heroes] { return heroes()->heroContent()->bag()->curTab() != HeroBagContent::TAB_ALL; }),
        tabCase("the guild's create tab", "PanelGuild", {HomeKeys::SOCIETY, Opener::Town}, guildTabs, 1),
        LabelTap{"the player information's settings tab", PanelUserInfo::ID,
                 {0, Opener::Call,
                  [this](Program& p) {
                      // The system button is in the hero sub-menu, hence true here. This entry is
                      // written out without tabCase because its tab leads to another panel: once
                      // PanelSystem shows, infoTabs gives null and a highlight check could never
                      // succeed.
                      ASSERT_NO_FATAL_FAILURE(reachHome(p, true));
                      ASSERT_NO_FATAL_FAILURE(clickOn(p, *content().systemButton()));
                  }},
                 [infoTabs] { return tabLabel(infoTabs(), 1); }, [] { return onPanel(PanelSystem::ID); }},
    };
    // Rows of the tab columns: the list takes a row's touches from its bottom layer.
    auto activity = [] { return shown<PanelActivity>("PanelActivity"); };
    auto carnival = [] { return shown<PanelCarnivalBonus>("PanelCarnivalBonus"); };
    auto rank = [] { return shown<PanelRank>("PanelRank"); };
    auto bag = [] { return shown<PanelBag>("PanelBag"); };
    auto activityRow = [activity]() -> ActivityTabItem* {
        // The rows are collected afresh at each call and a raw pointer is handed out, so it should
        // be used at once and not kept across frames. With fewer than two rows there is no second
        // one to tap, and the result is null.
        auto rows = activity() ? activity()->activityContent()->tabRows() : std::vector<ActivityTabItem*>{};
        return rows.size() > 1 ? rows[1] : nullptr;
    };
    auto carnivalRow = [carnival]() -> CarnivalTabItem* {
        auto rows = carnival() && carnival()->carnivalContent()->tags() ? carnival()->carnivalContent()->tags()->items()
                                                                       : std::vector<CarnivalTabItem*>{};
        return rows.size() > 1 ? rows[1] : nullptr;
    };
    auto rankRow = [rank]() -> RankTabItem* {
        return rank() && rank()->rankContent()->tabs() ? rank()->rankContent()->tabs()->row(1) : nullptr;
    };
    auto bagRow = [bag]() -> TabItem* {
        auto tabs = bag() ? bag()->bagContent()->tabs() : nullptr;
        // Index 1 is read below, so the list must hold at least two items. The cast there also
        // gives null if the item is not a TabItem.
        if (!tabs || !tabs->list() || tabs->list()->itemList().size() < 2) return nullptr;
        return dynamic_cast<TabItem*>(tabs->list()->itemList()[1].get());
    };
    // The activity and ranking rows keep no getter for their name here, so the label is found by
    // the record's text through rowText; the carnival and bag rows hand out their text field
    // directly.
    const std::vector<LabelTap> rows = {
        {"the activities' second tab", "PanelActivity", {HomeKeys::ACTIVITY, Opener::TopBar},
         [activityRow] { auto* r = activityRow(); return r ? rowText(r, r->record()->name) : nullptr; },
         [activityRow] { return activityRow()->tab()->select(); }},
        {"the carnival's second tag", "PanelCarnivalBonus", {HomeKeys::LOGIN_BONUS, Opener::TopBar},
         [carnivalRow] { auto* r = carnivalRow(); return r ? static_cast<const gpu::DisplayObject*>(r->nameField().get()) : nullptr; },
         [carnivalRow] { return carnivalRow()->record()->isSelected; }},
        {"the rankings' second tab", "PanelRank", {HomeKeys::RANK, Opener::TopBar},
         [rankRow] { auto* r = rankRow(); return r ? rowText(r, r->tab()->name) : nullptr; },
         [rank, rankRow] {
             // The selected look shows that the row took the click, and the kind shows that the
             // page followed it. The tab's id is text, so it is converted first: a row with id "2"
             // needs kind 2.
             return rankRow()->look()->select() && rank()->rankContent()->kind() == std::atoi(rankRow()->tab()->id.c_str());
         }},
        {"the bag's second tab", "PanelBag", {HomeKeys::BAG, Opener::SubMenu},
         [bagRow] { auto* r = bagRow(); return r ? static_cast<const gpu::DisplayObject*>(r->label().get()) : nullptr; },
         [bagRow] { return bagRow()->record()->isSelected && bagRow()->tab()->select(); }},
    };
    // Tabs and rows differ in how a label is found, not in how it is tested, so one joined list
    // goes through one loop.
    auto all = taps;
    all.insert(all.end(), rows.begin(), rows.end());
    for (const auto& t : all) {
        SCOPED_TRACE(t.what);
        ASSERT_NO_FATAL_FAILURE(open(program, t.open, t.panelId));
        // The label can be asked for only now that the screen is open, and the raw pointer is used
        // before any click that could rebuild the screen.
        const gpu::DisplayObject* label = t.label();
        ASSERT_TRUE(label && label->stage()) << "no label drawn";
        // The shots are named by panel, for example road-label-PanelBag-0 before the click and -1
        // after it. A second case on the same panel would get the same names.
        const auto name = "road-label-" + t.panelId;
        const auto before = shot(program, name + "-0");
        ASSERT_NO_FATAL_FAILURE(clickOn(program, *label));
        // An EXPECT, not an ASSERT, so that one dead tab does not keep the remaining cases from
        // running.
        EXPECT_TRUE(until(program, t.done, 200)) << "a click on the label's middle does nothing";
        frames(program, 20);
        const auto after = shot(program, name + "-1");
        // `done` reads the program's state, which could change with nothing redrawn. Comparing the
        // two pictures covers what the player sees.
        EXPECT_GT(difference(before, after), 0.02) << "the screen shows the same after the click";
        backHome(program);
    }
}

TEST_F(TabLabelsRoadTest, TheBackButtonLeavesTheScreenForWhereItWasOpened) {
    freshClient();
    Program program(options());
    ASSERT_NO_FATAL_FAILURE(newPlayer(program));
    // onPanel is asked first, so content() is consulted only when home is the current panel. The
    // two conditions differ in the view of home alone.
    auto town = [this] { return onPanel(PanelHome::ID) && !content().guideIsTowPanel(); };
    auto subMenu = [this] { return onPanel(PanelHome::ID) && content().guideIsTowPanel(); };
    struct Back {
        std::string what, panelId;
        Opener open;
        std::function<bool()> back;
    };
    // The last member is the place back must lead to, and it matches the opener: the bag, opened
    // from the sub-menu, must return with guideIsTowPanel() true, the two town buildings with it
    // false.
    const std::vector<Back> backs = {
        // The chapter list and the tower are buildings of the town: back shows the town, not the hero ring.
        {"the chapter list", "PanelBattleList", {HomeKeys::BATTLE, Opener::Town}, town},
        {"the tower", "PanelTower", {HomeKeys::TOWER, Opener::Town}, town},
        {"the bag", "PanelBag", {HomeKeys::BAG, Opener::SubMenu}, subMenu},
    };
    for (const auto& b : backs) {
        SCOPED_TRACE(b.what);
        ASSERT_NO_FATAL_FAILURE(open(program, b.open, b.panelId));
        const auto* back = backButton();
        ASSERT_TRUE(back && back->stage()) << "no back button";
        shot(program, "road-back-" + b.panelId);
        ASSERT_NO_FATAL_FAILURE(clickOn(program, *back));
        EXPECT_TRUE(until(program, [&] { return b.back() && content().touchable(); }, 300))
            << "back leads elsewhere: on " << UIMain::instance()->newPanelID().value_or("none") << ", hero ring "
            << (onPanel(PanelHome::ID) && content().guideIsTowPanel());
        frames(program, 30);
        // A failed expectation does not stop the loop, so the next case is brought home here if
        // back led elsewhere. A wrong view of home needs nothing, since reachHome switches it.
        if (!onPanel(PanelHome::ID)) backHome(program);
    }
}

TEST_F(TabLabelsRoadTest, TheArenaMilestonesTurnTheirPagesByTheArrowAndGoBackToTheLadder) {
    freshClient();
    Program program(options());
    ASSERT_NO_FATAL_FAILURE(newPlayer(program));
    ASSERT_NO_FATAL_FAILURE(open(program, {HomeKeys::ARENA, Opener::Town}, "PanelArena"));
    auto arena = panel<PanelArena>("PanelArena");
    // Being on the panel does not mean that its content is built, so the bonus button is waited
    // for before it is dereferenced.
    ASSERT_TRUE(until(program, [&] { return arena->arenaContent()->built() && arena->arenaContent()->bonusButton(); }));
    frames(program, 30);
    ASSERT_NO_FATAL_FAILURE(clickOn(program, *arena->arenaContent()->bonusButton()->skinLayer()));
    // This is a reference into the arena's content, not a copy, so page() and cards() below read
    // live values. `arena` holds the panel for the rest of the test.
    auto& milestones = arena->arenaContent()->bonusView();
    ASSERT_TRUE(until(program, [&] {
        return arena->arenaContent()->currentView() == ArenaContent::ARENA_BONUS_CONTENT && !milestones.cards().empty();
    })) << "no milestones";
    frames(program, 30);
    shot(program, "road-arena-milestones-0");

    const auto& arrows = milestones.pageView()->arrowsSprite();
    ASSERT_TRUE(arrows && arrows->numChildren() > 0) << "the milestones have one page: no arrow to tap";
    // The page is read before the click, and the test asks for exactly one more. The arrow clicked
    // is the last child of the sprite: index 1 with two arrows, index 0 with one.
    const size_t page = milestones.page();
    ASSERT_NO_FATAL_FAILURE(clickOn(program, *arrows->getChildAt(arrows->numChildren() - 1)));
    EXPECT_TRUE(until(program, [&] { return milestones.page() == page + 1; }, 100)) << "the arrow turns no page";
    frames(program, 30);
    shot(program, "road-arena-milestones-1");

    const auto* back = backButton();
    ASSERT_TRUE(back && back->stage());
    ASSERT_NO_FATAL_FAILURE(clickOn(program, *back));
    // Back here changes the view inside the arena and does not leave the panel, so the check reads
    // currentView and not onPanel.
    EXPECT_TRUE(until(program, [&] { return arena->arenaContent()->currentView() == ArenaContent::ARENA_USER_CONTENT; }, 100))
        << "the back button does not take the milestones away";
}

// The arrows over and under the bag's column of kinds look like controls: a tap on one moves the column a row its
// way, as a drag does, and no further than its ends.
TEST_F(TabLabelsRoadTest, TheArrowsOfTheBagsKindsMoveTheColumn) {
    freshClient();
    Program program(options());
    ASSERT_NO_FATAL_FAILURE(newPlayer(program));
    ASSERT_NO_FATAL_FAILURE(open(program, {HomeKeys::BAG, Opener::SubMenu}, "PanelBag"));
    auto bag = panel<PanelBag>("PanelBag");
    auto tabs = bag->bagContent()->tabs();
    ASSERT_TRUE(tabs && tabs->arrowsShown()) << "the bag has five kinds or fewer: no arrows";
    const auto& list = tabs->list();
    // The list's height is read next, and the overflow and all expected positions come from it, so
    // the view has to be valid first.
    ASSERT_TRUE(until(program, [&] { return tabs->view()->valid(); }));
    const double overflow = double(list->currentHeight() - TabContent::VIEW_H);
    ASSERT_GT(overflow, 0);
    const auto& arrows = tabs->arrowHolder();
    // The arrows are told apart by position alone, child 0 for up and child 1 for down, so a
    // missing one would shift the other.
    ASSERT_EQ(arrows->numChildren(), 2) << "an arrow is missing from the atlas";
    const auto& up = arrows->getChildAt(0);
    const auto& down = arrows->getChildAt(1);
    // As a double, the row height can go into std::min and std::max together with `overflow`,
    // since both templates need arguments of one type.
    const double row = TabContent::ROW_H;
    // `arrow` is a reference, so `up` and `down` have to outlive the path that names them.
    struct Tap {
        const char* what;
        const gpu::DisplayObjectPtr& arrow;
        double y;
    };
    // From the top: down a row (or to the end), down to the end, then up by a row at a time to the top.
    const double first = -std::min(row, overflow), end = -overflow;
    // The list's y runs from 0 at the top to -overflow at the end. With rows of 80 and an overflow
    // of 100 the stops are -80, -100, -20 and 0; with an overflow of 300 they are -80, -160, -80
    // and 0. Two taps down cover at most two rows, so two taps up reach the top in any case.
    const std::vector<Tap> path = {{"down", down, first},
                                   {"down again", down, std::max(first - row, end)},
                                   {"up", up, std::min(std::max(first - row, end) + row, 0.0)},
                                   {"up to the top", up, 0}};
    for (const auto& t : path) {
        SCOPED_TRACE(t.what);
        ASSERT_NO_FATAL_FAILURE(clickOn(program, *t.arrow));
        frames(program, 10);
        EXPECT_DOUBLE_EQ(list->y(), t.y);
    }
    backHome(program);
}

// A ten-draw with cash, tapped as a player does: the draw screen's top bar goes away for the results and stays
// away while they show (past the new heroes' shows); closed, they give the bar back in the draw screen's own
// layout, money and cash without energy.
TEST_F(TabLabelsRoadTest, TheDrawScreensTopBarStaysAwayWhileItsTenDrawResultsShow) {
    freshClient();
    Program program(options());
    ASSERT_NO_FATAL_FAILURE(newPlayer(program));
    // The cash is set on the account and on the client's user, so that the server can pay for the
    // draw and the client enables the button. Then the account is saved and the top bar refreshed
    // before the lottery opens.
    account->user->cash = 5000;
    UserManager::instance().user->setCash(5000, std::nullopt);
    server->store().save(account);
    MainModule::instance()->refreshTop();
    ASSERT_NO_FATAL_FAILURE(open(program, {HomeKeys::LOTTERY, Opener::Town}, IPanelLottery::ID));
    auto lottery = panel<PanelLottery>(IPanelLottery::ID);
    auto top = std::dynamic_pointer_cast<PanelTop>(UIMain::instance()->cachedPanel(UiConstant::PANEL_TOP));
    ASSERT_TRUE(lottery && top);
    const auto& content = *lottery->lotteryContent();
    ASSERT_TRUE(until(program, [&] { return content.cash() && content.cash()->tenEnabled(); })) << "no cash ten-draw";
    // A bar counts as in sight only if the top panel is on the stage and visible, its bar group is
    // visible and the bar itself is. Asking the bar alone would miss a hidden parent.
    const auto inSight = [&](const std::shared_ptr<GpuLayerDisplayBase>& bar) {
        return top->stage() && top->visible() && top->topContent()->barGroup()->visible() && bar && bar->visible();
    };
    // This is the starting layout, cash without energy. It is checked before the draw so that the
    // bar's absence later means a change.
    ASSERT_TRUE(inSight(top->cashSp()) && !inSight(top->topContent()->energySp()));
    ASSERT_NO_FATAL_FAILURE(clickOn(program, *content.cash()->tenButton()->button()->skinLayer()));

    // The confirm button once the results' movie has ended; each new hero's show first, closed by a tap.
    auto confirm = [&]() -> UISimpleButton* {
        const auto& r = content.results();
        // Results that are still playing or do not take touches count as not ready, as does a
        // button that is not on the stage yet, so a non-null result means the button can be
        // clicked.
        if (!r || r->playing() || !r->touchable() || !r->confirmButton()) return nullptr;
        return r->confirmButton()->skinLayer()->stage() ? r->confirmButton().get() : nullptr;
    };
    auto heroTap = [&]() -> UIDummy* {
        auto c = panel<PanelCommonGetCard>(PanelCommonGetCard::ID);
        const auto& seq = c && c->stage() ? c->cardContent()->sequence() : nullptr;
        const auto& area = seq ? seq->tapArea() : nullptr;
        return area && area->stage() && area->visible() ? area.get() : nullptr;
    };
    // This is wider than heroTap: a show can be on the stage while its tap area is missing or
    // hidden. The loop then neither clicks nor ends, but runs a frame and looks again.
    auto heroShown = [] {
        auto c = panel<PanelCommonGetCard>(PanelCommonGetCard::ID);
        return c && c->stage();
    };
    // A turn either clicks a hero's show away or runs one frame. The loop ends when the confirm
    // button is ready and no show is left, or after 3000 turns, so a draw that hangs cannot hold
    // the test forever.
    for (int i = 0; i < 3000 && (!confirm() || heroShown()); ++i) {
        if (auto* tap = heroTap()) {
            ASSERT_NO_FATAL_FAILURE(clickOn(program, *tap));
            continue;
        }
        frames(program, 1);
    }
    // The loop can also end by its count, so its condition is checked once more here.
    ASSERT_TRUE(confirm() && !heroShown()) << "no results of the draw";
    frames(program, 30);
    shot(program, "road-draw-ten-results");
    // The three are joined by "or" under one EXPECT_FALSE, so a single bar in sight is enough to
    // fail.
    EXPECT_FALSE(inSight(top->cashSp()) || inSight(top->moneySp()) || inSight(top->topContent()->energySp()))
        << "the top bar stands over the results";

    ASSERT_NO_FATAL_FAILURE(clickOn(program, *confirm()->skinLayer()));
    frames(program, 30);
    shot(program, "road-draw-ten-closed");
    EXPECT_TRUE(inSight(top->cashSp()) && inSight(top->moneySp())) << "the results kept the top bar";
    // Cash and money returning is not proof of the right layout; energy must still be out of
    // sight, as it was before the draw.
    EXPECT_FALSE(inSight(top->topContent()->energySp())) << "the bar came back in the common layout";
    backHome(program);
}

}  // namespace
}  // namespace vt
