// The drawn formation screen, headless: the panel made by the UI root with a small common atlas, filled as the
// formation module fills it, and driven through its cards, slot touch areas (in design pixels) and buttons.
#include <gtest/gtest.h>

#include "app/base/UiConstant.h"
#include "app/main/BaseModule.h"
#include "app/ui/GpuMain.h"
#include "app/ui/UIMain.h"
#include "display/DisplayFixture.h"
#include "display/geom/UIGrid9Manager.h"
#include "display/panel/UIDummy.h"
#include "features/formation/PanelTactical.h"
#include "features/formation/TacticalCommonSlotInfo.h"
#include "features/formation/TacticalInfo.h"
#include "features/formation/TacticalScreens.h"
#include "features/formation/TacticalSlotBgs.h"
#include "features/formation/TacticalTeamFightSlotInfo.h"
#include "platform/gpu/Stage.h"
#include "platform/gpu/TouchProcessor.h"
#include "support/DrawnPictures.h"
#include "support/HeadlessGl.h"
#include "support/MessageRecorder.h"
#include "widgets/buttons/UISimpleButton.h"
#include "widgets/buttons/UITabGroup.h"
#include "widgets/buttons/UIWidgetKit.h"
#include "widgets/cards/HeroSlotItem.h"
#include "widgets/cards/HeroSlotSmallItem.h"
#include "widgets/cards/TacticalRoziviPetItem.h"
#include "widgets/scroll/ListPanel.h"

using namespace vt;
using namespace vt::test;

namespace {

using HeroView = std::shared_ptr<HeroUiData>;

HeroView hero(const std::string& id, int32_t fighting) {
    auto h = std::make_shared<HeroUiData>();
    h->id = id;
    h->dataId = "h" + id;
    h->fighting = fighting;
    return h;
}

RoziviPetUiDataPtr pet(int32_t index) {
    auto p = std::make_shared<RoziviPetUiData>();
    p->index = index;
    return p;
}

class PanelTacticalTest : public DisplayFixture {
protected:
    void SetUp() override {
        DisplayFixture::SetUp();
        UiConstant::UI_URL_BASE = "ui_assets/zh-CN";
        BaseModule::resetForTests();
        UIMain::resetForTests();
        UIWidgetKit::install();
        TacticalScreens::install();
        UIMain::instance()->setSize(1280, 720);
        std::vector<Region> r = {{"Dummy", 4, 4}};
        for (const char* g : {"item_grid9_0", "select_grid9_0", "blue_selected_grid9_0", "blue_border_grid9_0",
                              "white_grid9_0", "top_black_bg_grid9_0", "button_common_grid9_0",
                              "button_highlight_grid9_0", "button_disabled_grid9_0", "bg_grid9_0", "button_bg_grid9_0"})
            for (int i = 1; i <= 9; ++i) r.push_back({g + std::to_string(i), 4, 4});
        for (const char* g : {"fighting_high_grid9_0", "fighting_low_grid9_0", "tab_bg_grid9_0", "tab_select_bg_grid9_0",
                              "tab_bg_disabled_grid9_0", "line_grid9_x_0"})
            for (int i = 1; i <= 3; ++i) r.push_back({g + std::to_string(i), 4, 4});
        for (const char* t : {"no_rozivi_pet_line", "tactical_hero_txt", "tactical_chero_txt", "tactical_rozivi_txt",
                              "select_hero", "hero_tab_txt", "skill_tab_txt", "fighting_icon"})
            r.push_back({t, 8, 8});
        r.push_back({"tactical_hero_bg", 100, 96});  // its art's size: the pet slot draws it smaller
        putAtlas("ui_assets/zh-CN/commonRes", "common.png", r);
        bool loaded = false;
        UICommonTextureManager::instance().loadTextures(Fn<void()>([&] { loaded = true; }));
        for (int i = 0; i < 20 && !loaded; ++i) step();
        ASSERT_TRUE(loaded);
        panel = std::dynamic_pointer_cast<PanelTactical>(UIMain::instance()->getPanel(PanelTactical::ID));
        ASSERT_TRUE(panel);
        panel->addCallback(TacticalEvent::EVENT_PANEL_TACTICAL_STAR_FIGHT_CLICK, &starts);
    }
    void TearDown() override {
        panel.reset();
        UIMain::resetForTests();
        BaseModule::resetForTests();
        GpuMain::resetForTests();
        WidgetKit::install(nullptr);
        UiConstant::UI_URL_BASE = "ui_assets/";
        DisplayFixture::TearDown();
    }
    // Fills the screen in the module's order: pets first, then the heroes by slot.
    void open(const std::vector<HeroView>& list, std::vector<HeroView> slots,
              const std::vector<RoziviPetUiDataPtr>& pets = {}, std::vector<RoziviPetUiDataPtr> petSlots = {}) {
        slots.resize(6);
        petSlots.resize(3);
        for (auto& s : slots)
            if (s) s->inSlot = true;
        panel->initRoziviPetSkillList(pets, petSlots);
        panel->setBtnIsFight(true);
        panel->initHeroList(list, slots);
        step(12);  // the list builds a card a frame
    }
    TacticalInfo& info() { return *panel->tacticalContent()->infoBlock(); }
    TacticalCommonSlotInfo& area() { return *info().commonArea(); }
    HeroSlotItem* card(size_t i) { return dynamic_cast<HeroSlotItem*>(info().heroCard(i)); }
    std::optional<std::string> cellId(int32_t s) {
        auto c = area().cell(s);
        return c && c->data() ? std::optional<std::string>(c->data()->id) : std::nullopt;
    }
    TacticalEvent* lastStart() {
        return starts.got.empty() ? nullptr : dynamic_cast<TacticalEvent*>(starts.got.back().get());
    }
    // A touch on a filled slot: down at the slot's middle, one move by dx, released on the stage.
    void drag(int32_t slot, double dx) {
        const double x = TacticalSlotModel::slotX(slot) + 70, y = 135;
        area().onMouseDownTacticalSlot(slot, x, y);
        area().onMouseMoveTacticalSlot(x + dx, y);
    }

    std::shared_ptr<PanelTactical> panel;
    MessageRecorder starts;
};

TEST_F(PanelTacticalTest, AnEmptyFormationSelectsTheCaptainSlotWithStartDisabled) {
    open({hero("a", 100), hero("b", 200)}, {});
    for (int32_t s = 0; s < 6; ++s) {
        EXPECT_FALSE(area().cell(s)) << s;
        EXPECT_FALSE(area().slotArea(s)->visible()) << s;
        EXPECT_EQ(area().slotBg(s)->selected(), s == 2) << s;
    }
    for (int32_t t = 0; t < 3; ++t) EXPECT_FALSE(area().petBg(t)->isOpen()) << t;
    EXPECT_FALSE(area().starBtn()->enabled());
    EXPECT_EQ(area().fightingText(), "0");
    EXPECT_EQ(info().curTab(), TacticalInfo::TAB_HERO);
    ASSERT_TRUE(card(0) && card(1));
    EXPECT_FALSE(card(0)->inSlotMarkShown());
}

// Nine heroes are two pages of eight cards. Turning to the second keeps the first built one page width to the
// left, where a swipe back slides it in, instead of dropping it and building it again.
TEST_F(PanelTacticalTest, TurningAHeroPageKeepsThePageJustLeftBuiltBesideIt) {
    std::vector<HeroView> list;
    for (int i = 0; i < 9; ++i) list.push_back(hero("h" + std::to_string(i), 100));
    open(list, {});
    step(20);
    auto& view = *info().heroListView();
    ASSERT_EQ(view.pageAmount(), 2);
    const ListItemPtr first = view.itemList()[0];
    ASSERT_TRUE(first);
    view.showNextList();
    step(40);
    EXPECT_EQ(view.pageIndex(), 1);
    EXPECT_EQ(view.itemList()[0], first) << "the page left stays built";
    EXPECT_TRUE(view.isAttached(*first));
    EXPECT_EQ(first->x(), -8 * TacticalInfo::CARD_W);
    ASSERT_TRUE(card(8));
    EXPECT_EQ(card(8)->record(), list[8]);
    EXPECT_EQ(card(8)->x(), 0);
}

TEST_F(PanelTacticalTest, TheCommonAreaDrawsItsTeamHeadersOverTheSlots) {
    open({}, {});
    std::vector<gpu::Rectangle> bars;
    for (const auto& p : drawnPictures(*area().panelBottomLayer(), area().panelBottomLayer().get()))
        if (p.name == "top_black_bg_grid9_0" && p.box.width == 285) bars.push_back(p.box);
    ASSERT_EQ(bars.size(), 3u);
    for (int t = 0; t < 3; ++t) {
        SCOPED_TRACE(t);
        EXPECT_DOUBLE_EQ(bars[size_t(t)].x, 29 + 305 * t);
        EXPECT_DOUBLE_EQ(bars[size_t(t)].y, 35);
        EXPECT_LE(bars[size_t(t)].y + bars[size_t(t)].height, 55) << "the bar ends above the slots";
    }
}

TEST_F(PanelTacticalTest, APetSlotShowsItsCrossUntilOpenThenTheSmallPlaceholder) {
    open({}, {});
    const auto& bg = *area().petBg(0);
    auto pictures = widgetPictures(bg);
    EXPECT_EQ(named(pictures, "item_grid9_0").at(0).box, (gpu::Rectangle{0, 0, 98, 98}));
    EXPECT_TRUE(named(pictures, "tactical_hero_bg").empty());
    auto strokes = named(pictures, "no_rozivi_pet_line");
    ASSERT_EQ(strokes.size(), 4u);
    gpu::Rectangle cross = strokes[0].box;
    for (const auto& p : strokes) cross = cross.unionWith(p.box);
    EXPECT_NEAR(cross.width, 90, 0.01);
    EXPECT_NEAR(cross.height, 90, 0.01);
    EXPECT_NEAR(cross.x, 4, 0.01);
    EXPECT_NEAR(cross.y, 4, 0.01);

    area().petBg(0)->setIsOpen(true);
    pictures = widgetPictures(bg);
    EXPECT_TRUE(named(pictures, "no_rozivi_pet_line").empty());
    const auto holder = named(pictures, "tactical_hero_bg");
    ASSERT_EQ(holder.size(), 1u);
    EXPECT_NEAR(holder[0].box.width, 70, 0.01);
    EXPECT_NEAR(holder[0].box.height, 96 * 0.7, 0.01);
    EXPECT_NEAR(holder[0].box.x, 14, 0.01);
    EXPECT_DOUBLE_EQ(holder[0].alpha, 0.5);
    ASSERT_EQ(named(pictures, "tactical_rozivi_txt").size(), 1u);
    EXPECT_DOUBLE_EQ(named(pictures, "tactical_rozivi_txt")[0].alpha, 0.5);
}

TEST_F(PanelTacticalTest, TappingListHeroesFillsTheSlotsCaptainFirstAndStartCarriesThem) {
    auto a = hero("a", 100), b = hero("b", 250);
    open({a, b}, {});
    info().onClickHeroItem(card(1));
    EXPECT_EQ(cellId(2), "b");
    EXPECT_TRUE(card(1)->inSlotMarkShown());
    EXPECT_TRUE(b->inSlot);
    EXPECT_TRUE(area().slotArea(2)->visible());
    EXPECT_TRUE(area().slotBg(0)->selected()) << "the selection moves on to the next main slot";
    EXPECT_TRUE(area().petBg(1)->isOpen()) << "team 1 may take a pet now";
    EXPECT_TRUE(area().starBtn()->enabled());
    info().onClickHeroItem(card(1));  // already placed: nothing
    info().onClickHeroItem(card(0));
    EXPECT_EQ(cellId(0), "a");
    EXPECT_EQ(area().fightingText(), "350");
    // The empty-slot picture and its label lie in the bottom layer, under the placed hero's card.
    ASSERT_EQ(area().slotBg(0)->placeholder().size(), 2u);
    for (const auto& img : area().slotBg(0)->placeholder())
        EXPECT_EQ(img->parent(), area().slotBg(0)->panelBottomLayer().get());

    area().onClickStar();
    auto* e = lastStart();
    ASSERT_TRUE(e && e->tacticalSlots);
    ASSERT_EQ(e->tacticalSlots->size(), 6u);
    EXPECT_EQ((*e->tacticalSlots)[0], "a");
    EXPECT_EQ((*e->tacticalSlots)[2], "b");
    EXPECT_FALSE((*e->tacticalSlots)[1]);
}

TEST_F(PanelTacticalTest, AFullFormationTakesNoListHeroAndLeavesItsCardUnmarked) {
    std::vector<HeroView> six, list;
    for (int i = 0; i < 7; ++i) list.push_back(hero(std::string(1, char('a' + i)), 10));
    six.assign(list.begin(), list.begin() + 6);
    open(list, six);
    for (int32_t s = 0; s < 6; ++s) EXPECT_FALSE(area().slotBg(s)->selected());
    ASSERT_TRUE(card(6));
    info().onClickHeroItem(card(6));
    EXPECT_FALSE(card(6)->inSlotMarkShown());
    EXPECT_FALSE(list[6]->inSlot);
}

TEST_F(PanelTacticalTest, DragMovesTheCellWithTheFingerAndDropsOnTheNearestOpenSlot) {
    auto a = hero("a", 100), b = hero("b", 10);
    open({a, b}, {nullptr, nullptr, a, b});
    const double home = area().cell(2)->x();
    drag(2, 4);
    EXPECT_FALSE(area().model().isDragging()) << "below the threshold";
    EXPECT_EQ(area().cell(2)->x(), home);
    // Over slot 0: the cell follows the finger (clamped at slot 0's x) and the drop frame stands on slot 0.
    area().onMouseMoveTacticalSlot(TacticalSlotModel::slotX(2) + 70 - 305, 135);
    ASSERT_TRUE(area().model().isDragging());
    EXPECT_EQ(area().cell(2)->x(), TacticalSlotModel::slotX(0));
    // The dragged cell draws above the cell of slot 3, which was made after it.
    const auto& bottom = *area().cell(2)->panelBottomLayer()->parent();
    EXPECT_EQ(size_t(bottom.getChildIndex(area().cell(2)->panelBottomLayer().get())), size_t(bottom.numChildren()) - 1);
    EXPECT_FALSE(area().slotArea(2)->visible());
    ASSERT_TRUE(area().dropFrame());
    EXPECT_TRUE(area().dropFrame()->visible());
    area().onStageMouseUp();
    EXPECT_EQ(cellId(0), "a");
    EXPECT_FALSE(area().cell(2));
    EXPECT_TRUE(area().slotArea(0)->visible());
    EXPECT_FALSE(area().slotArea(2)->visible());
    EXPECT_FALSE(area().dropFrame()->visible());
    EXPECT_EQ(area().cell(0)->x(), TacticalSlotModel::slotX(0));
    EXPECT_TRUE(area().slotBg(2)->selected()) << "the emptied captain slot is chosen again";
    // The slot's own release after the stage's finds no drag and is no tap.
    area().onOutOfTacticalSlot();
    EXPECT_EQ(cellId(0), "a");
}

TEST_F(PanelTacticalTest, ADragReleasedBetweenSlotsPutsTheHeroBack) {
    auto a = hero("a", 100), b = hero("b", 50);
    open({a, b}, {nullptr, nullptr, a, b});
    auto cell = area().cell(2);
    drag(2, 70);  // the container 70 right of slot 2: beyond 46.1 of slot 2's and short of slot 3's window
    EXPECT_FALSE(area().dropFrame()->visible());
    area().onStageMouseUp();
    EXPECT_EQ(cellId(2), "a");
    EXPECT_EQ(cellId(3), "b");
    EXPECT_EQ(area().cell(2), cell) << "the same cell, not a new one";
    EXPECT_EQ(cell->x(), TacticalSlotModel::slotX(2));
}

TEST_F(PanelTacticalTest, TappingAPlacedHeroTakesItOutAndUnmarksItsCard) {
    auto a = hero("a", 100);
    open({a}, {nullptr, nullptr, a});
    ASSERT_TRUE(card(0)->inSlotMarkShown());
    area().onMouseDownTacticalSlot(2, 500, 130);
    area().onMouseMoveTacticalSlot(504, 130);
    area().onOutOfTacticalSlot();
    EXPECT_FALSE(area().cell(2));
    EXPECT_FALSE(card(0)->inSlotMarkShown());
    EXPECT_FALSE(a->inSlot);
    EXPECT_FALSE(area().starBtn()->enabled());
    EXPECT_FALSE(area().petBg(1)->isOpen());
}

TEST_F(PanelTacticalTest, BackMovesALoneSubstituteInTheEventOnly) {
    auto a = hero("a", 100);
    open({a}, {nullptr, nullptr, nullptr, a});
    std::shared_ptr<TacticalEvent> got;
    panel->registerBackCallback([&](const TacticalEventPtr& e) { got = e; });
    panel->tacticalContent()->onBack();
    ASSERT_TRUE(got && got->tacticalSlots);
    EXPECT_EQ((*got->tacticalSlots)[2], "a");
    EXPECT_FALSE((*got->tacticalSlots)[3]);
    EXPECT_EQ(cellId(3), "a") << "the cell stays where the player put it";
    EXPECT_EQ(area().heroSlot()[3], "a");
}

TEST_F(PanelTacticalTest, ALockedSlotShowsItsLabelAndTakesNoHero) {
    auto a = hero("a", 100);
    open({a}, {});
    for (int32_t s : {1, 3, 5}) panel->setTacticalSlotIsEnable(s, false, s == 1 ? "3-6" : "");
    EXPECT_FALSE(area().slotBg(1)->isOpen());
    EXPECT_EQ(area().slotBg(1)->lockText(), "通关3-6开启");
    EXPECT_EQ(area().slotBg(3)->lockText(), "");
    EXPECT_TRUE(area().slotBg(2)->selected());
    for (int32_t s : {0, 2, 4}) panel->setTacticalSlotIsEnable(s, false, "");
    for (int32_t s = 0; s < 6; ++s) EXPECT_FALSE(area().slotBg(s)->selected()) << s;
    info().onClickHeroItem(card(0));
    EXPECT_FALSE(a->inSlot);
}

TEST_F(PanelTacticalTest, TheFightingComparisonTakesTheRightColourAndDisplay) {
    auto a = hero("a", 5000);
    open({a}, {nullptr, nullptr, a});
    struct Case {
        int32_t recommend, cur;
        bool comparison, green;
    };
    for (const Case& c : {Case{0, 5000, false, true}, Case{5000, 5000, true, true}, Case{5001, 5000, true, false}}) {
        panel->setFightingInfo(c.recommend, c.cur);
        EXPECT_EQ(area().comparisonShown(), c.comparison) << c.recommend;
        if (c.comparison) {
            EXPECT_EQ(area().recommendIsGreen(), c.green) << c.recommend;
        }
    }
    // Taking the hero out: the sum falls to 0 under the recommended 5001, and the comparison stays.
    area().onMouseDownTacticalSlot(2, 0, 0);
    area().onOutOfTacticalSlot();
    EXPECT_TRUE(area().comparisonShown());
    EXPECT_EQ(area().currentFightingText(), "0");
    EXPECT_FALSE(area().recommendIsGreen());
    panel->setPanelType(2);
    EXPECT_EQ(area().recommendLabel(), "对手战力");
}

TEST_F(PanelTacticalTest, PetsGoIntoTeamsWithHeroesAndADisabledPetTabTakesNone) {
    auto a = hero("a", 10);
    auto p0 = pet(0), p1 = pet(1);
    open({a}, {nullptr, nullptr, a}, {p0, p1});
    // Team 1 holds the hero: a tap on its pet slot asks for the pet list and the pet goes there.
    area().petBg(1)->cbClickSelect(1);
    EXPECT_EQ(info().curTab(), TacticalInfo::TAB_PET);
    step(4);
    auto* c0 = dynamic_cast<TacticalRoziviPetItem*>(info().petCard(0));
    ASSERT_TRUE(c0);
    info().onClickRoziviItem(c0);
    EXPECT_TRUE(p0->inSlot);
    ASSERT_TRUE(area().petCard(1));
    EXPECT_EQ(area().petCard(1)->record(), p0);
    EXPECT_FALSE(area().petCard(1)->isBig);
    EXPECT_TRUE(area().petArea(1)->visible());
    // Tapping the pet slot takes it out again.
    area().onMouseDownPetSlot(1, 0, 0);
    area().onOutOfPetSlot();
    EXPECT_FALSE(area().petCard(1));
    EXPECT_FALSE(p0->inSlot);

    panel->setPetTabIsVisible(false);
    EXPECT_EQ(info().curTab(), TacticalInfo::TAB_HERO);
    panel->guideClickTab(TacticalInfo::TAB_PET);
    EXPECT_EQ(info().curTab(), TacticalInfo::TAB_HERO);
    for (int32_t t = 0; t < 3; ++t) EXPECT_FALSE(area().petBg(t)->isOpen()) << t;
    EXPECT_FALSE(area().roziviInTacticalSlot(p1));
}

TEST_F(PanelTacticalTest, TheTeamFightAreaDrawsItsRowRightToLeftUnderTheFightingLine) {
    panel->setPanelType(1);
    open({}, {});
    const auto pictures = widgetPictures(*info().teamFightArea());
    struct Want {
        const char* name;
        gpu::Rectangle box;
    };
    for (const Want& w : {Want{"fighting_icon", {26, 105, 8, 8}}, Want{"line_grid9_x_0", {20, 142, 360, 4}},
                          Want{"item_grid9_0", {20, 149, 98, 98}}, Want{"button_bg_grid9_0", {20, 430, 350, 95}}}) {
        SCOPED_TRACE(w.name);
        const auto got = named(pictures, w.name);
        ASSERT_EQ(got.size(), 1u);
        EXPECT_EQ(got[0].box, w.box);
    }
    // The two hero slot backgrounds, main right of substitute, squeezed to 110 x 110.
    const auto backs = named(pictures, "white_grid9_0");
    ASSERT_EQ(backs.size(), 2u);
    for (const auto& b : backs) {
        EXPECT_NEAR(b.box.width, 110, 0.01);
        EXPECT_NEAR(b.box.height, 110, 0.01);
        EXPECT_DOUBLE_EQ(b.box.y, 149);
    }
    EXPECT_NE(std::min(backs[0].box.x, backs[1].box.x), std::max(backs[0].box.x, backs[1].box.x));
    EXPECT_DOUBLE_EQ(std::min(backs[0].box.x, backs[1].box.x), 142);
    EXPECT_DOUBLE_EQ(std::max(backs[0].box.x, backs[1].box.x), 264);
}

TEST_F(PanelTacticalTest, TheTeamFightLayoutHoldsTwoHeroesAndOnePet) {
    auto a = hero("a", 500), b = hero("b", 300);
    auto p0 = pet(0), p1 = pet(1);
    panel->setPanelType(1);
    open({a, b}, {a, b}, {p0, p1}, {p0});
    auto& tf = *info().teamFightArea();
    ASSERT_EQ(info().currentArea(), info().teamFightArea());
    EXPECT_EQ(tf.selectIndex(), -1);
    ASSERT_TRUE(tf.petCard());
    EXPECT_TRUE(tf.petCard()->isBig);
    EXPECT_EQ(tf.fightingText(), "800");
    EXPECT_TRUE(tf.starBtn()->enabled());
    EXPECT_EQ(tf.cell(1)->x(), TacticalTeamFightSlotInfo::cellX(1)) << "slot 1 stands left of slot 0";
    EXPECT_LT(tf.cell(1)->x(), tf.cell(0)->x());

    // Dragging slot 1 onto slot 0 swaps the two; a drop between the windows puts the hero back.
    tf.onMouseDownTacticalSlot(1, 200, 200);
    tf.onMouseMoveTacticalSlot(322, 200);
    EXPECT_EQ(tf.dropTarget(), 0);
    tf.onStageMouseUp();
    EXPECT_EQ(tf.heroSlot()[0], "b");
    EXPECT_EQ(tf.heroSlot()[1], "a");
    tf.onMouseDownTacticalSlot(0, 300, 200);
    tf.onMouseMoveTacticalSlot(300 - 63, 200);  // the container at 190: no slot within 55
    EXPECT_EQ(tf.dropTarget(), -1);
    tf.onStageMouseUp();
    EXPECT_EQ(tf.heroSlot()[0], "b");
    EXPECT_EQ(tf.cell(0)->x(), TacticalTeamFightSlotInfo::cellX(0));

    // Taps take the heroes out; the last one takes the pet with it.
    tf.onMouseDownTacticalSlot(0, 0, 0);
    tf.onOutOfTacticalSlot();
    EXPECT_EQ(tf.selectIndex(), 0);
    EXPECT_TRUE(tf.petCard()) << "the pet stays while a hero stands";
    tf.onMouseDownTacticalSlot(1, 0, 0);
    tf.onOutOfTacticalSlot();
    EXPECT_FALSE(tf.petCard());
    EXPECT_FALSE(p0->inSlot);
    EXPECT_FALSE(tf.petBg()->isOpen());
    EXPECT_FALSE(tf.starBtn()->enabled());

    // A pet from the list goes into the empty pet slot without a hero; a second one does not.
    EXPECT_TRUE(tf.roziviInTacticalSlot(p1));
    EXPECT_FALSE(tf.roziviInTacticalSlot(p0));
    EXPECT_EQ(tf.roziviSlot().front(), p1);

    // Confirm with only the substitute placed: the event carries it in slot 0, the cell stays.
    tf.heroInTacticalSlot(a);
    tf.onMouseDownTacticalSlot(0, 300, 200);
    tf.onMouseMoveTacticalSlot(170, 200);
    tf.onStageMouseUp();
    ASSERT_TRUE(tf.cell(1));
    tf.onClickStar();
    auto* e = lastStart();
    ASSERT_TRUE(e && e->tacticalSlots);
    EXPECT_EQ((*e->tacticalSlots)[0], "a");
    EXPECT_FALSE((*e->tacticalSlots)[1]);
    ASSERT_TRUE(e->roziviSlots);
    EXPECT_EQ(e->roziviSlots->front(), p1);
    EXPECT_TRUE(tf.cell(1));
}

TEST_F(PanelTacticalTest, TheTutorialFindsHeroesByDesignIdSkippingFragments) {
    auto a = hero("a", 10), frag = hero("f", 0), b = hero("b", 10);
    frag->dataId = b->dataId;
    frag->isFragment = true;
    open({a, frag, b}, {});
    EXPECT_EQ(panel->guideHeroIndex("hb"), 2);
    EXPECT_EQ(panel->guideHeroIndex("none"), -1);
    panel->setGuideTacticalSlot(0);
    EXPECT_EQ(cellId(2), "a");
}

// The screen on a stage, driven by touches at stage points as a player drives it: a tap on a list card places
// the hero, a drag moves it to another slot, a tap on the start button raises the start.
TEST_F(PanelTacticalTest, TouchesOnTheStagePlaceDragAndStart) {
    auto engine = headlessEngine(1280, 720);
    engine->stage().addChild(panel);
    auto a = hero("a", 100), b = hero("b", 50);
    open({a, b}, {});
    auto frameWith = [&](gpu::TouchPhase phase, double x, double y) {
        engine->touchProcessor().touch(0, phase, x, y);
        engine->nextFrame(0.033);
        step();
    };
    auto tapAt = [&](double x, double y) {
        frameWith(gpu::TouchPhase::BEGAN, x, y);
        frameWith(gpu::TouchPhase::ENDED, x, y);
    };
    auto middle = [](const gpu::DisplayObject& o) {
        auto r = o.getBounds(nullptr);
        return std::pair{r.x + r.width / 2, r.y + r.height / 2};
    };
    ASSERT_TRUE(card(0));
    const auto [cx, cy] = middle(*card(0)->panelBottomLayer());
    tapAt(cx, cy);
    ASSERT_EQ(cellId(2), "a") << "the tapped card's hero goes to the captain slot";
    // Drag the captain from slot 2 to slot 0: the finger moves the cell 305 to the left.
    const auto [sx, sy] = middle(*area().slotArea(2));
    frameWith(gpu::TouchPhase::BEGAN, sx, sy);
    for (double dx = 0; dx <= 305; dx += 61) frameWith(gpu::TouchPhase::MOVED, sx - dx, sy);
    frameWith(gpu::TouchPhase::ENDED, sx - 305, sy);
    EXPECT_EQ(cellId(0), "a");
    EXPECT_FALSE(area().cell(2));
    // A tap on the start button raises the start with the hero in slot 0.
    step(20);  // the button's touch lock after the press on the card has long passed
    const auto [bx, by] = middle(*area().starBtn()->skinLayer());
    tapAt(bx, by);
    auto* e = lastStart();
    ASSERT_TRUE(e && e->tacticalSlots);
    EXPECT_EQ((*e->tacticalSlots)[0], "a");
    engine->stage().removeChild(panel);
}

}  // namespace
