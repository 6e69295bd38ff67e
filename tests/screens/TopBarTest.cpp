/*
 * Tests the top bar: its currency bars, its button row, the extra item counters, and its entry and
 * exit motions. Much of the state can be set before the atlas arrives, so the fixture creates the
 * panel without loading it and each test chooses when to load. Layout types decide what is shown
 * and where, and changing the type also clears what a screen has added. Taps are made by direct
 * calls, and a recorder registered for the panel's events collects the results. The last cases
 * render real pixels and return to the home screen through the UI root.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/base/UiConstant.h"
#include "app/ui/IHomePanel.h"
#include "app/ui/UIMain.h"
#include "display/DisplayFixture.h"
#include "display/MotionXml.h"
#include "display/anim/UIXmlInfoManager.h"
#include "display/panel/UIDummy.h"
#include "display/text/UITextField.h"
#include "display/texture/UITextFieldTextureManager.h"
#include "screens/background/Background.h"
#include "screens/base/SharedScreensLink.h"
#include "screens/top/AutoTop.h"
#include "screens/top/PanelTop.h"
#include "screens/top/TopShareEvent.h"
#include "support/HeadlessGl.h"
#include "support/Pixels.h"
#include "widgets/buttons/UISimpleButton.h"
#include "widgets/buttons/UIWidgetKit.h"
#include "widgets/cards/RewardUiData.h"
#include "widgets/counters/UIPropNum.h"

using namespace vt;

namespace {

// Receives the bar's UI events.
struct Events : ICallback {
    void callback(const MessagePtr& msg) override {
        ids.push_back(msg->getId());
        // Joins type and parameter, such as "HeroNew:1001". Only a TopShareEvent writes here, so
        // the text stays when ids is cleared.
        if (auto s = std::dynamic_pointer_cast<TopShareEvent>(msg)) share = s->shareType + ":" + s->shareParam.toString();
    }
    std::vector<std::string> ids;
    std::string share;
};

// Builds the record for one counter. The id is the key by which the row finds a counter again, and
// the amount is the number it shows.
RewardUiDataPtr counter(const std::string& id, double amount) {
    auto r = std::make_shared<RewardUiData>();
    r->type = 601;
    r->rewardDataID = id;
    r->curAmount = amount;
    return r;
}

class TopBarTest : public test::DisplayFixture {
protected:
    void SetUp() override {
        DisplayFixture::SetUp();
        UiConstant::UI_URL_BASE = "ui_assets/zh-CN";
        // The widget kit is a static hook, installed before the panel builds its widgets and set
        // back to null in TearDown.
        UIWidgetKit::install();
        // Colours for the render test: bars blue, plus buttons yellow, button skins red.
        std::vector<test::Region> r = {{"Dummy", 2, 2, 0x00000000},   {"energy_icon", 10, 10, 0x00FF00FF},
                                       {"money_icon", 10, 10, 0x00FF00FF}, {"cash_icon", 10, 10, 0x00FF00FF},
                                       {"inpour_cash_btn", 10, 30, 0xFFFF00FF}, {"share_icon", 10, 10, 0xFFFFFFFF},
                                       {"btn_back_graphic_icon", 10, 10, 0xFFFFFFFF},
                                       {"btn_back_home_graphic_icon", 10, 10, 0xFFFFFFFF},
                                       {"btn_help_special_graphic_icon", 10, 10, 0xFFFFFFFF}};
        // Bars and buttons are drawn from three slices each. The common and the highlight skin
        // share one colour, so the render test reads the same pixel whichever skin a button shows.
        for (int i = 1; i <= 3; ++i) {
            r.push_back({"blue_bevel_grid9_0" + std::to_string(i), 20, 42, 0x0000FFFF});
            r.push_back({"button_graphical_common_grid9_0" + std::to_string(i), 107, 33, 0xFF0000FF});
            r.push_back({"button_graphical_highlight_grid9_0" + std::to_string(i), 107, 33, 0xFF0000FF});
        }
        putAtlas("ui_assets/zh-CN/commonRes", "common.png", r);
        // These are the character codes of 0, 1, 2 and the slash. Other digits, such as those of
        // 77, are compared as text and not as pixels, so they need no glyph here.
        putAtlas("ui_assets/font", "font.png", {{"48", 10, 20}, {"49", 10, 20}, {"50", 10, 20}, {"47", 10, 20}});
        bool font = false;
        // The font is loaded before the panel exists, so the only load still open when a test
        // starts is the bar's own.
        UITextFieldTextureManager::instance().loadTextures(Fn<void()>([&] { font = true; }));
        for (int i = 0; i < 5 && !font; ++i) step();
        // The entry and exit motions each take 4 frames.
        for (const char* m : {"top_fade_in.xml", "top_fade_out.xml"})
            UIXmlInfoManager::instance().mapCommonInfo[m] = std::make_shared<XMLInfo>(test::parseXml(
                test::motionXml("x=\"0\" y=\"0\" scaleX=\"1\" scaleY=\"1\"", {{"index=\"0\" tweenSnap=\"true\""}, {"index=\"3\""}})));
        panel = std::make_shared<PanelTop>();
        panel->setSize(1280, 720);
        // Listening to each event on the panel's list lets a test compare the whole sequence, so
        // an extra event fails it too.
        for (const auto& e : panel->eventList()) panel->addCallback(e, &events);
    }
    void TearDown() override {
        panel->dispose();
        // The link and the kit are static and are cleared after the panel is disposed; otherwise
        // one test's shop gate would still answer in the next.
        SharedScreensLink::install(nullptr);
        WidgetKit::install(nullptr);
        UIMain::resetForTests();
        UIXmlInfoManager::resetForTests();
        UiConstant::UI_URL_BASE = "ui_assets/";
        DisplayFixture::TearDown();
    }
    void load() {
        panel->loadTextuer();
        // Waits for built() and not just for the atlas, since the tests reach straight for bars
        // and buttons that exist only after building.
        for (int i = 0; i < 10 && !top().built(); ++i) step();
        ASSERT_TRUE(top().built());
    }
    TopContent& top() { return *panel->topContent(); }
    std::shared_ptr<UISimpleButton> btn(const char* key) { return top().button(key); }

    std::shared_ptr<PanelTop> panel;
    Events events;
};

}  // namespace

TEST_F(TopBarTest, EveryLayoutTypePlacesTheBarsAndTheButtonRow) {
    load();
    struct BarWant {
        bool shown;
        // Positions are compared only for a bar that is shown; a hidden bar may stand anywhere.
        double x = 0, y = 0;  // -1: kept where it stood
    };
    struct Case {
        int32_t type;
        BarWant energy, money, cash;
        bool cashTouch, buttons;
    } cases[] = {
        {PanelTop::TYPE_COMMON, {true, 30, 10}, {true, 274, 10}, {true, 519, 10}, true, true},
        {PanelTop::TYPE_CENTER_RIGHT, {false}, {true, 459, 10}, {true, 659, 10}, true, true},
        {PanelTop::TYPE_NONE, {false}, {false}, {false}, true, true},
        {PanelTop::TYPE_HOME, {true, -1, -1}, {true, 30, 45}, {true, 30, 80}, true, false},
        {PanelTop::TYPE_ALL_NONE, {false}, {false}, {false}, true, false},
        {PanelTop::TYPE_INPOUR, {false}, {false}, {true, 160, 10}, false, true},
        {PanelTop::TYPE_ENERGY, {true, -1, -1}, {false}, {false}, true, true},
        {PanelTop::TYPE_CENTER_LEFT, {false}, {true, 274, 10}, {true, 479, 10}, true, true},
        {PanelTop::TYPE_HOME_TOW, {true, -1, -1}, {true, 30, 45}, {true, 30, 80}, true, true},
        {PanelTop::TYPE_ENERGY_CASH, {true, 165, 10}, {false}, {true, 425, 10}, true, true},
        {PanelTop::TYPE_ENERGY_CASH_LEFT, {true, 255, 10}, {false}, {true, 515, 10}, true, true},
    };
    // Checks one bar against its wanted state. A wanted -1 is read as the planted position (77,
    // 12), so it passes only if the layout left the bar alone.
    auto check = [](const char* what, int32_t type, const TopContent::Bar& b, const BarWant& w) {
        EXPECT_EQ(b.sp->visible(), w.shown) << what << " in type " << type;
        if (!w.shown) return;
        EXPECT_DOUBLE_EQ(b.sp->x(), w.x < 0 ? 77 : w.x) << what << " in type " << type;
        EXPECT_DOUBLE_EQ(b.sp->y(), w.y < 0 ? 12 : w.y) << what << " in type " << type;
    };
    for (const auto& c : cases) {
        panel->setType(PanelTop::TYPE_INPOUR);  // leaves the cash bar untouchable, which each type must undo
        // Plants a position that no layout uses. Only the energy bar needs it, because only its
        // rows in the table contain -1.
        top().energySp()->setX(77);
        top().energySp()->setY(12);
        panel->setType(c.type);
        EXPECT_EQ(panel->type(), c.type);
        check("energy", c.type, top().energyBar(), c.energy);
        check("money", c.type, top().moneyBar(), c.money);
        check("cash", c.type, top().cashBar(), c.cash);
        // Touch and the plus button go together: a cash bar that ignores taps must not show a
        // plus.
        EXPECT_EQ(top().cashBar().touch, c.cashTouch) << c.type;
        EXPECT_EQ(top().cashBar().plus->visible(), c.cashTouch) << c.type;
        EXPECT_EQ(top().buttonGroup()->visible(), c.buttons) << c.type;
    }
    // An unknown type only resets: the bars stay as the previous type left them.
    panel->setType(PanelTop::TYPE_ENERGY_CASH);
    // The number is still stored as the type, yet the cash bar keeps x = 425 from
    // TYPE_ENERGY_CASH.
    panel->setType(1);
    EXPECT_EQ(panel->type(), 1);
    EXPECT_FALSE(top().moneySp()->visible());
    EXPECT_DOUBLE_EQ(top().cashSp()->x(), 425);
}

TEST_F(TopBarTest, ButtonsPackToTheRightAsEachSetterRuns) {
    load();
    // The share button can appear only while this switch is on, so the cases that show it depend
    // on this line.
    panel->setShareOpen(true);
    struct Step {
        const char* button;
        bool v;
    };
    // Back stands at 1280 - 140 and further places follow to the left in steps of 130: 1010, 880
    // and 750. A setter places its own button by what is visible at that moment and moves no
    // other. Help first takes 1010, then back-home takes 1010 too, which is the last case; in the
    // other order help goes to 880.
    struct Case {
        const char* what;
        std::vector<Step> steps;
        // x of back-home, help and share (0: hidden)
        double home, help, share;
    } cases[] = {
        {"nothing but back", {}, 0, 0, 0},
        {"share alone takes back-home's place", {{TopContent::SHARE, true}}, 0, 0, 1280 - 270},
        {"help alone", {{TopContent::HELP, true}}, 0, 1280 - 270, 0},
        {"help after back-home", {{TopContent::BACK_HOME, true}, {TopContent::HELP, true}}, 1280 - 270, 1280 - 400, 0},
        {"share after back-home and help",
         {{TopContent::BACK_HOME, true}, {TopContent::HELP, true}, {TopContent::SHARE, true}},
         1280 - 270, 1280 - 400, 1280 - 530},
        {"share after help only", {{TopContent::HELP, true}, {TopContent::SHARE, true}}, 0, 1280 - 270, 1280 - 400},
        {"share after back-home only", {{TopContent::BACK_HOME, true}, {TopContent::SHARE, true}}, 1280 - 270, 0,
         1280 - 400},
        {"a later back-home does not move help", {{TopContent::HELP, true}, {TopContent::BACK_HOME, true}}, 1280 - 270,
         1280 - 270, 0},
    };
    for (const auto& c : cases) {
        // Hides the buttons directly instead of through the panel's setters, so that clearing up
        // between cases runs no placement code.
        for (const char* k : {TopContent::BACK_HOME, TopContent::HELP, TopContent::SHARE}) btn(k)->setVisible(false);
        for (const auto& s : c.steps) {
            // The keys are C strings; turning one side into std::string compares the characters
            // and not the addresses.
            if (s.button == std::string(TopContent::BACK_HOME)) panel->setBackHomeVisible(s.v);
            else if (s.button == std::string(TopContent::HELP)) panel->setHelpSpecialVisible(s.v);
            else panel->setShareVisible(s.v);
        }
        const std::pair<const char*, double> want[] = {
            {TopContent::BACK_HOME, c.home}, {TopContent::HELP, c.help}, {TopContent::SHARE, c.share}};
        for (const auto& [key, x] : want) {
            EXPECT_EQ(btn(key)->visible(), x != 0) << c.what << ": " << key;
            // A hidden button keeps the x of an earlier case, so its position says nothing and is
            // not compared.
            if (x != 0) { EXPECT_DOUBLE_EQ(btn(key)->x(), x) << c.what << ": " << key; }
        }
        EXPECT_TRUE(btn(TopContent::BACK)->visible()) << c.what;
        EXPECT_DOUBLE_EQ(btn(TopContent::BACK)->x(), 1280 - 140) << c.what;
    }
    // Without the share switch the share button stays hidden; the plain help switch changes nothing.
    panel->setShareOpen(false);
    panel->setShareVisible(true);
    EXPECT_FALSE(btn(TopContent::SHARE)->visible());
    // The last case left help visible. It is hidden first, or the check after setHelpVisible could
    // not tell whether that call did anything.
    panel->setHelpSpecialVisible(false);
    panel->setHelpVisible(true);
    EXPECT_FALSE(btn(TopContent::HELP)->visible());
}

TEST_F(TopBarTest, CountersAreReusedByDesignIdAndALayoutChangeForgetsThemAndTheScreensObjects) {
    load();
    auto b = counter("B", 5);
    // Counters stand 200 apart in list order, so A is at 0 and B at 200 within a row that itself
    // starts at x = 400.
    panel->setItemNum(std::make_shared<ListItemDataList>(ListItemDataList{counter("A", 1), b}), 400, 20);
    auto& row = *top().autoTop();
    EXPECT_TRUE(row.visible());
    EXPECT_DOUBLE_EQ(row.x(), 400);
    auto counterB = row.counter("B");
    ASSERT_TRUE(counterB);
    EXPECT_DOUBLE_EQ(counterB->x(), 200);

    // B is now first and moves from 200 to 0, while C takes 200.
    panel->setItemNum(std::make_shared<ListItemDataList>(ListItemDataList{counter("B", 9), counter("C", 3)}));
    EXPECT_EQ(row.counter("B"), counterB);  // the same counter, refreshed
    EXPECT_DOUBLE_EQ(counterB->x(), 0);
    EXPECT_EQ(counterB->numTxt()->text().value_or(""), "9");
    EXPECT_DOUBLE_EQ(row.counter("C")->x(), 200);
    EXPECT_DOUBLE_EQ(row.x(), 0);  // no place given: (0, 0)
    // A is no longer in the list but still counts among the built ones: A, B and C make three.
    EXPECT_EQ(row.builtCount(), 3u);

    // An entry that is no record leaves its place empty.
    panel->setItemNum(std::make_shared<ListItemDataList>(
        ListItemDataList{std::make_shared<ListItemData>(), counter("A", 2)}));
    // The plain item data still uses up the place at 0, so A lands at 200.
    EXPECT_DOUBLE_EQ(row.counter("A")->x(), 200);

    // One object with layers of its own and one plain sprite: both are counted, but only the
    // layered one takes the dynamic group as its layer parent.
    auto own = std::make_shared<GpuLayerDisplayBase>();
    panel->addDynamicObj(own);
    panel->addDynamicObj(gpu::Sprite::create());
    EXPECT_EQ(top().dynamicCount(), 2u);
    EXPECT_EQ(own->layerParent(), top().dynamicGroup());
    // A new layout hides the counter row, forgets its list and drops the added objects. The test
    // still holds own, so it can check that the object was detached.
    panel->setType(PanelTop::TYPE_CENTER_LEFT);
    EXPECT_FALSE(row.visible());
    EXPECT_EQ(panel->getItemNum(), nullptr);
    EXPECT_EQ(top().dynamicCount(), 0u);
    EXPECT_EQ(own->panelBottomLayer()->parent(), nullptr);  // its layers left the group's
    EXPECT_EQ(top().dynamicGroup()->panelTopLayer()->numChildren(), 0u);

    // A null list shows the row, empty.
    panel->setItemNum(nullptr);
    EXPECT_TRUE(row.visible());
    // Plates and texts live in different layers, so both are added up to prove that nothing of the
    // old counters is left.
    EXPECT_EQ(row.panelBottomLayer()->numChildren() + row.textLayer()->numChildren(), 0u);
}

TEST_F(TopBarTest, WhatArrivesBeforeTheAtlasIsAppliedOnArrivalButButtonSettingsAreNot) {
    // There is nothing to draw on yet. Energy, cash, the type and the item list must be kept and
    // applied in load(), while the two button settings further down are expected to be lost.
    panel->setEnergy(30, 120);
    panel->setCash(77);
    panel->setType(PanelTop::TYPE_CENTER_RIGHT);
    panel->setItemNum(std::make_shared<ListItemDataList>(ListItemDataList{counter("A", 4)}), 50, 60);
    panel->setShareOpen(true);
    panel->setShareVisible(true);
    panel->setHelpSpecialVisible(true);
    load();
    EXPECT_EQ(top().energyBar().num->text().value_or(""), "30/120");
    EXPECT_EQ(top().cashBar().num->text().value_or(""), "77");
    EXPECT_EQ(top().moneyBar().num->text().value_or(""), "");  // never set: no number
    EXPECT_FALSE(top().energySp()->visible());
    // The place that TYPE_CENTER_RIGHT gives the money bar, so the early type was applied and not
    // the common layout, which would give 274.
    EXPECT_DOUBLE_EQ(top().moneySp()->x(), 459);
    ASSERT_TRUE(top().autoTop()->counter("A"));
    EXPECT_TRUE(top().autoTop()->visible());
    EXPECT_DOUBLE_EQ(top().autoTop()->x(), 50);
    EXPECT_DOUBLE_EQ(top().autoTop()->y(), 60);
    // Hidden although the share switch and its visibility were both set before loading; only the
    // back button shows.
    EXPECT_FALSE(btn(TopContent::SHARE)->visible());
    EXPECT_FALSE(btn(TopContent::HELP)->visible());
    EXPECT_TRUE(btn(TopContent::BACK)->visible());
    // Once the bar is built a value is written at once, here without decimals or separators.
    panel->setMoney(1234567.0);
    EXPECT_EQ(top().moneyBar().num->text().value_or(""), "1234567");
}

TEST_F(TopBarTest, TheMoneyBarWakesAtTheNextLayoutOrEntryOnceTheShopOpens) {
    bool open = false;
    // Answers through a pointer to the test's own flag, so the shop can open and close while the
    // bar is already built.
    struct ShopGate : SharedScreensLink {
        bool* open = nullptr;
        bool moneyShopOpen() override { return *open; }
    };
    auto gate = std::make_shared<ShopGate>();
    gate->open = &open;
    // Installed before load(), so the bar finds the shop closed when it is first built and starts
    // without its plus button.
    SharedScreensLink::install(gate);
    load();
    EXPECT_FALSE(top().moneyBar().plus->visible());
    top().clickMoney();
    EXPECT_TRUE(events.ids.empty());
    open = true;
    top().clickMoney();  // not until the bar looks again
    EXPECT_TRUE(events.ids.empty());
    // Playing the entry makes the bar ask the gate again; setType() further down is the other
    // moment at which it does.
    panel->showAni();
    EXPECT_TRUE(top().moneyBar().plus->visible());
    top().clickMoney();
    EXPECT_EQ(events.ids, std::vector<std::string>{PanelTop::EVENT_PANEL_TOP_INPOUR_MONEY_CLICK});
    open = false;
    // Closing works like opening: the flag alone changes nothing, and the layout change then takes
    // away both the plus and the touch area.
    panel->setType(PanelTop::TYPE_COMMON);
    EXPECT_FALSE(top().moneyBar().plus->visible());
    EXPECT_FALSE(top().moneyBar().area->touchable());
}

TEST_F(TopBarTest, TapsRaiseTheirEvents) {
    load();
    panel->setShareType("HeroNew", amf::Value(std::string("1001")));
    top().clickEnergy();
    top().clickCash();
    top().clickHelp();
    top().clickShare();
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(events.ids, (std::vector<std::string>{PanelTop::EVENT_PANEL_TOP_BUY_ENERGY_CLICK,
                                                    PanelTop::EVENT_PANEL_TOP_INPOUR_CASH_CLICK,
                                                    PanelTop::EVENT_PANEL_TOP_HELP_CLICK,
                                                    PanelTop::EVENT_PANEL_TOP_SHARE_CLICK}));
    EXPECT_EQ(events.share, "HeroNew:1001");

    events.ids.clear();
    panel->setType(PanelTop::TYPE_INPOUR);  // the cash bar without plus ignores taps
    top().clickCash();
    EXPECT_TRUE(events.ids.empty());

    // The background has to exist before the tap, since that is what the home layout fades out.
    // The cash event must still be raised.
    auto bg = Background::create();
    panel->setType(PanelTop::TYPE_HOME);  // the home layout first fades out the home background
    top().clickCash();
    EXPECT_TRUE(bg->isFadedOut());
    EXPECT_EQ(events.ids, std::vector<std::string>{PanelTop::EVENT_PANEL_TOP_INPOUR_CASH_CLICK});

    int backs = 0;
    // Before a callback is registered a tap on back must simply do nothing, so the count ends at 1
    // and not 2.
    top().clickBack();  // no callback: nothing
    panel->registerClickBackCallback(Fn<void()>([&] { ++backs; }));
    top().clickBack();
    EXPECT_EQ(backs, 1);
}

TEST_F(TopBarTest, EntryReportsWhenItsMotionEndsAndTheExitResetsTheLayout) {
    int fadedIn = 0, hidden = 0;
    panel->registerFadeInCallback(PanelFadeFn([&](GpuDisplayBase* p) {
        EXPECT_EQ(p, panel.get());
        ++fadedIn;
    }));
    panel->registerHideFinishedCallback(Fn<void()>([&] { ++hidden; }));
    panel->showAni();  // before the atlas: plays once the bar is built
    load();
    // Loading has started the waiting entry but not finished it, so the callback must not have run
    // yet.
    EXPECT_EQ(fadedIn, 0);
    // The motion takes four frames; six leave some to spare for its start and its final callback.
    step(6);
    EXPECT_EQ(fadedIn, 1);
    EXPECT_EQ(top().barGroup()->layerParent().get(), &top());  // back in the content

    // Moves the type and the flag off their defaults, or the reset in hide() could not be seen.
    panel->setType(PanelTop::TYPE_INPOUR);
    panel->setBackIsReturnTow(true);
    panel->hide();
    // The reset happens inside hide() itself. Only the hide callback waits for the end of the
    // motion, as the count before and after the steps shows.
    EXPECT_EQ(panel->type(), PanelTop::TYPE_COMMON);
    EXPECT_FALSE(top().backIsReturnTow());
    EXPECT_EQ(hidden, 0);
    step(6);
    EXPECT_EQ(hidden, 1);
    EXPECT_EQ(top().barGroup()->layerParent().get(), &top());
    EXPECT_FALSE(panel->visible()) << "the exit left the bar in sight";

    // The panel's own show (each time it is staged, and when a screen takes the bar back) hides back-home and
    // brings the bar back in sight.
    panel->setBackHomeVisible(true);
    panel->show();
    EXPECT_FALSE(btn(TopContent::BACK_HOME)->visible());
    EXPECT_TRUE(panel->visible());

    // Made visible during its exit (the UI root attaching it for the next screen), the bar stays in sight.
    panel->hide();
    // Two of the four frames put the bar in the middle of its exit, the only time at which
    // setVisible(true) has to win over the hiding at the end.
    step(2);
    panel->setVisible(true);
    step(6);
    // The exit still reports that it has finished, even though the bar stays visible.
    EXPECT_EQ(hidden, 2);
    EXPECT_TRUE(panel->visible());
}

namespace {
using test::at;
using test::near;
}  // namespace

TEST_F(TopBarTest, HeadlessRenderShowsTheBarsAndTheBackButtonWhereTheLayoutPutsThem) {
    // Only the top 120 rows are drawn, which is enough for the bar; the panel keeps its own layout
    // size of 1280 by 720.
    auto engine = test::headlessEngine(1280, 120);
    engine->stage().setColor(0x000000);
    engine->stage().addChild(panel);
    // There is no loadTextuer() call here: putting the panel on the stage is what starts its
    // loading.
    for (int i = 0; i < 10 && !top().built(); ++i) step();
    ASSERT_TRUE(top().built());
    panel->setType(PanelTop::TYPE_CENTER_RIGHT);
    // Renders and reads back afresh on each call, so it has to be called again after a layout
    // change.
    auto draw = [&] {
        engine->renderer().renderStage(engine->stage());
        return engine->renderer().readBackBuffer();
    };
    auto bmp = draw();
    // The point (100, 30) would lie on the energy bar if it stood at x = 30, so black proves that
    // the bar is hidden.
    EXPECT_TRUE(near(at(bmp, 100, 30), {0, 0, 0}));     // the energy bar is hidden in this layout
    EXPECT_TRUE(near(at(bmp, 459 + 100, 30), {0, 0, 255}));  // money bar plate
    EXPECT_TRUE(near(at(bmp, 659 + 100, 30), {0, 0, 255}));  // cash bar plate
    EXPECT_TRUE(near(at(bmp, 659 + 200, 30), {255, 255, 0}));  // its plus button, on the bar's right end
    EXPECT_TRUE(near(at(bmp, 659 + 260, 30), {0, 0, 0}));    // right of the cash bar
    EXPECT_TRUE(near(at(bmp, 1280 - 140 + 20, 60), {255, 0, 0}));  // back button skin
    EXPECT_TRUE(near(at(bmp, 1280 - 270 + 20, 60), {0, 0, 0}));    // back-home hidden

    panel->setType(PanelTop::TYPE_COMMON);
    bmp = draw();
    EXPECT_TRUE(near(at(bmp, 30 + 100, 30), {0, 0, 255}));  // the energy bar again
    // At 519 the cash bar ends before x = 759, where its plate was sampled in the earlier layout.
    EXPECT_TRUE(near(at(bmp, 659 + 100, 30), {0, 0, 0}));    // the cash bar moved to 519
    // TearDown still uses the panel, so it leaves the stage before the local engine is destroyed.
    engine->stage().removeChild(panel.get());
}

namespace {
// A home screen that only remembers which page it was asked for; show and hide do nothing, so it
// needs no assets.
struct Home : GpuDisplayBase, IHomePanel {
    void setTowPanel(bool v) override { tow = v; }
    void show() override {}
    void hide() override {}
    bool tow = false;
};
// Any other screen, so that there is something to return home from.
struct Screen : GpuDisplayBase {
    void show() override {}
    void hide() override {}
};
}  // namespace

TEST_F(TopBarTest, BackHomeReturnsToTheHomeScreenOnItsSecondPageWhenAskedAndHidingForgetsTheAsk) {
    auto& root = UIMain::instance();
    root->setSize(1280, 720);
    std::shared_ptr<Home> home;
    // Keeps the latest home screen built in a local variable, so the test can read its flag
    // whether the root reuses a screen or builds a new one.
    root->registerPanelClass("PanelHome", [&] { return home = std::make_shared<Home>(); });
    root->registerPanelClass("PanelHero", [] { return std::make_shared<Screen>(); });
    root->showPanel("PanelHome");
    root->showPanel("PanelHero");
    // Gives the background layer a child, so that the later count of 0 proves the return home has
    // cleared it.
    root->addUIBackground(gpu::Sprite::create());
    load();
    // Must come before the tap: the flag is read when back-home is clicked and decides the page
    // that the home screen opens.
    panel->setBackIsReturnTow(true);
    top().clickBackHome();
    ASSERT_TRUE(home);
    EXPECT_TRUE(home->tow);
    EXPECT_EQ(home->parent(), root->homePanelLayer().get());
    EXPECT_EQ(root->bgLayer()->numChildren(), 0u);

    panel->hide();  // clears the ask: the next return opens the first page
    root->showPanel("PanelHero");
    // Taps again without setting the flag, so a true left over from the first return would show
    // here.
    top().clickBackHome();
    EXPECT_FALSE(home->tow);
}
