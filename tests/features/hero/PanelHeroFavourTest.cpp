// The favour screen headless: the panel made by the UI root on small atlases, filled as the favour module fills
// it: the cards' fly-in before the paged list, a chosen hero's detail five frames later and back, the detail's
// bar, tiles and gift pages, and the gift cells' press and release.
#include <gtest/gtest.h>
#include <set>

#include "app/base/UiConstant.h"
#include "app/main/BaseModule.h"
#include "app/ui/GpuMain.h"
#include "app/ui/UIMain.h"
#include "display/DisplayFixture.h"
#include "display/MotionXml.h"
#include "display/anim/UIXmlInfoManager.h"
#include "display/texture/UICommonTextureManager.h"
#include "features/hero/favour/HeroFavourModule.h"
#include "features/hero/favour/ui/FavourListContent.h"
#include "features/hero/favour/ui/HeroFavourInfo.h"
#include "features/hero/favour/ui/PanelHeroFavour.h"
#include "features/hero/ui/HeroDetailContent.h"
#include "features/hero/ui/PanelHero.h"
#include "support/MessageRecorder.h"
#include "support/ShownTexts.h"
#include "widgets/buttons/UITabGroup.h"
#include "widgets/buttons/UIWidgetKit.h"
#include "widgets/cards/RewardCurItem.h"
#include "widgets/scroll/ListPanel.h"

using namespace vt;
using namespace vt::test;

namespace {

// An open entry's hero gets the id "u_" plus the design id, a locked one keeps the bare design id;
// the tests therefore tell heroes apart by hero->dataId, which is the same in both cases. The
// points are 30 of 120 for each entry unless a test overwrites them.
std::shared_ptr<HeroFavourUiData> favour(const std::string& dataId, int32_t level, bool open = true) {
    auto f = std::make_shared<HeroFavourUiData>();
    f->hero = std::make_shared<HeroUiData>();
    f->hero->id = open ? "u_" + dataId : dataId;
    f->hero->dataId = dataId;
    f->hero->name = "英雄" + dataId;
    f->favourLevel = level;
    f->favourCurNum = 30;
    f->favourMaxNum = 120;
    f->isOpen = open;
    return f;
}

// The owned count goes into both curAmount and designAmount. A test that plays a spent gift lowers
// curAmount alone afterwards, on this same shared object.
RewardUiDataPtr gift(const std::string& id, double owned) {
    auto g = std::make_shared<RewardUiData>();
    g->type = HeroFavourModule::ITEM_TYPE_ITEM_FAVOUR_POINT;
    g->rewardDataID = id;
    g->name = id;
    g->tipsDes = "gift " + id;
    g->curAmount = g->designAmount = owned;
    return g;
}

// The panel comes from the UI root and keeps the address of the recorder that sits in this
// fixture. The recorder is declared after the panel and so would be destroyed before it, which is
// why TearDown lets go of the panel while both members still live.
class PanelHeroFavourTest : public DisplayFixture {
protected:
    void SetUp() override {
        DisplayFixture::SetUp();
        // The atlas paths below lie under this base, so it is set before they are put in place.
        // TearDown puts "ui_assets/" back, because the value is static and would reach the next
        // test.
        UiConstant::UI_URL_BASE = "ui_assets/zh-CN";
        BaseModule::resetForTests();
        UIMain::resetForTests();
        UIWidgetKit::install();
        HeroScreens::install();
        UIMain::instance()->setSize(1280, 720);
        std::vector<Region> common = {{"Dummy", 4, 4}, {"white_grid9", 4, 4}};
        // The stems end in 0 and the loop adds the digit: "tab_bg_grid9_0" gives tab_bg_grid9_01
        // to tab_bg_grid9_03.
        for (const char* g : {"tab_bg_grid9_0", "tab_select_bg_grid9_0", "tab_bg_disabled_grid9_0"})
            for (int i = 1; i <= 3; ++i) common.push_back({g + std::to_string(i), 4, 4});
        putAtlas("ui_assets/zh-CN/commonRes", "commonRes.png", common);
        std::vector<Region> own = {{"favour_icon", 8, 8}, {"lock_icon", 8, 8}, {"scroll_arrow_left", 8, 8},
                                   {"scroll_arrow_right", 8, 8}};
        // The two backgrounds number their nine pieces differently: chapter_bg_grid9_01 has a zero
        // before the digit, lock_bg_grid91 has none.
        for (int i = 1; i <= 9; ++i) {
            own.push_back({"chapter_bg_grid9_0" + std::to_string(i), 4, 4});
            own.push_back({"lock_bg_grid9" + std::to_string(i), 4, 4});
        }
        putAtlas(HeroFavourContent::FOLDER, "favour.png", own);
        // Five-frame motions for the cards' flights.
        const auto motion = std::make_shared<XMLInfo>(parseXml(
            motionXml("x=\"0\" y=\"0\" scaleX=\"1\" scaleY=\"1\"", {{"index=\"0\" tweenSnap=\"true\""}, {"index=\"4\""}})));
        auto& motions = UIXmlInfoManager::instance();
        // The motions are written straight into the map under the names the screen looks up, one
        // shared object for the fly-in and the four fly-outs chapter_fade_out_0 to
        // chapter_fade_out_3.
        motions.mapCommonInfo["chapter_fade_in.xml"] = motion;
        for (int s = 0; s < 4; ++s) motions.mapCommonInfo["chapter_fade_out_" + std::to_string(s) + ".xml"] = motion;
        bool loaded = false;
        // The load reports through its callback, possibly some frames later, so the clock is
        // stepped up to 20 times before the panel is asked for.
        UICommonTextureManager::instance().loadTextures(Fn<void()>([&] { loaded = true; }));
        for (int i = 0; i < 20 && !loaded; ++i) step();
        ASSERT_TRUE(loaded);
        panel = std::dynamic_pointer_cast<PanelHeroFavour>(UIMain::instance()->getPanel(IPanelHeroFavour::ID));
        ASSERT_TRUE(panel);
        // One recorder listens to every event the panel lists. An empty events.got in a test
        // therefore means that none of the listed events was sent, and the order in it is the
        // order of sending.
        for (const auto& e : panel->eventList()) panel->addCallback(e, &events);
    }
    void TearDown() override {
        panel.reset();
        UIXmlInfoManager::instance().mapCommonInfo.clear();
        UIMain::resetForTests();
        BaseModule::resetForTests();
        GpuMain::resetForTests();
        WidgetKit::install(nullptr);
        UiConstant::UI_URL_BASE = "ui_assets/";
        DisplayFixture::TearDown();
    }
    // Starts the load and steps until the content reports itself built, 20 frames at most. A
    // failed ASSERT here leaves this helper alone and not the test that called it.
    void build() {
        panel->favourContent()->loadTextuer();
        for (int i = 0; i < 20 && !content().built(); ++i) step();
        ASSERT_TRUE(content().built());
    }
    HeroFavourContent& content() { return *panel->favourContent(); }
    FavourListContent& heroList() { return *content().heroList(); }
    HeroFavourInfo& detail() { return *content().detail(); }
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& m : events.got) out.push_back(m->getId());
        return out;
    }
    // Steps until the paged list has taken over from the flying cards.
    void settle() {
        // Thirty frames are the limit, far above the five-frame flights. The callers wrap this in
        // ASSERT_NO_FATAL_FAILURE, since they use the list right after it and a failure here would
        // not stop them by itself.
        for (int i = 0; i < 30 && !heroList().listAttached(); ++i) step();
        ASSERT_TRUE(heroList().listAttached());
    }
    // Hands the row to the tap handler directly, with no touch involved. The paged list has to
    // exist, so a test settles first; an index past the built rows ends the helper before the
    // access.
    void choose(size_t i) {
        auto& cards = heroList().list()->itemList();
        ASSERT_LT(i, cards.size());
        heroList().onTap(cards[i].get());
    }

    std::shared_ptr<PanelHeroFavour> panel;
    MessageRecorder events;
};

}  // namespace

TEST_F(PanelHeroFavourTest, TheCardsFlyInBeforeThePagedListAndAChosenHeroShowsItsDetailFiveFramesLater) {
    // The list is handed over before anything is built, as the module may do; the content has to
    // keep it and start the flights once it is ready.
    panel->showFavourList({favour("h1", 3), favour("h2", 1, false)});
    build();
    EXPECT_FALSE(heroList().listAttached()) << "the paged list waits for the flights";
    EXPECT_TRUE(heroList().flyingIn());
    ASSERT_NO_FATAL_FAILURE(settle());
    ASSERT_EQ(heroList().list()->itemList().size(), 2u);
    // Rows stand in the order of the given list, so index 1 is h2, the entry made with open =
    // false.
    auto* locked = dynamic_cast<HeroFavourItem*>(heroList().list()->itemList()[1].get());
    ASSERT_TRUE(locked);
    EXPECT_TRUE(locked->locked()) << "a hero not owned is locked";
    EXPECT_TRUE(content().tabsShown());

    // A locked card opens its detail too; the list flies out and the detail follows five frames later.
    ASSERT_NO_FATAL_FAILURE(choose(1));
    EXPECT_EQ(names(), std::vector<std::string>{HeroFavourModule::EVENT_PANEL_HERO_FAVOUR_ITEM_CLICK});
    auto click = std::dynamic_pointer_cast<HeroFavourEvent>(events.got[0]);
    ASSERT_TRUE(click && click->heroData);
    EXPECT_EQ(click->heroData->hero->dataId, "h2");
    EXPECT_EQ(heroList().flyingOutTiles(), 2u);
    // One frame short of the hand-over the detail must still be hidden, and the next single step
    // must show it. The two checks together pin the exact frame.
    step(FavourListContent::HAND_OVER_FRAMES - 1);
    EXPECT_FALSE(content().detailShown());
    step();
    EXPECT_TRUE(content().detailShown());
    EXPECT_FALSE(content().listShown());
    EXPECT_FALSE(content().tabsShown());
    EXPECT_EQ(detail().shownFavour()->hero->dataId, "h2");

    // A gift's reply raises the hero's level; back shows the list again from page 0, with the new entry.
    auto raised = favour("h2", 4, false);
    panel->refreshFavourData(raised);
    EXPECT_EQ(detail().shownFavour(), raised);
    content().onBack();
    EXPECT_TRUE(content().listShown());
    EXPECT_FALSE(content().detailShown());
    EXPECT_TRUE(content().tabsShown());
    EXPECT_EQ(heroList().stored()[1], raised);
    // The list passes through the hand-over from flying cards to paged list a second time after
    // the return.
    ASSERT_NO_FATAL_FAILURE(settle());
}

TEST_F(PanelHeroFavourTest, TheAstrolabeTabRaisesItsEventAndTheHeroTabNothing) {
    panel->showFavourList({favour("h1", 3)});
    build();
    // The recorder is not cleared between the two clicks: the hero tab must add nothing, so the
    // astrolabe's event is the single entry at the end.
    content().tabs()->cbClickTab(HeroFavourContent::TAB_HERO);
    EXPECT_TRUE(events.got.empty());
    content().tabs()->cbClickTab(HeroFavourContent::TAB_ASTROLABE);
    EXPECT_EQ(names(), std::vector<std::string>{HeroFavourModule::EVENT_PANEL_HERO_FAVOUR_ASTROLABE_TAB_CLICK});
}

TEST_F(PanelHeroFavourTest, AnEmptyListShowsNoCards) {
    panel->showFavourList({});
    build();
    // Ten frames are twice the length of a flight, so a list that was merely late would have
    // appeared by now.
    step(10);
    EXPECT_FALSE(heroList().listAttached());
    EXPECT_FALSE(heroList().list());
}

TEST_F(PanelHeroFavourTest, TheBarAndTheAttributeTiles) {
    struct Case {
        int32_t cur, max;
        double width;
    };
    // The full bar is 402 wide: 30 of 120 gives 402 x 0.25 = 100.5, and 150 of 100 is held at 402.
    // A maximum of 0 or below counts as full, which also keeps it out of the division.
    for (const Case& c : {Case{30, 120, 100.5}, Case{150, 100, 402}, Case{0, 100, 0}, Case{5, 0, 402}, Case{5, -1, 402}}) {
        SCOPED_TRACE(std::to_string(c.cur) + "/" + std::to_string(c.max));
        EXPECT_DOUBLE_EQ(HeroFavourInfo::barWidth(c.cur, c.max), c.width);
    }
    panel->showFavourList({});
    build();
    auto f = favour("h1", 2);
    // Eight attributes go in and six tiles come out: 18 has no tile in spite of its 0.2, and 21
    // drops out because its value is 0.
    for (auto [id, v] : std::initializer_list<std::pair<int32_t, double>>{{3, 10}, {4, 5}, {2, 100}, {19, 0.15}, {20, 0.5},
                                                                          {17, 0.1}, {18, 0.2}, {21, 0}})
        f->hero->attributes[id] = v;
    f->favourCurNum = 150;
    f->favourMaxNum = 100;
    detail().initFavourInfo(f);
    EXPECT_EQ(detail().tiles(), (std::vector<int32_t>{3, 4, 2, 19, 20, 17})) << "six tiles: dodge and the zero go";
    EXPECT_DOUBLE_EQ(detail().barShownWidth(), 402);
    // Another hero shows only its own tiles; one not owned has none.
    detail().initFavourInfo(favour("h2", 1, false));
    EXPECT_TRUE(detail().tiles().empty());
}

TEST_F(PanelHeroFavourTest, GiftPagesHoldEightCellsWithArrowsOnlyWhereAPageLies) {
    panel->showFavourList({});
    build();
    struct Case {
        size_t gifts;
        int32_t page;
        size_t cells;
        bool left, right;
    };
    // A page holds eight, so the ninth gift opens page 1 with one cell, and seventeen make three
    // pages whose middle one has both arrows. No gifts at all still leave page 0, without cells or
    // arrows.
    for (const Case& c : {Case{8, 0, 8, false, false}, Case{9, 0, 8, false, true}, Case{9, 1, 1, true, false},
                          Case{17, 1, 8, true, true}, Case{0, 0, 0, false, false}}) {
        SCOPED_TRACE(std::to_string(c.gifts) + " gifts, page " + std::to_string(c.page));
        std::vector<RewardUiDataPtr> gifts;
        for (size_t i = 0; i < c.gifts; ++i) gifts.push_back(gift("g" + std::to_string(i), 1));
        panel->initGiftList(gifts);
        // A new gift list starts on page 0 again, even when the case before it ended on page 1.
        EXPECT_EQ(detail().page(), 0);
        detail().showPage(c.page);
        EXPECT_EQ(detail().page(), c.page);
        EXPECT_EQ(detail().cells().size(), c.cells);
        EXPECT_EQ(detail().leftArrowShown(), c.left);
        EXPECT_EQ(detail().rightArrowShown(), c.right);
    }
}

TEST_F(PanelHeroFavourTest, AGiftCellSendsWhileOwnedAndItsReleaseAlwaysEndsTheHold) {
    panel->showFavourList({favour("h1", 3)});
    build();
    // The detail's hero is set before the gifts, since the press event below has to name h1 as the
    // one who receives them.
    detail().initFavourInfo(favour("h1", 3));
    auto owned = gift("g1", 1), none = gift("g2", 0);
    panel->initGiftList({owned, none});
    ASSERT_EQ(detail().cells().size(), 2u);
    // The reference is kept across refreshGiftData further down, so a refresh has to update the
    // cell in place; a rebuilt page would leave this reference behind.
    auto& cell = *detail().cells()[0];
    ASSERT_TRUE(cell.card());
    cell.card()->cbMouseDown(owned);
    ASSERT_EQ(names(), std::vector<std::string>{HeroFavourModule::EVENT_PANEL_HERO_FAVOUR_ITEM_GIFT_MOUSE_DOWN_CLICK});
    auto down = std::dynamic_pointer_cast<HeroFavourEvent>(events.got[0]);
    ASSERT_TRUE(down);
    EXPECT_EQ(down->heroData->hero->dataId, "h1");
    EXPECT_EQ(down->giftData, owned);

    // The reply takes the last one while the cell is held: it goes dark, and the release still ends the hold.
    owned->curAmount = 0;
    panel->refreshGiftData(owned);
    EXPECT_TRUE(cell.cover() && cell.cover()->visible());
    cell.card()->cbMouseUp(owned, amf::Value());
    EXPECT_EQ(names().back(), HeroFavourModule::EVENT_PANEL_HERO_FAVOUR_ITEM_GIFT_MOUSE_UP_CLICK);

    // A press on an empty cell starts nothing.
    events.got.clear();
    detail().cells()[1]->card()->cbMouseDown(none);
    EXPECT_TRUE(events.got.empty());
}

namespace {
// Walks the tree depth first and gathers each text that isn't empty with its bounds in the units
// of space. A text field is tested before the container case and ends its branch, so nothing
// inside a field is visited.
void collectTextBoxes(const gpu::DisplayObject& o, const gpu::DisplayObject& space,
                      std::vector<std::pair<std::string, gpu::Rectangle>>& out) {
    if (auto* t = dynamic_cast<const UITextField*>(&o)) {
        if (t->text() && !t->text()->empty()) out.emplace_back(*t->text(), t->getBounds(&space));
        return;
    }
    if (auto* c = dynamic_cast<const gpu::DisplayObjectContainer*>(&o))
        for (const auto& child : c->children())
            if (child) collectTextBoxes(*child, space, out);
}
}  // namespace

TEST_F(PanelHeroFavourTest, TheFavourTextStandsClearOfTheAttributeTiles) {
    panel->showFavourList({});
    build();
    auto f = favour("h1", 2);
    // Six attributes above zero, all of them ids that get a tile, so the tile block has its full
    // six entries below the text.
    for (int32_t id : {3, 4, 2, 19, 20, 17}) f->hero->attributes[id] = 10;
    f->favourDes = "一段两行长的好感说明文字，一段两行长的好感说明文字，一段两行长的好感说明文字。";
    detail().initFavourInfo(f);
    ASSERT_EQ(detail().tiles().size(), 6u);
    std::vector<std::pair<std::string, gpu::Rectangle>> boxes;
    const auto& texts = *detail().dynamicLayer()->textLayer();
    collectTextBoxes(texts, texts, boxes);
    const auto des = std::find_if(boxes.begin(), boxes.end(), [&](const auto& b) { return b.first == f->favourDes; });
    ASSERT_NE(des, boxes.end());
    // The tiles' labels are taken from the detail sheet's cells for the same hero. The loop uses
    // them to pick the tile captions out of all the texts on the layer and skips the values and
    // the level.
    std::set<std::string> labels;
    for (const auto& cell : HeroDetailContent::cellsOf(*f->hero)) labels.insert(cell.name);
    // Headless texts have no measured size: the text's two lines at size 20 take about 48 from its top.
    constexpr double TWO_LINES = 48;
    size_t tileTexts = 0;
    for (const auto& [text, box] : boxes) {
        if (!labels.count(text)) continue;
        ++tileTexts;
        EXPECT_LE(des->second.y + TWO_LINES, box.y) << "the favour text runs over the tile label " << text;
    }
    // Without this count the loop would also pass if no label had been found at all.
    EXPECT_EQ(tileTexts, 6u);
}

// The cells' counts are drawn in the detail's own layers, and so on the screen with it.
TEST_F(PanelHeroFavourTest, GiftCellsDrawTheirCountsWithTheDetail) {
    panel->showFavourList({favour("h1", 3)});
    build();
    // One gift is owned seven times and one not at all, so both the plain count and the 0 have to
    // turn up among the texts of the detail's own text layer.
    panel->initGiftList({gift("g1", 7), gift("g2", 0)});
    ASSERT_EQ(detail().cells().size(), 2u);
    const auto texts = shownTexts(*detail().textLayer());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "7"), texts.end()) << "the owned count";
    EXPECT_NE(std::find(texts.begin(), texts.end(), "0"), texts.end()) << "the red 0 of a gift none of is owned";
}
