/*
 * Checks the help screen: where it finds a page picture, how the page is put into a scroll view,
 * and how opening and closing are ordered. The page lives on the shared 2D layer and reaches it
 * through the overlay's task queue, apart from the panel's own frames, so both are emptied between
 * tests.
 */
#include <gtest/gtest.h>

#include "app/base/UiConstant.h"
#include "app/ui/GpuMain.h"
#include "app/ui/UIMain.h"
#include "display/DisplayFixture.h"
#include "platform/image/ImageDecoder.h"
#include "platform/overlay/Sprite.h"
#include "platform/overlay/Tasks.h"
#include "screens/help/PanelHelp.h"
#include "widgets/scroll/ScrollPanel2d.h"

using namespace vt;

namespace {

// Real PNG bytes are needed because the page is decoded; the size alone tells two copies apart.
std::string pagePng(int w, int h) {
    auto png = image::ImageDecoder::encodePng(image::Bitmap(w, h, 0xFF00FFFF));
    return std::string(png.begin(), png.end());
}

class HelpTest : public test::DisplayFixture {
protected:
    void SetUp() override {
        DisplayFixture::SetUp();
        overlay::Tasks::clear();
        UIMain::resetForTests();
        // This is a process-wide setting. The atlas path below lies under it, and TearDown puts
        // the usual value back for other tests.
        UiConstant::UI_URL_BASE = "ui_assets/zh-CN";
        putAtlas("ui_assets/zh-CN/commonRes", "common.png", {{"help_bg", 4, 4}});
        panel = std::make_shared<PanelHelp>();
        panel->setSize(1280, 800);
        panel->registerCloseBtnCallback(Fn<void()>([this] { ++closed; }));
    }
    void TearDown() override {
        panel->dispose();
        overlay::Tasks::clear();
        GpuMain::layer2d()->removeChildren();
        UIMain::resetForTests();
        UiConstant::UI_URL_BASE = "ui_assets/";
        DisplayFixture::TearDown();
    }
    std::shared_ptr<PanelHelp> panel;
    int closed = 0;
};

}  // namespace

TEST_F(HelpTest, APageInNeitherFolderLeavesTheFrameWithoutAPage) {
    EXPECT_FALSE(panel->helpContent()->showSwf("missing"));
    step(3);
    EXPECT_EQ(panel->helpContent()->pages()->numChildren(), 0u);
    EXPECT_FALSE(panel->helpContent()->showSwf("../escape"));  // a name, never a path
}

TEST_F(HelpTest, TheStoragePageWinsAndScrollsInTheAreaOfTheScreen) {
    roots.putInstall("swfs/help/fight.png", pagePng(100, 50));
    roots.putStorage("swfs/help/fight.png", pagePng(300, 900));
    ASSERT_TRUE(panel->helpContent()->showSwf("fight"));
    // Until the queue is run the page has not been handed over, even though showSwf() has already
    // returned true.
    overlay::Tasks::runPending();  // the overlay's frame hands the page over
    ASSERT_EQ(panel->helpContent()->pages()->numChildren(), 1u);
    auto view = std::dynamic_pointer_cast<ScrollPanel2d>(panel->helpContent()->pages()->getChildAt(0));
    ASSERT_TRUE(view);
    EXPECT_DOUBLE_EQ(view->innerHeight(), 900);  // the storage copy
    // The visible area is 545 high and the page 900, so the page has to scroll.
    EXPECT_DOUBLE_EQ(panel->helpContent()->pageHeight(), 545);
}

TEST_F(HelpTest, TouchesWaitForTheFadeInAndBackClosesOnlyAfterTheFadeOut) {
    auto& root = UIMain::instance();
    panel->helpContent()->show();
    EXPECT_FALSE(root->touchable());
    // The end of the fade is reported by hand, which lets the test look at the blocked state
    // first.
    panel->helpContent()->onFadeInEnd();
    EXPECT_TRUE(root->touchable());
    EXPECT_EQ(panel->helpContent()->pages()->parent(), GpuMain::layer2d().get());
    panel->onClickClose();
    EXPECT_EQ(GpuMain::layer2d()->numChildren(), 0u);  // the page goes at once
    EXPECT_EQ(closed, 0);
    // The close callback waits for the fade-out, so it is still uncalled right after the click and
    // comes within these five frames.
    step(5);
    EXPECT_EQ(closed, 1);
}
