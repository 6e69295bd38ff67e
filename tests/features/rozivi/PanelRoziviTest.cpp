// The drawn dragon screen, headless: the panel made by the UI root with small atlases, filled as the dragon
// module fills it, and driven through its tabs, its training button's handlers and its pet cards.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/base/UiConstant.h"
#include "app/main/BaseModule.h"
#include "app/text/StringTableManager.h"
#include "app/ui/GpuMain.h"
#include "app/ui/ITopBarPanel.h"
#include "app/ui/UIMain.h"
#include "display/DisplayFixture.h"
#include "display/anim/MultiLayerMc.h"
#include "display/anim/UIXmlInfoManager.h"
#include "display/geom/UIGrid3Manager.h"
#include "display/panel/ITopBar.h"
#include "display/text/UITextField.h"
#include "features/rozivi/ItemPetGemBuildUp.h"
#include "features/rozivi/ItemPetGemBuildUpDetail.h"
#include "features/rozivi/ItemPetGemDetail.h"
#include "features/rozivi/PanelRozivi.h"
#include "features/rozivi/RoziviDevelopContent.h"
#include "features/rozivi/RoziviEvents.h"
#include "features/rozivi/RoziviModule.h"
#include "features/rozivi/RoziviPetContent.h"
#include "features/rozivi/RoziviPetDetailContent.h"
#include "features/rozivi/RoziviPetListContent.h"
#include "features/rozivi/RoziviResultClips.h"
#include "features/rozivi/RoziviScreens.h"
#include "support/DrawnPictures.h"
#include "support/HeadlessGl.h"
#include "support/MessageRecorder.h"
#include "support/TestMovies.h"
#include "widgets/buttons/UISimpleButton.h"
#include "widgets/buttons/UITabGroup.h"
#include "widgets/buttons/UIWidgetKit.h"
#include "widgets/cards/IRewardTips.h"
#include "widgets/cards/RewardUiData.h"
#include "widgets/cards/ShareSmallUICard.h"
#include "widgets/scroll/ListPanel.h"

using namespace vt;
using namespace vt::test;

namespace {

// The next map holds the attribute values of the following level, not the gains: 30 now and 45
// next show as +15. No next map at all is a different input from a map that lacks an id, and both
// are tested.
RoziviUiDataPtr dragon(int32_t lv, int32_t exp, int32_t maxExp, std::map<int32_t, double> cur,
                       std::optional<std::map<int32_t, double>> next, bool isMax = false) {
    auto d = std::make_shared<RoziviUiData>();
    d->name = "青龙";
    d->curLv = lv;
    d->curExp = exp;
    d->curLvMaxExp = maxExp;
    d->curAttributes = std::move(cur);
    d->nextAddAttributes = std::move(next);
    d->isMax = isMax;
    return d;
}

// Gems and the settings for levelling and fragments keep their defaults; a test that needs them
// sets them on the returned record, which the screen then shares with it.
RoziviPetUiDataPtr pet(int32_t index, int32_t state, std::map<int32_t, double> attributes = {}) {
    auto p = std::make_shared<RoziviPetUiData>();
    p->index = index;
    p->activateState = state;
    p->attributes = std::move(attributes);
    return p;
}

// Runs the real panel inside the UI root without starting the dragon module: the test calls the
// panel as the module would, steps frames by hand, and finds the panel's requests in the recorded
// events.
class PanelRoziviTest : public DisplayFixture {
protected:
    // Runs before the UI root is made.
    virtual void installMotions() {}
    void SetUp() override {
        DisplayFixture::SetUp();
        installMotions();
        UiConstant::UI_URL_BASE = "ui_assets/zh-CN";
        BaseModule::resetForTests();
        UIMain::resetForTests();
        UIWidgetKit::install();
        RoziviScreens::install();
        UIMain::instance()->setSize(1280, 720);
        // The art is tiny, but its region names have to be those the widgets ask for: nine
        // numbered pieces for the grids sliced both ways, three for those sliced along one side.
        std::vector<Region> common = {{"Dummy", 4, 4}, {"lv_icon", 8, 8}, {"money_icon", 8, 8}, {"white_grid9", 4, 4}};
        for (const char* g : {"item_grid9_0", "bg_grid9_0"})
            for (int i = 1; i <= 9; ++i) common.push_back({g + std::to_string(i), 4, 4});
        for (const char* g : {"button_common_grid9_0", "button_highlight_grid9_0", "button_disabled_grid9_0",
                              "tab_bg_grid9_0", "tab_select_bg_grid9_0", "tab_bg_disabled_grid9_0"})
            for (int i = 1; i <= 3; ++i) common.push_back({g + std::to_string(i), 4, 4});
        putAtlas("ui_assets/zh-CN/commonRes", "common.png", common);
        // Sizes matter in this atlas. The left bevel piece is 6 wide, which is the width the
        // sliver of the experience bar is expected to have, and the glow picture is 40 by 20 for
        // the check of its centre.
        std::vector<Region> own = {{"white_bevel_left_grid9_01", 6, 28}, {"white_bevel_left_grid9_02", 4, 28},
                                   {"white_bevel_left_grid9_03", 4, 28}, {"lv up_zh-CN", 8, 8}, {"lv up_en", 8, 8},
                                   {"fx_bg", 40, 20}};
        for (const char* g : {"pure_black_bevel_grid9_0", "black_bevel_plate_grid9_0", "white_bevel_grid9_0",
                              "green_bevel_grid9_0"})
            for (int i = 1; i <= 3; ++i) own.push_back({g + std::to_string(i), 4, 4});
        putAtlas(RoziviContent::FOLDER, "PanelRozivi.png", own);
        bool loaded = false;
        // Loading can end in a later frame, so frames are stepped until the callback has run, at
        // most 20. The panel is made only after the common textures are there.
        UICommonTextureManager::instance().loadTextures(Fn<void()>([&] { loaded = true; }));
        for (int i = 0; i < 20 && !loaded; ++i) step();
        ASSERT_TRUE(loaded);
        panel = std::dynamic_pointer_cast<PanelRozivi>(UIMain::instance()->getPanel(PanelRozivi::ID));
        ASSERT_TRUE(panel);
        // The recorder subscribes to each event the panel lists, so an unexpected event shows up
        // in events.got as well as an expected one.
        for (const auto& e : panel->eventList()) panel->addCallback(e, &events);
    }
    void TearDown() override {
        // The test's own reference goes first, so that the reset of the UI root can release the
        // panel before the widget kit and the display are taken down.
        panel.reset();
        UIMain::resetForTests();
        BaseModule::resetForTests();
        GpuMain::resetForTests();
        WidgetKit::install(nullptr);
        UiConstant::UI_URL_BASE = "ui_assets/";
        DisplayFixture::TearDown();
    }
    // Kept out of the set-up because some tests hand values to the panel before it is built. The
    // content exists by then, but its widgets appear only some frames after the atlas load was
    // started.
    void build() {
        panel->loadTextuer();
        for (int i = 0; i < 20 && !content().built(); ++i) step();
        ASSERT_TRUE(content().built());
        step(6);
    }
    // These references reach through the panel and end with it; the test that drops the panel
    // keeps a raw pointer instead.
    RoziviContent& content() { return *panel->roziviContent(); }
    RoziviDevelopContent& layer() { return *content().develop(); }
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& m : events.got) out.push_back(m->getId());
        return out;
    }

    std::shared_ptr<PanelRozivi> panel;
    MessageRecorder events;
};

TEST_F(PanelRoziviTest, ValuesSentBeforeTheBuildAreDrawnAtTheBuild) {
    panel->initRoziviData(dragon(3, 40, 100, {{3, 30}}, std::map<int32_t, double>{{3, 45}}));
    // None of these three calls finds a built screen to draw into yet. The checks after the build
    // show that the record and the button's state were kept and applied then.
    panel->setTrainIsEnabled(false, true);
    panel->roziviPetTrainIsEnabled(true);
    build();
    EXPECT_EQ(content().curTab(), RoziviContent::TAB_TRAIN);
    EXPECT_EQ(layer().expText(), "40/100");
    ASSERT_EQ(layer().rows().size(), 1u);
    EXPECT_EQ(layer().rows()[0].gain, "+15");
    EXPECT_FALSE(layer().trainBtn()->enabled());
    EXPECT_FALSE(layer().cashBtn()->visible()) << "the screen offers no cash training";
}

// The content stands at the design's place in a wider window, so its top-centred tabs take the design's centre.
TEST_F(PanelRoziviTest, TheTabStripStandsAtTheTopCentreOfTheScreen) {
    for (double w : {1280.0, 1560.0}) {
        SCOPED_TRACE(w);
        UIMain::resetForTests();
        UIMain::instance()->setSize(w, 720);
        panel = std::dynamic_pointer_cast<PanelRozivi>(UIMain::instance()->getPanel(PanelRozivi::ID));
        ASSERT_TRUE(panel);
        panel->setSize(w, 720);
        build();
        const auto& tabs = *content().tabs();
        EXPECT_DOUBLE_EQ(tabs.y(), 12);
        // The strip is 340 wide, so its middle is 170 past its left edge. In the window of 1560
        // the content's offset, the strip's x and those 170 must add up to 780.
        EXPECT_DOUBLE_EQ(content().x() + tabs.x() + 170, w / 2) << "two tabs of 170, centred";
    }
}

TEST_F(PanelRoziviTest, APetListBeforeTheBuildOpensThePetTab) {
    panel->roziviPetTrainIsEnabled(true);
    panel->initRoziviPet({pet(0, RoziviPetUiData::STATE_ALREADY_ACTIVATED, {{3, 10.7}, {2, 100}}),
                          pet(1, RoziviPetUiData::STATE_ALREADY_ACTIVATED, {{3, 5}, {4, 2}}),
                          pet(2, RoziviPetUiData::STATE_CAN_ACTIVATE, {{3, 99}})});
    build();
    EXPECT_EQ(content().curTab(), RoziviContent::TAB_PET);
    // Only activated pets count, each value cut to its integer part.
    EXPECT_EQ(content().petList()->totals(), (std::array<std::string, 3>{"+15", "+2", "+100"}));
}

TEST_F(PanelRoziviTest, TheAttributeTableFollowsTheLevelAndTheBar) {
    build();
    struct Case {
        const char* name;
        RoziviUiDataPtr data;
        std::vector<int32_t> ids;
        std::vector<std::string> gains;
        double plate;
        double fill;
        bool endPiece;
    };
    // The full bar is 290 wide. 290 of 290 fills it, 500 of 100 is capped at it, and 1 of 100
    // would be 2.9, less than the 6 of the end piece, so that piece alone is drawn. In the first
    // case attribute 4 falls from 5 to 3, and its gain is hidden rather than shown as -2.
    const std::vector<Case> cases = {
        {"gain of 0 shows, a negative one does not", dragon(1, 290, 290, {{3, 10}, {4, 5}, {2, 100}},
                                                            std::map<int32_t, double>{{3, 10}, {4, 3}, {2, 150}}),
         {3, 4, 2}, {"+0", "", "+50"}, 260, 290, false},
        {"a missing id leaves no gap", dragon(1, 0, 100, {{3, 10}, {2, 100}}, std::map<int32_t, double>{{3, 12}}),
         {3, 2}, {"+2", ""}, 260, 0, false},
        {"more exp than needed fills the bar", dragon(1, 500, 100, {}, std::nullopt), {}, {}, 0, 290, false},
        {"a sliver draws the end piece", dragon(1, 1, 100, {}, std::nullopt), {}, {}, 0, 6, true},
        {"the top level spans both columns", dragon(9, 0, 0, {{4, 7}}, std::nullopt, true), {4}, {""}, 430, 0, false},
    };
    for (const auto& c : cases) {
        layer().initData(c.data);
        std::vector<int32_t> ids;
        std::vector<std::string> gains;
        for (const auto& r : layer().rows()) {
            ids.push_back(r.id);
            gains.push_back(r.gain);
            // Checked per row, so the 0 given for the cases without rows is never compared.
            EXPECT_EQ(r.plateWidth, c.plate) << c.name;
        }
        EXPECT_EQ(ids, c.ids) << c.name;
        EXPECT_EQ(gains, c.gains) << c.name;
        EXPECT_EQ(layer().fillWidth(), c.fill) << c.name;
        EXPECT_EQ(layer().fillIsEndPiece(), c.endPiece) << c.name;
    }
    // Holds because the top-level record is the last case; a case added after it could change this
    // text.
    EXPECT_EQ(layer().nextLevelText(), StringTableManager::instance().getValue("UI_ROZIVI_LV_MAX"));
}

namespace {
// The four corner colours (top-left, top-right, bottom-left, bottom-right) of every quad a drawn picture is made of.
std::vector<ColorSet> cornerColours(const test::DrawnPicture& p) {
    std::vector<const gpu::Image*> quads;
    // A sliced picture is made of several images, a plain one is a single image. Pieces that are
    // null are skipped, and an object of another kind gives an empty result, which callers have to
    // check for before they loop over it.
    if (auto* g = dynamic_cast<const UIGrid3Manager*>(p.object)) {
        for (const auto& img : g->images())
            if (img) quads.push_back(img.get());
    } else if (auto* img = dynamic_cast<const gpu::Image*>(p.object)) {
        quads.push_back(img);
    }
    std::vector<ColorSet> out;
    for (auto* q : quads) out.push_back({q->getVertexColor(0), q->getVertexColor(1), q->getVertexColor(2), q->getVertexColor(3)});
    return out;
}
}  // namespace

TEST_F(PanelRoziviTest, TheExperienceFillIsAVerticalTwoColourGradientAndTheTrackIsNot) {
    build();
    struct Case {
        const char* name;
        int64_t exp;
        const char* picture;  // what the fill is drawn with
        double width;
    };
    // 50 of 100 is half of 290, drawn with the three-piece slice; 1 of 100 uses the slice's left
    // piece alone, under its own region name.
    const Case cases[] = {
        {"half a bar", 50, "white_bevel_left_grid9_0", 145},
        {"a sliver", 1, "white_bevel_left_grid9_01", 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        layer().initData(dragon(1, c.exp, 100, {}, std::nullopt));
        std::optional<test::DrawnPicture> fill, track;
        for (const auto& p : test::drawnPictures(*panel)) {
            // In the half-bar case the fill and the track use the same picture, so they are told
            // apart by opacity, and the fill by its width as well.
            if (p.name == c.picture && p.alpha > 0.9 && p.box.width == c.width) fill = p;
            if (p.name == "white_bevel_left_grid9_0" && p.alpha < 0.3) track = p;  // drawn at a fifth
        }
        ASSERT_TRUE(fill);
        const auto colours = cornerColours(*fill);
        ASSERT_FALSE(colours.empty());
        for (const auto& q : colours) {
            EXPECT_EQ(q[0], q[1]) << "one colour along the top edge";
            EXPECT_EQ(q[2], q[3]) << "one colour along the bottom edge";
            EXPECT_NE(q[0], q[2]) << "the top and the bottom differ";
            EXPECT_EQ(q, colours.front()) << "every piece of the slice shares the gradient";
        }
        ASSERT_TRUE(track);
        // The track shares the fill's art but must stay white at its corners: the gradient belongs
        // to the fill's vertices, not to the texture.
        for (const auto& q : cornerColours(*track)) EXPECT_EQ(q, (ColorSet{0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF}));
    }
}

TEST_F(PanelRoziviTest, AShortMaterialsCoverIsThePlainWhiteSquarePaintedBlack) {
    build();
    auto m = std::make_shared<RewardUiData>();
    m->type = 601;
    m->curAmount = 1;
    m->designAmount = 2;
    // One piece in hand of two needed; the 100 is the training cost.
    panel->setMaterials(m, 100);
    std::vector<test::DrawnPicture> covers;
    for (const auto& p : test::drawnPictures(*panel))
        if (p.name == "white_grid9") covers.push_back(p);
    ASSERT_EQ(covers.size(), 1u);
    EXPECT_EQ(covers[0].box.width, 90);
    EXPECT_EQ(covers[0].box.height, 90);
    EXPECT_NEAR(covers[0].alpha, 0.6, 0.01);
    EXPECT_EQ(cornerColours(covers[0]).at(0), (ColorSet{0, 0, 0, 0}));
    m->curAmount = 2;
    panel->setMaterials(m, 100);
    for (const auto& p : test::drawnPictures(*panel)) EXPECT_NE(p.name, "white_grid9") << "no cover when enough";
}

TEST_F(PanelRoziviTest, AShortMaterialCoversItsCardAndDisablesTraining) {
    build();
    auto m = std::make_shared<RewardUiData>();
    m->type = 601;
    m->curAmount = 1;
    m->designAmount = 2;
    panel->setMaterials(m, 100);
    EXPECT_TRUE(layer().materialCovered());
    EXPECT_FALSE(layer().trainBtn()->enabled());
    EXPECT_EQ(layer().costText(), "100");
    m->curAmount = 2;
    panel->setMaterials(m, 100);
    EXPECT_FALSE(layer().materialCovered());
    EXPECT_TRUE(layer().trainBtn()->enabled());
    // Two conditions decide the button: enough material and the permission set by this call. The
    // permission is taken away here and enough material is sent once more, which must not switch
    // the button on again.
    panel->setTrainIsEnabled(false, false);
    panel->setMaterials(m, 100);
    EXPECT_FALSE(layer().trainBtn()->enabled()) << "the hold permission holds";
}

TEST_F(PanelRoziviTest, TheTrainingButtonRaisesPressAndReleaseAndTheTutorialGetsExactlyOne) {
    build();
    layer().onTrainDown();
    layer().onTrainUp();
    // The tutorial's call raises both the press and the release. With the two raised by hand that
    // makes four events, press and release in turn.
    panel->guideCommonTrain();
    EXPECT_EQ(names(), (std::vector<std::string>{RoziviModule::EVENT_PANEL_ROZIVI_COMMON_TRAIN_BTN_MOUSE_DOWN_CLICK,
                                                 RoziviModule::EVENT_PANEL_ROZIVI_COMMON_TRAIN_BTN_MOUSE_UP_CLICK,
                                                 RoziviModule::EVENT_PANEL_ROZIVI_COMMON_TRAIN_BTN_MOUSE_DOWN_CLICK,
                                                 RoziviModule::EVENT_PANEL_ROZIVI_COMMON_TRAIN_BTN_MOUSE_UP_CLICK}));
}

TEST_F(PanelRoziviTest, TabsRaiseTheirEventsOnlyWhenTheyMayChange) {
    panel->initRoziviData(dragon(1, 0, 100, {}, std::nullopt));
    build();
    // The handler is called directly, so it has to refuse by itself both the tab already open and
    // the one that is disabled.
    content().onClickTab(RoziviContent::TAB_TRAIN);  // the current tab
    content().onClickTab(RoziviContent::TAB_PET);    // disabled
    EXPECT_TRUE(events.got.empty());
    panel->roziviPetTrainIsEnabled(true);
    panel->playExpAni(RoziviDevelopContent::RESULT_TYPE_NORMAL, 3, false);
    content().onClickTab(RoziviContent::TAB_PET);
    EXPECT_EQ(names(), (std::vector<std::string>{RoziviModule::EVENT_PANEL_ROZIVI_PET_BTN_CLICK}));
    EXPECT_TRUE(layer().playingClips().empty()) << "leaving the training tab removes its clip";
    content().onClickTab(RoziviContent::TAB_TRAIN);
    // A tab tap raises a request to the module. The fixture starts no module, so the test answers
    // in its place with a new record.
    EXPECT_EQ(names().back(), RoziviModule::EVENT_PANEL_ROZIVI_BTN_CLICK);
    // The module's answer, a new record, brings the training tab back.
    panel->initRoziviData(dragon(1, 10, 100, {}, std::nullopt));
    EXPECT_EQ(content().curTab(), RoziviContent::TAB_TRAIN);
}

TEST_F(PanelRoziviTest, APetCardAsksForTheNextLevelOrForTheActivation) {
    panel->roziviPetTrainIsEnabled(true);
    auto on = pet(0, RoziviPetUiData::STATE_ALREADY_ACTIVATED), off = pet(1, RoziviPetUiData::STATE_NONACTIVATED);
    panel->initRoziviPet({on, off});
    build();
    auto& list = *content().petList();
    ASSERT_TRUE(list.list());
    ASSERT_GE(list.list()->itemList().size(), 2u);
    list.onTap(list.list()->itemList()[0].get());
    // The tutorial's entry takes a number instead of a card and ends in the same request as a tap;
    // for a pet not yet activated that is the activation.
    list.guideActivate(1);
    ASSERT_EQ(events.got.size(), 2u);
    auto* first = dynamic_cast<RoziviPetEvent*>(events.got[0].get());
    auto* second = dynamic_cast<RoziviPetEvent*>(events.got[1].get());
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->getId(), RoziviModule::EVENT_PANEL_ROZIVI_PET_NEXT_LEVEL_CLICK);
    // Pointers are compared: the event carries the very record the list was given, not a copy.
    EXPECT_EQ(first->roziviPet, on);
    EXPECT_EQ(second->getId(), RoziviModule::EVENT_PANEL_ROZIVI_PET_ACTIVATE_CLICK);
    EXPECT_EQ(second->roziviPet, off);
}

// The owned number is independent of the state, so a gem can be inlaid in a slot while none is
// left over.
ItemPetGemUiDataPtr gem(int32_t state, int32_t have = 0) {
    auto g = std::make_shared<ItemPetGemUiData>();
    g->state = state;
    g->haveNum = have;
    g->name = "gem";
    return g;
}

// The detail names its pet: beside the pet's card a dark plate (36 high in its art) holds the level badge, the
// level and the name in yellow; a refill draws them for the new record.
TEST_F(PanelRoziviTest, ThePetDetailShowsItsPetsLevelAndNameOnAPlateBesideTheCard) {
    panel->roziviPetTrainIsEnabled(true);
    auto on = pet(0, RoziviPetUiData::STATE_ALREADY_ACTIVATED, {{3, 12}});
    on->name = "灵狐";
    panel->initRoziviPet({on});
    build();
    auto& list = *content().petList();
    list.onTap(list.list()->itemList()[0].get());
    auto& detail = *content().petDetail();
    using D = RoziviPetDetailContent;
    // The plate's place as a rectangle, so that the badge, the name and the level can be found by
    // lying on it. The 36 is the height of the real art and not the 4 of the test atlas.
    const gpu::Rectangle onPlate{D::PLATE_X, D::PLATE_Y, D::PLATE_W, 36};
    // Level 4 fills the plate and level 5 is the refill. The record is changed in place and handed
    // over again, so a text that stayed from the first pass would leave the new number unfound.
    for (int32_t level : {4, 5}) {
        SCOPED_TRACE(level);
        on->level = level;
        panel->refreshCurPetData(on);
        std::optional<test::DrawnPicture> plate, badge;
        for (const auto& p : test::widgetPictures(detail)) {
            // The title of the next level's pane uses the same plate art, so the position counts
            // as well as the name.
            if (p.name == "black_bevel_plate_grid9_0" && p.box.x == D::PLATE_X && p.box.y == D::PLATE_Y) plate = p;
            if (p.name == "lv_icon") badge = p;
        }
        ASSERT_TRUE(plate);
        EXPECT_EQ(plate->box.width, D::PLATE_W);
        EXPECT_NEAR(plate->alpha, 0.6, 0.01);
        EXPECT_GE(plate->box.x, D::CARD_X + 90) << "beside the card";
        ASSERT_TRUE(badge);
        EXPECT_TRUE(onPlate.contains(badge->box.x, badge->box.y));
        std::optional<test::DrawnText> name, lv;
        for (const auto& t : test::widgetTexts(detail)) {
            if (t.text == "灵狐") name = t;
            if (t.text == std::to_string(level) && onPlate.contains(t.box.x, t.box.y)) lv = t;
        }
        ASSERT_TRUE(name);
        EXPECT_EQ(name->color, ColorUtil::yellow());
        EXPECT_TRUE(onPlate.contains(name->box.x - 1, name->box.y)) << "right-aligned at the plate's end";
        EXPECT_TRUE(lv);
    }
}

TEST_F(PanelRoziviTest, AnActivatedPetOpensItsDetailAndBackReturnsToTheList) {
    panel->roziviPetTrainIsEnabled(true);
    auto on = pet(0, RoziviPetUiData::STATE_ALREADY_ACTIVATED, {{3, 12}, {2, 80}});
    on->canLevelup = true;
    panel->initRoziviPet({on});
    build();
    auto& list = *content().petList();
    list.onTap(list.list()->itemList()[0].get());
    ASSERT_TRUE(content().detailShown());
    EXPECT_EQ(names(), (std::vector<std::string>{RoziviModule::EVENT_PANEL_ROZIVI_PET_NEXT_LEVEL_CLICK}));
    auto& detail = *content().petDetail();
    // No gem slots at this level: the level-up button, enabled by the refresh that follows.
    EXPECT_EQ(detail.slotsDrawn(), 0u);
    // A pet without gems gets the level-up button, one with gems the button that inlays them; the
    // gem slot test checks the other side.
    EXPECT_TRUE(detail.levelUpShown());
    EXPECT_FALSE(detail.autoInsertShown());
    auto next = pet(0, RoziviPetUiData::STATE_ALREADY_ACTIVATED, {{3, 20}});
    panel->roziviPetNextLevel(next);
    EXPECT_TRUE(detail.levelUpBtn()->enabled());
    EXPECT_FALSE(content().tabs()->visible());
    // The current pane shows the values of the record as they are, 12 and 80, and the next pane
    // those of the next level, 20, not the gain of 8.
    EXPECT_EQ(detail.current().rows(), (std::vector<std::pair<int32_t, std::string>>{{3, "12"}, {2, "80"}}));
    EXPECT_EQ(detail.next().rows(), (std::vector<std::pair<int32_t, std::string>>{{3, "20"}}));
    // At the highest level the right pane shows its notice and the button stays off.
    on->canLevelup = false;
    panel->refreshCurPetData(on);
    ASSERT_TRUE(detail.next().maxBackground());
    EXPECT_FALSE(detail.next().maxBackground()->visible());
    panel->drmonPetLevelMax();
    EXPECT_TRUE(detail.next().maxShown());
    // The notice stands on its glow picture, centred on the text.
    const auto& glow = *detail.next().maxBackground();
    EXPECT_TRUE(glow.visible());
    // 275 and 123 are the middle of the notice within the pane. The picture is 40 by 20 here, so
    // at its own size it would start at 255 and 113.
    EXPECT_EQ(glow.x() + glow.width() / 2, 275);
    EXPECT_EQ(glow.y() + glow.height() / 2, 123);
    EXPECT_FALSE(detail.levelUpBtn()->enabled());
    // The handler does not consult the button: called directly while the button is off, it still
    // raises its request.
    detail.onLevelUp();
    EXPECT_EQ(names().back(), RoziviModule::EVENT_PANEL_ROZIVI_PET_LEVEL_UP_CLICK);
    // Back closes the detail first and asks the module for the pet list again, which is why the
    // event of the pet tab follows.
    content().onBack();
    EXPECT_FALSE(content().detailShown());
    EXPECT_TRUE(content().tabs()->visible());
    EXPECT_EQ(names().back(), RoziviModule::EVENT_PANEL_ROZIVI_PET_BTN_CLICK);
}

// At the highest level the right pane shows only its notice on the glow: its title plate, title and rows are
// hidden, and the next level's fill brings them back.
TEST_F(PanelRoziviTest, TheHighestLevelNoticeReplacesTheNextPanesFrame) {
    panel->roziviPetTrainIsEnabled(true);
    auto on = pet(0, RoziviPetUiData::STATE_ALREADY_ACTIVATED, {{3, 12}});
    panel->initRoziviPet({on});
    build();
    auto& list = *content().petList();
    list.onTap(list.list()->itemList()[0].get());
    auto& pane = content().petDetail()->next();
    auto& st = StringTableManager::instance();
    // Reads the pictures and texts of the pane into one list at the moment of the call, so a new
    // look has to be taken after each change.
    auto look = [&] {
        std::vector<std::string> seen;
        for (const auto& p : widgetPictures(pane)) seen.push_back(p.name);
        for (const auto& t : widgetTexts(pane)) seen.push_back(t.text);
        return seen;
    };
    auto has = [](const std::vector<std::string>& seen, const std::string& what) {
        return std::count(seen.begin(), seen.end(), what);
    };
    panel->roziviPetNextLevel(pet(0, RoziviPetUiData::STATE_ALREADY_ACTIVATED, {{3, 20}}));
    auto seen = look();
    EXPECT_EQ(has(seen, "black_bevel_plate_grid9_0"), 1);
    EXPECT_EQ(has(seen, "green_bevel_grid9_0"), 3);
    EXPECT_EQ(has(seen, st.getValue("UI_NEXT_LEVEL")), 1);
    EXPECT_EQ(has(seen, st.getValue("UI_ROZIVI_PET_LV_MAX")), 0);

    panel->drmonPetLevelMax();
    seen = look();
    EXPECT_EQ(has(seen, "black_bevel_plate_grid9_0"), 0);
    EXPECT_EQ(has(seen, "green_bevel_grid9_0"), 0);
    EXPECT_EQ(has(seen, st.getValue("UI_NEXT_LEVEL")), 0);
    EXPECT_EQ(has(seen, st.getValue("UI_ROZIVI_PET_LV_MAX")), 1);
    EXPECT_EQ(has(seen, "fx_bg"), 1);

    // The same fill as at the start must give the same counts again. Three green plates and not
    // six show that the rows hidden by the notice are not doubled when they return.
    panel->roziviPetNextLevel(pet(0, RoziviPetUiData::STATE_ALREADY_ACTIVATED, {{3, 20}}));
    seen = look();
    EXPECT_EQ(has(seen, "green_bevel_grid9_0"), 3);
    EXPECT_EQ(has(seen, st.getValue("UI_NEXT_LEVEL")), 1);
    EXPECT_EQ(has(seen, st.getValue("UI_ROZIVI_PET_LV_MAX")), 0);
}

// Back from the pet list (after a pet's detail) or from the dragon tab leaves for home, and the return releases
// the whole screen inside the back handler: nothing of it may be reached afterwards. Only the UI root holds the
// screen here, as in the program.
TEST_F(PanelRoziviTest, BackToHomeReleasesTheScreenAndTouchesNothingOfItAfterwards) {
    for (const bool petTab : {true, false}) {
        SCOPED_TRACE(petTab ? "pet tab" : "dragon tab");
        auto& ui = UIMain::instance();
        // The first round uses the fixture's panel. It is released on the way, so the second round
        // takes a new one from the root.
        if (!panel) panel = std::dynamic_pointer_cast<PanelRozivi>(ui->getPanel(PanelRozivi::ID));
        ASSERT_TRUE(panel);
        ui->registerPanelClass(UiConstant::PANEL_HOME, [] { return std::make_shared<GpuDisplayBase>(); });
        ui->showPanel(UiConstant::PANEL_HOME);
        step(3);
        ASSERT_EQ(ui->showPanel(PanelRozivi::ID, true), panel);
        if (petTab) panel->initRoziviPet({pet(0, RoziviPetUiData::STATE_ALREADY_ACTIVATED, {{3, 12}})});
        build();
        // Taken before the test drops its reference, because content() goes through the panel
        // pointer, which is null from then on.
        RoziviContent* screen = &content();
        if (petTab) {
            auto& list = *content().petList();
            list.onTap(list.list()->itemList()[0].get());
            ASSERT_TRUE(content().detailShown());
            // With a detail open, the first back only returns to the list. The frames after it let
            // the screen settle, so that the second back starts from the list and leads home.
            screen->onBack();
            step(10);
            ASSERT_FALSE(content().detailShown());
        }
        // From here the UI root is the last owner, and the call below destroys the screen while
        // its own handler is still running. The raw pointer must not be used after that call.
        panel.reset();
        screen->onBack();
        EXPECT_FALSE(ui->hasPanel(PanelRozivi::ID)) << "released on the way home";
        EXPECT_EQ(ui->panelStack(), (std::vector<std::string>{UiConstant::PANEL_HOME}));
        // Frames after the release would run into anything still scheduled for the destroyed
        // screen.
        step(3);
    }
}

TEST_F(PanelRoziviTest, GemSlotsOpenTheTipOrAskForSynthesisByTheirState) {
    panel->roziviPetTrainIsEnabled(true);
    auto on = pet(0, RoziviPetUiData::STATE_ALREADY_ACTIVATED);
    // One gem of each state, in the order inlaid, can be inlaid, none owned, can be synthesized;
    // the slot numbers used below follow from this order.
    on->gems = std::vector<ItemPetGemUiDataPtr>{gem(ItemPetGemUiData::GEM_INSERTED, 0), gem(ItemPetGemUiData::GEM_CAN_INSERT, 2),
                                                gem(ItemPetGemUiData::GEM_NOT_INSERT), gem(ItemPetGemUiData::GEM_CAN_BUILDUP)};
    panel->initRoziviPet({on});
    build();
    auto& list = *content().petList();
    list.onTap(list.list()->itemList()[0].get());
    auto& detail = *content().petDetail();
    EXPECT_EQ(detail.slotsDrawn(), 4u);
    EXPECT_TRUE(detail.autoInsertShown());
    EXPECT_TRUE(detail.autoInsertBtn()->enabled()) << "one gem can be inlaid";
    EXPECT_FALSE(detail.levelUpShown());
    auto& st = StringTableManager::instance();
    events.got.clear();

    detail.onClickSlot(3);  // synthesis: no tip, the module is asked
    EXPECT_NE(detail.overlayKind(), RoziviPetDetailContent::ROZIVI_PET_ITEM_GEM_DETAIL_CONTENT);
    ASSERT_EQ(events.got.size(), 1u);
    auto* build = dynamic_cast<ItemGemDevelopEvent*>(events.got[0].get());
    ASSERT_TRUE(build);
    EXPECT_EQ(build->getId(), RoziviModule::EVENT_PANEL_ROZIVI_PET_GEM_BUILDUP_CLICK);
    EXPECT_EQ(build->index, 3);

    detail.onClickSlot(2);  // none owned, no recipe: go get
    EXPECT_EQ(detail.overlayKind(), RoziviPetDetailContent::ROZIVI_PET_ITEM_GEM_DETAIL_CONTENT);
    EXPECT_EQ(detail.tipButtonText(), st.getValue("UI_ROZIVI_PET_GEM_NOT_INSERT_BTN"));
    detail.onTipButton();
    EXPECT_EQ(events.got.back()->getId(), RoziviModule::EVENT_PANEL_ROZIVI_PET_GET_GEM_CLICK);

    detail.onClickSlot(1);  // owned: inlay that slot
    EXPECT_EQ(detail.tipButtonText(), st.getValue("UI_ROZIVI_PET_GEM_INSERT_BTN"));
    EXPECT_EQ(detail.tipOwnedText(), "2");
    detail.onTipButton();
    auto* insert = dynamic_cast<ItemGemDevelopEvent*>(events.got.back().get());
    ASSERT_TRUE(insert);
    EXPECT_EQ(insert->getId(), RoziviModule::EVENT_PANEL_ROZIVI_PET_GEM_INSERT_CLICK);
    EXPECT_EQ(insert->index, 1);
    EXPECT_EQ(insert->roziviPet, on);

    detail.onClickSlot(0);  // inlaid: confirm only closes the tip
    EXPECT_EQ(detail.tipStatusText(), st.getValue("UI_ROZIVI_PET_GEM_INSERTED"));
    EXPECT_EQ(detail.tipOwnedText(), "0");
    // Closing an inlaid gem's tip raises nothing, so the number of events is taken here and
    // compared after the tap.
    const size_t before = events.got.size();
    detail.onTipButton();
    EXPECT_EQ(events.got.size(), before);
    EXPECT_EQ(detail.overlayKind(), RoziviPetDetailContent::ROZIVI_PET_DETAIL_CONTENT);
    EXPECT_EQ(detail.aniLayer()->numChildren(), 0);
}

TEST_F(PanelRoziviTest, EachTabFadesInAndJoinsTheScreenAtTheEnd) {
    panel->roziviPetTrainIsEnabled(true);
    panel->initRoziviData(dragon(1, 0, 100, {}, std::nullopt));
    build();
    // Steps until the fade has ended, at most 60 frames. An assertion inside a lambda leaves only
    // the lambda, so a fade that never ends is reported here and the test goes on.
    auto settle = [&] {
        for (int i = 0; i < 60 && content().fading(); ++i) step();
        ASSERT_FALSE(content().fading());
    };
    // A layered widget is not a single display object. It counts as on the screen when its bottom
    // layer hangs in the content's own bottom layer; during a fade it hangs elsewhere.
    auto onScreen = [&](const GpuLayerDisplayBase& w) { return w.panelBottomLayer()->parent() == content().panelBottomLayer().get(); };
    auto& pets = *content().petContent();
    settle();
    EXPECT_TRUE(onScreen(layer()));
    EXPECT_EQ(layer().y(), RoziviContent::TRAIN_Y);
    panel->initRoziviPet({pet(0, RoziviPetUiData::STATE_CAN_ACTIVATE)});
    // The old tab leaves at once, while the new one joins at the end of its fade. In between
    // neither hangs in the content's layer.
    EXPECT_FALSE(onScreen(layer()));
    EXPECT_TRUE(content().fading());
    EXPECT_FALSE(onScreen(pets));
    settle();
    EXPECT_TRUE(onScreen(pets));
    EXPECT_EQ(pets.y(), RoziviContent::PET_Y);
    EXPECT_EQ(content().petList()->layerParent().get(), &pets);
    // The training tab again, and a pet list arriving while it still fades: only the pets end on the screen.
    panel->initRoziviData(dragon(1, 0, 100, {}, std::nullopt));
    EXPECT_FALSE(onScreen(pets));
    // The training tab's fade is still running and must be given up. If its end were still carried
    // out, both tabs would stand on the screen, which the last two checks rule out.
    panel->initRoziviPet({pet(0, RoziviPetUiData::STATE_CAN_ACTIVATE)});
    settle();
    EXPECT_TRUE(onScreen(pets));
    EXPECT_FALSE(onScreen(layer()));
}

TEST_F(PanelRoziviTest, WithoutTheScreensPanelACardTapStillOpensTheDetail) {
    // A plain content display is the host here, in place of the dragon screen, so the pet content
    // has to open the detail without the help of the dragon panel.
    auto host = std::make_shared<GpuContentDisplayBase>();
    auto pets = RoziviPetContent::create(host.get());
    pets->initRoziviPet({pet(0, RoziviPetUiData::STATE_ALREADY_ACTIVATED)});
    step(10);
    const auto& rows = pets->list()->list()->itemList();
    ASSERT_FALSE(rows.empty());
    pets->list()->onTap(rows[0].get());
    EXPECT_TRUE(pets->detailShown());
    EXPECT_EQ(pets->detail()->record(), pets->list()->pets()[0]);
    // The pet content was given a raw pointer to the host and is therefore disposed of first.
    pets->dispose();
    host->dispose();
}

// Adds the common motion's description to the base fixture, which runs its own tests without that
// file.
class PanelFadeTest : public PanelRoziviTest {
protected:
    void installMotions() override {
        // The motion starts at half size in keyframe 0 and ends at keyframe 5, which names no
        // scale. At 30 frames a second that is a sixth of a second, well inside the 120 steps the
        // test allows for it.
        roots.putInstall("ui_assets/actions/panel_fade_in.xml",
                         "<Motion xmlns=\"fl.motion.*\" xmlns:geom=\"flash.geom.*\"><source><Source frameRate=\"30\" "
                         "x=\"0\" y=\"0\"><dimensions><geom:Rectangle left=\"0\" top=\"0\" width=\"10\" height=\"10\"/>"
                         "</dimensions><transformationPoint><geom:Point x=\"0\" y=\"0\"/></transformationPoint></Source>"
                         "</source><Keyframe index=\"0\" scaleX=\"0.5\" scaleY=\"0.5\"><tweens><SimpleEase ease=\"0\"/></tweens>"
                         "</Keyframe><Keyframe index=\"5\"><tweens><SimpleEase ease=\"0\"/></tweens></Keyframe></Motion>");
    }
    void TearDown() override {
        // The parsed motions are kept in a global manager and would otherwise reach the tests that
        // follow.
        UIXmlInfoManager::resetForTests();
        PanelRoziviTest::TearDown();
    }
};

// The panel itself fades in with the common motion on every show; the tabs stay as they are. A hide reports at
// once, and a tab or overlay still fading ends where it would have ended.
TEST_F(PanelFadeTest, ShowFadesThePanelInAndHideEndsTheFadesUnderWay) {
    panel->roziviPetTrainIsEnabled(true);
    panel->initRoziviData(dragon(1, 0, 100, {}, std::nullopt));
    build();
    // Lets the tab's own fade finish first, so that a fade seen after the show can only be the
    // panel's.
    for (int i = 0; i < 60 && content().fading(); ++i) step();
    std::vector<std::string> reports;
    panel->registerFadeInCallback(PanelFadeFn([&](GpuDisplayBase*) { reports.push_back("in"); }));
    panel->registerFadeOutCallback(PanelFadeFn([&](GpuDisplayBase*) { reports.push_back("out"); }));
    auto onScreen = [&](const GpuLayerDisplayBase& w) { return w.panelBottomLayer()->parent() == content().panelBottomLayer().get(); };
    // A tab or overlay fades on a temporary panel added to this one, so an unchanged number of
    // children later proves that it was taken away.
    const int children = panel->numChildren();

    panel->show();
    ASSERT_TRUE(panel->fadeInMotion()) << "the common motion plays on the panel";
    EXPECT_TRUE(reports.empty()) << "the fade-in is reported at its end";
    EXPECT_FALSE(content().fading()) << "the shown tab does not fade again";
    EXPECT_TRUE(onScreen(layer()));
    for (int i = 0; i < 120 && reports.empty(); ++i) step();
    EXPECT_EQ(reports, (std::vector<std::string>{"in"}));

    // Hidden while the pet tab and then an overlay fade in.
    auto on = pet(0, RoziviPetUiData::STATE_ALREADY_ACTIVATED);
    on->gems = std::vector<ItemPetGemUiDataPtr>{gem(ItemPetGemUiData::GEM_INSERTED, 1)};
    panel->initRoziviPet({on});
    ASSERT_TRUE(content().fading());
    // The hide comes in the middle of the pet tab's fade and has to finish it: the tab is moved to
    // its final place and the temporary panel removed, in this one call.
    panel->hide();
    EXPECT_EQ(reports.back(), "out") << "a hide is reported at once";
    EXPECT_FALSE(content().fading());
    EXPECT_TRUE(onScreen(*content().petContent())) << "the pet tab ended where its fade would have ended";
    EXPECT_EQ(content().petContent()->y(), RoziviContent::PET_Y);
    EXPECT_EQ(panel->numChildren(), children) << "no temporary panel is left";
    panel->show();
    content().petList()->guideActivate(0);
    for (int i = 0; i < 60 && content().fading(); ++i) step();
    content().petDetail()->onClickSlot(0);
    ASSERT_FALSE(content().petDetail()->overlayRests());
    panel->hide();
    EXPECT_TRUE(content().petDetail()->overlayRests());
    EXPECT_EQ(panel->numChildren(), children);
    // Enough frames for the abandoned fade to have ended by itself. One child in the overlay's
    // layer means that the overlay was neither lost nor added a second time.
    step(60);
    EXPECT_TRUE(content().petDetail()->overlayRests()) << "the given-up fade brings nothing back";
    EXPECT_EQ(content().petDetail()->aniLayer()->numChildren(), 1);
}

TEST_F(PanelRoziviTest, TheGemTipShowsStateOwnedCountAndButtonBySlotState) {
    build();
    auto tip = ItemPetGemDetail::create(&content());
    auto& st = StringTableManager::instance();
    using G = ItemPetGemUiData;
    struct Case {
        int32_t state, have;
        const char* status;
        ColorSet owned;
        const char* button;
    };
    // The colour of the owned number follows the number first: 0 is red in both states that are
    // tried with it. With some in hand it depends on the state.
    const std::vector<Case> cases = {
        {G::GEM_INSERTED, 2, "UI_ROZIVI_PET_GEM_INSERTED", ColorUtil::tips(), "UI_CONFIRM_BTN_TXT"},
        {G::GEM_INSERTED, 0, "UI_ROZIVI_PET_GEM_INSERTED", ColorUtil::red(), "UI_CONFIRM_BTN_TXT"},
        {G::GEM_CAN_INSERT, 3, "UI_ROZIVI_PET_GEM_NOT_INSERT", ColorUtil::white(), "UI_ROZIVI_PET_GEM_INSERT_BTN"},
        {G::GEM_NOT_INSERT, 0, "UI_ROZIVI_PET_GEM_NOT_INSERT", ColorUtil::red(), "UI_ROZIVI_PET_GEM_NOT_INSERT_BTN"},
    };
    for (const auto& c : cases) {
        auto p = pet(0, RoziviPetUiData::STATE_ALREADY_ACTIVATED);
        p->gems = std::vector<ItemPetGemUiDataPtr>{gem(c.state, c.have)};
        // One tip is refilled for each case, so text, colour and button must be set anew each
        // time.
        tip->initGemData(0, p);
        EXPECT_EQ(tip->statusText(), st.getValue(c.status)) << c.state << "/" << c.have;
        EXPECT_EQ(tip->ownedText(), std::to_string(c.have)) << c.state << "/" << c.have;
        EXPECT_EQ(tip->ownedField()->color(), c.owned) << c.state << "/" << c.have;
        EXPECT_EQ(tip->buttonText(), st.getValue(c.button)) << c.state << "/" << c.have;
    }
    // A slot the record lacks leaves the tip empty, and its button does nothing.
    tip->initGemData(4, pet(0, RoziviPetUiData::STATE_ALREADY_ACTIVATED));
    EXPECT_EQ(tip->statusText(), "");
    tip->onButton();
    EXPECT_TRUE(events.got.empty());
    tip->dispose();
}

TEST_F(PanelRoziviTest, TheBackgroundPictureCoversTheScreenCentred) {
    auto engine = headlessEngine(64, 64);  // the picture becomes a texture
    auto bitmap = std::make_shared<image::Bitmap>(1280, 960, 0x204080FF);
    struct Case {
        double w, h;
        double x, y, width, height;
    };
    // The scale is the larger of w/1280 and h/960. For 1000 by 720 that is 0.78125 against 0.75,
    // giving 1000 by 750 and a y of (720 - 750) / 2 = -15. For 900 by 720 it is 0.75, giving 960
    // by 720 and an x of -30.
    for (const Case& c : {Case{1280, 720, 0, -120, 1280, 960}, Case{1000, 720, 0, -15, 1000, 750}, Case{900, 720, -30, 0, 960, 720}}) {
        content().setSize(c.w, c.h);
        panel->setBgImg(bitmap);
        ASSERT_TRUE(content().bgImage());
        const auto& img = *content().bgImage();
        EXPECT_EQ(img.x(), c.x) << c.w;
        EXPECT_EQ(img.y(), c.y) << c.w;
        EXPECT_EQ(img.width(), c.width) << c.w;
        EXPECT_EQ(img.height(), c.height) << c.w;
    }
    panel->setBgImg(nullptr);
    EXPECT_FALSE(content().bgImage());
}

TEST_F(PanelRoziviTest, TheTutorialOpensAGemTipAndInlaysThroughIt) {
    panel->roziviPetTrainIsEnabled(true);
    auto on = pet(0, RoziviPetUiData::STATE_ALREADY_ACTIVATED);
    on->gems = std::vector<ItemPetGemUiDataPtr>{gem(ItemPetGemUiData::GEM_CAN_INSERT, 1)};
    panel->initRoziviPet({on});
    build();
    panel->guideInsertGemsClick();  // no tip open: nothing
    EXPECT_TRUE(events.got.empty());
    panel->guideActivate(0);
    // Opening the tip raises no event, so the two recorded ones are those of the opened detail and
    // of the inlay.
    panel->guideGemsClick(0);
    panel->guideInsertGemsClick();
    EXPECT_EQ(names(), (std::vector<std::string>{RoziviModule::EVENT_PANEL_ROZIVI_PET_NEXT_LEVEL_CLICK,
                                                 RoziviModule::EVENT_PANEL_ROZIVI_PET_GEM_INSERT_CLICK}));
}

// The tutorial's tap goes through a touch area of its own, at one place whatever the slot: the overlay's
// panels stand for that place, the highlight over the slot.
TEST_F(PanelRoziviTest, TheTutorialsSlotTapPlacesTheOverlayForItsOwnArea) {
    panel->roziviPetTrainIsEnabled(true);
    auto on = pet(0, RoziviPetUiData::STATE_ALREADY_ACTIVATED);
    on->gems = std::vector<ItemPetGemUiDataPtr>{gem(ItemPetGemUiData::GEM_CAN_INSERT, 1), gem(ItemPetGemUiData::GEM_NOT_INSERT),
                                                gem(ItemPetGemUiData::GEM_CAN_BUILDUP)};
    panel->initRoziviPet({on});
    build();
    panel->guideActivate(0);
    auto& d = *content().petDetail();
    EXPECT_TRUE(d.isDetailContent());
    using D = RoziviPetDetailContent;
    struct Case {
        const char* name;
        bool guide;
        int32_t slot;
        double panelX;
        int32_t overlay;
        size_t events;
    };
    // Where the overlay's panels stand for a tap on slot 1's own touch area: 1 to the left of the
    // slot, then 110 further left. The tutorial's cases subtract the same 110 from GUIDE_AREA_X,
    // whatever the slot.
    const double own1 = D::SLOT_X + D::SLOT_STEP - 1 - 110;
    const std::vector<Case> cases = {
        {"the tutorial's tap on slot 0", true, 0, D::GUIDE_AREA_X - 110, D::ROZIVI_PET_ITEM_GEM_DETAIL_CONTENT, 0},
        {"the tutorial's tap on slot 1 stands at the same place", true, 1, D::GUIDE_AREA_X - 110,
         D::ROZIVI_PET_ITEM_GEM_DETAIL_CONTENT, 0},
        {"a tap on slot 1's own area", false, 1, own1, D::ROZIVI_PET_ITEM_GEM_DETAIL_CONTENT, 0},
        {"synthesis asks the module, its panel placed the same way", true, 2, D::GUIDE_AREA_X - 110,
         D::ROZIVI_PET_DETAIL_CONTENT, 1},
        {"a slot the pet lacks only moves the highlight", true, 4, D::GUIDE_AREA_X - 110, D::ROZIVI_PET_DETAIL_CONTENT, 0},
    };
    for (const auto& c : cases) {
        d.closeOverlay();
        // Both panels are moved to -1, a place the cases do not expect, so one that the tap fails
        // to move is noticed.
        d.gemTip()->setX(-1);
        d.buildUp()->setX(-1);
        events.got.clear();
        if (c.guide) panel->guideGemsClick(c.slot);
        else d.onClickSlot(c.slot);
        EXPECT_TRUE(d.highlightShown()) << c.name;
        // The highlight follows the slot number alone, starting 5 left of the slot, even for slot
        // 4, which this pet does not have.
        EXPECT_EQ(d.highlightX(), D::SLOT_X - 5 + D::SLOT_STEP * c.slot) << c.name;
        EXPECT_EQ(d.overlayKind(), c.overlay) << c.name;
        EXPECT_EQ(events.got.size(), c.events) << c.name;
        // The pet has three gems, so for slot 4 no place is expected of the panels and their x is
        // not compared.
        if (c.slot < 3) {
            EXPECT_EQ(d.gemTip()->x(), c.panelX) << c.name;
            EXPECT_EQ(d.buildUp()->x(), c.panelX) << c.name;
        }
    }
}

TEST_F(PanelRoziviTest, TheTutorialsPetTabTapWorksOnADisabledOrCurrentTab) {
    build();
    // The pet tab was not enabled before the build, and the tutorial's call opens it nevertheless,
    // unlike a player's tap.
    panel->guideClickRoziviPetTabe();  // disabled: the tutorial goes through anyway
    EXPECT_EQ(content().curTab(), RoziviContent::TAB_PET);
    panel->guideClickRoziviPetTabe();  // now current
    EXPECT_EQ(names(), (std::vector<std::string>{RoziviModule::EVENT_PANEL_ROZIVI_PET_BTN_CLICK,
                                                 RoziviModule::EVENT_PANEL_ROZIVI_PET_BTN_CLICK}));
    EXPECT_EQ(content().petList()->layerParent(), content().petContent()) << "the list shows at once";
}

ItemPetGemUiDataPtr material(const std::string& id, int32_t need, int32_t have) {
    auto m = gem(ItemPetGemUiData::GEM_NOT_INSERT, have);
    m->dataId = id;
    m->name = id;
    m->description = "made from " + id;
    m->buildupNeedNum = need;
    return m;
}

// The owned number sets the count shown for the gem itself, while the materials alone decide
// whether the button is on.
std::shared_ptr<ItemPetGemBuildUpUiData> recipe(int32_t have, std::vector<ItemPetGemUiDataPtr> materials) {
    auto r = std::make_shared<ItemPetGemBuildUpUiData>();
    r->name = "top gem";
    r->dataId = "g_top";
    r->haveNum = have;
    r->buildupMaterial = std::move(materials);
    return r;
}

class GemSynthesisTest : public PanelRoziviTest {
protected:
    // A pet whose slot 1 holds a gem that can be synthesized, its detail open.
    void openDetail() {
        panel->roziviPetTrainIsEnabled(true);
        // Kept as a member because the tests hand the same record over again, as the module does
        // on a refresh, and compare the events with it.
        pet_ = pet(0, RoziviPetUiData::STATE_ALREADY_ACTIVATED);
        pet_->gems = std::vector<ItemPetGemUiDataPtr>{gem(ItemPetGemUiData::GEM_INSERTED, 1),
                                                      gem(ItemPetGemUiData::GEM_CAN_BUILDUP)};
        panel->initRoziviPet({pet_});
        build();
        auto& list = *content().petList();
        list.onTap(list.list()->itemList()[0].get());
        events.got.clear();
    }
    RoziviPetDetailContent& detail() { return *content().petDetail(); }
    ItemPetGemBuildUp& synth() { return *detail().buildUp(); }
    // Steps until the open overlay's fade-in has ended.
    void settle() {
        for (int i = 0; i < 60 && !detail().overlayRests(); ++i) step();
        ASSERT_TRUE(detail().overlayRests());
    }
    RoziviPetUiDataPtr pet_;
};

TEST_F(GemSynthesisTest, TheFillShowsAtMostThreeMaterialsAndTheButtonFollowsThem) {
    openDetail();
    struct Case {
        const char* name;
        std::shared_ptr<ItemPetGemBuildUpUiData> data;
        std::vector<std::string> counts;
        std::vector<bool> enough;
        bool enabled;
    };
    // Counts read needed over owned, and a material suffices when owned is at least needed: 3/1
    // does not, 2/2 does. The fourth material needs 9 with none owned, yet the button is on,
    // because only the three shown are looked at.
    const std::vector<Case> cases = {
        {"needed first, owned second", recipe(0, {material("g_a", 3, 1)}), {"3/1"}, {false}, false},
        {"every material suffices", recipe(0, {material("g_a", 2, 2), material("g_b", 1, 5)}), {"2/2", "1/5"},
         {true, true}, true},
        {"a fourth material is neither shown nor checked",
         recipe(1, {material("g_a", 1, 1), material("g_b", 1, 1), material("g_c", 1, 1), material("g_d", 9, 0)}),
         {"1/1", "1/1", "1/1"}, {true, true, true}, true},
        {"a recipe without materials", recipe(0, {}), {}, {}, true},
    };
    for (const auto& c : cases) {
        // Fills the panel directly, without opening it, and refills it for each case, so rows of a
        // longer recipe must not remain.
        synth().initGemData(pet_, c.data);
        std::vector<std::string> counts;
        std::vector<bool> enough;
        for (const auto& r : synth().materials()) {
            counts.push_back(r.count);
            enough.push_back(r.enough);
        }
        EXPECT_EQ(counts, c.counts) << c.name;
        EXPECT_EQ(enough, c.enough) << c.name;
        EXPECT_EQ(synth().synthBtn()->enabled(), c.enabled) << c.name;
    }
    synth().initGemData(pet_, nullptr);
    EXPECT_TRUE(synth().materials().empty());
    EXPECT_EQ(synth().statusText(), "") << "without a record the panel stays empty";
}

// The colour and the opacity of each gem icon a layered widget draws, left to right, or top to bottom. The
// fixture's gem icon is the only picture of 13 x 11.
struct DrawnIcon {
    uint32_t color = 0;
    double alpha = 0;
};
std::vector<DrawnIcon> gemIcons(const GpuLayerDisplayBase& w, bool byColumn = false) {
    std::vector<DrawnPicture> icons;
    // Icons are picked out by their texture's size; objects that are no image, or that have no
    // texture, are passed over.
    for (const auto& p : widgetPictures(w))
        if (auto* img = dynamic_cast<const gpu::Image*>(p.object);
            img && img->texture() && img->texture()->width() == 13 && img->texture()->height() == 11)
            icons.push_back(p);
    // Drawing order need not be screen order, so the icons are sorted by place: by x for slots
    // side by side, by y for the materials listed one below the other.
    std::sort(icons.begin(), icons.end(),
              [&](const auto& l, const auto& r) { return byColumn ? l.box.y < r.box.y : l.box.x < r.box.x; });
    std::vector<DrawnIcon> out;
    for (const auto& p : icons) out.push_back({static_cast<const gpu::Image*>(p.object)->color(), p.alpha});
    return out;
}

// A gem not inlaid, on the list's card and in the detail, and a material short of its amount are drawn darkened:
// the icon in the grey multiply, fully opaque; an inlaid gem and a material at hand in their own colours.
TEST_F(GemSynthesisTest, GemsNotInlaidAndShortMaterialsAreDrawnDarkened) {
    putAtlas("art_assets/item", "item.png", {{"item_default", 13, 11}});
    using G = ItemPetGemUiData;
    const std::vector<std::pair<int32_t, uint32_t>> slots = {
        {G::GEM_INSERTED, 0xFFFFFF}, {G::GEM_CAN_INSERT, 0x4E4E4E}, {G::GEM_NOT_INSERT, 0x4E4E4E},
        {G::GEM_CAN_BUILDUP, 0x4E4E4E}};
    panel->roziviPetTrainIsEnabled(true);
    pet_ = pet(0, RoziviPetUiData::STATE_ALREADY_ACTIVATED);
    pet_->gems.emplace();
    // Each gem is owned once, so a dark icon comes from the state and not from an owned number of
    // 0.
    for (const auto& [state, colour] : slots) pet_->gems->push_back(gem(state, 1));
    panel->initRoziviPet({pet_});
    build();
    step(10);
    auto& list = *content().petList();
    auto* item = dynamic_cast<RoziviPetItem*>(list.list()->itemList()[0].get());
    ASSERT_TRUE(item);
    // Read before the tap, which replaces the list by the detail.
    const auto onList = gemIcons(*item);
    list.onTap(item);
    step(10);
    const auto onDetail = gemIcons(detail());
    for (const auto* where : {&onList, &onDetail}) {
        SCOPED_TRACE(where == &onList ? "on the list" : "in the detail");
        // Also guards the indexing below and ensures that one icon was found for each slot.
        ASSERT_EQ(where->size(), slots.size());
        for (size_t i = 0; i < slots.size(); ++i) {
            EXPECT_EQ((*where)[i].color, slots[i].second) << "slot " << i;
            // Each opacity is compared with that of the inlaid gem in slot 0, so its exact value
            // does not matter, only that darkening leaves it alone.
            EXPECT_DOUBLE_EQ((*where)[i].alpha, (*where)[0].alpha) << "slot " << i << ": darkened, not translucent";
        }
    }

    synth().initGemData(pet_, recipe(0, {material("g_a", 3, 1), material("g_b", 2, 2)}));
    step(10);
    const auto materials = gemIcons(synth(), true);
    ASSERT_EQ(materials.size(), 2u);
    EXPECT_EQ(materials[0].color, 0x4E4E4Eu) << "short of its amount";
    EXPECT_EQ(materials[1].color, 0xFFFFFFu);
    EXPECT_DOUBLE_EQ(materials[0].alpha, materials[1].alpha) << "darkened, not translucent";
}

TEST_F(GemSynthesisTest, TheSlotTapOpensThePanelWhichARefillUpdatesInPlace) {
    openDetail();
    detail().onClickSlot(1);
    ASSERT_EQ(names(), (std::vector<std::string>{RoziviModule::EVENT_PANEL_ROZIVI_PET_GEM_BUILDUP_CLICK}));
    // The panel remembers the tapped slot before its record arrives; the confirmation later
    // carries this index.
    EXPECT_EQ(synth().index, 1);
    // The module refreshes the pet (which hides the highlight) and then hands over the synthesis record.
    panel->refreshCurPetData(pet_);
    EXPECT_FALSE(detail().highlightShown());
    // Only now does the overlay open: the slot tap merely asked for the record. Handing it over
    // also brings back the highlight that the refresh had hidden.
    panel->showItemGemBuildUp(recipe(0, {material("g_a", 2, 4)}));
    EXPECT_TRUE(detail().highlightShown());
    EXPECT_EQ(detail().overlayKind(), RoziviPetDetailContent::ROZIVI_PET_ITEM_GEM_BUILDUP_CONTENT);
    EXPECT_FALSE(detail().overlayRests()) << "the overlay fades in first";
    settle();
    auto& st = StringTableManager::instance();
    EXPECT_EQ(synth().statusText(), st.getValue("UI_ROZIVI_PET_GEM_BUILD_UP"));
    EXPECT_EQ(synth().ownedText(), "0");
    EXPECT_FALSE(synth().ownsGem());

    // 4 owned of 2 needed keep the button on, so the confirmation is raised as the second event,
    // after that of the slot tap.
    synth().onSynthesize();
    ASSERT_EQ(events.got.size(), 2u);
    auto* confirm = dynamic_cast<ItemGemDevelopEvent*>(events.got.back().get());
    ASSERT_TRUE(confirm);
    EXPECT_EQ(confirm->getId(), RoziviModule::EVENT_PANEL_ROZIVI_PET_CONFRIM_GEM_BUILDUP_CLICK);
    EXPECT_EQ(confirm->roziviPet, pet_);
    EXPECT_EQ(confirm->index, 1);

    // The reply's refill: the panel stays where it rests, with the new counts, and is enabled for a second one.
    panel->refreshCurPetData(pet_);
    panel->showItemGemBuildUp(recipe(1, {material("g_a", 2, 2)}));
    // The overlay is already open for this gem, so the refill does not start a second fade.
    EXPECT_TRUE(detail().overlayRests());
    EXPECT_EQ(synth().ownedText(), "1");
    EXPECT_TRUE(synth().ownsGem());
    EXPECT_TRUE(synth().synthBtn()->enabled());
    // A refresh for the highest level may arrive while the synthesis panel is open and must not
    // close it.
    panel->drmonPetLevelMax();
    EXPECT_EQ(detail().overlayKind(), RoziviPetDetailContent::ROZIVI_PET_ITEM_GEM_BUILDUP_CONTENT)
        << "only the gem tip closes at the highest-level refresh";
    synth().onClose();
    EXPECT_EQ(detail().overlayKind(), RoziviPetDetailContent::ROZIVI_PET_DETAIL_CONTENT);
    EXPECT_EQ(detail().aniLayer()->numChildren(), 0);
}

TEST_F(GemSynthesisTest, AShortMaterialDisablesTheButtonWhichThenRaisesNothing) {
    openDetail();
    detail().onClickSlot(1);
    panel->showItemGemBuildUp(recipe(0, {material("g_a", 3, 1)}));
    events.got.clear();
    // Unlike the level-up handler, this one checks for itself: with 1 of 3 in hand a direct call
    // raises nothing.
    synth().onSynthesize();
    EXPECT_TRUE(events.got.empty());
}

TEST_F(GemSynthesisTest, AMaterialOpensItsDetailWhoseCloseGoesBackToThePanel) {
    openDetail();
    detail().onClickSlot(1);
    auto a = material("g_a", 2, 0);
    panel->showItemGemBuildUp(recipe(0, {a}));
    settle();
    // An index past the recipe is ignored and leaves the synthesis panel open.
    synth().showMaterialDetail(5);  // no such material
    EXPECT_EQ(detail().overlayKind(), RoziviPetDetailContent::ROZIVI_PET_ITEM_GEM_BUILDUP_CONTENT);
    synth().showMaterialDetail(0);
    EXPECT_EQ(detail().overlayKind(), RoziviPetDetailContent::ROZIVI_PET_ITEM_GEM_BUILDUP_DETAIL_CONTENT);
    auto& info = *detail().buildUpDetail();
    EXPECT_EQ(info.material(), a);
    // The synthesis panel was opened from slot 1, so the gem beside the material is the second one
    // of the pet's record.
    EXPECT_EQ(info.source(), (*pet_->gems)[1]) << "beside the slot's gem";
    EXPECT_EQ(info.ownedField()->text().value_or(""), "0");
    EXPECT_EQ(info.ownedField()->color(), ColorUtil::red());
    // Label and count stand centred together, 10 apart.
    const double left = info.labelField()->x(), right = info.ownedField()->x() + info.ownedField()->width();
    // The count starts where the label ends plus the gap. The next check compares the margins left
    // and right within LINE_W, with a tolerance of 1 for widths that do not divide evenly.
    EXPECT_EQ(info.ownedField()->x(), left + info.labelField()->width() + ItemPetGemBuildUpDetail::LABEL_GAP);
    EXPECT_NEAR(left, ItemPetGemBuildUpDetail::LINE_W - right, 1.0);
    settle();
    info.onGetGem();
    auto* get = dynamic_cast<ItemGetGemEvent*>(events.got.back().get());
    ASSERT_TRUE(get);
    EXPECT_EQ(get->getId(), RoziviModule::EVENT_PANEL_ROZIVI_PET_GET_GEM_CLICK);
    EXPECT_EQ(get->gemData, a);
    info.onClose();
    EXPECT_EQ(detail().overlayKind(), RoziviPetDetailContent::ROZIVI_PET_ITEM_GEM_BUILDUP_CONTENT);
    EXPECT_EQ(synth().materials().size(), 1u) << "the panel as it was last filled";
    settle();
    // The record of a next level closes the overlay even when it shows the synthesis panel,
    // whereas the refresh for the highest level leaves that panel open.
    panel->roziviPetNextLevel(pet(0, RoziviPetUiData::STATE_ALREADY_ACTIVATED));
    EXPECT_EQ(detail().overlayKind(), RoziviPetDetailContent::ROZIVI_PET_DETAIL_CONTENT);
}

TEST_F(GemSynthesisTest, ClosingDuringTheFadeLeavesNothingOnScreen) {
    openDetail();
    const int before = panel->numChildren();
    detail().onClickSlot(0);  // the inlaid gem's tip
    EXPECT_EQ(detail().overlayKind(), RoziviPetDetailContent::ROZIVI_PET_ITEM_GEM_DETAIL_CONTENT);
    EXPECT_GT(panel->numChildren(), before) << "the fade runs on a panel laid over the screen";
    // The tip is closed while it is still fading. The temporary panel has to go at once, and the
    // fade's end, had it still been due, must not attach the tip afterwards.
    detail().onTipButton();
    EXPECT_EQ(panel->numChildren(), before);
    step(60);
    EXPECT_EQ(detail().aniLayer()->numChildren(), 0) << "the ended fade brings nothing back";
    // Nothing is open, so nothing rests either: overlayRests is false with no overlay as well as
    // during a fade.
    EXPECT_FALSE(detail().overlayRests());
}

// The pet tab stands above the content's offset and the detail inside it: the overlay fades in where it
// rests, and its dim covers the whole screen.
TEST_F(GemSynthesisTest, TheOverlayFadesInWhereItRestsAndItsDimCoversTheScreen) {
    // The second window is 200 by 100 larger than the design, so the content stands at an offset
    // in it. The dim has to make up for that to start at 0, 0 of the panel and cover it.
    for (auto [w, h] : {std::pair{1280.0, 720.0}, std::pair{1480.0, 820.0}}) {
        panel->setSize(w, h);
        openDetail();
        step(60);
        detail().onClickSlot(0);
        const auto& dim = *detail().dim();
        // The dim's place in the panel by the display tree's own offsets, leaving out the fade's scale.
        auto place = [&] {
            gpu::Point at{0, 0};
            // Walks from the dim up to the panel and adds each object's own x and y less its
            // pivot. The base class's accessors are named outright, so an override in a widget
            // cannot give another value, and scale is left out because the fade changes it.
            for (const gpu::DisplayObject* o = &dim; o && o != panel.get(); o = o->parent()) {
                at.x += o->gpu::DisplayObject::x() - o->gpu::DisplayObject::pivotX();
                at.y += o->gpu::DisplayObject::y() - o->gpu::DisplayObject::pivotY();
            }
            return at;
        };
        // Measured during the fade, when the overlay hangs on the temporary panel, and once more
        // at rest; both ways must lead to the same place.
        const auto fading = place();
        settle();
        const auto resting = place();
        EXPECT_EQ(fading.x, resting.x) << w;
        EXPECT_EQ(fading.y, resting.y) << w;
        EXPECT_EQ(resting.x, 0) << w;
        EXPECT_EQ(resting.y, 0) << w;
        EXPECT_EQ(dim.width(), w);
        EXPECT_EQ(dim.height(), h);
        content().onBack();
        step(60);
    }
}

// Records the calls in order, with the name and the description handed over; the three numbers
// that come with them are ignored.
struct TipsLog : IRewardTips {
    void show(const RewardUiData& d, int32_t, int32_t, int32_t) override { log.push_back("show " + d.name + ": " + d.tipsDes); }
    void hide() override { log.push_back("hide"); }
    std::vector<std::string> log;
};

// A top bar that only remembers what the screen asks about sharing. The other calls are accepted
// and do nothing.
struct FakeTop : GpuDisplayBase, ITopBar, ITopBarPanel {
    void registerClickBackCallback(const Fn<void()>&) override {}
    void setHelpVisible(bool) override {}
    void setBackHomeVisible(bool) override {}
    void setShareVisible(bool v) override { share = v; }
    void setShareType(const std::string& t, const amf::Value& p) override {
        type = t;
        // -1 marks a parameter that is not a number, so it cannot be mistaken for pet 0.
        param = p.isNumber() ? int32_t(p.toNumber()) : -1;
    }
    void showAni() override {}
    void registerHideFinishedCallback(const Fn<void()>&) override {}
    std::vector<std::string> eventList() const override { return {}; }
    bool share = false;
    std::string type;
    int32_t param = -1;
};

class PetListTest : public PanelRoziviTest {
protected:
    // The built card of the pet with that index.
    RoziviPetItem& card(size_t i) {
        // Looks for the pet's own index, not the place in the list, since a test may show only
        // some of the pets. A row that is null, or a card without a record, is passed over.
        for (const auto& row : content().petList()->list()->itemList())
            if (auto* item = dynamic_cast<RoziviPetItem*>(row.get()); item && item->record() && item->record()->index == int32_t(i))
                return *item;
        ADD_FAILURE() << "no card of pet " << i;
        // A reference must be returned even when nothing was found. The failure is already
        // reported, and the shared empty card lets the test run on.
        static RoziviPetItem none;
        return none;
    }
    void open(const std::vector<RoziviPetUiDataPtr>& pets) {
        panel->roziviPetTrainIsEnabled(true);
        panel->initRoziviPet(pets);
        build();
    }
};

// Nine pets are two pages of eight cards. Turning to the second keeps the first built one page width to the
// left, where a swipe back slides it in, instead of dropping it and building it again.
TEST_F(PetListTest, TurningAPageKeepsThePageJustLeftBuiltBesideIt) {
    std::vector<RoziviPetUiDataPtr> pets;
    for (int32_t i = 0; i < 9; ++i) pets.push_back(pet(i, RoziviPetUiData::STATE_ALREADY_ACTIVATED));
    open(pets);
    step(40);
    auto& list = *content().petList()->list();
    ASSERT_EQ(list.pageAmount(), 2);
    const ListItemPtr first = list.itemList()[0];
    ASSERT_TRUE(first);
    list.showNextList();
    step(40);
    EXPECT_EQ(list.pageIndex(), 1);
    EXPECT_EQ(list.itemList()[0], first) << "the page left stays built";
    EXPECT_TRUE(list.isAttached(*first));
    // One page width, 1280, to the left of its place; the ninth card takes the first cell of the
    // new page at 0.
    EXPECT_EQ(first->x(), -1280);
    ASSERT_TRUE(list.itemList()[8]);
    EXPECT_EQ(dynamic_cast<RoziviPetItem*>(list.itemList()[8].get())->record(), pets[8]);
    EXPECT_EQ(list.itemList()[8]->x(), 0);
}

TEST_F(PetListTest, EachCardShowsWhatItsStateAllows) {
    auto gems = [](std::vector<int32_t> states) {
        std::vector<ItemPetGemUiDataPtr> out;
        for (int32_t s : states) out.push_back(gem(s));
        return out;
    };
    using G = ItemPetGemUiData;
    auto inlaid = pet(0, RoziviPetUiData::STATE_ALREADY_ACTIVATED);
    inlaid->gems = gems({G::GEM_INSERTED, G::GEM_NOT_INSERT});
    auto eight = pet(1, RoziviPetUiData::STATE_ALREADY_ACTIVATED);
    // The eighth gem can be synthesized, which gives a dot to the pet after this one; here it lies
    // beyond the six hints and gives none.
    eight->gems = gems({0, 0, 0, 0, 0, 0, G::GEM_CAN_INSERT, G::GEM_CAN_BUILDUP});
    auto synth = pet(2, RoziviPetUiData::STATE_ALREADY_ACTIVATED);
    synth->gems = gems({G::GEM_INSERTED, G::GEM_CAN_BUILDUP});
    auto lvup = pet(3, RoziviPetUiData::STATE_ALREADY_ACTIVATED);
    lvup->canLevelup = true;
    auto can = pet(4, RoziviPetUiData::STATE_CAN_ACTIVATE);
    auto plenty = pet(5, RoziviPetUiData::STATE_NONACTIVATED);
    plenty->isFragment = true;
    // 12 of 10 is more than enough, yet the state still says locked, so the rule for activation is
    // shown and neither a bar nor a shortage.
    plenty->curFragment = 12;
    plenty->maxFragment = 10;
    plenty->activateRule = "龙达到2级并集齐碎片即可激活";
    auto few = pet(6, RoziviPetUiData::STATE_NONACTIVATED);
    few->isFragment = true;
    few->curFragment = 3;
    few->maxFragment = 10;
    auto rule = pet(7, RoziviPetUiData::STATE_NONACTIVATED);
    rule->activateRule = "龙等级10";
    const std::vector<RoziviPetUiDataPtr> pets = {inlaid, eight, synth, lvup, can, plenty, few, rule};
    // Built without pets first; the loop then sends the records four at a time, each with its own
    // index, by which card finds it.
    open({});
    auto& st = StringTableManager::instance();
    struct Case {
        const char* name;
        std::vector<int32_t> hints;
        bool dot;
        double nameX, fill;
        std::string lastText;
    };
    // A fill of -1 means the card has no fragment bar. 3 of 10 gives 36, so a full bar would be
    // 120. Activated pets have their name at 34, the others at 64.
    const std::vector<Case> cases = {
        {"a gem none owned gives no dot", {0, 2}, false, 34, -1, ""},
        {"six hints at most, and only they count", {0, 0, 0, 0, 0, 0}, false, 34, -1, ""},
        {"a gem that can be synthesized", {0, 3}, true, 34, -1, ""},
        {"a pet that can level up", {}, true, 34, -1, ""},
        {"a pet that can be activated", {}, true, 64, -1, st.getValue("UI_ROZIVI_CLIKC_TXT")},
        {"fragments gathered and still locked: the rule, not a shortage", {}, false, 64, -1, "龙达到2级并集齐碎片即可激活"},
        {"a part of the fragments", {}, false, 64, 36, "3/10"},
        {"the condition without fragments", {}, false, 64, -1, "龙等级10"},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        const auto& c = cases[i];
        if (i % 4 == 0) {
            panel->initRoziviPet({pets.begin() + i, pets.begin() + i + 4});
            step(10);  // the list builds its cards over a few frames
        }
        auto& item = card(i);
        EXPECT_EQ(item.gemHints(), c.hints) << c.name;
        EXPECT_EQ(item.dotShown(), c.dot) << c.name;
        EXPECT_EQ(item.nameX(), c.nameX) << c.name;
        EXPECT_EQ(item.fragmentFill(), c.fill) << c.name;
        if (!c.lastText.empty()) {
            ASSERT_FALSE(item.texts().empty()) << c.name;
            EXPECT_EQ(item.texts().back(), c.lastText) << c.name;
        }
        const auto& texts = item.texts();
        // Counted over the whole card and expected once, for pet 6 alone, the one with 3 of 10
        // fragments.
        EXPECT_EQ(std::count(texts.begin(), texts.end(), st.getValue("UI_ROZIVI_PET_FRAGMENT_NOT_ENOUGH")), i == 6 ? 1 : 0)
            << c.name << ": only a pet short of fragments reads the shortage";
    }
}

// Each card's fragment bar stands on that card, in whichever cell of the page it is drawn.
TEST_F(PetListTest, EachCardsFragmentBarStandsOnItsOwnCard) {
    std::vector<RoziviPetUiDataPtr> pets;
    for (int32_t i = 0; i < 3; ++i) {
        auto p = pet(i, RoziviPetUiData::STATE_NONACTIVATED);
        p->isFragment = true;
        p->curFragment = 1;
        p->maxFragment = 5;
        pets.push_back(p);
    }
    open({});
    panel->initRoziviPet(pets);
    step(10);
    for (size_t i = 0; i < pets.size(); ++i) {
        auto& item = card(i);
        ASSERT_TRUE(item.fragmentTrack()) << "pet " << i;
        // Both rectangles are taken in the same space, so they can be compared although the track
        // and the card's bottom layer are separate display objects.
        const auto cell = item.panelBottomLayer()->getBounds(nullptr);
        const auto bar = item.fragmentTrack()->getBounds(nullptr);
        EXPECT_GE(bar.x, cell.x) << "pet " << i;
        EXPECT_LE(bar.x + bar.width, cell.x + cell.width) << "pet " << i;
        EXPECT_GE(bar.y, cell.y) << "pet " << i;
        EXPECT_LE(bar.y + bar.height, cell.y + cell.height) << "pet " << i;
    }
}

TEST_F(PetListTest, PressingTheIconOfALockedPetShowsItsDescriptionUntilReleased) {
    auto tips = std::make_shared<TipsLog>();
    // Installed before the card is pressed and taken out before the check, because the tip display
    // is global; the log outlives it through the local pointer.
    IRewardTips::install(tips);
    auto locked = pet(0, RoziviPetUiData::STATE_NONACTIVATED);
    locked->name = "玄武";
    locked->description = "守护之灵";
    open({locked});
    card(0).onIconPress();
    card(0).onIconRelease();
    IRewardTips::install(nullptr);
    EXPECT_EQ(tips->log, (std::vector<std::string>{"show 玄武: 守护之灵", "hide"}));
}

TEST_F(PetListTest, ACardThatCanBeActivatedOpensTheDetailAndAsksInOneTap) {
    auto top = std::make_shared<FakeTop>();
    content().addTop(top.get());
    // The second pet has index 3 but stands second in the list; the share parameter checked below
    // must be the index.
    auto locked = pet(0, RoziviPetUiData::STATE_NONACTIVATED), can = pet(3, RoziviPetUiData::STATE_CAN_ACTIVATE);
    open({locked, can});
    auto& list = *content().petList();
    list.onTap(&card(0));
    EXPECT_FALSE(content().detailShown()) << "a locked pet keeps the list";
    EXPECT_FALSE(top->share);
    list.onTap(&card(3));
    EXPECT_TRUE(content().detailShown());
    EXPECT_EQ(content().petDetail()->record(), can);
    // Both taps ask for the activation, the locked pet's as well; only the one that can be
    // activated opens its detail too.
    EXPECT_EQ(names(), (std::vector<std::string>{RoziviModule::EVENT_PANEL_ROZIVI_PET_ACTIVATE_CLICK,
                                                 RoziviModule::EVENT_PANEL_ROZIVI_PET_ACTIVATE_CLICK}));
    EXPECT_TRUE(top->share);
    EXPECT_EQ(top->type, "RoziviPetProperty");
    EXPECT_EQ(top->param, 3);
    // The detail fades in and joins the screen at the end.
    EXPECT_TRUE(content().fading());
    const GpuLayerDisplayBase* pets = content().petContent().get();
    EXPECT_NE(content().petDetail()->layerParent().get(), pets);
    for (int i = 0; i < 60 && content().fading(); ++i) step();
    EXPECT_FALSE(content().fading());
    EXPECT_EQ(content().petDetail()->layerParent().get(), pets);
    // Back: the share button goes, the list fades in again and is asked to be rebuilt.
    content().onBack();
    EXPECT_FALSE(top->share);
    EXPECT_TRUE(content().fading());
    EXPECT_EQ(names().back(), RoziviModule::EVENT_PANEL_ROZIVI_PET_BTN_CLICK);
    // The answer refills the list while it fades in, and must neither keep it from joining the
    // screen nor leave the detail attached.
    panel->initRoziviPet({locked, can});  // the module's answer arrives during the fade
    for (int i = 0; i < 60 && content().fading(); ++i) step();
    EXPECT_EQ(content().petList()->layerParent().get(), pets);
    EXPECT_EQ(content().petDetail()->panelBottomLayer()->parent(), nullptr) << "the detail left the screen";
}

// The result clips, from descriptions whose layers draw the given symbols (in the description's order, the
// first drawn on top; the built layer list runs the other way).
class ResultClipTest : public PanelRoziviTest {
protected:
    void TearDown() override {
        // The clip descriptions are held by a global manager and would otherwise be found by later
        // tests.
        UIXmlInfoManager::resetForTests();
        PanelRoziviTest::TearDown();
    }
    void putMovie(const std::string& name, const std::vector<std::string>& symbols) { test::putMovie(roots, name, symbols); }
    void putAllClips() {
        // Each clip looks for its symbol at one fixed place: index 2 of 3 layers for the common
        // and the level-up clip, 8 of 9 for the critical one.
        putMovie(RoziviCommonMultiLayer::DESCRIPTION, layersWith("exptxt1", 2, 3));
        putMovie(RoziviCritMultiLayer::DESCRIPTION, layersWith("exptxt2", 8, 9));
        putMovie(RoziviLvupMultiLayer::DESCRIPTION, layersWith("lv up", 2, 3));
    }
};

TEST_F(ResultClipTest, AClipReplacesItsLayerOnlyWhereItDrawsTheSymbol) {
    auto engine = headlessEngine(64, 64);
    build();
    struct Case {
        const char* name;
        std::vector<std::string> common, crit, lvup;
        bool replaced;
    };
    const std::vector<Case> cases = {
        {"each symbol at its place", layersWith("exptxt1", 2, 3), layersWith("exptxt2", 8, 9), layersWith("lv up", 2, 3), true},
        {"the symbols at other places", layersWith("exptxt1", 0, 3), layersWith("exptxt2", 2, 9), layersWith("lv up", 1, 3), false},
        {"other symbols at the places", layersWith("exptxt2", 2, 3), layersWith("exptxt1", 8, 9), layersWith("lv", 2, 3), false},
        {"descriptions too short", {"exptxt1"}, layersWith("exptxt2", 2, 3), {"lv up"}, false},
    };
    for (const auto& c : cases) {
        // The descriptions are put under the same names for each case, and the clips are made
        // after that, so each case gets its own layers.
        putMovie(RoziviCommonMultiLayer::DESCRIPTION, c.common);
        putMovie(RoziviCritMultiLayer::DESCRIPTION, c.crit);
        putMovie(RoziviLvupMultiLayer::DESCRIPTION, c.lvup);
        auto common = RoziviCommonMultiLayer::create(&content());
        auto crit = RoziviCritMultiLayer::create(&content());
        auto lvup = RoziviLvupMultiLayer::create(&content());
        ASSERT_TRUE(common && crit && lvup) << c.name;
        // Called in each case, even where no layer was replaced and there is no number to write
        // into; the clip then plays with its own pictures.
        common->expTxt(12);
        crit->expTxt(30);
        EXPECT_EQ(bool(common->number()), c.replaced) << c.name;
        EXPECT_EQ(bool(crit->number()) && bool(crit->label()), c.replaced) << c.name;
        EXPECT_EQ(bool(lvup->picture()), c.replaced) << c.name;
        if (c.replaced) {
            // The figures ride on the replaced layer's motion, beside its own picture.
            const auto& commonLayer = common->layers()[RoziviCommonMultiLayer::LAYER];
            EXPECT_EQ(common->number()->parent(), commonLayer->aniContent().get()) << c.name;
            // Two children: the layer's own picture stays and the figure is added. The level-up
            // layer below has one child, because there the picture is exchanged for the one of the
            // language.
            EXPECT_EQ(std::dynamic_pointer_cast<gpu::Sprite>(commonLayer->aniContent())->numChildren(), 2) << c.name;
            EXPECT_EQ(common->number()->text().value_or(""), "+12") << c.name;
            EXPECT_EQ(common->number()->x(), 45) << c.name;
            EXPECT_EQ(crit->number()->parent(), crit->layers()[RoziviCritMultiLayer::LAYER]->aniContent().get()) << c.name;
            EXPECT_EQ(crit->number()->text().value_or(""), "+30") << c.name;
            EXPECT_EQ(crit->label()->text().value_or(""), StringTableManager::instance().getValue("UI_PROP_CRITICAL_RATE"));
            EXPECT_EQ(crit->label()->x(), -45) << c.name;
            const auto& lvLayer = lvup->layers()[RoziviLvupMultiLayer::LAYER];
            EXPECT_EQ(std::dynamic_pointer_cast<gpu::Sprite>(lvLayer->aniContent())->numChildren(), 1) << c.name << ": only the language's picture";
            EXPECT_EQ(lvup->picture()->parent(), lvLayer->aniContent().get()) << c.name;
        }
        // Either way each clip plays.
        for (const auto& mc : {std::shared_ptr<MultiLayerMc>(common), std::shared_ptr<MultiLayerMc>(crit),
                               std::shared_ptr<MultiLayerMc>(lvup)}) {
            engine->stage().addChild(mc);
            EXPECT_TRUE(mc->isPlaying()) << c.name;
            mc->removeFromParent();
            mc->dispose();
        }
    }
}

TEST_F(ResultClipTest, EachResultRestartsItsClipAndARiseAddsTheLevelUp) {
    auto engine = headlessEngine(64, 64);
    putAllClips();
    build();
    // The panel is put on the stage so that its clips play, and is removed again at the end,
    // because the engine is local to this test and the panel outlives it.
    engine->stage().addChild(panel);
    for (int i = 0; i < 60 && content().fading(); ++i) step();
    using D = RoziviDevelopContent;
    panel->playExpAni(D::RESULT_TYPE_NORMAL, 12, false);
    EXPECT_EQ(layer().playingClips(), (std::vector<std::string>{"common"}));
    EXPECT_EQ(layer().clipNumber(), "+12");
    const auto common = layer().commonClip();
    ASSERT_TRUE(common && common->isPlaying());
    // Remembered as the clip's first frame; a restart is recognised by the return to it.
    const int32_t first = common->currFrame();
    step();
    EXPECT_NE(common->currFrame(), first);
    panel->playExpAni(D::RESULT_TYPE_NORMAL, 5, false);
    EXPECT_EQ(layer().commonClip(), common) << "made once, reused";
    EXPECT_EQ(common->currFrame(), first) << "a new result restarts the clip";
    EXPECT_EQ(layer().clipNumber(), "+5");
    struct Case {
        int32_t type, exp;
        bool levelUp;
        std::vector<std::string> clips;
    };
    // A type other than the normal one, such as 7, uses the critical clip. The flag is enough to
    // add the level-up clip, as the third case shows with a normal result and a rise; the figure
    // still rides on the common or the critical clip.
    for (const auto& c : {Case{D::RESULT_TYPE_CRITICAL, 30, false, {"crit"}}, Case{D::RESULT_TYPE_LEVELUP, 40, true, {"lvup", "crit"}},
                          Case{D::RESULT_TYPE_NORMAL, 3, true, {"lvup", "common"}}, Case{7, 1, false, {"crit"}}}) {
        panel->playExpAni(c.type, c.exp, c.levelUp);
        EXPECT_EQ(layer().playingClips(), c.clips) << c.type;
        EXPECT_EQ(layer().clipNumber(), "+" + std::to_string(c.exp)) << c.type;
    }
    // At its end a clip leaves the holder, kept for the next result.
    const auto crit = layer().critClip();
    // The clips run out within these frames. They leave the holder but are not disposed of, so the
    // next result finds the same object.
    step(10);
    EXPECT_TRUE(layer().playingClips().empty());
    EXPECT_FALSE(crit->isDisposed());
    panel->playExpAni(D::RESULT_TYPE_CRITICAL, 9, false);
    EXPECT_EQ(layer().critClip(), crit);
    EXPECT_TRUE(crit->isPlaying());
    // Leaving for the pet tab takes the clip away.
    panel->roziviPetTrainIsEnabled(true);
    content().onClickTab(RoziviContent::TAB_PET);
    EXPECT_TRUE(layer().playingClips().empty());
    EXPECT_FALSE(crit->isPlaying());
    panel->removeFromParent();
}

class DragonClipTest : public PanelRoziviTest {
protected:
    void TearDown() override {
        UIXmlInfoManager::resetForTests();
        PanelRoziviTest::TearDown();
    }
    // A one-layer looping clip drawing `symbol` of the dragon atlas.
    void putClip(const std::string& name, const std::string& symbol) {
        const std::string folder = "ui_assets/multilayer/" + name;
        roots.putInstall(folder + "/config.xml", "<Document>\n  <Layer name=\"l0\"/>\n</Document>\n");
        roots.putInstall(folder + "/l0.xml",
                         "<Motion duration=\"2\" xmlns=\"fl.motion.*\" xmlns:geom=\"flash.geom.*\"><source><Source "
                         "frameRate=\"30\" x=\"0\" y=\"0\" scaleX=\"1\" scaleY=\"1\" rotation=\"0\" symbolName=\"anim/" +
                             symbol +
                             "\"><dimensions><geom:Rectangle left=\"0\" top=\"0\" width=\"0\" height=\"0\"/></dimensions>"
                             "<transformationPoint><geom:Point x=\"0\" y=\"0\"/></transformationPoint></Source></source>"
                             "<Keyframe index=\"0\" x=\"10\" y=\"20\"><color><Color alphaMultiplier=\"1\"/></color></Keyframe>"
                             "<Keyframe index=\"1\" x=\"12\" y=\"20\"><color><Color alphaMultiplier=\"1\"/></color></Keyframe>"
                             "</Motion>");
        // The look's id is appended to panel_rozivi_ for the clip's name, so look a uses
        // panel_rozivi_a, while the light has a name of its own. The description is loaded into
        // the shared map under that name after its two files have been put in place.
        UIXmlInfoManager::instance().mapCommonInfoMulti[name] = MultiLayerMc::loadXmlInfoFromPath(folder);
    }
    void putDragonArt() {
        putAtlas(RoziviContent::ANI_FOLDER, "Rozivi.png", {{"dragon_a", 8, 8}, {"dragon_b", 8, 8}, {"light", 8, 8}});
        putClip("panel_rozivi_a", "dragon_a");
        putClip("panel_rozivi_b", "dragon_b");
        putClip(RoziviContent::LIGHT_CLIP, "light");
    }
    RoziviUiDataPtr look(const std::string& id) {
        auto d = dragon(1, 0, 100, {}, std::nullopt);
        d->animationResId = id;
        return d;
    }
    std::string dragonName() { return content().dragonClip() ? content().dragonClip()->name() : ""; }
};

TEST_F(DragonClipTest, TheFirstLookLoadsTheAtlasAndEachRecordRestartsTheDragonButNotTheLight) {
    putDragonArt();
    panel->initRoziviData(look("a"));  // before the build: kept for it
    build();
    step(10);  // the dragon atlas loads
    EXPECT_EQ(dragonName(), "panel_rozivi_a");
    ASSERT_TRUE(content().lightClip());
    const auto light = content().lightClip();
    const auto first = content().dragonClip();
    panel->initRoziviData(look("a"));
    // The look is the same, but the record still makes a new clip, so the dragon starts from its
    // beginning. The light does not depend on the record and keeps its object.
    EXPECT_NE(content().dragonClip(), first) << "a new record builds the clip anew";
    panel->initRoziviData(look("b"));
    EXPECT_EQ(dragonName(), "panel_rozivi_b");
    EXPECT_EQ(content().lightClip(), light);
    // This look has no description, so the old dragon has to be taken away instead of staying on
    // the screen.
    panel->initRoziviData(look("missing"));
    EXPECT_FALSE(content().dragonClip()) << "a look without a description shows no dragon";
    EXPECT_EQ(content().lightClip(), light);
}

TEST_F(DragonClipTest, ThePetTabHidesTheDragonAndTheLightStays) {
    putDragonArt();
    panel->roziviPetTrainIsEnabled(true);
    panel->initRoziviData(look("a"));
    build();
    step(10);
    // Whether the dragon is shown depends on the panel being shown as well as on the tab, so the
    // panel is shown before the tabs are compared.
    panel->show();
    EXPECT_TRUE(content().dragonClipShown());
    panel->initRoziviPet({pet(0, RoziviPetUiData::STATE_CAN_ACTIVATE)});
    EXPECT_FALSE(content().dragonClipShown());
    EXPECT_TRUE(content().lightClip()->parent());
    panel->initRoziviData(look("a"));  // the module's training tab
    EXPECT_TRUE(content().dragonClipShown());
    panel->hide();
    EXPECT_FALSE(content().dragonClip()->parent()) << "hidden, the clips stop";
    EXPECT_FALSE(content().lightClip()->parent());
    panel->show();
    EXPECT_TRUE(content().dragonClipShown()) << "and start again when shown";
}

TEST_F(DragonClipTest, TheClipsAndThePictureStandAtTheUiScale) {
    putDragonArt();
    panel->initRoziviData(look("a"));
    build();
    step(10);
    auto& root = *UIMain::instance();
    root.setScaleX(0.75);
    root.setScaleY(0.75);
    panel->show();
    ASSERT_TRUE(content().dragonClipShown());
    // The design's right edge is the window's on a window three quarters of the design's size.
    for (const auto& clip : {gpu::DisplayObjectPtr(content().dragonClip()), gpu::DisplayObjectPtr(content().lightClip())}) {
        ASSERT_TRUE(clip);
        // The clips must follow the root's scale: 1280 of the design times 0.75 is 960. At scale 1
        // the point would lie at 1280, outside the smaller window.
        EXPECT_DOUBLE_EQ(clip->localToGlobal({1280, 0}).x, 960);
    }
    root.setScaleX(1);
    root.setScaleY(1);
}

TEST_F(DragonClipTest, WithoutALookOrWithoutTheAtlasTheScreenRunsWithoutClips) {
    // Without the atlas the load brings nothing, and the screen is built all the same, with
    // neither dragon nor light.
    panel->initRoziviData(look("a"));  // no dragon atlas installed
    build();
    step(10);
    EXPECT_FALSE(content().dragonClip());
    EXPECT_FALSE(content().lightClip());
    putDragonArt();
    panel->initRoziviData(look(""));
    step(10);
    EXPECT_FALSE(content().dragonClip()) << "no look, no load";
    // The first failed load is not final: once the art is there, a record with a look starts the
    // load anew, and both clips appear.
    panel->initRoziviData(look("b"));  // a later look tries again
    step(10);
    EXPECT_EQ(dragonName(), "panel_rozivi_b");
    EXPECT_TRUE(content().lightClip());
}

}  // namespace
