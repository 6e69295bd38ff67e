// The drawn artifact screen, headless: the panel made by the UI root with small atlases, filled as the artifact
// module fills it, and driven through its tabs, buttons and back.
#include <gtest/gtest.h>
#include <malloc.h>

#include "app/base/UiConstant.h"
#include "app/main/BaseModule.h"
#include "app/text/StringTableManager.h"
#include "app/ui/GpuMain.h"
#include "app/ui/UIMain.h"
#include "display/DisplayFixture.h"
#include "display/anim/UIXmlInfoManager.h"
#include "display/geom/UIGrid9Manager.h"
#include "display/panel/UIDummy.h"
#include "display/text/UITextField.h"
#include "display/texture/UICommonTextureManager.h"
#include "features/artifact/ArtifactModule.h"
#include "features/artifact/ui/ArtifactAdvanced.h"
#include "features/artifact/ui/ArtifactAdvancedMultiLayerMc.h"
#include "features/artifact/ui/ArtifactDetail.h"
#include "features/artifact/ui/ArtifactHeroSelect.h"
#include "features/artifact/ui/ArtifactLeft.h"
#include "features/artifact/ui/ArtifactLook.h"
#include "features/artifact/ui/ArtifactOpen.h"
#include "features/artifact/ui/ArtifactRuneDetail.h"
#include "features/artifact/ui/ArtifactRuneDevelop.h"
#include "features/artifact/ui/ArtifactStrengthen.h"
#include "features/artifact/ui/ArtifactTop.h"
#include "features/artifact/ui/PanelArtifact.h"
#include "platform/gpu/Stage.h"
#include "platform/gpu/TouchProcessor.h"
#include "screens/top/PanelTop.h"
#include "screens/top/TopContent.h"
#include "support/BuiltTopBar.h"
#include "support/DrawnPictures.h"
#include "support/HeadlessGl.h"
#include "support/MessageRecorder.h"
#include "support/ShortMotions.h"
#include "support/TestMovies.h"
#include "widgets/buttons/UILeftTab.h"
#include "widgets/buttons/UISimpleButton.h"
#include "widgets/buttons/UIWidgetKit.h"
#include "widgets/counters/ShareProgress.h"
#include "widgets/counters/UIPropNum.h"
#include "widgets/scroll/ListPanel.h"

using namespace vt;
using namespace vt::test;

namespace {

// One record type serves both sides of a cost: need goes to designAmount and owned to curAmount.
// Tests use it in consume lists, often with owned left at 0, and in the lists given to setItemNum,
// where owned is the figure that matters. Money (type 100) carries an empty id, items (type 601)
// are told apart by theirs.
RewardUiDataPtr reward(int32_t type, const std::string& id, double need, double owned) {
    auto r = std::make_shared<RewardUiData>();
    r->type = type;
    r->rewardDataID = id;
    r->designAmount = need;
    r->curAmount = owned;
    return r;
}

// Builds a fresh hero and artifact on each call but with the same ids, so two calls give the
// screen different objects for the same hero. The fade test rests on this: a second
// heroView(false) must play no new fade.
HeroUiDataPtr heroView(bool activated, int32_t quality = 1, int32_t star = 1) {
    auto h = std::make_shared<HeroUiData>();
    h->id = "u_hA";
    h->dataId = "hA";
    h->quality = quality;
    h->star = star;
    h->maxStar = 5;
    auto a = std::make_shared<ArtifactUiData>();
    a->id = "a1";
    a->name = "Blade";
    a->isActivation = activated;
    a->isOpenRune = activated;
    // Read back as five rank bars on the hero card.
    a->advancedLevel = 5;
    // The share added to each roll: 0.155 of 100 is 15.5, which the detail view cuts to +15.
    a->addPercent = 0.155;
    a->strengthenLevel = 2;
    a->activationCondition = std::make_shared<ArtifactConditionUiData>();
    a->activationCondition->starLevel = 2;
    a->activationCondition->consumeList = {reward(100, "", 1000, 0)};
    // A sealed artifact keeps its rolls and reset cost unset, so the activation view is tested
    // without them. The second roll, 50.9, has a fraction to show that figures are cut and not
    // rounded.
    if (activated) {
        a->attributes = std::make_shared<std::vector<AttributeValue>>(std::vector<AttributeValue>{{3, 100}, {17, 50.9}});
        a->attributeResetList = RewardUiDataList{reward(601, "scroll", 2, 0)};
    }
    h->artifact = a;
    return h;
}

// The map goes from attribute type to value. Owned and needed amounts are set to the same count,
// so a rune made here is never short of itself.
std::shared_ptr<ArtifactRuneUiData> runeView(const std::string& id, std::map<int32_t, double> attrs, double count = 1) {
    auto r = std::make_shared<ArtifactRuneUiData>();
    r->type = 604;
    r->rewardDataID = id;
    r->name = "rune " + id;
    r->runeAttributes = std::move(attrs);
    r->curAmount = r->designAmount = count;
    return r;
}

// Describes a hole without a rune. The description is given in the tests for a NOT_REACH hole and
// the cash for a NOT_OPEN one; an open hole needs neither. It goes into the same RuneHoleList as
// an inlaid rune, so the position in that list is the hole's index.
ArtifactRuneOpenUiDataPtr holeView(int32_t state, const std::string& description = "", int32_t cash = 0) {
    auto h = std::make_shared<ArtifactRuneOpenUiData>();
    h->runeHoleState = state;
    h->description = description;
    h->needCash = cash;
    return h;
}

// Sets up the UI root, its atlases and the panel, but leaves the panel's own content unbuilt. A
// test calls build() when it wants the screen drawn, and may fill the panel before that to check
// that early data is kept. The panel's events land in one recorder in the order they are sent.
class PanelArtifactTest : public DisplayFixture {
protected:
    void SetUp() override {
        DisplayFixture::SetUp();
        // Matches the folder the common atlas is put under below, so the lookups and the prepared
        // files agree.
        UiConstant::UI_URL_BASE = "ui_assets/zh-CN";
        // The module and UI root are process-wide, so whatever an earlier test left is cleared
        // before the widget kit and the screens are installed and the panel is asked for.
        BaseModule::resetForTests();
        UIMain::resetForTests();
        UIWidgetKit::install();
        ArtifactScreens::install();
        UIMain::instance()->setSize(1280, 720);
        // A region is a name, a width and a height. Money is 8 wide and cash 9 on purpose: the
        // reset cost test recognises an icon by its width.
        std::vector<Region> common = {{"Dummy", 4, 4}, {"lv_icon", 8, 8}, {"money_icon", 8, 8}, {"cash_icon", 9, 9}, {"title_bg", 8, 8}};
        // Nine-slices are found by numbered pieces: "item_grid9_0" becomes "item_grid9_01" to
        // "item_grid9_09".
        for (const char* g :
             {"item_grid9_0", "bg_grid9_0", "white_grid9_0", "blue_select_grid9_0", "blue_border_grid9_0", "txt_bg_grid9_0",
              "button_bg_grid9_0"})
            for (int i = 1; i <= 9; ++i) common.push_back({g + std::to_string(i), 4, 4});
        // The hero list cards' plates (three-slices) and ornaments.
        for (const char* g : {"pure_black_bevel_grid9_0", "hero_quality_bg_2_grid9_0", "hero_lv_bg_grid9_0", "hero_strengthen_bg_grid9_0"})
            for (int i = 1; i <= 3; ++i) common.push_back({g + std::to_string(i), 4, 36});
        for (const char* p : {"hero_quality_left_texture", "hero_quality_right_texture"}) common.push_back({p, 8, 8});
        // The first name has no trailing "_0", so its pieces are "res_small_icon_grid91" to
        // "res_small_icon_grid99", unlike those of the other two.
        for (const char* g : {"res_small_icon_grid9", "small_quality_shadow_grid9_0", "gray_grid9_0"})
            for (int i = 1; i <= 9; ++i) common.push_back({g + std::to_string(i), 4, 4});
        // The holes overview's dividers, as thick as drawn across and down.
        for (int i = 1; i <= 3; ++i) common.push_back({"line_x_grid9_0" + std::to_string(i), 3, 6});
        for (int i = 1; i <= 3; ++i) common.push_back({"line_y_grid9_0" + std::to_string(i), 6, 3});
        // Buttons, tabs and the progress fill are three-slices, so three pieces are enough; the
        // button and tab skins come in normal, highlight and disabled sets.
        for (const char* g : {"button_common_grid9_0", "button_highlight_grid9_0", "button_disabled_grid9_0",
                              "left_tab_grid9_0", "left_tab_highlight_grid9_0", "left_tab_disabled_grid9_0",
                              "progress_grid9_0"})
            for (int i = 1; i <= 3; ++i) common.push_back({g + std::to_string(i), 4, 4});
        putAtlas("ui_assets/zh-CN/commonRes", "common.png", common);
        // Regions of the screen's own folder. SetUp does not wait for this atlas; build() asks for
        // it, which lets tests act on the panel while it is still missing.
        std::vector<Region> own = {{"artifact_title", 20, 8}, {"bonus_activity_txt_bg", 20, 8}, {"artifact_rune_lock", 8, 8},
                                   {"artifact_strengthen_fx", 8, 8}, {"artifact_strengthen_fail_fx", 8, 8}, {"fx_bg", 8, 8},
                                   {"artifact_advanced_fx", 8, 8}, {"rank_block", 8, 8}, {"rankblock_light", 8, 8},
                                   {"blue_short_line", 30, 8}, {"short_line_grid9", 8, 8}};
        // The advance layer's header strip, a three-slice as high as its pieces.
        for (int i = 1; i <= 3; ++i) own.push_back({"black_arrow_grid9_0" + std::to_string(i), 4, 65});
        putAtlas(ArtifactContent::FOLDER, "PanelArtifact.png", own);
        // Six-frame result movies; the advance one with its rank block and light at their places.
        putMovie(roots, ArtifactStrengthen::SUCCESS_MOVIE, {"artifact_strengthen_fx", "fx_bg"}, 6);
        putMovie(roots, ArtifactStrengthen::FAIL_MOVIE, {"artifact_strengthen_fail_fx"}, 6);
        // Twelve layers with the rank light at its place; the remaining ones are filler named
        // "deco" until the loop below renames them.
        auto advanced = layersWith("rankblock_light", ArtifactAdvancedMultiLayerMc::RANK_LIGHT_PLACE, 12);
        // Places count from the opposite end of the list, hence the turn: of twelve layers, place
        // 0 is index 11. The name must stand at this index for the movie to find its rank block.
        advanced[12 - 1 - ArtifactAdvancedMultiLayerMc::RANK_BLOCK_PLACE] = "rank_block";
        // The filler layers take a region that the panel's atlas really holds, so that they have a
        // picture to draw.
        for (auto& l : advanced)
            if (l == "deco") l = "artifact_advanced_fx";
        // Six frames keep the movie short; the tests step eight frames to see it end by itself.
        putMovie(roots, ArtifactAdvancedMultiLayerMc::MOVIE, advanced, 6);
        installShortMotions();
        bool loaded = false;
        // Loading reports through a callback some frames later. The loop gives it at most 20
        // frames, so a load that never ends fails the assertion instead of hanging the run.
        UICommonTextureManager::instance().loadTextures(Fn<void()>([&] { loaded = true; }));
        for (int i = 0; i < 20 && !loaded; ++i) step();
        ASSERT_TRUE(loaded);
        // The panel comes from the UI root, which keeps its own reference beside the fixture's.
        // The release test at the end has to drop the fixture's one for that reason.
        panel = std::dynamic_pointer_cast<PanelArtifact>(UIMain::instance()->getPanel(PanelArtifact::ID));
        ASSERT_TRUE(panel);
        // Subscribes the recorder to the whole event list, so an exact comparison of names() also
        // proves that no other listed event was sent.
        for (const auto& e : panel->eventList()) panel->addCallback(e, &events);
    }
    void TearDown() override {
        // The panel was given a plain pointer to the recorder. Members are destroyed in reverse
        // order, the recorder before the panel, so the reference is dropped here while the
        // recorder still lives.
        panel.reset();
        UIXmlInfoManager::resetForTests();
        UIMain::resetForTests();
        BaseModule::resetForTests();
        GpuMain::resetForTests();
        WidgetKit::install(nullptr);
        // Puts back the prefix without the language folder for the tests that run later in this
        // process.
        UiConstant::UI_URL_BASE = "ui_assets/";
        DisplayFixture::TearDown();
    }
    // Starts the load of the screen's own atlas, steps until the content reports itself built,
    // then gives it three more frames. It returns void because the ASSERT macros need that.
    void build() {
        panel->artifactContent()->loadTextuer();
        // Stops as soon as the content is built, with 20 frames as the limit, so the assertion
        // below tells a load that never finished.
        for (int i = 0; i < 20 && !content().built(); ++i) step();
        ASSERT_TRUE(content().built());
        step(3);
    }
    // Goes through the panel member, so it cannot be used once a test has reset that member; such
    // a test takes the content's address first.
    ArtifactContent& content() { return *panel->artifactContent(); }
    // Ids in sending order since the start of the test, or since the test last cleared events.got.
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& m : events.got) out.push_back(m->getId());
        return out;
    }

    std::shared_ptr<PanelArtifact> panel;
    // Handed to giveBuiltTopBar by the one test that needs a real top bar. Elsewhere it stays null
    // and the money figure reads 0.
    std::shared_ptr<PanelTop> topBar;
    // Keeps whole messages and not just ids, so tests can cast the last one and check the hero,
    // rune or flag it carries.
    MessageRecorder events;
};

}  // namespace

TEST_F(PanelArtifactTest, AHeroListSentBeforeTheAtlasIsShownWhenTheScreenIsBuilt) {
    // Sent while the content is unbuilt: the list has to be kept and then shown once build() has
    // finished. The first hero is sealed and the second activated, which fixes the meaning of rows
    // 0 and 1.
    panel->showHeroSelectList({heroView(false), heroView(true)});
    EXPECT_FALSE(content().built());
    build();
    EXPECT_EQ(content().curPanelId(), ArtifactContent::ARTIFACT_HERO_SELECT);
    EXPECT_TRUE(content().attached(content().heroSelect()));
    // The rows are read only after some frames, as the list needs time to make its items.
    step(5);
    const auto& rows = content().heroSelect()->list()->itemList();
    ASSERT_EQ(rows.size(), 2u);
    auto* locked = dynamic_cast<ArtifactHeroItem*>(rows[0].get());
    auto* owned = dynamic_cast<ArtifactHeroItem*>(rows[1].get());
    ASSERT_TRUE(locked && owned);
    EXPECT_EQ(locked->state(), "not");
    EXPECT_EQ(owned->state(), "activated");
    EXPECT_EQ(owned->rankBars(), 5);
    // The index counts from 0, so this picks the activated hero in the second row.
    content().guideSelectHero(1);
    // Comparing the whole list shows that one selection sends exactly one event.
    EXPECT_EQ(names(), std::vector<std::string>{ArtifactModule::EVENT_PANEL_ARTIFACT_HERO_SELECT_ITEM_CLICK});
    auto e = std::dynamic_pointer_cast<ArtifactDevelopEvent>(events.got.back());
    // Compares pointers, not contents: the event must carry the very record the row holds, since a
    // copy would cut the listener off from later changes.
    EXPECT_EQ(e->hero, owned->record()) << "the list's own record";
}

// A hero card as the player sees it: the dark strip, the quality plate between its ornaments, the strengthen
// and level plates, and the state line of an artifact not yet activated slanted like the rank band.
TEST_F(PanelArtifactTest, AHeroCardShowsItsPlatesAndASlantedStateLine) {
    build();
    panel->showHeroSelectList({heroView(false), heroView(true)});
    step(5);
    const auto& rows = content().heroSelect()->list()->itemList();
    ASSERT_EQ(rows.size(), 2u);
    // Row 0 is the sealed hero and row 1 the activated one; the trace names the card in a failure
    // message.
    for (size_t i : {size_t(0), size_t(1)}) {
        SCOPED_TRACE(i ? "activated" : "not activated");
        auto* card = dynamic_cast<ArtifactHeroItem*>(rows[i].get());
        ASSERT_TRUE(card);
        const auto pictures = widgetPictures(*card);
        // Nine-slice and three-slice pieces are looked up under their common prefix, so one drawn
        // strip counts as one picture and not three.
        const auto strip = named(pictures, "pure_black_bevel_grid9_0");
        ASSERT_EQ(strip.size(), 1u) << "the dark strip";
        EXPECT_NEAR(strip[0].alpha, 0.2, 1e-9);
        EXPECT_EQ(strip[0].box.width, 330);
        for (const char* p : {"hero_quality_bg_2_grid9_0", "hero_quality_left_texture", "hero_quality_right_texture",
                              "hero_lv_bg_grid9_0", "hero_strengthen_bg_grid9_0"})
            EXPECT_EQ(named(pictures, p).size(), 1u) << p;
        const auto texts = widgetTexts(*card);
        const auto state = withText(texts, StringTableManager::instance().getValue("UI_ARTIFACT_SELECT_HERO_NOT_ACTIVATION_TXT"));
        // The line is expected on the sealed card alone. The text comes from the string table, so
        // the check follows the table's wording.
        EXPECT_EQ(bool(state), i == 0);
        if (state) {
            EXPECT_DOUBLE_EQ(state->field->skewX(), 0.15) << "slanted like the rank band";
        }
    }
}

TEST_F(PanelArtifactTest, TheActivationViewEnablesItsButtonOnlyWhenQualityStarAndMoneyAreMet) {
    build();
    struct Case {
        int32_t quality, star;
        bool enabled;
    };
    // With the money reading 0 against 1000, the expected flag is false in each row, including {1,
    // 2}, whose star reaches the condition's starLevel of 2.
    for (const auto& c : std::vector<Case>{{1, 1, false}, {1, 2, false}, {0, 2, false}}) {
        panel->showArtifact(heroView(false, c.quality, c.star));
        auto& d = *content().detail();
        ASSERT_TRUE(d.activationShown());
        // The two lines are the quality and star conditions; the money has its own cost text.
        ASSERT_EQ(d.conditionTexts().size(), 2u);
        // Without a top bar the money figure reads 0, short of the 1000 the condition asks.
        EXPECT_EQ(d.activateButton()->enabled(), c.enabled) << c.quality << " " << c.star;
        // The figure shown is the amount asked, 1000, and not the 0 owned.
        EXPECT_EQ(d.costText()->text().value_or(""), "1000");
    }
    // The last hero shown is still sealed. Tabs count from 0: info, strengthen, advance, runes;
    // info must stay open because it holds the activation itself.
    EXPECT_FALSE(content().left()->tab(1)->enabled()) << "strengthen, advance and runes wait for the activation";
    EXPECT_TRUE(content().left()->tab(0)->enabled());
}

TEST_F(PanelArtifactTest, TheDetailViewShowsTheRollsAndEnablesTheReRollByItsFirstCost) {
    build();
    // Kept in a variable because refreshAttributes further down is expected to change this same
    // record.
    auto hero = heroView(true);
    panel->showArtifact(hero);
    auto& d = *content().detail();
    // Each pair is the roll and its bonus from addPercent 0.155, both cut to whole numbers: 100
    // gives 15.5, so +15; 50.9 is shown as 50 and gives about 7.8, so +7.
    EXPECT_EQ(d.rowTexts(), (std::vector<std::pair<std::string, std::string>>{{"100", "+15"}, {"50", "+7"}}));
    EXPECT_FALSE(d.resetButton()->enabled()) << "no top list counts as none owned";
    EXPECT_EQ(d.costText()->text().value_or(""), "2");
    // One scroll owned against a cost of two. The call must refresh the button by itself, as the
    // artifact is not shown again in between.
    panel->setItemNum({reward(601, "scroll", 2, 1)});
    EXPECT_FALSE(d.resetButton()->enabled()) << "one short";
    // Owning exactly the needed amount is enough.
    panel->setItemNum({reward(601, "scroll", 2, 2)});
    EXPECT_TRUE(d.resetButton()->enabled());
    // The rune tab opens here because heroView sets isOpenRune together with the activation.
    EXPECT_TRUE(content().left()->tab(3)->enabled());

    panel->refreshAttributes(std::make_shared<std::vector<AttributeValue>>(std::vector<AttributeValue>{{2, 500}}));
    // 500 times 0.155 is 77.5, cut to +77. The single new row replaces both old ones.
    EXPECT_EQ(d.rowTexts(), (std::vector<std::pair<std::string, std::string>>{{"500", "+77"}}));
    // The panel writes into the artifact it was given, so the caller's hero goes from two rolls to
    // one. Code that keeps the hero sees the new rolls without another message.
    EXPECT_EQ(hero->artifact->attributes->size(), 1u) << "the shown record takes the new rolls";
}

// The detail view as the player sees it: the name in yellow and its level in the slanted figures, and the reset
// cost as an amount with its own icon (money, cash or the item's mini picture), red while short, beside the
// reset button.
TEST_F(PanelArtifactTest, TheDetailViewsNameLevelAndResetCostAreDrawnAsThePlayerSeesThem) {
    // The icon is found by smallResID with "mini_" in front: "scroll" gives "mini_scroll". The
    // atlas has to be there before the cost is drawn.
    putAtlas("art_assets/item", "item.png", {{"mini_scroll", 12, 12}});
    build();
    struct Case {
        int32_t type;
        const char* icon;
        double size;
        double owned;
        bool enough;
    };
    // Each case needs 2: one owned is short, two is just enough and five is more than enough, so
    // the border between red and white is covered.
    for (const Case c : {Case{100, "money_icon", 8, 1, false}, Case{200, "cash_icon", 9, 2, true}, Case{601, "mini_scroll", 12, 5, true}}) {
        SCOPED_TRACE(c.icon);
        auto hero = heroView(true);
        // Money and cash carry no id; only the item does. The owned record below repeats the same
        // type and id, so that the cost can be matched with it.
        auto cost = reward(c.type, c.type == 601 ? "scroll" : "", 2, 0);
        cost->smallResID = c.type == 601 ? "scroll" : "";
        hero->artifact->attributeResetList = RewardUiDataList{cost};
        // The owned amounts go in before the artifact is shown, so the first drawing already has
        // the right colour and button state.
        panel->setItemNum({reward(c.type, cost->rewardDataID, 2, c.owned)});
        panel->showArtifact(hero);
        step(3);
        auto& d = *content().detail();
        ASSERT_TRUE(d.costWidget());
        // The icons come unnamed from their atlases: told apart by their sizes.
        const auto pictures = widgetPictures(*d.costWidget());
        ASSERT_TRUE(d.costWidget()->icon());
        const auto drawnIcon = std::find_if(pictures.begin(), pictures.end(),
                                            [&](const DrawnPicture& p) { return p.object == d.costWidget()->icon().get(); });
        ASSERT_NE(drawnIcon, pictures.end());
        EXPECT_EQ(drawnIcon->box.width, c.size);
        const auto amount = withText(widgetTexts(*d.costWidget()), "2");
        ASSERT_TRUE(amount) << "the needed amount";
        // The colour and the button state must agree: both follow from owned against needed.
        EXPECT_EQ(amount->color, c.enough ? ColorUtil::white() : ColorUtil::red());
        EXPECT_EQ(d.resetButton()->enabled(), c.enough);
        EXPECT_LT(d.costWidget()->x(), d.resetButton()->x()) << "beside the button";
        // The name and its level apart: the level in the slanted figures.
        const auto texts = widgetTexts(d);
        const auto name = withText(texts, "Blade");
        ASSERT_TRUE(name);
        EXPECT_EQ(name->color, ColorUtil::yellow());
        ASSERT_TRUE(d.levelText());
        EXPECT_EQ(d.levelText()->text().value_or(""), "+2");
        EXPECT_NE(d.levelText()->skewX(), 0);
        // Rules out a single text that holds both parts, which could not have two styles.
        EXPECT_FALSE(withText(texts, "Blade +2"));
    }
    // Re-run checks replace the one cost widget.
    auto& d = *content().detail();
    // The widget from the last case, remembered to see that a re-check makes another one.
    const auto* first = d.costWidget().get();
    d.refreshBtn();
    d.refreshBtn();
    EXPECT_NE(d.costWidget().get(), first);
    size_t amounts = 0;
    // Counts texts that are exactly "2". The level reads "+2" and does not match, so a number
    // above one would mean that old cost widgets pile up.
    for (const auto& t : widgetTexts(d)) amounts += t.text == "2";
    EXPECT_EQ(amounts, 1u) << "one cost figure";
}

TEST_F(PanelArtifactTest, TheStrengthenButtonWaitsForEveryCostAndAShortCostIsMarked) {
    build();
    auto data = std::make_shared<ArtifactStrengthenUiData>();
    data->nextStrengthenLevel = 3;
    data->nextAddPercent = 0.3;
    // The owned amounts are left at 0 here although the money will not count as short: for these
    // costs the figures from setItemNum decide.
    data->consumeList = {reward(100, "", 5000, 0), reward(601, "essence", 2, 0)};
    // Money is covered, 5000 of 5000, while the essence is one short, 1 of 2. The flags checked
    // below stand in the order of consumeList.
    panel->setItemNum({reward(100, "", 5000, 5000), reward(601, "essence", 2, 1)});
    // Set before the layer is shown, as the flag decides between the cost layout and the top-level
    // layout.
    panel->isStrengthenMax(false);
    auto hero = heroView(true);
    // 0.755 is 75.5 percent and is shown rounded, as 76%, whereas the bonus figures of the rolls
    // are cut.
    hero->artifact->strengthenSuccessPct = 0.755;
    panel->showArtifactStrengthen(hero, data);
    auto& s = *content().strengthen();
    EXPECT_EQ(s.shortCosts(), (std::vector<bool>{false, true}));
    EXPECT_FALSE(s.strengthenButton()->enabled());
    ASSERT_EQ(s.amountTexts().size(), 2u);
    EXPECT_EQ(s.amountTexts()[0]->text().value_or(""), "5000") << "every digit, no K";
    EXPECT_EQ(s.successText()->text().value_or(""), "强化成功率：<green>76%</green>");
    // The missing essence arrives as a new owned list, and the button follows without the layer
    // being shown again.
    panel->setItemNum({reward(100, "", 5000, 5000), reward(601, "essence", 2, 2)});
    EXPECT_TRUE(s.strengthenButton()->enabled());

    // The result movies play while the screen is on a stage.
    auto stage = gpu::Stage::create(1280, 720);
    stage->addChild(panel);
    panel->showStrengthenResult(false);
    // resultShown is 0 for the failure movie, 1 for the success movie and -1 when none is running.
    EXPECT_EQ(s.resultShown(), 0);
    step(2);
    panel->showStrengthenResult(true);
    EXPECT_EQ(s.resultShown(), 1) << "a new result takes the running movie off";
    // Eight frames are more than the movie's six, so it has ended without any call to remove it.
    step(8);
    EXPECT_EQ(s.resultShown(), -1) << "the movie leaves by itself";
    // Playing once more right after the end shows that the finished movie was left in a state it
    // can start from again.
    panel->showStrengthenResult(true);
    EXPECT_EQ(s.resultShown(), 1) << "and plays again";

    panel->isStrengthenMax(true);
    // At the top level there is no next step to describe, so null data must be accepted; the
    // strengthen button is then absent, not merely disabled.
    panel->showArtifactStrengthen(hero, nullptr);
    EXPECT_TRUE(s.maxShown());
    EXPECT_FALSE(s.strengthenButton());
}

// The strip of item counts stands right after the money box the costs put on the top bar, not over it.
TEST_F(PanelArtifactTest, TheItemStripStandsAfterTheTopBarsMoneyBox) {
    build();
    // Gives the panel a real top bar and keeps it in the fixture's member; the next line checks
    // that the content uses this very bar.
    auto* top = test::giveBuiltTopBar(*panel, topBar);
    ASSERT_EQ(dynamic_cast<PanelTop*>(content().topPanel()), top);
    auto data = std::make_shared<ArtifactStrengthenUiData>();
    data->consumeList = {reward(100, "", 500, 0), reward(601, "essence", 1, 0)};
    panel->isStrengthenMax(false);
    panel->setItemNum({reward(100, "", 500, 9000), reward(601, "essence", 1, 20)});
    panel->showArtifactStrengthen(heroView(true), data);
    // Fetched after the layer is shown, because it is the money cost that puts the box on the bar.
    auto money = top->moneySp();
    ASSERT_TRUE(money);
    // The strip starts 250 to the right of the box's left edge.
    EXPECT_EQ(content().top()->x(), money->x() + 250) << "money box at " << money->x();
    // Without a money cost the strip takes the first place after the title.
    const double first = money->x();
    // The owned list now leaves the money out while the consume list still has it: the strip's
    // place follows the owned list.
    panel->setItemNum({reward(601, "essence", 1, 20)});
    panel->showArtifactStrengthen(heroView(true), data);
    EXPECT_EQ(content().top()->x(), first);
}

TEST_F(PanelArtifactTest, TheAdvanceButtonNeedsTheConditionsAndTheMoney) {
    build();
    auto data = std::make_shared<ArtifactAdvancedUiData>();
    data->advancedLevel = 6;
    // heroView gives strengthen level 2, and the hero shown first has star 2, so both requirements
    // are met exactly.
    data->heroStarNeedLevel = 2;
    data->strengthNeedLevel = 2;
    // One coin short, so that money alone holds the button back.
    auto money = reward(100, "", 3000, 2999);
    data->consumeList = {money, reward(601, "essence", 2, 2)};
    // The same records serve as costs and as owned amounts, which keeps the two sides in step.
    panel->setItemNum(data->consumeList);
    panel->isAdvancedMax(false);
    panel->showArtifactAdvanced(heroView(true, 1, 2), data);
    auto& a = *content().advanced();
    EXPECT_TRUE(a.conditionsMet());
    EXPECT_EQ(a.shortCosts(), (std::vector<bool>{true, false})) << "money short, the item covered";
    EXPECT_FALSE(a.advanceButton()->enabled());
    // Changes the money figure alone. 3000 covers the cost exactly, and the item was covered
    // already, so the button opens.
    a.refreshMoney(3000);
    EXPECT_TRUE(a.advanceButton()->enabled()) << "money bought since follows without a reply";
    panel->showArtifactAdvanced(heroView(true, 1, 1), data);
    // Only the hero's star went from 2 to 1, so the second row is the star condition and the other
    // two still hold.
    EXPECT_EQ(a.conditionRows(), (std::vector<bool>{true, false, true}));
    EXPECT_FALSE(a.advanceButton()->enabled());

    panel->isAdvancedMax(true);
    panel->showArtifactAdvanced(heroView(true), nullptr);
    EXPECT_TRUE(a.maxShown());
    auto stage = gpu::Stage::create(1280, 720);
    stage->addChild(panel);
    // Two ranks in turn show that the light moves with the rank and that the movie can be used
    // again after its end.
    for (int32_t rank : {3, 7}) {
        panel->showAdvancedSuccess(rank);
        EXPECT_EQ(a.successShown(), rank);
        // The light moves 35 per rank and stands at 0 for rank 2: rank 3 gives 35 and rank 7 gives
        // 175.
        EXPECT_EQ(a.movie()->lightOffset(), (rank - 2) * 35.0) << "the light stands on the rank just reached";
        step(8);
        // With no movie running, successShown reads 0, unlike the strengthen layer's resultShown,
        // which reads -1.
        EXPECT_EQ(a.successShown(), 0) << "the movie leaves at its end";
    }
}

// The strengthen and advance layers' heads as the player sees them: the name in yellow and its level in figures
// of their own (slanted on the strengthen layer, 32 high on the advance one); the advance layer's header strip,
// the pale frame around the hero's head and the condition rows' title strip and panel; at the top strengthen
// level the current figures stand in the next level's column.
TEST_F(PanelArtifactTest, TheStrengthenAndAdvanceHeadsAreDrawnAsThePlayerSeesThem) {
    build();
    auto hero = heroView(true, 1, 2);
    panel->showArtifact(hero);  // the detail layer, for its title strip
    step(3);
    ASSERT_TRUE(content().detail());
    auto next = std::make_shared<ArtifactStrengthenUiData>();
    next->nextStrengthenLevel = 3;
    next->consumeList = {reward(601, "essence", 1, 0)};
    panel->isStrengthenMax(false);
    panel->showArtifactStrengthen(hero, next);
    step(3);
    auto& s = *content().strengthen();
    const auto texts = widgetTexts(s);
    // The two layers have different types, so they are cast to their common base to stand in one
    // list.
    for (const auto* layer : {static_cast<const GpuLayerDisplayBase*>(&s), static_cast<const GpuLayerDisplayBase*>(content().detail().get())}) {
        const auto strip = named(widgetPictures(*layer), "black_arrow_grid9_0");
        ASSERT_EQ(strip.size(), 1u) << "the title strip";
        EXPECT_EQ(strip[0].box.width, 980);
        EXPECT_EQ(strip[0].box.height, 65);
    }
    ASSERT_TRUE(withText(texts, "Blade"));
    EXPECT_EQ(withText(texts, "Blade")->color, ColorUtil::yellow());
    EXPECT_FALSE(withText(texts, "Blade +2"));
    ASSERT_TRUE(s.levelText());
    EXPECT_EQ(s.levelText()->text().value_or(""), "+2");
    EXPECT_NE(s.levelText()->skewX(), 0) << "the slanted figures";
    ASSERT_TRUE(s.currentFigures()[0] && s.currentFigures()[1]);
    // The place of the current level figure below the top level, kept as the reference for both
    // passes of the loop.
    const double below = s.currentFigures()[0]->x();
    // The top level comes first and the ordinary one second, so the loop also shows that the
    // figures return to their own column.
    for (const bool max : {true, false}) {
        SCOPED_TRACE(max ? "top level" : "below it");
        panel->isStrengthenMax(max);
        panel->showArtifactStrengthen(hero, max ? nullptr : next);
        // Fetched again on each pass, because showing the layer draws the figures anew.
        const auto& f = s.currentFigures();
        ASSERT_TRUE(f[0] && f[1]);
        // More than 200 to the right counts as the next level's column, so the comparison must be
        // true at the top level and false below it.
        EXPECT_EQ(f[0]->x() > below + 200, max) << "the level figure in the next level's column";
        EXPECT_EQ(f[1]->x() > below + 200, max) << "and the bonus figure";
    }

    auto data = std::make_shared<ArtifactAdvancedUiData>();
    data->heroStarNeedLevel = 1;
    data->consumeList = {reward(100, "", 10, 10)};
    panel->setItemNum(data->consumeList);
    panel->isAdvancedMax(false);
    panel->showArtifactAdvanced(hero, data);
    step(3);
    auto& a = *content().advanced();
    ASSERT_TRUE(a.nameText() && a.levelText());
    EXPECT_EQ(a.nameText()->text().value_or(""), "Blade");
    EXPECT_EQ(a.levelText()->text().value_or(""), "+2");
    EXPECT_GT(a.levelText()->fontSize(), a.nameText()->fontSize()) << "figures larger than the name";
    // The 1 taken off allows for rounding in the measured text width.
    EXPECT_GT(a.levelText()->x(), a.nameText()->x() + a.nameText()->width() - 1) << "the level after the name";
    // Middle of the whole line, from the left edge of the name to the right edge of the level.
    const double mid = (a.nameText()->x() + a.levelText()->x() + a.levelText()->width()) / 2;
    EXPECT_NEAR(mid, 505, 6) << "the header line centred over the layer";
    const auto pictures = widgetPictures(a);
    const auto strip = named(pictures, "black_arrow_grid9_0");
    ASSERT_EQ(strip.size(), 1u) << "the header strip";
    EXPECT_EQ(strip[0].box.width, 980);
    EXPECT_EQ(strip[0].box.height, 65);
    bool headFrame = false, pane = false;
    // Several pictures share this region, so the frame is told by its size and alpha and the pane
    // by its alpha alone.
    for (const auto& p : named(pictures, "white_grid9_0")) {
        headFrame = headFrame || (p.box.width == 141 && p.box.height == 140 && std::abs(p.alpha - 0.25) < 1e-9);
        pane = pane || std::abs(p.alpha - 0.2) < 1e-9;
    }
    EXPECT_TRUE(headFrame) << "the hero's head in its pale frame";
    EXPECT_TRUE(pane) << "the light panel under the condition rows";
    bool dark = false;
    for (const auto& p : named(pictures, "gray_grid9_0")) dark = dark || std::abs(p.alpha - 0.45) < 1e-9;
    EXPECT_TRUE(dark) << "the dark title strip of the conditions";
}

TEST_F(PanelArtifactTest, TheRuneLayerSelectsTheFirstRuneAndOnlyOpenHolesTakeTouches) {
    build();
    auto hero = heroView(true);
    // One hole of each kind: an inlaid rune, an open hole, one that opens for 50 cash and one not
    // reached yet.
    RuneHoleList holes = {runeView("r1", {{3, 120.7}, {19, 0.0525}}), holeView(ArtifactRuneOpenUiData::CAN_INSERTED),
                          holeView(ArtifactRuneOpenUiData::NOT_OPEN, "", 50),
                          holeView(ArtifactRuneOpenUiData::NOT_REACH, "sealed")};
    panel->showArtifactRuneDevelop(hero, holes, 0);
    auto& r = *content().runeDevelop();
    // A plain value is cut to a whole number, 120.7 to 120. A share becomes a percentage cut to
    // one decimal, 0.0525 to 5.2%.
    EXPECT_EQ(r.holeLines(), (std::vector<std::string>{"120", "5.2%"}));
    EXPECT_TRUE(r.takeOffButton()->visible());
    EXPECT_TRUE(content().compoundAllShown()) << "only the rune layer shows compound-all";

    // An empty list before any selection shows the notice and hides the inlay button. The same
    // call at the end of the test must act differently.
    panel->showRuneDevelopList({});
    EXPECT_TRUE(r.noRuneText()->visible()) << "nothing was ever selected";
    EXPECT_FALSE(r.inlayButton()->visible());

    std::vector<ArtifactRuneUiDataPtr> runes;
    for (int i = 0; i < 7; ++i) runes.push_back(runeView("k" + std::to_string(i), {{2, 80}}, 3));
    panel->showRuneDevelopList(runes);
    step(10);
    // The first rune is selected without a click, and isSpecial on its record marks the selection.
    EXPECT_EQ(r.selected(), runes[0]);
    EXPECT_TRUE(runes[0]->isSpecial);
    EXPECT_TRUE(r.inlayButton()->enabled());
    const auto& rows = r.list()->itemList();
    ASSERT_GE(rows.size(), 3u);
    // Calls the row's click handler directly. The mark has to move from the old record to the new
    // one, otherwise two rows would look selected.
    r.onClickArtifactRuneItem(rows[2].get());
    EXPECT_EQ(r.selected(), runes[2]);
    EXPECT_FALSE(runes[0]->isSpecial);
    EXPECT_TRUE(dynamic_cast<ArtifactRuneItem*>(rows[2].get())->framed());
    // The row's selection frame is the blue border, 106 x 106.
    const auto border = named(widgetPictures(*dynamic_cast<ArtifactRuneItem*>(rows[2].get())), "blue_border_grid9_0");
    ASSERT_EQ(border.size(), 1u);
    EXPECT_EQ(border[0].box.width, 106);
    EXPECT_EQ(border[0].box.height, 106);

    // After a selection the empty list keeps the button in place but disabled, and the notice
    // stays hidden.
    panel->showRuneDevelopList({});
    EXPECT_FALSE(r.noRuneText()->visible()) << "a rune was selected before";
    EXPECT_TRUE(r.inlayButton()->visible());
    EXPECT_FALSE(r.inlayButton()->enabled());
}

// Twenty runes are seven lines of three on one page: the four lines in the window are built first and the
// rest only as the list scrolls down to them.
TEST_F(PanelArtifactTest, TheRuneListIsOnePageThatBuildsTheRowsInViewFirst) {
    build();
    panel->showArtifactRuneDevelop(heroView(true), {holeView(ArtifactRuneOpenUiData::CAN_INSERTED)}, 0);
    std::vector<ArtifactRuneUiDataPtr> runes;
    for (int i = 0; i < 20; ++i) runes.push_back(runeView("k" + std::to_string(i), {{2, 80}}));
    panel->showRuneDevelopList(runes);
    // Far more frames than the visible rows need, so a count still at 12 shows that the rest waits
    // for scrolling and not for time.
    step(30);
    auto& list = *content().runeDevelop()->list();
    EXPECT_EQ(list.pageAmount(), 1) << "a vertical list has no hidden pages";
    // The item list has a slot for each rune, null until its row is made, so the slots in use are
    // counted and not the size.
    const auto built = [&] {
        size_t n = 0;
        for (const auto& row : list.itemList()) n += row != nullptr;
        return n;
    };
    EXPECT_EQ(built(), 12u);
    // Seven lines less the four in view leaves three to scroll, each 110 high. The rows are
    // expected at once, with no frame in between.
    list.setY(-3 * 110.0);
    EXPECT_EQ(built(), 20u);
    ASSERT_TRUE(list.itemList()[19]);
    // The last line holds two runes, 18 and 19; the final slot must show the record at the same
    // index.
    EXPECT_EQ(dynamic_cast<ArtifactRuneItem*>(list.itemList()[19].get())->record(), runes[19]);
}

TEST_F(PanelArtifactTest, TheHolesOverviewRedrawsOneRowAfterAnOpening) {
    build();
    RuneHoleList holes = {runeView("r1", {{3, 10}}), holeView(ArtifactRuneOpenUiData::CAN_INSERTED),
                          holeView(ArtifactRuneOpenUiData::NOT_OPEN, "", 50),
                          holeView(ArtifactRuneOpenUiData::NOT_REACH, "sealed")};
    panel->showArtifactRuneDetail(heroView(true), holes);
    auto& d = *content().runeDetail();
    EXPECT_EQ(d.rowKinds(), (std::vector<std::string>{"rune", "empty", "closed", "sealed"}));
    // The unlock button belongs to the hole that opens for cash, index 2; a hole already open has
    // none.
    EXPECT_TRUE(d.unlockButton(2));
    EXPECT_FALSE(d.unlockButton(1));
    // The new state replaces the entry at index 2 only, so the neighbours keep their kinds.
    panel->refreshRunHole(holeView(ArtifactRuneOpenUiData::CAN_INSERTED), 2);
    EXPECT_EQ(d.rowKinds(), (std::vector<std::string>{"rune", "empty", "empty", "sealed"}));
    EXPECT_FALSE(d.unlockButton(2));
    panel->refreshRunHole(holeView(ArtifactRuneOpenUiData::CAN_INSERTED), 9);  // no such row: nothing
    EXPECT_EQ(d.rowCount(), 4u);
}

namespace {
// The touch areas a layered widget lays over its pictures, in its own units.
std::vector<gpu::Rectangle> touchAreas(const GpuLayerDisplayBase& w) {
    std::vector<gpu::Rectangle> out;
    const auto& top = *w.panelTopLayer();
    // Looks at the direct children of the top layer and skips hidden areas. Bounds are taken
    // against the widget's bottom layer, so the result does not depend on where the widget stands
    // on the screen.
    for (int i = 0; i < top.numChildren(); ++i)
        if (auto* d = dynamic_cast<const UIDummy*>(top.getChildAt(i).get()); d && d->visible())
            out.push_back(d->getBounds(w.panelBottomLayer().get()));
    return out;
}
}  // namespace

// The holes overview as the player sees it: the frame's two dividers with every row inside the frame; each
// hole's row with its pictures and texts; touch areas over a rune row and an empty row only, and after an
// opening over the opened hole's picture alone.
TEST_F(PanelArtifactTest, TheHolesOverviewIsDrawnAsThePlayerSeesIt) {
    build();
    RuneHoleList holes = {runeView("r1", {{3, 10}}), holeView(ArtifactRuneOpenUiData::CAN_INSERTED),
                          holeView(ArtifactRuneOpenUiData::NOT_OPEN, "", 50),
                          holeView(ArtifactRuneOpenUiData::NOT_REACH, "sealed")};
    panel->showArtifactRuneDetail(heroView(true), holes);
    step(3);
    auto& d = *content().runeDetail();
    const auto frame = widgetPictures(d);
    EXPECT_EQ(named(frame, "line_x_grid9_0").size(), 1u);
    EXPECT_EQ(named(frame, "line_y_grid9_0").size(), 1u);
    // The drawn rows are found by this plate: 545 by 101, with the right edge at most 830 and the
    // bottom at most 512 in the view's units.
    for (const auto& p : frame)
        if (p.name == "white_grid9_0") {
            EXPECT_EQ(p.box.width, 545);
            EXPECT_EQ(p.box.height, 101);
            EXPECT_LE(p.box.x + p.box.width, 830) << "a row inside the frame";
            EXPECT_LE(p.box.y + p.box.height, 512);
        }
    // The touch areas a row may have: the hole's picture, 82 square and 10 in from the corner, or
    // the full row.
    const gpu::Rectangle hole{10, 10, 82, 82}, wholeRow{0, 0, 545, 101};
    struct Row {
        bool emptyHole, lock;
        std::vector<std::string> texts;
        std::vector<gpu::Rectangle> touch;
    };
    const std::string cost = StringTableManager::instance().getValue("UI_COST_TXT");
    // In the order of the holes above: rune, open, closed, sealed. The closed and sealed rows
    // expect an empty touch list, so a tap on them does nothing by way of the row.
    const Row rows[] = {
        {false, false, {"rune r1"}, {wholeRow}},
        {true, false, {}, {wholeRow}},
        {true, true, {cost, "50"}, {}},
        {true, true, {"sealed"}, {}},
    };
    for (int32_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const auto& row = *d.row(i);
        const auto pictures = widgetPictures(row);
        // True when the name is drawn exactly once and exactly on the hole, so a missing, doubled
        // or shifted picture all read as false.
        const auto at = [&](const std::string& name) {
            const auto all = named(pictures, name);
            return all.size() == 1 && all[0].box == hole;
        };
        EXPECT_EQ(at("res_small_icon_grid9"), rows[i].emptyHole);
        EXPECT_EQ(at("small_quality_shadow_grid9_0"), rows[i].emptyHole) << "in its shadow frame";
        if (rows[i].emptyHole) {
            EXPECT_TRUE(named(pictures, "item_grid9_0").empty()) << "no item frame for a hole";
        }
        EXPECT_EQ(named(pictures, "artifact_rune_lock").size(), rows[i].lock ? 1u : 0u);
        const auto texts = widgetTexts(row);
        for (const auto& t : rows[i].texts) EXPECT_TRUE(withText(texts, t)) << t;
        EXPECT_EQ(touchAreas(row), rows[i].touch);
    }
    EXPECT_EQ(withText(widgetTexts(*d.row(0)), "rune r1")->color, ColorUtil::yellow());
    const auto sealed = withText(widgetTexts(*d.row(3)), "sealed");
    EXPECT_EQ(sealed->color, ColorUtil::red());
    EXPECT_DOUBLE_EQ(sealed->alpha, 0.5);

    panel->refreshRunHole(holeView(ArtifactRuneOpenUiData::CAN_INSERTED), 2);
    // A row redrawn after an opening has the smaller area, while row 1, which was open from the
    // start, keeps the full row.
    EXPECT_EQ(touchAreas(*d.row(2)), std::vector<gpu::Rectangle>{hole}) << "only the opened hole's picture";
    EXPECT_TRUE(named(widgetPictures(*d.row(2)), "artifact_rune_lock").empty());
    EXPECT_EQ(touchAreas(*d.row(1)), std::vector<gpu::Rectangle>{wholeRow}) << "the other rows stay as drawn";
}

TEST_F(PanelArtifactTest, BackLeavesAHerosArtifactForTheListAndTheTabsStartAgainOnInfo) {
    panel->showHeroSelectList({heroView(true)});
    build();
    panel->showArtifact(heroView(true));
    // Tab 2 is the advance tab. The panel only reports the click here; showing the layer is left
    // to whoever receives the event.
    content().left()->onClickTab(2);
    EXPECT_EQ(names().back(), ArtifactModule::EVENT_PANEL_ARTIFACT_ADVANCED_TAB_CLICK);
    EXPECT_EQ(content().left()->selected(), 2);
    // The number of events is compared, since a second event with the same id would not show in
    // names().back().
    const size_t before = events.got.size();
    content().left()->onClickTab(2);
    EXPECT_EQ(events.got.size(), before) << "a selected tab does not answer";
    // The list was shown first, so back returns to it instead of leaving the screen.
    content().onBack();
    EXPECT_EQ(content().curPanelId(), ArtifactContent::ARTIFACT_HERO_SELECT);
    EXPECT_TRUE(content().attached(content().heroSelect()));
    EXPECT_FALSE(content().attached(content().detail()));
    EXPECT_EQ(content().left()->selected(), 0);
}

// The entry asks for the unseal view before the screen's folder is in: the view made then still has its
// charge button's skin, which takes the tap that asks for a charge.
TEST_F(PanelArtifactTest, AnUnsealViewAskedForBeforeTheAtlasHasAChargeButtonThatTakesTheTap) {
    auto engine = headlessEngine(1280, 720);
    engine->stage().addChild(panel);
    // Nothing of the screen's folder is loaded yet, so the button has to get its skin when the
    // view is built later.
    panel->showArtifactOpen(0, reward(601, "essence", 1, 3));
    EXPECT_FALSE(content().built());
    build();
    ASSERT_TRUE(content().attached(content().openView()));
    auto charge = content().openView()->chargeButton();
    ASSERT_TRUE(charge && charge->commonSkin()) << "the button has its skin";
    // The tap goes to the middle of the drawn skin, so the test follows the layout instead of
    // fixed coordinates.
    const auto r = charge->commonSkin()->getBounds(nullptr);
    ASSERT_GT(r.width, 0);
    // Drops what was recorded before, so the final comparison covers the tap alone.
    events.got.clear();
    auto& touches = engine->touchProcessor();
    touches.touch(0, gpu::TouchPhase::BEGAN, r.x + r.width / 2, r.y + r.height / 2);
    // The press and the release are handled in separate frames, as with a real tap.
    step(2);
    touches.touch(0, gpu::TouchPhase::ENDED, r.x + r.width / 2, r.y + r.height / 2);
    step(2);
    EXPECT_EQ(names(), std::vector<std::string>{ArtifactModule::EVENT_PANEL_ARTIFACT_INPOUR_POWER_CLICK});
}

TEST_F(PanelArtifactTest, TheUnsealBarCountsToItsTargetOverFifteenFramesAndReportsAFullBarOnce) {
    build();
    auto item = reward(601, "essence", 1, 3);
    panel->showArtifactOpen(0, item);
    auto& o = *content().openView();
    // The text is still "0%" without a decimal, whereas a running count writes one decimal.
    EXPECT_EQ(o.percentText(), "0%") << "a fraction of 0 starts nothing";
    panel->showArtifactOpen(0.25, item);
    // A frame's share is 0.25 / 15 = 0.01666..., which shows as 1.6% and not 1.7%: the step is
    // cut, not rounded.
    step(1);
    EXPECT_EQ(o.percentText(), "1.6%");
    // Fifteen steps of 1.6% make 24.0%, still short of the target because of the cut; the
    // following frame lands on 25.0% exactly.
    step(14);
    EXPECT_EQ(o.percentText(), "24.0%");
    step(1);
    EXPECT_EQ(o.percentText(), "25.0%");
    EXPECT_DOUBLE_EQ(o.barFill(), 0.25);
    // The bar is the shared progress widget on its track, its fill the blue line three quarters short.
    ASSERT_TRUE(o.bar() && o.bar()->imageFill()) << "the atlas holds the bar's fill";
    EXPECT_DOUBLE_EQ(o.bar()->pct(), 0.25);
    // The fill's width follows the fraction: a quarter of BAR_W.
    EXPECT_NEAR(o.bar()->imageFillWidth(), ArtifactOpen::BAR_W * 0.25, 0.01);
    ASSERT_TRUE(o.track()) << "the atlas holds the track";
    EXPECT_DOUBLE_EQ(o.track()->width(), ArtifactOpen::BAR_W);
    EXPECT_NEAR(o.bar()->x() + o.bar()->imageFill()->x(), o.track()->x(), 0.01) << "the fill starts on the track";
    ASSERT_TRUE(o.plate()) << "the plate under the item and the button";
    EXPECT_GT(o.plate()->getBounds(nullptr).width, 0) << "its pieces are in the atlas";
    // A target below the present value is ignored, even after more frames than a full count takes.
    panel->showArtifactOpen(0.2, item);
    step(20);
    EXPECT_EQ(o.percentText(), "25.0%") << "the bar never moves back";
    // A fraction above 1 is capped, so 1.3 ends at 100.0% with the bar exactly full.
    panel->showArtifactOpen(1.3, item);
    step(20);
    EXPECT_EQ(o.percentText(), "100.0%");
    EXPECT_DOUBLE_EQ(o.barFill(), 1);
    // Covers the whole test: the two earlier targets sent nothing, and the full bar reported once
    // although frames went on after it.
    EXPECT_EQ(names(), std::vector<std::string>{ArtifactModule::EVENT_PANEL_ARTIFACT_INPOUR_POWER_COMPLETE_CLICK});
}

// Needs no fixture, as these helpers work on plain numbers. Type 19 is written as a percentage
// with at most one decimal and no trailing zero, 0.05 giving "5%"; types 2 and 3 are whole numbers
// with the fraction cut.
TEST(ArtifactLookTest, RuneFiguresAndPercents) {
    struct Case {
        int32_t type;
        double v;
        const char* figure;
    };
    for (const auto& c : std::vector<Case>{{3, 120.7, "120"}, {19, 0.125, "12.5%"}, {19, 0.05, "5%"}, {19, 0.0525, "5.2%"}, {2, 80, "80"}})
        EXPECT_EQ(ArtifactLook::runeFigure(c.type, c.v), c.figure) << c.type << " " << c.v;
    // The two helpers treat a half differently: wholePercent cuts 15.5 to 15, roundPercent takes
    // 75.5 up to 76.
    EXPECT_EQ(ArtifactLook::wholePercent(0.155), "15%");
    EXPECT_EQ(ArtifactLook::roundPercent(0.755), 76);
    std::vector<int32_t> order;
    // The types go in as 19, 2, 3, 4, 32 and come out with 4 ahead of 2, so the order is neither
    // that of the input nor ascending.
    for (const auto& l : ArtifactLook::runeLines({{19, 0.1}, {2, 5}, {3, 0.5}, {4, 10}, {32, 0.2}})) order.push_back(l.type);
    EXPECT_EQ(order, (std::vector<int32_t>{4, 2, 19, 32})) << "fixed order; attack 0.5 is cut to 0 and left out";
}

namespace {
// Stricter than being shown: the widget must hang directly on the content's top layer. During a
// fade it hangs on another parent, and this gives false. A null widget also gives false.
bool onContent(ArtifactContent& c, const std::shared_ptr<GpuLayerDisplayBase>& w) {
    return w && w->panelTopLayer()->parent() == c.panelTopLayer().get();
}
}  // namespace

TEST_F(PanelArtifactTest, AHeroFromTheListAnActivationAndBackFadeTheirViewsInAndAnotherShowGivesTheFadeUp) {
    // The list has to come first, as the fade belongs to the step from the list to a hero.
    panel->showHeroSelectList({heroView(false)});
    build();
    panel->showArtifact(heroView(false));
    EXPECT_TRUE(content().fading());
    EXPECT_FALSE(onContent(content(), content().detail())) << "the views ride the fade's holder";
    EXPECT_FALSE(onContent(content(), content().left()));
    // Waits for the end of the fade, at most 12 frames; afterwards the views must be back on the
    // content itself.
    for (int i = 0; i < 12 && content().fading(); ++i) step();
    EXPECT_FALSE(content().fading());
    EXPECT_TRUE(onContent(content(), content().detail()));
    EXPECT_TRUE(onContent(content(), content().left()));

    // A new object with the same ids and the same activation state, so the comparison cannot rest
    // on the pointer.
    panel->showArtifact(heroView(false));
    EXPECT_FALSE(content().fading()) << "the same hero again plays no fade";
    // The same hero, now activated: only the detail fades, while the tab column stays where it is.
    panel->showArtifact(heroView(true));
    EXPECT_TRUE(content().fading()) << "the activation fades the detail in again";
    EXPECT_TRUE(onContent(content(), content().left())) << "the tab column stays";

    // Back half-way through: the detail's fade is given up, the list fades in alone.
    content().onBack();
    EXPECT_TRUE(content().fading());
    EXPECT_FALSE(content().detail()->panelTopLayer()->parent()) << "nothing of the given-up fade stays";
    // Lets the list's own fade finish before its final parent is checked.
    for (int i = 0; i < 12 && content().fading(); ++i) step();
    EXPECT_TRUE(onContent(content(), content().heroSelect()));
    EXPECT_FALSE(content().attached(content().detail()));
}

TEST_F(PanelArtifactTest, TheProtectionBoxShowsWhereOfferedAndItsCostsCountOnlyWhileTicked) {
    build();
    auto hero = heroView(true);
    auto data = std::make_shared<ArtifactStrengthenUiData>();
    data->nextStrengthenLevel = 3;
    data->consumeList = {reward(100, "", 100, 100)};
    panel->setItemNum(data->consumeList);
    panel->isStrengthenMax(false);
    panel->showArtifactStrengthen(hero, data);
    auto& s = *content().strengthen();
    EXPECT_FALSE(s.protectShown()) << "a step without protection";
    // One owned of two needed. This record is not in the setItemNum list, so its own curAmount
    // decides whether it is short.
    auto clover = reward(601, "clover", 2, 1);
    // The box needs a step that can fail; the costs it would add come from protectConsumeList.
    data->isWillFail = true;
    data->protectConsumeList = {clover};
    panel->showArtifactStrengthen(hero, data);
    EXPECT_TRUE(s.protectShown());
    EXPECT_EQ(s.protectCards(), 0u) << "unticked at first";
    EXPECT_TRUE(s.strengthenButton()->enabled());
    // Ticking adds the clover to the costs at once, and as it is short the button closes.
    s.setProtect(true);
    EXPECT_EQ(s.protectCards(), 1u);
    EXPECT_FALSE(s.strengthenButton()->enabled()) << "one clover short";
    EXPECT_FALSE(s.protectCardLit(0)) << "a short protection cost is greyed";
    EXPECT_EQ(s.shortMarks(), 0u) << "greyed, not covered by a dark square";
    // Changes the shared record in place. The layer is shown again below to pick the new amount
    // up.
    clover->curAmount = 2;
    panel->showArtifactStrengthen(hero, data);
    EXPECT_EQ(s.protectCards(), 1u) << "the choice stands over a redraw";
    EXPECT_TRUE(s.protectCardLit(0));
    EXPECT_TRUE(s.strengthenButton()->enabled());
    events.got.clear();
    // Calls the button's handler directly; the flag in the event is what tells the listener to use
    // the protection.
    s.onStrengthen();
    auto e = std::dynamic_pointer_cast<ArtifactStrengthenEvent>(events.got.back());
    ASSERT_TRUE(e);
    EXPECT_TRUE(e->isProtect);

    // The box disappears but its tick was never removed. The event must therefore depend on the
    // box being shown as well as ticked.
    data->isWillFail = false;
    panel->showArtifactStrengthen(hero, data);
    s.onStrengthen();
    e = std::dynamic_pointer_cast<ArtifactStrengthenEvent>(events.got.back());
    EXPECT_FALSE(e->isProtect) << "a ticked box that is not shown asks for nothing";
}

TEST_F(PanelArtifactTest, TheLevelUpButtonStandsUnderAnInlaidRuneTheBagCanRaise) {
    build();
    auto ready = runeView("r1", {{3, 50}});
    // The one rune marked as ready for a level-up, at index 1. Its neighbours are a rune without
    // the mark and an open hole.
    ready->isCanLvup = true;
    RuneHoleList holes = {runeView("r2", {{3, 100}}), ready, holeView(ArtifactRuneOpenUiData::CAN_INSERTED)};
    struct Case {
        int32_t hole;
        bool offered;
    };
    // The three cases select a rune that cannot be raised, the one that can, and a hole with no
    // rune at all.
    for (const auto& c : {Case{0, false}, Case{1, true}, Case{2, false}}) {
        panel->showArtifactRuneDevelop(heroView(true), holes, c.hole);
        auto& r = *content().runeDevelop();
        EXPECT_EQ(r.lvupButton()->visible(), c.offered) << c.hole;
        events.got.clear();
        // The handler is called even where the button is hidden, so it has to check the selected
        // hole itself and send nothing.
        r.onRuneLvup();
        ASSERT_EQ(events.got.size(), c.offered ? 1u : 0u) << c.hole;
        if (!c.offered) continue;
        auto e = std::dynamic_pointer_cast<ArtifactRuneEvent>(events.got[0]);
        ASSERT_TRUE(e);
        EXPECT_EQ(e->getId(), ArtifactModule::EVENT_PANEL_ARTIFACT_RUNE_LVUP);
        // The event carries the inlaid record itself together with its hole index, so the listener
        // knows which rune to raise and where it sits.
        EXPECT_EQ(e->runeData, ready);
        EXPECT_EQ(e->holeIndex, 1);
    }
}

// Back from a hero's strengthen tab reaches the list, and back again leaves for home: the return releases the
// whole screen inside the back handler, so nothing of it may be reached afterwards. Only the UI root holds the
// screen here, as in the program (home stays shown under it, as the hero ring opens it).
TEST_F(PanelArtifactTest, BackToHomeReleasesTheScreenAndTouchesNothingOfItAfterwards) {
    auto& ui = UIMain::instance();
    ui->registerPanelClass(UiConstant::PANEL_HOME, [] { return std::make_shared<GpuDisplayBase>(); });
    ui->showPanel(UiConstant::PANEL_HOME);
    step(3);
    // Shown on top of home; the root must hand back the same panel that SetUp fetched and not make
    // a second one.
    ASSERT_EQ(ui->showPanel(PanelArtifact::ID, true), panel);
    panel->showHeroSelectList({heroView(true)});
    build();
    panel->showArtifact(heroView(true));
    content().left()->onClickTab(1);
    step(3);
    // A plain pointer, because content() goes through the panel member, which is reset before the
    // second back, and a shared one would keep the screen alive.
    ArtifactContent* screen = &content();
    // First step back: from the hero's tab to the list, with the screen still open.
    screen->onBack();
    step(3);
    ASSERT_EQ(content().curPanelId(), ArtifactContent::ARTIFACT_HERO_SELECT);
    // Tells whether the panel still exists without holding it.
    std::weak_ptr<PanelArtifact> gone = panel;
    // Leaves the UI root as the owner, so its own release during back is the one that destroys the
    // panel.
    panel.reset();
    // Freed blocks are overwritten while back runs, so that a member read after the release is garbage.
    mallopt(M_PERTURB, 0xa5);
    // The screen is destroyed inside this call, so the pointer must not be used after it.
    screen->onBack();
    // Switched off at once, so the checks and the later tests run with normal memory handling.
    mallopt(M_PERTURB, 0);
    EXPECT_TRUE(gone.expired()) << "released on the way home";
    EXPECT_EQ(ui->panelStack(), (std::vector<std::string>{UiConstant::PANEL_HOME}));
    // Further frames after the release would reach any frame callback or motion that the screen
    // had left behind.
    step(3);
}
