// Buttons, badges, tabs, switches and checkboxes built from a small atlas, driven by scripted touches.
#include <gtest/gtest.h>

#include "display/geom/UIGrid3Manager.h"
#include "display/geom/UIGrid9Manager.h"
#include "display/panel/GpuContentDisplayBase.h"
#include "display/panel/UIDummy.h"
#include "display/panel/UIUtil.h"
#include "widgets/WidgetFixture.h"
#include "widgets/buttons/UICheckbox.h"
#include "widgets/buttons/UILeftTab.h"
#include "widgets/buttons/UISimpleButton.h"
#include "widgets/buttons/UISwitch.h"
#include "widgets/buttons/UITabButton.h"
#include "widgets/buttons/UITabGroup.h"
#include "widgets/buttons/UIWidgetKit.h"
#include "widgets/buttons/WidgetSound.h"
#include "widgets/counters/UITipsTime.h"
#include "widgets/labels/UILevelOpen.h"
#include "widgets/labels/UITipsVIPOpen.h"

using namespace vt;

namespace {
// Drives the widgets through whole gestures and reads back their skins, callbacks and positions.
// Set-up loads one atlas and the glyph sheet, hands the map to a content panel on the stage, and
// installs the widget kit and a recording sound; the panel's add calls then build most of the
// widgets. Touches go through the fixture's processor to whatever lies under the point, and time
// moves only when a test raises a frame, so locks can be checked to the millisecond. The sound
// writes into a vector owned by the fixture and must be uninstalled before that vector dies.
struct RecordingSound : WidgetSound {
    explicit RecordingSound(std::vector<std::string>* out) : out(out) {}
    void play(const std::string& id) override { out->push_back(id); }
    std::vector<std::string>* out;
};

class WidgetKitTest : public test::WidgetFixture {
protected:
    void SetUp() override {
        WidgetFixture::SetUp();
        std::vector<test::Region> r = {{"Dummy", 2, 2},       {"skin", 30, 20},        {"icon", 8, 8},
                                       {"btn_tips", 10, 10},   {"max_icon", 12, 12},    {"check_box_on", 20, 20},
                                       {"check_box_off", 20, 20}, {"button_graphical_texture", 10, 10},
                                       {"button_graphical_common", 40, 40}, {"button_graphical_disabled", 40, 40},
                                       {"left_tab_texture_top", 250, 10}, {"left_tab_texture_bottom", 250, 10}};
        // These backgrounds are cut into nine pieces, numbered straight after the name:
        // "tab_bg_grid9_0" gives "tab_bg_grid9_01" to "tab_bg_grid9_09".
        for (const char* p : {"tab_bg_grid9_0", "tab_select_bg_grid9_0", "tab_bg_disabled_grid9_0"})
            for (int i = 1; i <= 9; ++i) r.push_back({p + std::to_string(i), 10, 10});
        // These names also say grid9 but have three pieces each; the button test below expects a
        // UIGrid3Manager for them.
        for (const char* p : {"btn_grid9_0", "btn_hi_grid9_0", "btn_off_grid9_0", "btn_time_bg_grid9_0",
                              "btn_time_bg_red_grid9_0", "white_line_grid9_0", "tab_bg_select_grid9_0",
                              "left_tab_grid9_0", "left_tab_disabled_grid9_0", "left_tab_highlight_grid9_0"})
            for (int i = 1; i <= 3; ++i) r.push_back({p + std::to_string(i), 12, 12});
        putAtlas("ui/w", "w.png", r);
        std::vector<test::Region> glyphs;
        for (int ch = 48; ch <= 90; ++ch) glyphs.push_back({std::to_string(ch), 10, 20});
        putAtlas("ui_assets/font", "font.png", glyphs);
        bool font = false;
        UITextFieldTextureManager::instance().loadTextures(Fn<void()>([&] { font = true; }));
        // The callback writes to a local, so the loop waits for it here, and the cap of five
        // frames keeps a load that never reports from hanging the run.
        for (int i = 0; i < 5 && !font; ++i) step();
        TextureMapPtr map;
        loadFolder("ui/w", &map);
        content = std::make_shared<GpuContentDisplayBase>();
        content->setMapPanelToAtlas(map);
        stage->addChild(content);
        UIWidgetKit::install();
        WidgetSound::install(std::make_shared<RecordingSound>(&sounds));
    }
    // The sound and the kit are installed globally and would outlive the test. The sound goes
    // first because it holds a bare pointer to this fixture's vector; the base class then empties
    // the stage, which still holds the panel.
    void TearDown() override {
        WidgetSound::install(nullptr);
        WidgetKit::install(nullptr);
        content.reset();
        WidgetFixture::TearDown();
    }
    // The button covers x 100 to 200 and y 100 to 140. Hence the tests press at (150, 105), inside
    // it, and leave it by moving to (400, 400).
    UISimpleButtonPtr button(const std::string& text = "AB") {
        return std::static_pointer_cast<UISimpleButton>(content->addButton(
            content.get(), {.icon = "icon", .text = text, .x = 100, .y = 100, .width = 100, .height = 40,
                            .common = "btn_grid9_0", .highlight = "btn_hi_grid9_0", .disabled = "btn_off_grid9_0"}));
    }
    std::shared_ptr<GpuContentDisplayBase> content;
    std::vector<std::string> sounds;
};

// Returns the first visible child of the skin holder. The static empty pointer gives the returned
// reference something lasting to bind to when no skin is visible.
const gpu::DisplayObjectPtr& shownSkin(const UISimpleButton& b) {
    static const gpu::DisplayObjectPtr none;
    for (auto& s : b.skinHolder()->children())
        if (s->visible()) return s;
    return none;
}
}  // namespace

TEST_F(WidgetKitTest, ButtonSkinsAndPiecesLieOnTheChosenLayer) {
    auto b = button();
    ASSERT_TRUE(b);
    // All three names are piece sets here, while the second button below uses a whole image and
    // gets a gpu::Image.
    EXPECT_TRUE(std::dynamic_pointer_cast<UIGrid3Manager>(b->disabledSkin()));  // the normal name decides
    EXPECT_EQ(shownSkin(*b), b->commonSkin());
    EXPECT_EQ(b->skinHolder()->parent(), b->panelTopLayer().get());
    EXPECT_EQ(b->icon()->parent(), b->panelTopLayer().get());
    EXPECT_EQ(b->caption()->parent(), b->textLayer().get());
    EXPECT_EQ(b->panelTopLayer()->parent(), content->panelTopLayer().get());
    // Icon and label centred together in the 100 x 40 box (the icon 8 wide, 7 px before the label).
    EXPECT_DOUBLE_EQ(b->icon()->x(), int32_t((100 - b->caption()->width() - 8 - 7) / 2));
    EXPECT_DOUBLE_EQ(b->caption()->x(), b->icon()->x() + 8 + 7);
    EXPECT_DOUBLE_EQ(b->tipsHolder()->x(), 100 - 50);

    // A cash button keeps its skin and icon on its bottom layer, where the ordinary button uses
    // the top one. Without text in the options it has no caption object at all, so code that reads
    // caption() must allow for null.
    auto low = std::static_pointer_cast<UISimpleButton>(content->addCashButton(
        content.get(), {.icon = "icon", .width = 100, .height = 40, .common = "skin", .highlight = "skin",
                        .disabled = "skin"}));
    EXPECT_TRUE(std::dynamic_pointer_cast<gpu::Image>(low->commonSkin()));
    EXPECT_EQ(low->skinHolder()->parent(), low->panelBottomLayer().get());
    EXPECT_EQ(low->icon()->parent(), low->panelBottomLayer().get());
    EXPECT_FALSE(low->caption());
    low->setText("XY");  // no label: nothing
    EXPECT_FALSE(low->caption());
}

// The button shares the record instead of copying its fields, and setEnabled looks up the icon at
// the time of the call. A copy taken in create would dim the first image and leave the later one
// at full alpha.
TEST_F(WidgetKitTest, TheButtonKeepsItsRecordSoLaterChangesReachIt) {
    auto record = std::make_shared<SimpleButtonUiData>();
    record->c = content.get();
    record->btnCommonStr = "skin";
    record->btnHighlightStr = "skin";
    record->btnDisabledStr = "skin";
    record->btnIcon = UIUtil::getImage(content.get(), "icon");
    auto b = UISimpleButton::create(record, content.get());
    EXPECT_EQ(b->record(), record);
    // The icon the caller puts into the record later is the one the button dims and lights.
    auto later = UIUtil::getImage(content.get(), "icon");
    record->btnIcon = later;
    b->setEnabled(false);
    EXPECT_DOUBLE_EQ(later->alpha(), 0.2);
    b->setEnabled(true);
    EXPECT_DOUBLE_EQ(later->alpha(), 1);
    EXPECT_EQ(b->icon(), later);
}

// A button dropped without dispose leaves no listener on its top layer, which a merged parent may keep and put
// on the stage after the button is gone.
TEST_F(WidgetKitTest, AButtonDroppedWithoutDisposeLeavesNoListenerOnItsTopLayer) {
    auto record = std::make_shared<SimpleButtonUiData>();
    record->c = content.get();
    record->btnCommonStr = record->btnHighlightStr = record->btnDisabledStr = "skin";
    auto b = UISimpleButton::create(record, content.get());
    // This reference keeps the layer alive past the button, as a merged parent would.
    gpu::SpritePtr top = b->panelTopLayer();
    ASSERT_TRUE(top->hasEventListener(gpu::Event::ADDED_TO_STAGE));
    b.reset();
    EXPECT_FALSE(top->hasEventListener(gpu::Event::ADDED_TO_STAGE));
    // A local stage hides the fixture's member of the same name; adding the layer to it raises the
    // event the removed listener was waiting for.
    auto stage = gpu::Stage::create(100, 100);
    stage->addChild(top);  // would call into the freed button
}

// The value passed is nil until param is set. In the second gesture param is 7, which
// std::to_string prints as 7.000000, yet the leave callback still gets nil. The release outside
// adds neither an up nor a click, so one sound is recorded for the two gestures.
TEST_F(WidgetKitTest, FunctionsGetTheParamOnlyWhenSet) {
    auto b = button();
    std::vector<std::string> calls;
    auto rec = [&](const char* name) {
        return ButtonFn([&calls, name](const amf::Value& v) {
            calls.push_back(std::string(name) + (v.isNil() ? "()" : "(" + std::to_string(v.toNumber()) + ")"));
        });
    };
    b->registerMouseDownCallback(rec("down"));
    b->registerMouseUpCallback(rec("up"));
    b->registerClickBtnCallback(rec("click"));
    b->registerMouseOutCallback(rec("out"));
    down(150, 105);
    EXPECT_EQ(shownSkin(*b), b->highlightSkin());
    up(150, 105);
    EXPECT_EQ(shownSkin(*b), b->commonSkin());
    // Outlasts the 500 ms lock set by the click; without it the second press would be ignored.
    frameAfter(600);
    b->param = amf::Value(7);
    down(150, 105);
    move(400, 400);
    up(400, 400);
    EXPECT_EQ(calls, (std::vector<std::string>{"down()", "up()", "click()", "down(7.000000)", "out()"}));
    EXPECT_EQ(sounds.size(), 1u);
}

// Two gestures must leave no trace: one that leaves the button while it is disabled, and one that
// leaves and comes back before the release. Both end with the common skin and no sound, and the
// plain tap after them counts as the first click.
TEST_F(WidgetKitTest, ALeaveMakesTheReleaseNoClickAndTheNextTouchStartsClean) {
    auto b = button();
    int clicks = 0;
    b->registerClickBtnCallback(ButtonFn([&] { ++clicks; }));
    b->setEnabled(false);
    down(150, 105);
    move(400, 400);  // leaves while disabled
    up(400, 400);
    b->setEnabled(true);
    down(150, 105);
    move(400, 400);
    move(150, 105);  // back inside
    up(150, 105);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(shownSkin(*b), b->commonSkin());
    EXPECT_TRUE(sounds.empty());
    down(150, 105);
    up(150, 105);
    EXPECT_EQ(clicks, 1);
}

// The lock runs on the clock from the click: at 499 ms the button is still untouchable, and one
// more millisecond frees it. Disabling in between neither stops the timer nor lets its end bring
// back the common skin.
TEST_F(WidgetKitTest, AClickLocksTouchFor500MsEvenWhenDisabledMeanwhile) {
    auto b = button();
    int clicks = 0;
    b->registerClickBtnCallback(ButtonFn([&] { ++clicks; }));
    down(150, 105);
    up(150, 105);
    EXPECT_FALSE(b->touchable());
    down(150, 105);
    up(150, 105);
    EXPECT_EQ(clicks, 1);
    b->setEnabled(false);
    frameAfter(499);
    EXPECT_FALSE(b->touchable());
    frameAfter(1);
    EXPECT_TRUE(b->touchable());
    EXPECT_EQ(shownSkin(*b), b->disabledSkin());
    down(150, 105);
    up(150, 105);
    EXPECT_EQ(clicks, 1);  // disabled: handlers disarmed
}

// While the lock is on, setEnabled(true) has no effect and is not remembered. Unlocking just hides
// the badge, so the caller has to enable the button again afterwards.
TEST_F(WidgetKitTest, VipLockKeepsTheButtonDisabledUntilUnlocked) {
    auto b = button();
    b->setVipOpen(5, true);
    b->setEnabled(true);
    EXPECT_FALSE(b->enabled());
    ASSERT_TRUE(b->vipBadge());
    EXPECT_TRUE(b->vipBadge()->visible());
    EXPECT_EQ(b->vipBadge()->text()->text(), "V5");
    b->setVipOpen(5, false);
    EXPECT_FALSE(b->enabled());  // an unlock never raises the flag again
    EXPECT_FALSE(b->vipBadge()->visible());
    b->setEnabled(true);
    EXPECT_TRUE(b->enabled());
}

TEST_F(WidgetKitTest, RemainingUsesBadge) {
    // The count drives three things separately. 3 shows the badge on its normal ground; 0 shows it
    // in red and makes the button look disabled; -1 hides the badge, though its red ground stays
    // set, and the button looks enabled. In each case enabled() stays true, so the look alone
    // doesn't tell whether the flag is set.
    struct Case {
        int t;
        bool badge, red, looksEnabled;
    } cases[] = {{3, true, false, true}, {0, true, true, false}, {-1, false, true, true}};
    auto b = button();
    for (const auto& c : cases) {
        b->setTipsTime(c.t);
        auto& badge = *b->tipsTimeBadge();
        EXPECT_EQ(badge.visible(), c.badge) << c.t;
        EXPECT_EQ(badge.redBg()->visible(), c.red) << c.t;
        EXPECT_EQ(badge.number()->text(), std::to_string(c.t));
        EXPECT_EQ(shownSkin(*b) == b->commonSkin(), c.looksEnabled) << c.t;
        EXPECT_TRUE(b->enabled());  // the flag itself is unchanged
    }
    // One digit keeps the 40 px minimum; the badge sits at the button's right edge.
    b->setTipsTime(3);
    EXPECT_EQ(b->tipsTimeBadge()->normalBg()->sizeW(), 40);
    // The badge reaches 6 px past the button: one 40 px wide would stand at 100 - 40 + 6 = 66.
    EXPECT_DOUBLE_EQ(b->tipsTimeBadge()->x(), 100 - b->tipsTimeBadge()->width() + 6);
}

// One badge goes straight to 42, the other passes through 7 first, and both must match. A layout
// that moved pieces relative to their last position would drift with each call. The number's right
// end is fixed at -61, so a wider number grows to the left.
TEST_F(WidgetKitTest, LevelBadgeLaysOutAfreshEachTime) {
    UILevelOpen once(content.get(), "skin", "skin", true), twice(content.get(), "skin", "skin", true);
    once.setLevel(42);
    twice.setLevel(7);
    twice.setLevel(42);
    EXPECT_DOUBLE_EQ(once.levelText()->x(), twice.levelText()->x());
    EXPECT_DOUBLE_EQ(once.bg()->x(), twice.bg()->x());
    EXPECT_DOUBLE_EQ(once.bg()->width(), twice.bg()->width());
    EXPECT_DOUBLE_EQ(once.levelText()->x(), -61 - once.levelText()->width());  // ends where the word begins
    EXPECT_DOUBLE_EQ(once.cap()->scaleX(), -1);
}

TEST_F(WidgetKitTest, TabGroupLaysOutAndSwitchesItsCurrentTab) {
    auto gp = UITabGroup::create(content.get(), true, true);
    auto& g = *gp;
    g.tabWidth = 155;
    for (int p : {-1, 0, 1, 2, 3}) g.addTab("icon", p);
    g.refresh();
    ASSERT_EQ(g.tabs().size(), 5u);
    // Tabs start at 6 and step by 154, one less than the tab width of 155: the fourth stands at 6
    // + 3 * 154 = 468.
    const double xs[] = {6, 160, 314, 468, 622};
    for (size_t i = 0; i < 5; ++i) EXPECT_DOUBLE_EQ(g.tabs()[i]->x(), xs[i]);
    auto line = std::dynamic_pointer_cast<UIGrid3Manager>(g.tabContainer()->panelTopLayer()->children().back());
    ASSERT_TRUE(line);
    EXPECT_EQ(line->sizeW(), 853);
    EXPECT_DOUBLE_EQ(line->x(), -45);
    EXPECT_DOUBLE_EQ(line->y(), 83);
    EXPECT_TRUE(g.tabs()[0]->curTab());
    // Tabs are addressed by the param given to addTab, not by position. The params start at -1, so
    // 2 means the tab at index 3.
    g.setCurTab(2);
    EXPECT_TRUE(g.tabs()[3]->curTab());
    EXPECT_FALSE(g.tabs()[0]->curTab());
    // No tab has the param 7, and an unknown param is reported as enabled.
    EXPECT_TRUE(g.getEnabled(7));
    g.setEnable(3, false);
    EXPECT_FALSE(g.getEnabled(3));

    std::vector<int32_t> clicked;
    g.cbClickTab = Fn<void(int32_t)>([&](int32_t p) { clicked.push_back(p); });
    // With this flag off a tap is reported but the current tab stays put; with it on the tap also
    // switches. The tap at x 170 falls in the tab that starts at 160, and once that tab is current
    // a further tap adds no report.
    g.isChangeTab = false;
    stage->addChild(g.tabContainer()->panelTopLayer());
    down(170, 40);  // the second tab (param 0)
    up(170, 40);
    EXPECT_EQ(clicked, std::vector<int32_t>{0});
    EXPECT_TRUE(g.tabs()[3]->curTab());  // the screen decides
    g.isChangeTab = true;
    down(170, 40);
    up(170, 40);
    EXPECT_TRUE(g.tabs()[1]->curTab());
    down(170, 40);  // the current tab cannot be clicked again
    up(170, 40);
    EXPECT_EQ(clicked.size(), 2u);
}

TEST_F(WidgetKitTest, TheCurrentTabsFrameStaysOnItsOwnTab) {
    // The frame's pieces are drawn for a 171 px tab: stretched to a narrow tab, it must not reach over the
    // neighbour, whose taps it would take.
    auto gp = UITabGroup::create(content.get());
    for (int p : {0, 1, 2}) gp->addTab("icon", p);
    gp->refresh();
    const auto& first = gp->tabs()[0];
    ASSERT_TRUE(first->selectFrame());
    // Measured in the tab's own space so that the frame's scaling counts; the result must stay 2
    // px under the tab width.
    EXPECT_NEAR(first->selectFrame()->getBounds(first.get()).width, gp->tabWidth - 2, 1e-9);
    std::vector<int32_t> clicked;
    gp->cbClickTab = Fn<void(int32_t)>([&](int32_t p) { clicked.push_back(p); });
    stage->addChild(gp->tabContainer()->panelTopLayer());
    // The middle of the second tab, where its label stands.
    const double x = UITabGroup::tabX(1, gp->tabWidth) + gp->tabWidth / 2.0, y = 6 + 40;
    down(x, y);
    up(x, y);
    EXPECT_EQ(clicked, std::vector<int32_t>{1});
}

TEST_F(WidgetKitTest, ALeftTabsLookSpansTheTabAndTakesTouchesOnlyWhileItCanBeClicked) {
    // A row without a click area of its own (the list handles its touch) is reached through the normal look.
    auto tab = UILeftTab::create(content.get(), "", 111, 250, false);
    content->addChild(tab);
    for (const auto& look : {tab->normalLook(), tab->highlightLook(), tab->disabledLook()})
        EXPECT_NEAR(look->children().front()->getBounds(look.get()).width, 250, 1e-9);
    // A hit test returns the object under the point, which may be nested inside the look, so the
    // search climbs the parents until it meets the normal look or runs out. The point is about the
    // middle of a 250 x 111 tab.
    auto takes = [&] {
        const gpu::DisplayObject* hit = stage->hitTest(gpu::Point(125, 55), true);
        for (; hit; hit = hit->parent())
            if (hit == tab->normalLook().get()) return true;
        return false;
    };
    EXPECT_TRUE(takes());
    tab->setSelect(true);
    EXPECT_FALSE(takes()) << "a selected tab takes the touch";
    tab->setSelect(false);
    tab->setEnabled(false);
    EXPECT_FALSE(takes()) << "a disabled tab takes the touch";
}

// Being current survives a spell of being disabled. Only the look gives way: the disabled skin and
// a dimmed icon, then the selected skin again with its frame as the last child, above it. A
// current tab is enabled but not armed for release, so it can't be clicked.
TEST_F(WidgetKitTest, ADisabledCurrentTabIsCurrentAgainWhenEnabled) {
    auto tab = std::static_pointer_cast<UITabButton>(content->addTabButton(content.get(), {.icon = "icon"}));
    tab->setCurTab(true);
    tab->setEnabled(false);
    EXPECT_EQ(tab->skinHolder()->children().front(), tab->disabledSkin());
    EXPECT_DOUBLE_EQ(tab->icon()->alpha(), 0.25);
    tab->setEnabled(true);
    EXPECT_EQ(tab->skinHolder()->children().front(), tab->selectedSkin());
    EXPECT_EQ(tab->skinHolder()->children().back(), tab->selectFrame());
    EXPECT_FALSE(tab->releaseArmed());
    // With no icon or text given, hiding and showing must cope with the absent pieces.
    auto bare = std::static_pointer_cast<UITabButton>(content->addTabButton(content.get(), {}));
    bare->setVisible(false);
    bare->setVisible(true);
    EXPECT_TRUE(bare->visible());
}

// The decorations are 250 px wide, so a 161 px tab shows 161 / 250 = 0.644 of them, cropped to 161
// px. The last argument of create decides on a click area: with false, clickArea() is null and a
// tap reports nothing even though the callback is set.
TEST_F(WidgetKitTest, LeftTabCropsItsDecorationsAndClicksOnlyWithItsArea) {
    auto narrow = UILeftTab::create(content.get(), "hero", 113, 161);
    EXPECT_NEAR(narrow->decorationShare(), 161.0 / 250, 1e-12);
    auto top = std::dynamic_pointer_cast<gpu::Image>(narrow->normalLook()->children()[1]);
    ASSERT_TRUE(top);
    EXPECT_NEAR(top->width(), 161, 1e-9);
    std::vector<std::string> ids;
    narrow->cbClickTab = Fn<void(const std::string&)>([&](const std::string& id) { ids.push_back(id); });
    content->addChild(narrow);
    down(50, 50);
    up(50, 50);
    EXPECT_EQ(ids, std::vector<std::string>{"hero"});
    narrow->setSelect(true);  // a selected tab cannot be clicked
    down(50, 50);
    up(50, 50);
    EXPECT_EQ(ids.size(), 1u);
    // Both tabs would lie at the same place, so the first has to go before the second is tapped.
    narrow->removeFromParent();

    auto picture = UILeftTab::create(content.get(), "pic", 113, 161, false);
    picture->cbClickTab = Fn<void(const std::string&)>([&](const std::string& id) { ids.push_back(id); });
    content->addChild(picture);
    down(50, 50);
    up(50, 50);
    EXPECT_EQ(ids.size(), 1u);
    EXPECT_FALSE(picture->clickArea());
}

// The switch starts on, and a tap passes the opposite state to the callback without changing the
// look; that waits for setOnOrOff. For this reason a second full tap asks for off again. A gesture
// that leaves the switch asks for nothing, and no clock step is needed between taps, unlike with a
// button.
TEST_F(WidgetKitTest, SwitchReportsTheAskedStateAndWaitsForTheScreen) {
    auto sw = std::dynamic_pointer_cast<UISwitch>(content->addSwitch(content.get(), {.icon = "icon", .text = "AB"}));
    ASSERT_TRUE(sw);
    EXPECT_EQ(sw->caption()->fontSize(), 20);
    EXPECT_EQ(sw->caption()->color(), ColorUtil::yellow());
    std::vector<bool> asked;
    sw->registerClickBtnCallback(SwitchFn([&](bool s, const amf::Value&) { asked.push_back(s); }));
    down(20, 20);
    up(20, 20);
    EXPECT_EQ(asked, std::vector<bool>{false});
    EXPECT_EQ(sw->skinHolder()->children().front(), sw->onSkin());  // the look stays on
    down(20, 20);
    move(300, 300);
    up(300, 300);
    EXPECT_EQ(asked.size(), 1u);
    down(20, 20);
    up(20, 20);
    EXPECT_EQ(asked.size(), 2u);
    sw->setOnOrOff(false);
    EXPECT_EQ(sw->skinHolder()->children().front(), sw->offSkin());
    EXPECT_DOUBLE_EQ(sw->icon()->alpha(), 0.2);
}

// Until setSelect is first called the box has no children and so nothing to hit. That call shows
// the off image without invoking the callback, so the list holds just the two taps: off to on,
// then back.
TEST_F(WidgetKitTest, CheckboxFlipsOnTapOnceShown) {
    auto box = UICheckbox::create(content.get());
    box->setRes("check_box_on", "check_box_off");
    stage->addChild(box);
    std::vector<bool> states;
    box->cbCheckBoxClick = Fn<void(bool, const amf::Value&)>([&](bool s, const amf::Value&) { states.push_back(s); });
    down(5, 5);
    up(5, 5);
    EXPECT_TRUE(states.empty());  // never selected: nothing shown, nothing to tap
    EXPECT_EQ(box->numChildren(), 0);
    box->setSelect(false);
    down(5, 5);
    up(5, 5);
    down(5, 5);
    up(5, 5);
    EXPECT_EQ(states, (std::vector<bool>{true, false}));
}
