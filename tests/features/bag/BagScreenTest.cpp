/*
 * Drives the bag panel, its content, list and detail on a stepped UI and checks which cells,
 * buttons and overlays come out. A test puts materials into the player, then usually calls open(),
 * which shows the panel, starts its texture load and steps until the list exists. Later changes to
 * the list need further steps before its cells can be read. Taps and button presses are made by
 * calling the handlers directly, and server answers go in through reply(). Events that reach the
 * panel land in the fixture's recorder, while the lottery overlay comes from a static factory that
 * must be cleared again.
 */
#include "BagTestSupport.h"

#include "app/base/UiConstant.h"
#include "display/panel/LayerSprite.h"
#include "display/texture/UICommonTextureManager.h"
#include "features/bag/BagItem.h"
#include "features/bag/BagItemDetail.h"
#include "features/bag/BagItemEvent.h"
#include "features/bag/BagList.h"
#include "features/bag/BagScreens.h"
#include "features/bag/ILotteryBagResults.h"
#include "features/bag/PanelBag.h"
#include "screens/tab/TabContent.h"
#include "screens/top/PanelTop.h"
#include "widgets/buttons/UISimpleButton.h"
#include "widgets/buttons/UIWidgetKit.h"
#include "widgets/scroll/ListPanel.h"
#include "widgets/scroll/ScrollPanel.h"

using namespace vt;
using namespace vt::test;

namespace {

// Turns an event into one string such as "event_panel_bag_use_click:B", so ids, entries and their
// order can be compared as a single vector. A message of another class, or an event without bag
// data, gives "?" after the colon instead of a null access.
struct Recorder : ICallback {
    void callback(const MessagePtr& m) override {
        auto e = std::dynamic_pointer_cast<BagItemEvent>(m);
        got.push_back(m->getId() + ":" + (e && e->bagData ? e->bagData->rewardDataID : "?"));
    }
    std::vector<std::string> got;
};

// An overlay without a movie: it logs how many rewards each showing was given and does not finish
// by itself. The test ends the movie and the closing by calling the inherited cbAniFinished and
// cbHideFinished.
struct FakeLottery : ILotteryBagResults {
    GpuLayerDisplayBasePtr display() override { return shown; }
    void setSize(double, double) override {}
    void showLotteryResultes(const std::vector<RewardUiDataPtr>& v) override { plays.push_back(v.size()); }
    GpuLayerDisplayBasePtr shown = std::make_shared<GpuLayerDisplayBase>();
    std::vector<size_t> plays;
};

class BagScreenTest : public BagFixture {
protected:
    // The base path is set first and must agree with the folder the atlas is put under below.
    // bagTable() has to come after BagFixture::SetUp(), which resets the shared tables and would
    // drop a bag table installed earlier.
    void SetUp() override {
        UiConstant::UI_URL_BASE = "ui_assets/zh-CN";
        BagFixture::SetUp();
        UIWidgetKit::install();
        BagScreens::install();
        std::vector<Region> r = {{"bonus_activity_txt_bg", 8, 8}, {"bag_title", 40, 10}, {"Dummy", 4, 4},
                                 {"scroll_page_cur_bg", 14, 14}, {"scroll_page_bg", 14, 14}};
        // These backgrounds are cut into nine numbered pieces: "item_grid9_0" yields
        // "item_grid9_01" to "item_grid9_09". The eight names add 72 regions to the five single
        // ones above.
        for (const char* g : {"item_grid9_0", "select_bg_grid9_0", "bg_grid9_0", "button_common_grid9_0",
                              "button_highlight_grid9_0", "button_disabled_grid9_0", "top_black_bg_grid9_0",
                              "gray_white_grid9_0"})
            for (int i = 1; i <= 9; ++i) r.push_back({g + std::to_string(i), 4, 4});
        putAtlas("ui_assets/zh-CN/commonRes", "common.png", r);
        bagTable();
    }
    // The widget kit and the base path are static state that outlives the fixture, so both are put
    // back here for whatever test runs next in the process.
    void TearDown() override {
        WidgetKit::install(nullptr);
        BagFixture::TearDown();
        UiConstant::UI_URL_BASE = "ui_assets/";
    }
    // Opens the bag and steps until its folder has arrived and every visible cell is built.
    std::shared_ptr<PanelBag> open() {
        // A panel that is missing or of another class is recorded as a failure and returned as
        // null, so callers follow open() with ASSERT_TRUE(p) before they touch it.
        BackPackModule::instance()->showPanel();
        auto p = std::dynamic_pointer_cast<PanelBag>(UIMain::instance()->cachedPanel(BackPackModule::PANEL_ID));
        EXPECT_TRUE(p);
        if (!p) return nullptr;
        p->bagContent()->loadTextuer();
        // The limit of 40 steps turns a folder that does not arrive into a failed test instead of
        // an endless loop. built() is asked first because the list is dereferenced right after it.
        for (int i = 0; i < 40 && !(p->bagContent()->built() && p->bagContent()->list()->list()); ++i) step();
        // Cells are built over several steps, so a page's worth of steps plus two lets the visible
        // page fill up.
        step(BagList::CELLS_PER_PAGE + 2);
        // The recorder listens on the panel, not on the detail, so an event it notes has travelled
        // all the way up. It is passed by address and is therefore a fixture member, not a local
        // of this method.
        p->addCallback(PanelBag::EVENT_USE_CLICK, &recorder);
        p->addCallback(PanelBag::EVENT_USE_QUICK_CLICK, &recorder);
        p->addCallback(PanelBag::EVENT_HERO_FRAGMENT_RECOVERY_CLICK, &recorder);
        return p;
    }
    // Gives the player n stacks whose ids count up from 100: hold(601, "n", 26) makes n100 to
    // n125. Starting at 100 keeps the numbers three digits wide, so text order and number order
    // agree.
    void hold(int32_t type, const std::string& prefix, int n, int32_t count = 1) {
        for (int i = 0; i < n; ++i) user->readMaterials(type).updateMaterial(prefix + std::to_string(100 + i), count);
    }
    // A normal item table of n items named prefix + 100.., index i.
    void manyItems(const std::string& prefix, int n) {
        // Replaces the fixture's item table, so A, B, L and the others are gone afterwards. The
        // ids are formed as in hold(), and both must be called with the same prefix and a matching
        // n for the stacks to find their items.
        auto m = amf::makeObject();
        for (int i = 0; i < n; ++i) {
            const std::string id = prefix + std::to_string(100 + i);
            m->set(id, amf::Value(item("ItemNormalData", id, i)));
        }
        installTable<ItemContainer>(objectOf("vt.item.ItemContainer", {{"mapDesignData", amf::Value(m)}}));
    }
    // Lists the buttons that exist in the fixed order ten, use, resolve, whatever their place on
    // the screen, so expected vectors have to be written in that order.
    static std::vector<std::string> buttons(const BagItemDetail& d) {
        std::vector<std::string> out;
        if (d.useTenButton()) out.push_back("ten");
        if (d.useButton()) out.push_back("use");
        if (d.resolveButton()) out.push_back("resolve");
        return out;
    }

    Recorder recorder;
};

}  // namespace

TEST_F(BagScreenTest, TwentySixEntriesMakeTwoPagesAndNoneMakesOneEmptyPage) {
    manyItems("n", 26);
    hold(601, "n", 26);
    auto p = open();
    ASSERT_TRUE(p);
    auto& list = *p->bagContent()->list();
    // Cells are padded to whole pages of 25: 26 entries need two pages, so 50 cells, the last 24
    // of them without an entry.
    EXPECT_EQ(list.cells().size(), 50u);
    EXPECT_EQ(list.list()->pageAmount(), 2);
    EXPECT_FALSE(list.list()->loop);
    EXPECT_TRUE(list.pageNumbersShown());
    EXPECT_FALSE(list.noneTextShown());
    ASSERT_TRUE(list.cell(0));
    EXPECT_TRUE(list.cell(0)->selectionShown());
    EXPECT_FALSE(list.cell(1)->selectionShown());
    // Index 24 is the last cell of the first page and index 25 the first of the second, so this
    // pair pins the border between built and unbuilt cells.
    ASSERT_TRUE(list.cell(24));
    EXPECT_FALSE(list.cell(25)) << "the second page is built when it is turned to";

    // updateMaterial sets the count instead of adding to it, so 0 empties the stack. The open bag
    // is then made to list the tab again through showTab.
    for (int i = 0; i < 26; ++i) user->readMaterials(601).updateMaterial("n" + std::to_string(100 + i), 0);
    BackPackModule::instance()->showTab("items_01");
    step(BagList::CELLS_PER_PAGE + 2);
    // The list is fetched from the content again, so the checks hold even if showing the tab has
    // put a new one in place.
    auto& empty = *p->bagContent()->list();
    EXPECT_EQ(empty.cells().size(), 25u);
    EXPECT_EQ(empty.list()->pageAmount(), 1);
    EXPECT_FALSE(empty.pageNumbersShown());
    EXPECT_TRUE(empty.noneTextShown());
    ASSERT_TRUE(empty.cell(0));
    EXPECT_FALSE(empty.cell(0)->entry());
    // A hidden ancestor hides the cell even when its own flag is on, so the walk climbs from the
    // cell's layer to the root and checks each object on the way.
    for (const gpu::DisplayObject* o = empty.cell(0)->panelBottomLayer().get(); o; o = o->parent())
        EXPECT_TRUE(o->visible()) << "the empty page's cells are drawn, the text under them";
    EXPECT_FALSE(p->bagContent()->detail()->entry()) << "no entry: only the background";
}

// The page dots stand under the grid and inside the frame, clear of its bottom border (about 20 px).
TEST_F(BagScreenTest, ThePageDotsStandBetweenTheGridAndTheFramesBorder) {
    manyItems("n", 26);
    hold(601, "n", 26);
    auto p = open();
    ASSERT_TRUE(p);
    auto& list = *p->bagContent()->list();
    ASSERT_TRUE(list.view() && list.view()->dotsSprite());
    const auto& dots = *list.view()->dotsSprite();
    ASSERT_GT(dots.numChildren(), 0);
    // Bounds are taken against nullptr for the dots, the grid and the frame alike, which puts all
    // three in one coordinate space and makes their y values comparable.
    const auto box = dots.getBounds(nullptr);
    const auto grid = list.list()->getBounds(nullptr);
    const double frameTop = list.panelBottomLayer()->getBounds(nullptr).y;
    EXPECT_GE(box.y, grid.y + BagList::ROWS_PER_PAGE * BagItem::SIZE) << "dots over the last row";
    EXPECT_LE(box.y + box.height, frameTop + BagList::HEIGHT - 20) << "dots on the frame's border";
}

TEST_F(BagScreenTest, TheCellsStandInTheScreensDisplayTree) {
    hold(601, "A", 1);
    auto p = open();
    ASSERT_TRUE(p);
    auto& list = *p->bagContent()->list();
    // Only the place of the cell's layer matters here, not its content; cell 0 is built on an
    // empty page as well.
    ASSERT_TRUE(list.cell(0));
    // A piece is drawn only when its layer hangs, through the layers, under the screen's own content.
    auto rootOf = [](const gpu::DisplayObject* d) {
        while (d->parent()) d = d->parent();
        return d;
    };
    // Two objects belong to one tree exactly when climbing their parents ends at the same object,
    // so comparing root pointers is enough. A layer left detached would be its own root and fail
    // here.
    EXPECT_EQ(rootOf(list.cell(0)->panelBottomLayer().get()), rootOf(p->bagContent()->panelBottomLayer().get()));
    EXPECT_EQ(rootOf(list.cell(0)->panelBottomLayer().get()), rootOf(list.panelBottomLayer().get()));
}

TEST_F(BagScreenTest, AClickSelectsOneEntryAndTheDetailFollows) {
    user->readMaterials(601).updateMaterial("A", 2);
    user->readMaterials(601).updateMaterial("C", 3);
    auto p = open();
    ASSERT_TRUE(p);
    auto& list = *p->bagContent()->list();
    ASSERT_TRUE(list.cell(1));
    EXPECT_EQ(p->bagContent()->detail()->entry()->rewardDataID, "A");
    list.onTap(list.cell(1));
    EXPECT_TRUE(list.cell(1)->selectionShown());
    EXPECT_FALSE(list.cell(0)->selectionShown());
    // Selection is also kept on the entry, as isSpecial, so the entry that loses it must have the
    // flag cleared along with the cell's frame.
    EXPECT_FALSE(list.cell(0)->entry()->isSpecial);
    EXPECT_EQ(p->bagContent()->detail()->entry()->rewardDataID, "C");
    // Two entries fill cells 0 and 1, so cell 5 is padding. A tap there must neither clear the
    // detail nor move the selection away from C.
    list.onTap(list.cell(5));  // an empty cell
    EXPECT_EQ(p->bagContent()->detail()->entry()->rewardDataID, "C");
    EXPECT_TRUE(list.cell(1)->selectionShown());
}

TEST_F(BagScreenTest, DetailButtonsFollowTheTabModeAndRaiseTheirEvents) {
    user->readMaterials(605).updateMaterial("B", 15);
    user->readMaterials(605).updateMaterial("L", 2);
    user->readMaterials(401).updateMaterial("h1", 3);
    user->readMaterials(603).updateMaterial("X", 3);
    auto p = open();
    ASSERT_TRUE(p);
    auto& content = *p->bagContent();
    // Looks the entry up among the list's cells. Padding cells fail the cast or are null and are
    // skipped, and an id that the open tab does not list gives null.
    auto entry = [&](const std::string& id) {
        for (const auto& c : content.list()->cells())
            if (auto e = std::dynamic_pointer_cast<RewardUiData>(c); e && e->rewardDataID == id) return e;
        return RewardUiDataPtr();
    };
    auto tab = [](int32_t mode) {
        auto t = std::make_shared<TabUiData>();
        t->type = mode;
        return t;
    };
    auto& detail = *content.detail();
    // B has index 1 in the item table and L index 2, so B stands first and is selected on opening.
    EXPECT_EQ(buttons(detail), (std::vector<std::string>{"ten", "use"})) << "items_01 is mode 2, B a plain box";
    // The same mode that gives B two buttons gives L one, so the choice depends on the entry as
    // well as on the tab.
    detail.initData(entry("L"), tab(PanelBag::TYPE_ITEM_ALL_USE));
    EXPECT_EQ(buttons(detail), (std::vector<std::string>{"use"})) << "a lottery box: single use only";
    struct Case {
        int32_t mode;
        std::vector<std::string> shown;
    };
    const Case cases[] = {{PanelBag::TYPE_ITEM_NONE, {}},
                          {PanelBag::TYPE_ITEM_ONLY_USE, {"use"}},
                          {PanelBag::TYPE_ITEM_HERO_FRAGMENT_RECOVERY, {"resolve"}},
                          {PanelBag::TYPE_ITEM_ALL_USE, {"ten", "use"}}};
    // The detail is reused from case to case, so a button left over from the previous mode would
    // show up as an extra name.
    for (const auto& c : cases) {
        detail.initData(entry("B"), tab(c.mode));
        EXPECT_EQ(buttons(detail), c.shown) << c.mode;
    }
    detail.initData(entry("B"), tab(PanelBag::TYPE_ITEM_ALL_USE));
    // onButton is called with the event id, without going through a button. That is why the
    // resolve event can be raised here although this mode shows no resolve button.
    detail.onButton(PanelBag::EVENT_USE_QUICK_CLICK);
    detail.onButton(PanelBag::EVENT_USE_CLICK);
    detail.onButton(PanelBag::EVENT_HERO_FRAGMENT_RECOVERY_CLICK);
    EXPECT_EQ(recorder.got, (std::vector<std::string>{"event_panel_bag_use_quick_click:B", "event_panel_bag_use_click:B",
                                                      "event_panel_bag_hero_fragment_recovery_click:B"}));
    // Without an entry there is nothing to use, so even the mode with the most use buttons must
    // leave none behind.
    detail.initData(nullptr, tab(PanelBag::TYPE_ITEM_ALL_USE));
    EXPECT_TRUE(buttons(detail).empty());
}

TEST_F(BagScreenTest, RemovingTheSelectedEntryKeepsTheCellsAndSelectsTheFirst) {
    user->readMaterials(601).updateMaterial("A", 2);
    user->readMaterials(605).updateMaterial("B", 1);
    auto p = open();
    ASSERT_TRUE(p);
    auto& content = *p->bagContent();
    auto& list = *content.list();
    // B (index 1) sorts before A (index 3), so B is the selected entry that gets removed below.
    EXPECT_EQ(content.detail()->entry()->rewardDataID, "B");
    // An unknown id must leave the list as it is.
    list.removeBagItem("nope");
    EXPECT_EQ(list.cells().size(), 25u);
    content.removeBagItem("B");
    step(BagList::CELLS_PER_PAGE + 2);
    // The removed entry's place is filled by moving A up and padding the end, so the count stays
    // at one full page of 25.
    EXPECT_EQ(list.cells().size(), 25u);
    ASSERT_TRUE(list.cell(0) && list.cell(0)->entry());
    EXPECT_EQ(list.cell(0)->entry()->rewardDataID, "A");
    EXPECT_TRUE(list.cell(0)->selectionShown());
    EXPECT_EQ(content.detail()->entry()->rewardDataID, "A");
    // Removing the last entry leaves nothing to select: the detail loses its entry, the text for
    // an empty bag appears and the page numbers go.
    content.removeBagItem("A");
    step(BagList::CELLS_PER_PAGE + 2);
    EXPECT_FALSE(content.detail()->entry());
    EXPECT_TRUE(list.noneTextShown());
    EXPECT_FALSE(list.pageNumbersShown());
}

TEST_F(BagScreenTest, TheLastMoneyBoxLeavesItsCellThroughTheWholeRoad) {
    user->readMaterials(601).updateMaterial("A", 2);
    user->readMaterials(605).updateMaterial("B", 1);
    auto p = open();
    ASSERT_TRUE(p);
    auto& content = *p->bagContent();
    ASSERT_TRUE(content.detail()->useButton());
    content.detail()->onButton(PanelBag::EVENT_USE_CLICK);  // B is selected: one box goes out
    // Drops the registered message callbacks before the answer goes in, so the result below does
    // not rest on one that the click has left behind.
    NetMessageHelper::removeAllCallback();
    // The answer reports one box B used. The player held exactly one, so the stack falls to zero
    // and the entry has to leave the list without any direct call to removeBagItem.
    reply(serverObject("1025002", 1025002, {{"boxID", amf::Value(std::string("B"))}, {"number", amf::Value(1)},
                                            {"status", amf::Value(1)},
                                            {"rewards", amf::Value(amf::makeArray({reward(100, "", 50)}))}}));
    step(BagList::CELLS_PER_PAGE + 2);
    auto& list = *content.list();
    EXPECT_EQ(list.cells().size(), 25u);
    ASSERT_TRUE(list.cell(0) && list.cell(0)->entry());
    EXPECT_EQ(list.cell(0)->entry()->rewardDataID, "A");
    EXPECT_TRUE(list.cell(0)->selectionShown());
    EXPECT_EQ(content.detail()->entry()->rewardDataID, "A");
}

TEST_F(BagScreenTest, EntriesBeforeTheFolderUseTheCommonAtlasAndTheBlocksAreBuiltAgainOnArrival) {
    bool loaded = false;
    // The common atlas is loaded before the bag is shown, because the content can be built ahead
    // of its own folder only when those textures are there. open() is not used, as it would load
    // the folder at once.
    UICommonTextureManager::instance().loadTextures(Fn<void()>([&] { loaded = true; }));
    for (int i = 0; i < 10 && !loaded; ++i) step();
    ASSERT_TRUE(loaded);
    user->readMaterials(601).updateMaterial("A", 2);
    BackPackModule::instance()->showPanel();
    auto p = std::dynamic_pointer_cast<PanelBag>(UIMain::instance()->cachedPanel(BackPackModule::PANEL_ID));
    ASSERT_TRUE(p);
    ASSERT_TRUE(p->bagContent()->built()) << "built at once from the common atlas";
    // Holding the first list keeps it alive, so a list built later cannot get the same address and
    // the pointer comparisons below are reliable.
    auto first = p->bagContent()->list();
    EXPECT_EQ(first->cells().size(), 25u);
    p->bagContent()->loadTextuer();
    for (int i = 0; i < 10 && p->bagContent()->list() == first; ++i) step();
    ASSERT_NE(p->bagContent()->list(), first);
    EXPECT_EQ(p->bagContent()->list()->cells().size(), 25u);
    // Building again must not lose the state: the first entry is still in the detail and the same
    // tab is still open.
    EXPECT_EQ(p->bagContent()->detail()->entry()->rewardDataID, "A");
    EXPECT_EQ(p->bagContent()->tabs()->tabData()->id, "items_01");
}

TEST_F(BagScreenTest, TheDrawOverlayIsMadeOnceAndTheBagWaitsForItsMovie) {
    int made = 0;
    auto overlay = std::make_shared<FakeLottery>();
    // The factory is static and its lambda refers to locals of this test, so it is cleared at the
    // end. TearDown clears it too, which covers a test that stops early at a failed ASSERT.
    BagContent::lotteryResultsFactory() = [&](GpuContentDisplayBase*) {
        ++made;
        return overlay;
    };
    user->readMaterials(605).updateMaterial("L", 3);
    auto p = open();
    ASSERT_TRUE(p);
    auto top = std::make_shared<PanelTop>();
    // The panel gets a raw pointer to the bar, so the local shared pointer has to stay alive until
    // the last check.
    p->addTop(top.get(), true);
    top->topContent()->setMapPanelToAtlas(UICommonTextureManager::instance().mapPtr());
    top->topContent()->build();
    auto& content = *p->bagContent();
    // The second round shows that the overlay is reused: the factory count stays at 1 while plays
    // grows to {1, 1}. Touch is blocked from the showing until cbAniFinished is called, in both
    // rounds.
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(content.showLotteryResultes({std::make_shared<RewardUiData>()}));
        EXPECT_FALSE(content.touchable());
        ASSERT_TRUE(overlay->cbAniFinished);
        overlay->cbAniFinished();
        EXPECT_TRUE(content.touchable());
    }
    EXPECT_EQ(made, 1);
    EXPECT_EQ(overlay->plays, (std::vector<size_t>{1, 1}));
    EXPECT_EQ(overlay->shown->layerParent(), nullptr) << "not merged into the bag's layers";
    // On the animation layer in a layer root of its own (one, however often shown), where a layered widget draws.
    const auto& ani = content.aniLayer();
    ASSERT_GE(ani->numChildren(), 1);
    EXPECT_TRUE(std::dynamic_pointer_cast<LayerSprite>(ani->getChildAt(ani->numChildren() - 1)));
    // Taken while the overlay is still up, so the later check for one child fewer means that its
    // layer root, and nothing else, has left.
    const int shownCount = ani->numChildren();
    ASSERT_TRUE(overlay->cbHideFinished);
    top->setType(PanelTop::TYPE_COMMON);  // where the bar's exit for the results leaves it
    overlay->cbHideFinished();
    EXPECT_EQ(ani->numChildren(), shownCount - 1) << "closed, it leaves the animation layer";
    step(10);
    // A part of the bar counts as seen only if it exists and both it and the whole bar are
    // visible.
    const auto seen = [&](const auto& bar) { return bar && top->visible() && bar->visible(); };
    EXPECT_TRUE(seen(top->topContent()->energySp()) && seen(top->cashSp())) << "the bag's own bar";
    EXPECT_FALSE(seen(top->moneySp())) << "the results' layout came back with the bar";
    BagContent::lotteryResultsFactory() = nullptr;
}

TEST_F(BagScreenTest, WithoutTheDrawOverlayALotteryBoxShowsItsRewardsInTheDialog) {
    user->readMaterials(605).updateMaterial("L", 3);
    auto p = open();
    ASSERT_TRUE(p);
    // BagFixture leaves the overlay factory empty, so the rewards have to go to the dialog. The
    // two equal rewards, one of item A each, merge into one card.
    reply(serverObject("1025002", 1025002, {{"boxID", amf::Value(std::string("L"))}, {"number", amf::Value(1)},
                                            {"status", amf::Value(1)},
                                            {"rewards", amf::Value(amf::makeArray({reward(601, "A", 1), reward(601, "A", 1)}))}}));
    ASSERT_TRUE(dialog());
    EXPECT_EQ(dialog()->items().size(), 1u);
}
