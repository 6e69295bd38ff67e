// The friends screen headless: the panel made by the UI root on a small common atlas, filled as the friends
// module fills it, with the rows' texts and buttons, remove mode, the views' switches and a read-back frame.
#include <gtest/gtest.h>

#include "app/base/UiConstant.h"
#include "app/main/BaseModule.h"
#include "app/ui/GpuMain.h"
#include "app/ui/UIMain.h"
#include "display/DisplayFixture.h"
#include "display/anim/UIXmlInfoManager.h"
#include "display/text/TextEscape.h"
#include "display/text/UITextField.h"
#include "display/texture/UICommonTextureManager.h"
#include "features/friend/FriendScreens.h"
#include "features/friend/ui/AddFriendContent.h"
#include "features/friend/ui/FriendApplyListContent.h"
#include "features/friend/ui/FriendListContent.h"
#include "features/friend/ui/MyFriendContent.h"
#include "features/friend/ui/PanelFriend.h"
#include "support/HeadlessGl.h"
#include "support/MessageRecorder.h"
#include "support/Pixels.h"
#include "support/ShortMotions.h"
#include "widgets/buttons/UISimpleButton.h"
#include "widgets/buttons/UITabGroup.h"
#include "widgets/buttons/UIWidgetKit.h"
#include "widgets/scroll/ListPanel.h"

using namespace vt;
using namespace vt::test;

namespace {

// Read as red, green, blue, alpha: 0x20 is 32 and 0xFF is 255, so a drawn row background reads
// back as {32, 255, 32}, the value TheRowsAreDrawn looks for.
constexpr uint32_t ROW_GREEN = 0x20FF20FF;

// The defaults give an offline friend of level 10 with 0 days since login. The name is built from
// the id, so id "b" is shown as "名b"; tests that look a row up by its text rely on this.
FriendUiDataPtr friendRow(const std::string& id, int32_t level = 10, bool online = false, int32_t days = 0) {
    auto r = std::make_shared<FriendUiData>();
    r->id = id;
    r->name = "名" + id;
    r->level = level;
    r->isOnLine = online;
    r->loginDay = days;
    return r;
}

// Each test starts with a panel that exists but has not built its content, so data can be given
// before or after build(). The accessors below reach into the content and are meant for use once
// build() has run.
class PanelFriendTest : public DisplayFixture {
protected:
    // The singletons are reset before the widget kit and the screens are installed, and the screen
    // size is set before the panel is asked for. A fatal failure in here makes GoogleTest skip the
    // test body, though TearDown still runs.
    void SetUp() override {
        DisplayFixture::SetUp();
        UiConstant::UI_URL_BASE = "ui_assets/zh-CN";
        BaseModule::resetForTests();
        UIMain::resetForTests();
        UIWidgetKit::install();
        FriendScreens::install();
        UIMain::instance()->setSize(1280, 720);
        // An entry is a region's name, width and height, with an optional colour. Among these
        // regions the row background alone is given one, so that a read-back pixel can be told
        // apart from the rest.
        std::vector<Region> common = {{"Dummy", 4, 4}, {"energy_icon", 8, 8}, {"lv_icon", 8, 8},
                                      {"bonus_activity_txt_bg", 8, 8}, {"friends_title_txt", 8, 8},
                                      {"friends_my_tab_txt", 8, 8}, {"friends_apply_tab_txt", 8, 8}};
        // These backgrounds come in three pieces: the loop appends 1 to 3, giving for example
        // "tab_bg_grid9_01" to "tab_bg_grid9_03". The groups in the next loop have nine.
        for (const char* g : {"button_common_grid9_0", "button_highlight_grid9_0", "button_disabled_grid9_0",
                              "button_common_red_grid9_0", "button_highlight_red_grid9_0", "tab_bg_grid9_0",
                              "tab_select_bg_grid9_0", "tab_bg_disabled_grid9_0", "black_bevel_grid9_0"})
            for (int i = 1; i <= 3; ++i) common.push_back({g + std::to_string(i), 4, 4});
        for (int i = 1; i <= 9; ++i) {
            common.push_back({"item_grid9_0" + std::to_string(i), 4, 4, ROW_GREEN});
            common.push_back({"txt_bg_grid9_0" + std::to_string(i), 4, 4});
            common.push_back({"bg_grid9_0" + std::to_string(i), 4, 4});
        }
        // The folder has to agree with the UI_URL_BASE set above.
        putAtlas("ui_assets/zh-CN/commonRes", "common.png", common);
        // The callback sets this local through a reference, and loading may take several frames.
        // The loop steps until the flag is set but gives up after 20 steps, so a load that does
        // not finish fails the assertion instead of hanging.
        bool loaded = false;
        UICommonTextureManager::instance().loadTextures(Fn<void()>([&] { loaded = true; }));
        for (int i = 0; i < 20 && !loaded; ++i) step();
        ASSERT_TRUE(loaded);
        panel = std::dynamic_pointer_cast<PanelFriend>(UIMain::instance()->getPanel(IPanelFriend::ID));
        ASSERT_TRUE(panel);
        // The recorder is subscribed to every event the panel lists, so names() also shows events
        // a test did not expect. The panel is handed a plain pointer to a member of the fixture.
        for (const auto& e : panel->eventList()) panel->addCallback(e, &events);
    }
    // The fixture's own reference to the panel goes first, while the recorder it reports to is
    // still alive; members are destroyed later, and events before panel. The static state set for
    // these tests is then cleared so that the next test does not inherit it, and the base fixture
    // closes last, the reverse of SetUp.
    void TearDown() override {
        panel.reset();
        UIMain::resetForTests();
        BaseModule::resetForTests();
        GpuMain::resetForTests();
        WidgetKit::install(nullptr);
        UiConstant::UI_URL_BASE = "ui_assets/";
        DisplayFixture::TearDown();
    }
    // Starts the load and steps until the content reports itself built, for at most 20 frames,
    // then runs three more before the test looks at anything.
    void build() {
        panel->loadTextuer();
        for (int i = 0; i < 20 && !content().built(); ++i) step();
        ASSERT_TRUE(content().built());
        step(3);
    }
    FriendContent& content() { return *panel->friendContent(); }
    FriendListContent& list() { return *content().myFriend()->friendList(); }
    // Collects the list's items that are of type Row, in list order, passing over other types; a
    // null list gives an empty result. The pointers are borrowed from the list, so fetch them
    // again after a call that may rebuild the rows.
    template <class Row>
    std::vector<Row*> rowsOf(const std::shared_ptr<ListPanel>& l) {
        std::vector<Row*> out;
        if (l)
            for (const auto& i : l->itemList())
                if (auto* r = dynamic_cast<Row*>(i.get())) out.push_back(r);
        return out;
    }
    // The ids of the recorded events in the order they came, repeats included.
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& m : events.got) out.push_back(m->getId());
        return out;
    }
    // Matches a whole text, not a part of one: looking for "0" does not find "10".
    static bool has(const std::vector<std::string>& v, const std::string& s) {
        return std::find(v.begin(), v.end(), s) != v.end();
    }

    std::shared_ptr<PanelFriend> panel;
    MessageRecorder events;
};

}  // namespace

TEST_F(PanelFriendTest, RowsGivenBeforeTheBuildAreShownWithTheirStatusAndCount) {
    // Each row takes a different branch of the status text. "a" is online, which wins over its 5
    // days; "b" has level 0, which wins over its 4 days; "c" is offline with a usable level, so
    // its 3 days are written out.
    panel->initFriendData({friendRow("a", 10, true, 5), friendRow("b", 0, false, 4), friendRow("c", 12, false, 3)});
    panel->friendMaxNum(50);
    build();
    auto rows = rowsOf<FriendItem>(list().list());
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_TRUE(has(rows[0]->texts(), "在线")) << "online whatever its days";
    EXPECT_TRUE(has(rows[1]->texts(), "不在线")) << "level 0";
    EXPECT_FALSE(has(rows[1]->texts(), "0")) << "no level shown for level 0";
    EXPECT_TRUE(has(rows[2]->texts(), "3天前登陆过"));
    EXPECT_EQ(list().countText(), "3/50");
}

TEST_F(PanelFriendTest, OtherPlayersNamesAreClippedAndEscaped) {
    auto r = friendRow("x");
    r->name = "<red>[cash]" + std::string(30, 'n');
    panel->initFriendData({r});
    build();
    auto rows = rowsOf<FriendItem>(list().list());
    ASSERT_EQ(rows.size(), 1u);
    const auto& name = rows[0]->texts().at(0);
    EXPECT_EQ(name.find("<red>"), std::string::npos);
    EXPECT_EQ(name.find("[cash]"), std::string::npos);
    // "<red>[cash]" is 11 characters and 30 more follow, 41 in all. Clipping to 16 leaves 16 - 11
    // = 5 of the n's. Comparing the unescaped text shows that the limit counts the characters of
    // the name itself, not those added by escaping.
    EXPECT_EQ(TextEscape::unescape(name), "<red>[cash]" + std::string(16 - 11, 'n'));
}

TEST_F(PanelFriendTest, AGiftDisablesOnlyThatRowsGiveButton) {
    panel->initFriendData({friendRow("a"), friendRow("b")});
    build();
    // A separate record with the same id, as an update would bring it: the row has to be found by
    // id, not by pointer.
    auto gifted = friendRow("a");
    gifted->isSendEnergy = true;
    panel->refreshFriendData(gifted);
    auto rows = rowsOf<FriendItem>(list().list());
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_FALSE(rows[0]->giveButton()->enabled());
    EXPECT_TRUE(rows[1]->giveButton()->enabled());
    // Compares pointers: the row now holds the new record itself rather than the old one with its
    // flag changed.
    EXPECT_EQ(rows[0]->record(), gifted);
}

TEST_F(PanelFriendTest, RemoveModeEndsWithAnEmptyListWhichShowsTheAddFriendView) {
    panel->initFriendData({friendRow("a")});
    panel->friendMaxNum(0);
    build();
    EXPECT_EQ(list().countText(), "") << "a maximum of 0 writes no count";
    ASSERT_TRUE(list().removeButton()->enabled());
    list().setRemoveMode(true);
    // Fetched after the mode is switched on, because the mode swaps the buttons: a row then has a
    // remove button and no give button at all, not a disabled one.
    auto rows = rowsOf<FriendItem>(list().list());
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_TRUE(rows[0]->removeButton());
    EXPECT_FALSE(rows[0]->giveButton());
    EXPECT_FALSE(content().tabs()->getEnabled(FriendContent::TAB_APPLY));
    EXPECT_FALSE(list().addFriendButton()->enabled());
    // The list is emptied while remove mode is still on. The mode has to end by itself here, or
    // the applications tab it disabled would stay locked with no row left to remove.
    panel->initFriendData({});
    EXPECT_FALSE(list().removeMode());
    EXPECT_FALSE(list().removeButton()->enabled());
    EXPECT_TRUE(content().tabs()->getEnabled(FriendContent::TAB_APPLY));
    EXPECT_FALSE(content().myFriend()->showsList());
}

TEST_F(PanelFriendTest, SearchResultsTheNoResultLineAndTheAddedMark) {
    build();
    panel->showSearchFriends();
    // A null pointer stands for a search without a result and brings up the line saying so; a list
    // of rows takes it away again.
    panel->initSearchFriendData(nullptr);
    EXPECT_TRUE(content().myFriend()->addFriend()->noneShown());
    // Two records share an id on purpose, to show which of them a later mark reaches.
    auto a = std::make_shared<AddFriendUiData>(), b = std::make_shared<AddFriendUiData>();
    a->id = "same";
    b->id = "same";
    std::vector<AddFriendUiDataPtr> found = {a, b};
    panel->initSearchFriendData(&found);
    step(5);
    EXPECT_FALSE(content().myFriend()->addFriend()->noneShown());
    // The mark is a record of its own that serves to carry an id. An unknown id changes nothing; a
    // known one sets isAdd on the record the list was given, which is why the test can read it
    // from a.
    auto mark = std::make_shared<AddFriendUiData>();
    mark->id = "other";
    panel->refreshAddData(mark);
    EXPECT_FALSE(a->isAdd);
    mark->id = "same";
    panel->refreshAddData(mark);
    EXPECT_TRUE(a->isAdd);
    EXPECT_FALSE(b->isAdd) << "only the first row of an id";
    auto rows = rowsOf<AddFriendItem>(content().myFriend()->addFriend()->list());
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_TRUE(rows[0]->showsAdded());
    EXPECT_FALSE(rows[1]->showsAdded());
}

// The lists' frames grow by the screen's height above 720, as the lists do; the applications' bar, its label
// too, moves down by as much, so the frame ends just above it at any height.
TEST_F(PanelFriendTest, TheListFramesGrowWithTheScreenAndTheBarFollows) {
    build();
    // The lowest edge of a widget, taken as the largest y + height over its layers. Missing and
    // empty layers are skipped, and a widget with nothing in it gives 0, which the ASSERT_GT
    // checks below rule out.
    const auto bottomOf = [](const GpuLayerDisplayBase& w) {
        double b = 0;
        for (int l = 0; l < GpuLayerDisplayBase::LayerCount; ++l) {
            const auto& layer = w.layer(GpuLayerDisplayBase::Layer(l));
            if (!layer || layer->numChildren() == 0) continue;
            const auto r = layer->getBounds(nullptr);
            b = std::max(b, r.y + r.height);
        }
        return b;
    };
    auto& apply = *content().applyList();
    auto& add = *content().myFriend()->addFriend();
    ASSERT_TRUE(apply.label());
    const double applyFrame = bottomOf(*apply.frame()), addFrame = bottomOf(*add.frame()), label = apply.label()->y();
    ASSERT_GT(applyFrame, 0);
    ASSERT_GT(addFrame, 0);
    // 853 - 720 = 133, the amount by which everything below must move or grow.
    panel->setSize(1280, 853);
    EXPECT_DOUBLE_EQ(apply.label()->y(), label + 133);
    EXPECT_DOUBLE_EQ(bottomOf(*apply.frame()), applyFrame + 133);
    EXPECT_DOUBLE_EQ(bottomOf(*add.frame()), addFrame + 133);
    // Going back to 720 must restore the first values exactly, so the growth has to follow from
    // the current height and not add up over resizes.
    panel->setSize(1280, 720);
    EXPECT_DOUBLE_EQ(apply.label()->y(), label);
    EXPECT_DOUBLE_EQ(bottomOf(*apply.frame()), applyFrame);
}

// The friend list's bottom bar (buttons, the count's label and the count) moves down as one with the list.
TEST_F(PanelFriendTest, TheFriendListsBottomBarMovesWholeWithTheScreen) {
    build();
    auto& l = list();
    ASSERT_TRUE(l.countLabel());
    ASSERT_TRUE(l.countField());
    ASSERT_TRUE(l.addFriendButton());
    const double label = l.countLabel()->y(), count = l.countField()->y(), add = l.addFriendButton()->y();
    // The label and the count start on one line; as both must then move by 820 - 720 = 100, they
    // stay on it.
    EXPECT_DOUBLE_EQ(label, count);
    panel->setSize(1280, 820);
    EXPECT_DOUBLE_EQ(l.addFriendButton()->y(), add + 100);
    EXPECT_DOUBLE_EQ(l.countField()->y(), count + 100);
    EXPECT_DOUBLE_EQ(l.countLabel()->y(), label + 100);
}

// Shown, the screen plays the common panel fade-in; the UI root hears of it only when the fade ends.
TEST_F(PanelFriendTest, ShownTheScreenPlaysThePanelFadeIn) {
    // The motions are installed before the panel is made, so the one from SetUp is dropped and the
    // UI root reset, which calls for setting the size again. The new panel is not subscribed to
    // the recorder, so names() hears nothing from it.
    installShortMotions();
    panel.reset();
    UIMain::resetForTests();
    UIMain::instance()->setSize(1280, 720);
    panel = std::dynamic_pointer_cast<PanelFriend>(UIMain::instance()->getPanel(IPanelFriend::ID));
    ASSERT_TRUE(panel);
    build();
    int ended = 0;
    panel->registerFadeInCallback(PanelFadeFn([&](GpuDisplayBase*) { ++ended; }));
    panel->show();
    EXPECT_TRUE(panel->fadeInMotion()) << "the common motion plays on the panel";
    EXPECT_EQ(ended, 0) << "not before the fade ends";
    step(20);
    EXPECT_EQ(ended, 1);
    // The fixture's own TearDown does not reset this manager, so the test does it itself.
    UIXmlInfoManager::resetForTests();
}

TEST_F(PanelFriendTest, ApplicantsOfLevelZeroCannotBeAnswered) {
    build();
    panel->initFriendApplyData({friendRow("a", 0), friendRow("b", 5)});
    panel->applyListMaxNum(20);
    step(5);
    auto rows = rowsOf<FriendApplyItem>(content().applyList()->list());
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_FALSE(rows[0]->passButton()->enabled());
    EXPECT_FALSE(rows[0]->refuseButton()->enabled());
    EXPECT_TRUE(rows[1]->passButton()->enabled());
    EXPECT_EQ(content().applyList()->countText(), "2/20");
    // The name's colour alone tells the applicant is offline; the label, the tag and the level are yellow.
    std::map<std::string, ColorSet> colours;
    // Maps each text of the second row to its colour. Children that are not text fields, or that
    // have no text, are passed over.
    for (const auto& child : rows[1]->textLayer()->children())
        if (auto* t = dynamic_cast<UITextField*>(child.get()); t && t->text()) colours[*t->text()] = t->color();
    const std::pair<const char*, ColorSet> want[] = {{"名b", ColorUtil::gray()}, {"玩家ID", ColorUtil::yellow()},
                                                     {"b", ColorUtil::yellow()}, {"5", ColorUtil::yellow()}};
    for (const auto& [txt, colour] : want) {
        // Checked before the lookup, because operator[] on a map would add a default colour for a
        // missing text and hide that it was not shown.
        ASSERT_TRUE(colours.count(txt)) << txt;
        EXPECT_EQ(colours[txt], colour) << txt;
    }
    // An empty list of applicants still writes its count, with the maximum given earlier.
    panel->initFriendApplyData({});
    EXPECT_EQ(content().applyList()->countText(), "0/20");
}

TEST_F(PanelFriendTest, TheBackButtonOverTheAddFriendViewReturnsToTheListWhenThereAreFriends) {
    panel->initFriendData({friendRow("a")});
    build();
    content().myFriend()->showAddFriend();
    content().onClickTopBack();
    // Compares the whole record, so the click must send this one event, and building the screen
    // and opening the add-friend view must have sent none.
    EXPECT_EQ(names(), std::vector<std::string>{IPanelFriend::EVENT_PANEL_FRIEND_TAB_MYFRIEND_CLICK})
        << "it acts as the my-friends tab, whose list the module gives again";
    // Here the test plays the module's part and answers the event with the list, after which the
    // list view shows.
    panel->initFriendData({friendRow("a")});
    EXPECT_TRUE(content().myFriend()->showsList());
}

TEST_F(PanelFriendTest, TheRowsAreDrawn) {
    auto engine = headlessEngine(1280, 720);
    // A black stage makes a missing row readable: where no background is drawn, the pixel stays
    // {0, 0, 0}.
    engine->stage().setColor(0x000000);
    panel->initFriendData({friendRow("a"), friendRow("b")});
    engine->stage().addChild(panel);
    build();
    step(5);
    engine->renderer().renderStage(engine->stage());
    auto bmp = engine->renderer().readBackBuffer();
    // Beside the texts and before the buttons, where only the row's background lies.
    const int x = FriendListContent::LIST_X + 560, y0 = FriendListContent::LIST_Y + 30;
    EXPECT_TRUE(near(at(bmp, x, y0), {32, 255, 32}, 8)) << "the first row's background";
    EXPECT_TRUE(near(at(bmp, x, y0 + FriendItem::HEIGHT), {32, 255, 32}, 8)) << "the second row's";
    EXPECT_TRUE(near(at(bmp, x, y0 + 2 * FriendItem::HEIGHT), {0, 0, 0}, 8)) << "no third row";
}

// A tab's view fades in and joins the screen only when the fade ends; the view left goes at once, and a tab
// touched during a fade gives that fade up.
TEST_F(PanelFriendTest, ATabsViewFadesInAndJoinsTheScreenWhenTheFadeEnds) {
    panel->initFriendData({friendRow("a")});
    build();
    auto myFriend = content().myFriend();
    auto apply = content().applyList();
    // Joined: its layers hang under the screen's own.
    auto joined = [&](const GpuLayerDisplayBase& view) {
        // Compares the addresses of the layers, so a view that is still fading in, with its layers
        // under some other parent, does not count as joined.
        return view.panelBottomLayer()->parent() == &*content().panelBottomLayer();
    };
    ASSERT_TRUE(joined(*myFriend));
    content().tabs()->cbClickTab(FriendContent::TAB_APPLY);
    EXPECT_TRUE(has(names(), IPanelFriend::EVENT_PANEL_FRIEND_TAB_APPLY_CLICK));
    EXPECT_FALSE(joined(*myFriend)) << "the my-friends view leaves at once";
    EXPECT_FALSE(joined(*apply)) << "the applications view is still fading in";
    step(30);
    EXPECT_TRUE(joined(*apply));
    content().tabs()->cbClickTab(FriendContent::TAB_MY_FRIEND);
    // Two steps leave the my-friends fade under way, so the next click lands in the middle of it.
    // The 30 steps after that give an abandoned fade time to end, and would show it if it still
    // added its view.
    step(2);
    content().tabs()->cbClickTab(FriendContent::TAB_APPLY);
    step(30);
    EXPECT_TRUE(joined(*apply));
    EXPECT_FALSE(joined(*myFriend)) << "the fade given up never brings its view back";
}
