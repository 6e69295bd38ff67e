// The drawn world-map screen, headless: its ready event after the textures, the grid's cells and taps, the
// boss lists' rows and empty texts, the claim refresh, the damage popup's slide and pixels of each view.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>

#include "app/base/UiConstant.h"
#include "app/main/BaseModule.h"
#include "app/text/StringTableManager.h"
#include "app/ui/GpuMain.h"
#include "app/ui/UIMain.h"
#include "core/base/Utility.h"
#include "core/data/DesignInstance.h"
#include "display/DisplayFixture.h"
#include "display/MotionXml.h"
#include "display/anim/MultiLayerMc.h"
#include "display/anim/UIXmlInfoManager.h"
#include "display/text/UITextField.h"
#include "features/worldmap/ForestContainer.h"
#include "features/worldmap/ForestModule.h"
#include "features/worldmap/ui/ForestBossViews.h"
#include "features/worldmap/ui/ForestEntrance.h"
#include "features/worldmap/ui/ForestMapItem.h"
#include "features/worldmap/ui/ForestMaskMultiLayer.h"
#include "features/worldmap/ui/ForestSearch.h"
#include "features/worldmap/ui/PanelForest.h"
#include "platform/gpu/Stage.h"
#include "platform/gpu/TouchProcessor.h"
#include "platform/image/ImageDecoder.h"
#include "screens/top/PanelTop.h"
#include "screens/top/TopContent.h"
#include "support/BuiltTopBar.h"
#include "support/HeadlessGl.h"
#include "support/LogCapture.h"
#include "support/MessageRecorder.h"
#include "support/Pixels.h"
#include "support/ScopedInstall.h"
#include "support/ShownTexts.h"
#include "support/TestMovies.h"
#include "support/TouchGestures.h"
#include "widgets/buttons/UISimpleButton.h"
#include "widgets/buttons/UIWidgetKit.h"
#include "widgets/cards/ShareSmallUICard.h"
#include "widgets/counters/UIPctLine.h"
#include "widgets/counters/UIPropNum.h"
#include "widgets/counters/UITipsTime.h"
#include "widgets/scroll/ListPanel.h"
#include "widgets/scroll/ScrollPanel.h"

using namespace vt;
using namespace vt::test;

namespace {

size_t countOf(const MessageRecorder& r, const std::string& id) {
    size_t n = 0;
    for (const auto& m : r.got) n += m && m->getId() == id;
    return n;
}

// The result is null when no message has the id; a dynamic_pointer_cast of it is null as well, so
// a test checks the pointer or the count before it reads the event.
MessagePtr lastOf(const MessageRecorder& r, const std::string& id) {
    for (auto it = r.got.rbegin(); it != r.got.rend(); ++it)
        if (*it && (*it)->getId() == id) return *it;
    return nullptr;
}

// The grid test repeats the first three bytes of these as the Rgb it expects on the screen (0x10,
// 0x30, 0x10 for a locked cell), so the picture colours and that test change together.
constexpr uint32_t LOCK = 0x103010FF, OPEN = 0x30E030FF, EMPTY = 0x404040FF;  // RRGGBBAA

// Holds a whole world-map screen without a display: the atlases are written to the test's own
// folders, the shared textures loaded, and the panel fetched from UIMain by its id. A recorder
// listens to each event the panel lists, so the tests make calls on the panel and read its answers
// from the recorder.
class PanelForestTest : public DisplayFixture {
protected:
    void SetUp() override {
        DisplayFixture::SetUp();
        // The shared atlas below is written under this same base, and the loader has to look
        // there; TearDown puts the plain base back for the tests that follow.
        UiConstant::UI_URL_BASE = "ui_assets/zh-CN";
        // The static singletons are emptied before the widget kit and the screen are installed; a
        // reset after the installs could throw away what they registered.
        BaseModule::resetForTests();
        UIMain::resetForTests();
        UIWidgetKit::install();
        installForestScreen();
        // The positions the tests compute rest on this size: cellOrigin is called with a view
        // height of 720, and the 960-high map stands out by 120 above and below.
        UIMain::instance()->setSize(1280, 720);
        // A region is a name, a width, a height and optionally a colour; the colour 0 of Dummy is
        // fully transparent.
        std::vector<Region> common = {{"Dummy", 4, 4, 0}, {"lv_icon", 8, 8}};
        // The boss box's plates: the quality plate of quality 3 (its cap and middle), its ornaments, the level plate.
        for (const char* g : {"hero_quality_bg_4_grid9_01", "hero_quality_bg_4_grid9_02", "hero_quality_left_texture",
                              "hero_quality_right_texture", "hero_lv_bg_grid9_01", "hero_lv_bg_grid9_02", "hero_lv_bg_grid9_03"})
            common.push_back({g, 4, 4});
        for (const char* g : {"button_common_grid9_0", "button_highlight_grid9_0", "button_disabled_grid9_0"})
            for (int i = 1; i <= 3; ++i) common.push_back({g + std::to_string(i), 4, 4});
        putAtlas("ui_assets/zh-CN/commonRes", "common.png", common);
        // Square stand-ins of the cell pictures: their colours tell the states apart.
        putAtlas(ForestContent::FOLDER, "forest.png",
                 {{"forest_search_empty_item_bg", 180, 92, EMPTY}, {"forest_search_item_bg", 180, 92, LOCK},
                  {"forest_search_cur_item_bg", 180, 92, OPEN}, {"forest_search_portal", 8, 8, 0x8060FFFF},
                  {"forest_boss_row_bg", 8, 8, 0x808080FF}, {"blue_arrow_grid9_0", 8, 8, 0x202060FF},
                  {"damage_line", 8, 8, 0xFF8000FF}, {"white_grid9", 8, 8}, {"forest_boss_head_frame", 8, 8, 0xD02828FF},
                  {"forest_boss_box_bg", 8, 8, 0x200808FF}, {"boss_btn_no", 201, 220, 0}, {"boss_bonus_btn_no", 201, 220, 0},
                  {"forest_action_point_icon", 24, 24, 0}});
        bool loaded = false;
        // Loading is spread over frames and reports through the callback, so the loop steps until
        // the flag is set, 20 frames at the most.
        UICommonTextureManager::instance().loadTextures(Fn<void()>([&] { loaded = true; }));
        for (int i = 0; i < 20 && !loaded; ++i) step();
        panel = std::dynamic_pointer_cast<PanelForest>(UIMain::instance()->getPanel(IPanelForest::ID));
        ASSERT_TRUE(panel);
        for (const auto& e : panel->eventList()) panel->addCallback(e, &events);
    }
    void TearDown() override {
        panel.reset();
        // One of the tests puts page groups into the shared container; dropping the instance keeps
        // them out of the next test.
        DesignInstance<ForestContainer>::resetForTests();
        UIMain::resetForTests();
        BaseModule::resetForTests();
        GpuMain::resetForTests();
        WidgetKit::install(nullptr);
        UiConstant::UI_URL_BASE = "ui_assets/";
        DisplayFixture::TearDown();
    }
    // Takes the screen to its ready state: names fm_01 as the first page, starts the texture
    // loading and steps up to 20 frames until the ready event is recorded. Exactly one such event
    // is asserted, not at least one. A failed ASSERT here leaves only this helper, and the calling
    // test goes on.
    void load() {
        panel->initRes({"fm_01"});
        panel->loadForestTextures();
        for (int i = 0; i < 20 && countOf(events, IPanelForest::EVENT_TEXTURE_LOAD_COMPLETE) == 0; ++i) step();
        ASSERT_EQ(countOf(events, IPanelForest::EVENT_TEXTURE_LOAD_COMPLETE), 1u);
    }
    ForestContent& content() { return *panel->forestContent(); }
    std::shared_ptr<PanelForest> panel;
    std::shared_ptr<PanelTop> topBar;
    MessageRecorder events;
};

// The earned flag travels in isSpecial, which decides whether the boss row's card for this reward
// is enabled.
RewardUiDataPtr reward(bool earned) {
    auto r = std::make_shared<RewardUiData>();
    r->type = 3;
    r->isSpecial = earned;
    return r;
}

// The area's id is the art name with "F_" in front, so an event's forestId tells which area was
// entered: art fd_02 gives F_fd_02.
ForestEntranceUiDataPtr area(const std::string& res, const std::string& name, bool open, int32_t level = 0) {
    auto a = std::make_shared<ForestEntranceUiData>();
    a->forestId = "F_" + res;
    a->forestRes = res;
    a->name = name;
    a->isOpen = open;
    a->levelLimit = level;
    return a;
}

ForestMapUiDataPtr page(const std::string& res, const std::string& areaRes, bool open = true) {
    auto p = std::make_shared<ForestMapUiData>();
    p->mapRes = res;
    p->entranceAry = {area(areaRes, "", open)};
    return p;
}

// 1234 of 5000 is a share of 0.2468, which the tests expect as the text 24.7% and, on a 244 wide
// bar, as a fill of about 60.2.
ForestBossUiDataPtr bossRow(const std::string& id) {
    auto b = std::make_shared<ForestBossUiData>();
    b->id = id;
    b->curHp = 1234;
    b->maxHp = 5000;
    return b;
}

// A page's art as the page reads it: its atlas (a square shade and a small title picture per area, the plates,
// the level digits and word, and "Dummy" unless left out), its mask movie (shades from the bottom in area-file
// order, then the titles, one still frame each) and its area file. Area i's shade stands at (100 + 600 i, 300)
// on the map and its title anchor at (300 + 600 i, 500).
constexpr uint32_t SHADE = 0x2020A0FF, TITLE = 0xF0F000FF, PLATE_OPEN = 0x30C030FF, PLATE_LOCK = 0x808080FF;

// Builds a movie layer of one frame: a single keyframe at index 0 with no shift of its own, so the
// layer simply stands at the Source position. Because the duration is 1, the mask movie soon
// reports that it has finished, a state the area tests check for. Coordinates are cut to whole
// numbers.
std::string stillMotion(const std::string& symbol, double x, double y) {
    const std::string at = "x=\"" + std::to_string(int(x)) + "\" y=\"" + std::to_string(int(y)) + "\"";
    return "<Motion duration=\"1\" xmlns=\"fl.motion.*\" xmlns:geom=\"flash.geom.*\"><source><Source frameRate=\"30\" " + at +
           " scaleX=\"1\" scaleY=\"1\" rotation=\"0\" symbolName=\"anim/" + symbol +
           "\"><dimensions><geom:Rectangle left=\"0\" top=\"0\" width=\"0\" height=\"0\"/></dimensions>"
           "<transformationPoint><geom:Point x=\"0\" y=\"0\"/></transformationPoint></Source></source>"
           "<Keyframe index=\"0\" x=\"0\" y=\"0\"/></Motion>";
}

}  // namespace

// Adds page art to the screen's set-up: a test fills the art folder first, and load() and
// showPage() then read it.
class ForestPageArtTest : public PanelForestTest {
protected:
    void putPageArt(const std::string& res, const std::vector<std::string>& areas, bool dummy = true) {
        const std::string folder = "art_assets/forest/" + res;
        std::vector<Region> regions = {{"entery_open_btn_bg", 166, 72, PLATE_OPEN}, {"entery_lock_btn_bg", 166, 72, PLATE_LOCK},
                                       {"open_lv_txt_zh-CN", 40, 20}};
        for (char d = '0'; d <= '9'; ++d) regions.push_back({std::string("open_lv_num_") + d, 12, 20});
        if (dummy) regions.push_back({"Dummy", 4, 4, 0});
        // The order here is that of the layers from the ground up: the shades in area order, then
        // the titles, so that no shade covers a title. The area file written at the end lists the
        // areas in the same order, which the page needs to match shades and titles to areas.
        std::vector<std::string> bottomUp;
        for (const auto& a : areas) {
            regions.push_back({a + "_mask", 100, 100, SHADE});
            regions.push_back({a + "_title", 20, 20, TITLE});
            bottomUp.push_back(a + "_mask");
        }
        for (const auto& a : areas) bottomUp.push_back(a + "_title");
        putAtlas(folder, res + ".png", regions);
        std::string config = "<Document>\n";
        // config.xml names the top layer first, so the list is walked backwards; with i unsigned,
        // testing before the decrement ends the loop after index 0. For two areas the file reads
        // fd_02_title, fd_01_title, fd_02_mask, fd_01_mask.
        for (size_t i = bottomUp.size(); i-- > 0;) {
            // Both halves of the list have n entries, so the remainder is the area and the half
            // tells shade from title: with two areas, i = 3 is area 1's title at x = 300 + 600 =
            // 900, y = 500.
            const size_t n = areas.size(), area = i % n;
            const bool title = i >= n;
            config += "  <Layer name=\"" + bottomUp[i] + "\"/>\n";
            roots.putInstall(folder + "/mask/" + bottomUp[i] + ".xml",
                             stillMotion(bottomUp[i], (title ? 300 : 100) + 600.0 * double(area), title ? 500 : 300));
        }
        roots.putInstall(folder + "/mask/config.xml", config + "</Document>\n");
        std::string list = "# the areas, bottom layer first\n";
        // The names end in CR LF while the comment line ends in LF alone: the reader has to drop
        // the carriage return, or no name would match a layer.
        for (const auto& a : areas) list += a + "\r\n";
        roots.putInstall(folder + "/entrance.txt", list);
    }
    // The page shown once its atlas and its movie had their frames.
    ForestMapItem& showPage(const ForestMapUiDataPtr& p) {
        panel->showSubPanel(IPanelForest::FOREST_PANEL_ENTRANCE);
        panel->showForestMap({p});
        step(20);
        auto* shown = content().entrance()->currentPage();
        EXPECT_TRUE(shown);
        return *shown;
    }
    // One open and one locked area; the lock level 12 has two digits, which gives the level line
    // an overlap to check.
    static ForestMapUiDataPtr twoAreas() {
        auto p = std::make_shared<ForestMapUiData>();
        p->mapRes = "fm_01";
        p->entranceAry = {area("fd_01", "森林", true), area("fd_02", "沼泽", false, 12)};
        return p;
    }
};

// The pixel points follow from the art. Area 1's shade covers map x 700 to 800 and y 300 to 400,
// so its middle (750, 350) is (750, 230) on the screen. A plate is 166 x 72 about its anchor (300,
// 500), raised by 12: its corner stands at 300 - 83 = 217 and 500 - 36 - 12 - 120 = 332, and the
// point (222, 336) is just inside.
TEST_F(ForestPageArtTest, ALockedAreaIsShadedAndEveryAreaGetsItsPlateNameAndLockedLevelLine) {
    auto engine = headlessEngine(1280, 720);
    putPageArt("fm_01", {"fd_01", "fd_02"});
    load();
    engine->stage().addChild(panel);
    auto& page = showPage(twoAreas());
    ASSERT_TRUE(page.mask());
    const auto& mask = *page.mask();
    ASSERT_TRUE(mask.finished()) << "the one-frame movie has ended";
    EXPECT_EQ(mask.y(), -120) << "the 960-high map band is centred on the 720-high view";
    engine->renderer().renderStage(engine->stage());
    auto frame = engine->renderer().readBackBuffer();
    // Map points are 120 higher on the screen.
    EXPECT_TRUE(near(at(frame, 750, 230), Rgb{0x20, 0x20, 0xA0})) << "the locked area is shaded";
    EXPECT_FALSE(near(at(frame, 150, 230), Rgb{0x20, 0x20, 0xA0}, 30)) << "the open area is not";
    EXPECT_TRUE(near(at(frame, 222, 336), Rgb{0x30, 0xC0, 0x30})) << "the open plate, centred on its anchor, raised by 12";
    EXPECT_TRUE(near(at(frame, 822, 336), Rgb{0x80, 0x80, 0x80})) << "the locked plate";
    // The 20 x 20 title picture would stand at (300, 380) on the screen; (305, 385) is inside it,
    // so a yellow pixel here would mean it still lies on the plate.
    EXPECT_FALSE(near(at(frame, 305, 385), Rgb{0xF0, 0xF0, 0x00}, 30)) << "the title's own picture made way for the plate";
    // The level line: "1" and "2" overlapping by 5, the word 5 before their end, centred under the anchor (900).
    const auto& line = mask.levelLines().at("fd_02");
    // Digits are 12 wide: "12" takes 12 + 12 - 5 = 19, the 40 wide word starts 5 earlier at 14,
    // and the line is 14 + 40 = 54 wide, half of which is the 27 taken off the anchor's x.
    EXPECT_EQ(line->x(), 900 - 27);
    EXPECT_EQ(line->y(), 502);
    EXPECT_EQ(line->width(), 54);
    // The line starts at x 873 and y 502 - 120 = 382: 876 falls into the first digit, and 910 into
    // the word, which begins at 887.
    const Rgb digit = at(frame, 876, 390);
    EXPECT_TRUE(digit.r > 180 && digit.b < 80) << "the digits are tinted red: " << digit.r << "," << digit.g << "," << digit.b;
    EXPECT_TRUE(near(at(frame, 910, 390), Rgb{0xFF, 0xFF, 0xFF})) << "the word keeps its own colour";
    EXPECT_FALSE(mask.levelLines().count("fd_01")) << "an open area has no level line";
    ASSERT_EQ(mask.names().size(), 2u);
    EXPECT_EQ(*mask.names().at("fd_01")->text(), "森林");
    EXPECT_EQ(mask.names().at("fd_02")->y(), 500 + 8 - 36);
    EXPECT_EQ(mask.texts()->parent(), page.mask().get());
    EXPECT_EQ(page.mask()->getChildIndex(mask.texts().get()), page.mask()->numChildren() - 1) << "the texts lie on top";
    // The page and the screen's loading hold the art folder until the screen is cleared.
    EXPECT_TRUE(TextureManager::instance().isLoaded("art_assets/forest/fm_01"));
    // Two holders keep the folder: the page on show and the screen's loading. Clearing the
    // entrance gives up the first only, so the order of these two calls is what makes both holds
    // visible.
    content().entrance()->clearPanel();
    EXPECT_TRUE(TextureManager::instance().isLoaded("art_assets/forest/fm_01")) << "the loading still holds it";
    panel->clearPanel();
    EXPECT_FALSE(TextureManager::instance().isLoaded("art_assets/forest/fm_01"));
    panel->removeFromParent();
}

// Shades and titles are matched to areas only when the area file agrees with the movie's layers.
// Otherwise the page falls back as a whole: no shade, title or name is tied to an area, and the
// layers stay visible as the movie has them.
TEST_F(ForestPageArtTest, WithoutAMatchingAreaFileTheMoviePlaysAsDrawnWithoutPlates) {
    struct Case {
        const char* what;
        std::optional<std::string> areaFile;  // none: no file
        const char* log;
    } cases[] = {
        {"no area file", std::nullopt, "没有找到地图资源为 fm_01 的入口配置文件：entrance.txt"},
        {"an area file without lines", "# nothing here\n\n", "入口配置文件没有数据"},
        {"areas listed out of layer order", "fd_02\nfd_01\n", nullptr},
    };
    auto stage = gpu::Stage::create(1280, 720);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A capture per pass, so a message logged by one case cannot satisfy the next.
        test::LogCapture log;
        // The complete art is written anew for each case, then its area file is replaced or
        // removed; the rest of the folder is the same in all three.
        putPageArt("fm_01", {"fd_01", "fd_02"});
        if (c.areaFile) roots.putInstall("art_assets/forest/fm_01/entrance.txt", *c.areaFile);
        else std::filesystem::remove(roots.install + "/art_assets/forest/fm_01/entrance.txt");
        // The ready event comes once per panel, so load() runs only in the first pass; later
        // passes show the page again on the loaded screen.
        if (countOf(events, IPanelForest::EVENT_TEXTURE_LOAD_COMPLETE) == 0) {
            load();
            stage->addChild(panel);
        }
        auto& page = showPage(twoAreas());
        ASSERT_TRUE(page.mask());
        EXPECT_TRUE(page.mask()->finished());
        EXPECT_TRUE(page.mask()->masks().empty());
        EXPECT_TRUE(page.mask()->titles().empty());
        EXPECT_TRUE(page.mask()->names().empty());
        EXPECT_EQ(page.mask()->layers().size(), 4u) << "every layer still plays";
        for (const auto& layer : page.mask()->layers()) EXPECT_TRUE(layer->aniContent()->visible());
        // A null log marks the case that has no message to look for: listing fd_02 before fd_01 is
        // checked by its effect alone.
        if (c.log) {
            EXPECT_TRUE(log.has(c.log));
        }
        content().entrance()->clearPanel();
    }
    panel->removeFromParent();
}

// Each row holds the art folder on its own account, and the folder is unloaded with the last hold.
// Giving a row its own page again must leave it with exactly one hold: none would unload the art
// at once, two would keep it loaded after the final dispose.
TEST_F(ForestPageArtTest, TwoPagesOfOneArtReleaseTheirFolderOnlyWithTheLastOfThem) {
    // Another page than the first, which the screen's loading holds as well.
    putPageArt("fm_02", {"fd_01"});
    load();
    const std::string folder = "art_assets/forest/fm_02";
    std::shared_ptr<ForestMapItem> rows[2];
    for (auto& row : rows) {
        row = std::make_shared<ForestMapItem>();
        row->setContent(&content());
        row->initData(page("fm_02", "fd_01"));
    }
    step(5);
    for (auto& row : rows) ASSERT_TRUE(row->mask()) << "each row made its movie";
    rows[0]->dispose();
    EXPECT_TRUE(TextureManager::instance().isLoaded(folder)) << "the other row still draws from it";
    rows[1]->initData(page("fm_02", "fd_01"));
    EXPECT_TRUE(TextureManager::instance().isLoaded(folder)) << "a row taking the same page again keeps it";
    rows[1]->dispose();
    EXPECT_FALSE(TextureManager::instance().isLoaded(folder));
}

// The band that receives the page's taps is made from the atlas picture Dummy, so without that
// picture there is no band. The outlines come from text files and do not depend on it.
TEST_F(ForestPageArtTest, AnAtlasWithoutDummyGivesThePageNoTapBand) {
    putPageArt("fm_01", {"fd_01"}, false);
    roots.putInstall("art_assets/forest/fm_01/fd_01.txt", "0,0\n1280,0\n1280,960\n0,960\n");
    load();
    auto& shown = showPage(page("fm_01", "fd_01"));
    EXPECT_TRUE(shown.mask());
    EXPECT_FALSE(shown.band());
    EXPECT_TRUE(shown.polygons().count("fd_01")) << "the outline is read all the same";
}

TEST_F(PanelForestTest, TheScreenSaysItIsReadyOnceItsTexturesAreLoadedEvenWithoutThePagePicture) {
    putAtlas("art_assets/forest/fm_01", "fm_01.png", {{"Dummy", 4, 4, 0}});
    load();
    EXPECT_TRUE(TextureManager::instance().isLoaded("art_assets/forest/fm_01")) << "the first page's art comes first";
    // These extra frames give a second ready event the chance to arrive; without them the count of
    // one would only repeat load()'s own check.
    step(5);
    EXPECT_EQ(countOf(events, IPanelForest::EVENT_TEXTURE_LOAD_COMPLETE), 1u) << "once per panel";
    ASSERT_TRUE(content().damagePopup());
}

// The screen's sheet, the first page's sheet and its picture are decoded on other threads while the spinner
// fades in (decoded one after the other in the loading frames, they were most of the opening); the loads that
// follow take those pixels.
TEST_F(PanelForestTest, TheSheetsAndTheFirstPictureAreDecodedWhileTheSpinnerFadesInAndTheLoadsTakeThem) {
    putAtlas("art_assets/forest/fm_01", "fm_01.png", {{"Dummy", 4, 4, 0}});
    const auto png = image::ImageDecoder::encodePng(image::Bitmap(40, 30, 0x336699FF));
    roots.putInstall("art_assets/forest/fm_01.png", std::string(png.begin(), png.end()));
    auto first = std::make_shared<ForestGroupData>(), second = std::make_shared<ForestGroupData>();
    first->resId = "fm_01";
    second->resId = "fm_02";
    // The null entry stands in front of the first page and has to be passed over when the page to
    // decode is looked up.
    ForestContainer::instance()->groups = {nullptr, first, second};
    auto& loader = image::ImageLoader::shared();
    // The image loader is shared by the whole process, so pictures left by earlier tests would be
    // counted below.
    loader.clear();
    ForestModule::instance()->showPanel([] {});  // the spinner's caller left out: this screen loads below
    EXPECT_EQ(loader.decodedAhead(), 3u) << "the two sheets and the first page's picture, nothing of the second page";
    load();
    step(5);
    EXPECT_EQ(loader.decodedAhead(), 0u) << "the loads took the decoded pixels";
}

TEST_F(PanelForestTest, OnlyAnOpenCellRaisesTheExploreEventAndExploredCellsLoseTheirSigns) {
    load();
    panel->showSubPanel(IPanelForest::FOREST_PANEL_SEARCH);
    panel->setMap(20, 20);
    auto& grid = *content().search();
    EXPECT_EQ(grid.columns(), 20);
    panel->setSearchItemState(0, 0, IPanelForest::FOREST_SEARCH_ITEM_HAVE_EXPLORED, false);
    panel->setSearchItemState(1, 0, IPanelForest::FOREST_SEARCH_ITEM_OPEN, false);
    panel->setSearchItemEvent(1, 0, 3, nullptr);
    // The first number is the treasures left: 2 hold the portal at half alpha, and at 0 it becomes
    // fully visible.
    panel->showEventAmount(2, 0, 0);
    EXPECT_EQ(grid.portalAlpha(1, 0), 0.5) << "the portal is dim while treasures are left";
    panel->showEventAmount(0, 0, 0);
    EXPECT_EQ(grid.portalAlpha(1, 0), 1);
    panel->setSearchItemState(99, 0, 1, false);  // a cell the grid does not hold: only logged
    const auto centre = [](int32_t x, int32_t y) {
        auto o = ForestSearch::cellOrigin(x, y, 720);
        return std::make_pair(o.first + 90, o.second);
    };
    // The three taps hit an explored, a locked and an open cell in that order. One event in total,
    // naming (1, 0), shows that the first two raised nothing.
    for (const auto& [x, y] : {std::make_pair(0, 0), std::make_pair(2, 2), std::make_pair(1, 0)}) {
        const auto [px, py] = centre(x, y);
        grid.tapAt(px, py);
    }
    ASSERT_EQ(countOf(events, IPanelForest::EVENT_SEARCH_ITEM), 1u);
    auto e = std::dynamic_pointer_cast<ForestSearchEvent>(lastOf(events, IPanelForest::EVENT_SEARCH_ITEM));
    EXPECT_EQ(std::make_pair(e->xIndex, e->yIndex), std::make_pair(1, 0));
    panel->setSearchItemState(1, 0, IPanelForest::FOREST_SEARCH_ITEM_HAVE_EXPLORED, true);
    EXPECT_EQ(grid.eventOf(1, 0), 3) << "the portal fades out first";
    // The portal's fade runs over seven frames: three of them leave 1 - 3/7 = 4/7, and the event
    // is removed from the cell only when the other four have been played.
    step(3);
    EXPECT_NEAR(grid.portalAlpha(1, 0), 4.0 / 7, 1e-9);
    step(4);
    EXPECT_EQ(grid.eventOf(1, 0), 0) << "the played change takes the portal away";
}

TEST_F(PanelForestTest, ACellOpenedWithItsChangePlayedFadesInOverSevenFrames) {
    load();
    panel->showSubPanel(IPanelForest::FOREST_PANEL_SEARCH);
    panel->setMap(3, 3);
    auto& grid = *content().search();
    panel->setSearchItemState(2, 1, IPanelForest::FOREST_SEARCH_ITEM_OPEN, false);
    EXPECT_EQ(grid.cellAlpha(2, 1), 1) << "without the change played the cell shows at once";
    panel->setSearchItemState(1, 1, IPanelForest::FOREST_SEARCH_ITEM_OPEN, true);
    // Before its first frame the cell is already at alpha 0; were it at full alpha first, it would
    // flash before fading in. Each frame then adds a seventh.
    EXPECT_EQ(grid.cellAlpha(1, 1), 0);
    for (int f = 1; f <= 7; ++f) {
        step();
        EXPECT_NEAR(grid.cellAlpha(1, 1), f / 7.0, 1e-9) << "frame " << f;
    }
    step();
    EXPECT_EQ(grid.cellAlpha(1, 1), 1);
    panel->setSearchItemState(0, 0, IPanelForest::FOREST_SEARCH_ITEM_LOCK, true);
    EXPECT_EQ(grid.cellAlpha(0, 0), 1) << "a change to locked plays nothing";
}

TEST_F(PanelForestTest, TheGridShowsEachStateInItsOwnPicture) {
    auto engine = headlessEngine(1280, 720);
    load();
    panel->showSubPanel(IPanelForest::FOREST_PANEL_SEARCH);
    panel->setMap(3, 3);
    panel->setSearchItemState(0, 0, IPanelForest::FOREST_SEARCH_ITEM_HAVE_EXPLORED, false);
    panel->setSearchItemState(1, 0, IPanelForest::FOREST_SEARCH_ITEM_OPEN, false);
    engine->stage().addChild(panel);
    // A switched view fades in over several frames, so the picture is read only after that;
    // earlier the colours would be mixed with what lies behind.
    step(20);
    engine->renderer().renderStage(engine->stage());
    auto frame = engine->renderer().readBackBuffer();
    auto& grid = *content().search();
    // The cell's centre, 10 further down, is taken in lattice coordinates and then turned into
    // stage coordinates, since the lattice does not start at the stage's origin.
    const auto pixelOf = [&](int32_t x, int32_t y) {
        auto o = ForestSearch::cellOrigin(x, y, 720);
        auto p = grid.lattice()->panelBottomLayer()->localToGlobal({o.first + 90, o.second + 10});
        return at(frame, int(p.x), int(p.y));
    };
    EXPECT_TRUE(near(pixelOf(0, 0), Rgb{0x40, 0x40, 0x40}, 12)) << "explored: bare ground";
    EXPECT_TRUE(near(pixelOf(1, 0), Rgb{0x30, 0xE0, 0x30}, 12)) << "open";
    EXPECT_TRUE(near(pixelOf(2, 2), Rgb{0x10, 0x30, 0x10}, 12)) << "locked";
}

TEST_F(PanelForestTest, TheFirstOpenCellIsReportedWhereTheStageShowsItOnce) {
    // Records the positions at which the screen asks for the guide, so the test can count the
    // requests as well as compare the place.
    struct Link : ForestFeatureLink {
        void showForestSearchGuide(double x, double y) override { points.push_back({x, y}); }
        std::vector<gpu::Point> points;
    };
    auto link = std::make_shared<Link>();
    ScopedInstall<ForestFeatureLink> installed{link};
    auto engine = headlessEngine(1280, 720);
    load();
    // The screen neither at the stage's origin nor at scale 1, as on a larger display.
    auto holder = gpu::Sprite::create();
    // Shift and scale differ from 0 and 1 so that a position given in the panel's own coordinates
    // would not pass: a point of the screen must be reported as 100 + 1.5 x across and 40 + 1.5 y
    // down.
    holder->setX(100);
    holder->setY(40);
    holder->setScaleX(1.5);
    holder->setScaleY(1.5);
    holder->addChild(panel);
    engine->stage().addChild(holder);
    step(2);
    panel->showSubPanel(IPanelForest::FOREST_PANEL_SEARCH);
    panel->setMap(3, 3);
    // The guide points at the cell opened first in time, not at the lowest index: (2, 1) is
    // reported, and (0, 1) afterwards adds no second point.
    panel->setSearchItemState(2, 1, IPanelForest::FOREST_SEARCH_ITEM_OPEN, false);
    panel->setSearchItemState(0, 1, IPanelForest::FOREST_SEARCH_ITEM_OPEN, false);
    ASSERT_EQ(link->points.size(), 1u) << "only the first open cell";
    // The cell's origin (its diamond's left corner) in the lattice, which stands at GRID_X and wherever the grid's
    // height puts it.
    const auto o = ForestSearch::cellOrigin(2, 1, 720);
    const auto& lattice = *content().search()->lattice();
    const double cx = lattice.x() + o.first, cy = lattice.y() + o.second;
    ASSERT_EQ(lattice.x(), ForestSearch::GRID_X);
    ASSERT_GT(lattice.y(), 0);
    EXPECT_DOUBLE_EQ(link->points[0].x, 100 + 1.5 * cx);
    EXPECT_DOUBLE_EQ(link->points[0].y, 40 + 1.5 * cy);
    holder->removeChildren();
}

TEST_F(PanelForestTest, BossListsShowTheirRowsOrTheEmptyTextAndAClaimMarksOnlyItsRow) {
    load();
    panel->showSubPanel(IPanelForest::FOREST_PANEL_BOSS);
    panel->showForestBossList({});
    EXPECT_TRUE(content().bossList()->emptyShown());
    panel->showForestBossList({bossRow("b1"), bossRow("b2")});
    step(5);
    EXPECT_FALSE(content().bossList()->emptyShown());
    EXPECT_EQ(content().bossList()->countdowns().size(), 2u);
    content().bossList()->tapFight(1);
    auto fight = std::dynamic_pointer_cast<ForestBossEvent>(lastOf(events, IPanelForest::EVENT_BOSS_FIGHT_BTN));
    ASSERT_TRUE(fight);
    EXPECT_EQ(fight->bossData->id, "b2");
    content().bossList()->hide();
    EXPECT_TRUE(content().bossList()->countdowns().empty()) << "a closed list refreshes nothing";

    std::vector<ForestBossBonusUiDataPtr> rows;
    for (const char* id : {"k1", "k2"}) {
        auto r = std::make_shared<ForestBossBonusUiData>();
        r->id = id;
        rows.push_back(r);
    }
    panel->showSubPanel(IPanelForest::FOREST_PANEL_BOSS_BONUS);
    panel->showForestBossBonus(rows);
    step(5);
    // A refresh comes as a new record, matched to its row by id: the copy of k2 marks the second
    // row, while zz belongs to no row and must leave both as they are.
    auto claimed = std::make_shared<ForestBossBonusUiData>(*rows[1]);
    claimed->isRecive = true;
    panel->refreshForestBossBonusItem(claimed);
    auto stranger = std::make_shared<ForestBossBonusUiData>();
    stranger->id = "zz";
    stranger->isRecive = true;
    panel->refreshForestBossBonusItem(stranger);
    EXPECT_FALSE(content().bossBonus()->claimedShown(0));
    EXPECT_TRUE(content().bossBonus()->claimedShown(1));
    content().bossBonus()->tapClaim(1);
    EXPECT_EQ(countOf(events, IPanelForest::EVENT_BOSS_RECEIVE_BONUS_BTN), 0u) << "a claimed row has no button";
    panel->showForestBossBonus({});
    EXPECT_TRUE(content().bossBonus()->emptyShown());
    EXPECT_FALSE(content().bossBonus()->headerShown()) << "no column title over an empty list";
    EXPECT_FALSE(showsText(*panel, "点击头像查看伤害记录"));
}

// The boss list is a list of 1135 x 150 rows on one page: the three rows in the window are built first, the
// others as the list scrolls to them, and every row counts its boss's escape down on its own after the label.
TEST_F(PanelForestTest, BossRowsAreBuiltAsTheyScrollInAndEachCountsItsEscapeDown) {
    load();
    panel->showSubPanel(IPanelForest::FOREST_PANEL_BOSS);
    // A fixed server time makes the countdown texts exact: row 0 escapes 30 hours later, row 1 did
    // so five seconds ago.
    const double now = 1'000'000'000;
    Utility::setServerTime(now);
    std::vector<ForestBossUiDataPtr> rows;
    for (int i = 0; i < 5; ++i) rows.push_back(bossRow("b" + std::to_string(i)));
    rows[0]->lastTime = now + 30 * 3600 * 1000.0;
    rows[1]->lastTime = now - 5000;  // already gone
    panel->showForestBossList(rows);
    step(20);
    auto& view = *content().bossList();
    ASSERT_TRUE(view.list());
    auto& list = *view.list();
    EXPECT_EQ(list.itemWidth, 1135);
    EXPECT_EQ(list.itemHeight, 150);
    EXPECT_EQ(list.itemColumn, 1);
    EXPECT_FALSE(list.loop);
    EXPECT_EQ(list.pageAmount(), 1);
    // Only rows inside the window are built, and rows are 150 high, so five records give three
    // rows until the list moves. Code that reads builtRows() must not expect one entry per record.
    ASSERT_EQ(view.builtRows().size(), 3u) << "the rows in the window first";
    const auto first = view.builtRows()[0], gone = view.builtRows()[1];
    EXPECT_EQ(first->record(), rows[0]);
    EXPECT_EQ(*first->countdownText()->text(), "30:00:00") << "hours beyond 24 as they are, no prefix";
    EXPECT_TRUE(showsText(*panel, "离逃跑：")) << "the label stands on its own before the countdown";
    EXPECT_TRUE(first->counting());
    EXPECT_EQ(*gone->countdownText()->text(), "00:00:00");
    // The countdown follows the clock rather than the number of frames: time is moved on by a
    // second, and a single frame lets the row write its new text.
    clock->advance(1000);
    step();
    EXPECT_EQ(*first->countdownText()->text(), "29:59:59");
    EXPECT_TRUE(first->counting());
    EXPECT_EQ(*gone->countdownText()->text(), "00:00:00");
    EXPECT_FALSE(gone->counting()) << "a countdown that has reached zero stops";

    // Moved up by two rows of 150, the list now shows records 2 to 4, and the two not yet built
    // are made at once, without a frame in between.
    list.setY(-2 * 150.0);
    ASSERT_EQ(view.builtRows().size(), 5u) << "the rest as they scroll in";
    EXPECT_EQ(view.builtRows()[4]->record(), rows[4]);
    // The copied list keeps the rows alive after hide(), so that their counting flag can still be
    // read; the cast passes over entries of another kind.
    const auto keep = list.itemList();
    view.hide();
    for (const auto& row : keep)
        if (auto* b = dynamic_cast<ForestBossItem*>(row.get())) {
            EXPECT_FALSE(b->counting()) << "a closed list counts nothing";
        }
}

TEST_F(PanelForestTest, TheDamagePopupSlidesInHalfTheWayAFrameAndASwitchClosesIt) {
    // Half of the remaining way is cut to a whole number: from 0 it is 170, from 339 the exact
    // 339.5 becomes 339 again. Halving alone would therefore stay one short for good, so the slide
    // needs its own way of landing on the 340 checked below.
    EXPECT_EQ(ForestContent::slideStep(0, 340), 170);
    EXPECT_EQ(ForestContent::slideStep(339, 340), 339) << "cut to whole units";
    load();
    panel->showSubPanel(IPanelForest::FOREST_PANEL_BOSS);
    panel->showForestBossList({bossRow("b1")});
    std::vector<ForestBossDamageUiDataPtr> rows;
    for (double share : {1.25, 0.5, 0.0}) {
        auto r = std::make_shared<ForestBossDamageUiData>();
        r->nickName = "p";
        r->damagePct = share;
        rows.push_back(r);
    }
    panel->showForestDamage(bossRow("b1"), nullptr, rows);
    auto popup = content().damagePopup();
    ASSERT_TRUE(content().damageOpen());
    // The popup's texts are drawn under the content, where the screen is.
    ASSERT_FALSE(popup->percents().empty());
    bool drawn = false;
    // Climbs from the first text through its parents; reaching the content proves the text is part
    // of the tree that is drawn, which its mere existence does not.
    for (const gpu::DisplayObject* o = popup->percents()[0].get(); o; o = o->parent())
        if (o == &content()) drawn = true;
    EXPECT_TRUE(drawn) << "the damage list stands on layers nothing draws";
    // The fill is capped at its full width of 181 while the text is not: 1.25 fills the bar and
    // still reads 125.0%, and 0.5 gives 90.5.
    EXPECT_EQ(popup->fillWidths(), (std::vector<double>{181, 90.5, 0}));
    EXPECT_EQ(*popup->percents()[0]->text(), "125.0%");
    step(10);
    EXPECT_EQ(popup->x(), 340);
    panel->showSubPanel(IPanelForest::FOREST_PANEL_ENTRANCE);
    EXPECT_FALSE(content().damageOpen());
    EXPECT_FALSE(popup->scroll()) << "three rows fit";
    std::vector<ForestBossDamageUiDataPtr> many(13, rows[1]);
    // The popup is filled directly although the switch has just closed it: its list and its
    // scrolling do not depend on being on show.
    popup->showForestDamage(many);
    EXPECT_TRUE(popup->scrolls()) << "thirteen rows pass the 720 design height";
    ASSERT_TRUE(popup->scroll());
    EXPECT_EQ(popup->scroll()->getBounds(popup->scroll().get()).height, 610);
}

TEST_F(PanelForestTest, PagesTurnBySwipeStopAtTheEndsAndATapEntersTheAreaOfThePageShown) {
    // The map band starts 120 above a 720-high view: a tap at (50, 50) is the map point (50, 170).
    roots.putInstall("art_assets/forest/fm_01/fd_01.txt", "0,0\n100,0\n100,100\n0,100\n");
    // This outline covers map y 120 to 220 and the first page's 0 to 100, so the map point (50,
    // 170) lies only in fd_02: a tap still tested against the first page would enter nothing.
    roots.putInstall("art_assets/forest/fm_02/fd_02.txt", "# second page\n0,120\n100,120\n\n100,220\n0,220\n");
    // The tap band is the page atlas's "Dummy".
    putAtlas("art_assets/forest/fm_01", "fm_01.png", {{"Dummy", 4, 4, 0}});
    putAtlas("art_assets/forest/fm_02", "fm_02.png", {{"Dummy", 4, 4, 0}});
    load();
    auto stage = gpu::Stage::create(1280, 720);
    gpu::TouchProcessor touches(*stage);
    stage->addChild(panel);
    panel->showSubPanel(IPanelForest::FOREST_PANEL_ENTRANCE);
    panel->showForestMap({page("fm_01", "fd_01"), page("fm_02", "fd_02")});
    step(20);
    auto& pages = *content().entrance();
    ASSERT_TRUE(pages.currentPage());
    EXPECT_EQ(pages.currentPage()->record()->mapRes, "fm_01");
    const auto swipe = [&](double dx) {
        test::swipe(touches, *clock, 640, 300, dx);
        step(20);
    };
    // The cases build on one another: each swipe begins on the page the one before left.
    struct Case {
        double dx;
        int32_t page;
        const char* what;
    } cases[] = {{300, 0, "no page before the first"}, {-400, 1, "a swipe left shows the next page"},
                 {-400, 1, "no wrap past the last page"}, {400, 0, "a swipe right goes back"}, {-400, 1, "and on again"}};
    for (const auto& c : cases) {
        swipe(c.dx);
        EXPECT_EQ(pages.page(), c.page) << c.what;
    }
    ASSERT_TRUE(pages.currentPage());
    EXPECT_EQ(pages.currentPage()->record()->mapRes, "fm_02");
    EXPECT_EQ(pages.polygons().at("fd_02").size(), 4u) << "the comment and the blank line are dropped";
    touches.touch(0, gpu::TouchPhase::BEGAN, 50, 50);
    touches.touch(0, gpu::TouchPhase::ENDED, 50, 50);
    auto e = std::dynamic_pointer_cast<ForestEntranceEvent>(lastOf(events, IPanelForest::EVENT_SEARCH_ENTRANCE));
    ASSERT_TRUE(e) << "the tap entered nothing";
    EXPECT_EQ(e->entranceData->forestId, "F_fd_02");
    panel->removeFromParent();
}

TEST_F(PanelForestTest, ATreasureCellShowsItsPrizesIconAndLosesItWithItsEvent) {
    load();
    panel->showSubPanel(IPanelForest::FOREST_PANEL_SEARCH);
    panel->setMap(2, 2);
    auto prize = std::make_shared<RewardUiData>();
    prize->type = 3;
    prize->designAmount = 5;
    // The cases are set on the same cell one after the other, so each also checks that the card of
    // the one before is gone: a prize given with type 2 shows no card, and type 1 shows one only
    // when there is a prize.
    struct Case {
        int32_t type;
        RewardUiDataPtr prize;
        bool card;
    } cases[] = {{1, prize, true}, {1, nullptr, false}, {2, prize, false}, {1, prize, true}, {3, nullptr, false}};
    auto& grid = *content().search();
    for (const auto& c : cases) {
        panel->setSearchItemEvent(1, 1, c.type, c.prize);
        EXPECT_EQ(grid.prizeOf(1, 1) != nullptr, c.card) << "type " << c.type;
        if (c.card) {
            EXPECT_EQ(grid.prizeOf(1, 1)->uiData(), c.prize) << "the card shows the cell's own prize";
        }
    }
}

TEST_F(PanelForestTest, ABossRowLightsOnlyTheRewardsThePlayerHasEarnedAndFiveRowsScroll) {
    load();
    auto stage = gpu::Stage::create(1280, 720);
    gpu::TouchProcessor touches(*stage);
    stage->addChild(panel);
    panel->showSubPanel(IPanelForest::FOREST_PANEL_BOSS);
    std::vector<ForestBossUiDataPtr> rows;
    for (int i = 0; i < 5; ++i) rows.push_back(bossRow("b" + std::to_string(i)));
    // Two finder rewards, one for taking part and one for the top damage: the cards come out in
    // this order, so the expected lights are on, off, on, off.
    rows[0]->findeBonseAry = {reward(true), reward(false)};
    rows[0]->takePartInBonuse = reward(true);
    rows[0]->helpBonuse = reward(false);
    panel->showForestBossList(rows);
    step(20);
    auto& list = *content().bossList();
    ASSERT_TRUE(list.scroll());
    const auto& cards = list.cards();
    ASSERT_EQ(cards.size(), 4u) << "two finder cards, the participation and the top-damage card";
    std::vector<bool> lit;
    for (const auto& c : cards) lit.push_back(c->isEnabled);
    EXPECT_EQ(lit, (std::vector<bool>{true, false, true, false}));
    // The fifth row lies below the three-row window until the list is dragged up.
    const double before = list.getBossBonuseItemY(rows[4]);
    touches.touch(0, gpu::TouchPhase::BEGAN, 640, 500);
    // The finger moves 300 up in fifteen steps of 20, 16 ms apart; 300 is two rows of 150, just
    // what five rows exceed the three-row window by.
    for (int y = 480; y >= 200; y -= 20) {
        clock->advance(16);
        touches.touch(0, gpu::TouchPhase::MOVED, 640, y);
    }
    touches.touch(0, gpu::TouchPhase::ENDED, 640, 200);
    step(60);
    const double after = list.getBossBonuseItemY(rows[4]);
    EXPECT_LT(after, before) << "the list did not scroll";
    EXPECT_GE(after, ForestUIBoss::ROW_TOP + 2 * ForestUIBoss::ROW_H) << "the last row stops at the window's foot";
    panel->removeFromParent();
}

// What a boss or reward row shows: each text with its colour and stage box, and each picture by name.
struct RowShown {
    // Raw pointers into the display tree: the collection is good only until the list is rebuilt or
    // the panel goes.
    std::vector<const UITextField*> texts;
    std::map<std::string, int> pictures;
};
// Walks the tree depth first. A hidden object ends its branch, so its children count as not shown
// even if they are visible themselves. Empty texts are left out, a text field is not searched
// further, and a picture is counted by its name.
void collectRow(const gpu::DisplayObject& o, RowShown& out) {
    if (!o.visible()) return;
    if (auto* t = dynamic_cast<const UITextField*>(&o)) {
        if (t->text() && !t->text()->empty()) out.texts.push_back(t);
        return;
    }
    if (dynamic_cast<const gpu::Image*>(&o)) ++out.pictures[o.name()];
    if (auto* c = dynamic_cast<const gpu::DisplayObjectContainer*>(&o))
        for (const auto& child : c->children())
            if (child) collectRow(*child, out);
}
// The whole text must match, so a search for "37" does not find "Lv37 Gorath".
const UITextField* shownText(const RowShown& r, const std::string& text) {
    for (const auto* t : r.texts)
        if (*t->text() == text) return t;
    return nullptr;
}

TEST_F(PanelForestTest, BothRowsLeadWithTheBossCardItsNameAndLevelPictureAndTheFinderInYellow) {
    load();
    auto stage = gpu::Stage::create(1280, 720);
    stage->addChild(panel);
    auto boss = std::make_shared<HeroUiData>();
    boss->quality = 4;
    boss->smallResID = "boss_face_7";
    boss->name = "Gorath";
    boss->level = 37;
    boss->star = 5;
    auto found = bossRow("b1");
    found->boss = boss;
    found->finder = "Mira";
    auto killed = std::make_shared<ForestBossBonusUiData>();
    killed->id = "k1";
    killed->boss = boss;
    killed->finder = "Mira";
    // The reward row must not show this share; 0.25 would read 25.0%, the text searched for below.
    killed->damage = 0.25;
    for (int view : {0, 1}) {
        SCOPED_TRACE(view ? "reward row" : "boss row");
        // Filled for the boss list only; in the second pass it stays null, and the card checks at
        // the loop's end are skipped.
        std::shared_ptr<ShareSmallUICard> head;
        if (view == 0) {
            panel->showSubPanel(IPanelForest::FOREST_PANEL_BOSS);
            panel->showForestBossList({found});
            step(20);
            ASSERT_EQ(content().bossList()->heads().size(), 1u);
            head = content().bossList()->heads()[0];
        } else {
            panel->showSubPanel(IPanelForest::FOREST_PANEL_BOSS_BONUS);
            panel->showForestBossBonus({killed});
            step(20);
        }
        RowShown shown;
        collectRow(*stage, shown);
        EXPECT_EQ(shown.pictures.count("forest_boss_head"), 0u) << "the portrait is the boss's own card";
        // The column titles stand in the header band at the background's top, over the rows.
        const auto* title = shownText(shown, "点击头像查看伤害记录");
        ASSERT_TRUE(title);
        const auto tb = title->getBounds(nullptr);
        EXPECT_GE(tb.y, ForestUIBoss::BG_Y);
        EXPECT_LE(tb.y + tb.height, ForestUIBoss::ROW_TOP);
        EXPECT_EQ(shownText(shown, "发现") != nullptr, view == 0) << "the finder column's title is the boss list's only";
        EXPECT_GE(shown.pictures["lv_icon"], 1) << "the level stands after its picture";
        struct Want {
            std::string text;
            ColorSet color;
        } wants[] = {{"Gorath", ColorUtil::white()}, {"37", ColorUtil::white()}, {"发现者", ColorUtil::white()},
                     {"Mira", ColorUtil::yellow()}};
        for (const auto& w : wants) {
            const auto* t = shownText(shown, w.text);
            ASSERT_TRUE(t) << w.text << " is not shown";
            EXPECT_EQ(t->color(), w.color) << w.text;
        }
        EXPECT_EQ(shownText(shown, "Lv37 Gorath"), nullptr);
        for (const auto* t : shown.texts)
            EXPECT_EQ(t->text()->find("25.0%"), std::string::npos) << "a row shows no damage share: " << *t->text();
        const auto label = shownText(shown, "发现者")->getBounds(nullptr), name = shownText(shown, "Mira")->getBounds(nullptr);
        EXPECT_GT(name.x, label.x + label.width - 1) << "the finder's name follows its label";
        EXPECT_NEAR(name.y, label.y, 2);
        if (!head) continue;
        auto face = std::dynamic_pointer_cast<HeroUiData>(head->uiData());
        ASSERT_TRUE(face);
        EXPECT_EQ(face->quality, 4);
        EXPECT_EQ(face->smallResID, "boss_face_7");
        // The card has a record of its own with level and star at 0. The boss record must keep its
        // 37, because the row writes the level beside the card and the second pass uses the same
        // record.
        EXPECT_EQ(face->level, 0) << "the card shows the boss's quality and portrait only";
        EXPECT_EQ(face->star, 0);
        EXPECT_DOUBLE_EQ(head->scale(), 0.75);
    }
    panel->removeFromParent();
}

TEST_F(PanelForestTest, TheHpBarIsA244By15BarOfTwentySegmentsFilledToTheHpShare) {
    load();
    panel->showSubPanel(IPanelForest::FOREST_PANEL_BOSS);
    // The first case fills 244 * 0.2468 = 60.2. Hit points above the maximum are cut in both the
    // bar and the text, 6000 of 5000 being 100.0%, unlike a damage share. At 0 the fill still
    // exists, with width 0.
    struct Case {
        double cur, max, fill;
        std::string text;
    } cases[] = {{1234, 5000, 244 * 0.2468, "24.7%"}, {6000, 5000, 244, "100.0%"}, {0, 5000, 0, "0.0%"}};
    std::vector<ForestBossUiDataPtr> rows;
    for (const auto& c : cases) {
        rows.push_back(bossRow("b" + std::to_string(rows.size())));
        rows.back()->curHp = c.cur;
        rows.back()->maxHp = c.max;
    }
    panel->showForestBossList(rows);
    step(5);
    const auto& bars = content().bossList()->bars();
    ASSERT_EQ(bars.size(), 3u);
    for (size_t i = 0; i < bars.size(); ++i) {
        ASSERT_TRUE(bars[i]->fill());
        EXPECT_NEAR(bars[i]->fill()->width(), cases[i].fill, 1e-6) << cases[i].text;
        EXPECT_DOUBLE_EQ(bars[i]->fill()->height(), 15);
        EXPECT_EQ(bars[i]->dividers().size(), 21u) << "twenty segments between 21 lines";
        EXPECT_DOUBLE_EQ(bars[i]->x(), ForestUIBoss::TEXT_X);
        EXPECT_TRUE(showsText(*panel, cases[i].text)) << cases[i].text;
    }
}

// The grid's boss box as the player sees it: the boss's small card in its red head frame, the name on the plate
// of the boss's quality between its ornaments, the level on its plate after "lv_icon", the hp share on a
// 244 x 18 bar of thirty segments, and the countdown.
TEST_F(PanelForestTest, TheGridsBossBoxShowsTheBossCardPlatesAndA30SegmentHpBar) {
    load();
    auto stage = gpu::Stage::create(1280, 720);
    stage->addChild(panel);
    panel->showSubPanel(IPanelForest::FOREST_PANEL_SEARCH);
    step(20);
    auto boss = std::make_shared<HeroUiData>();
    boss->quality = 3;
    boss->smallResID = "boss_face_7";
    boss->name = "Gorath";
    boss->level = 37;
    auto row = bossRow("b1");
    row->boss = boss;
    panel->setBossData(row, false);
    auto& grid = *content().search();
    ASSERT_TRUE(grid.bossShown());
    ASSERT_TRUE(grid.bossCard());
    // The grid's card takes the boss record as it is, unlike the boss list's card, which gets one
    // with level and star cleared.
    EXPECT_EQ(grid.bossCard()->uiData(), boss) << "the boss's own small card";
    RowShown shown;
    collectRow(*panel, shown);
    for (const char* p : {"forest_boss_head_frame", "hero_quality_bg_4_grid9_01", "hero_quality_bg_4_grid9_02",
                          "hero_quality_left_texture", "hero_quality_right_texture", "lv_icon"})
        EXPECT_GE(shown.pictures[p], 1) << p;
    for (const char* t : {"首领", "Gorath", "37", "24.7%"}) EXPECT_TRUE(shownText(shown, t)) << t;
    EXPECT_FALSE(shownText(shown, "Lv37 Gorath")) << "the level stands on its own plate";
    const auto& bar = grid.bossHpBar();
    ASSERT_TRUE(bar && bar->fill());
    EXPECT_NEAR(bar->fill()->width(), 244 * 0.2468, 1e-6);
    EXPECT_DOUBLE_EQ(bar->fill()->height(), 18);
    EXPECT_EQ(bar->dividers().size(), 31u) << "thirty segments between 31 lines";
    // A null record empties the box, and the hp bar is given up with it, so the bar has to be
    // asked for again after such a call.
    panel->setBossData(nullptr, false);
    EXPECT_FALSE(grid.bossShown());
    EXPECT_FALSE(grid.bossHpBar());
    panel->removeFromParent();
}

// Cards stand 110 apart around x = 680: the first of n is at 680 - 55 * (n - 1), so two start at
// 625 and the second is at 735. The count is capped at three for this, which gives five cards the
// same start as three, 570.
TEST(ForestBossBonusTest, RewardCardsAreCentredForAtMostThree) {
    struct Case {
        size_t count, k;
        double x;
    } cases[] = {{1, 0, 680}, {2, 1, 735}, {3, 0, 570}, {3, 2, 790}, {5, 0, 570}};
    for (const auto& c : cases) EXPECT_EQ(ForestBossBonus::cardX(c.count, c.k), c.x) << c.count << " cards, card " << c.k;
}

TEST_F(PanelForestTest, TheActionPointCounterShowsTheStockAsItIsAndItsBuyButtonAsksToBuy) {
    load();
    panel->setActionPoint(45, 60);
    auto counter = content().actionPointCounter();
    ASSERT_TRUE(counter);
    EXPECT_EQ(*counter->numTxt()->text(), "45/60");
    panel->setActionPoint(75, 60);
    EXPECT_EQ(content().actionPointCounter(), counter) << "one counter for every call";
    EXPECT_EQ(*counter->numTxt()->text(), "75/60") << "a stock above the maximum is not cut";
    // The callback is called directly in place of a tap on the buy button; a null argument is
    // enough for it to raise the event.
    ASSERT_TRUE(counter->cbClickBuy);
    counter->cbClickBuy(nullptr);
    EXPECT_EQ(countOf(events, IPanelForest::EVENT_BUY_ACTION_POINT), 1u);
}

// The counter shares the top bar with the cash bar, which stands first: it goes after it, not over its end.
TEST_F(PanelForestTest, TheActionPointCounterStandsAfterTheCashBar) {
    load();
    auto* top = test::giveBuiltTopBar(*panel, topBar);
    ASSERT_EQ(dynamic_cast<PanelTop*>(content().topPanel()), top);
    panel->setActionPoint(45, 60);
    content().show();
    auto cash = top->cashSp();
    auto counter = content().actionPointCounter();
    ASSERT_TRUE(cash && counter);
    // A hidden cash bar would make the comparison of positions below meaningless, so its
    // visibility is asserted first.
    ASSERT_TRUE(cash->visible());
    EXPECT_GE(counter->x(), cash->x() + cash->width()) << "cash bar from " << cash->x() << ", " << cash->width() << " wide";
    EXPECT_EQ(counter->y(), cash->y());
}

// A frame here lasts 33 ms: ten are 330 ms, still locked, and sixteen are 528 ms, past the 500.
TEST_F(PanelForestTest, ASwitchedViewFadesInAndTakesTouchesOnlyAfterHalfASecond) {
    load();
    panel->showSubPanel(IPanelForest::FOREST_PANEL_BOSS_BONUS);
    EXPECT_FALSE(content().subViewTouchable()) << "a tap right after the switch does nothing";
    step(10);
    EXPECT_FALSE(content().subViewTouchable()) << "330 ms after the switch";
    step(6);
    EXPECT_TRUE(content().subViewTouchable());
    auto view = std::dynamic_pointer_cast<GpuLayerDisplayBase>(content().getPanel(IPanelForest::FOREST_PANEL_BOSS_BONUS));
    ASSERT_TRUE(view);
    EXPECT_EQ(view->panelBottomLayer()->parent(), content().panelBottomLayer().get()) << "back in the content after its fade";
    EXPECT_EQ(view->x(), 0);
    EXPECT_EQ(view->y(), 0);
    // Two switches within 500 ms: each view is unlocked 500 ms after its own switch.
    panel->showSubPanel(IPanelForest::FOREST_PANEL_BOSS);
    // Six frames (198 ms) after the first switch comes the second; ten more make 528 ms for the
    // boss list and 330 for the reward list. A single timer restarted by each switch would leave
    // the boss list locked here.
    step(6);
    panel->showSubPanel(IPanelForest::FOREST_PANEL_BOSS_BONUS);
    step(10);
    EXPECT_TRUE(content().getPanel(IPanelForest::FOREST_PANEL_BOSS)->touchable()) << "the first switch's unlock still ran";
    EXPECT_FALSE(content().subViewTouchable()) << "the second view waits for its own";
    step(6);
    EXPECT_TRUE(content().subViewTouchable());
    // Back in the reward list leads to the pages, not to the boss list.
    content().onBack();
    EXPECT_EQ(content().current(), IPanelForest::FOREST_PANEL_ENTRANCE);
}

// The world map's shared movies, three frames each.
class ForestMovieTest : public PanelForestTest {
protected:
    // The movie descriptions are kept in a singleton that the base class's tear-down does not
    // name, so they are cleared here first.
    void TearDown() override {
        UIXmlInfoManager::resetForTests();
        PanelForestTest::TearDown();
    }
    void putMovie(const std::string& name, const std::string& symbol) { test::putMovie(roots, name, {symbol}); }
};

// The movies have three frames, so four steps are past the end. The reveal switches off touches on
// the whole grid and gives them back itself; one that never ended would leave the map without
// response.
TEST_F(ForestMovieTest, ABossRevealHoldsTheGridsTouchesForItsLengthAndTheBossButtonAnimatesWithItsCount) {
    putMovie("panel_forest_boss", "white_grid9");
    putMovie("panel_forest_boss_btn", "white_grid9");
    load();
    auto stage = gpu::Stage::create(1280, 720);
    stage->addChild(panel);
    panel->showSubPanel(IPanelForest::FOREST_PANEL_SEARCH);
    step(20);
    auto& grid = *content().search();
    ASSERT_TRUE(grid.touchable());
    panel->setBossData(bossRow("b1"), true);
    EXPECT_TRUE(grid.bossShown()) << "the box shows at once, under the movie";
    EXPECT_FALSE(grid.touchable());
    EXPECT_TRUE(grid.revealPlaying());
    step(4);
    EXPECT_TRUE(grid.touchable()) << "the reveal is over";
    EXPECT_FALSE(grid.revealPlaying());
    panel->setBossData(bossRow("b1"), false);
    EXPECT_TRUE(grid.touchable()) << "without the change played nothing holds the touches";

    auto& pages = *content().entrance();
    // badge(false) is the boss button's, badge(true) the reward button's. A count of 3 brings the
    // animated form with its number, -1 takes it away again.
    panel->bossBtnNum(3);
    ASSERT_TRUE(pages.badge(false));
    EXPECT_EQ(*pages.badge(false)->number()->text(), "3");
    EXPECT_FALSE(pages.badge(true)) << "the reward button keeps its plain form";
    panel->bossBtnNum(-1);
    EXPECT_FALSE(pages.badge(false)) << "no living boss: the plain button, without a badge";
    panel->removeFromParent();
}

TEST_F(ForestMovieTest, TheFloatingCostPlaysOverTheExploredCellAndLeavesAtItsMotionsEnd) {
    // The motion is put in under its file name before the screen loads. Its two keyframes, at 0
    // and 3, raise the label by 40 and set its life: after two steps it still shows, after six it
    // is gone.
    auto& motions = UIXmlInfoManager::instance().mapCommonInfo;
    motions["forest_action_point.xml"] = std::make_shared<XMLInfo>(parseXml(motionXml(
        "x=\"0\" y=\"0\" scaleX=\"1\" scaleY=\"1\"", {{"index=\"0\" y=\"0\" tweenSnap=\"1\"", ""}, {"index=\"3\" y=\"-40\"", ""}})));
    load();
    auto stage = gpu::Stage::create(1280, 720);
    stage->addChild(panel);
    panel->showSubPanel(IPanelForest::FOREST_PANEL_SEARCH);
    step(20);
    panel->setMap(3, 3);
    auto& grid = *content().search();
    EXPECT_FALSE(grid.costLabelShown());
    panel->reduceActionPoint(3, 1, 0);
    EXPECT_TRUE(grid.costLabelShown());
    EXPECT_EQ(*grid.costLabel()->text(), StringTableManager::instance().getValue("UI_FOREST_SEARCH_ACTION_POINT") + "-3");
    step(2);
    EXPECT_TRUE(grid.costLabelShown()) << "still rising";
    step(4);
    EXPECT_FALSE(grid.costLabelShown()) << "the label leaves with its motion's end";
    panel->reduceActionPoint(5, 0, 0);
    EXPECT_TRUE(grid.costLabelShown()) << "the same label serves the next cost";
    panel->removeFromParent();
}

TEST_F(PanelForestTest, ThePlainBossButtonsAreKitButtonsThatIgnoreASecondPressForHalfASecond) {
    load();
    auto stage = gpu::Stage::create(1280, 720);
    gpu::TouchProcessor touches(*stage);
    stage->addChild(panel);
    panel->showSubPanel(IPanelForest::FOREST_PANEL_ENTRANCE);
    step(20);
    auto& pages = *content().entrance();
    // The reward button stands on top at 0 and the boss button 220 below it, the height of one
    // button picture. Pressing at (100, y + 110) hits the middle of the 201 x 220 picture.
    struct Case {
        bool bonus;
        double y;
        const char* event;
    } cases[] = {{true, 0, IPanelForest::EVENT_BOSS_BONUS_BTN}, {false, 220, IPanelForest::EVENT_BOSS_LIST}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.event);
        const auto& block = pages.buttonBlock(c.bonus);
        ASSERT_TRUE(block);
        const auto& button = pages.plainButton(c.bonus);
        ASSERT_TRUE(button) << "the plain form is a widget-kit button";
        EXPECT_EQ(button->y(), c.y);
        EXPECT_EQ(button->width(), 201);
        const auto at = block->panelBottomLayer()->localToGlobal({100, c.y + 110});
        const auto press = [&] {
            touches.touch(0, gpu::TouchPhase::BEGAN, at.x, at.y);
            touches.touch(0, gpu::TouchPhase::ENDED, at.x, at.y);
        };
        press();
        EXPECT_EQ(countOf(events, c.event), 1u);
        press();
        EXPECT_EQ(countOf(events, c.event), 1u) << "pressed again within 500 ms";
        step(16);
        press();
        EXPECT_EQ(countOf(events, c.event), 2u);
    }
    panel->removeFromParent();
}

TEST_F(PanelForestTest, TheBottomBarShowsTheCostCaptionThenTheActionPointIconThenTheCost) {
    load();
    panel->showSubPanel(IPanelForest::FOREST_PANEL_SEARCH);
    step(20);
    panel->searchNeedActionPoint(3);
    auto& grid = *content().search();
    ASSERT_TRUE(grid.costCaption() && grid.costIcon() && grid.costNumber());
    EXPECT_EQ(*grid.costCaption()->text(), StringTableManager::instance().getValue("UI_FOREST_SEARCH_NEED_ACTION_POINT"));
    EXPECT_EQ(grid.costIcon()->name(), "forest_action_point_icon");
    EXPECT_EQ(*grid.costNumber()->text(), "3");
    EXPECT_GE(grid.costIcon()->x(), grid.costCaption()->x() + grid.costCaption()->width()) << "the icon follows the caption";
    EXPECT_GE(grid.costNumber()->x(), grid.costIcon()->x() + grid.costIcon()->width()) << "the number follows the icon";
    // A new cost may change only the number; the caption keeps its text.
    panel->searchNeedActionPoint(5);
    EXPECT_EQ(*grid.costNumber()->text(), "5");
    EXPECT_EQ(*grid.costCaption()->text(), StringTableManager::instance().getValue("UI_FOREST_SEARCH_NEED_ACTION_POINT"));
}

// A touch belongs to the cell it began on: it acts where it leaves that cell's rectangle, for the cell whose
// diamond holds that point, and not again where it ends; one that never leaves acts where it ends.
TEST_F(PanelForestTest, AGridTouchActsWhereItLeavesTheCellItBeganOn) {
    load();
    auto stage = gpu::Stage::create(1280, 720);
    gpu::TouchProcessor touches(*stage);
    stage->addChild(panel);
    panel->showSubPanel(IPanelForest::FOREST_PANEL_SEARCH);
    panel->setMap(3, 3);
    panel->setSearchItemState(1, 0, IPanelForest::FOREST_SEARCH_ITEM_OPEN, false);
    panel->setSearchItemState(2, 0, IPanelForest::FOREST_SEARCH_ITEM_OPEN, false);
    step(20);
    auto& grid = *content().search();
    const auto at = [&](int32_t x, int32_t y) {
        const auto o = ForestSearch::cellOrigin(x, y, 720);
        return grid.lattice()->panelBottomLayer()->localToGlobal({o.first + 90, o.second});
    };
    // With no event yet the pair is (-1, -1), which is no cell, so the comparison fails instead of
    // reading through a null pointer.
    const auto cellOfLast = [&] {
        auto e = std::dynamic_pointer_cast<ForestSearchEvent>(lastOf(events, IPanelForest::EVENT_SEARCH_ITEM));
        return e ? std::make_pair(e->xIndex, e->yIndex) : std::make_pair(-1, -1);
    };
    const auto a = at(1, 0), b = at(2, 0);
    touches.touch(0, gpu::TouchPhase::BEGAN, a.x, a.y);
    touches.touch(0, gpu::TouchPhase::ENDED, a.x, a.y);
    ASSERT_EQ(countOf(events, IPanelForest::EVENT_SEARCH_ITEM), 1u);
    EXPECT_EQ(cellOfLast(), std::make_pair(1, 0)) << "a touch that never left acts where it ends";
    // Out of (1, 0)'s rectangle onto (2, 0), back onto (1, 0), and up there.
    touches.touch(0, gpu::TouchPhase::BEGAN, a.x, a.y);
    // Leaving the rectangle of (1, 0) is the moment that counts: the event names (2, 0), whose
    // diamond holds the point. Coming back and lifting the finger on (1, 0) adds nothing, so the
    // total grows by one.
    touches.touch(0, gpu::TouchPhase::MOVED, b.x, b.y);
    touches.touch(0, gpu::TouchPhase::MOVED, a.x, a.y);
    touches.touch(0, gpu::TouchPhase::ENDED, a.x, a.y);
    ASSERT_EQ(countOf(events, IPanelForest::EVENT_SEARCH_ITEM), 2u) << "it acted once, where it left";
    EXPECT_EQ(cellOfLast(), std::make_pair(2, 0));
    panel->removeFromParent();
}

// The screen fades in once its art is in, and again on each later showing while it holds a drawn view: a
// showing before the art fades nothing, and a later one fades once.
TEST_F(PanelForestTest, TheScreenFadesInWhenItHoldsADrawnViewAndOnceAShowing) {
    int32_t fades = 0;
    // Each fade the screen asks for adds one, so asking twice for the same showing is caught as
    // well as not asking at all.
    panel->cbUIFadeIn = Fn<void()>([&] { ++fades; });
    panel->show();
    step(20);
    EXPECT_EQ(fades, 0) << "nothing is drawn before the art is in";
    load();
    step(20);
    EXPECT_EQ(fades, 1) << "the art in, the screen fades in";
    panel->showSubPanel(IPanelForest::FOREST_PANEL_ENTRANCE);
    step(20);
    // The first fade and the switch of the sub-panel are already in the count; it restarts here so
    // that only the next show() is measured.
    fades = 0;
    panel->show();
    step(20);
    EXPECT_EQ(fades, 1) << "shown again over its drawn view, it fades in once";
}
