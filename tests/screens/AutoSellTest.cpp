/*
 * Opens the auto-sell dialog over a made-up atlas, flips its quality boxes by hand and compares
 * the events it raises, as strings, with an expected list. The fixture lays the atlas first, then
 * makes the panel and hooks one recorder to its three events. The content's info appears only some
 * frames after the folder is asked for, so a test calls open() before reaching for boxes or
 * buttons.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/base/UiConstant.h"
#include "app/ui/UIMain.h"
#include "display/DisplayFixture.h"
#include "display/text/UITextField.h"
#include "platform/gpu/Stage.h"
#include "screens/sell/AutoSellEvent.h"
#include "screens/sell/AutoSellInfo.h"
#include "screens/sell/PanelAutoSell.h"
#include "support/HeadlessGl.h"
#include "widgets/buttons/UICheckbox.h"
#include "widgets/buttons/UISimpleButton.h"
#include "widgets/buttons/UIWidgetKit.h"
#include "widgets/counters/UIPropNum.h"

using namespace vt;

namespace {

// Turns each message into a short string, so order and payload are compared together: ticking box
// 3 gives "box3+", unticking it "box3-", and confirming 3 and 5 gives "confirm 3 5". A message of
// neither type, such as the cancel, is kept by its id.
struct Recorder : ICallback {
    void callback(const MessagePtr& m) override {
        if (auto b = std::dynamic_pointer_cast<AutoSellCheckboxEvent>(m))
            got.push_back("box" + std::to_string(b->quality) + (b->isSelected ? "+" : "-"));
        else if (auto c = std::dynamic_pointer_cast<AutoSellEvent>(m)) {
            std::string s = "confirm";
            for (int q : c->qualityList) s += " " + std::to_string(q);
            got.push_back(s);
        } else
            got.push_back(m->getId());
    }
    std::vector<std::string> got;
};

class AutoSellTest : public test::DisplayFixture {
protected:
    void SetUp() override {
        DisplayFixture::SetUp();
        UIWidgetKit::install();
        UiConstant::UI_URL_BASE = "ui_assets/zh-CN";
        std::vector<test::Region> r = {{"check_box_on", 30, 30}, {"check_box_off", 30, 30}, {"item_icon", 20, 20},
                                       {"black_grid9", 16, 16}, {"confirm_bg_grid9", 64, 80}, {"line_grid9_x", 435, 4}};
        for (const char* g : {"button_common_grid9_0", "button_highlight_grid9_0", "button_disabled_grid9_0"})
            for (int i = 1; i <= 9; ++i) r.push_back({g + std::to_string(i), 4, 4});
        putAtlas("ui_assets/zh-CN/commonRes", "common.png", r);
        panel = std::make_shared<PanelAutoSell>();  // its folder follows the language folder it is made under
        for (const char* e : {PanelAutoSell::EVENT_PANEL_AUTOSELL_CONFIRM_CLICK, PanelAutoSell::EVENT_PANEL_AUTOSELL_CANCEL_CLICK,
                              PanelAutoSell::EVENT_PANEL_AUTOSELL_CHECKBOX_CLICK})
            panel->addCallback(e, &recorder);
    }
    // The panel goes first, while the widget kit is still installed. The folder setting outlives
    // the test, so it is set back or the next test would start from this one's.
    void TearDown() override {
        panel->dispose();
        UIMain::resetForTests();
        WidgetKit::install(nullptr);
        UiConstant::UI_URL_BASE = "ui_assets/";
        DisplayFixture::TearDown();
    }
    void open() {
        panel->loadTextuer();
        // Ten frames at most: a folder that never arrives fails the check below instead of hanging
        // the run.
        for (int i = 0; i < 10 && !panel->sellContent()->info(); ++i) step();
        ASSERT_TRUE(panel->sellContent()->info());
        panel->show();
    }
    // A tap on the box of a quality: it flips and reports, as the box does.
    void tap(int q) {
        auto& info = *panel->sellContent()->info();
        info.box(q)->setSelect(!info.box(q)->select());
        info.onBox(q, info.box(q)->select());
    }
    static RewardUiDataPtr amount(double n) {
        auto r = std::make_shared<RewardUiData>();
        r->designAmount = n;
        return r;
    }
    std::shared_ptr<PanelAutoSell> panel;
    Recorder recorder;
};

}  // namespace

TEST_F(AutoSellTest, BoxEventsThenTheTickedQualitiesAscending) {
    open();
    auto& info = *panel->sellContent()->info();
    ASSERT_TRUE(info.confirmButton());
    EXPECT_FALSE(info.confirmButton()->enabled());
    tap(1);
    tap(3);
    tap(1);
    EXPECT_TRUE(info.confirmButton()->enabled());
    // Box 1 was ticked and unticked, so only 3 and 5 are left for the confirm.
    tap(5);
    info.onConfirm();
    EXPECT_EQ(recorder.got, (std::vector<std::string>{"box1+", "box3+", "box1-", "box5+", "confirm 3 5"}));
    tap(3);
    tap(5);
    EXPECT_FALSE(info.confirmButton()->enabled());  // the last ticked box unticked
}

TEST_F(AutoSellTest, SecondOpeningStartsUntickedAndDisabled) {
    open();
    tap(2);
    // Hidden with box 2 still ticked and nothing confirmed, so the clean state below has to come
    // from hiding or showing again.
    panel->hide();
    panel->setSellAmountItem(amount(0));
    panel->show();
    auto& info = *panel->sellContent()->info();
    for (int q = 1; q <= 5; ++q) EXPECT_FALSE(info.box(q)->select()) << q;
    EXPECT_FALSE(info.confirmButton()->enabled());
}

TEST_F(AutoSellTest, AmountGivenBeforeTheAtlasShowsOnceTheDialogIsBuilt) {
    panel->setSellAmountItem(amount(120));
    panel->setSellAmountItem(nullptr);  // a missing record changes nothing
    open();
    auto line = panel->sellContent()->info()->amountLine();
    ASSERT_TRUE(line);
    ASSERT_TRUE(line->numTxt());
    EXPECT_EQ(line->numTxt()->text().value_or(""), "120");
    panel->setSellAmountItem(amount(345));
    // The same object as before: a new amount rewrites the text in place.
    EXPECT_EQ(panel->sellContent()->info()->amountLine(), line);
    EXPECT_EQ(line->numTxt()->text().value_or(""), "345");
    panel->setSellAmountItem(amount(3e9));  // a total past the int range is shown as it is
    EXPECT_EQ(line->numTxt()->text().value_or(""), "3000000000");
}

// The whole list is compared, so a cancel that also raised a box or confirm event would fail.
TEST_F(AutoSellTest, CancelClosesTheTopLayerThenRaisesItsEvent) {
    open();
    panel->sellContent()->info()->onCancel();
    EXPECT_EQ(recorder.got, std::vector<std::string>{PanelAutoSell::EVENT_PANEL_AUTOSELL_CANCEL_CLICK});
}

TEST_F(AutoSellTest, TheQualityBoxesAreDrawnOnTheScreen) {
    auto engine = test::headlessEngine(64, 64);  // only the display tree is read
    engine->stage().addChild(panel);
    open();
    for (int q = 1; q <= 5; ++q) EXPECT_TRUE(panel->sellContent()->info()->box(q)->stage()) << q;
    // The engine is local and ends before TearDown disposes of the panel, so the panel leaves its
    // stage first.
    panel->removeFromParent();
}

