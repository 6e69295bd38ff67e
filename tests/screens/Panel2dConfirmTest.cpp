/*
 * Checks the confirm dialog on the 2D layer through its singleton: which buttons a request lays
 * out, what a click calls and how the layer's other children are hidden and brought back. The
 * tests send mouse events to the real buttons, and the callbacks append words to calls, which the
 * tests then read. Dialog, layer and UI root are reached statically, so the fixture clears them
 * around each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/text/StringTableManager.h"
#include "app/ui/GpuMain.h"
#include "app/ui/UIMain.h"
#include "platform/overlay/Event.h"
#include "platform/overlay/Sprite.h"
#include "screens/confirm/Panel2dConfirm.h"

using namespace vt;

namespace {

class Panel2dConfirmTest : public ::testing::Test {
protected:
    void SetUp() override {
        UIMain::resetForTests();
        Panel2dConfirm::resetForTests();
        other = std::make_shared<overlay::Sprite>();
        GpuMain::layer2d()->addChild(other);
    }
    void TearDown() override {
        Panel2dConfirm::resetForTests();
        GpuMain::layer2d()->removeChildren();
        UIMain::resetForTests();
    }
    // A click takes a press and a release on the same button; a press alone only changes its look.
    static void tap(UIBtn& b) {
        overlay::Event down(overlay::Event::MOUSE_DOWN), up(overlay::Event::MOUSE_UP);
        b.dispatchEvent(down);
        b.dispatchEvent(up);
    }
    UI2DConfirm& body() { return *Panel2dConfirm::instance().dialog()->confirm(); }
    // "-" hidden, else width@x.
    static std::string look(const UIBtn& b) {
        if (!b.visible()) return "-";
        return std::to_string(int(b.width())) + "@" + std::to_string(int(b.x()));
    }
    std::shared_ptr<overlay::Sprite> other;
    std::vector<std::string> calls;
    Fn<void()> confirmFn = Fn<void()>([this] { calls.push_back("confirm"); });
    Fn<void()> cancelFn = Fn<void()>([this] { calls.push_back("cancel"); });
};

}  // namespace

TEST_F(Panel2dConfirmTest, ButtonsFollowTheCallbacksOfTheRequest) {
    struct Case {
        bool confirm, cancel;
        std::string confirmLook, cancelLook;
    } cases[] = {{true, false, "445@3", "-"}, {true, true, "229@3", "229@217"}, {false, true, "-", "445@3"}};
    auto& d = Panel2dConfirm::instance();
    // No hide between the cases, so each request has to lay the buttons out again over the last
    // one. A lone button is 445 wide at x 3; two are 229 wide at 3 and 217.
    for (const auto& c : cases) {
        d.show2dConfirm("tip", "OK", "NO", c.confirm ? confirmFn : nullptr, c.cancel ? cancelFn : nullptr);
        EXPECT_EQ(look(*body().confirmButton()), c.confirmLook);
        EXPECT_EQ(look(*body().cancelButton()), c.cancelLook);
    }
    EXPECT_EQ(body().txt()->text(), "tip");
}

TEST_F(Panel2dConfirmTest, AClickCallsTheCallbackAndTheDialogStaysUntilHidden) {
    auto& d = Panel2dConfirm::instance();
    d.show2dConfirm("tip", "OK", "NO", confirmFn, cancelFn);
    EXPECT_TRUE(d.shown());
    EXPECT_FALSE(other->visible());
    auto& ok = *body().confirmButton();
    overlay::Event down(overlay::Event::MOUSE_DOWN), outside(overlay::Event::RELEASE_OUTSIDE);
    ok.dispatchEvent(down);
    EXPECT_TRUE(ok.pressedLook());
    ok.dispatchEvent(outside);  // released elsewhere: the normal look, no click
    EXPECT_FALSE(ok.pressedLook());
    EXPECT_TRUE(calls.empty());
    tap(*body().cancelButton());
    EXPECT_EQ(calls, std::vector<std::string>{"cancel"});
    EXPECT_TRUE(d.shown());
    // A second request replaces the first one's callbacks in place.
    d.show2dConfirm("again", "OK", "", Fn<void()>([this] { calls.push_back("second"); }));
    // ok was taken before the second request and still names the live button. With the old
    // callback kept, the last entry would be "confirm".
    tap(ok);
    EXPECT_EQ(calls.back(), "second");
}

TEST_F(Panel2dConfirmTest, ARequestWithoutCallbacksStillGetsAClosingButton) {
    auto& d = Panel2dConfirm::instance();
    // With neither callback there is no one to call hide2dConfirm, so the confirm button closes
    // the dialog itself and takes its label from the string table.
    d.show2dConfirm("no way out?", "");
    auto& ok = *body().confirmButton();
    ASSERT_TRUE(ok.visible());
    EXPECT_EQ(ok.btnTxt()->text(), StringTableManager::instance().UI_CONFIRM_BTN_TXT);
    tap(ok);
    EXPECT_FALSE(d.shown());
    EXPECT_TRUE(other->visible());
}

TEST_F(Panel2dConfirmTest, ShownTwiceThenHiddenShowsTheOtherChildrenAgain) {
    auto& d = Panel2dConfirm::instance();
    auto second = std::make_shared<overlay::Sprite>();
    GpuMain::layer2d()->addChild(second);
    d.show2dConfirm("a", "OK", "", confirmFn);
    // The second request arrives while the other children are already hidden. A dialog that noted
    // their visibility again here would note hidden and leave them so after hide2dConfirm.
    d.show2dConfirm("b", "OK", "", confirmFn);
    EXPECT_FALSE(other->visible());
    EXPECT_FALSE(second->visible());
    d.hide2dConfirm();
    EXPECT_FALSE(d.shown());
    EXPECT_TRUE(other->visible());
    EXPECT_TRUE(second->visible());
    d.hide2dConfirm();  // not shown: only makes the children visible
    EXPECT_TRUE(other->visible());
}
