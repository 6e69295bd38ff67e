// The equipment screen headless: the panel made by the UI root on a small common atlas, filled as the equipment
// module fills it, and driven through its hero list, the trinket frame's screens and the armor screen.
#include <gtest/gtest.h>

#include <set>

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
#include "display/panel/LayerSprite.h"
#include "display/panel/UIDummy.h"
#include "display/text/UITextField.h"
#include "display/texture/UICommonTextureManager.h"
#include "features/equip/EquipEvents.h"
#include "features/equip/EquipModule.h"
#include "features/equip/ui/ArmorContent.h"
#include "features/equip/ui/ArmorDevelopContent.h"
#include "features/equip/ui/ArmorHeroInfoContent.h"
#include "features/equip/ui/EquipHeroSelect.h"
#include "features/equip/ui/HeroCardInfo.h"
#include "features/equip/ui/PanelEquip.h"
#include "features/equip/ui/TrinketBagContent.h"
#include "features/equip/ui/TrinketCard.h"
#include "features/equip/ui/TrinketContent.h"
#include "features/equip/ui/TrinketDetailContent.h"
#include "features/equip/ui/TrinketHeroInfoContent.h"
#include "features/equip/ui/TrinketPolishContent.h"
#include "features/equip/ui/TrinketPolishDetailContent.h"
#include "features/equip/ui/TrinketPolishEquipDetailContent.h"
#include "features/equip/ui/TrinketPolishProp.h"
#include "features/equip/ui/TrinketPolishRecoverContent.h"
#include "features/equip/ui/TrinketStrengthenContent.h"
#include "features/equip/ui/TrinketStrengthenMultiLayerMc.h"
#include "features/equip/ui/TrinketTransferContent.h"
#include "features/equip/ui/TrinketTransferMultiLayerMc.h"
#include "model/tables/HeroContainer.h"
#include "model/tables/HeroData.h"
#include "platform/gpu/TouchProcessor.h"
#include "screens/top/PanelTop.h"
#include "screens/top/TopContent.h"
#include "support/BattleArtFiles.h"
#include "support/BuiltTopBar.h"
#include "support/DrawnPictures.h"
#include "support/HeadlessGl.h"
#include "support/MessageRecorder.h"
#include "support/Pixels.h"
#include "support/ShortMotions.h"
#include "support/TestMovies.h"
#include "support/TouchGestures.h"
#include "widgets/buttons/UILeftTab.h"
#include "widgets/buttons/UISimpleButton.h"
#include "widgets/buttons/UIWidgetKit.h"
#include "widgets/cards/ShareSmallUICard.h"
#include "widgets/counters/UIPropNum.h"
#include "widgets/scroll/ListPanel.h"
#include "widgets/scroll/ScrollPanel.h"

using namespace vt;
using namespace vt::test;

namespace {

AttributeValue rolled(int32_t type, double value) {
    AttributeValue a;
    a.type = type;
    a.value = value;
    return a;
}

TrinketUiDataPtr trinket(const std::string& id, int32_t type, int32_t level = 1, std::vector<AttributeValue> rows = {}) {
    auto t = std::make_shared<TrinketUiData>();
    t->id = id;
    t->dataId = "r_" + id;
    t->name = "饰品" + id;
    t->type = type;
    t->strengthenLv = level;
    t->limitWearLevel = 10;
    t->attributes = {{3, 40}};
    t->randomAttributes = std::move(rows);
    return t;
}

EquipUiDataPtr piece(int32_t type, int32_t level, int32_t cap) {
    auto e = std::make_shared<EquipUiData>();
    e->id = "e" + std::to_string(type);
    e->dataId = "d" + std::to_string(type);
    e->name = "防具" + std::to_string(type);
    e->type = type;
    e->strengthenLv = level;
    e->canStrengthenLv = cap;
    e->attributes = {{3, 120.9}, {2, 1000}};
    return e;
}

std::shared_ptr<HeroUiData> hero(const std::string& id, int32_t level) {
    auto h = std::make_shared<HeroUiData>();
    h->id = id;
    h->dataId = "d_" + id;
    h->name = "英雄" + id;
    h->level = level;
    h->quality = 2;
    h->star = 1;
    h->maxStar = 5;
    h->equips = std::vector<EquipUiDataPtr>{piece(0, 3, 10), piece(1, 3, 10), piece(2, 5, 10)};
    h->trinkets = std::vector<TrinketUiDataPtr>{trinket("w0", 0, 1, {rolled(3, 10), rolled(3, 20)}), nullptr, nullptr, nullptr};
    return h;
}

// Every text drawn under a layer, in drawing order.
void collectTexts(const gpu::DisplayObject& o, std::vector<std::string>& out) {
    if (auto* t = dynamic_cast<const UITextField*>(&o)) {
        if (t->text()) out.push_back(*t->text());
        return;
    }
    if (auto* sp = dynamic_cast<const gpu::Sprite*>(&o))
        for (int i = 0; i < sp->numChildren(); ++i) collectTexts(*sp->getChildAt(i), out);
}
std::vector<std::string> texts(const GpuLayerDisplayBase& w) {
    std::vector<std::string> out;
    collectTexts(*w.textLayer(), out);
    return out;
}
bool has(const std::vector<std::string>& all, const std::string& t) { return std::find(all.begin(), all.end(), t) != all.end(); }
bool inside(const gpu::DisplayObject* o, const gpu::DisplayObject* ancestor) {
    for (; o; o = o->parent())
        if (o == ancestor) return true;
    return false;
}

// The band of the worn trinket's card: pure green, so the rendered frame shows where the card stands.
constexpr uint32_t BAND = 0x00FF00FF;
// The band of a bag trinket's card, the page dots and the page arrows, each of a colour of its own.
constexpr uint32_t BAG_BAND = 0xFF0000FF, PAGE_DOT = 0xFFFF00FF, ARROW = 0x0000FFFF;
// The selected look of the left tabs, which the armor tabs' sliding marker wears.
constexpr uint32_t SELECTED_TAB = 0xFF8000FF;
// The armor plates' fighting and attack icons, drawn from art of the same size.
constexpr uint32_t FIGHTING_ICON = 0x8000FFFF, ATTACK_ICON = 0x00FF80FF;

class PanelEquipTest : public DisplayFixture {
protected:
    void SetUp() override {
        DisplayFixture::SetUp();
        UiConstant::UI_URL_BASE = "ui_assets/zh-CN";
        BaseModule::resetForTests();
        UIMain::resetForTests();
        UIWidgetKit::install();
        EquipScreens::install();
        UIMain::instance()->setSize(1280, 720);
        std::vector<Region> common = {{"Dummy", 4, 4}, {"lv_icon", 8, 8}, {"small_star", 6, 6}, {"white_grid9", 4, 4},
                                      {"bonus_activity_txt_bg", 20, 8}, {"trinket_strengthen_title", 10, 6}};
        common.push_back({"new_prop", 8, 8});
        common.push_back({"btn_icon", 8, 8});
        common.push_back({"max_icon", 12, 8});
        common.push_back({"polish_prop_highlight", 8, 8});
        common.push_back({"black_grid9", 4, 4});
        common.push_back({"arrow_line", 200, 14});
        common.push_back({"transfer_arrow", 40, 60});
        for (int i = 1; i <= 9; ++i) common.push_back({"green_bevel_grid9_0" + std::to_string(i), 4, 4});
        for (const char* g : {"white_grid9_0", "bg_grid9_0", "item_grid9_0", "white_bevel_grid9_0", "blue_highlight_bevel_grid9_0",
                              "white_bg_bevel_grid9_0", "polish_prop_select_grid9_0"})
            for (int i = 1; i <= 9; ++i) common.push_back({g + std::to_string(i), 4, 4});
        for (int i = 1; i <= 9; ++i) common.push_back({"trinket_green_grid9_0" + std::to_string(i), 4, 4, BAND});
        for (int i = 1; i <= 9; ++i) common.push_back({"trinket_red_grid9_0" + std::to_string(i), 4, 4, BAG_BAND});
        common.push_back({"scroll_page_cur_bg", 20, 20, PAGE_DOT});
        common.push_back({"fighting_icon", 40, 40, FIGHTING_ICON});
        for (int i = 0; i < 4; ++i) common.push_back({"trinket_txt_" + std::to_string(i), 8, 8});
        common.push_back({"attack_icon", 40, 40, ATTACK_ICON});
        common.push_back({"scroll_page_bg", 10, 10, PAGE_DOT});
        common.push_back({"scroll_arrow_left", 16, 30, ARROW});
        common.push_back({"scroll_arrow_right", 16, 30, ARROW});
        for (const char* g : {"left_tab_grid9_0", "left_tab_disabled_grid9_0"})
            for (int i = 1; i <= 3; ++i) common.push_back({g + std::to_string(i), 4, 4});
        // The hero rows' plates (three-slices across, as high as the rows lay them) and pictures.
        for (int i = 1; i <= 9; ++i) common.push_back({"gray_grid9_0" + std::to_string(i), 4, 4});
        for (const char* g : {"hero_lv_bg_grid9_0", "hero_quality_bg_3_grid9_0", "hero_strengthen_bg_grid9_0"})
            for (int i = 1; i <= 3; ++i) common.push_back({g + std::to_string(i), 4, 36});
        for (const char* p : {"hero_quality_left_texture", "hero_quality_right_texture", "small_star_shadow"})
            common.push_back({p, 16, 16});
        // The trinket column's hero card.
        for (const char* p : {"mini_star", "mini_lv", "hero_type_1", "hero_bag_quality_bg_3"}) common.push_back({p, 10, 10});
        for (int i = 1; i <= 9; ++i) common.push_back({"hero_quality_bg_grid9_3" + std::to_string(i), 4, 4});
        for (const char* g : {"mini_black_bevel_grid9_0", "mini_left_arrow_bevel_grid9_0"})
            for (int i = 1; i <= 3; ++i) common.push_back({g + std::to_string(i), 4, 22});
        // Tab looks are vertical three-slices: a wide piece so the selected look covers its place.
        for (int i = 1; i <= 3; ++i) common.push_back({"left_tab_highlight_grid9_0" + std::to_string(i), 100, 4, SELECTED_TAB});
        putAtlas("ui_assets/zh-CN/commonRes", "commonRes.png", common);
        installShortMotions();
        // The strengthen movie: 40 frames, the three item layers and the six placeholders drawing "Dummy".
        std::vector<std::string> strengthen(13, TrinketStrengthenMultiLayerMc::DUMMY);
        for (size_t pos = 3; pos <= 6; ++pos) strengthen[12 - pos] = "white_grid9";
        putMovie(roots, TrinketStrengthenMultiLayerMc::MOVIE, strengthen, 40);
        std::vector<std::string> transfer;
        for (size_t p = TrinketTransferMultiLayerMc::PLACES; p-- > 0;) transfer.push_back(TrinketTransferMultiLayerMc::SYMBOLS[p]);
        putMovie(roots, TrinketTransferMultiLayerMc::MOVIE, transfer, 12);
        putMovie(roots, TrinketPolishEquipDetailContent::POLISH_MOVIE, {"white_grid9"}, 6);
        // The polish screen's own motions, four frames each: fades, and moves of 40 authored units.
        auto& motions = UIXmlInfoManager::instance().mapCommonInfo;
        auto motion = [](const std::string& from, const std::string& to) {
            return std::make_shared<XMLInfo>(parseXml(motionXml("x=\"0\" y=\"0\" scaleX=\"1\" scaleY=\"1\"",
                                                                {{"index=\"0\" " + from + " tweenSnap=\"1\"", "alphaMultiplier=\"0\""},
                                                                 {"index=\"3\" " + to, ""}})));
        };
        motions["prop_fade_in.xml"] = motion("x=\"40\"", "x=\"0\"");
        motions["polish_success_fade_in.xml"] = motion("x=\"40\"", "x=\"0\"");
        motions["prop_highlight.xml"] = motion("x=\"0\"", "x=\"0\"");
        motions["trinket_prop_change_right.xml"] = motion("x=\"0\"", "x=\"-40\"");
        motions["trinket_prop_change_left.xml"] = motion("x=\"0\"", "x=\"40\"");
        bool loaded = false;
        UICommonTextureManager::instance().loadTextures(Fn<void()>([&] { loaded = true; }));
        for (int i = 0; i < 20 && !loaded; ++i) step();
        ASSERT_TRUE(loaded);
        panel = std::dynamic_pointer_cast<PanelEquip>(UIMain::instance()->getPanel(EquipModule::PANEL_ID));
        ASSERT_TRUE(panel);
        for (const auto& e : panel->eventList()) panel->addCallback(e, &events);
    }
    void TearDown() override {
        panel.reset();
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
    // Opens on the hero list of the tab, textures loaded and the list filled.
    void open(int32_t tab, std::vector<std::shared_ptr<HeroUiData>> heroes) {
        panel->showHeroSelectList(heroes, tab);
        panel->loadTextuer();
        for (int i = 0; i < 20 && !content().textureComplete(); ++i) step();
        step(5);
    }
    void openTrinkets() {
        open(EquipModule::TAB_TRINKET, {hero("a", 20)});
        panel->showHeroData(hero("a", 20), EquipModule::TAB_TRINKET);
        panel->showTrinketsBag({trinket("b1", 0, 1, {rolled(4, 5)}), trinket("b2", 0)}, 0, 50);
        settle();
    }
    // The strengthen screen over the worn trinket, as the module opens it.
    void openStrengthen() {
        openTrinkets();
        frame().detail()->press(TrinketDetailContent::STRENGTHEN);
        panel->showTrinketStrengthen();
        settle();
    }
    // The strengthen material: `need` of it for one strengthen, `have` held.
    static std::shared_ptr<RewardUiData> material(int32_t need, int32_t have) {
        auto cost = std::make_shared<RewardUiData>();
        cost->type = 100;
        cost->designAmount = need;
        cost->curAmount = have;
        return cost;
    }
    // The polish screen over the worn trinket with these rolls, the three-row b1 as its material.
    void openPolish(std::vector<AttributeValue> rolls) {
        open(EquipModule::TAB_TRINKET, {hero("a", 20)});
        auto h = hero("a", 20);
        (*h->trinkets)[0] = trinket("w0", 0, 1, std::move(rolls));
        panel->showHeroData(h, EquipModule::TAB_TRINKET);
        panel->showTrinketsBag({trinket("b1", 0, 1, {rolled(4, 5), rolled(2, 300), rolled(3, 7)}), trinket("b2", 0)}, 0, 50);
        settle();
        for (int i = 0; i < 20; ++i) step();
        panel->guideClickTrinketItem(0);
        settle();
        panel->showTrinketPolish(2000);
        ASSERT_TRUE(frame().polishShowing());
    }
    void replaceAndRestore(bool leave);
    // Battle figure art for the heroes of hero(): each design runs on art whose pieces are all of one colour.
    void putFigures(const std::vector<std::pair<std::string, uint32_t>>& colours) {
        DesignDataMap designs;
        for (const auto& [id, rgba] : colours) {
            auto design = std::make_shared<HeroData>();
            design->id = "d_" + id;
            auto quality = std::make_shared<HeroQualityData>();
            quality->resId = "art_" + id;
            putSkeletalUnit(roots, quality->resId);
            putBytes(roots.install, "bone_art/heros/" + quality->resId + "/texture.png",
                     image::ImageDecoder::encodePng(image::Bitmap(32, 16, rgba)));
            design->qualityDatas[2] = quality;
            designs[design->id] = design;
        }
        HeroContainer::instance()->mapDesignData = designs;
    }
    // The armor screen of `shown` among `heroes`, at rest.
    ArmorContent& openArmor(const std::vector<std::shared_ptr<HeroUiData>>& heroes, const std::shared_ptr<HeroUiData>& shown) {
        open(EquipModule::TAB_ARMOR, heroes);
        panel->showHeroData(shown, EquipModule::TAB_ARMOR);
        auto& armor = *content().armor();
        for (int i = 0; i < 30 && armor.moving(); ++i) step();
        EXPECT_FALSE(armor.moving());
        return armor;
    }
    // The middle of the armor card's touch area, on the stage.
    static gpu::Point cardMiddle(const ArmorContent& armor) {
        const auto& card = *armor.info()->heroCard();
        return card.panelTopLayer()->localToGlobal(
            {equipui::HeroCardInfo::AREA_X + equipui::HeroCardInfo::AREA_W / 2, equipui::HeroCardInfo::AREA_H / 3});
    }
    // A picture file of one colour in the install folder.
    void putPicture(const std::string& path, uint32_t rgba, int w = 567, int h = 555) {
        image::Bitmap bmp(w, h, rgba);
        auto png = image::ImageDecoder::encodePng(bmp);
        roots.putInstall(path, std::string(png.begin(), png.end()));
    }
    static std::vector<int32_t> states(const TrinketPolishEquipDetailContent& t) {
        std::vector<int32_t> out;
        for (const auto& r : t.rows()) out.push_back(r->state());
        return out;
    }
    static int visibleRows(const TrinketPolishEquipDetailContent& t) {
        int n = 0;
        for (const auto& r : t.rows()) n += r->visible();
        return n;
    }
    // A horizontal swipe across the middle of the bag trinket detail's page (finger left: dx < 0), on a stage
    // that holds the panel; the page list has finished its fill.
    void swipeBagDetail(gpu::TouchProcessor& touches, double dx) {
        const auto& view = *frame().bagDetail()->view();
        const auto mid = view.localToGlobal({TrinketBagDetailContent::PAGE_W / 2.0, TrinketBagDetailContent::PAGE_H / 3.0});
        swipe(touches, *clock, mid.x, mid.y, dx);
        step(2);
    }
    // Steps until the trinket frame's slides and fades have ended.
    void settle() {
        for (int i = 0; i < 30 && content().trinket() && frame().moving(); ++i) step();
        if (content().trinket()) {
            ASSERT_FALSE(frame().moving());
        }
    }
    EquipContent& content() { return *panel->equipContent(); }
    TrinketContent& frame() { return *content().trinket(); }
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& m : events.got) out.push_back(m->getId());
        return out;
    }
    template <class T>
    std::shared_ptr<T> last() const {
        return events.got.empty() ? nullptr : std::dynamic_pointer_cast<T>(events.got.back());
    }

    // A top bar that a test attaches outlives the panel, which keeps only its address.
    std::shared_ptr<PanelTop> topBar;
    std::shared_ptr<PanelEquip> panel;
    MessageRecorder events;
};

}  // namespace

TEST_F(PanelEquipTest, TheContentStandsInACentredBoxMovedLeftAndDown) {
    struct Case {
        double w, h, x, y;
    };
    for (const auto& k : {Case{1280, 720, 54, 63}, Case{1600, 900, 214, 153}}) {
        panel->setSize(k.w, k.h);
        EXPECT_EQ(content().x(), k.x) << k.w;
        EXPECT_EQ(content().y(), k.y) << k.w;
    }
}

// The bag trinket detail's pages and page dots on every UI height, the UI resized under them: below the top bar's
// buttons over its right end and inside the screen; where the frame already stands below them (a UI taller than
// 720, as a 960 x 640 window gives) at the frame's top and at full size.
TEST_F(PanelEquipTest, TheBagTrinketDetailStandsBelowTheTopBarsButtonsInsideTheScreen) {
    openTrinkets();
    for (int i = 0; i < 20; ++i) step();
    panel->guideClickTrinketItem(0);
    settle();
    ASSERT_TRUE(frame().bagDetailShowing());
    struct Case {
        double w, h;
        bool atFrameTop;
    };
    for (const auto& k : {Case{1280, 720, false}, Case{1280, 854, true}, Case{1600, 900, true}, Case{1280, 720, false}}) {
        SCOPED_TRACE(k.h);
        panel->setSize(k.w, k.h);
        const auto& d = *frame().bagDetail();
        const auto top = d.view()->localToGlobal({0, 0});
        const auto end = d.view()->localToGlobal({TrinketBagDetailContent::PAGE_W, TrinketBagDetailContent::PAGE_H + ScrollPanel::PAGE_NUMBER_HEIGHT});
        EXPECT_GE(top.y, TrinketContent::TOP_ROW_BOTTOM) << "the pages meet the top bar's buttons";
        EXPECT_LE(end.y, k.h) << "the page dots run off the bottom edge";
        EXPECT_LE(end.x, k.w);
        if (k.atFrameTop) {
            EXPECT_EQ(d.y(), 0);
            EXPECT_EQ(d.scaleY(), 1);
        } else {
            EXPECT_NEAR(end.y, k.h, 1) << "drawn smaller than the room asks";
        }
    }
}

TEST_F(PanelEquipTest, TheHeroListIsBuilt100MsLaterFromTheListKeptThen) {
    panel->showHeroSelectList({hero("a", 5)}, EquipModule::TAB_TRINKET);
    std::vector<std::shared_ptr<HeroUiData>> seven;
    for (int i = 0; i < 7; ++i) seven.push_back(hero("h" + std::to_string(i), 10 - i));
    panel->showHeroSelectList(seven, EquipModule::TAB_TRINKET);
    EXPECT_EQ(panel->heroLen(), 0) << "nothing before the delay";
    clock->advance(99);
    frames.raise();
    EXPECT_EQ(panel->heroLen(), 0);
    step(4);
    EXPECT_EQ(panel->heroLen(), 7) << "both calls build from the list kept last";
    for (int i = 0; i < 10; ++i) step();
    EXPECT_EQ(content().heroSelect()->list()->itemList().size(), 7u);
    EXPECT_TRUE(content().heroSelect()->list()->cachePageEnable) << "built pages are kept";
    EXPECT_FALSE(content().heroSelect()->list()->loop);
    panel->guideClickHeroIndexItem(3);
    auto e = last<EquipHeroSelectEvent>();
    ASSERT_TRUE(e);
    EXPECT_EQ(e->hero->id, "h3");
    EXPECT_EQ(e->type, EquipModule::TAB_TRINKET);
    events.got.clear();
    panel->guideClickHeroIndexItem(7);
    EXPECT_TRUE(events.got.empty()) << "no row there";
}

// A hero row's armor cells are drawn one cell wide (the 50 px of an empty trinket cell, 55 apart), not at a
// fixed 30 % that left them about 14 px across.
TEST_F(PanelEquipTest, AHeroRowsArmorCellsAreOneCellWide) {
    panel->showHeroSelectList({hero("a", 5)}, EquipModule::TAB_ARMOR);
    clock->advance(100);
    for (int i = 0; i < 14; ++i) step();
    ASSERT_EQ(content().heroSelect()->list()->itemList().size(), 1u);
    auto* row = dynamic_cast<EquipHeroItem*>(content().heroSelect()->list()->itemList()[0].get());
    ASSERT_TRUE(row);
    ASSERT_EQ(row->cards().size(), 4u) << "the head and three armor cells";
    std::vector<double> lefts;
    for (size_t i = 1; i < row->cards().size(); ++i) {
        const auto& inner = *row->cards()[i]->inner();
        const auto box = inner.panelTopLayer()->getBounds(nullptr);  // frames on top: the row draws them there
        EXPECT_NEAR(box.width, 50, 1) << "cell " << i;
        EXPECT_NEAR(box.height, 50, 1) << "cell " << i;
        lefts.push_back(box.x);
    }
    EXPECT_NEAR(lefts[1] - lefts[0], 55, 0.5);
    EXPECT_NEAR(lefts[2] - lefts[1], 55, 0.5);
}

// A hero row of either tab as the player sees it: the tinted frame and the dark strip, the level plate, the
// quality plate between its two ends with the name, the strengthen plate with its step (also +0), five star
// slots with the right-most filled; a trinket row's empty cells and the "+" of a worn trinket above level 1.
TEST_F(PanelEquipTest, AHeroRowIsDrawnAsThePlayerSeesIt) {
    struct Case {
        int32_t tab;
        int32_t strengthen;
    };
    for (const Case c : {Case{EquipModule::TAB_ARMOR, 0}, Case{EquipModule::TAB_TRINKET, 3}}) {
        SCOPED_TRACE(c.tab);
        auto h = hero("a", 5);
        h->strengthenLv = c.strengthen;
        h->star = 3;
        (*h->trinkets)[0]->strengthenLv = 2;
        panel->showHeroSelectList({h}, c.tab);
        clock->advance(100);
        for (int i = 0; i < 14; ++i) step();
        ASSERT_EQ(content().heroSelect()->list()->itemList().size(), 1u);
        auto* row = dynamic_cast<EquipHeroItem*>(content().heroSelect()->list()->itemList()[0].get());
        ASSERT_TRUE(row);
        const auto pictures = widgetPictures(*row);
        const auto at = [&](const std::string& name, const gpu::Rectangle& box) {
            return std::count_if(pictures.begin(), pictures.end(), [&](const DrawnPicture& p) { return p.name == name && p.box == box; });
        };
        struct Picture {
            const char* name;
            gpu::Rectangle box;
        };
        for (const Picture& p : {Picture{"white_grid9_0", {0, 0, 476, 138}}, Picture{"gray_grid9_0", {130, 6, 338, 33}},
                                 Picture{"hero_lv_bg_grid9_0", {130, 6, 100, 36}}, Picture{"lv_icon", {134, 8, 8, 8}},
                                 Picture{"hero_quality_bg_3_grid9_0", {234, 6, 150, 36}},
                                 Picture{"hero_quality_left_texture", {230, 6, 16, 16}},
                                 Picture{"hero_quality_right_texture", {380, 6, 16, 16}},
                                 Picture{"hero_strengthen_bg_grid9_0", {400, 6, 60, 36}}})
            EXPECT_EQ(at(p.name, p.box), 1) << p.name;
        for (int s = 0; s < 5; ++s) {
            const gpu::Rectangle slot{378.0 + 18 * s, 46, 16, 16};
            EXPECT_EQ(at("small_star_shadow", slot), 1) << "slot " << s;
            EXPECT_EQ(at("small_star", {slot.x, slot.y, 6, 6}), s >= 2 ? 1 : 0) << "slot " << s;
        }
        const auto texts = widgetTexts(*row);
        const auto step = withText(texts, "+" + std::to_string(c.strengthen));
        ASSERT_TRUE(step);
        EXPECT_EQ(step->color, ColorUtil::green());
        const auto name = withText(texts, "英雄a");
        ASSERT_TRUE(name);
        EXPECT_EQ(name->color, ColorUtil::white()) << "white on the coloured plate";
        if (c.tab == EquipModule::TAB_TRINKET) {
            for (int slot = 1; slot < 4; ++slot)
                EXPECT_EQ(at("item_grid9_0", {130.0 + 55 * slot, 70, 50, 50}), 1) << "empty slot " << slot;
            const auto plus = withText(texts, "+1");
            ASSERT_TRUE(plus) << "the worn trinket of level 2";
            EXPECT_EQ(plus->field->fontSize(), 18);
        }
    }
}

TEST_F(PanelEquipTest, TheTrinketFrameGoesUpOneLevelAtATimeAndThenToTheHeroList) {
    openTrinkets();
    ASSERT_TRUE(content().trinketShowing());
    EXPECT_TRUE(frame().bagShowing());
    EXPECT_EQ(frame().bag()->countText(), "2/50");
    EXPECT_EQ(frame().bag()->cellCount(), 16u);
    EXPECT_EQ(frame().detail()->btnType(), TrinketDetailContent::TYPE_TACK_OFF);

    for (int i = 0; i < 20; ++i) step();
    panel->guideClickTrinketItem(1);
    settle();
    EXPECT_TRUE(frame().bagDetailShowing());
    EXPECT_FALSE(frame().bagShowing());
    EXPECT_EQ(frame().bagDetail()->getUiData()->id, "b2");
    EXPECT_EQ(frame().detail()->btnType(), TrinketDetailContent::TYPE_TACK_POLISH);
    EXPECT_TRUE(frame().bagDetail()->wearEnabled()) << "wear level 10 for a level-20 hero";
    {
        auto stage = gpu::Stage::create(1280, 720);
        gpu::TouchProcessor touches(*stage);
        stage->addChild(panel);
        swipeBagDetail(touches, -300);
        EXPECT_EQ(frame().bagDetail()->getUiData()->id, "b1") << "the pages wrap around";
        panel->removeFromParent();
    }

    panel->guideClickBack();
    settle();
    EXPECT_TRUE(frame().bagShowing()) << "back brings the bag";
    EXPECT_TRUE(content().trinketShowing());
    panel->guideClickBack();
    settle();
    EXPECT_TRUE(content().heroListShowing());
}

// The worn trinket's buttons: a fresh draw gives strengthen and take off with their icon, the bag shown again
// gives them without it; a strengthen-max trinket's strengthen button is disabled and carries the max mark,
// take off stays usable.
TEST_F(PanelEquipTest, TheWornTrinketsButtonsCarryTheirIconOnAFreshDrawAndTheMaxMark) {
    openTrinkets();
    auto& d = *frame().detail();
    struct Case {
        bool max;
    };
    for (const Case c : {Case{false}, Case{true}}) {
        SCOPED_TRACE(c.max ? "strengthen max" : "below max");
        auto worn = trinket("w0", 0, 3);
        worn->isStrengthenMax = c.max;
        d.initData(worn, hero("a", 20));
        ASSERT_TRUE(d.firstButton() && d.secondButton());
        EXPECT_TRUE(d.firstButton()->icon()) << "strengthen with its icon";
        EXPECT_TRUE(d.secondButton()->icon()) << "take off with its icon";
        EXPECT_EQ(d.firstButton()->enabled(), !c.max);
        EXPECT_TRUE(d.secondButton()->enabled());
        const auto& mark = d.firstButton()->maxImage();
        EXPECT_EQ(mark && mark->visible(), c.max) << "the max mark";
        d.setBtnType(TrinketDetailContent::TYPE_TACK_POLISH);
        EXPECT_FALSE(d.firstButton()->icon());
        EXPECT_TRUE(d.firstButton()->enabled()) << "transfer is always usable";
        d.setBtnType(TrinketDetailContent::TYPE_TACK_OFF);
        EXPECT_FALSE(d.firstButton()->icon()) << "the pair again, without the icon";
        EXPECT_FALSE(d.secondButton()->icon());
        EXPECT_EQ(d.firstButton()->enabled(), !c.max);
        EXPECT_EQ(d.firstButton()->maxImage() && d.firstButton()->maxImage()->visible(), c.max);
    }
}

// A touch at a bag cell's middle, as a player taps: a filled cell shows nothing of its own but its card, which
// takes no touch, and must still open its trinket's page; an empty cell opens nothing.
TEST_F(PanelEquipTest, ATouchOnAFilledBagCellOpensItsTrinketsPage) {
    openTrinkets();
    for (int i = 0; i < 20; ++i) step();
    auto stage = gpu::Stage::create(1280, 720);
    gpu::TouchProcessor touches(*stage);
    stage->addChild(panel);
    const auto touchCell = [&](size_t i) {
        const auto& cells = frame().bag()->list()->itemList();
        ASSERT_LT(i, cells.size());
        const double half = TrinketItem::CELL_FRAME / 2.0;
        const auto mid = cells[i]->panelBottomLayer()->localToGlobal({half, half});
        touches.touch(0, gpu::TouchPhase::BEGAN, mid.x, mid.y);
        step();
        touches.touch(0, gpu::TouchPhase::ENDED, mid.x, mid.y);
        settle();
    };
    touchCell(5);
    EXPECT_TRUE(frame().bagShowing()) << "an empty cell opens nothing";
    EXPECT_FALSE(frame().bagDetailShowing());
    touchCell(1);
    EXPECT_TRUE(frame().bagDetailShowing()) << "the filled cell took no touch";
    ASSERT_TRUE(frame().bagDetail()->getUiData());
    EXPECT_EQ(frame().bagDetail()->getUiData()->id, "b2");
    panel->removeFromParent();
}

// Seventeen trinkets are two pages of sixteen cells. Turning to the second keeps the first built one page
// width to the left, where a swipe back slides it in, instead of dropping it and building it again.
TEST_F(PanelEquipTest, TurningABagPageKeepsThePageJustLeftBuiltBesideIt) {
    openTrinkets();
    std::vector<TrinketUiDataPtr> bag;
    for (int i = 0; i < 17; ++i) bag.push_back(trinket("t" + std::to_string(i), 0));
    panel->showTrinketsBag(bag, 0, 50);
    for (int i = 0; i < 40; ++i) step();
    auto& list = *frame().bag()->list();
    ASSERT_EQ(list.pageAmount(), 2);
    const ListItemPtr first = list.itemList()[0];
    ASSERT_TRUE(first);
    list.showNextList();
    for (int i = 0; i < 40; ++i) step();
    EXPECT_EQ(list.pageIndex(), 1);
    EXPECT_EQ(list.itemList()[0], first) << "the page left stays built";
    EXPECT_TRUE(list.isAttached(*first));
    EXPECT_EQ(first->x(), -double(TrinketBagContent::VIEW_W));
    ASSERT_TRUE(list.itemList()[16]);
    EXPECT_EQ(dynamic_cast<TrinketItem*>(list.itemList()[16].get())->trinket(), bag[16]);
    EXPECT_EQ(list.itemList()[16]->x(), 0);
}

TEST_F(PanelEquipTest, ABagTrinketAboveTheHerosLevelCannotBeWorn) {
    openTrinkets();
    auto high = trinket("hi", 0);
    high->limitWearLevel = 21;
    panel->showTrinketsBag({high, trinket("ok", 0)}, 0, 50);
    for (int i = 0; i < 20; ++i) step();
    panel->guideClickTrinketItem(0);
    settle();
    EXPECT_FALSE(frame().bagDetail()->wearEnabled());
    EXPECT_TRUE(frame().bagDetail()->warningShown());
    events.got.clear();
    panel->guideClickEquipTrinket();
    EXPECT_TRUE(events.got.empty());
    auto stage = gpu::Stage::create(1280, 720);
    gpu::TouchProcessor touches(*stage);
    stage->addChild(panel);
    swipeBagDetail(touches, -300);
    EXPECT_TRUE(frame().bagDetail()->wearEnabled());
    EXPECT_FALSE(frame().bagDetail()->warningShown());
    panel->guideClickEquipTrinket();
    auto wear = last<TrinketEvent>();
    ASSERT_TRUE(wear);
    EXPECT_EQ(wear->getId(), EquipModule::EVENT_TRINKET_EQUIP);
    EXPECT_EQ(wear->data->id, "ok");
    EXPECT_EQ(wear->heroId, "a");
    panel->removeFromParent();
}

TEST_F(PanelEquipTest, TheStrengthenScreenShowsTheNextLevelAndAfterASuccessTheOneAfter) {
    openTrinkets();
    frame().detail()->press(TrinketDetailContent::STRENGTHEN);
    ASSERT_EQ(names(), std::vector<std::string>{EquipModule::EVENT_TRINKET_STRENGTHEN});
    EXPECT_FALSE(frame().strengthenShowing()) << "nothing shows until the module agrees";
    // The module's answer, in its order.
    panel->showTrinketStrengthen();
    settle();
    panel->trinketStrengthenNextData(trinket("w0", 0, 2));
    auto cost = material(2000, 1999);
    panel->trinketOneStrengthenItem(cost);
    ASSERT_TRUE(frame().strengthenShowing());
    auto& s = *frame().strengthen();
    EXPECT_TRUE(has(texts(*s.secondPanel()), "饰品w0+1"));
    for (const auto& side : {s.firstPanel(), s.secondPanel()})
        for (const char* label : {"装备中", "未装备"}) EXPECT_FALSE(has(texts(*side), label)) << "two levels compared carry no worn label";
    EXPECT_FALSE(s.strengthenEnabled()) << "one short";
    cost->curAmount = 2000;
    panel->trinketOneStrengthenItem(cost);
    EXPECT_TRUE(s.strengthenEnabled());
    EXPECT_EQ(s.costText(), " x 2000");
    s.onStrengthen();
    auto e = last<TrinketStrengthenEvent>();
    ASSERT_TRUE(e);
    EXPECT_EQ(e->trinketData->id, "w0");
    EXPECT_EQ(e->materialData->strengthenLv, 2);

    panel->guideClickBack();
    settle();
    EXPECT_TRUE(frame().bagShowing());
    EXPECT_FALSE(frame().strengthenShowing());
}

// The strengthen title's band stands at the screen's top-left corner whatever the UI size, at its own size where
// the screen is drawn smaller (640).
TEST_F(PanelEquipTest, TheStrengthenTitleStandsAtTheScreensCorner) {
    openTrinkets();
    for (const auto& [w, h] : {std::pair{1280.0, 720.0}, std::pair{1600.0, 900.0}, std::pair{1280.0, 640.0}}) {
        panel->setSize(w, h);
        auto v = TrinketStrengthenContent::create(&content());
        v->setX(TrinketStrengthenContent::X);
        v->setSize(w, h);
        content().addChild(v);
        const auto& layer = v->title()->panelTopLayer();
        ASSERT_EQ(layer->numChildren(), 2);
        const auto& picture = *layer->getChildAt(0);
        const auto band = picture.localToGlobal({0, 0});
        const auto title = layer->getChildAt(1)->localToGlobal({0, 0});
        // A screen drawn smaller places the title through its scale: a rounding's worth off.
        EXPECT_NEAR(band.x, 0, 1e-9) << h;
        EXPECT_NEAR(band.y, 0, 1e-9) << h;
        EXPECT_NEAR(title.x, 20, 1e-9) << h;
        EXPECT_NEAR(title.y, 15, 1e-9) << h;
        EXPECT_NEAR(picture.localToGlobal({picture.width(), picture.height()}).x, picture.width(), 1e-9) << h;
        EXPECT_NEAR(picture.localToGlobal({picture.width(), picture.height()}).y, picture.height(), 1e-9) << h;
        content().removeChild(v);
        v->dispose();
    }
}

// The strengthen and transfer screens: two 580-high panels and a button row under them. On every UI size the row
// must start below the panels' bottom edge and each control end inside the screen, a margin above its bottom
// edge; a screen too short for the whole is drawn smaller, and no smaller than the room asks.
namespace {
struct RowFit {
    double w, h;
    bool room;  // the whole fits as drawn
};
constexpr RowFit ROW_FITS[] = {{1280, 720, false}, {1280, 640, false}, {1600, 900, true}};
// Headless the pictures have no size: the items' own boxes. `top`: the row's highest point; `corners`: the
// controls' bottom-right corners, all on the screen.
void expectRowFits(const RowFit& k, const GpuLayerDisplayBase& left, const GpuLayerDisplayBase& right, double top,
                   const std::vector<std::pair<std::string, gpu::Point>>& corners) {
    const auto panelsTop = left.panelBottomLayer()->localToGlobal({0, 0});
    const auto panelsEnd = right.panelBottomLayer()->localToGlobal({TrinketCard::WIDTH, TrinketCard::HEIGHT});
    EXPECT_GE(panelsTop.x, 0);
    EXPECT_GE(panelsTop.y, 0);
    EXPECT_LE(panelsEnd.x, k.w) << "the right panel runs off the right edge";
    EXPECT_GE(top, panelsEnd.y) << "the row lies over the panels' bottom frame";
    double lowest = 0;
    for (const auto& [name, corner] : corners) {
        EXPECT_LE(corner.x, k.w) << name << " runs off the right edge";
        EXPECT_LE(corner.y, k.h - TrinketCard::BUTTON_ROW_MARGIN) << name << " runs off the bottom edge";
        lowest = std::max(lowest, corner.y);
    }
    if (k.room)
        EXPECT_DOUBLE_EQ(panelsEnd.y - panelsTop.y, TrinketCard::HEIGHT) << "room enough: the panels at their full size";
    else
        EXPECT_GT(lowest, k.h - TrinketCard::BUTTON_ROW_MARGIN - 5) << "the screen is made smaller than the room asks";
}
gpu::Point buttonCorner(const UISimpleButton& b) { return b.skinLayer()->localToGlobal({214, double(ButtonArgs{}.height)}); }
}  // namespace

TEST_F(PanelEquipTest, TheStrengthenButtonRowStandsUnderThePanelsInsideTheScreen) {
    openStrengthen();
    panel->trinketOneStrengthenItem(material(20, 2200));
    ASSERT_TRUE(frame().strengthenShowing());
    auto& v = *frame().strengthen();
    ASSERT_TRUE(v.rowShown());
    // Made at the first size, then the UI is resized under it.
    for (const auto& k : ROW_FITS) {
        SCOPED_TRACE(k.h);
        panel->setSize(k.w, k.h);
        // The small card's 98-pixel frame stands 3 pixels up and left of its origin.
        const auto& card = *v.costCard()->panelBottomLayer();
        const double top = std::min({v.buttonRow()->textLayer()->localToGlobal({0, 0}).y, card.localToGlobal({0, -3}).y,
                                     v.strengthenButton()->skinLayer()->localToGlobal({0, 0}).y});
        expectRowFits(k, *v.firstPanel(), *v.secondPanel(), top,
                      {{"material card", card.localToGlobal({95, 95})}, {"button", buttonCorner(*v.strengthenButton())}});
    }
}

TEST_F(PanelEquipTest, TheTransferButtonAndConfirmRowsStandUnderThePanelsInsideTheScreen) {
    openTrinkets();
    for (int i = 0; i < 20; ++i) step();
    panel->guideClickTrinketItem(0);
    settle();
    frame().detail()->press(TrinketDetailContent::TRANSFER);
    panel->transferNeedMoney(5000);
    settle();
    ASSERT_TRUE(frame().transferShowing());
    auto& t = *frame().transfer();
    // The money icon: 36 pixels square at (560, 24) of the row.
    for (const auto& k : ROW_FITS) {
        SCOPED_TRACE(k.h);
        panel->setSize(k.w, k.h);
        const auto& row = *t.buttonRow();
        const double top = std::min(row.textLayer()->localToGlobal({0, 0}).y, t.transferButton()->skinLayer()->localToGlobal({0, 0}).y);
        expectRowFits(k, *t.leftPanel(), *t.rightPanel(), top,
                      {{"transfer button", buttonCorner(*t.transferButton())}, {"money", row.panelTopLayer()->localToGlobal({596, 60})}});
    }
    auto stage = gpu::Stage::create(1280, 720);
    stage->addChild(panel);
    panel->transferSuccess();
    for (int i = 0; i < 30 && t.movie(); ++i) step();
    ASSERT_TRUE(t.done());
    ASSERT_TRUE(EquipContent::isAttached(t.confirmRow().get()));
    for (const auto& k : ROW_FITS) {
        SCOPED_TRACE(k.h);
        panel->setSize(k.w, k.h);
        expectRowFits(k, *t.leftPanel(), *t.rightPanel(), t.confirmButton()->skinLayer()->localToGlobal({0, 0}).y,
                      {{"confirm button", buttonCorner(*t.confirmButton())}});
    }
    panel->removeFromParent();
}

// The material counter sits in the top bar, whose extra objects start at the screen's corner: it must stand on
// the bars' row past the title's band, not over the title.
TEST_F(PanelEquipTest, TheStrengthenMaterialCounterStandsBesideTheTitle) {
    test::giveBuiltTopBar(*panel, topBar);
    openStrengthen();
    panel->trinketStrengthenItemNum(material(20, 2200));
    auto& s = *frame().strengthen();
    ASSERT_TRUE(s.counter());
    ASSERT_TRUE(EquipContent::isAttached(s.counter().get())) << "the counter is not on the top bar";
    const auto& band = *s.title()->panelTopLayer()->getChildAt(0);
    const auto bandRight = band.localToGlobal({band.width(), 0});
    const auto counter = s.counter()->panelBottomLayer()->localToGlobal({0, 0});
    EXPECT_GE(counter.x, bandRight.x) << "the counter overlaps the title's band";
    EXPECT_EQ(counter.y, TrinketStrengthenContent::COUNTER_Y);
}

// The strengthen movie carries both panels; 30 frames in the levels move up one, and at its end the panels stand
// at home with the strengthened trinket on the left. A strengthen to the top ends on the top-level text.
TEST_F(PanelEquipTest, TheStrengthenMovieCarriesThePanelsAndMovesTheLevelsUpThirtyFramesIn) {
    openTrinkets();
    auto stage = gpu::Stage::create(1280, 720);
    stage->addChild(panel);
    frame().detail()->press(TrinketDetailContent::STRENGTHEN);
    panel->showTrinketStrengthen();
    settle();
    panel->trinketStrengthenNextData(trinket("w0", 0, 2));
    auto& s = *frame().strengthen();
    const std::string max = StringTableManager::instance().getValue("UI_TRINKET_STRENGTHEN_MAX");
    struct Case {
        int32_t after;  // the level reached
        bool top;       // the new level is the top one
    };
    for (const auto& k : {Case{2, false}, Case{3, true}}) {
        SCOPED_TRACE(k.after);
        auto strengthened = trinket("w0", 0, k.after);
        strengthened->isStrengthenMax = k.top;
        panel->trinketStrengthenNextData(strengthened);
        panel->strengthenSuccess(k.top ? nullptr : trinket("w0", 0, k.after + 1));
        // The names of the pictures a panel draws on its own layers.
        const auto pictures = [](const GpuLayerDisplayBase& p) {
            std::set<std::string> names;
            for (const auto* layer : {p.panelBottomLayer().get(), p.panelTopLayer().get()})
                for (const auto& d : drawnPictures(*layer)) names.insert(d.name);
            return names;
        };
        const auto banded = [&](const GpuLayerDisplayBase& p) {
            const auto names = pictures(p);
            return names.count("trinket_green_grid9_0") + names.count("white_bevel_grid9_0") > 0;
        };
        EXPECT_EQ(banded(*s.firstPanel()), !k.top) << "with no level after the new one the left panel rides without its bands";
        EXPECT_TRUE(pictures(*s.firstPanel()).count("bg_grid9_0")) << "the window stays";
        ASSERT_TRUE(s.movie());
        EXPECT_TRUE(s.movie()->hasItems());
        EXPECT_TRUE(inside(s.firstPanel()->panelTopLayer().get(), s.movie().get())) << "the panels ride on the movie";
        EXPECT_TRUE(inside(s.secondPanel()->textLayer().get(), s.movie().get()));
        EXPECT_FALSE(s.rowShown());
        EXPECT_FALSE(content().touchable()) << "no second strengthen while it plays";
        step(TrinketStrengthenContent::SHIFT_FRAMES - 1);
        EXPECT_EQ(s.current()->strengthenLv, k.after - 1);
        step();
        EXPECT_EQ(s.current()->strengthenLv, k.after) << "the levels move up 30 frames in";
        const auto left = texts(*s.firstPanel());
        EXPECT_TRUE(k.top ? has(left, max) : has(left, "饰品w0+" + std::to_string(k.after))) << "the left panel takes the level after";
        for (int i = 0; i < 20 && s.movie(); ++i) step();
        ASSERT_FALSE(s.movie()) << "the movie goes at its end";
        EXPECT_TRUE(content().touchable());
        EXPECT_TRUE(has(texts(*s.firstPanel()), "饰品w0+" + std::to_string(k.after - 1))) << "the strengthened trinket is home on the left";
        EXPECT_EQ(has(texts(*s.secondPanel()), max), k.top);
        EXPECT_TRUE(banded(*s.firstPanel())) << "home again with its bands";
        EXPECT_EQ(banded(*s.secondPanel()), !k.top) << "the top-level text stands without bands";
        EXPECT_TRUE(pictures(*s.secondPanel()).count("bg_grid9_0")) << "but in its window";
        EXPECT_EQ(s.rowShown(), !k.top) << "no strengthen button once at the top";
        EXPECT_FALSE(inside(s.firstPanel()->panelTopLayer().get(), s.movie().get()));
    }
    panel->removeFromParent();
}

// The highlight frame starts 15 rows before the server's row, runs down with the waits 1,1,1,1,1,1,2,2,2,2,3,3,3,4,5
// (moves on frames 1, 2, ... 27, 32), wraps to the first row, and hands the row on 4 frames after the last move.
TEST_F(PanelEquipTest, ThePolishHighlightRunsFifteenMovesAndHandsTheServersRowOn) {
    openTrinkets();
    const std::vector<int32_t> moveFrames = {1, 2, 3, 4, 5, 6, 8, 10, 12, 14, 17, 20, 23, 27, 32};
    struct Case {
        int32_t n, s, start;
    };
    for (const auto& k : {Case{6, 0, 3}, Case{6, 5, 2}, Case{1, 0, 0}, Case{3, 0, 0}, Case{3, 2, 2}}) {
        SCOPED_TRACE(std::to_string(k.n) + " rows, server row " + std::to_string(k.s));
        EXPECT_EQ(TrinketPolishDetailContent::startRow(k.s, k.n), k.start);
        std::vector<AttributeValue> rows;
        for (int32_t i = 0; i < k.n; ++i) rows.push_back(rolled(3, 10 + i));
        auto m = TrinketPolishDetailContent::create(&content());
        m->initData(trinket("m", 0, 1, rows), 0);
        std::vector<std::pair<double, int32_t>> handed;
        m->registerPolishSuccessCallback([&](const AttributeValue& a, int32_t row) { handed.emplace_back(a.value, row); });
        EXPECT_FALSE(m->loadPolishSuccess(k.n)) << "a row the material lacks starts nothing";
        EXPECT_EQ(m->frameRow(), -1);
        ASSERT_TRUE(m->loadPolishSuccess(k.s));
        EXPECT_EQ(m->frameRow(), k.start);
        int32_t moves = 0;
        for (int32_t f = 1; f <= 36; ++f) {
            step();
            while (moves < int32_t(moveFrames.size()) && moveFrames[size_t(moves)] <= f) ++moves;
            ASSERT_EQ(m->frameRow(), (k.start + moves) % k.n) << "frame " << f;
            ASSERT_EQ(handed.empty(), f < 36) << "frame " << f;
        }
        EXPECT_EQ(m->frameRow(), k.s);
        ASSERT_EQ(handed.size(), 1u);
        EXPECT_EQ(handed[0], std::make_pair(10.0 + k.s, k.s));
        step(10);
        EXPECT_EQ(handed.size(), 1u);
        m->dispose();
    }
}

// A free slot is the one polished: it is chosen at once, the other rows take no clicks, the rows appear one a frame
// after the material's fade-in, and the polished attribute lands in the slot with no recover offered.
TEST_F(PanelEquipTest, APolishFillsTheFirstFreeSlotAfterTheRunAndTheArrival) {
    openPolish({rolled(3, 10), rolled(3, 20)});
    auto& p = *frame().polish();
    auto& t = *p.target();
    auto& m = *p.material();
    EXPECT_TRUE(frame().heroInfo()->locked());
    EXPECT_EQ(t.getPolishIndex(), 2);
    using P = TrinketPolishProp;
    EXPECT_EQ(states(t), (std::vector<int32_t>{P::TYPE_DISABLED, P::TYPE_DISABLED, P::TYPE_HIGHLIGHT, P::TYPE_DISABLED,
                                               P::TYPE_DISABLED, P::TYPE_DISABLED}));
    EXPECT_TRUE(m.guidePolishEnabled()) << "the free slot counts as chosen";
    t.rows()[0]->onClick();
    EXPECT_EQ(t.getPolishIndex(), 2) << "a disabled row takes no click";

    for (const auto& r : t.rows()) EXPECT_FALSE(r->visible()) << "the rows wait for the material's fade-in";
    for (int i = 0; i < 20 && p.fading(); ++i) step();
    ASSERT_FALSE(p.fading());
    EXPECT_EQ(visibleRows(t), 0);
    for (int shown = 1; shown <= TrinketPolishEquipDetailContent::SLOTS; ++shown) {
        step();
        EXPECT_EQ(visibleRows(t), shown) << "one row a frame";
    }
    // "prop_fade_in" is four frames here: two frames after it started the last row stands half-faded.
    step(2);
    const auto wrapper = t.rows()[5]->layerParent();
    ASSERT_TRUE(wrapper);
    EXPECT_GT(wrapper->alpha(), 0);
    EXPECT_LT(wrapper->alpha(), 1);
    step(4);

    int guided = 0;
    panel->guidePolishSuccessCallBack([&] { ++guided; });
    m.press();
    auto e = last<TrinketPolishEvent>();
    ASSERT_TRUE(e);
    EXPECT_EQ(e->getId(), EquipModule::EVENT_TRINKET_CONFIRM_POLISH);
    EXPECT_EQ(e->targetData->id, "w0");
    EXPECT_EQ(e->removeData->id, "b1");
    EXPECT_EQ(e->targetPolishIndex, 2);

    panel->showPolishSuccess(0, 20);
    EXPECT_FALSE(content().touchable()) << "nothing else while the answer plays";
    EXPECT_FALSE(m.guidePolishEnabled()) << "one polish per opening";
    step(35);
    EXPECT_EQ(m.x(), TrinketPolishContent::MATERIAL_X);
    const auto standing = m.panelTopLayer()->localToGlobal({0, 0});
    step();
    // The run's end moves the material aside onto the root's animation layer, drawn after the layers that
    // hold the polish screen.
    auto& ani = *content().aniLayer();
    EXPECT_TRUE(inside(m.panelTopLayer().get(), &ani)) << "the material leaves on the root's animation layer";
    EXPECT_TRUE(inside(m.textLayer().get(), &ani));
    EXPECT_FALSE(inside(m.panelTopLayer().get(), p.panelTopLayer().get())) << "and no longer inside the polish screen";
    const auto rootLayerOf = [&](const gpu::DisplayObject* o) {
        while (o && o->parent() != &content()) o = o->parent();
        return o ? content().getChildIndex(o) : -1;
    };
    for (int l = 0; l < GpuLayerDisplayBase::LayerCount; ++l) {
        // The all-top layer stands above the animation layer in every screen.
        if (l == GpuLayerDisplayBase::Ani || l == GpuLayerDisplayBase::AllTop) continue;
        const int at = rootLayerOf(p.layer(GpuLayerDisplayBase::Layer(l)).get());
        if (at >= 0) {
            EXPECT_LT(at, rootLayerOf(&ani)) << "the polish screen's layer " << l << " is drawn below it";
        }
    }
    const auto aside = m.panelTopLayer()->localToGlobal({0, 0});
    EXPECT_DOUBLE_EQ(aside.x, standing.x + TrinketPolishContent::MATERIAL_AWAY_X - TrinketPolishContent::MATERIAL_X)
        << "it stands at the polish screen's x 731";
    EXPECT_DOUBLE_EQ(aside.y, standing.y);
    step();
    const auto carrier = m.panelTopLayer()->parent()->parent();
    ASSERT_TRUE(carrier);
    step();
    EXPECT_GT(carrier->alpha(), 0);
    EXPECT_LT(carrier->alpha(), 1) << "and fades out there";
    EXPECT_EQ(guided, 0);
    for (int i = 0; i < 80 && t.moving(); ++i) step();
    ASSERT_FALSE(t.moving());
    ASSERT_FALSE(p.fading());
    EXPECT_FALSE(m.panelTopLayer()->parent()) << "the material went with its fade";
    EXPECT_FALSE(m.textLayer()->parent());
    EXPECT_EQ(ani.numChildren(), 0) << "nothing is left on the root's animation layer";
    const auto& slot = t.rows()[2];
    EXPECT_EQ(slot, t.newRow());
    ASSERT_TRUE(slot->data());
    EXPECT_EQ(slot->data()->type, 4);
    EXPECT_EQ(slot->data()->value, 5);
    EXPECT_EQ(slot->x(), TrinketPolishEquipDetailContent::ROW_X);
    EXPECT_EQ(slot->y(), TrinketPolishEquipDetailContent::rowY(2));
    EXPECT_FALSE(t.recoverShown()) << "an empty slot filled has nothing to recover";
    EXPECT_TRUE(t.polishMovie());
    EXPECT_TRUE(content().touchable());
    EXPECT_EQ(guided, 1) << "the tutorial goes on once the attribute has arrived";
}

// The polish cost and the revert price are amounts of money and cash, not whole numbers: half a coin short
// still counts as short.
TEST_F(PanelEquipTest, ThePolishCostAndTheRevertPriceKeepTheirFractions) {
    openPolish({rolled(3, 10)});
    auto* top = test::giveBuiltTopBar(*panel, topBar);
    top->topContent()->setMoney(1999);
    panel->showTrinketPolish(1999.5);
    auto& p = *frame().polish();
    auto& m = *p.material();
    EXPECT_EQ(m.priceText(), "1999.5");
    EXPECT_TRUE(m.priceShort()) << "1999 does not cover 1999.5";
    m.polishBtnIsEnabled(true);
    EXPECT_FALSE(m.guidePolishEnabled());
    top->topContent()->setMoney(2000);
    m.polishBtnIsEnabled(true);
    EXPECT_TRUE(m.guidePolishEnabled());
    panel->guideClickConfirmPolish();
    panel->showPolishSuccess(0, 20.5);
    EXPECT_EQ(p.target()->recover()->priceText(), "20.5");
}

TEST_F(PanelEquipTest, APolishAnswerAfterThePlayerLeftPlaysNothing) {
    openPolish({rolled(3, 10)});
    auto polish = frame().polish();
    polish->material()->press();
    ASSERT_EQ(last<TrinketPolishEvent>()->getId(), EquipModule::EVENT_TRINKET_CONFIRM_POLISH);
    panel->guideClickBack();
    settle();
    ASSERT_TRUE(frame().bagShowing());
    panel->showPolishSuccess(0, 20);
    EXPECT_FALSE(polish->material()->running());
    EXPECT_TRUE(content().touchable()) << "the main screen still takes touches";
    step(60);
    EXPECT_FALSE(polish->target()->newRow()) << "nothing flew in";
}

// A full target waits for the player's row; a polish replaces it and offers the old one back; the restore brings
// it back and, 1000 ms after its last move, hands back to the main screen unless the player left already.
void PanelEquipTest::replaceAndRestore(bool leave) {
    std::vector<AttributeValue> six;
    for (int i = 1; i <= 6; ++i) six.push_back(rolled(3, i));
    openPolish(six);
    auto& p = *frame().polish();
    auto& t = *p.target();
    auto& m = *p.material();
    EXPECT_EQ(t.getPolishIndex(), -1);
    EXPECT_FALSE(m.guidePolishEnabled()) << "no row picked";
    t.rows()[2]->onClick();
    t.rows()[5]->onClick();
    using P = TrinketPolishProp;
    EXPECT_EQ(states(t), (std::vector<int32_t>{P::TYPE_COMMON, P::TYPE_COMMON, P::TYPE_COMMON, P::TYPE_COMMON, P::TYPE_COMMON,
                                               P::TYPE_HIGHLIGHT}))
        << "only the last click stays highlighted";
    EXPECT_EQ(t.getPolishIndex(), 5);
    ASSERT_TRUE(m.guidePolishEnabled());
    m.press();
    EXPECT_EQ(states(t)[0], P::TYPE_DISABLED) << "the rows are locked to the chosen one";
    EXPECT_EQ(last<TrinketPolishEvent>()->targetPolishIndex, 5);

    panel->showPolishSuccess(1, 20);
    for (int i = 0; i < 120 && (m.running() || t.moving() || p.fading()); ++i) step();
    ASSERT_FALSE(t.moving());
    ASSERT_TRUE(t.rows()[5]->data());
    EXPECT_EQ(t.rows()[5]->data()->value, 300) << "the material's second row moved in";
    ASSERT_TRUE(t.oldRow()->data());
    EXPECT_EQ(t.oldRow()->data()->value, 6);
    EXPECT_EQ(t.oldRow()->x(), TrinketPolishEquipDetailContent::RIGHT_X);
    EXPECT_EQ(t.oldRow()->y(), TrinketPolishEquipDetailContent::RECOVER_BOX_Y) << "the old one stands in the recover box";
    EXPECT_TRUE(t.recoverShown());
    EXPECT_EQ(t.recover()->priceText(), "20");
    panel->refreshTrinketsBag({trinket("b2", 0)}, 0, 50);
    EXPECT_TRUE(frame().polishShowing()) << "the new bag waits";

    t.recover()->press();
    auto revert = last<TrinketPolishEvent>();
    ASSERT_TRUE(revert);
    EXPECT_EQ(revert->getId(), EquipModule::EVENT_TRINKET_POLISH_RECOVER);
    EXPECT_EQ(revert->targetData->randomAttributes[5].value, 6) << "the target as drawn before the polish";
    EXPECT_EQ(revert->targetPolishIndex, -1);
    EXPECT_FALSE(revert->removeData);
    if (leave) {
        panel->guideClickBack();
        settle();
        EXPECT_TRUE(frame().bagShowing());
        EXPECT_FALSE(frame().heroInfo()->locked());
    }
    panel->showTrinketPolishRecoverSuccess();
    EXPECT_EQ(t.recover()->header(), StringTableManager::instance().getValue("UI_TRINKET_RECOVER_TXT"));
    for (int i = 0; i < 60 && !t.closing(); ++i) step();
    ASSERT_TRUE(t.closing());
    EXPECT_EQ(t.rows()[5], t.oldRow()) << "the old attribute is back in its slot";
    EXPECT_EQ(t.oldRow()->x(), TrinketPolishEquipDetailContent::ROW_X);
    EXPECT_EQ(t.newRow()->y(), TrinketPolishEquipDetailContent::RECOVER_BOX_Y) << "and the new one in the box";
    clock->advance(TrinketPolishEquipDetailContent::RECOVER_DONE_MS - 1);
    frames.raise();
    EXPECT_EQ(frame().polishShowing(), !leave);
    clock->advance(1);
    frames.raise();
    settle();
    EXPECT_FALSE(frame().polishShowing());
    EXPECT_TRUE(frame().bagShowing());
    EXPECT_TRUE(content().trinketShowing());
    EXPECT_FALSE(frame().heroInfo()->locked());
}

TEST_F(PanelEquipTest, AFullTargetReplacesThePickedRowAndTheRestoreBringsItBack) { replaceAndRestore(false); }
TEST_F(PanelEquipTest, ARestoreEndingAfterThePlayerLeftThePolishMovesNothing) { replaceAndRestore(true); }

TEST_F(PanelEquipTest, TransferIsGatedByTheCostAndItsMovieSwapsTheRolledRows) {
    openTrinkets();
    for (int i = 0; i < 20; ++i) step();
    panel->guideClickTrinketItem(0);
    settle();
    frame().detail()->press(TrinketDetailContent::TRANSFER);
    ASSERT_EQ(names().back(), EquipModule::EVENT_TRINKET_TRANSFER);
    ASSERT_TRUE(frame().transferShowing());
    auto& t = *frame().transfer();
    panel->transferNeedMoney(5000);
    EXPECT_TRUE(t.transferEnabled()) << "without a top bar the server judges the money";
    t.onTransfer();
    auto e = last<TrinketTransferEvent>();
    ASSERT_TRUE(e);
    EXPECT_EQ(e->trinketData->id, "w0");
    EXPECT_EQ(e->materialData->id, "b1");
    auto stage = gpu::Stage::create(1280, 720);
    stage->addChild(panel);
    auto worn = t.leftRows(), bag = t.rightRows();
    auto holder = [&](TrinketTransferMultiLayerMc::Place p) { return t.movie()->holder(p).get(); };
    panel->transferSuccess();
    ASSERT_TRUE(t.movie());
    EXPECT_FALSE(content().touchable()) << "nothing else while it plays";
    EXPECT_FALSE(t.movie()->buttonPicture()->touchable()) << "the button in the movie is only a picture";
    EXPECT_TRUE(inside(worn->textLayer().get(), holder(TrinketTransferMultiLayerMc::ITEM1)));
    EXPECT_TRUE(inside(bag->textLayer().get(), holder(TrinketTransferMultiLayerMc::ITEM2)));
    EXPECT_TRUE(has(texts(*t.movie()->buttonPicture()), "确定"));
    step(TrinketTransferContent::SWAP_FRAMES);
    EXPECT_TRUE(inside(worn->textLayer().get(), holder(TrinketTransferMultiLayerMc::ITEM2))) << "the blocks swap layers 6 frames in";
    EXPECT_TRUE(inside(bag->textLayer().get(), holder(TrinketTransferMultiLayerMc::ITEM1)));
    EXPECT_FALSE(t.done());
    for (int i = 0; i < 20 && t.movie(); ++i) step();
    ASSERT_FALSE(t.movie());
    EXPECT_TRUE(content().touchable());
    EXPECT_EQ(t.leftRows(), bag) << "the worn side takes the bag trinket's rows";
    EXPECT_TRUE(inside(bag->textLayer().get(), t.leftPanel()->textLayer().get()));
    EXPECT_TRUE(inside(worn->textLayer().get(), t.rightPanel()->textLayer().get()));
    EXPECT_TRUE(has(texts(*t.leftRows()), "+5"));
    EXPECT_TRUE(has(texts(*t.rightRows()), "+20"));
    ASSERT_EQ(t.left()->randomAttributes.size(), 1u);
    EXPECT_EQ(t.left()->randomAttributes[0].type, 4);
    EXPECT_EQ(t.right()->randomAttributes.size(), 2u);
    EXPECT_EQ(t.left()->name, "饰品w0") << "names stay on their sides";
    EXPECT_TRUE(t.done());
    t.onConfirm();
    EXPECT_TRUE(frame().bagShowing());
    panel->removeFromParent();
}

// The two sides of the transfer screen as the player sees them, beside the worn trinket's detail card: both
// cards carry the dark divider with its arrow line; on the transfer screen the base row's frame is fainter
// than on the detail card and its attribute faint, since base attributes do not change hands, and each rolled
// block has its two green side bars.
TEST_F(PanelEquipTest, TheTransferSidesDimTheBaseRowAndBarTheRolledBlocks) {
    openTrinkets();
    for (int i = 0; i < 20; ++i) step();
    panel->guideClickTrinketItem(0);
    settle();
    // The base row's pictures (the rolled rows below it may draw the same icons).
    const auto alphaOf = [](const std::vector<DrawnPicture>& all, const std::string& name) {
        std::vector<DrawnPicture> found;
        for (const auto& p : named(all, name))
            if (p.box.y >= 190 && p.box.y < 234) found.push_back(p);
        return found.size() == 1 ? found[0].alpha : -1.0;
    };
    const auto divider = [&](const std::vector<DrawnPicture>& all) {
        const auto bar = named(all, "black_grid9");
        ASSERT_EQ(bar.size(), 1u);
        EXPECT_EQ(bar[0].box, gpu::Rectangle(10, 172, 500, 14));
        EXPECT_DOUBLE_EQ(bar[0].alpha, 0.5);
        const auto line = named(all, "arrow_line");
        ASSERT_EQ(line.size(), 1u);
        EXPECT_EQ(line[0].box, gpu::Rectangle(160, 172, 200, 14));
    };
    {
        SCOPED_TRACE("worn detail card");
        const auto card = widgetPictures(*frame().detail());
        divider(card);
        EXPECT_DOUBLE_EQ(alphaOf(card, "green_bevel_grid9_0"), 0.2);
        EXPECT_DOUBLE_EQ(alphaOf(card, "attack_icon"), 1);
    }
    frame().detail()->press(TrinketDetailContent::TRANSFER);
    settle();
    ASSERT_TRUE(frame().transferShowing());
    auto& t = *frame().transfer();
    for (const auto& side : {t.leftPanel(), t.rightPanel()}) {
        SCOPED_TRACE(side == t.leftPanel() ? "left" : "right");
        const auto pictures = widgetPictures(*side);
        divider(pictures);
        EXPECT_DOUBLE_EQ(alphaOf(pictures, "green_bevel_grid9_0"), 0.04);
        EXPECT_DOUBLE_EQ(alphaOf(pictures, "attack_icon"), 0.2);
        const auto texts = widgetTexts(*side);
        const auto label = withText(texts, "攻击");
        ASSERT_TRUE(label);
        EXPECT_DOUBLE_EQ(label->alpha, 0.2);
        const auto name = withText(texts, side == t.leftPanel() ? t.left()->name : t.right()->name);
        ASSERT_TRUE(name);
        EXPECT_EQ(name->field->fontSize(), 20);
    }
    for (const auto& rows : {t.leftRows(), t.rightRows()}) {
        const auto bars = named(widgetPictures(*rows), "trinket_green_grid9_0");
        ASSERT_EQ(bars.size(), 2u);
        const int32_t length = TrinketCard::ROW_DY * 5 + TrinketCard::ROW_H;
        const auto near = [](const gpu::Rectangle& a, const gpu::Rectangle& b) {
            return std::abs(a.x - b.x) < 1e-6 && std::abs(a.y - b.y) < 1e-6 && std::abs(a.width - b.width) < 1e-6 &&
                   std::abs(a.height - b.height) < 1e-6;
        };
        EXPECT_TRUE(near(bars[0].box, gpu::Rectangle(12, 0, 8, length))) << "turned by 90 degrees down the rows' left edge";
        EXPECT_TRUE(near(bars[1].box, gpu::Rectangle(500, 0, 8, length))) << "turned by -90 degrees down their right edge";
    }
    ASSERT_TRUE(t.arrow());
    EXPECT_EQ(t.arrow()->name(), "transfer_arrow");
}

TEST_F(PanelEquipTest, TheTrinketCardsTextRules) {
    struct Case {
        int32_t id;
        double value;
        const char* text;
    };
    const Case values[] = {{3, 40.9, "+40"}, {19, 0.125, "+12.5%"}, {19, 0.1, "+10%"}, {33, 0.0456, "+4.5%"},
                           {36, 0.125, "+13.0%"}, {18, 0.1, "+10.0%"}, {35, 7.9, "+7"}};
    for (const auto& k : values) EXPECT_EQ(TrinketCard::valueText(k.id, k.value), k.text) << k.id << " " << k.value;

    auto t = trinket("x", 0, 1);
    EXPECT_EQ(TrinketCard::nameLine(*t), "饰品x");
    EXPECT_EQ(TrinketCard::baseLine(*t), "+40");
    t->strengthenLv = 3;
    t->strengthenAttributes = {rolled(3, 4.7)};
    EXPECT_EQ(TrinketCard::nameLine(*t), "饰品x+2");
    EXPECT_EQ(TrinketCard::baseLine(*t), "+40<green>(+4)</green>");
    t->attributes = {{19, 0.125}};
    t->strengthenAttributes = {rolled(19, 0.0125)};
    EXPECT_EQ(TrinketCard::baseLine(*t), "+12.5%<green>(+1.2%)</green>");
    t->randomAttributes = {rolled(3, 1), rolled(3, 2), rolled(3, 3), rolled(3, 4), rolled(3, 5), rolled(3, 6), rolled(3, 7)};
    const auto rows = TrinketCard::randomLines(*t);
    ASSERT_EQ(rows.size(), 6u) << "at most six rows";
    EXPECT_EQ(rows.back(), "+6");
    t->randomAttributes.resize(2);
    EXPECT_EQ(TrinketCard::randomLines(*t)[2], "(空)");
}

TEST_F(PanelEquipTest, TheArmorScreenDrawsTheNextLevelAndMaterialSourcesCloseFirstOnBack) {
    open(EquipModule::TAB_ARMOR, {hero("a", 20)});
    auto h = hero("a", 20);
    panel->showHeroData(h, EquipModule::TAB_ARMOR);
    ASSERT_TRUE(content().armorShowing());
    auto preview = std::make_shared<EquipStrengthenUiData>();
    preview->attributes = {{3, 130.2}, {2, 1000}};
    preview->strengthenEnabled = true;
    panel->showArmorStrengthen(h, preview, 2);
    auto& armor = *content().armor();
    EXPECT_EQ(armor.info()->stats().size(), 4u);
    auto& s = *armor.develop()->strengthen();
    // Attack then life, packed; a zero difference shows as -0.
    EXPECT_EQ(s.drawn(), (std::vector<std::string>{"5/10", "+120|+10", "+1000|-0"}));
    EXPECT_TRUE(s.guideArmorStrengthenEnabled());
    panel->guideArmorStrengthen();
    auto e = last<EquipEvent>();
    ASSERT_TRUE(e);
    EXPECT_EQ(e->getId(), EquipModule::EVENT_STRENGTHEN);
    EXPECT_EQ(e->data->type, 2);
    EXPECT_EQ(e->heroId, "a");

    panel->guideClickArmorLeftTab(1);
    auto tab = last<EquipEvent>();
    ASSERT_TRUE(tab);
    EXPECT_EQ(tab->getId(), EquipModule::EVENT_ARMOR_TAB);
    EXPECT_EQ(tab->data->type, 0) << "tab 1 is the helmet";

    auto evolve = std::make_shared<EquipEvolveUiData>();
    evolve->newEquip = piece(0, 3, 10);
    for (const char* id : {"m1", "m2", "m3", "m4"}) {
        auto m = std::make_shared<RewardUiData>();
        m->type = 601;
        m->rewardDataID = id;
        m->designAmount = 2;
        m->curAmount = std::string(id) == "m4" ? 0 : 2;
        evolve->evolveMaterials.push_back(m);
    }
    panel->showArmorEvolve(h, evolve, 0);
    auto& ev = *armor.develop()->evolve();
    EXPECT_TRUE(ev.evolveEnabled()) << "only the three drawn materials count at first";
    events.got.clear();
    ev.onClickMaterial(evolve->evolveMaterials[1]);
    ev.onClickMaterial(evolve->evolveMaterials[1]);
    EXPECT_EQ(names(), std::vector<std::string>{EquipModule::EVENT_QUICK_BATTLE}) << "a second tap raises nothing";
    panel->refreshEquipEvolveMaterial(evolve->evolveMaterials);
    EXPECT_FALSE(ev.evolveEnabled()) << "a refresh decides by every material";

    panel->showQuickBattle({});
    EXPECT_TRUE(armor.quickBattleShowing());
    panel->guideClickBack();
    EXPECT_FALSE(armor.quickBattleShowing());
    EXPECT_TRUE(content().armorShowing()) << "the first back only closes the sources";
    EXPECT_FALSE(armor.develop()->selectMaterial());
    panel->guideClickBack();
    EXPECT_TRUE(content().heroListShowing());
}

// An evolve material's card takes the player's tap only when the material has a description (its press shows
// the tips); a material without one is a picture that raises nothing.
TEST_F(PanelEquipTest, AnEvolveMaterialCardTakesTheTapOnlyWithADescription) {
    open(EquipModule::TAB_ARMOR, {hero("a", 20)});
    auto h = hero("a", 20);
    panel->showHeroData(h, EquipModule::TAB_ARMOR);
    auto evolve = std::make_shared<EquipEvolveUiData>();
    evolve->newEquip = piece(0, 3, 10);
    for (const char* id : {"told", "bare"}) {
        auto m = std::make_shared<RewardUiData>();
        m->type = 601;
        m->rewardDataID = id;
        m->designAmount = 2;
        m->curAmount = 1;
        if (std::string(id) == "told") m->tipsDes = "a material with a description";
        evolve->evolveMaterials.push_back(m);
    }
    panel->showArmorEvolve(h, evolve, 0);
    auto& ev = *content().armor()->develop()->evolve();
    ASSERT_EQ(ev.materialCards().size(), 2u);
    auto stage = gpu::Stage::create(1280, 720);
    gpu::TouchProcessor touches(*stage);
    stage->addChild(panel);
    settle();
    for (size_t i : {size_t(1), size_t(0)}) {
        SCOPED_TRACE(i);
        events.got.clear();
        const auto mid = ev.materialCards()[i]->panelBottomLayer()->localToGlobal({45, 45});
        touches.touch(0, gpu::TouchPhase::BEGAN, mid.x, mid.y);
        step();
        touches.touch(0, gpu::TouchPhase::ENDED, mid.x, mid.y);
        settle();
        EXPECT_EQ(names(), i == 0 ? std::vector<std::string>{EquipModule::EVENT_QUICK_BATTLE} : std::vector<std::string>{});
    }
    auto e = last<ArmorQuickBattleEvent>();
    ASSERT_TRUE(e);
    EXPECT_EQ(e->itemData->rewardDataID, "told");
    panel->removeFromParent();
}

TEST_F(PanelEquipTest, TheWornTrinketsCardIsDrawnBesideTheBag) {
    auto engine = headlessEngine(1280, 720);
    engine->stage().setColor(0x000000);
    openTrinkets();
    engine->stage().addChild(panel);
    step(5);
    engine->renderer().renderStage(engine->stage());
    auto bmp = engine->renderer().readBackBuffer();
    // The card's title band: 10 in from the detail column, which stands 130 right of the frame.
    const int x = int(content().x() + TrinketContent::DETAIL_X) + 200, y = int(content().y()) + 30;
    EXPECT_TRUE(near(at(bmp, x, y), {0, 255, 0}, 8));
    panel->showHeroData(hero("a", 20), EquipModule::TAB_ARMOR);
    step(2);
    engine->renderer().renderStage(engine->stage());
    bmp = engine->renderer().readBackBuffer();
    EXPECT_FALSE(near(at(bmp, x, y), {0, 255, 0}, 8)) << "the armor screen replaced it";
    panel->removeFromParent();
}

// Each armor develop view stands on its own picture, inside its frame and under what it draws, until released.
TEST_F(PanelEquipTest, TheArmorViewsStandOnTheirBackgroundPicturesUntilReleased) {
    putPicture(ArmorStrengthen::BG_PICTURE, 0xFF00FFFF);
    putPicture(ArmorEvolve::BG_PICTURE, 0x00FFFFFF);
    auto engine = headlessEngine(1280, 720);
    engine->stage().setColor(0x000000);
    open(EquipModule::TAB_ARMOR, {hero("a", 20)});
    auto h = hero("a", 20);
    panel->showHeroData(h, EquipModule::TAB_ARMOR);
    auto preview = std::make_shared<EquipStrengthenUiData>();
    preview->attributes = {{3, 130.2}};
    panel->showArmorStrengthen(h, preview, 2);
    engine->stage().addChild(panel);
    auto& armor = *content().armor();
    auto& s = *armor.develop()->strengthen();
    for (int i = 0; i < 30 && (!s.bgPicture() || armor.moving()); ++i) step();
    ASSERT_TRUE(s.bgPicture()) << "the picture loads with the view";
    // Left of the attribute plates, below the frame's edge: only the picture is there.
    auto pixelAt = [&](const GpuLayerDisplayBase& view) {
        engine->renderer().renderStage(engine->stage());
        auto bmp = engine->renderer().readBackBuffer();
        const auto p = view.panelBottomLayer()->localToGlobal({24, 240});
        return at(bmp, int(p.x), int(p.y));
    };
    EXPECT_TRUE(near(pixelAt(s), {255, 0, 255}, 8));
    auto evolve = std::make_shared<EquipEvolveUiData>();
    evolve->newEquip = piece(2, 3, 10);
    panel->showArmorEvolve(h, evolve, 2);
    auto& e = *armor.develop()->evolve();
    for (int i = 0; i < 10 && !e.bgPicture(); ++i) step();
    ASSERT_TRUE(e.bgPicture());
    step();
    EXPECT_TRUE(near(pixelAt(e), {0, 255, 255}, 8)) << "the evolve view has a picture of its own";

    content().clearPanel();
    EXPECT_FALSE(s.bgPicture());
    EXPECT_FALSE(e.bgPicture());
    EXPECT_FALSE(near(pixelAt(e), {0, 255, 255}, 8)) << "released with the panel's art";
    panel->removeFromParent();
}

TEST_F(PanelEquipTest, TheTrinketFrameSlidesItsRightColumnAndFadesTheMainScreenForThePolish) {
    open(EquipModule::TAB_TRINKET, {hero("a", 20)});
    panel->showHeroData(hero("a", 20), EquipModule::TAB_TRINKET);
    panel->showTrinketsBag({trinket("b1", 0, 1, {rolled(4, 5)}), trinket("b2", 0)}, 0, 50);
    step(2);
    EXPECT_TRUE(frame().moving()) << "the entry group plays";
    EXPECT_LT(frame().heroInfo()->x(), TrinketContent::INFO_X) << "the hero column comes in from the left";
    settle();
    EXPECT_EQ(frame().heroInfo()->x(), TrinketContent::INFO_X);
    EXPECT_EQ(frame().detail()->x(), TrinketContent::DETAIL_X);
    EXPECT_EQ(frame().bag()->x(), TrinketContent::RIGHT_X);

    // A bag cell: the bag slides out first, then the bag trinket detail slides in and rests on the right.
    panel->guideClickTrinketItem(1);
    EXPECT_TRUE(frame().bagShowing());
    EXPECT_FALSE(frame().bagDetailShowing());
    settle();
    EXPECT_FALSE(frame().bagShowing());
    EXPECT_TRUE(frame().bagDetailShowing());
    EXPECT_EQ(frame().bagDetail()->x(), TrinketContent::RIGHT_X);

    // The polish fades the main screen's parts out; back half-way brings them back whole, the bag on the right.
    panel->showTrinketPolish(2000);
    EXPECT_TRUE(frame().polishShowing());
    step(2);
    EXPECT_GT(frame().detail()->alpha(), 0);
    EXPECT_LT(frame().detail()->alpha(), 1);
    panel->guideClickBack();
    settle();
    EXPECT_FALSE(frame().polishShowing());
    EXPECT_TRUE(frame().bagShowing());
    EXPECT_FALSE(frame().bagDetailShowing());
    for (const auto* w : {static_cast<GpuLayerDisplayBase*>(frame().detail().get()), static_cast<GpuLayerDisplayBase*>(frame().bag().get())})
        EXPECT_EQ(w->alpha(), 1);
    panel->guideClickBack();
    EXPECT_TRUE(content().heroListShowing()) << "with the bag at rest back leaves for the hero list";
}

TEST_F(PanelEquipTest, TheArmorHalvesSlideInAndOutAndTheSourcesTakeTheLeftHalfInTurn) {
    open(EquipModule::TAB_ARMOR, {hero("a", 20)});
    panel->showHeroData(hero("a", 20), EquipModule::TAB_ARMOR);
    auto& armor = *content().armor();
    EXPECT_TRUE(armor.moving());
    EXPECT_LT(armor.info()->x(), ArmorContent::LEFT_X) << "the hero information enters from the left";
    EXPECT_GT(armor.develop()->x(), ArmorContent::RIGHT_X) << "the develop area from the right";
    auto rest = [&] {
        for (int i = 0; i < 30 && armor.moving(); ++i) step();
        ASSERT_FALSE(armor.moving());
    };
    rest();
    EXPECT_EQ(armor.info()->x(), ArmorContent::LEFT_X);
    EXPECT_EQ(armor.develop()->x(), ArmorContent::RIGHT_X);

    panel->showQuickBattle({});
    EXPECT_TRUE(armor.quickBattleShowing());
    EXPECT_FALSE(EquipContent::isAttached(armor.info().get())) << "the information leaves at once";
    rest();
    panel->guideClickBack();
    EXPECT_FALSE(armor.quickBattleShowing());
    EXPECT_TRUE(armor.moving()) << "the information slides back in";
    rest();
    EXPECT_EQ(armor.info()->x(), ArmorContent::LEFT_X);

    panel->guideClickArmorLeftTab(1);
    ASSERT_EQ(armor.info()->selectIndex(), 1);
    for (int i = 0; i < 20 && armor.info()->markerMoving(); ++i) step();
    panel->guideClickBack();
    EXPECT_EQ(armor.info()->marker()->y(), armor.info()->tab(0)->y()) << "the mark goes back to the first tab on the way out";
    EXPECT_EQ(armor.info()->selectIndex(), 1) << "the selection itself stays until the next hero";
    EXPECT_TRUE(armor.moving()) << "both halves slide out while the hero list fades in";
    EXPECT_TRUE(content().armorShowing()) << "the armor screen stays attached until the hero list has faded in";
    const auto landed = [&] { return content().heroSelect()->panelTopLayer()->parent() == content().panelTopLayer().get(); };
    EXPECT_FALSE(landed()) << "the hero list fades in over the panel";
    for (int i = 0; i < 40 && !landed(); ++i) {
        step();
        if (!landed()) {
            EXPECT_TRUE(content().armorShowing());
        }
    }
    ASSERT_TRUE(landed());
    EXPECT_FALSE(content().armorShowing()) << "the fade's end detaches the armor screen";
    rest();
    for (int i = 0; i < 10; ++i) step();
    EXPECT_TRUE(content().heroSelect()->panelTopLayer()->parent() == content().panelTopLayer().get());
    auto& ani = *content().aniLayer();
    for (int i = 0; i < ani.numChildren(); ++i)
        EXPECT_FALSE(std::dynamic_pointer_cast<LayerSprite>(ani.getChildAt(i))) << "the halves' sprites go with them";
    EXPECT_FALSE(armor.info()->panelTopLayer()->parent());
}

TEST_F(PanelEquipTest, TheUiRootSeesTheScreenFadeInAndOutSoItCanMoveOnToTheNextPanel) {
    struct Next : GpuDisplayBase {};
    UIMain::instance()->registerPanelClass("PanelNext", [] { return std::make_shared<Next>(); });
    panel->showHeroSelectList({hero("a", 20)}, EquipModule::TAB_ARMOR);
    UIMain::instance()->showPanel(EquipModule::PANEL_ID);
    panel->loadTextuer();
    for (int i = 0; i < 20 && !content().textureComplete(); ++i) step();
    step(5);
    EXPECT_EQ(UIMain::instance()->curPanel(), std::optional<std::string>(EquipModule::PANEL_ID)) << "faded in";
    ASSERT_EQ(panel->parent(), UIMain::instance()->panelLayer().get());
    UIMain::instance()->showPanel("PanelNext");
    step(3);
    EXPECT_EQ(UIMain::instance()->curPanel(), std::optional<std::string>("PanelNext"));
    EXPECT_NE(panel->parent(), UIMain::instance()->panelLayer().get()) << "the equipment screen faded out and left";
}

namespace {
// Pixels within 8 of one colour in the box of the frame from `from` to `to`.
int countOf(const image::Bitmap& bmp, Rgb c, gpu::Point from, gpu::Point to) {
    int n = 0;
    for (int y = std::max(0, int(from.y)); y < std::min(bmp.height, int(to.y)); ++y)
        for (int x = std::max(0, int(from.x)); x < std::min(bmp.width, int(to.x)); ++x) {
            const Rgb p = at(bmp, x, y);
            n += std::abs(p.r - c.r) <= 8 && std::abs(p.g - c.g) <= 8 && std::abs(p.b - c.b) <= 8;
        }
    return n;
}
constexpr Rgb MAGENTA{255, 0, 255}, CYAN{0, 255, 255};
}  // namespace

// The card runs the shown hero's figure in front of it; a swipe takes the old one off at once and builds the
// next hero's ten frames later; a hidden screen keeps no figure and builds it again when shown.
TEST_F(PanelEquipTest, TheArmorCardRunsTheShownHerosFigureAndAnotherAfterASwipe) {
    putFigures({{"a", 0xFF00FFFF}, {"b", 0x00FFFFFF}});
    auto engine = headlessEngine(1280, 720);
    engine->stage().setColor(0x000000);
    gpu::TouchProcessor touches(engine->stage());
    auto a = hero("a", 20), b = hero("b", 20);
    open(EquipModule::TAB_ARMOR, {a, b});
    engine->stage().addChild(panel);
    panel->showHeroData(a, EquipModule::TAB_ARMOR);
    auto& armor = *content().armor();
    auto& card = *armor.info()->heroCard();
    // The card's box on the screen, where its figure must stand, and the whole screen.
    auto inBox = [&](const image::Bitmap& bmp, Rgb c) {
        const auto& layer = *card.panelTopLayer();
        return countOf(bmp, c, layer.localToGlobal({equipui::HeroCardInfo::AREA_X, 0}),
                       layer.localToGlobal({equipui::HeroCardInfo::AREA_X + equipui::HeroCardInfo::AREA_W,
                                            equipui::HeroCardInfo::AREA_H}));
    };
    auto anywhere = [&](const image::Bitmap& bmp, Rgb c) { return countOf(bmp, c, {0, 0}, {1280, 720}); };
    auto frame = [&] {
        engine->renderer().renderStage(engine->stage());
        return engine->renderer().readBackBuffer();
    };
    // The frames until a figure stands on the card with its art (-1: never).
    auto untilFigure = [&] {
        for (int i = 1; i <= 60; ++i) {
            step();
            const auto& f = card.figure();
            if (f && f->parent() == card.allTopPanelLayer().get() && f->numChildren() > 0) return i;
        }
        return -1;
    };
    EXPECT_GE(untilFigure(), equipui::HeroCardInfo::FIGURE_DELAY_FRAMES) << "a's figure, after its wait";
    for (int i = 0; i < 30 && armor.moving(); ++i) step();
    auto shot = frame();
    EXPECT_GT(inBox(shot, MAGENTA), 20);
    EXPECT_EQ(anywhere(shot, MAGENTA), inBox(shot, MAGENTA)) << "nowhere but on the card";
    EXPECT_EQ(anywhere(shot, CYAN), 0);

    const auto mid = cardMiddle(armor);
    swipe(touches, *clock, mid.x, mid.y, -120);
    ASSERT_EQ(armor.info()->heroId(), "b");
    EXPECT_EQ(anywhere(frame(), MAGENTA), 0) << "a's figure leaves the card at once";
    EXPECT_GE(untilFigure(), equipui::HeroCardInfo::FIGURE_DELAY_FRAMES) << "b's figure, after its wait";
    shot = frame();
    EXPECT_GT(inBox(shot, CYAN), 20);
    EXPECT_EQ(anywhere(shot, CYAN), inBox(shot, CYAN));
    EXPECT_EQ(anywhere(shot, MAGENTA), 0);

    content().hide();
    EXPECT_FALSE(card.figure());
    EXPECT_EQ(anywhere(frame(), CYAN), 0) << "a hidden screen keeps no figure";
    content().show();
    EXPECT_GE(untilFigure(), equipui::HeroCardInfo::FIGURE_DELAY_FRAMES) << "shown again, the figure is built anew";
    step(5);  // past the panel's fade-in
    EXPECT_GT(inBox(frame(), CYAN), 20);
    panel->removeFromParent();
}

// A swipe on the card steps once through the equipment hero list, wrapping at either end, and tells the armor
// screen the new hero's piece of the selected tab with the develop sub-tab shown; a short move or a tap does
// nothing. The module's answer then fills the develop area with that hero's piece.
TEST_F(PanelEquipTest, ASwipeOnTheArmorCardShowsTheNextOrPreviousHerosArmor) {
    auto stage = gpu::Stage::create(1280, 720);
    gpu::TouchProcessor touches(*stage);
    std::vector<std::shared_ptr<HeroUiData>> heroes = {hero("a", 20), hero("b", 20), hero("c", 20)};
    // Each hero's shoes and helmet at levels of their own, so the develop area shows whose they are.
    for (size_t i = 0; i < heroes.size(); ++i) {
        (*heroes[i]->equips)[2]->strengthenLv = int32_t(i) + 1;
        (*heroes[i]->equips)[0]->strengthenLv = int32_t(i) + 6;
    }
    auto view = [&](const std::string& id) {
        for (const auto& h : heroes)
            if (h->id == id) return h;
        return std::shared_ptr<HeroUiData>();
    };
    struct Case {
        const char* name;
        const char* from;
        double dx;
        const char* to;  // null: stays
    };
    const Case cases[] = {
        {"finger left: the next hero", "a", -51, "b"},
        {"finger left on the last: the first", "c", -51, "a"},
        {"finger right: the previous hero", "b", 51, "a"},
        {"finger right on the first: the last", "a", 51, "c"},
        {"a move of exactly 50 stays", "b", -50, nullptr},
        {"a tap stays", "b", 0, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto& armor = openArmor(heroes, view(c.from));
        stage->addChild(panel);
        events.got.clear();
        const auto mid = cardMiddle(armor);
        swipe(touches, *clock, mid.x, mid.y, c.dx);
        const std::string shown = c.to ? c.to : c.from;
        EXPECT_EQ(armor.info()->heroId(), shown);
        EXPECT_EQ(armor.info()->heroCard()->index(), std::find(heroes.begin(), heroes.end(), view(shown)) - heroes.begin());
        if (!c.to) {
            EXPECT_TRUE(events.got.empty());
            continue;
        }
        ASSERT_EQ(names(), std::vector<std::string>{EquipModule::EVENT_ARMOR_TAB});
        auto e = last<EquipEvent>();
        EXPECT_EQ(e->heroId, c.to);
        EXPECT_EQ(e->data, (*view(c.to)->equips)[2]) << "the first tab's piece: the shoes";
        EXPECT_EQ(e->param, 0);
        panel->removeFromParent();
    }

    // With the helmet tab and the evolve sub-tab chosen, a swipe asks for the next hero's helmet on evolve; one
    // press steps once however far it goes on.
    auto& armor = openArmor(heroes, heroes[0]);
    stage->addChild(panel);
    panel->guideClickArmorLeftTab(1);
    armor.develop()->onTab(ArmorDevelopContent::TAB_EVOLVE);
    events.got.clear();
    const auto mid = cardMiddle(armor);
    touches.touch(0, gpu::TouchPhase::BEGAN, mid.x, mid.y);
    for (double dx : {-60.0, -200.0, -300.0}) touches.touch(0, gpu::TouchPhase::MOVED, mid.x + dx, mid.y);
    touches.touch(0, gpu::TouchPhase::ENDED, mid.x - 300, mid.y);
    ASSERT_EQ(names(), std::vector<std::string>{EquipModule::EVENT_ARMOR_TAB});
    auto e = last<EquipEvent>();
    EXPECT_EQ(e->heroId, "b");
    EXPECT_EQ(e->data, (*heroes[1]->equips)[0]) << "the helmet";
    EXPECT_EQ(e->param, 1);
    // The module's answer for that piece: the develop area and the screen's reads follow the new hero.
    panel->showArmorStrengthen(heroes[1], std::make_shared<EquipStrengthenUiData>(), 0);
    EXPECT_EQ(panel->curHeroId(), "b");
    EXPECT_EQ(panel->curArmorType(), 0);
    EXPECT_EQ(armor.develop()->strengthen()->drawn().front(), "7/10") << "b's helmet";
    panel->removeFromParent();
}

// The module refreshes a hero after an armor reply; a swipe away and back must find that new view, not the one
// the list held before.
TEST_F(PanelEquipTest, ASwipeBackToARefreshedHeroShowsItsNewNumbers) {
    auto stage = gpu::Stage::create(1280, 720);
    gpu::TouchProcessor touches(*stage);
    auto& armor = openArmor({hero("a", 20), hero("b", 20)}, hero("a", 20));
    stage->addChild(panel);
    auto stronger = hero("a", 20);
    stronger->fighting = 999;
    stronger->attributes = {{3, 1234.9}};
    panel->refreshHero(stronger, EquipModule::TAB_ARMOR, 2);
    EXPECT_EQ(armor.info()->stats(), (std::vector<std::string>{"999", "1234", "0", "0"}));
    const auto mid = cardMiddle(armor);
    swipe(touches, *clock, mid.x, mid.y, -80);
    ASSERT_EQ(armor.info()->heroId(), "b");
    EXPECT_EQ(armor.info()->stats().front(), "0");
    swipe(touches, *clock, mid.x, mid.y, 80);
    ASSERT_EQ(armor.info()->heroId(), "a");
    EXPECT_EQ(armor.info()->stats(), (std::vector<std::string>{"999", "1234", "0", "0"}));
    EXPECT_EQ(armor.info()->heroCard()->list().front().get(), stronger.get());
    panel->removeFromParent();
}

// The bag trinket detail is a looping page list: it opens on the tapped trinket, a swipe turns to the next or
// previous one (past either end to the other end), and the wear button and warning follow the page shown.
TEST_F(PanelEquipTest, TheBagTrinketDetailSwipesAroundItsPagesFromTheTappedTrinket) {
    auto engine = headlessEngine(1280, 720);
    engine->stage().setColor(0x000000);
    gpu::TouchProcessor touches(engine->stage());
    open(EquipModule::TAB_TRINKET, {hero("a", 30)});
    panel->showHeroData(hero("a", 30), EquipModule::TAB_TRINKET);
    // Wear levels around the hero's 30: the hero may wear a trinket of its own level, not one above.
    const int32_t wearLevels[] = {5, 31, 30, 40, 1};
    std::vector<TrinketUiDataPtr> bag;
    for (int i = 0; i < 5; ++i) {
        bag.push_back(trinket("b" + std::to_string(i + 1), 0));
        bag.back()->limitWearLevel = wearLevels[i];
    }
    panel->showTrinketsBag(bag, 0, 50);
    settle();
    engine->stage().addChild(panel);
    for (int i = 0; i < 20; ++i) step();
    panel->guideClickTrinketItem(2);
    settle();
    for (int i = 0; i < 10; ++i) step();
    auto& detail = *frame().bagDetail();
    ASSERT_TRUE(detail.view());
    EXPECT_EQ(detail.page(), 2);
    EXPECT_EQ(detail.getUiData()->id, "b3");
    EXPECT_EQ(detail.view()->pageIndex(), 2);

    // The page's card and the page-number row below it, on the screen.
    auto frameNow = [&] {
        engine->renderer().renderStage(engine->stage());
        return engine->renderer().readBackBuffer();
    };
    const auto& view = *detail.view();
    // An arrow's share of its 16 x 30 picture: in a 720-high UI the view stands below the top bar's buttons,
    // drawn smaller.
    const double arrow = 400 * detail.scaleX() * detail.scaleY();
    auto bmp = frameNow();
    EXPECT_GT(countOf(bmp, {255, 0, 0}, view.localToGlobal({0, 0}), view.localToGlobal({TrinketBagDetailContent::PAGE_W, 70})), 1000)
        << "the bag card's band at the top of the page";
    const auto rowFrom = view.localToGlobal({0, TrinketBagDetailContent::PAGE_H}),
               rowTo = view.localToGlobal({TrinketBagDetailContent::PAGE_W, TrinketBagDetailContent::PAGE_H + 60});
    EXPECT_GT(countOf(bmp, {255, 255, 0}, rowFrom, rowTo), 5 * 80) << "five page dots below the page";
    EXPECT_GT(countOf(bmp, {0, 0, 255}, view.localToGlobal({-40, 0}), view.localToGlobal({TrinketBagDetailContent::PAGE_W + 40, TrinketBagDetailContent::PAGE_H})),
              2 * arrow)
        << "an arrow at each side of a middle page";

    struct Turn {
        double dx;
        int32_t page;
        bool wear;
    };
    const Turn turns[] = {
        {-300, 3, false},  // finger left: the next trinket, wear level 40
        {-300, 4, true},
        {-300, 0, true},   // past the last: the first
        {300, 4, true},    // finger right from the first: the last
        {300, 3, false},
        {300, 2, true},    // wear level 30 at level 30
        {300, 1, false},   // wear level 31
    };
    for (const auto& t : turns) {
        SCOPED_TRACE(t.dx);
        swipeBagDetail(touches, t.dx);
        EXPECT_EQ(detail.page(), t.page);
        EXPECT_EQ(detail.getUiData()->id, "b" + std::to_string(t.page + 1));
        EXPECT_EQ(detail.wearEnabled(), t.wear);
        EXPECT_EQ(detail.warningShown(), !t.wear) << "button and warning switch together";
    }
    // A slow short drag turns nothing.
    {
        const auto mid = view.localToGlobal({TrinketBagDetailContent::PAGE_W / 2.0, TrinketBagDetailContent::PAGE_H / 3.0});
        touches.touch(0, gpu::TouchPhase::BEGAN, mid.x, mid.y);
        for (int i = 1; i <= 4; ++i) {
            clock->advance(250);
            touches.touch(0, gpu::TouchPhase::MOVED, mid.x - 10 * i, mid.y);
        }
        touches.touch(0, gpu::TouchPhase::ENDED, mid.x - 40, mid.y);
        step(20);
        EXPECT_EQ(detail.page(), 1);
    }
    // The first page: no earlier page, so only the right arrow stands.
    swipeBagDetail(touches, 300);
    ASSERT_EQ(detail.page(), 0);
    for (int i = 0; i < 5; ++i) step();
    bmp = frameNow();
    EXPECT_EQ(countOf(bmp, {0, 0, 255}, view.localToGlobal({-40, 0}), view.localToGlobal({40, TrinketBagDetailContent::PAGE_H})), 0);
    EXPECT_GT(countOf(bmp, {0, 0, 255}, view.localToGlobal({TrinketBagDetailContent::PAGE_W - 40, 0}),
                      view.localToGlobal({TrinketBagDetailContent::PAGE_W + 40, TrinketBagDetailContent::PAGE_H})),
              arrow);

    // Dismantle stays open on a trinket the hero cannot wear; both carry the trinket shown.
    swipeBagDetail(touches, -300);
    ASSERT_EQ(detail.getUiData()->id, "b2");
    events.got.clear();
    detail.onSell();
    auto sell = last<TrinketEvent>();
    ASSERT_TRUE(sell);
    EXPECT_EQ(sell->getId(), EquipModule::EVENT_TRINKET_SELL);
    EXPECT_EQ(sell->data->id, "b2");
    events.got.clear();
    panel->guideClickEquipTrinket();
    EXPECT_TRUE(events.got.empty()) << "wear level 31 cannot be worn";
    panel->removeFromParent();
}

// The armor tabs' marker slides to a chosen tab, a step a frame, and the tabs take their selected look only when
// it arrives; a click during the slide retargets it. The host's equipSelect puts the marker back at the first
// tab and leaves the selection alone.
TEST_F(PanelEquipTest, TheArmorTabMarkerSlidesToTheChosenTabAndTheTabsFollowWhenItArrives) {
    auto engine = headlessEngine(1280, 720);
    engine->stage().setColor(0x000000);
    auto& armor = openArmor({hero("a", 20)}, hero("a", 20));
    engine->stage().addChild(panel);
    step(2);
    auto& info = *armor.info();
    const auto& marker = *info.marker();
    auto selectedLooks = [&] {
        std::vector<bool> out;
        for (int32_t i = 0; i < 3; ++i) out.push_back(info.tab(i)->select());
        return out;
    };
    // The orange of the selected look on the screen, at a height of the tab column (the middle of a tab's
    // place by default).
    auto orangeAtY = [&](double y) {
        engine->renderer().renderStage(engine->stage());
        auto bmp = engine->renderer().readBackBuffer();
        const auto p = info.tab(0)->panelBottomLayer()->localToGlobal({50, y - info.tab(0)->y()});
        return near(at(bmp, int(p.x), int(p.y)), {255, 128, 0}, 8);
    };
    auto orangeAt = [&](int32_t tab) { return orangeAtY(info.tab(tab)->y() + 109 / 2.0); };
    // The test atlas draws the tabs' touch areas white: hidden, so the looks under them show.
    for (int32_t i = 0; i < 3; ++i) info.tab(i)->clickArea()->setVisible(false);
    EXPECT_EQ(marker.y(), info.tab(0)->y());
    EXPECT_EQ(selectedLooks(), (std::vector<bool>{true, false, false}));
    EXPECT_TRUE(orangeAt(0));
    EXPECT_FALSE(orangeAt(2));

    events.got.clear();
    info.guideClickArmorLeftTab(2);
    ASSERT_EQ(names(), std::vector<std::string>{EquipModule::EVENT_ARMOR_TAB}) << "the host is told at once";
    EXPECT_EQ(last<EquipEvent>()->data->type, 1);
    EXPECT_EQ(info.selectIndex(), 2);
    // One marker step a frame (frames a little longer than the scheduler's 1/30 s, so none is skipped).
    auto frame = [&] {
        clock->advance(34);
        frames.raise();
    };
    // 218 px to go, 1 / 1.8 of what is left each frame: below a pixel after the seventh step.
    for (int i = 1; i <= 6; ++i) {
        frame();
        EXPECT_TRUE(info.markerMoving()) << i;
        EXPECT_EQ(selectedLooks(), (std::vector<bool>{true, false, false})) << i;
    }
    EXPECT_GT(marker.y(), info.tab(1)->y());
    EXPECT_LT(marker.y(), info.tab(2)->y());
    EXPECT_TRUE(orangeAtY(marker.y() + 109 / 2.0)) << "the marker is drawn where it has got to, over the third tab's place";
    EXPECT_TRUE(orangeAt(0)) << "the first tab keeps its own selected look until the marker arrives";
    frame();
    EXPECT_FALSE(info.markerMoving());
    EXPECT_EQ(marker.y(), info.tab(2)->y());
    EXPECT_EQ(selectedLooks(), (std::vector<bool>{false, false, true}));
    EXPECT_TRUE(orangeAt(2));
    EXPECT_FALSE(orangeAt(0));

    // A click during a slide: the marker turns to the new target, and only that tab is ever selected.
    info.guideClickArmorLeftTab(0);
    frame();
    frame();
    EXPECT_LT(marker.y(), info.tab(1)->y());
    info.guideClickArmorLeftTab(1);
    for (int i = 0; i < 20 && info.markerMoving(); ++i) {
        EXPECT_EQ(selectedLooks(), (std::vector<bool>{false, false, true}));
        frame();
    }
    EXPECT_EQ(marker.y(), info.tab(1)->y());
    EXPECT_EQ(selectedLooks(), (std::vector<bool>{false, true, false}));

    // The host's setter: 0 to 3 put the marker back at the first tab; the selection and the looks stay.
    struct Set {
        int32_t index;
        bool moves;
    };
    for (const auto& c : {Set{-1, false}, Set{4, false}, Set{3, true}, Set{0, true}}) {
        SCOPED_TRACE(c.index);
        info.setEquipSelect(c.index);
        EXPECT_EQ(marker.y(), c.moves ? info.tab(0)->y() : info.tab(1)->y());
        EXPECT_EQ(info.selectIndex(), 1);
        EXPECT_EQ(selectedLooks(), (std::vector<bool>{false, true, false}));
        if (c.moves) {
            // back to the selected tab for the next case
            info.guideClickArmorLeftTab(0);
            info.guideClickArmorLeftTab(1);
            for (int i = 0; i < 20 && info.markerMoving(); ++i) step();
        }
    }
    panel->removeFromParent();
}

// The armor screen tells the panel it has faded in when the hero information's slide-in ends; a strengthen
// preview arriving while the screen slides out stops the slide, and the halves come back at their places.
TEST_F(PanelEquipTest, TheArmorEntryEndsThePanelsFadeInAndAStrengthenPreviewStopsTheExit) {
    int fadeIns = 0;
    const PanelFadeFn ui = panel->fadeInCb();
    panel->registerFadeInCallback(PanelFadeFn([&fadeIns, ui](GpuDisplayBase* p) {
        ++fadeIns;
        if (ui) ui(p);
    }));
    auto a = hero("a", 20);
    open(EquipModule::TAB_ARMOR, {a});
    panel->show();
    for (int i = 0; i < 30; ++i) step();
    const int before = fadeIns;
    panel->showHeroData(a, EquipModule::TAB_ARMOR);
    auto& armor = *content().armor();
    ASSERT_TRUE(armor.moving());
    EXPECT_EQ(fadeIns, before) << "not while the hero information slides in";
    for (int i = 0; i < 30 && armor.moving(); ++i) step();
    EXPECT_EQ(fadeIns, before + 1) << "once, when it stands";
    EXPECT_EQ(armor.develop()->y(), ArmorContent::DEVELOP_Y);

    // Leaving, then a strengthen reply before the slide-out is over.
    auto carried = [&](const GpuLayerDisplayBase& w) { return inside(w.panelTopLayer().get(), content().aniLayer().get()); };
    panel->guideClickBack();
    ASSERT_TRUE(armor.leaving());
    step(2);
    EXPECT_TRUE(carried(*armor.info())) << "the halves leave on the root's animation layer";
    EXPECT_TRUE(carried(*armor.develop()));
    panel->showArmorStrengthen(a, std::make_shared<EquipStrengthenUiData>(), 2);
    EXPECT_FALSE(armor.leaving());
    EXPECT_FALSE(carried(*armor.info()));
    EXPECT_FALSE(carried(*armor.develop()));
    auto& ani = *content().aniLayer();
    for (int i = 0; i < ani.numChildren(); ++i)
        EXPECT_FALSE(std::dynamic_pointer_cast<LayerSprite>(ani.getChildAt(i))) << "the halves' sprites go with the stopped slide";
    EXPECT_EQ(armor.info()->x(), ArmorContent::LEFT_X);
    EXPECT_EQ(armor.develop()->x(), ArmorContent::RIGHT_X);
    EXPECT_EQ(armor.develop()->y(), ArmorContent::DEVELOP_Y);
    for (int i = 0; i < 30; ++i) step();
    EXPECT_TRUE(content().heroListShowing());

    // A slide-out that runs to its end leaves the develop area at its height for the next entry.
    panel->showHeroData(a, EquipModule::TAB_ARMOR);
    for (int i = 0; i < 30 && armor.moving(); ++i) step();
    panel->guideClickBack();
    for (int i = 0; i < 30 && armor.moving(); ++i) step();
    ASSERT_FALSE(armor.leaving());
    panel->showHeroData(a, EquipModule::TAB_ARMOR);
    for (int i = 0; i < 30 && armor.moving(); ++i) step();
    EXPECT_EQ(armor.info()->x(), ArmorContent::LEFT_X);
    EXPECT_EQ(armor.info()->y(), 0);
    EXPECT_EQ(armor.develop()->y(), ArmorContent::DEVELOP_Y);
}

// The number of sweep items builds the sources block if there is none, and nothing of it shows: the hero
// information keeps the left half, and the block the next material click brings is the one built.
TEST_F(PanelEquipTest, TheSweepItemNumberBuildsTheSourcesBlockWithoutShowingIt) {
    auto& armor = openArmor({hero("a", 20)}, hero("a", 20));
    ASSERT_FALSE(armor.quickBattle());
    armor.setQuickBattleItemNum(7);
    const auto block = armor.quickBattle();
    ASSERT_TRUE(block);
    EXPECT_FALSE(armor.quickBattleShowing());
    EXPECT_TRUE(EquipContent::isAttached(armor.info().get()));
    EXPECT_FALSE(armor.moving());
    panel->showQuickBattle({});
    EXPECT_EQ(armor.quickBattle(), block);
    EXPECT_TRUE(armor.quickBattleShowing());
    armor.setQuickBattleItemNum(2);
    EXPECT_EQ(armor.quickBattle(), block) << "kept";
    EXPECT_TRUE(armor.quickBattleShowing());
}

// The fighting icon stands at three quarters of its art's size; the attack icon below it at full size.
TEST_F(PanelEquipTest, TheArmorFightingIconIsDrawnAtThreeQuarters) {
    auto engine = headlessEngine(1280, 720);
    engine->stage().setColor(0x000000);
    auto& armor = openArmor({hero("a", 20)}, hero("a", 20));
    engine->stage().addChild(panel);
    step(2);
    const auto& fighting = armor.info()->statIcon(0);
    const auto& attack = armor.info()->statIcon(1);
    ASSERT_TRUE(fighting && attack);
    engine->renderer().renderStage(engine->stage());
    auto bmp = engine->renderer().readBackBuffer();
    // Pixels of each icon's colour inside its plate's row (46 apart), on the screen.
    auto drawn = [&](const gpu::Image& icon, Rgb c) {
        const auto from = icon.parent()->localToGlobal({icon.x() - 5, icon.y() - 5});
        const auto to = icon.parent()->localToGlobal({icon.x() + 45, icon.y() + 41});
        return countOf(bmp, c, from, to);
    };
    EXPECT_NEAR(drawn(*fighting, {128, 0, 255}), 30 * 30, 80);
    EXPECT_NEAR(drawn(*attack, {0, 255, 128}), 40 * 40, 100);
    panel->removeFromParent();
}

// The material's polish button is dead until a slot is chosen; the tutorial's hook presses it regardless and the
// event carries -1 for the slot.
TEST_F(PanelEquipTest, TheTutorialsPolishPressIgnoresTheButtonsState) {
    std::vector<AttributeValue> six;
    for (int i = 1; i <= 6; ++i) six.push_back(rolled(3, i));
    openPolish(six);
    auto& m = *frame().polish()->material();
    ASSERT_FALSE(m.guidePolishEnabled());
    events.got.clear();
    m.press();
    EXPECT_TRUE(events.got.empty()) << "the player's press does nothing";
    EXPECT_FALSE(panel->guidePolishEnabled());
    panel->guideClickConfirmPolish();
    auto e = last<TrinketPolishEvent>();
    ASSERT_TRUE(e);
    EXPECT_EQ(e->getId(), EquipModule::EVENT_TRINKET_CONFIRM_POLISH);
    EXPECT_EQ(e->targetPolishIndex, -1);
    EXPECT_EQ(e->targetData->id, "w0");
    EXPECT_EQ(e->removeData->id, "b1");
    EXPECT_EQ(e->heroId, "a");
}

// The strengthen screen hides money, cash and the back-home button and brings them back on leaving; the help
// button, which the top bar shows by the screen's help page, stays as it was both ways.
TEST_F(PanelEquipTest, TheStrengthenScreenLeavesTheTopBarsHelpButtonAlone) {
    open(EquipModule::TAB_TRINKET, {hero("a", 20)});
    auto* top = test::giveBuiltTopBar(*panel, topBar);
    ASSERT_EQ(dynamic_cast<PanelTop*>(content().topPanel()), top);
    auto help = top->topContent()->button(TopContent::HELP);
    auto backHome = top->topContent()->button(TopContent::BACK_HOME);
    ASSERT_TRUE(help && backHome);
    panel->showHeroData(hero("a", 20), EquipModule::TAB_TRINKET);
    panel->showTrinketsBag({trinket("b1", 0)}, 0, 50);
    settle();
    for (bool shown : {false, true}) {
        SCOPED_TRACE(shown);
        top->setHelpSpecialVisible(shown);
        panel->showTrinketStrengthen();
        settle();
        ASSERT_TRUE(frame().strengthenShowing());
        EXPECT_FALSE(backHome->visible());
        EXPECT_EQ(help->visible(), shown);
        panel->guideClickBack();
        settle();
        ASSERT_TRUE(frame().bagShowing());
        EXPECT_TRUE(backHome->visible());
        EXPECT_EQ(help->visible(), shown);
    }
}

// The trinket column's marker: entering stands it on the slot the frame opens with; a chosen slot is told to the
// frame at once while the marker slides and the looks follow on arrival; locked for the polish, the marker names
// the slot worked on and no tab looks selected; unlocked, the selected slot's look comes back.
// The trinket column's hero card is the full small hero card: its stars, level plate and figure, type icon and
// strengthen step, standing whole inside the column under the four tabs.
TEST_F(PanelEquipTest, TheTrinketColumnsHeroCardShowsStarsLevelTypeAndStrengthenStep) {
    open(EquipModule::TAB_TRINKET, {hero("a", 20)});
    auto h = hero("a", 20);
    h->star = 3;
    h->heroType = 1;
    h->strengthenLv = 2;
    panel->showHeroData(h, EquipModule::TAB_TRINKET);
    settle();
    auto& info = *frame().heroInfo();
    ASSERT_TRUE(info.heroCard());
    const auto& card = *info.heroCard();
    const auto pictures = widgetPictures(card);
    const auto at = [&](const std::string& name, double x, double y) {
        return std::count_if(pictures.begin(), pictures.end(),
                             [&](const DrawnPicture& p) { return p.name == name && std::abs(p.box.x - x) < 1e-6 && std::abs(p.box.y - y) < 1e-6; });
    };
    struct Picture {
        const char* name;
        double x, y;
    };
    for (const Picture& p : {Picture{"hero_quality_bg_grid9_3", 0, 0}, Picture{"mini_star", 77, 102}, Picture{"mini_star", 88, 102}, Picture{"mini_star", 99, 102},
                             Picture{"hero_bag_quality_bg_3", 47, 122}, Picture{"mini_black_bevel_grid9_0", 0, 122},
                             Picture{"mini_lv", 4, 126}, Picture{"hero_type_1", 100, 123},
                             Picture{"mini_left_arrow_bevel_grid9_0", 91, 0}})
        EXPECT_EQ(at(p.name, p.x, p.y), 1) << p.name << " at " << p.x;
    EXPECT_EQ(named(pictures, "mini_star").size(), 3u);
    const auto texts = widgetTexts(card);
    for (const char* t : {"20", "+2"}) {
        const auto d = withText(texts, t);
        ASSERT_TRUE(d) << t;
        EXPECT_NE(d->field->skewX(), 0) << t << " in the slanted figures";
    }
    // Whole inside the column's 130 x 575 background, below the fourth tab.
    const auto box = card.panelBottomLayer()->getBounds(info.panelBottomLayer().get());
    const double scale = TrinketHeroInfoContent::CARD_SCALE;
    const double left = card.x(), top = card.y();
    EXPECT_GE(top, info.tab(3)->y() + TrinketHeroInfoContent::TAB_H);
    EXPECT_GE(left, -5);
    EXPECT_LE(left + TrinketHeroInfoContent::CARD_W * scale, 125);
    EXPECT_LE(top + TrinketHeroInfoContent::CARD_H * scale, 575);
    EXPECT_LE(box.y + box.height, 575) << "as drawn";
}

TEST_F(PanelEquipTest, TheTrinketSlotMarkerSlidesAndNamesTheSlotWhileTheColumnIsLocked) {
    openTrinkets();
    auto& info = *frame().heroInfo();
    const auto& marker = *info.marker();
    auto looks = [&] {
        std::vector<bool> out;
        for (int32_t i = 0; i < 4; ++i) out.push_back(info.tab(i)->select());
        return out;
    };
    auto frameStep = [&] {
        clock->advance(34);
        frames.raise();
    };
    EXPECT_EQ(marker.y(), info.tab(0)->y());
    EXPECT_EQ(looks(), (std::vector<bool>{true, false, false, false}));

    events.got.clear();
    panel->guideClickTab(3);
    auto change = last<TrinketChangeEvent>();
    ASSERT_TRUE(change) << "the frame is told at once";
    EXPECT_EQ(change->type, 3);
    EXPECT_EQ(info.selectIndex(), 3);
    frameStep();
    EXPECT_TRUE(info.markerMoving());
    EXPECT_EQ(looks(), (std::vector<bool>{true, false, false, false})) << "not before the marker arrives";
    for (int i = 0; i < 20 && info.markerMoving(); ++i) frameStep();
    EXPECT_EQ(marker.y(), info.tab(3)->y());
    EXPECT_EQ(looks(), (std::vector<bool>{false, false, false, true}));

    // The frame's setter: at that tab at once, the selection stays; outside 0 to 3 nothing.
    info.setEquipSelect(1);
    EXPECT_EQ(marker.y(), info.tab(1)->y());
    EXPECT_FALSE(info.markerMoving());
    info.setEquipSelect(4);
    EXPECT_EQ(marker.y(), info.tab(1)->y());
    EXPECT_EQ(info.selectIndex(), 3);
    info.setEquipSelect(3);

    // Locked while the polish screen is up.
    panel->showTrinketsBag({trinket("b1", 3)}, 3, 50);
    settle();
    for (int i = 0; i < 20; ++i) step();
    panel->guideClickTrinketItem(0);
    settle();
    panel->showTrinketPolish(100);
    settle();
    EXPECT_TRUE(info.locked());
    EXPECT_EQ(looks(), (std::vector<bool>{false, false, false, false}));
    EXPECT_TRUE(marker.currentIcon()) << "the marker carries the slot's label";
    events.got.clear();
    panel->guideClickTab(0);
    EXPECT_TRUE(events.got.empty());
    panel->guideClickBack();
    settle();
    EXPECT_FALSE(info.locked());
    EXPECT_EQ(looks(), (std::vector<bool>{false, false, false, true}));
    EXPECT_FALSE(marker.currentIcon());

    // Another hero: the first slot again, and the marker with it.
    panel->showHeroData(hero("b", 20), EquipModule::TAB_TRINKET);
    EXPECT_EQ(info.selectIndex(), 0);
    EXPECT_EQ(marker.y(), info.tab(0)->y());
    EXPECT_EQ(looks(), (std::vector<bool>{true, false, false, false}));
}

// The frame comes with a polish screen that nothing has opened: a polish or revert answer before any opening
// acts on nothing, and the first opening replaces it.
TEST_F(PanelEquipTest, TheTrinketFramesFirstPolishScreenIsInertUntilTheFirstOpening) {
    openTrinkets();
    const auto first = frame().polish();
    ASSERT_TRUE(first);
    EXPECT_FALSE(frame().polishShowing());
    EXPECT_FALSE(panel->guidePolishEnabled());
    panel->showPolishSuccess(0, 20);
    panel->showTrinketPolishRecoverSuccess();
    EXPECT_TRUE(content().touchable()) << "no run takes the screen's touches";
    EXPECT_TRUE(frame().bagShowing());
    for (int i = 0; i < 20; ++i) step();
    panel->guideClickTrinketItem(0);
    settle();
    panel->showTrinketPolish(100);
    EXPECT_NE(frame().polish(), first);
    EXPECT_TRUE(frame().polishShowing());
}

// A polish opened while the bag still slides out leaves the bag standing whole for its fade's first frames, and back
// then leaves for the hero list with the hero column locked under the polish screen: the next hero's entry has
// to unlock it, keeping a slot that has not opened closed.
TEST_F(PanelEquipTest, TheNextHeroFindsTheSlotTabsUsableAfterLeavingAPolishScreenThatWasOpening) {
    openTrinkets();
    for (int i = 0; i < 20; ++i) step();
    panel->setTrinketLevelOpen(3, 40, false);
    panel->guideClickTrinketItem(1);
    step();
    panel->showTrinketPolish(2000);
    ASSERT_TRUE(frame().polishShowing());
    ASSERT_TRUE(frame().heroInfo()->locked());
    ASSERT_TRUE(frame().bagShowing());
    panel->guideClickBack();
    ASSERT_TRUE(content().heroListShowing()) << "the bag counted as standing";
    step(40);

    events.got.clear();
    panel->showHeroData(hero("b", 20), EquipModule::TAB_TRINKET);
    const auto& info = *frame().heroInfo();
    EXPECT_FALSE(info.locked());
    EXPECT_EQ(info.selectIndex(), 0);
    EXPECT_EQ(info.marker()->y(), info.tab(0)->y());
    for (int32_t i = 0; i < 4; ++i) EXPECT_EQ(info.tabEnabled(i), i != 3) << "tab " << i;
    panel->guideClickTab(2);
    auto e = last<TrinketChangeEvent>();
    ASSERT_TRUE(e) << "a slot tab answers";
    EXPECT_EQ(e->getId(), EquipModule::EVENT_TRINKETS_BAG);
    EXPECT_EQ(e->type, 2);
}

// The evolved piece's column stands on green see-through plates, as many as the current piece has rows; only the
// current piece's rows have white plates.
TEST_F(PanelEquipTest, TheEvolvedColumnStandsOnGreenPlatesOneForEachCurrentRow) {
    open(EquipModule::TAB_ARMOR, {hero("a", 20)});
    auto h = hero("a", 20);
    panel->showHeroData(h, EquipModule::TAB_ARMOR);
    auto evolve = std::make_shared<EquipEvolveUiData>();
    evolve->newEquip = piece(0, 3, 10);
    evolve->newEquip->attributes = {{3, 150}, {4, 60}, {2, 1200}};
    panel->showArmorEvolve(h, evolve, 0);
    auto stage = gpu::Stage::create(1280, 720);
    stage->addChild(panel);
    auto& armor = *content().armor();
    for (int i = 0; i < 30 && armor.moving(); ++i) step();
    auto& ev = *armor.develop()->evolve();
    constexpr double VIEW_W = 587;
    std::vector<std::pair<double, double>> white, green;  // (x, alpha) of the plates inside the view
    for (const auto& p : drawnPictures(*stage, ev.panelBottomLayer().get())) {
        if (p.name != "white_bevel_grid9_0" || p.box.x < 0 || p.box.x >= VIEW_W) continue;
        (p.alpha < 0.5 ? green : white).emplace_back(p.box.x, p.alpha);
    }
    ASSERT_EQ(green.size(), 2u) << "one behind each of the current piece's two rows";
    for (const auto& [x, alpha] : green) {
        EXPECT_GT(x, VIEW_W / 2) << "in the evolved column";
        EXPECT_NEAR(alpha, 0.2, 0.001);
    }
    ASSERT_EQ(white.size(), 2u) << "the current piece's two rows only";
    for (const auto& [x, alpha] : white) EXPECT_LT(x, VIEW_W / 2);
    panel->removeFromParent();
}
