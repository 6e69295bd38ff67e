// The hero screen headless: the panel made by the UI root on a small common atlas, filled as the hero module
// fills it, and driven through its bag rows, the information's tabs and the level-up cards.
#include <gtest/gtest.h>

#include "app/base/UiConstant.h"
#include "app/main/BaseModule.h"
#include "app/text/StringTableManager.h"
#include "app/ui/GpuMain.h"
#include "app/ui/UIMain.h"
#include "battle/view/animation/ActionEffectScreenShake.h"
#include "battle/view/unit/BattleAvatar.h"
#include "battle/view/unit/BattleUnitResHolder.h"
#include "core/data/DesignInstance.h"
#include "display/DisplayFixture.h"
#include "display/MotionXml.h"
#include "display/anim/UIXmlInfoManager.h"
#include "display/geom/UIGrid9Manager.h"
#include "display/panel/LayerSprite.h"
#include "display/panel/UIDummy.h"
#include "display/panel/UIUtil.h"
#include "display/text/UITextField.h"
#include "display/texture/TextureManager.h"
#include "display/texture/UICommonTextureManager.h"
#include "features/hero/HeroModule.h"
#include "features/hero/ui/HeroBagContent.h"
#include "features/hero/ui/HeroCardInfo.h"
#include "features/hero/ui/HeroDetailContent.h"
#include "features/hero/ui/HeroInfoContent.h"
#include "features/hero/ui/HeroLevelUpContent.h"
#include "features/hero/ui/HeroProp.h"
#include "features/hero/ui/HeroSkillContent.h"
#include "features/hero/ui/HeroStarUpContent.h"
#include "features/hero/ui/HeroStrengthenContent.h"
#include "features/hero/ui/LevelUpMultiLayerMc.h"
#include "features/hero/ui/PanelHero.h"
#include "features/hero/ui/StarUpMultiLayerMc.h"
#include "features/hero/ui/StrengthenMultiLayerMc.h"
#include "model/tables/HeroContainer.h"
#include "model/tables/HeroData.h"
#include "model/tables/VipContainer.h"
#include "model/user/User.h"
#include "model/user/UserManager.h"
#include "platform/gpu/Stage.h"
#include "platform/gpu/TouchProcessor.h"
#include "screens/quickbattle/CommonQuickBattle.h"
#include "screens/quickbattle/CommonQuickBattleItem.h"
#include "support/BattleArtFiles.h"
#include "support/DrawnPictures.h"
#include "support/HeadlessGl.h"
#include "support/MessageRecorder.h"
#include "support/Pixels.h"
#include "support/ShortMotions.h"
#include "support/TestMovies.h"
#include "support/WidgetImages.h"
#include "widgets/buttons/UILeftTab.h"
#include "widgets/buttons/UIWidgetKit.h"
#include "widgets/cards/ShareSmallUICard.h"
#include "widgets/scroll/ListPanel.h"
#include "widgets/scroll/ScrollPanel.h"

using namespace vt;
using namespace vt::test;

namespace {

// The defaults matter to many checks: fighting is 100 times the level, the experience is 30 of
// 120, the star 1 of 5. The fragments are 3 of 10, so a fragment hero is short of its summon until
// a test raises curFragment to maxFragment.
HeroUiDataPtr hero(const std::string& id, int32_t level, bool fragment = false) {
    auto h = std::make_shared<HeroUiData>();
    h->id = id;
    h->dataId = "d_" + id;
    h->name = "英雄" + id;
    h->level = level;
    h->curExp = 30;
    h->maxExp = 120;
    h->fighting = 100 * level;
    h->star = 1;
    h->maxStar = 5;
    h->quality = 1;
    h->isFragment = fragment;
    h->curFragment = 3;
    h->maxFragment = 10;
    return h;
}

// An open stage with three stars and all three of its runs left; one sweep costs 6 energy and ten
// cost 60.
QuickBattleUiDataPtr stage(const std::string& id) {
    auto r = std::make_shared<QuickBattleUiData>();
    r->instanceId = id;
    r->chapterId = "c1";
    r->instanceName = "stage " + id;
    r->star = 3;
    r->isOpen = true;
    r->energy = r->oneQuickNeedEnergy = 6;
    r->tenQuickNeedEnergy = 60;
    r->maxTime = r->lastTime = 3;
    return r;
}

// A material of which owned are at hand and needed are asked for. It has no tips text, and a card
// without one takes no touch until a test sets tipsDes.
RewardUiDataPtr material(const std::string& id, double owned, double needed) {
    auto m = std::make_shared<RewardUiData>();
    m->type = 601;
    m->rewardDataID = id;
    m->curAmount = owned;
    m->designAmount = needed;
    return m;
}

// A strengthen step that costs nothing but the material, open from level 1.
StrengthenUiDataPtr freeStep(const RewardUiDataPtr& m) {
    // The money stands first and the material second, an order that counts: the tutorial's hook
    // taps the second entry. A needed level of 1 lets every hero made by hero() with a level of 1
    // or more pass.
    auto money = std::make_shared<RewardUiData>();
    money->type = 100;
    auto d = std::make_shared<StrengthenUiData>();
    d->strengthenMaterial = {money, m};
    d->strengthenNeedHerolv = 1;
    return d;
}

// An experience item worth exp each. With owned = 0 its card is the one that is covered and takes
// no press.
HeroLvupUiDataPtr item(const std::string& id, int32_t exp, double owned) {
    auto v = std::make_shared<HeroLvupUiData>();
    v->type = 603;
    v->rewardDataID = id;
    v->name = id;
    v->exp = exp;
    v->curAmount = v->designAmount = owned;
    return v;
}

// Each test gets a fresh panel from the UI root, with its events sent to the recorder below. The
// recorder is passed by address and is destroyed before the panel member, so TearDown resets the
// panel first.
class PanelHeroTest : public DisplayFixture {
protected:
    void SetUp() override {
        DisplayFixture::SetUp();
        // All common atlas paths below start here. The base is static, so TearDown sets it back to
        // "ui_assets/" for the tests that follow.
        UiConstant::UI_URL_BASE = "ui_assets/zh-CN";
        // The singletons are reset at both ends of a test, here as well as in TearDown, so a panel
        // or module left by other tests cannot be handed out by getPanel.
        BaseModule::resetForTests();
        UIMain::resetForTests();
        UIWidgetKit::install();
        HeroScreens::install();
        UIMain::instance()->setSize(1280, 720);
        // Sizes matter where a test checks boxes: lv_icon and star are 8 x 8, small_star is 6 x 6
        // and fx_bg is 400 x 80, and the plate and notice tests expect exactly these measures.
        std::vector<Region> common = {{"Dummy", 4, 4}, {"lv_icon", 8, 8}, {"star", 8, 8}, {"small_star", 6, 6},
                                      {"fxbg", 4, 4}, {"fx_bg", 400, 80}, {"lv up", 4, 4}, {"fx_light", 4, 4},
                                      {"lightmask", 4, 4}, {"deco", 4, 4},
                                      {"white_grid9", 4, 4}, {"hero_exp_line_grid9", 4, 4}, {"black_grid9", 4, 4},
                                      {"hero_exp_line_bg_grid9", 4, 4}, {"hero_exp_line_bg_grid9_shadow", 4, 4}};
        // The digit is appended to stems that end in 0, so "line_x_grid9_0" gives line_x_grid9_01
        // to line_x_grid9_03.
        for (const char* g : {"line_x_grid9_0", "line_grid9_x_0"})
            for (int i = 1; i <= 3; ++i) common.push_back({g + std::to_string(i), 4, 4});
        // The information's plate and fighting line, and the tabs' marks.
        // (A three-slice across keeps its pieces' height: these are as high as the screen lays them.)
        for (const char* g : {"hero_lv_bg_grid9_0", "hero_strengthen_bg_grid9_0", "hero_quality_bg_2_grid9_0", "white_bevel_grid9_0"})
            for (int i = 1; i <= 3; ++i) common.push_back({g + std::to_string(i), 4, 36});
        for (int i = 1; i <= 3; ++i) common.push_back({"black_bevel_grid9_0" + std::to_string(i), 4, 15});
        for (const char* p : {"hero_quality_left_texture", "hero_quality_right_texture", "hero_exp_line_grid9_large_shadow",
                              "exp_txt", "fighting_icon", "btn_tips", "max_icon", "line_grid9_x", "new_icon"})
            common.push_back({p, 16, 16});
        // The skill cards' backgrounds in blue, to be found among the white.
        for (int i = 1; i <= 9; ++i) common.push_back({"gray_white_grid9_0" + std::to_string(i), 4, 4, 0x0000FFFF});
        for (const char* g : {"white_grid9_0", "blue_select_grid9_0", "bg_grid9_0", "item_grid9_0"})
            for (int i = 1; i <= 9; ++i) common.push_back({g + std::to_string(i), 4, 4});
        for (const char* g : {"left_tab_grid9_0", "left_tab_highlight_grid9_0", "left_tab_disabled_grid9_0",
                              "tab_bg_grid9_0", "tab_select_bg_grid9_0", "tab_bg_disabled_grid9_0"})
            for (int i = 1; i <= 3; ++i) common.push_back({g + std::to_string(i), 4, 4});
        putAtlas("ui_assets/zh-CN/commonRes", "commonRes.png", common);
        // The star-up sub-screen's own folder; its star is larger than the common one, to tell them apart.
        putAtlas(HeroStarUpContent::FOLDER, "PanelHero.png", {{"star_up_bg", 140, 140}, {"common_fragment_btn", 64, 64}, {"star", 24, 24}});
        // Fills in short motions first. The two entries after it are assigned by name in the
        // motion map and so hold whatever was put there before.
        installShortMotions();
        // The gain line's rise lasts ten frames, the stars' motion four.
        auto& motions = UIXmlInfoManager::instance().mapCommonInfo;
        motions["prop_ani.xml"] = std::make_shared<XMLInfo>(parseXml(motionXml(
            "x=\"0\" y=\"0\" scaleX=\"1\" scaleY=\"1\"", {{"index=\"0\" tweenSnap=\"1\""}, {"index=\"9\" y=\"-30\""}})));
        motions["stars_move.xml"] = std::make_shared<XMLInfo>(parseXml(motionXml(
            "x=\"0\" y=\"0\" scaleX=\"1\" scaleY=\"1\"", {{"index=\"0\" tweenSnap=\"1\""}, {"index=\"3\" scaleX=\"2\""}})));
        // Celebration movies of six frames with the named layers where the screen looks for them.
        auto levelUp = layersWith("fxbg", 18, 22);
        // The list runs from the highest layer down: layer n has the index 21 - n, so the layers
        // 19, 20 and 21 take the places 2, 1 and 0.
        levelUp[22 - 1 - 19] = "fx_bg";
        levelUp[22 - 1 - 20] = "lv up";
        levelUp[22 - 1 - 21] = "fx_light";
        putMovie(roots, LevelUpMultiLayerMc::MOVIE, levelUp, 6);
        putMovie(roots, StrengthenMultiLayerMc::MOVIE, {"deco", "fx_light", "lightmask"}, 6);
        putMovie(roots, StarUpMultiLayerMc::MOVIE, {"deco", "fx_light", "fx_bg"}, 6);
        // The common textures report through the callback, on a later frame if need be; the panel
        // is fetched once they are there. Twenty frames are the limit before the test is given up.
        bool loaded = false;
        UICommonTextureManager::instance().loadTextures(Fn<void()>([&] { loaded = true; }));
        for (int i = 0; i < 20 && !loaded; ++i) step();
        ASSERT_TRUE(loaded);
        panel = std::dynamic_pointer_cast<PanelHero>(UIMain::instance()->getPanel(HeroModule::PANEL_ID));
        ASSERT_TRUE(panel);
        // Every event the panel lists goes to the one recorder, so a test can check the exact
        // sequence and also that nothing was sent.
        for (const auto& e : panel->eventList()) panel->addCallback(e, &events);
    }
    void TearDown() override {
        // The panel goes before the singletons are reset and while the recorder it points to still
        // exists.
        panel.reset();
        // The user, the VIP table and the hero table are filled by a few tests, yet they are
        // emptied after each one, so that no result depends on the order in which the tests run.
        UserManager::instance().user.reset();
        DesignInstance<VipContainer>::resetForTests();
        ActionEffectScreenShake::stopAll();
        BattleUnitResHolder::releaseAll();
        DesignInstance<HeroContainer>::resetForTests();
        UIXmlInfoManager::resetForTests();
        UIMain::resetForTests();
        BaseModule::resetForTests();
        GpuMain::resetForTests();
        WidgetKit::install(nullptr);
        UiConstant::UI_URL_BASE = "ui_assets/";
        DisplayFixture::TearDown();
    }
    // Loads the textures and steps until the content is built. The three frames after that let the
    // work which starts with the build go on, so rows and lists are usually there when the test
    // looks.
    void build() {
        panel->loadTextuer();
        for (int i = 0; i < 20 && !content().built(); ++i) step();
        ASSERT_TRUE(content().built());
        step(3);
    }
    HeroContent& content() { return *panel->heroContent(); }
    // The ids of all recorded events, oldest first. A test that cares about one action clears
    // events.got just before it.
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& m : events.got) out.push_back(m->getId());
        return out;
    }
    // Steps until no slide or fade of the screen runs.
    void settle() {
        // Three motions can run side by side: a change on the right (changeType other than -1), a
        // slide on the left and the fade back to the bag. All three have to rest; after 30 frames
        // the asserts report the one that still runs.
        for (int i = 0; i < 30 && (content().changeType() != -1 || content().leftSliding() || content().backToBagRunning()); ++i)
            step();
        ASSERT_EQ(content().changeType(), -1);
        ASSERT_FALSE(content().leftSliding());
        ASSERT_FALSE(content().backToBagRunning());
    }
    void tab(int32_t i) {
        // Goes straight to the tab handler and past the tab button, which is how several tests
        // reach a sub-screen whose tab they have not enabled.
        content().info()->onTab(i);
        settle();
    }
    void choose(size_t i) {
        // Presses the row and waits for both halves to slide in. Tests that look at the slide
        // itself call tapBagRow and step on their own.
        tapBagRow(i);
        settle();
    }
    // Lets the block build its rows, chooses the first and presses the button of that action.
    void pressBlock(int32_t action) {
        auto& block = *content().quickBattle();
        // The rows of the block are built over the next frames, so it is stepped before one is
        // taken.
        step(3);
        ASSERT_FALSE(block.list()->itemList().empty());
        // A row has to be chosen first, as the button acts on the chosen stage. The recorder is
        // cleared between the two, which leaves the button's own events.
        block.onRowClick(block.list()->itemList()[0].get());
        events.got.clear();
        block.onButton(action);
    }
    // Null both when nothing was recorded and when the latest event is of another kind, so callers
    // assert on the result before reading it.
    std::shared_ptr<QuickBattleEvent> lastQuickBattle() const {
        return events.got.empty() ? nullptr : std::dynamic_pointer_cast<QuickBattleEvent>(events.got.back());
    }
    // A touch on the i-th row the grid built, released where it was pressed.
    void tapBagRow(size_t i) {
        ASSERT_TRUE(content().bag()->grid());
        // The index counts built rows and not grid positions. With one owned hero followed by the
        // fragment heroes r and s, position 1 is an empty cell, and index 1 is r.
        auto rows = content().bag()->grid()->builtRows();
        ASSERT_LT(i, rows.size());
        // Press and release come without a move between them, so the slide limit of a row does not
        // interfere.
        rows[i]->press(300);
        rows[i]->release();
    }

    std::shared_ptr<PanelHero> panel;
    MessageRecorder events;
};

}  // namespace

TEST_F(PanelHeroTest, TheBagShowsOwnedThenFragmentHeroesAndFiltersByType) {
    auto a = hero("a", 5), b = hero("b", 3), f = hero("f", 1, true);
    a->heroType = 0;
    b->heroType = 1;
    f->heroType = 1;
    panel->initHeroListData({a, b}, {f});
    // Hero b and the fragment hero f share type 1 while a is alone in type 0, so the filter on
    // type 1 has to drop a and keep one hero from each section.
    build();
    EXPECT_TRUE(content().bagShowing());
    // Two owned heroes fill their grid row, so no empty cell comes between them and the fragment
    // hero: three entries in all.
    ASSERT_EQ(content().bag()->shown().size(), 3u);
    EXPECT_EQ(content().bag()->shown()[2]->id, "f");
    // Type 1 has one owned hero. An empty cell completes its row, and the fragment hero starts the
    // next one, which gives three entries again, with the middle one null.
    content().bag()->selectTab(1);
    ASSERT_EQ(content().bag()->shown().size(), 3u) << "type 1: its owned hero, an empty cell, its fragment hero";
    EXPECT_EQ(content().bag()->shown()[0]->id, "b");
    EXPECT_FALSE(content().bag()->shown()[1]);
    // The same lists once more, while the tab still stands on type 1; the refill itself has to
    // move it back.
    panel->initHeroListData({a, b}, {f});
    EXPECT_EQ(content().bag()->curTab(), HeroBagContent::TAB_ALL) << "a full refill goes back to all";
}

// The grid: an empty cell after an odd count of owned heroes, the header in the grid row of the first fragment
// hero, and that row and every later one 46 lower; a type with fragment heroes alone starts with the header.
TEST_F(PanelHeroTest, TheFragmentSectionStartsOnAFreshRowUnderItsHeader) {
    // Three owned heroes, an odd count, and two fragment heroes of a type that no owned hero has.
    // Each tab below therefore meets another mix of the two sections.
    std::vector<HeroUiDataPtr> owned = {hero("a", 9), hero("b", 8), hero("c", 7)};
    std::vector<HeroUiDataPtr> frags = {hero("f", 1, true), hero("g", 1, true)};
    for (auto& h : owned) h->heroType = 0;
    for (auto& h : frags) h->heroType = 2;
    panel->initHeroListData(owned, frags);
    build();
    struct Case {
        int32_t tab;
        std::vector<std::string> positions;  // "" for an empty cell
        int32_t headerRow;                   // -1: no header
    };
    // With all types the three owned heroes and one empty cell fill rows 0 and 1, and the header
    // takes row 2. Type 0 keeps its trailing empty cell even with no fragments after it, type 2
    // starts with the header in row 0, and type 1 has nothing.
    const Case cases[] = {{HeroBagContent::TAB_ALL, {"a", "b", "c", "", "f", "g"}, 2},
                          {0, {"a", "b", "c", ""}, -1},
                          {2, {"f", "g"}, 0},
                          {1, {}, -1}};
    for (const auto& c : cases) {
        content().bag()->selectTab(c.tab);
        const auto& grid = *content().bag()->grid();
        ASSERT_EQ(grid.rows().size(), c.positions.size()) << "tab " << c.tab;
        for (size_t p = 0; p < c.positions.size(); ++p) {
            const auto& row = grid.rows()[p];
            if (c.positions[p].empty()) {
                EXPECT_FALSE(row) << "tab " << c.tab << ", position " << p << " stays empty";
                continue;
            }
            ASSERT_TRUE(row) << "tab " << c.tab << ", position " << p;
            EXPECT_EQ(row->hero()->id, c.positions[p]);
            // Two positions make a grid row. Hero f at position 4 is in row 2, the header's row,
            // and stands at x = 0 and y = 140 x 2 + 46 = 326; g beside it has x = 500 and the same
            // y.
            const bool below = c.headerRow >= 0 && int32_t(p / 2) >= c.headerRow;
            EXPECT_DOUBLE_EQ(row->x(), 500.0 * double(p % 2)) << "tab " << c.tab << ", position " << p;
            EXPECT_DOUBLE_EQ(row->y(), 140.0 * double(p / 2) + (below ? 46 : 0)) << "tab " << c.tab << ", position " << p;
        }
        ASSERT_EQ(bool(grid.header()), c.headerRow >= 0) << "tab " << c.tab;
        if (c.headerRow < 0) continue;
        EXPECT_EQ(grid.header()->text().value_or(""), StringTableManager::instance().getValue("UI_HERO_NONACTIVATED"));
        // The header takes the unshifted top of that row, about 280 for all types, in the 46 units
        // that the heroes below it have given up.
        EXPECT_NEAR(grid.header()->y(), 140.0 * c.headerRow, 20) << "tab " << c.tab << ": in the first fragment hero's row";
        // Counts the middle piece of the three-slice, which occurs once for each rule that is
        // drawn.
        EXPECT_EQ(imagesIn(grid)["line_x_grid9_02"], 2) << "a rule on each side";
    }
    content().bag()->selectTab(HeroBagContent::TAB_ALL);
    EXPECT_EQ(imagesIn(*content().bag()->grid()->rows()[0])["hero_exp_line_bg_grid9_shadow"], 1) << "the bar's shadow";
}

// A touch on a row opens it only while it stays within 5 units of its press, up or down; leaving the row ends
// it without an action.
TEST_F(PanelHeroTest, ATouchThatSlidesMoreThanFiveUnitsOpensNothing) {
    // Touches are sent through the engine's own processor here, so hit testing and the row's
    // listeners take part; the panel has to be on that engine's stage.
    auto engine = headlessEngine(1280, 720);
    panel->initHeroListData({hero("a", 5), hero("b", 4)}, {});
    engine->stage().addChild(panel);
    build();
    auto row = content().bag()->grid()->builtRows()[0];
    std::vector<std::string> opened;
    // The recording callback replaces the row's own. No sub-screen opens, and the same row can
    // serve all six cases.
    row->clickItemCb = [&](const HeroUiDataPtr& h) { opened.push_back(h->id); };
    struct Case {
        double dy;
        bool leave, opens;
    };
    const Case cases[] = {{0, false, true}, {5, false, true}, {-5, false, true}, {6, false, false},
                          {-6, false, false}, {2, true, false}};
    auto& touches = engine->touchProcessor();
    for (const auto& c : cases) {
        opened.clear();
        // A point inside the row, turned into stage units for each case anew.
        const auto at = row->panelBottomLayer()->localToGlobal({240, 67});
        touches.touch(0, gpu::TouchPhase::BEGAN, at.x, at.y);
        clock->advance(16);
        // The way is made in two moves. For 6 units each move is 3, below the limit on its own, so
        // the case fails to open the row only if the distance is measured from the press.
        touches.touch(0, gpu::TouchPhase::MOVED, at.x, at.y + c.dy / 2);
        touches.touch(0, gpu::TouchPhase::MOVED, at.x, at.y + c.dy);
        // The case that leaves moves 2 units, which would still open the row, and then 400 further
        // down, well past a row of the 140-unit grid.
        if (c.leave) touches.touch(0, gpu::TouchPhase::MOVED, at.x, at.y + 400);
        touches.touch(0, gpu::TouchPhase::ENDED, at.x, at.y + (c.leave ? 400 : c.dy));
        // An opening may come some frames after the release, so twenty frames pass before the
        // calls are counted.
        step(20);
        EXPECT_EQ(opened.size(), c.opens ? 1u : 0u) << "moved " << c.dy << (c.leave ? " and left" : "");
    }
}

// Heads load one after another after a build, position p after p x 10 ms; a refresh keeps the rows and the
// heads they have.
TEST_F(PanelHeroTest, HeadsLoadOneAfterAnotherAndARefreshKeepsTheRows) {
    std::vector<HeroUiDataPtr> owned;
    // Ids a to l with falling levels 20 to 9, twelve rows in all.
    for (int i = 0; i < 12; ++i) owned.push_back(hero(std::string(1, char('a' + i)), 20 - i));
    panel->initHeroListData(owned, {});
    build();
    // Frames have already passed inside build(), and heads may have loaded in them. Choosing the
    // tab lays the grid out anew, and the timing below counts from there.
    content().bag()->selectTab(HeroBagContent::TAB_ALL);
    auto rows = content().bag()->grid()->builtRows();
    ASSERT_EQ(rows.size(), 12u);
    for (const auto& r : rows) EXPECT_FALSE(r->headLoaded()) << "no head in the build's frame";
    bool partial = false;
    int frames = 0;
    for (; frames < 10; ++frames) {
        step();
        // A frame counts as 33 ms. Position 11 is due after 110 ms, so the last head can come in
        // the fourth frame at the earliest, at 132 ms.
        const double elapsed = 33.0 * (frames + 1);
        size_t count = 0;
        for (size_t p = 0; p < rows.size(); ++p) {
            if (!rows[p]->headLoaded()) continue;
            ++count;
            // A lower bound: a head may come late but not early. After the first frame the
            // positions 0 to 3 may have theirs, position 4 with its 40 ms may not.
            EXPECT_LE(10.0 * double(p), elapsed) << "position " << p << " came before its time";
            if (p > 0) {
                EXPECT_TRUE(rows[p - 1]->headLoaded()) << "position " << p << " before the one ahead of it";
            }
        }
        // Set once a frame shows some heads but not all. Without it, a load that brought all
        // twelve at once would pass the other checks if it were late enough.
        partial = partial || (count > 0 && count < rows.size());
        if (count == rows.size()) break;
    }
    EXPECT_LT(frames, 10) << "every head loads";
    EXPECT_TRUE(partial) << "the heads come over several frames";

    auto again = hero("c", 30);
    // The new record keeps the id "c" and changes the level to 30. The refresh is called with true
    // as its last argument, and the rows are compared by pointer, so rebuilt rows would not match.
    owned[2] = again;
    content().bag()->initHeroListData(owned, {}, true);
    auto kept = content().bag()->grid()->builtRows();
    EXPECT_EQ(kept, rows) << "a refresh keeps the rows";
    EXPECT_EQ(kept[2]->hero(), again) << "and an owned row draws its new record";
    EXPECT_TRUE(kept[2]->headLoaded());
}

TEST_F(PanelHeroTest, ATapOnAFragmentRowWithEnoughFragmentsAsksToSummon) {
    auto ready = hero("r", 1, true);
    // Ten of ten fragments, a full set. Hero s keeps the three of ten from hero() and serves as
    // the row that is short.
    ready->curFragment = 10;
    panel->initHeroListData({hero("a", 5)}, {ready, hero("s", 1, true)});
    // The glow pulses while it is on a stage.
    auto stage = gpu::Stage::create(1280, 720);
    stage->addChild(panel);
    build();
    // The ready row's glow pulses, down to nothing and back up; the short row shows its padlock instead.
    auto rows = content().bag()->grid()->builtRows();
    // Rows 1 and 2 are r and s, since the empty cell beside the single owned hero is not a built
    // row.
    auto* readyRow = dynamic_cast<HeroBagFragmentItem*>(rows[1].get());
    auto* shortRow = dynamic_cast<HeroBagFragmentItem*>(rows[2].get());
    ASSERT_TRUE(readyRow && shortRow);
    ASSERT_TRUE(readyRow->pulsing() && readyRow->glow());
    EXPECT_FALSE(shortRow->pulsing());
    // low holds the smallest alpha seen, and afterLow starts again from each new low and then
    // keeps the highest value after it. Alphas of 1, 0.5, 0 and 0.3 end as low 0 and afterLow 0.3,
    // so a glow that fades out and stays dark fails the second check.
    double low = 1, afterLow = 0;
    for (int i = 0; i < 25; ++i) {
        step();
        const double a = readyRow->glow()->alpha();
        if (a < low) low = a, afterLow = a;
        else afterLow = std::max(afterLow, a);
    }
    EXPECT_LT(low, 0.05) << "down to nothing";
    EXPECT_GT(afterLow, 0.1) << "and back up";
    tapBagRow(1);
    // A full set is summoned at once, with one event and no sub-screen. The short hero below opens
    // its information instead.
    EXPECT_EQ(names(), std::vector<std::string>{HeroModule::EVENT_PANEL_HERO_CHANGE_FRAGMENT_TO_HERO_CLICK});
    EXPECT_TRUE(content().bagShowing());
    tapBagRow(2);
    EXPECT_TRUE(content().infoShowing()) << "a fragment hero short of fragments is shown";
    EXPECT_FALSE(content().info()->tabEnabled(2)) << "no level-up for a hero not owned";
}

// The rows outlive the bag's time off the stage (another sub-screen shown): the glow rests meanwhile and pulses
// on once the bag is back.
TEST_F(PanelHeroTest, AReadyFragmentRowsGlowRestsWhileTheBagIsOffTheStage) {
    auto ready = hero("r", 1, true);
    ready->curFragment = 10;
    panel->initHeroListData({hero("a", 5)}, {ready});
    auto stage = gpu::Stage::create(1280, 720);
    stage->addChild(panel);
    build();
    // The raw pointer stays valid over the whole test because the grid keeps its rows; the later
    // comparison with builtRows() confirms that it is still the same row.
    auto* row = dynamic_cast<HeroBagFragmentItem*>(content().bag()->grid()->builtRows()[1].get());
    ASSERT_TRUE(row && row->glow());
    ASSERT_TRUE(row->pulsing());
    // The owned hero's information takes the bag off the stage; the row stays alive.
    choose(0);
    ASSERT_FALSE(content().bagShowing());
    // The row has no stage now, although it is alive. This is the condition on which the glow
    // rests.
    ASSERT_FALSE(row->panelBottomLayer()->stage());
    EXPECT_FALSE(row->pulsing());
    // The alpha at rest is compared with the one five frames later, which shows that the pulse
    // halts where it is and is not merely reported as stopped.
    const double rested = row->glow()->alpha();
    step(5);
    EXPECT_DOUBLE_EQ(row->glow()->alpha(), rested) << "no pulse off the stage";
    content().onClickTopBack();
    settle();
    ASSERT_TRUE(content().bagShowing());
    ASSERT_EQ(content().bag()->grid()->builtRows()[1].get(), row) << "the same row is back";
    EXPECT_TRUE(row->pulsing());
    // Two frames on the stage have to change the alpha again, so the pulse really runs and is not
    // just flagged.
    const double back = row->glow()->alpha();
    step(2);
    EXPECT_NE(row->glow()->alpha(), back) << "the pulse goes on back on the stage";
}

TEST_F(PanelHeroTest, ChoosingAHeroShowsItsInformationAndTheLevelUpTabOpensTheItems) {
    panel->initHeroListData({hero("a", 5), hero("b", 3)}, {});
    build();
    EXPECT_TRUE(panel->curHeroId().empty());
    // Enabled before any hero is chosen, so the state of the tab has to outlast the filling of the
    // information.
    panel->setTabEnabled(IPanelHero::LEFT_TAB_LEVEL_UP, true);
    choose(1);
    EXPECT_EQ(panel->curHeroId(), "b");
    EXPECT_TRUE(content().infoShowing());
    EXPECT_FALSE(content().bagShowing());
    // Hero b has level 3, hence 100 x 3 = 300.
    EXPECT_EQ(content().info()->fightingText(), "300");
    EXPECT_EQ(content().info()->expFill(), 100) << "30 of 120 over 400";
    panel->heroLevelMax();  // no level-up sub-screen yet: nothing happens
    tab(2);
    // The level-up shows at once and asks for its items by the event; the list arrives with
    // expBagList afterwards.
    EXPECT_EQ(content().rightShowing(), HeroContent::HERO_LEVEL_UP_CONTENT);
    EXPECT_EQ(names(), std::vector<std::string>{HeroModule::EVENT_PANEL_HERO_LVUP_BTN_CLICK});

    // Four of x1 and none of x2, so one row takes presses and the other does not.
    panel->expBagList({item("x1", 100, 4), item("x2", 500, 0)});
    auto& up = *content().levelUp();
    EXPECT_TRUE(up.tipShown());
    step(2);
    auto& rows = up.list()->itemList();
    ASSERT_GE(rows.size(), 2u);
    auto* owned = dynamic_cast<HeroLevelUpItem*>(rows[0].get());
    auto* none = dynamic_cast<HeroLevelUpItem*>(rows[1].get());
    ASSERT_TRUE(owned && none);
    EXPECT_TRUE(owned->touchable());
    EXPECT_FALSE(none->touchable()) << "an item not owned takes no press";
    // The white caption "EXP ..." stands on the card's white square, which has to stay a faint plate over the
    // dark panel for the caption to be read.
    for (auto* card : {owned, none}) {
        ASSERT_TRUE(card->plate());
        EXPECT_TRUE(card->plate()->visible());
        EXPECT_LE(card->plate()->alpha(), 0.3);
    }
    events.got.clear();
    // A press and its release give exactly two events, down and then up. The down event carries
    // the hero and the item.
    owned->press();
    owned->release();
    ASSERT_EQ(events.got.size(), 2u);
    auto down = std::dynamic_pointer_cast<HeroLevelUpEvent>(events.got[0]);
    ASSERT_TRUE(down);
    EXPECT_EQ(down->getId(), HeroModule::EVENT_PANEL_HERO_LEVELUP_MOUSE_DOWN_CLICK);
    EXPECT_EQ(down->hero->id, "b");
    EXPECT_EQ(down->expData->rewardDataID, "x1");
    EXPECT_EQ(events.got[1]->getId(), HeroModule::EVENT_PANEL_HERO_LEVELUP_MOUSE_UP_CLICK);

    // The level cap replaces the tip by the notice, and the next list of items has to take the
    // notice away again and bring a list back. An empty list ends in a notice of its own.
    panel->heroLevelMax();
    EXPECT_TRUE(up.maxShown());
    EXPECT_FALSE(up.tipShown());
    panel->expBagList({item("x1", 100, 4)});
    EXPECT_TRUE(content().levelUp()->list()->cachePageEnable) << "the grid keeps its built pages";
    EXPECT_FALSE(content().levelUp()->list()->loop);
    panel->expBagList({});
    EXPECT_TRUE(up.emptyShown());
}

// The level-up grid as the player sees it: each card's faint plate, its caption, the dark cover and red 0 of an
// item not owned; a grid without a strip of page numbers under it; the level-cap notice over "fx_bg" in place
// of the grid, which the next hero's list takes away with the notice.
TEST_F(PanelHeroTest, TheLevelUpGridAndTheLevelCapNoticeAreDrawnAsThePlayerSeesThem) {
    // Two heroes, as the notice of the first has to give way to the items of another; the list
    // given near the end plays that second hero.
    panel->initHeroListData({hero("a", 5), hero("b", 3)}, {});
    build();
    panel->setTabEnabled(IPanelHero::LEFT_TAB_LEVEL_UP, true);
    choose(0);
    tab(2);
    panel->expBagList({item("x1", 100, 4), item("x2", 500, 0)});
    auto& up = *content().levelUp();
    step(2);
    ASSERT_TRUE(up.scrollView());
    // The window takes exactly the 450 units of the grid; a strip of page numbers would add to its
    // height.
    EXPECT_EQ(up.scrollView()->windowHeight(), 450) << "the grid's window holds no page numbers";
    const auto& rows = up.list()->itemList();
    ASSERT_GE(rows.size(), 2u);
    struct Card {
        size_t row;
        const char* caption;
        bool owned;
    };
    for (const Card c : {Card{0, "EXP <green>100</green>", true}, Card{1, "EXP <green>500</green>", false}}) {
        SCOPED_TRACE(c.caption);
        auto* card = dynamic_cast<HeroLevelUpItem*>(rows[c.row].get());
        ASSERT_TRUE(card);
        // Pictures and texts are read from the card alone and in its own units, so the boxes below
        // do not depend on where the card stands in the grid.
        const auto pictures = widgetPictures(*card);
        const auto texts = widgetTexts(*card);
        // A sliced background is reported once under the stem that its pieces share, here without
        // the last digit of white_grid9_01 to white_grid9_09.
        const auto plate = named(pictures, "white_grid9_0");
        ASSERT_EQ(plate.size(), 1u);
        EXPECT_EQ(plate[0].box, (gpu::Rectangle{0, 0, 205, 205}));
        EXPECT_LE(plate[0].alpha, 0.3);
        EXPECT_TRUE(named(pictures, "blue_select_grid9_0").empty()) << "the pressed frame waits for a press";
        EXPECT_TRUE(withText(texts, c.caption));
        const auto cover = named(pictures, "black_grid9");
        const auto zero = withText(texts, "0");
        EXPECT_EQ(cover.size(), c.owned ? 0u : 1u);
        EXPECT_EQ(zero.has_value(), !c.owned);
        if (!c.owned && !cover.empty() && zero) {
            // The cover is 110 wide and starts at 47.5, so its middle is at 102.5, half of the
            // card's 205.
            EXPECT_EQ(cover[0].box, (gpu::Rectangle{47.5, 20, 110, 110}));
            EXPECT_EQ(zero->color, ColorUtil::red());
        }
        EXPECT_EQ(card->touchable(), c.owned);
    }
    const std::string max = StringTableManager::instance().getValue("UI_HERO_LEVEL_UP_MAX");
    const std::string tip = StringTableManager::instance().getValue("UI_HERO_LEVEL_UP_TIP");
    ASSERT_TRUE(withText(widgetTexts(up), tip));
    EXPECT_EQ(withText(widgetTexts(up), tip)->color, ColorUtil::tips());
    EXPECT_TRUE(named(widgetPictures(up), "fx_bg").empty());

    panel->heroLevelMax();
    // The background of the notice is fx_bg at its own 400 x 80, centred at 293.5 across and 287.5
    // down. The caption has to lie within its height and share its centre to within one unit.
    auto notice = named(widgetPictures(up), "fx_bg");
    ASSERT_EQ(notice.size(), 1u);
    const auto caption = withText(widgetTexts(up), max);
    ASSERT_TRUE(caption);
    EXPECT_EQ(caption->color, ColorUtil::tips());
    const auto& n = notice[0].box;
    EXPECT_EQ(n, (gpu::Rectangle{93.5, 247.5, 400, 80}));
    EXPECT_TRUE(caption->box.y >= n.y && caption->box.y + caption->box.height <= n.y + n.height) << "the caption stands on its picture";
    EXPECT_NEAR(caption->box.x + caption->box.width / 2, n.x + n.width / 2, 1) << "centred on it";
    EXPECT_FALSE(withText(widgetTexts(up), tip));
    // The list itself is gone while the notice shows and not just hidden, so references to its
    // rows end here as well.
    EXPECT_FALSE(up.list()) << "no card remains";

    // A swipe to the next hero below the cap brings its list: the notice and its picture go.
    panel->expBagList({item("x1", 100, 4)});
    EXPECT_TRUE(named(widgetPictures(up), "fx_bg").empty());
    EXPECT_FALSE(withText(widgetTexts(up), max));
    EXPECT_TRUE(withText(widgetTexts(up), tip));
}

namespace {
// True as soon as one drawn picture has the name, exactly this box and the alpha to within a
// millionth. Further pictures of that name elsewhere do not matter, and an empty list gives false.
bool drawnAt(const std::vector<DrawnPicture>& all, const std::string& name, const gpu::Rectangle& box, double alpha = 1) {
    for (const auto& p : all)
        if (p.name == name && p.box == box && std::abs(p.alpha - alpha) < 1e-6) return true;
    return false;
}
}  // namespace

// The information's plate as the player sees it: level, quality strip between its two ends with the name, the
// strengthen step (also at 0), the dark strip under the stars, the stars, the experience bar with its shadow and
// the label and figures centred over it, and the fighting line.
TEST_F(PanelHeroTest, TheInformationPlateIsDrawnAsThePlayerSeesIt) {
    auto shown = hero("a", 5);
    // Two stars of five, so both filled and empty slots are drawn. The level of 5 gives the
    // fighting value 500.
    shown->star = 2;
    panel->initHeroListData({shown}, {});
    build();
    choose(0);
    auto& info = *content().info();
    const auto pictures = widgetPictures(info);
    struct Picture {
        const char* name;
        gpu::Rectangle box;
        double alpha;
    };
    // Sliced backgrounds stand under their common stem with the box they are stretched to, icons
    // with their size in the atlas. The experience fill is 100 wide, a quarter of the 400 of the
    // bar, for 30 of 120.
    const Picture expected[] = {
        {"hero_lv_bg_grid9_0", {110, 20, 100, 36}, 1},
        {"hero_quality_bg_2_grid9_0", {214, 20, 222, 36}, 1},
        {"hero_quality_left_texture", {210, 18, 16, 16}, 1},
        {"hero_quality_right_texture", {432, 18, 16, 16}, 1},
        {"hero_strengthen_bg_grid9_0", {440, 20, 70, 36}, 1},
        {"black_bevel_grid9_0", {301, 76, 209, 15}, 1},
        {"lv_icon", {118, 22, 8, 8}, 1},
        {"white_grid9", {110, 380, 400, 18}, 0.5},
        {"hero_exp_line_grid9", {110, 380, 100, 18}, 1},  // 30 of 120
        {"hero_exp_line_grid9_large_shadow", {110, 380, 400, 18}, 1},
        {"white_bevel_grid9_0", {110, 420, 400, 36}, 1},
        {"fighting_icon", {116, 422, 16, 16}, 1},
    };
    for (const auto& e : expected) EXPECT_TRUE(drawnAt(pictures, e.name, e.box, e.alpha)) << e.name;
    // Five slots from the right end leftwards, the first two filled.
    for (int s = 0; s < 5; ++s) {
        // Slot s starts at 480 - 29 x s, so slot 1 is at 451 and slot 4 at 364. Each slot draws an
        // empty star, and a filled one has a small star on top, moved by 4 in both directions:
        // slot 1 has it at 455.
        EXPECT_TRUE(drawnAt(pictures, "star", {480.0 - 29 * s, 62, 8, 8})) << "slot " << s;
        EXPECT_EQ(drawnAt(pictures, "small_star", {484.0 - 29 * s, 66, 6, 6}), s < 2) << "slot " << s;
    }
    const auto texts = widgetTexts(info);
    struct Text {
        std::string text;
        ColorSet color;
        bool slanted;
    };
    // The level and the step stand slanted, the other texts upright, which is read from the skew
    // of the field. "+0" is the step of a hero without any strengthening, and it must not be left
    // out.
    for (const Text& t : {Text{"5", ColorUtil::white(), true}, Text{"英雄a", ColorUtil::white(), false},
                          Text{"+0", ColorUtil::green(), true}, Text{"30/120", ColorUtil::tips(), false},
                          Text{StringTableManager::instance().getValue("UI_FIGHTING_TXT"), ColorUtil::yellow(), false},
                          Text{"500", ColorUtil::tips(), false}}) {
        const auto d = withText(texts, t.text);
        ASSERT_TRUE(d) << t.text;
        EXPECT_EQ(d->color, t.color) << t.text;
        EXPECT_EQ(d->field->skewX() != 0, t.slanted) << t.text;
    }
    // "exp_txt" and the figures stand as one pair centred over the bar, 10 apart.
    const auto figures = withText(texts, "30/120");
    const auto label = std::find_if(pictures.begin(), pictures.end(), [](const DrawnPicture& p) { return p.name == "exp_txt"; });
    ASSERT_NE(label, pictures.end());
    EXPECT_DOUBLE_EQ(figures->field->x(), label->box.x + label->box.width + 10);
    // The middle between the left edge of the label and the right edge of the figures is compared
    // with 310, the middle of a bar that starts at 110 and is 400 wide.
    EXPECT_NEAR((label->box.x + figures->field->x() + figures->field->width()) / 2, 310, 1);
}

// The development tabs' red dots and "max" marks follow every record the controller reports for the shown
// hero, on the tabs that are enabled; a record of another hero leaves them.
TEST_F(PanelHeroTest, ARefreshSetsTheDevelopmentTabsMarksFromTheRecord) {
    panel->initHeroListData({hero("a", 5), hero("b", 3)}, {});
    build();
    // The tabs 2 and 3 are enabled and 4 is not, so the flag for a star-up in the last case has
    // nowhere to show.
    panel->setTabEnabled(IPanelHero::LEFT_TAB_LEVEL_UP, true);
    panel->setTabEnabled(IPanelHero::LEFT_TAB_STRENGTHEN, true);
    choose(0);
    auto& info = *content().info();
    // Gives the pair of red dot and "max" mark for one tab, by comparing each image's texture with
    // the two the content holds.
    const auto marks = [&](int32_t tab) {
        // The tab's marks are unnamed pictures: found by their textures.
        bool dot = false, max = false;
        for (const auto& p : widgetPictures(*info.tab(tab)))
            if (auto* img = dynamic_cast<const gpu::Image*>(p.object)) {
                dot = dot || img->texture() == content().textureOf("btn_tips");
                max = max || img->texture() == content().textureOf("max_icon");
            }
        return std::pair{dot, max};
    };
    struct Case {
        const char* what;
        bool lv, strengthen, strengthenMax, starUp;
        std::pair<bool, bool> tab2, tab3, tab4;
    };
    // The last case sets both strengthen flags: "max" takes the place of the dot there, so tab 3
    // shows one mark and not two. Its isHeroStarUp is true too, while the disabled tab 4 stays
    // bare.
    const Case cases[] = {
        {"nothing to do", false, false, false, false, {false, false}, {false, false}, {false, false}},
        {"items to level with", true, false, false, false, {true, false}, {false, false}, {false, false}},
        {"strengthen ready", false, true, false, false, {false, false}, {true, false}, {false, false}},
        {"strengthen at its top", false, true, true, true, {false, false}, {false, true}, {false, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto h = hero("a", 5);
        h->isHeroLv = c.lv;
        h->isHeroStrengthen = c.strengthen;
        h->isStrengthenMax = c.strengthenMax;
        h->isHeroStarUp = c.starUp;
        // A new record of the shown hero, with -1 in place of a celebration type. The marks have
        // to follow the record in both directions, since each case also clears what the one before
        // it had set.
        panel->refreshHero(h, nullptr, -1);
        EXPECT_EQ(marks(2), c.tab2);
        EXPECT_EQ(marks(3), c.tab3);
        EXPECT_EQ(marks(4), c.tab4) << "a disabled tab shows no mark";
    }
    auto other = hero("b", 3);
    other->isHeroLv = true;
    panel->refreshHero(other, nullptr, -1);
    // The marks of the last case are still in place: none on tab 2 in spite of b's isHeroLv, and
    // "max" on tab 3.
    EXPECT_EQ(marks(2), std::pair(false, false)) << "another hero's record";
    EXPECT_EQ(marks(3), std::pair(false, true));
}

// The tutorial's hand on the level-up and strengthen tabs stands at fixed points of the 760-high frame (top-left
// (50, 372) and (50, 477), 168 x 110); each tab must lie under its own highlight and no other tab there.
TEST_F(PanelHeroTest, TheTutorialsTabHighlightsCoverTheTabsTheyName) {
    panel->initHeroListData({hero("a", 5)}, {});
    build();
    choose(0);
    const double uiW = UIMain::instance()->uiWidth(), uiH = UIMain::instance()->uiHeight();
    struct Case {
        int32_t tab;
        double designY;
    };
    for (const Case c : {Case{IPanelHero::LEFT_TAB_LEVEL_UP, 372}, Case{IPanelHero::LEFT_TAB_STRENGTHEN, 477}}) {
        // The frame is centred in the ui area, and half the difference in size is cut to a whole
        // number. In an area of 1280 x 720 the highlight of the level-up tab starts at x0 = 50 and
        // y0 = 372 - 20 = 352.
        const double x0 = 50 + int32_t((uiW - 1280) / 2), y0 = c.designY + int32_t((uiH - 760) / 2);
        // Every tab is held against each highlight: the named one has its centre inside, all the
        // others have theirs outside. Moving the tab column therefore breaks this test until the
        // tutorial's points are moved as well.
        for (int32_t i = 0; i < HeroInfoContent::TABS; ++i) {
            const auto r = content().info()->tab(i)->clickArea()->getBounds(nullptr);
            const double cx = r.x + r.width / 2, cy = r.y + r.height / 2;
            const bool under = cx >= x0 && cx < x0 + 168 && cy >= y0 && cy < y0 + 110;
            EXPECT_EQ(under, i == c.tab) << "highlight of tab " << c.tab << ", tab " << i << " centred at " << cx << "," << cy;
        }
    }
}

TEST_F(PanelHeroTest, ARefreshReplacesTheShownHeroAndBackReturnsToTheBag) {
    panel->initHeroListData({hero("a", 5)}, {});
    build();
    choose(0);
    // The same id with a higher level. The shown information and the stored list both have to take
    // the new record, or the bag would show level 5 again after the return.
    auto up = hero("a", 6);
    panel->refreshHero(up, nullptr, IPanelHero::ANI_TYPE_LEVEL_UP);
    EXPECT_EQ(content().info()->getUiData()->level, 6);
    EXPECT_EQ(content().info()->fightingText(), "600");
    EXPECT_EQ(content().list()[0]->level, 6);
    content().onClickTopBack();
    settle();
    EXPECT_TRUE(content().bagShowing());
    EXPECT_FALSE(content().infoShowing());
}

TEST_F(PanelHeroTest, TheDetailSheetShowsAttributesAboveZeroInItsOrder) {
    // Percentages keep one decimal that is cut and not rounded: 0.0999 is "9.9%" and 0.0009, which
    // is 0.09 percent, ends as "0%". A decimal of zero is dropped, as in "30%".
    const std::pair<double, const char*> rates[] = {{0.255, "25.5%"}, {0.3, "30%"}, {1.5, "150%"}, {0.1234, "12.3%"},
                                                    {0.0999, "9.9%"}, {0.0009, "0%"}};
    for (const auto& [v, shown] : rates) EXPECT_EQ(HeroDetailContent::percent(v), shown) << v;
    auto h = hero("a", 5);
    // Attack (3) is 0 and 36 is not on the sheet, so three cells remain in the order 4, 2, 19.
    // Plain values lose their decimals, 1500.9 becoming "1500", while 19 is shown as a rate.
    h->attributes = {{2, 1500.9}, {3, 0}, {4, 80.2}, {19, 0.255}, {36, 0.5}};
    std::vector<std::string> values;
    std::vector<int32_t> ids;
    for (const auto& c : HeroDetailContent::cellsOf(*h)) {
        ids.push_back(c.id);
        values.push_back(c.value);
    }
    EXPECT_EQ(ids, (std::vector<int32_t>{4, 2, 19})) << "attack 0 and the unlisted 36 take no cell";
    EXPECT_EQ(values, (std::vector<std::string>{"80", "1500", "25.5%"}));

    panel->initHeroListData({h}, {});
    build();
    choose(0);
    EXPECT_EQ(content().rightShowing(), HeroContent::HERO_DETAIL_CONTENT) << "a chosen hero opens on its details";
    EXPECT_EQ(content().detail()->cells().size(), 3u);
}

// The sheet is the one row of a list in a 550 x 530 scroll view; the row is 530 high up to eleven cells (the
// description counting as one more) and grows by 50 for every two past them.
TEST_F(PanelHeroTest, TheDetailSheetIsOneListRowAsHighAsItsCellsNeed) {
    // Thirteen ids that each have a cell. withCells takes the first n of them, so n may not exceed
    // 13.
    const int32_t sheet[] = {3, 4, 2, 19, 20, 17, 18, 21, 22, 33, 34, 31, 32};
    auto withCells = [&](int n) {
        auto h = hero("a", 5);
        for (int i = 0; i < n; ++i) h->attributes[sheet[i]] = 0.5;
        h->attributes[36] = 0.5;  // not on the sheet: no cell, no height
        return h;
    };
    // The description adds one to the count. Eleven cells make twelve entries and still fit 530;
    // twelve and thirteen cells make thirteen and fourteen entries, both one step of 50 higher.
    const std::pair<int, int32_t> heights[] = {{0, 530}, {3, 530}, {11, 530}, {12, 580}, {13, 580}};
    for (auto [n, height] : heights) EXPECT_EQ(HeroDetailContent::rowHeight(*withCells(n)), height) << n << " cells";

    panel->initHeroListData({withCells(13)}, {});
    build();
    choose(0);
    step(3);
    auto& detail = *content().detail();
    ASSERT_TRUE(detail.list());
    EXPECT_EQ(detail.list()->itemWidth, HeroDetailContent::VIEW_W);
    EXPECT_EQ(detail.list()->itemHeight, 580);
    ASSERT_EQ(detail.list()->itemList().size(), 1u) << "one row for the one hero";
    EXPECT_EQ(detail.list()->itemList()[0]->rowClassName(), "hero.HeroDetailInfo");
    EXPECT_EQ(detail.cells().size(), 13u);
    ASSERT_TRUE(detail.view());
    // Measured in the units of the view itself. The window stays at 550 x 530 although the row in
    // it is 580 high, so the rest is reached by scrolling.
    const auto window = detail.view()->getBounds(detail.view().get());
    EXPECT_DOUBLE_EQ(window.width, HeroDetailContent::VIEW_W);
    EXPECT_DOUBLE_EQ(window.height, HeroDetailContent::VIEW_H);
    // Another hero: a new list of its own height.
    auto before = detail.list();
    detail.initData(withCells(2));
    EXPECT_NE(detail.list(), before);
    EXPECT_EQ(detail.list()->itemHeight, 530);
}

// A material card takes touches only with a tips text: its press shows the tips, its release asks for the
// material's sources; a material without one takes no touch.
TEST_F(PanelHeroTest, AStrengthenMaterialCardAsksForItsSourcesOnlyThroughItsOwnTouch) {
    // The touches run through the engine to find out whether a card can be hit at all; a direct
    // call of the handler would not tell.
    auto engine = headlessEngine(1280, 720);
    panel->initHeroListData({hero("a", 10)}, {});
    engine->stage().addChild(panel);
    build();
    choose(0);
    tab(3);
    settle();
    auto& s = *content().strengthen();
    auto withTips = material("ore", 1, 2);
    withTips->tipsDes = "矿石";
    auto without = material("dust", 1, 2);
    auto d = freeStep(withTips);
    // Both entries are materials here, in place of the money that freeStep puts first, so two
    // cards come up and differ in nothing but their id and tips text.
    d->strengthenMaterial = {withTips, without};
    panel->strengthenNextData(d);
    step(2);
    ASSERT_EQ(s.materialCards().size(), 2u);
    auto& touches = engine->touchProcessor();
    // Index 1 is the card without a tips text and must stay silent, index 0 is the one that asks
    // for its sources. The recorder is cleared for each, so the two results cannot mix.
    for (size_t i : {size_t(1), size_t(0)}) {
        events.got.clear();
        const auto at = s.materialCards()[i]->panelBottomLayer()->localToGlobal({45, 45});
        touches.touch(0, gpu::TouchPhase::BEGAN, at.x, at.y);
        touches.touch(0, gpu::TouchPhase::ENDED, at.x, at.y);
        step(2);
        if (i == 1) {
            EXPECT_TRUE(events.got.empty()) << "no tips text, no touch";
        } else {
            EXPECT_EQ(names(), std::vector<std::string>{HeroModule::EVENT_PANEL_HERO_STRENGTHEN_MATERIAL_CLICK});
        }
    }
}

TEST_F(PanelHeroTest, TheStrengthenPreviewEnablesItsButtonByLevelAndMaterials) {
    // Level 10, quality 1 and step 2. The attributes include one with decimals and one of 0, the
    // two cases in which the columns do more than copy the number.
    auto h = hero("a", 10);
    h->quality = 1;
    h->strengthenLv = 2;
    h->attributes = {{3, 120.7}, {4, 0}, {2, 900}};
    panel->initHeroListData({h}, {});
    build();
    choose(0);
    tab(3);
    ASSERT_EQ(content().rightShowing(), HeroContent::HERO_STRENGTHEN_CONTENT);
    EXPECT_EQ(names().back(), HeroModule::EVENT_PANEL_HERO_STRENGTHEN_BTN_CLICK);
    auto& s = *content().strengthen();
    // Builds a step that needs the given hero level and two pieces of one material. The money
    // entry asks for 500 with its owned amount left unset, and the button is enabled in the first
    // case all the same.
    auto preview = [&](int32_t needLevel, double owned) {
        auto d = std::make_shared<StrengthenUiData>();
        auto money = std::make_shared<RewardUiData>();
        money->type = 100;
        money->designAmount = 500;
        auto m = std::make_shared<RewardUiData>();
        m->type = 601;
        m->rewardDataID = "m1";
        m->curAmount = owned;
        m->designAmount = 2;
        d->strengthenMaterial = {money, m};
        d->strengthenNeedHerolv = needLevel;
        d->nextHero = std::make_shared<HeroUiData>();
        d->nextHero->quality = 2;
        d->nextHero->strengthenLv = 0;
        d->nextHero->attributes = {{3, 130.2}, {4, 50}, {2, 950}};
        return d;
    };
    struct Case {
        int32_t need;
        double owned;
        bool enabled;
    };
    // The hero has level 10. A need of 10 is met exactly, 11 is not; one piece of the two needed
    // also keeps the button off, without the level being reported as short.
    for (const auto& c : {Case{10, 2, true}, Case{11, 2, false}, Case{10, 1, false}}) {
        panel->strengthenNextData(preview(c.need, c.owned));
        EXPECT_EQ(panel->strengthenBtnEnabled(), c.enabled) << c.need << " " << c.owned;
        EXPECT_EQ(s.levelShort(), c.need > 10);
    }
    // The current column shows 120.7 as "+120" and leaves the entry of an attribute of 0 empty.
    EXPECT_EQ(s.currentColumn(), (std::vector<std::string>{UIUtil::getQualityTxt(1) + "+2", "+120", "", "+900"}));
    // The next column holds gains: 130 - 120 = 10 from the figures as shown, where the raw
    // difference of 9.5, cut, would give 9. Quality 2 with step 0 has no "+0" behind it.
    EXPECT_EQ(s.nextColumn(), (std::vector<std::string>{UIUtil::getQualityTxt(2), "+10", "+50", "+50"}))
        << "a first grade shows the bare quality; a defence of 0 gains its whole next value";
    // The last case has left the button disabled, so a preview that can be paid for is set before
    // the button is pressed.
    panel->strengthenNextData(preview(10, 2));
    events.got.clear();
    s.onClickMaterial(std::make_shared<RewardUiData>(), 1);
    s.onClickMaterial(std::make_shared<RewardUiData>(), 1);
    s.onStrengthen();
    EXPECT_EQ(names(), (std::vector<std::string>{HeroModule::EVENT_PANEL_HERO_STRENGTHEN_MATERIAL_CLICK,
                                                 HeroModule::EVENT_PANEL_HERO_CONFRIM_STRENGTHEN_CLICK}))
        << "the same material twice asks for its sources once";
    panel->heroStrengthenMax();
    EXPECT_TRUE(s.maxShown());
}

// The skill line stands on its light green band, drawn only with a skill; a material short of its need is a
// disabled card (its icon greyed) drawn at full strength, so its red count reads plainly.
TEST_F(PanelHeroTest, TheStrengthenPreviewBandsItsSkillLineAndGreysAShortMaterial) {
    auto h = hero("a", 10);
    panel->initHeroListData({h}, {});
    build();
    choose(0);
    tab(3);
    auto& s = *content().strengthen();
    // The first material is at 1 of 2 and so short, the second at 5 of 2. Both previews carry the
    // same tip text, so the skill alone decides about the band.
    auto preview = [&](bool withSkill) {
        auto d = std::make_shared<StrengthenUiData>();
        auto m1 = std::make_shared<RewardUiData>();
        m1->type = 601;
        m1->curAmount = 1;
        m1->designAmount = 2;
        auto m2 = std::make_shared<RewardUiData>();
        m2->type = 601;
        m2->curAmount = 5;
        m2->designAmount = 2;
        d->strengthenMaterial = {m1, m2};
        d->strengthenNeedHerolv = 1;
        d->tipsStr = "opens";
        if (withSkill) {
            auto skill = std::make_shared<SkillUiData>();
            skill->name = "blade";
            d->skillAry = std::vector<SkillUiDataPtr>{skill};
        }
        return d;
    };
    // white_grid9 is used for other plates as well, so the band is picked out by its size of 527 x
    // 36.
    auto bands = [&] {
        std::vector<DrawnPicture> out;
        for (const auto& p : named(widgetPictures(s), "white_grid9"))
            if (p.box.width == 527 && p.box.height == 36) out.push_back(p);
        return out;
    };
    panel->strengthenNextData(preview(true));
    ASSERT_EQ(bands().size(), 1u);
    EXPECT_EQ(bands()[0].box.x, 30);
    EXPECT_EQ(bands()[0].box.y, 262);
    EXPECT_DOUBLE_EQ(bands()[0].alpha, 0.3);
    ASSERT_EQ(s.materialCards().size(), 2u);
    // Being short shows in isEnabled alone; the alpha stays at 1.
    EXPECT_FALSE(s.materialCards()[0]->isEnabled);
    EXPECT_DOUBLE_EQ(s.materialCards()[0]->alpha(), 1);
    EXPECT_TRUE(s.materialCards()[1]->isEnabled);
    // The second preview refills the same sub-screen: the band has to go, and the cards are two
    // again rather than four.
    panel->strengthenNextData(preview(false));
    EXPECT_TRUE(bands().empty());
    EXPECT_EQ(s.materialCards().size(), 2u);
}

TEST_F(PanelHeroTest, TheStarUpButtonRoutesByTheFragmentsAndTheOwnership) {
    build();
    struct Case {
        bool fragment;
        int32_t owned, needed;
        const char* event;
    };
    // Too few fragments lead to their sources for both kinds of hero, 9 of 10 as well as 3 of 10.
    // A full set means a star-up for an owned hero and a summon for one not owned.
    for (const auto& c : {Case{false, 9, 10, HeroModule::EVENT_PANEL_HERO_CONFRIM_STAR_UP_FRAGMENT_CLICK},
                          Case{false, 10, 10, HeroModule::EVENT_PANEL_HERO_CONFRIM_STAR_UP_CLICK},
                          Case{true, 10, 10, HeroModule::EVENT_PANEL_HERO_CHANGE_FRAGMENT_TO_HERO_CLICK},
                          Case{true, 3, 10, HeroModule::EVENT_PANEL_HERO_CONFRIM_STAR_UP_FRAGMENT_CLICK}}) {
        SCOPED_TRACE(std::to_string(c.fragment) + " " + std::to_string(c.owned) + "/" + std::to_string(c.needed));
        // The sub-screen is made directly for each case, without a hero list or a tab, and
        // disposed of at the end of the case.
        auto frame = HeroStarUpContent::create(&content());
        auto h = hero("a", 20, c.fragment);
        frame->initData(h);
        frame->setStarUpNextData(std::make_shared<StarUpUiData>());
        // These counts go before the 3 of 10 in the record: the second case reaches the star-up
        // although the record itself is short.
        frame->refreshFragment(c.owned, c.needed);
        EXPECT_EQ(frame->transformEntryShown(), !c.fragment) << "a hero not owned converts nothing";
        events.got.clear();
        frame->onStarUp();
        EXPECT_EQ(names(), std::vector<std::string>{c.event});
        frame->dispose();
    }
}

TEST_F(PanelHeroTest, TheStarUpPreviewShowsGrowthsGainsStarsAndAFullBarPastTheNeed) {
    auto h = hero("a", 20);
    h->star = 3;
    // The growths are keyed by strings, unlike the attributes with their numbers. The zero for "4"
    // is there for the empty entry in the current column.
    h->growupAttributes = {{"3", 0.5}, {"4", 0}, {"2", 12}};
    h->curFragment = 35;
    h->maxFragment = 30;
    panel->initHeroListData({h}, {});
    build();
    choose(0);
    tab(4);
    ASSERT_EQ(content().rightShowing(), HeroContent::HERO_STAR_UP_CONTENT);
    EXPECT_EQ(names().back(), HeroModule::EVENT_PANEL_HERO_STAR_UP_BTN_CLICK);
    // The preview of the fourth star: a tip, one new skill, and growths that rise by 0.3, 6 and
    // 2.4.
    auto d = std::make_shared<StarUpUiData>();
    d->tipsStr = "4星解锁";
    d->skillAry = std::vector<SkillUiDataPtr>{std::make_shared<SkillUiData>()};
    d->skillAry->front()->name = "烈焰";
    d->nextHero = std::make_shared<HeroUiData>();
    d->nextHero->star = 4;
    d->nextHero->growupAttributes = {{"3", 0.8}, {"4", 6}, {"2", 14.4}};
    panel->starUpNextData(d);
    auto& s = *content().starUp();
    // Growths keep one decimal even when it is zero, as in "+12.0". The next column shows the
    // gain, 14.4 - 12 = 2.4.
    EXPECT_EQ(s.currentColumn(), (std::vector<std::string>{"+0.5", "", "+12.0"}));
    EXPECT_EQ(s.nextColumn(), (std::vector<std::string>{"+0.3", "+6.0", "+2.4"})) << "a growth of 0 gains its whole next value";
    EXPECT_EQ(s.skillLine(), "4星解锁：烈焰");
    // The stars are those the hero has now, 3, and not the 4 of the preview.
    EXPECT_EQ(s.starsShown(), 3);
    // 35 of 30 fills the bar to 1 and no further, while the text keeps the real numbers.
    EXPECT_DOUBLE_EQ(s.fragmentFill(), 1);
    EXPECT_EQ(s.fragmentText(), "35/30");
    EXPECT_TRUE(panel->starUpBtnEnabled());

    // The conversion overlay: opened by its entry, counts refreshed in place, gone with the next preview.
    events.got.clear();
    s.openTransform();
    EXPECT_TRUE(s.transformShown());
    EXPECT_EQ(names(), std::vector<std::string>{HeroModule::EVENT_PANEL_HERO_STAR_UP_TRANSFORM_BTN_CLICK});
    // The overlay is open but has no data yet, so a count that comes early is dropped and does not
    // show up later. After it is filled with 12, the same call sets the text to "2".
    panel->refreshFragmentTransformNum(5);
    EXPECT_EQ(s.transformCount(), "") << "before the overlay is filled nothing changes";
    panel->setFragmentTransformData(12, nullptr, nullptr);
    panel->refreshFragmentTransformNum(2);
    EXPECT_EQ(s.transformCount(), "2");
    panel->starUpNextData(d);
    EXPECT_FALSE(s.transformShown());

    panel->heroStarUpMax();
    EXPECT_TRUE(s.maxShown());
    EXPECT_FALSE(panel->starUpBtnEnabled());
    // The same preview object is used again: the notice for the last star and the disabled button
    // are both undone by it.
    panel->starUpNextData(d);
    EXPECT_FALSE(s.maxShown()) << "a new preview brings the common layer back";
    EXPECT_TRUE(panel->starUpBtnEnabled());

    // Both headings keep their star icon, also for a preview without a next grade.
    const auto stars = [&] {
        int n = 0;
        for (const auto& p : widgetPictures(s)) n += p.name == "small_star" && p.box.y == 72;
        return n;
    };
    EXPECT_EQ(stars(), 2);
    // This preview has no next hero, no skills and no tip, the least a reply can bring.
    auto last = std::make_shared<StarUpUiData>();
    panel->starUpNextData(last);
    EXPECT_EQ(stars(), 2);
}

TEST_F(PanelHeroTest, TheStarUpRingAndEntryComeFromTheSubScreensOwnFolderWhichTheFrameReleases) {
    auto h = hero("a", 20);
    h->star = 3;
    panel->initHeroListData({h}, {hero("f", 1, true)});
    build();
    choose(0);
    tab(4);
    auto& s = *content().starUp();
    // The folder belongs to the sub-screen and is loaded when that opens, so a few frames pass
    // before its pictures are looked for.
    step(3);
    ASSERT_TRUE(TextureManager::instance().isLoaded(HeroStarUpContent::FOLDER));
    // What the sub-screen itself draws, in its own units.
    auto pictures = [&](const std::string& name) {
        std::vector<gpu::Rectangle> out;
        for (const auto& p : drawnPictures(*s.panelTopLayer(), s.panelBottomLayer().get()))
            if (p.name == name) out.push_back(p.box);
        return out;
    };
    EXPECT_EQ(s.starsShown(), 3) << "the stars of the hero stored before any preview";
    auto bg = pictures("star_up_bg");
    ASSERT_EQ(bg.size(), 1u);
    EXPECT_EQ(bg[0], gpu::Rectangle(40, 290, 140, 140));
    EXPECT_EQ(pictures("common_fragment_btn").size(), 1u);

    struct Case {
        int32_t star;
        bool fragment;
        size_t stars;
    };
    // Seven stars are drawn though maxStar is 5, so the number comes from star alone. None are
    // drawn for 0, and the hero not owned has its stars but no entry for the conversion.
    for (const auto& c : {Case{7, false, 7}, Case{0, false, 0}, Case{2, true, 2}}) {
        SCOPED_TRACE(c.star);
        auto shown = hero("a", 20, c.fragment);
        shown->star = c.star;
        // The hero is stored first and the empty preview then draws it, on the one sub-screen that
        // serves all three cases; stars left from the case before would raise the count.
        s.initData(shown);
        panel->starUpNextData(std::make_shared<StarUpUiData>());
        auto stars = pictures("star");
        EXPECT_EQ(stars.size(), c.stars);
        for (const auto& b : stars) EXPECT_EQ(b.width, 24) << "the folder's star, not the common one";
        EXPECT_EQ(pictures("common_fragment_btn").size(), c.fragment ? 0u : 1u) << "converted into an owned hero only";
    }

    // Clearing the panel gives the folder back while the panel object still lives.
    panel->clearPanel();
    EXPECT_FALSE(TextureManager::instance().isLoaded(HeroStarUpContent::FOLDER));
}

TEST_F(PanelHeroTest, AStarUpThatOpensASkillShowsItsResultWhoseOkGoesBackToTheStarUp) {
    panel->initHeroListData({hero("a", 20)}, {});
    build();
    choose(0);
    tab(4);
    // A null list is no result: the star-up stays and no motion starts.
    panel->StarUpSuccess(nullptr);
    EXPECT_EQ(content().rightShowing(), HeroContent::HERO_STAR_UP_CONTENT) << "no list, no result";
    auto skill = std::make_shared<SkillUiData>();
    skill->name = "新技能";
    std::vector<SkillUiDataPtr> skills{skill};
    panel->StarUpSuccess(&skills);
    settle();
    ASSERT_EQ(content().rightShowing(), HeroContent::HERO_STAR_UP_RESULTS_CONTENT);
    EXPECT_EQ(content().starUpResult()->skillName(), "新技能");
    {
        const auto drawn = widgetPictures(*content().starUpResult());
        // Counts exact names, so the whole picture line_grid9_x and the three-slice stem
        // line_grid9_x_0 are told apart.
        const auto named = [&](const char* n) {
            return std::count_if(drawn.begin(), drawn.end(), [&](const auto& p) { return p.name == n; });
        };
        EXPECT_EQ(named("line_grid9_x"), 1) << "the divider is the line picture";
        EXPECT_EQ(named("line_grid9_x_0"), 0);
        EXPECT_EQ(named("new_icon"), 1);
    }
    // A refresh while the result shows reaches it, so its OK goes back with the hero as it is now.
    auto newer = hero("a", 21);
    panel->refreshHero(newer, nullptr, -1);
    EXPECT_EQ(content().starUpResult()->hero(), newer);
    panel->refreshHero(hero("b", 30), nullptr, -1);
    EXPECT_EQ(content().starUpResult()->hero(), newer) << "another hero's record leaves it";
    events.got.clear();
    content().starUpResult()->guideHeroConfirmStarUp();
    settle();
    EXPECT_EQ(content().rightShowing(), HeroContent::HERO_STAR_UP_CONTENT);
    // The way back asks for the next star's preview with the same event that the tab sends, so the
    // star-up does not come up with the old one.
    EXPECT_EQ(names(), std::vector<std::string>{HeroModule::EVENT_PANEL_HERO_STAR_UP_BTN_CLICK});

    // A strengthen without a new skill asks for the next preview at once; with one, its result comes first.
    tab(3);
    events.got.clear();
    // The result first has no skill list. The same object gets one afterwards and is reported
    // again, so the list alone decides whether the result is shown.
    auto plain = std::make_shared<StrengthenResultsUiData>();
    panel->StrengthenSuccess(plain);
    EXPECT_EQ(names(), std::vector<std::string>{HeroModule::EVENT_PANEL_HERO_STRENGTHEN_BTN_CLICK});
    plain->skillAry = skills;
    panel->StrengthenSuccess(plain);
    settle();
    EXPECT_EQ(content().rightShowing(), HeroContent::HERO_STRENGTHEN_RESULTS_CONTENT);
    // The strengthen result follows a refresh in the same way as the star-up result above.
    auto latest = hero("a", 22);
    panel->refreshHero(latest, nullptr, -1);
    EXPECT_EQ(content().strengthenResult()->hero(), latest);
    content().strengthenResult()->guideHeroConfirmEvolve();
    settle();
    EXPECT_EQ(content().rightShowing(), HeroContent::HERO_STRENGTHEN_CONTENT);
}

TEST_F(PanelHeroTest, ALevelUpStacksItsGainLinesOneAFrameAndTakesThemAway) {
    auto before = hero("a", 5), after = hero("a", 6);
    // Attack rises by 12.9 and 19 by 0.05. Defence rises by 0.0003, too little to count, hit
    // points stay equal, and 20 is missing from the old record, so it has nothing to be compared
    // with.
    before->attributes = {{3, 100}, {4, 50.0001}, {2, 900}, {19, 0.1}};
    after->attributes = {{3, 112.9}, {4, 50.0004}, {2, 900}, {19, 0.15}, {20, 0.5}};
    before->fighting = 100;
    after->fighting = 130;
    const auto lines = HeroInfoContent::gainLines(*before, *after);
    ASSERT_EQ(lines.size(), 3u) << "defence rose below a thousandth; a type the old record lacks is left out";
    // The fighting value comes last under the key -1, with 130 - 100 = 30.
    EXPECT_EQ(lines[0].first, 3);
    EXPECT_NEAR(lines[0].second, 12.9, 1e-9);
    EXPECT_EQ(lines[1].first, 19);
    EXPECT_EQ(lines[2], std::make_pair(-1, 30.0));
    // Shown gains are cut to whole numbers. A known id takes its name from the string table and
    // ignores the text passed along; -1 has none, so the passed text stands.
    EXPECT_EQ(HeroProp::gainOf(12.9), "+12");
    EXPECT_EQ(HeroProp::nameOf(3, "ignored"), StringTableManager::instance().getValue("UI_PROP_ATTACK"));
    EXPECT_EQ(HeroProp::nameOf(-1, ""), "");

    panel->initHeroListData({before}, {});
    build();
    choose(0);
    auto& info = *content().info();
    // The level went from 5 to 6 here, but the celebration asked for is the strengthen's and its
    // values did not rise, so no line is queued. The record is still taken over and is what the
    // next one is compared with.
    panel->refreshHero(after, nullptr, IPanelHero::ANI_TYPE_STRENGTHEN_UP);
    EXPECT_EQ(info.gainLinesQueued(), 0u) << "a strengthen that raised neither grade nor quality shows no gains";
    // Against the record before it, attack rises from 112.9 to 130 and fighting from 130 to 150,
    // which makes two lines.
    auto higher = std::make_shared<HeroUiData>(*after);
    higher->level = 7;
    higher->attributes[3] = 130;
    higher->fighting = 150;
    panel->refreshHero(higher, nullptr, IPanelHero::ANI_TYPE_LEVEL_UP);
    EXPECT_EQ(info.gainLinesQueued(), 2u);
    // The first line may take a frame or two to appear. After that each step moves one line from
    // the queue to the screen.
    for (int i = 0; i < 3 && info.gainLinesShown() == 0; ++i) step();
    EXPECT_EQ(info.gainLinesShown(), 1u);
    EXPECT_EQ(info.gainLinesQueued(), 1u) << "one line a frame";
    step();
    EXPECT_EQ(info.gainLinesQueued(), 0u);
    EXPECT_EQ(info.gainLinesShown(), 2u);
    // Twelve frames are more than the ten a line takes to rise, so both lines have ended, the
    // later one included.
    step(12);
    EXPECT_EQ(info.gainLinesShown(), 0u);
}

TEST_F(PanelHeroTest, TheSkillCardsTellWhatOpensALockedSkill) {
    // Makes a skill that opens at a quality and a star; a star of 0 sets no condition. astrolabe
    // marks a skill with a rule of its own, and has tells whether that one is open.
    auto skill = [](int32_t quality, int32_t star, bool astrolabe = false, bool has = false) {
        auto s = std::make_shared<SkillUiData>();
        s->name = "s";
        s->limitOpenQuality = quality;
        s->limitOpenStar = star;
        s->isAstrolabeSkill = astrolabe;
        s->limitAstrolabeOpen = has;
        return s;
    };
    auto h = hero("a", 20);
    h->quality = 3;
    h->star = 1;
    auto& texts = StringTableManager::instance();
    const std::string starWord = texts.getValue("UI_HERO_SKILL_OPEN_STAR_TXT");
    // Puts a condition into the sentence from the string table in place of its "$str".
    auto opens = [&](const std::string& c) { return StringTableManager::replaceString2(texts.getValue("UI_HERO_SKILL_OPEN_TXT"), "$str", c); };
    struct Case {
        SkillUiDataPtr skill;
        std::string text;
    };
    // The hero has quality 3 and one star. Quality 3 is met but two stars are not, so both are
    // named and the met one is green. With everything met the text is empty. An open astrolabe
    // skill ignores its 9 and 9.
    for (const auto& c : {Case{skill(3, 2), opens("<green>" + UIUtil::getQualityTxt(3) + "</green>、2 " + starWord)},
                          Case{skill(4, 0), opens(UIUtil::getQualityTxt(4))}, Case{skill(1, 0), ""}, Case{skill(3, 1), ""},
                          Case{skill(0, 0, true, false), texts.getValue("UI_HERO_SKILL_ASTROLABE_OPEN_TXT")},
                          Case{skill(9, 9, true, true), ""}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(HeroSkillContent::conditionText(*h, *c.skill), c.text);
    }
    // A null entry between two skills: it gets no card and leaves no gap, so the second card
    // follows at one card height plus one gap.
    h->skills = std::vector<SkillUiDataPtr>{skill(1, 0), nullptr, skill(4, 0)};
    h->skills->back()->description = std::string(400, 'x');
    panel->initHeroListData({h}, {});
    build();
    choose(0);
    tab(1);
    ASSERT_EQ(content().rightShowing(), HeroContent::HERO_SKILL_CONTENT);
    ASSERT_TRUE(content().skill());
    EXPECT_EQ(content().skill()->cards(), 2u) << "the empty entry is skipped";
    EXPECT_EQ(content().skill()->cardTops(), (std::vector<double>{0, HeroSkillContent::CARD_H + HeroSkillContent::CARD_GAP}));
}

TEST_F(PanelHeroTest, TheCardSwipesOnceAPressPastFiftyAndWrapsAtTheEnds) {
    // The order for swiping is the owned heroes and then the fragment heroes: a, b, f.
    panel->initHeroListData({hero("a", 5), hero("b", 4)}, {hero("f", 1, true)});
    build();
    choose(0);
    auto& card = *content().info()->card();
    EXPECT_EQ(card.drawnDataId(), "d_a");
    // From 300 to 250 is exactly 50 and does nothing, 249 makes it 51 and steps to the next hero.
    // A move to the left goes forward in the list.
    card.onPress(300, 0);
    card.onMove(250, 0);
    EXPECT_EQ(content().curHeroId(), "a") << "a move of exactly 50 does not step";
    card.onMove(249, 0);
    EXPECT_EQ(content().curHeroId(), "b");
    // The finger goes on for another 149 units, but the press has been used up by its one step.
    card.onMove(100, 0);
    EXPECT_EQ(content().curHeroId(), "b") << "one step a press";
    // A fresh press and a move to the right go one back, from b to a. The same again from a has
    // nothing before it and so reaches the end of the list.
    card.onPress(100, 0);
    card.onMove(200, 0);
    EXPECT_EQ(content().curHeroId(), "a");
    card.onPress(100, 0);
    card.onMove(200, 0);
    EXPECT_EQ(content().curHeroId(), "f") << "right of the first comes the last, a fragment hero";
    EXPECT_EQ(card.drawnDataId(), "d_f");
}

namespace {
// The place on the screen, which includes the wrapper that a motion moves; the x of the widget
// itself would not show the slide.
double screenX(const std::shared_ptr<GpuLayerDisplayBase>& w) { return w->panelTopLayer()->localToGlobal({0, 0}).x; }
// True when the widget hangs directly in the content's top layer, so neither off the screen nor
// inside a motion's wrapper. A null widget gives false.
bool onFrame(HeroContent& frame, const std::shared_ptr<GpuLayerDisplayBase>& w) {
    return w && w->panelTopLayer()->parent() == frame.panelTopLayer().get();
}
}  // namespace

TEST_F(PanelHeroTest, AChosenHeroSlidesInOnBothSidesAndItsDetailsTakeTouchesAtTheEnd) {
    panel->initHeroListData({hero("a", 5)}, {});
    build();
    // A tap without settling, so that the running slide can be looked at.
    tapBagRow(0);
    auto& info = content().info();
    auto& detail = content().detail();
    EXPECT_EQ(content().changeType(), HeroContent::HERO_DETAIL_CONTENT);
    EXPECT_TRUE(content().leftSliding());
    EXPECT_FALSE(detail->touchable()) << "nothing is pressed on a sub-screen that still slides";
    const double infoStart = screenX(info), detailStart = screenX(detail);
    // The whole way of each motion, scaled from its authored width to the object's.
    const double infoWay = 40 * info->width() / 511, detailWay = 40 * detail->width() / 503;
    // Two frames into the motion both halves are measured, then the rest is played out. The
    // measured way has to lie strictly between nothing and the full way, so a jump straight to the
    // end would be noticed.
    step(2);
    const double infoMid = screenX(info), detailMid = screenX(detail);
    settle();
    EXPECT_EQ(info->x(), HeroContent::LEFT_X);
    EXPECT_EQ(detail->x(), HeroContent::RIGHT_X);
    EXPECT_TRUE(onFrame(content(), info) && onFrame(content(), detail)) << "both leave their motion wrappers";
    EXPECT_TRUE(detail->touchable());
    // Half-way each half stands part of its way in: the information from the left, the details from the right.
    EXPECT_GT(infoMid - infoStart, 0);
    EXPECT_LT(infoMid - infoStart, infoWay);
    EXPECT_GT(detailStart - detailMid, 0);
    EXPECT_LT(detailStart - detailMid, detailWay);
}

TEST_F(PanelHeroTest, ATabWaitsForTheLeavingSubScreenAndATabDuringAChangeLandsItFirst) {
    panel->setTabEnabled(IPanelHero::LEFT_TAB_LEVEL_UP, true);
    panel->setTabEnabled(IPanelHero::LEFT_TAB_STRENGTHEN, true);
    panel->initHeroListData({hero("a", 5)}, {});
    build();
    choose(0);
    // The handler is called without settling; the change is pending at once, while the sub-screen
    // that shows is still the old one.
    content().info()->onTab(2);
    EXPECT_EQ(content().changeType(), HeroContent::HERO_LEVEL_UP_CONTENT);
    EXPECT_EQ(content().rightShowing(), HeroContent::HERO_DETAIL_CONTENT) << "the details slide out first";
    step(2);
    // Two frames on, the level-up exists but has no parent at all: it is neither on the frame nor
    // in a wrapper.
    EXPECT_FALSE(onFrame(content(), content().levelUp()) || content().levelUp()->panelTopLayer()->parent())
        << "the level-up waits for the end of the slide-out";
    settle();
    EXPECT_EQ(content().rightShowing(), HeroContent::HERO_LEVEL_UP_CONTENT);
    EXPECT_FALSE(content().detail()->panelTopLayer()->parent());

    // Strengthen, then at once skills: the strengthen lands at its place and slides out again for the skills.
    content().info()->onTab(3);
    step();
    // Comes one frame into the change to the strengthen. The pending type has to switch to the
    // skills immediately.
    content().info()->onTab(1);
    EXPECT_EQ(content().changeType(), HeroContent::HERO_SKILL_CONTENT);
    settle();
    EXPECT_EQ(content().rightShowing(), HeroContent::HERO_SKILL_CONTENT);
    EXPECT_EQ(content().skill()->x(), HeroContent::RIGHT_X);
    // Both sub-screens passed over on the way must be off the screen once the skills rest.
    for (const auto& w : std::vector<std::shared_ptr<GpuLayerDisplayBase>>{content().levelUp(), content().strengthen()})
        EXPECT_FALSE(w->panelTopLayer()->parent()) << "one right-hand sub-screen at rest";
    // A tab whose sub-screen shows starts nothing.
    content().info()->onTab(1);
    EXPECT_EQ(content().changeType(), -1);
}

TEST_F(PanelHeroTest, BackFadesBothHalvesOutWhileTheBagFadesInAndBackDuringAChangeStillReachesTheBag) {
    panel->setTabEnabled(IPanelHero::LEFT_TAB_LEVEL_UP, true);
    panel->initHeroListData({hero("a", 5)}, {});
    build();
    // The second round presses back in the middle of a change from the details to the level-up. It
    // starts from the bag, where the first round has ended.
    for (bool midChange : {false, true}) {
        SCOPED_TRACE(midChange);
        choose(0);
        if (midChange) content().info()->onTab(2);
        content().onClickTopBack();
        EXPECT_TRUE(content().backToBagRunning());
        EXPECT_FALSE(onFrame(content(), content().bag())) << "the bag fades in over the screen first";
        // Back drops a pending change at once and does not wait for it to finish.
        EXPECT_EQ(content().changeType(), -1);
        settle();
        EXPECT_TRUE(onFrame(content(), content().bag()));
        EXPECT_FALSE(content().infoShowing());
        EXPECT_EQ(content().rightShowing(), -1);
        // The leaving halves are carried by sprites on the animation layer. None may be left, or
        // they would lie over the bag.
        auto& ani = *content().aniLayer();
        for (int i = 0; i < ani.numChildren(); ++i)
            EXPECT_FALSE(std::dynamic_pointer_cast<LayerSprite>(ani.getChildAt(i))) << "the leaving halves' sprites go with their motion";
    }
}

TEST_F(PanelHeroTest, ASwipeKeepsTheRightSideByTheNextHerosKindWithoutMotion) {
    // All three development tabs are enabled up front, so a change of tab in the table comes from
    // the kind of the next hero and not from a disabled tab.
    for (int32_t t = 2; t <= 4; ++t) panel->setTabEnabled(t, true);
    auto shortOf = hero("f", 1, true), ready = hero("g", 1, true);
    ready->curFragment = ready->maxFragment;
    panel->initHeroListData({hero("a", 5), hero("b", 6)}, {shortOf, ready});
    build();
    struct Case {
        int32_t fromTab;
        HeroUiDataPtr to;
        int32_t tab, right;
        std::vector<std::string> events;
    };
    const HeroUiDataPtr owned = content().list()[1];
    // An owned hero keeps the tab, and its data is asked for again. A hero not owned falls back to
    // the details from level-up and strengthen but keeps the skills. On the star-up, a short one
    // asks for its sources and leaves the right side empty meanwhile, while a full set shows the
    // star-up without any request.
    for (const auto& c : {Case{2, owned, 2, HeroContent::HERO_LEVEL_UP_CONTENT, {HeroModule::EVENT_PANEL_HERO_LVUP_BTN_CLICK}},
                          Case{2, shortOf, 0, HeroContent::HERO_DETAIL_CONTENT, {}},
                          Case{3, ready, 0, HeroContent::HERO_DETAIL_CONTENT, {}},
                          Case{1, shortOf, 1, HeroContent::HERO_SKILL_CONTENT, {}},
                          Case{4, owned, 4, HeroContent::HERO_STAR_UP_CONTENT, {HeroModule::EVENT_PANEL_HERO_STAR_UP_BTN_CLICK}},
                          Case{4, shortOf, 4, -1, {HeroModule::EVENT_PANEL_HERO_CONFRIM_STAR_UP_FRAGMENT_CLICK}},
                          Case{4, ready, 4, HeroContent::HERO_STAR_UP_CONTENT, {}}}) {
        SCOPED_TRACE(std::to_string(c.fromTab) + " to " + c.to->id);
        // The bag is off the screen from the second case on, but its rows still exist and are
        // pressed directly, so each case starts from hero a.
        choose(0);
        tab(c.fromTab);
        events.got.clear();
        content().onMoveChangeHero(c.to);
        // Checked without a single step: the swap has to be complete when the call returns.
        EXPECT_EQ(content().changeType(), -1);
        EXPECT_FALSE(content().leftSliding());
        EXPECT_EQ(content().curHeroId(), c.to->id);
        EXPECT_EQ(content().info()->selectIndex(), c.tab);
        EXPECT_EQ(content().rightShowing(), c.right);
        EXPECT_EQ(names(), c.events);
    }
}

TEST_F(PanelHeroTest, TheConversionOverlaySlidesInAndOutAndANewPreviewTakesItAwayMidSlide) {
    panel->setTabEnabled(IPanelHero::LEFT_TAB_STAR_UP, true);
    panel->initHeroListData({hero("a", 20)}, {});
    build();
    choose(0);
    tab(4);
    auto& s = *content().starUp();
    panel->starUpNextData(std::make_shared<StarUpUiData>());
    s.openTransform();
    EXPECT_TRUE(s.transformShown());
    EXPECT_TRUE(s.transformSliding());
    // Six frames outlast the short motion of the overlay, in both directions.
    step(6);
    EXPECT_FALSE(s.transformSliding());
    s.slideTransformOut();
    step();
    EXPECT_TRUE(s.transformShown()) << "hidden only when the slide-out ends";
    step(6);
    EXPECT_FALSE(s.transformShown());

    // One frame into a new slide-in the next preview arrives. It has to stop the motion as well as
    // hide the overlay, since a motion left running would act on the overlay at its end.
    s.openTransform();
    step();
    panel->starUpNextData(std::make_shared<StarUpUiData>());
    EXPECT_FALSE(s.transformShown());
    EXPECT_FALSE(s.transformSliding());
    step(6);
    EXPECT_FALSE(s.transformShown()) << "the stopped slide-in shows nothing again";
}

TEST_F(PanelHeroTest, EachCelebrationPlaysItsMovieOnlyWhenItsValueRoseAndANewOneEndsTheRunningOne) {
    auto base = hero("a", 5);
    // The one attribute gives each later record something to gain, and strengthenLv starts at 1 so
    // that a step can be counted up from it.
    base->attributes = {{3, 100}};
    base->strengthenLv = 1;
    panel->initHeroListData({base}, {});
    build();
    // Movies play while they are on a stage.
    auto stage = gpu::Stage::create(1280, 720);
    stage->addChild(panel);
    choose(0);
    auto& info = *content().info();
    // Copies the record that is shown now, so each case builds on the one before it. Attack rises
    // by 5 in all of them, which means that missing gain lines are a decision of the screen and
    // not a lack of gains.
    auto with = [&](auto change) {
        auto h = std::make_shared<HeroUiData>(*info.getUiData());
        change(*h);
        h->attributes[3] += 5;
        return h;
    };
    struct Case {
        const char* name;
        int32_t type;
        std::function<void(HeroUiData&)> change;
        bool movie, lines;
    };
    // Experience alone plays the level-up movie but brings no lines. For strengthen and star-up,
    // nothing at all happens unless the grade or the star rose.
    const std::vector<Case> cases = {
        {"experience without a level", IPanelHero::ANI_TYPE_LEVEL_UP, [](HeroUiData& h) { h.curExp += 10; }, true, false},
        {"a new level", IPanelHero::ANI_TYPE_LEVEL_UP, [](HeroUiData& h) { ++h.level; }, true, true},
        {"a strengthen that raised nothing", IPanelHero::ANI_TYPE_STRENGTHEN_UP, [](HeroUiData&) {}, false, false},
        {"a grade", IPanelHero::ANI_TYPE_STRENGTHEN_UP, [](HeroUiData& h) { ++h.strengthenLv; }, true, true},
        {"the same stars", IPanelHero::ANI_TYPE_STAR_UP, [](HeroUiData&) {}, false, false},
        {"a star", IPanelHero::ANI_TYPE_STAR_UP, [](HeroUiData& h) { ++h.star; }, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        panel->refreshHero(with(c.change), nullptr, c.type);
        EXPECT_EQ(info.moviePlaying(), c.movie);
        EXPECT_EQ(info.gainLinesQueued() > 0, c.lines);
        // Plays out the movie and the lines so that the next case starts from rest. Twenty frames
        // are the limit; the movie itself has six.
        for (int i = 0; i < 20 && (info.moviePlaying() || info.gainLinesShown() || info.gainLinesQueued()); ++i) step();
        EXPECT_FALSE(info.moviePlaying()) << "the movie takes itself away at its end";
    }
    panel->refreshHero(with([](HeroUiData& h) { h.curExp += 1; }), nullptr, IPanelHero::ANI_TYPE_LEVEL_UP);
    EXPECT_FALSE(info.levelUpMovie()->levelUpShown()) << "no new level: the level-up art is hidden";

    // A star-up half-way through a level-up: the level-up's movie and lines go at once.
    panel->refreshHero(with([](HeroUiData& h) { ++h.level; }), nullptr, IPanelHero::ANI_TYPE_LEVEL_UP);
    step(2);
    ASSERT_GT(info.gainLinesShown(), 0u);
    // Read before the refresh. The base has one star and the case "a star" added another, so this
    // is 3, and the light belongs at 100 - 24 x 3 = 28.
    const int32_t star = info.getUiData()->star + 1;
    panel->refreshHero(with([](HeroUiData& h) { ++h.star; }), nullptr, IPanelHero::ANI_TYPE_STAR_UP);
    // No step has passed since the star-up was reported, so the older celebration ends within the
    // call.
    EXPECT_EQ(info.gainLinesShown(), 0u);
    EXPECT_EQ(info.levelUpMovie()->parent(), nullptr);
    EXPECT_TRUE(info.moviePlaying());
    EXPECT_EQ(info.starUpMovie()->lightX(), 100 - 24.0 * star) << "the light stands over the new star";
}

TEST_F(PanelHeroTest, AStrengthenShowsTheLightOfWhatRose) {
    auto before = hero("a", 5);
    struct Case {
        int32_t quality, grade;
        bool mask, light;
    };
    // The hero starts with quality 1. A risen quality shows the mask alone, even when the grade
    // rose with it as in the second case; a risen grade without a new quality shows the light.
    for (const auto& c : {Case{2, 0, true, false}, Case{2, 3, true, false}, Case{1, 3, false, true}}) {
        auto after = std::make_shared<HeroUiData>(*before);
        after->quality = c.quality;
        after->strengthenLv = c.grade;
        auto mc = StrengthenMultiLayerMc::createPath(&content());
        mc->setStrengthenData(*after, *before);
        EXPECT_EQ(mc->qualityLightShown(), c.mask) << c.quality << " " << c.grade;
        EXPECT_EQ(mc->gradeLightShown(), c.light) << c.quality << " " << c.grade;
        mc->dispose();
    }
}

TEST_F(PanelHeroTest, AMaterialsStagesTakeTheInformationsPlaceUntilBackOrTheStrengthenButton) {
    panel->setTabEnabled(IPanelHero::LEFT_TAB_STRENGTHEN, true);
    panel->initHeroListData({hero("a", 10)}, {});
    build();
    // The same way in, left once by the back button and once by the strengthen button. Each round
    // ends in the bag, where the next one begins.
    for (bool byStrengthen : {false, true}) {
        SCOPED_TRACE(byStrengthen ? "strengthen button" : "back button");
        choose(0);
        tab(3);
        auto& strengthen = *content().strengthen();
        // Two of two owned, so the strengthen button is enabled when the second round needs it.
        auto ore = material("ore", 2, 2);
        panel->strengthenNextData(freeStep(ore));
        // The click stores the material. The sweep event further down has to name it, as the
        // stages that arrive do not carry it.
        strengthen.onClickMaterial(ore, 1);
        panel->showQuickBattle({stage("s1")});
        auto block = content().quickBattle();
        ASSERT_TRUE(block);
        EXPECT_FALSE(content().infoShowing()) << "the information gives way at once";
        EXPECT_TRUE(content().quickBattleShowing());
        EXPECT_EQ(content().rightShowing(), HeroContent::HERO_STRENGTHEN_CONTENT) << "the block is no right-hand sub-screen";
        // The block takes the left side here: the change on the right stays at rest and the left
        // slide runs.
        EXPECT_EQ(content().changeType(), -1);
        EXPECT_TRUE(content().leftSliding());
        const double start = screenX(block);
        step(2);
        const double mid = screenX(block);
        settle();
        EXPECT_GT(mid, start);
        EXPECT_EQ(block->x(), HeroContent::LEFT_X);
        EXPECT_EQ(block->y(), HeroContent::LEFT_Y);
        EXPECT_TRUE(onFrame(content(), block));
        // With the block in place already, a new list of stages fills it without another slide.
        panel->showQuickBattle({stage("s1"), stage("s2")});
        EXPECT_FALSE(content().leftSliding()) << "a block on the screen is only refilled";

        pressBlock(QuickBattleEvent::TYPE_QUICK_BATTLE);
        auto e = lastQuickBattle();
        ASSERT_TRUE(e);
        EXPECT_EQ(e->getId(), HeroModule::EVENT_PANEL_HERO_STRENGTHEN_MATERIAL_QUICK_BATTLE_CLICK);
        EXPECT_EQ(e->battleData->instanceId, "s1");
        EXPECT_EQ(e->materialData, ore) << "the material the stages were asked for";
        EXPECT_EQ(e->type, QuickBattleEvent::TYPE_QUICK_BATTLE);

        if (byStrengthen) {
            ASSERT_TRUE(strengthen.strengthenBtnEnabled());
            // In this round the button first has to bring the information back and forget the
            // material, just as the back button does in the other.
            strengthen.onStrengthen();
        } else {
            content().onClickTopBack();
        }
        EXPECT_FALSE(content().quickBattleShowing());
        EXPECT_TRUE(content().infoShowing());
        EXPECT_TRUE(content().leftSliding()) << "the information slides back in";
        EXPECT_FALSE(strengthen.selectMaterial()) << "the chosen material is forgotten";
        settle();
        EXPECT_EQ(content().info()->x(), HeroContent::LEFT_X);
        EXPECT_EQ(content().rightShowing(), HeroContent::HERO_STRENGTHEN_CONTENT);
        EXPECT_FALSE(content().bagShowing());
        // The first back closed the stages alone; the second leaves the hero.
        content().onClickTopBack();
        settle();
        EXPECT_TRUE(content().bagShowing()) << "the next back goes to the bag";
    }
}

TEST_F(PanelHeroTest, AFragmentHerosStagesEnterOnTheRightAndStayThroughASwipeToAnotherHeroShortOfFragments) {
    panel->setTabEnabled(IPanelHero::LEFT_TAB_STAR_UP, true);
    auto f = hero("f", 1, true), g = hero("g", 1, true);
    panel->initHeroListData({hero("a", 5)}, {f, g});
    build();
    // Built row 1 is f, because the empty cell beside the single owned hero has no row.
    choose(1);
    ASSERT_EQ(content().curHeroId(), "f");
    content().onChangeRightContent(f, HeroContent::HERO_STAR_UP_CONTENT);
    settle();
    // With the second argument true the stages are for a hero's fragments, and the block goes to
    // the right side through the ordinary change of sub-screens.
    panel->showQuickBattle({stage("s1")}, true, "f drops in chapter 1");
    EXPECT_EQ(content().changeType(), HeroContent::QUICK_BATTLE_CONTENT);
    EXPECT_EQ(content().rightShowing(), HeroContent::HERO_STAR_UP_CONTENT) << "the star-up slides out first";
    EXPECT_FALSE(content().quickBattleShowing());
    settle();
    auto block = content().quickBattle();
    EXPECT_EQ(content().rightShowing(), HeroContent::QUICK_BATTLE_CONTENT);
    EXPECT_EQ(block->x(), HeroContent::RIGHT_X);
    EXPECT_TRUE(block->touchable());
    EXPECT_TRUE(content().infoShowing()) << "the information stays on the left";
    EXPECT_FALSE(content().starUp()->panelTopLayer()->parent());

    // The same button as for a material, but the block on the right sends the fragment event, with
    // the hero in place of the material.
    pressBlock(QuickBattleEvent::TYPE_FIGHT);
    auto e = lastQuickBattle();
    ASSERT_TRUE(e);
    EXPECT_EQ(e->getId(), HeroModule::EVENT_PANEL_HERO_FRAGMENT_QUICK_BATTLE_CLICK);
    EXPECT_EQ(e->materialData, f) << "the hero whose fragments are sought";
    EXPECT_EQ(e->type, QuickBattleEvent::TYPE_FIGHT);

    events.got.clear();
    // Hero g is short of fragments as well. The block stays where it is and the event asks for g's
    // stages, which the next call fills in without a motion.
    content().onMoveChangeHero(g);
    EXPECT_EQ(content().rightShowing(), HeroContent::QUICK_BATTLE_CONTENT) << "the block waits for g's stages";
    EXPECT_EQ(block->x(), HeroContent::RIGHT_X);
    EXPECT_EQ(names(), std::vector<std::string>{HeroModule::EVENT_PANEL_HERO_CONFRIM_STAR_UP_FRAGMENT_CLICK});
    panel->showQuickBattle({stage("s2")}, true);
    EXPECT_EQ(content().changeType(), -1) << "refilled in place";

    content().onClickTopBack();
    settle();
    EXPECT_TRUE(content().bagShowing());
    EXPECT_FALSE(content().quickBattleShowing()) << "the block fades out with the information";
}

TEST_F(PanelHeroTest, ShownAgainAFragmentHeroWithEnoughFragmentsGoesStraightToStarUpElseTheBlockTakesTheVipGate) {
    auto vip = std::make_shared<VipData>();
    vip->id = "vip";
    // Puts an empty map into the optional table of levels, so that the cases below can clear and
    // fill it.
    vip->vipPrivilegeData = VipData::Levels::value_type{};
    auto user = std::make_shared<User>();
    UserManager::instance().user = user;
    auto f = hero("f", 1, true);
    panel->initHeroListData({hero("a", 5)}, {f});
    build();
    choose(1);
    content().onChangeRightContent(f, HeroContent::HERO_STAR_UP_CONTENT);
    settle();
    // Leaves the block resting on the right with f, the state in which the screen is shown again
    // below.
    panel->showQuickBattle({stage("s1")}, true);
    settle();
    struct Case {
        int32_t lowestTen;  // -1: no level sweeps ten at once
        int32_t vip;
        bool open;
    };
    // Ten sweeps at once open from the lowest VIP level that allows them: level 3 is enough with a
    // limit of 3 and level 2 is not. If no level allows them, even level 0 counts as open.
    for (const auto& c : {Case{3, 3, true}, Case{3, 2, false}, Case{-1, 0, true}}) {
        SCOPED_TRACE(std::to_string(c.lowestTen) + " vip " + std::to_string(c.vip));
        vip->vipPrivilegeData->clear();
        // A table with the levels 0, 3 and 5. With a limit of 3 the last two carry the right, with
        // -1 none does.
        for (int32_t lv : {0, 3, 5}) {
            auto p = std::make_shared<VipPrivilegeData>();
            p->level = lv;
            p->canMopupTenTimes = c.lowestTen >= 0 && lv >= c.lowestTen;
            (*vip->vipPrivilegeData)[lv] = p;
        }
        VipContainer::instance()->mapDesignData = DesignDataMap{{"vip", vip}};
        user->topUpData->vipLevel = c.vip;
        // Sets the opposite of what is expected first, so the right value can only come from
        // show() working it out again.
        panel->setVIPTenQuickBattleIsOpen(!c.open, 9);
        content().show();
        EXPECT_EQ(content().quickBattle()->multiCostShown(), c.open);
        EXPECT_EQ(content().rightShowing(), HeroContent::QUICK_BATTLE_CONTENT);
    }

    // Back from a fight that completed the fragments.
    f->curFragment = f->maxFragment;
    events.got.clear();
    content().show();
    // show() asks for a refresh first and then for the star-up's preview. The block has to be gone
    // at once, with the star-up in its place.
    EXPECT_EQ(names(), (std::vector<std::string>{HeroModule::EVENT_PANEL_HERO_REFRESH_CLICK,
                                                 HeroModule::EVENT_PANEL_HERO_STAR_UP_BTN_CLICK}));
    EXPECT_EQ(content().rightShowing(), HeroContent::HERO_STAR_UP_CONTENT);
    EXPECT_EQ(content().changeType(), -1) << "without motion";
    EXPECT_EQ(content().starUp()->x(), HeroContent::RIGHT_X);
    EXPECT_FALSE(content().quickBattleShowing());
}

TEST_F(PanelHeroTest, ASummonedFragmentHeroGoesOnAsItsOwnedSelfInTheInformationAndTheStarUp) {
    auto f = hero("f", 1, true);
    f->curFragment = f->maxFragment;
    panel->initHeroListData({hero("a", 5)}, {f});
    build();
    content().onChangeHero(f);  // a bag tap on a complete set asks to summon at once
    settle();
    content().onChangeRightContent(f, HeroContent::HERO_STAR_UP_CONTENT);
    settle();
    // The summon's reply: f is owned now under a unique id of its own, and the next star wants fragments anew.
    auto summoned = hero("f-new", 1);
    summoned->dataId = f->dataId;
    summoned->curFragment = 0;
    summoned->maxFragment = 20;
    // The refill comes while the star-up shows. The screen has to stay there and swap the hero,
    // not fall back to the bag.
    panel->initHeroListData({hero("a", 5), summoned}, {});
    EXPECT_EQ(content().curHeroId(), "f-new") << "found by its design id";
    EXPECT_EQ(content().rightShowing(), HeroContent::HERO_STAR_UP_CONTENT);
    EXPECT_FALSE(content().bagShowing());
    events.got.clear();
    content().starUp()->onStarUp();
    ASSERT_EQ(names(), std::vector<std::string>{HeroModule::EVENT_PANEL_HERO_CONFRIM_STAR_UP_FRAGMENT_CLICK})
        << "the star-up counts the owned hero's fragments, not the summon's";
    EXPECT_EQ(std::dynamic_pointer_cast<HeroEvent>(events.got.back())->hero, summoned);

    // A refill while the skills show: they list the refilled hero's skills.
    content().onChangeRightContent(summoned, HeroContent::HERO_SKILL_CONTENT);
    settle();
    ASSERT_EQ(content().rightShowing(), HeroContent::HERO_SKILL_CONTENT);
    EXPECT_EQ(content().skill()->cards(), 0u);
    // A copy with the same ids and one skill more, so the card that appears is due to the refill
    // alone.
    auto grown = std::make_shared<HeroUiData>(*summoned);
    grown->skills = std::vector<SkillUiDataPtr>{std::make_shared<SkillUiData>()};
    panel->initHeroListData({hero("a", 5), grown}, {});
    EXPECT_EQ(content().skill()->cards(), 1u);
}

TEST_F(PanelHeroTest, TheCardBuildsTheFigureOfTheHeroThePlayerStopsOnTenFramesLater) {
    // Each hero runs on art of its own, a hero not owned on the art of its highest quality.
    DesignDataMap designs;
    // Each hero gets art for the qualities 1 and 4, named after both: "art_a1" to "art_f4". The id
    // of the art therefore tells which hero and which quality the card has chosen.
    for (const char* id : {"a", "b", "f"}) {
        auto design = std::make_shared<HeroData>();
        design->id = std::string("d_") + id;
        for (int32_t q : {1, 4}) {
            auto quality = std::make_shared<HeroQualityData>();
            quality->resId = std::string("art_") + id + std::to_string(q);
            putSkeletalUnit(roots, quality->resId);
            design->qualityDatas[q] = quality;
        }
        designs[design->id] = design;
    }
    // The designs are in the table before the panel gets its heroes, since the card finds its art
    // through them.
    HeroContainer::instance()->mapDesignData = designs;
    panel->initHeroListData({hero("a", 5), hero("b", 4)}, {hero("f", 1, true)});
    build();
    // The number of avatars alive before the first figure. The checks further down compare with
    // it, to show that replaced and hidden figures are gone.
    const size_t before = BattleAvatar::queue().size();
    tapBagRow(0);
    auto& card = *content().info()->card();
    EXPECT_TRUE(card.figurePending());
    // One frame short of the delay there is no figure yet, and the next step brings it.
    step(HeroCardInfo::FIGURE_DELAY_FRAMES - 1);
    EXPECT_FALSE(card.figure());
    step();
    ASSERT_TRUE(card.figure());
    auto first = card.figure();
    EXPECT_EQ(first->artId(), "art_a1");
    EXPECT_EQ(first->parent(), card.allTopPanelLayer().get());
    EXPECT_EQ(first->x(), HeroCardInfo::FIGURE_X);
    EXPECT_EQ(first->y(), HeroCardInfo::FIGURE_Y);
    EXPECT_FALSE(first->touchable());
    settle();

    // Two swipes within the wait: b's figure is never built, f's replaces a's.
    for (double to : {200.0, 200.0}) {
        // 300 to 200 is a step forward, so two rounds lead from a over b to f. Five frames between
        // them are less than the delay, and the wait for b is cut off by the second swipe.
        card.onPress(300, 0);
        card.onMove(to, 0);
        step(5);
    }
    ASSERT_EQ(content().curHeroId(), "f");
    EXPECT_EQ(card.allTopPanelLayer()->numChildren(), 0) << "the old figure leaves the card at once";
    step(HeroCardInfo::FIGURE_DELAY_FRAMES);
    ASSERT_TRUE(card.figure());
    EXPECT_EQ(card.figure()->artId(), "art_f4");
    EXPECT_TRUE(first->disposed());
    EXPECT_EQ(BattleAvatar::queue().size(), before + 1) << "one live figure, none for b";

    // The same hero drawn again keeps its figure; the panel shown again builds it anew.
    auto running = card.figure();
    // The same record given again: neither a new wait nor a new figure, so the animation runs on
    // without a jump.
    content().info()->initData(content().info()->getUiData());
    EXPECT_FALSE(card.figurePending());
    EXPECT_EQ(card.figure(), running);
    // Hiding disposes of the figure and takes it out of the queue, which is back at its starting
    // length. Showing the panel goes through the whole delay again.
    content().hide();
    EXPECT_FALSE(card.figure()) << "a hidden screen keeps no figure";
    EXPECT_TRUE(running->disposed());
    EXPECT_EQ(BattleAvatar::queue().size(), before);
    content().show();
    step(HeroCardInfo::FIGURE_DELAY_FRAMES);
    ASSERT_TRUE(card.figure());
    EXPECT_EQ(card.figure()->artId(), "art_f4");
}

TEST_F(PanelHeroTest, TheSkillCardsAreDrawnInTheirScrollWindow) {
    auto engine = headlessEngine(1280, 720);
    // A black stage, so any colour read back comes from the screen itself.
    engine->stage().setColor(0x000000);
    auto h = hero("a", 5);
    auto skill = std::make_shared<SkillUiData>();
    skill->name = "s";
    h->skills = std::vector<SkillUiDataPtr>{skill};
    panel->initHeroListData({h}, {});
    engine->stage().addChild(panel);
    build();
    choose(0);
    tab(1);
    ASSERT_EQ(content().rightShowing(), HeroContent::HERO_SKILL_CONTENT);
    step();
    // Draws one frame and reads the pixels, which also covers the clipping of the scroll window; a
    // walk through the display tree would not notice a card that is clipped away.
    engine->renderer().renderStage(engine->stage());
    const auto bmp = engine->renderer().readBackBuffer();
    // The card stands at the top of the list, 30 and 20 into the sub-screen; below it the window is empty.
    const auto origin = content().skill()->panelBottomLayer()->localToGlobal({30, 20});
    // One sample lies inside the card and one 40 units below its end, at the same distance from
    // the left edge. The atlas makes the card's background blue, so blue has to exceed red there
    // by more than 20.
    const auto card = at(bmp, int(origin.x) + 300, int(origin.y) + 60);
    const auto below = at(bmp, int(origin.x) + 300, int(origin.y) + HeroSkillContent::CARD_H + 40);
    EXPECT_GT(card.b - card.r, 20) << "the card's background tints the window blue";
    EXPECT_FALSE(near(card, below, 20)) << "the card stands out of the empty window under it";
}

TEST_F(PanelHeroTest, TheUiRootSeesTheScreenFadeInAndOutSoItCanMoveOnToTheNextPanel) {
    struct Next : GpuDisplayBase {};
    // The plainest possible panel, there to give the root something to move on to.
    UIMain::instance()->registerPanelClass("PanelNext", [] { return std::make_shared<Next>(); });
    // The panel is shown through the root this time and not just fetched, so the fade-in reports
    // back to it while build() steps.
    UIMain::instance()->showPanel(HeroModule::PANEL_ID);
    build();
    EXPECT_EQ(UIMain::instance()->curPanel(), std::optional<std::string>(HeroModule::PANEL_ID)) << "faded in";
    ASSERT_EQ(panel->parent(), UIMain::instance()->panelLayer().get());
    UIMain::instance()->showPanel("PanelNext");
    // Three frames are enough for the hero screen to fade out and for the root to take the next
    // one.
    step(3);
    EXPECT_EQ(UIMain::instance()->curPanel(), std::optional<std::string>("PanelNext"));
    EXPECT_NE(panel->parent(), UIMain::instance()->panelLayer().get()) << "the hero screen faded out and left";
}

TEST_F(PanelHeroTest, TheTutorialsListHookPutsTheLastHeroOfADesignFirstAndTheMaterialHookTapsTheSecondMaterial) {
    auto a = hero("a", 5), b = hero("b", 4), c = hero("c", 3);
    // Two heroes share one design, which makes the hook choose between them.
    b->dataId = c->dataId = "twin";
    panel->initHeroListData({a, b, c}, {});
    build();
    // A design that no hero has leaves the order alone. For "twin" the later one, c, moves to the
    // front, and a and b keep their order behind it.
    panel->guideShowHeroList("nobody");
    EXPECT_EQ(content().list(), (std::vector<HeroUiDataPtr>{a, b, c}));
    panel->guideShowHeroList("twin");
    EXPECT_EQ(content().list(), (std::vector<HeroUiDataPtr>{c, a, b}));
    EXPECT_EQ(content().bag()->grid()->builtRows().size(), 3u);

    panel->guideShowQuickBattle();  // no strengthen sub-screen yet: nothing
    panel->setTabEnabled(IPanelHero::LEFT_TAB_STRENGTHEN, true);
    choose(0);
    tab(3);
    auto ore = material("ore", 0, 2);
    // freeStep puts the money first, so the second entry that the hook taps is the ore.
    panel->strengthenNextData(freeStep(ore));
    events.got.clear();
    panel->guideShowQuickBattle();
    ASSERT_EQ(names(), std::vector<std::string>{HeroModule::EVENT_PANEL_HERO_STRENGTHEN_MATERIAL_CLICK});
    // Checked by pointer: the event carries the very record that the preview was given.
    EXPECT_EQ(std::dynamic_pointer_cast<HeroStrengthenQuickBattleEvent>(events.got.back())->itemData, ore);
}

TEST_F(PanelHeroTest, ACelebrationEndsWhenTheScreenMovesToAnotherHeroOrBackToTheBag) {
    auto stage = gpu::Stage::create(1280, 720);
    panel->initHeroListData({hero("a", 5), hero("b", 4)}, {});
    stage->addChild(panel);
    build();
    // Three ways to leave the hero, each called directly and without settling, so that the state
    // right after the call can be checked.
    const std::vector<std::pair<const char*, std::function<void()>>> moves = {
        {"a swipe", [&] { content().onMoveChangeHero(content().list()[1]); }},
        {"a choice in the bag", [&] { content().onChangeHero(content().list()[1]); }},
        {"back", [&] { content().onClickTopBack(); }},
    };
    for (const auto& [name, move] : moves) {
        SCOPED_TRACE(name);
        choose(0);
        auto& info = *content().info();
        // A copy with a new level and 50 more fighting, which starts the movie and gives it a line
        // to show.
        auto up = std::make_shared<HeroUiData>(*info.getUiData());
        ++up->level;
        up->fighting += 50;
        panel->refreshHero(up, nullptr, IPanelHero::ANI_TYPE_LEVEL_UP);
        step();
        ASSERT_TRUE(info.moviePlaying());
        move();
        // No frame has passed since the move, so the movie and its lines have to end within the
        // call, before any slide or fade has played.
        EXPECT_FALSE(info.moviePlaying());
        EXPECT_EQ(info.gainLinesShown(), 0u);
        settle();
        // The swipe and the choice end on hero b's information, while back is already in the bag.
        // This brings all three to the same start for the next round.
        if (!content().bagShowing()) content().onClickTopBack();
        settle();
    }
}
