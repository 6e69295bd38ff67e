// The drawn chapter and stage list screen, headless: the panel made by the UI root with small atlases, filled
// as the story module fills it: the tiles' fly-in and the hand-over to the stage view, the stage list's
// selection, the detail's buttons by energy and reset mode, the star line's geometry, and the pixels of the
// chapter tiles and of the detail.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/base/UiConstant.h"
#include "app/main/BaseModule.h"
#include "app/text/StringTableManager.h"
#include "app/ui/GpuMain.h"
#include "app/ui/UIMain.h"
#include "display/DisplayFixture.h"
#include "display/MotionXml.h"
#include "display/anim/UIXmlInfoManager.h"
#include "display/panel/UIDummy.h"
#include "features/campaign/battlelist/BattleListContent.h"
#include "features/campaign/battlelist/CampaignScreens.h"
#include "features/campaign/battlelist/ChapterListContent.h"
#include "features/campaign/battlelist/InstanceInfoContent.h"
#include "features/campaign/battlelist/InstanceListContent.h"
#include "features/campaign/battlelist/InstanceStarLine.h"
#include "features/campaign/battlelist/PanelBattleList.h"
#include "model/user/User.h"
#include "model/user/UserManager.h"
#include "support/DrawnPictures.h"
#include "support/HeadlessGl.h"
#include "support/MessageRecorder.h"
#include "support/Pixels.h"
#include "support/RewardCards.h"
#include "support/ScopedInstall.h"
#include "support/ShownTexts.h"
#include "widgets/buttons/UISimpleButton.h"
#include "widgets/buttons/UIWidgetKit.h"
#include "widgets/cards/ShareSmallUICard.h"
#include "widgets/scroll/ListPanel.h"
#include "widgets/scroll/ScrollPanel.h"

using namespace vt;
using namespace vt::test;

namespace {

// RGBA values: 0xFF2020FF is an opaque 255, 32, 32. The drawing test looks for the red and the
// blue in the rendered pixels, so a change here has to be made there as well.
constexpr uint32_t FRAME_RED = 0xFF2020FF, LOCK_BLUE = 0x2020FFFF, ROW_GREEN = 0x20FF20FF;

// The id is cha0 and the number without padding, so chapter 12 becomes cha012; the stage lists
// below are passed with cha01, the id of the first.
ChapterUiDataPtr chapter(int idx, bool open, int32_t openLv = 0) {
    auto c = std::make_shared<ChapterUiData>();
    c->id = "cha0" + std::to_string(idx);
    c->index = idx;
    c->name = "chapter";
    c->isOpen = open;
    c->openLv = openLv;
    c->curStar = 7;
    c->maxStar = 18;
    return c;
}

// State 2 stands for an open stage and 1 for one not yet open, as the taps and the default-stage
// rule below treat them. The costs are 6 energy for a fight, 6 for one sweep and 60 for the
// multi-sweep, and the energy checks are set around these numbers.
InstanceUiDataPtr stage(const std::string& id, int32_t state, int32_t type = 1) {
    auto s = std::make_shared<InstanceUiData>();
    s->id = id;
    s->name = id;
    s->type = type;
    s->openState = state;
    s->energy = 6;
    s->oneQuickNeedEnergy = 6;
    s->tenQuickNeedEnergy = 60;
    return s;
}

// SetUp loads the common textures, puts a user in place and makes the panel, but leaves its
// content unbuilt; build() does that when the test wants it. Data may be handed to the panel
// before the build and is shown by it. The panel is given the address of events, which as the
// later member is destroyed first, so TearDown has to let go of the panel before that.
class PanelBattleListTest : public DisplayFixture {
protected:
    void SetUp() override {
        DisplayFixture::SetUp();
        UiConstant::UI_URL_BASE = "ui_assets/zh-CN";
        BaseModule::resetForTests();
        UIMain::resetForTests();
        UIWidgetKit::install();
        CampaignScreens::install();
        UIMain::instance()->setSize(1280, 720);
        // Regions of the common folder. Their sizes matter where a test measures: the energy icon
        // is 8 wide for the four-fifths check, and the three border pieces are 12 by 12, 6 by 20
        // and 20 by 6 for the corner ornaments.
        std::vector<Region> common = {{"Dummy", 4, 4},           {"energy_icon", 8, 8}, {"btn_tips", 8, 8},
                                      {"bg_border_arrow", 12, 12}, {"bg_border_y", 6, 20},  {"bg_border_x", 20, 6}};
        for (const char* g : {"button_common_grid9_0", "button_highlight_grid9_0", "button_disabled_grid9_0",
                              "button_common_yellow_grid9_0", "button_highlight_yellow_grid9_0", "tab_bg_grid9_0",
                              "tab_select_bg_grid9_0", "tab_bg_disabled_grid9_0"})
            for (int i = 1; i <= 3; ++i) common.push_back({g + std::to_string(i), 4, 4});
        putAtlas("ui_assets/zh-CN/commonRes", "common.png", common);
        std::vector<Region> own = {{"instance_star", 8, 8},       {"instance_shadow_star", 8, 8},
                                   {"lock_icon", 8, 8},           {"scroll_arrow_left", 20, 60},
                                   {"scroll_arrow_right", 20, 60}, {"scroll_page_bg", 16, 16},
                                   {"scroll_page_cur_bg", 24, 24}};
        for (int i = 1; i <= 9; ++i) {
            own.push_back({"chapter_bg_grid9_0" + std::to_string(i), 4, 4, FRAME_RED});
            // The lock frame's pieces have no underscore and zero before the digit, unlike the
            // other frames here: lock_bg_grid91 beside chapter_bg_grid9_01.
            own.push_back({"lock_bg_grid9" + std::to_string(i), 4, 4, LOCK_BLUE});
            own.push_back({"white_grid9_0" + std::to_string(i), 4, 4, ROW_GREEN});
            own.push_back({"blue_selected_grid9_0" + std::to_string(i), 4, 4});
            own.push_back({"black_grid9_0" + std::to_string(i), 4, 4});
        }
        for (int i = 1; i <= 3; ++i) {
            own.push_back({"blue_bottom_grid9_0" + std::to_string(i), 4, 4});
            own.push_back({"white_bevel_pure_grid9_0" + std::to_string(i), 4, 4});
            own.push_back({"circle_bevel_black_grid9_0" + std::to_string(i), 4, 4});
            own.push_back({"top_black_bg_grid9_0" + std::to_string(i), 20, 44});
        }
        putAtlas(BattleListContent::FOLDER, "battlelist.png", own);
        // Five-frame motions for the tiles' flights.
        const auto motion = std::make_shared<XMLInfo>(parseXml(
            motionXml("x=\"0\" y=\"0\" scaleX=\"1\" scaleY=\"1\"", {{"index=\"0\" tweenSnap=\"true\""}, {"index=\"4\""}})));
        // One motion with key frames 0 and 4 serves the fly-in and all four fly-out slots; the
        // frame counts in the tests rest on it.
        auto& motions = UIXmlInfoManager::instance();
        motions.mapCommonInfo["chapter_fade_in.xml"] = motion;
        for (int s = 0; s < 4; ++s) motions.mapCommonInfo["chapter_fade_out_" + std::to_string(s) + ".xml"] = motion;
        // The load ends in a callback that writes to this local, so the loop steps until it has
        // come, twenty frames at most, and the panel is made with the common textures in.
        bool loaded = false;
        UICommonTextureManager::instance().loadTextures(Fn<void()>([&] { loaded = true; }));
        for (int i = 0; i < 20 && !loaded; ++i) step();
        ASSERT_TRUE(loaded);
        user = std::make_shared<User>();
        // Energy 10 pays for one fight or one sweep at 6, but not for the multi-sweep at 60. The
        // fixture keeps the user so that a test can change the energy later.
        user->setEnergy(10);
        UserManager::instance().user = user;
        panel = std::dynamic_pointer_cast<PanelBattleList>(UIMain::instance()->getPanel(PanelBattleList::ID));
        ASSERT_TRUE(panel);
        for (const auto& e : panel->eventList()) panel->addCallback(e, &events);
    }
    void TearDown() override {
        panel.reset();
        UIXmlInfoManager::instance().mapCommonInfo.clear();
        UserManager::instance().resetForTests();
        UIMain::resetForTests();
        BaseModule::resetForTests();
        GpuMain::resetForTests();
        WidgetKit::install(nullptr);
        UiConstant::UI_URL_BASE = "ui_assets/";
        DisplayFixture::TearDown();
    }
    // A failed assertion here leaves only this helper, not the calling test. Once the content is
    // built, a second call finds the loop's condition met and takes no frames.
    void build() {
        panel->listContent()->loadTextuer();
        for (int i = 0; i < 20 && !content().built(); ++i) step();
        ASSERT_TRUE(content().built());
    }
    BattleListContent& content() { return *panel->listContent(); }
    // The common panel fade-in of five frames, read by a UI root made anew, and a new panel from it.
    void withPanelFadeIn() {
        // The motion has to be in the cache before the new root is made, because the root made in
        // SetUp came up without it. The SetUp panel belongs to that old root and is dropped with
        // it, so size, panel and event subscriptions are set again. A test calls this before it
        // shows anything.
        UIXmlInfoManager::instance().mapCommonInfo["panel_fade_in.xml"] = std::make_shared<XMLInfo>(parseXml(
            motionXml("x=\"0\" y=\"0\" scaleX=\"1\" scaleY=\"1\"", {{"index=\"0\" tweenSnap=\"true\""}, {"index=\"4\""}})));
        panel.reset();
        UIMain::resetForTests();
        UIMain::instance()->setSize(1280, 720);
        ASSERT_TRUE(UIMain::instance()->commonFadeInXMLInfo());
        panel = std::dynamic_pointer_cast<PanelBattleList>(UIMain::instance()->getPanel(PanelBattleList::ID));
        ASSERT_TRUE(panel);
        for (const auto& e : panel->eventList()) panel->addCallback(e, &events);
    }
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& m : events.got) out.push_back(m->getId());
        return out;
    }

    std::shared_ptr<User> user;
    std::shared_ptr<PanelBattleList> panel;
    MessageRecorder events;
};

TEST_F(PanelBattleListTest, TheOpeningPageIsTheLastOpenChaptersPage) {
    struct Case {
        const char* what;
        int total, open;
        int32_t start;
    };
    for (const Case& k : {Case{"9 of 12 open", 12, 9, 8}, Case{"5 of 6 open", 6, 5, 4}, Case{"1 of 3 open", 3, 1, 0},
                          Case{"none open", 2, 0, 0}}) {
        SCOPED_TRACE(k.what);
        std::vector<ChapterUiDataPtr> list;
        for (int i = 1; i <= k.total; ++i) list.push_back(chapter(i, i <= k.open));
        // The start is the last open chapter's position rounded down to a page of four: 9 open
        // gives position 8 and start 8, 5 of 6 gives 4, and 1 gives 0. With none open it stays 0.
        EXPECT_EQ(ChapterListContent::pageStartOf(list), k.start);
    }
}

TEST_F(PanelBattleListTest, TilesFlyInOneAFrameThenTheListTakesOver) {
    panel->showChapterList({chapter(1, true), chapter(2, true), chapter(3, false, 12)}, true);
    build();
    auto& tiles = *content().chapterList();
    EXPECT_TRUE(content().chapterViewShown());
    EXPECT_EQ(tiles.flyingInTiles(), 0u);
    for (size_t n = 1; n <= 3; ++n) {
        step();
        EXPECT_EQ(tiles.flyingInTiles(), n) << "one tile starts its motion a frame";
    }
    // Each landed tile stays still in its slot; the list replaces them when the third has landed.
    size_t mostStill = 0;
    // The third tile's landing and the switch to the list fall in the same frame, which is why the
    // largest count of resting tiles is two and not three. Until the switch there must be no frame
    // without tiles on the screen.
    for (int i = 0; i < 10 && !tiles.listAttached(); ++i) {
        step();
        mostStill = std::max(mostStill, tiles.stillTiles());
        if (!tiles.listAttached()) {
            EXPECT_GT(tiles.flyingInTiles() + tiles.stillTiles(), 0u);
        }
    }
    EXPECT_EQ(mostStill, 2u) << "the first two rest before the third lands";
    ASSERT_TRUE(tiles.listAttached());
    EXPECT_EQ(tiles.stillTiles(), 0u);
    EXPECT_EQ(tiles.flyingInTiles(), 0u);
    step(5);
    auto* locked = dynamic_cast<ChapterItem*>(tiles.list()->itemList().at(2).get());
    ASSERT_TRUE(locked);
    ASSERT_TRUE(locked->openLevelText());
    EXPECT_NE(locked->openLevelText()->text().value_or("").find("12"), std::string::npos);
}

TEST_F(PanelBattleListTest, AChapterTileShowsItsPictureFromThePictureFolder) {
    putAtlas(BattleListContent::PICTURES, "pictures.png", {{"chapter_01", 40, 30}});
    auto first = chapter(1, true);
    first->res = "chapter_01";
    auto missing = chapter(2, true);
    missing->res = "chapter_99";
    panel->showChapterList({first, missing}, true);
    build();
    auto& tiles = *content().chapterList();
    for (int i = 0; i < 20 && !tiles.listAttached(); ++i) step();
    ASSERT_TRUE(tiles.listAttached());
    step(5);
    ASSERT_TRUE(content().pictures() && content().pictures()->count("chapter_01")) << "the folder's names are not read";
    auto pictureOf = [](const ListItemPtr& tile) {
        for (int i = 0; i < tile->panelBottomLayer()->numChildren(); ++i) {
            auto img = std::dynamic_pointer_cast<gpu::Image>(tile->panelBottomLayer()->getChildAt(i));
            if (img && img->width() == 40 && img->height() == 30) return true;
        }
        return false;
    };
    EXPECT_TRUE(pictureOf(tiles.list()->itemList().at(0)));
    EXPECT_FALSE(pictureOf(tiles.list()->itemList().at(1))) << "a missing picture is left out";
}

TEST_F(PanelBattleListTest, OpeningAChapterHandsOverToTheStageViewFiveFramesLater) {
    panel->showChapterList({chapter(1, true)}, true);
    build();
    // Three frames are fewer than the five of the fly-in, so the stage list arrives while the tile
    // is still on its way; it has to turn round and count as flying out.
    step(3);
    panel->showInstanceList({stage("s1", 2), stage("s2", 2), stage("s3", 1)}, "cha01", false);
    EXPECT_TRUE(content().chapterViewShown());
    EXPECT_EQ(content().chapterList()->flyingOutTiles(), 1u);
    step(4);
    EXPECT_FALSE(content().stageViewShown());
    step();
    EXPECT_FALSE(content().chapterViewShown());
    ASSERT_TRUE(content().stageViewShown());
    ASSERT_TRUE(content().instanceInfo()->shown());
    EXPECT_EQ(content().instanceInfo()->shown()->id, "s2") << "the last open stage of the first run";
    auto& list = *content().instanceList();
    step(5);
    ASSERT_TRUE(list.row(1));
    EXPECT_TRUE(list.row(1)->select());
    // Rows count from 0, but the stage's index is written from 1 as the list is filled: the
    // records made by stage() come without one.
    EXPECT_EQ(list.row(0)->stage()->index, 1);
    EXPECT_EQ(list.row(2)->stage()->index, 3);
    EXPECT_TRUE(list.row(2)->notOpenPlate());
    // Taps: a closed stage and the selected one raise nothing; another open stage moves the selection once.
    list.onTap(list.row(2));
    list.onTap(list.row(1));
    EXPECT_TRUE(names().empty());
    list.onTap(list.row(0));
    EXPECT_EQ(names(), std::vector<std::string>{IPanelBattleList::EVENT_SHOW_INSTANCE_INFO_CLICK});
    EXPECT_TRUE(list.row(0)->select());
    EXPECT_FALSE(list.row(1)->select());
    EXPECT_FALSE(list.row(0)->baseFrameShown()) << "a normal row swaps its frame for the selection";
    EXPECT_EQ(content().instanceInfo()->shown()->id, "s1");
    // Back: the chapter view again, with the tiles' fly-in.
    content().onBack();
    EXPECT_TRUE(content().chapterViewShown());
    EXPECT_FALSE(content().stageViewShown());
}

TEST_F(PanelBattleListTest, DefaultStageAndScrollRules) {
    auto states = [](std::vector<int32_t> s) {
        std::vector<InstanceUiDataPtr> out;
        for (size_t i = 0; i < s.size(); ++i) out.push_back(stage("s" + std::to_string(i), s[i]));
        return out;
    };
    // The default is the last stage of the run of open ones at the start. In 2, 2, 3, 2, 1 the run
    // ends at index 1, so the open stage at index 3 is passed over; with no open stage the first
    // is taken.
    EXPECT_EQ(BattleListContent::defaultStageIndex(states({2, 2, 1, 1})), 1u);
    EXPECT_EQ(BattleListContent::defaultStageIndex(states({2, 2, 3, 2, 1})), 1u);
    EXPECT_EQ(BattleListContent::defaultStageIndex(states({1, 1})), 0u);
    // -1 passed in means that the tutorial gives no index; -1 coming back means that no row is
    // selected, as neither stage is open.
    EXPECT_EQ(InstanceListContent::selectedIndexOf(states({1, 1}), -1), -1);
    EXPECT_EQ(InstanceListContent::selectedIndexOf(states({2, 2, 1}), 0), 0) << "the tutorial's index wins";
    // The numbers fit 125 a row with the selected row brought to the top, held back so that four
    // rows stay filled: min(5, 7 - 4) = 3 rows give 375, min(2, 3) = 2 rows give 250, and four
    // rows need no scrolling.
    EXPECT_EQ(InstanceListContent::scrollOffsetOf(7, 5), 375);
    EXPECT_EQ(InstanceListContent::scrollOffsetOf(7, 2), 250);
    EXPECT_EQ(InstanceListContent::scrollOffsetOf(4, 3), 0);
}

TEST_F(PanelBattleListTest, TheDetailsButtonsFollowEnergyAndTheEliteResetMode) {
    build();
    auto& info = *content().instanceInfo();
    auto s = stage("s1", 2);
    s->isQuickBattle = true;
    s->isTenQuickBattle = true;
    s->challengeTimes = -1;
    // Energy 5 is one short of the 6 for a fight or a sweep, so the plain buttons make way for
    // their yellow twins. 100 also covers the multi-sweep's 60, and refreshEnergy() then has the
    // shown stage judged again.
    user->setEnergy(5);
    info.showInfo(s);
    EXPECT_FALSE(info.startButton()->visible());
    EXPECT_TRUE(info.startTwin()->visible()) << "short of energy: the yellow twin";
    EXPECT_TRUE(info.sweepTwin()->visible());
    EXPECT_FALSE(info.challengesText()) << "no daily limit, no text";
    user->setEnergy(100);
    info.refreshEnergy();
    EXPECT_TRUE(info.startButton()->visible());
    EXPECT_FALSE(info.startTwin()->visible());
    EXPECT_TRUE(info.tenButton()->enabled());

    // No attempts left on an elite stage with resets puts the detail in reset mode: start gives
    // way to the reset button and the sweep is shut. The energy is still 100, so none of this
    // comes from a shortage.
    auto elite = stage("e1", 2, InstanceUiData::INSTANCE_TYPE_ELITE);
    elite->challengeTimes = 0;
    elite->lastResetTime = 2;
    elite->isResetVIPOpen = true;
    info.showInfo(elite);
    EXPECT_TRUE(info.resetMode());
    EXPECT_FALSE(info.startButton()->visible());
    EXPECT_TRUE(info.resetButton()->visible());
    EXPECT_TRUE(info.resetButton()->enabled());
    EXPECT_FALSE(info.sweepButton()->enabled());
    elite->lastResetTime = 0;
    info.showInfo(elite);
    EXPECT_FALSE(info.resetButton()->enabled()) << "no reset left: no taps";

    // A multi-sweep shut by VIP level also loses its energy amount, so two of the three remain,
    // for the fight and the single sweep.
    auto locked = stage("s2", 2);
    locked->isVIPOpen = false;
    locked->tenQuickVIPOpenLv = 3;
    info.showInfo(locked);
    EXPECT_FALSE(info.tenButton()->enabled());
    EXPECT_EQ(info.amounts().size(), 2u) << "no multi-sweep amount behind the VIP badge";
}

// Each of the detail's three titles stands on its own dark band, top to bottom.
TEST_F(PanelBattleListTest, TheDetailsTitlesStandOnTheirBands) {
    build();
    // Without a chapter list first there are no tiles to fly out, so the detail is attached within
    // two frames.
    panel->showInstanceList({stage("s1", 2)}, "cha01", false);
    step(2);
    ASSERT_TRUE(content().detailAttached());
    const auto pictures = drawnPictures(*panel);
    const auto texts = drawnTexts(*panel);
    std::vector<gpu::Rectangle> bands;
    // A band is made of three pieces but listed once, under the name without its digit, so three
    // entries are three bands.
    for (const auto& p : pictures)
        if (p.name == "top_black_bg_grid9_0") {
            EXPECT_NEAR(p.alpha, 0.45, 0.01);
            bands.push_back(p.box);
        }
    ASSERT_EQ(bands.size(), 3u);
    // The draw order need not be the order on the screen, so the bands are sorted by their top
    // edge to pair the first with the first title.
    std::sort(bands.begin(), bands.end(), [](const gpu::Rectangle& a, const gpu::Rectangle& b) { return a.y < b.y; });
    // Finds a drawn text by looking up its string first, so the test holds in whatever wording the
    // string table has; a text that is not drawn gives an empty optional.
    auto textBox = [&](const std::string& key) {
        const std::string shown = StringTableManager::instance().getValue(key);
        const auto it = std::find_if(texts.begin(), texts.end(), [&](const DrawnText& t) { return t.text == shown; });
        return it == texts.end() ? std::optional<gpu::Rectangle>() : std::optional<gpu::Rectangle>(it->box);
    };
    const auto start = textBox("UI_BATTLE_LIST_START_FIGHT_BTN");
    ASSERT_TRUE(start);
    const char* titles[] = {"UI_BATTLE_LIST_ENEMY_TEAM", "UI_BATTLE_LIST_GET_FULL_REWARD", "UI_BATTLE_LIST_REWARD_TXT"};
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(titles[i]);
        const auto title = textBox(titles[i]);
        ASSERT_TRUE(title);
        const auto& b = bands[i];
        EXPECT_TRUE(title->x >= b.x && title->x + title->width <= b.x + b.width && title->y >= b.y &&
                    title->y + title->height <= b.y + b.height)
            << "the title " << title->x << "," << title->y << " " << title->width << "x" << title->height
            << " lies off its band " << b.x << "," << b.y << " " << b.width << "x" << b.height;
        EXPECT_LT(b.x + b.width, start->x) << "the bands stand left of the buttons";
    }
}

// Each energy amount is the energy icon at four fifths of its size before the number.
TEST_F(PanelBattleListTest, AnEnergyAmountsIconIsDrawnAtFourFifths) {
    build();
    auto& info = *content().instanceInfo();
    info.showInfo(stage("s1", 2));
    ASSERT_EQ(info.amounts().size(), 3u) << "start, sweep once and multi-sweep";
    int icons = 0;
    // The top layer is passed a second time as the reference, so the boxes are measured in its own
    // coordinates. 8 times 0.8 gives the 6.4 expected on both sides.
    for (const auto& p : drawnPictures(*info.panelTopLayer(), info.panelTopLayer().get()))
        if (p.name == "energy_icon") {
            ++icons;
            EXPECT_NEAR(p.box.width, 8 * 0.8, 1e-6) << "the fixture's icon is 8 wide";
            EXPECT_NEAR(p.box.height, 8 * 0.8, 1e-6);
        }
    EXPECT_EQ(icons, 3);
}

// The drop cards carry their frames but no name: the reward's tips name it on a press.
TEST_F(PanelBattleListTest, TheDropCardsShowNoName) {
    build();
    auto& info = *content().instanceInfo();
    auto s = stage("s1", 2);
    auto drop = grantedReward(601, 1, 0);
    drop->name = "初级经验药水";
    drop->tipsDes = "使用后获得经验";
    s->dropInfoAry.emplace();
    s->dropInfoAry->push_back(drop);
    info.showInfo(s);
    EXPECT_FALSE(vt::test::showsText(info, "初级经验药水"));
}

TEST_F(PanelBattleListTest, StarLineSegmentsAndFills) {
    struct Case {
        std::vector<int32_t> thresholds;
        int32_t total;
        std::vector<int32_t> xs, markers, fills;
    };
    // The thresholds share out 360 by their distances, and neighbours overlap by 2. For 6 and 9:
    // 360 * 6 / 9 = 240 and 360 * 3 / 9 = 120, so the second starts at 40 + 240 - 2 = 278 and its
    // marker stands at 278 + 120 - 2 = 396. A fill is the part of the segment reached: 7 stars
    // between 5 and 10 give (7 - 5) / 5 * 120 = 48, and a segment whose threshold is met is full.
    const Case cases[] = {
        {{5, 10, 15}, 7, {40, 158, 276}, {158, 276, 394}, {120, 48, 0}},
        {{5, 10, 15}, 10, {40, 158, 276}, {158, 276, 394}, {120, 120, 0}},
        {{5, 10, 15}, 0, {40, 158, 276}, {158, 276, 394}, {0, 0, 0}},
        {{6, 9}, 9, {40, 278}, {278, 396}, {240, 120}},
    };
    for (const auto& k : cases) {
        const auto seg = InstanceStarLine::layout(k.thresholds);
        ASSERT_EQ(seg.size(), k.thresholds.size());
        std::vector<int32_t> xs, markers;
        for (const auto& s : seg) {
            xs.push_back(s.x);
            markers.push_back(s.marker);
        }
        EXPECT_EQ(xs, k.xs);
        EXPECT_EQ(markers, k.markers);
        EXPECT_EQ(InstanceStarLine::fills(k.thresholds, seg, k.total), k.fills);
    }
}

TEST_F(PanelBattleListTest, AStageRowsBossHeadFillsItsFrameOnceItsPictureIsIn) {
    putAtlas("art_assets/heroicons", "heroicons.png", {{"stage_01s", 90, 90}});
    auto s = stage("s1", 2);
    // The row asks for the record's name with an s added, so stage_01 finds the region stage_01s.
    s->res = "stage_01";
    panel->showChapterList({chapter(1, true)}, true);
    build();
    step(3);
    panel->showInstanceList({s}, "cha01", false);
    step(8);
    ASSERT_TRUE(content().stageViewShown());
    auto* row = content().instanceList()->row(0);
    ASSERT_TRUE(row);
    // The head's picture loads on its own after the row is up, so the wait goes by iconImage() and
    // not by a fixed count.
    for (int i = 0; i < 20 && !row->bossCard()->iconImage(); ++i) step();
    const auto& head = row->bossCard()->iconImage();
    ASSERT_TRUE(head) << "the head stage_01s";
    const auto box = head->getBounds(row);
    EXPECT_NEAR(box.width, 110, 0.5);
    EXPECT_NEAR(box.height, 110, 0.5);
}

TEST_F(PanelBattleListTest, TheTilesAndTheDetailAreDrawn) {
    auto engine = headlessEngine(1280, 720);
    engine->stage().setColor(0x000000);
    panel->showChapterList({chapter(1, true), chapter(2, false, 5)}, true);
    // The panel stands on the engine's stage only for the two renderings and is taken off at the
    // end, before the test lets go of the engine.
    engine->stage().addChild(panel);
    build();
    step(10);
    ASSERT_TRUE(content().chapterList()->listAttached());
    engine->renderer().renderStage(engine->stage());
    auto bmp = engine->renderer().readBackBuffer();
    // The page of four tiles (1,120 wide) is centred on the 1280 wide screen. The open tile's frame edge, and
    // the locked tile's lock overlay over its frame.
    const int x0 = (1280 - 4 * 280) / 2;
    // x0 is 80. A tile's frame begins 10 into its 280 wide slot, so x0 + 12 lies two pixels inside
    // the 4 wide red edge. 80 + 280 + 140 = 500 is the middle of the second slot, and 80 + 560 +
    // 140 = 780 the middle of the empty third.
    EXPECT_TRUE(near(at(bmp, x0 + 12, 110 + 2), {255, 32, 32}, 8));
    EXPECT_TRUE(near(at(bmp, x0 + 280 + 140, 110 + 280), {32, 32, 255}, 8));
    EXPECT_TRUE(near(at(bmp, x0 + 2 * 280 + 140, 400), {0, 0, 0}, 8)) << "no third tile";

    panel->showInstanceList({stage("s1", 2)}, "cha01", false);
    step(8);
    ASSERT_TRUE(content().stageViewShown());
    // The bitmap holds the earlier rendering, so the stage view has to be rendered and read back
    // again before the same point is tested.
    engine->renderer().renderStage(engine->stage());
    bmp = engine->renderer().readBackBuffer();
    EXPECT_FALSE(near(at(bmp, x0 + 12, 110 + 2), {255, 32, 32}, 8)) << "the tiles are gone";
    panel->removeFromParent();
}

}  // namespace

namespace {

TEST_F(PanelBattleListTest, WhatTheTutorialDrives) {
    // Before the build the taps it stands in for raise nothing; the chapter switch is kept for the build.
    panel->guideClickTab(1);
    panel->guideStarFight();
    // The unbuilt panel has to remember this. With the chapter view kept away there are no tiles
    // to fly out, which is why the stage list further down comes up at once.
    panel->setShowChapter(false);
    EXPECT_TRUE(names().empty());
    panel->showChapterList({chapter(1, true)}, true);
    build();
    EXPECT_FALSE(content().chapterViewShown()) << "no chapters while the tutorial enters a chapter itself";
    panel->showInstanceList({stage("s1", 2), stage("s2", 1)}, "cha01", false);
    EXPECT_TRUE(content().stageViewShown()) << "the stage view at once, without a hand-over";
    step(5);

    panel->guideClickTab(1);
    panel->guideStarFight();
    EXPECT_EQ(names(), (std::vector<std::string>{IPanelBattleList::EVENT_TAB_HERO_CLICK,
                                                 IPanelBattleList::EVENT_START_FIGHT_CLICK}));
    events.got.clear();

    // A disabled elite tab of the stage list still answers, through its cover.
    auto& list = *content().instanceList();
    panel->heroIsEnabled(false);
    EXPECT_TRUE(list.heroCoverShown());
    panel->heroIsEnabled(true);
    EXPECT_FALSE(list.heroCoverShown());

    // A changed stage record replaces the shown one of the same id.
    auto changed = stage("s2", 2);
    panel->refreshInstanceData(changed);
    // Comparing pointers shows that the row holds the new record itself; the match went by the id
    // s2, while the state has changed from 1 to 2.
    ASSERT_TRUE(list.row(1));
    EXPECT_EQ(list.row(1)->stage(), changed);

    panel->setStarBonus(std::vector<InstanceStarBonusUiDataPtr>{}, 0);
    panel->guideShowInstanceBonus();
    EXPECT_TRUE(content().bonusViewShown()) << "as a tap on the star line";
}

TEST_F(PanelBattleListTest, ATutorialThatKeepsTheEliteCampaignShutLeavesTheStageListWithoutTabs) {
    // Stands in for the link that is asked about the elite tab. It is installed before the panel
    // is filled and built, so the stage list is made with the tab shut.
    struct Shut : InstanceListFeatureLink {
        bool heroTabOpen() override { return false; }
    };
    ScopedInstall<InstanceListFeatureLink> shut(std::make_shared<Shut>());
    panel->showChapterList({chapter(1, true)}, true);
    build();
    panel->showInstanceList({stage("s1", 2)}, "cha01", false);
    panel->heroIsEnabled(false);
    EXPECT_FALSE(content().instanceList()->heroCoverShown()) << "no elite tab to cover";
}

}  // namespace

namespace {

TEST_F(PanelBattleListTest, OnlyClaimableStarRewardsGlowBehindTheirMarkers) {
    build();
    auto bonus = [](int32_t star, int32_t state) {
        auto b = std::make_shared<InstanceStarBonusUiData>();
        b->star = star;
        b->state = state;
        return b;
    };
    auto& line = *content().starLine();
    // Thresholds 5, 10 and 15 are given as received, claimable and not yet claimable. Only the
    // middle one glows, so the single glow has to stand at the second segment's marker, 276 by the
    // layout checked above.
    line.starBonus({bonus(5, InstanceStarBonusUiData::INSTANCE_STAR_BONUS_ALREADY_RECEIVE),
                    bonus(10, InstanceStarBonusUiData::INSTANCE_STAR_BONUS_CAN_RECEIVE),
                    bonus(15, InstanceStarBonusUiData::INSTANCE_STAR_BONUS_CAN_NOT_RECEIVE)});
    ASSERT_EQ(line.glows().size(), 1u);
    EXPECT_EQ(line.glows()[0]->x(), line.segments()[1].marker);
    EXPECT_TRUE(line.glows()[0]->loop);
    // Drawn again after the claim: no glow left.
    line.starBonus({bonus(5, InstanceStarBonusUiData::INSTANCE_STAR_BONUS_ALREADY_RECEIVE),
                    bonus(10, InstanceStarBonusUiData::INSTANCE_STAR_BONUS_ALREADY_RECEIVE)});
    EXPECT_TRUE(line.glows().empty());
}

// The star line's marker cards and the reward list's cards show what a threshold grants: the player's own
// gold (40K here) is what the top bar shows, not the chest.
TEST_F(PanelBattleListTest, StarRewardCardsShowTheGrantedAmountsNotTheOwnedOnes) {
    build();
    // Each threshold grants gold and two of item 601, with an owned amount beside each: 40000 and
    // 7. The owned numbers differ from the granted ones so that a card showing the wrong one is
    // caught.
    auto bonus = [&](int32_t star, double gold) {
        auto b = std::make_shared<InstanceStarBonusUiData>();
        b->star = star;
        b->state = InstanceStarBonusUiData::INSTANCE_STAR_BONUS_CAN_NOT_RECEIVE;
        b->bonus = std::vector<RewardUiDataPtr>{grantedReward(100, gold, 40000), grantedReward(601, 2, 7)};
        return b;
    };
    const std::vector<InstanceStarBonusUiDataPtr> list{bonus(6, 800), bonus(11, 1600)};
    panel->setStarBonus(list, 3);
    const auto line = shownTexts(*content().starLine()->textLayer());
    for (const char* granted : {"800", "1.6K"}) EXPECT_TRUE(std::count(line.begin(), line.end(), granted)) << granted;
    EXPECT_FALSE(std::count(line.begin(), line.end(), "40K"));
    content().onClickStarLine();
    step(12);  // the list builds its cards over a few frames
    ASSERT_TRUE(content().starBonusView());
    for (size_t i = 0; i < list.size(); ++i) {
        auto* card = content().starBonusView()->card(i);
        ASSERT_TRUE(card) << i;
        // Texts are compared whole, so 2 and 7 match only an amount of their own and not a digit
        // inside another number; 1600 is shown as 1.6K.
        const auto texts = shownTexts(*card->textLayer());
        EXPECT_TRUE(std::count(texts.begin(), texts.end(), i == 0 ? "800" : "1.6K")) << i;
        EXPECT_TRUE(std::count(texts.begin(), texts.end(), "2")) << i;
        EXPECT_FALSE(std::count(texts.begin(), texts.end(), "40K")) << i;
        EXPECT_FALSE(std::count(texts.begin(), texts.end(), "7")) << i;
    }
}

}  // namespace

namespace {

TEST_F(PanelBattleListTest, TheChapterTabsShowOnlyWhenAllowedAndUnlocked) {
    panel->showChapterList({chapter(1, true)}, true);
    build();
    // Two flags have to be set, one by showTabVisible and one by guideTabOpen. Taking the first
    // back hides the tabs although the second still holds.
    EXPECT_FALSE(content().tabsVisible()) << "a new screen: neither flag set";
    panel->showTabVisible(true);
    EXPECT_FALSE(content().tabsVisible()) << "allowed, but the tutorial has not unlocked them";
    panel->guideTabOpen(true);
    EXPECT_TRUE(content().tabsVisible());
    panel->showTabVisible(false);
    EXPECT_FALSE(content().tabsVisible());
}

// The star rewards and the stage view coming back from them fade in with the common panel fade, and join the
// screen when it ends; until then back does nothing.
TEST_F(PanelBattleListTest, TheStarBonusViewAndTheReturningStageViewFadeIn) {
    withPanelFadeIn();
    panel->showChapterList({chapter(1, true)}, true);
    build();
    step(3);
    panel->showInstanceList({stage("s1", 2)}, "cha01", false);
    step(8);
    ASSERT_TRUE(content().stageViewShown());
    panel->setStarBonus(std::vector<InstanceStarBonusUiDataPtr>{}, 0);

    content().onClickStarLine();
    // During the fade neither view is attached: the stage view has left and the star view is not
    // in yet. That is the state in which the tap on back below has to be ignored.
    EXPECT_FALSE(content().stageViewShown());
    EXPECT_FALSE(content().bonusViewShown()) << "drawn by its fade, not yet attached";
    EXPECT_TRUE(content().fading());
    content().onBack();
    EXPECT_FALSE(content().stageViewShown()) << "back does nothing while no view is attached";
    step(10);
    EXPECT_FALSE(content().fading());
    ASSERT_TRUE(content().bonusViewShown());
    // A view is drawn by the fade while it runs, so the parent is checked to show that its layers
    // hang in the content's own bottom layer afterwards.
    EXPECT_EQ(content().starBonusView()->panelBottomLayer()->parent(), content().panelBottomLayer().get());

    content().onBack();
    EXPECT_FALSE(content().bonusViewShown());
    EXPECT_FALSE(content().detailAttached()) << "the stage view fades back in";
    EXPECT_TRUE(content().fading());
    step(10);
    EXPECT_FALSE(content().fading());
    EXPECT_TRUE(content().stageViewShown());
    EXPECT_TRUE(content().detailAttached());
    EXPECT_EQ(content().instanceList()->panelBottomLayer()->parent(), content().panelBottomLayer().get());
    // The fade must leave the two views at their own places, 20 and 460, and not where it drew
    // them.
    EXPECT_EQ(content().instanceList()->x(), 20);
    EXPECT_EQ(content().instanceInfo()->x(), 460);
}

// Shown on its chapter tiles the screen is there at once; shown again on a stage's detail it plays the panel's
// fade-in first.
TEST_F(PanelBattleListTest, TheScreenFadesInOnlyOverAStagesDetail) {
    withPanelFadeIn();
    int fadedIn = 0;
    // The callback tells the two ways apart: counted before show() returns, the screen was there
    // at once; counted frames later, the fade-in ran.
    panel->registerFadeInCallback(PanelFadeFn([&](GpuDisplayBase*) { ++fadedIn; }));
    panel->showChapterList({chapter(1, true)}, true);
    build();
    // What came before may already have raised the callback, so the count starts over ahead of
    // each show().
    fadedIn = 0;
    panel->show();
    EXPECT_EQ(fadedIn, 1) << "over the chapter tiles, at once";
    step(3);
    panel->showInstanceList({stage("s1", 2)}, "cha01", false);
    step(8);
    ASSERT_TRUE(content().detailAttached());
    fadedIn = 0;
    panel->show();
    EXPECT_EQ(fadedIn, 0) << "the detail's screen plays its fade-in first";
    step(10);
    EXPECT_EQ(fadedIn, 1);
}

}  // namespace

namespace {

// The paged view's window spans the screen: a page turns by its width and its dots centre on it, while the
// four tiles stand centred with the page arrows just outside them, both on the screen.
TEST_F(PanelBattleListTest, ThePagedViewSpansTheScreenWithItsArrowsBesideTheTiles) {
    std::vector<ChapterUiDataPtr> list;
    for (int i = 1; i <= 12; ++i) list.push_back(chapter(i, i <= 5));
    panel->showChapterList(list, true);
    build();
    auto& tiles = *content().chapterList();
    for (int i = 0; i < 20 && !tiles.listAttached(); ++i) step();
    ASSERT_TRUE(tiles.listAttached());
    step(5);
    const auto& view = *tiles.view();
    EXPECT_EQ(tiles.list()->outerWidth(), 1280) << "a page turns by the window's width";
    EXPECT_EQ(view.pageAmount(), 3);
    EXPECT_EQ(view.pageIndex(), 1) << "chapter 5 opens the second page";

    const int x0 = (1280 - 4 * 280) / 2;
    const auto& rows = tiles.list()->itemList();
    ASSERT_GT(rows.size(), 4u);
    ASSERT_TRUE(rows[4]) << "chapter 5's tile";
    EXPECT_NEAR(rows[4]->getBounds(nullptr).x, x0 + 10, 0.5) << "the page's first tile frame";
    // Both arrows (20 wide) on the middle page: 15 before the first tile and 5 past the last, on the screen.
    std::vector<double> arrows;
    for (const auto& a : drawnPictures(*view.arrowsSprite())) {
        EXPECT_TRUE(a.box.x >= 0 && a.box.x + a.box.width <= 1280) << "an arrow off the screen at " << a.box.x;
        arrows.push_back(a.box.x);
    }
    std::sort(arrows.begin(), arrows.end());
    // With x0 = 80 the arrows stand at 65 and 80 + 1120 + 5 = 1205; the right one ends at 1225,
    // still inside 1280.
    EXPECT_EQ(arrows, (std::vector<double>{x0 - 15.0, x0 + 4 * 280 + 5.0}));
    // Three dots 35 apart centred on the 1280 wide window; the current one (24 wide, the second) stands at its
    // slot, the others 10 into theirs.
    std::vector<double> dots;
    for (const auto& d : drawnPictures(*view.dotsSprite()))
        if (d.box.width == 24) dots.push_back(d.box.x);
    // Whole-number division matters: (1280 - 105) / 2 is 587, so base is 80 + 587 + 5 = 672 and
    // the second dot is at 707.
    const int base = x0 + (1280 - 3 * 35) / 2 + 5;
    EXPECT_EQ(dots, (std::vector<double>{base + 35.0}));
}

// A tile's row is touched through its bottom layer: an open tile holds a touch area over its whole frame, a
// locked one nothing touchable there (its frame, textures and picture take no touches).
TEST_F(PanelBattleListTest, OnlyAnOpenTileHoldsATouchAreaOverItsFrame) {
    panel->showChapterList({chapter(1, true), chapter(2, false, 12)}, true);
    build();
    auto& tiles = *content().chapterList();
    for (int i = 0; i < 20 && !tiles.listAttached(); ++i) step();
    ASSERT_TRUE(tiles.listAttached());
    step(5);
    struct Want {
        size_t row;
        bool area;
    };
    for (const Want w : {Want{0, true}, Want{1, false}}) {
        SCOPED_TRACE(w.row);
        const auto& tile = tiles.list()->itemList().at(w.row);
        ASSERT_TRUE(tile);
        const auto& bottom = *tile->panelBottomLayer();
        std::vector<gpu::Rectangle> areas;
        for (int i = 0; i < bottom.numChildren(); ++i) {
            const auto& child = bottom.getChildAt(i);
            // Children that take no touches are passed over; what is left has to be a UIDummy, so
            // a picture made touchable by mistake fails here.
            if (!child || !child->touchable()) continue;
            ASSERT_TRUE(dynamic_cast<const UIDummy*>(child.get())) << "a touchable picture in the bottom layer";
            areas.push_back(child->getBounds(&bottom));
        }
        if (!w.area) {
            EXPECT_TRUE(areas.empty());
            continue;
        }
        ASSERT_EQ(areas.size(), 1u);
        EXPECT_NEAR(areas[0].x, 10, 0.5);
        EXPECT_NEAR(areas[0].y, 0, 0.5);
        EXPECT_NEAR(areas[0].width, 260, 0.5);
        EXPECT_NEAR(areas[0].height, 543, 0.5);
    }
}

// The tile's frame carries its three corner ornaments, mirrored into the frame's bottom-right, bottom-left and
// top-right corners.
TEST_F(PanelBattleListTest, AChapterTileCarriesItsThreeMirroredCornerOrnaments) {
    panel->showChapterList({chapter(1, true)}, true);
    build();
    auto& tiles = *content().chapterList();
    for (int i = 0; i < 20 && !tiles.listAttached(); ++i) step();
    ASSERT_TRUE(tiles.listAttached());
    step(5);
    const auto& tile = tiles.list()->itemList().at(0);
    struct Want {
        const char* name;
        double left, top, right, bottom;
    };
    // The frame runs from 10 to 270 across and from 0 to 543 down. The 12 by 12 arrow in the
    // bottom-right corner starts at 270 - 12 = 258 and 543 - 12 = 531, the 6 by 20 piece stands
    // bottom-left from 543 - 20 = 523, and the 20 by 6 piece top-right from 270 - 20 = 250.
    const Want wants[] = {{"bg_border_arrow", 258, 531, 270, 543}, {"bg_border_y", 10, 523, 16, 543},
                          {"bg_border_x", 250, 0, 270, 6}};
    const auto pictures = drawnPictures(*tile->panelTopLayer(), tile->panelTopLayer().get());
    for (const auto& w : wants) {
        SCOPED_TRACE(w.name);
        const auto it = std::find_if(pictures.begin(), pictures.end(), [&](const DrawnPicture& p) { return p.name == w.name; });
        ASSERT_NE(it, pictures.end());
        EXPECT_NEAR(it->box.x, w.left, 0.5);
        EXPECT_NEAR(it->box.y, w.top, 0.5);
        EXPECT_NEAR(it->box.x + it->box.width, w.right, 0.5);
        EXPECT_NEAR(it->box.y + it->box.height, w.bottom, 0.5);
    }
}

}  // namespace
