/*
 * Exercises the one shared night background: loading its picture, placing it for different scene
 * sizes, and showing, hiding and fading it. init() answers through a callback on a later frame, so
 * the tests step frames before they count calls. The instance and its layer outlive a test, which
 * is why each one ends by resetting them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ui/GpuMain.h"
#include "display/DisplayFixture.h"
#include "screens/background/Background.h"

namespace vt::test {
namespace {

class BackgroundTest : public DisplayFixture {
protected:
    void TearDown() override {
        Background::resetForTests();
        if (GpuMain::layerUIBg()) GpuMain::layerUIBg()->removeChildren();
        DisplayFixture::TearDown();
    }
    // Tests that skip this run without the picture, which is how the missing case is made.
    void putPicture() { putAtlas("ui_assets/panel/background", "night_bg.png", {{"night", 1280, 960}}); }
};

TEST_F(BackgroundTest, HolderCentresA1280x960PictureOnTheScene) {
    struct Case {
        int32_t w, h, x, y;
    };
    // The picture's top-left corner: holder position plus its own (-640, -426).
    for (const Case& c : {Case{1280, 720, 0, -120}, Case{1280, 960, 0, 0}, Case{1440, 720, 80, -120},
                          Case{1280, 721, 0, -119}}) {
        // For 1440x720 the holder must stand at (720, 306): 720 - 640 = 80 and 306 - 426 = -120.
        // With height 721 the centred top is -119.5, and -119 is the whole pixel expected.
        EXPECT_EQ(Background::holderX(c.w) - 640, c.x) << c.w << "x" << c.h;
        EXPECT_EQ(Background::holderY(c.h) - 426, c.y) << c.w << "x" << c.h;
    }
}

TEST_F(BackgroundTest, InitCallsBackWhenThePictureIsInAndASecondInitOneFrameLater) {
    putPicture();
    std::vector<std::string> calls;
    Background::init([&] { calls.push_back("first"); });
    Background::init([&] { calls.push_back("second"); });
    ASSERT_NE(Background::instance(), nullptr);
    auto* first = Background::instance();
    EXPECT_TRUE(calls.empty()) << "never within the call";
    // Stops once both calls are in; only their number is checked, not their order.
    for (int i = 0; i < 5 && calls.size() < 2; ++i) step();
    EXPECT_EQ(calls.size(), 2u);
    EXPECT_EQ(Background::instance(), first) << "one instance";
    ASSERT_TRUE(first->picture());
    EXPECT_DOUBLE_EQ(first->picture()->x(), -640);
    EXPECT_DOUBLE_EQ(first->picture()->y(), -426);
}

TEST_F(BackgroundTest, AMissingPictureStillLetsStartUpGoOn) {
    LogCapture log;
    int calls = 0;
    Background::init([&] { ++calls; });
    EXPECT_EQ(calls, 0);
    step();
    EXPECT_EQ(calls, 1) << "called back one frame later with an empty background";
    EXPECT_FALSE(Background::instance()->picture());
    EXPECT_TRUE(log.has("night background is missing"));
    step(3);
    EXPECT_EQ(calls, 1);
}

TEST_F(BackgroundTest, ShowKeepsOneCopyOnTopAndHideKeepsThePicture) {
    putPicture();
    Background::init(nullptr);
    step(3);
    auto* bg = Background::instance();
    const auto& layer = GpuMain::layerUIBg();
    ASSERT_TRUE(layer);
    auto scene = gpu::Sprite::create();
    layer->addChild(scene);
    bg->show();
    layer->addChild(gpu::Sprite::create());
    // The second sprite now covers the background, so this call has to lift it back to the top
    // without adding a second copy.
    bg->show();
    int copies = 0;
    for (int i = 0; i < layer->numChildren(); ++i) copies += layer->getChildAt(i).get() == bg;
    EXPECT_EQ(copies, 1);
    EXPECT_EQ(layer->getChildAt(layer->numChildren() - 1).get(), bg);
    const auto picture = bg->picture();
    bg->hide();
    EXPECT_EQ(bg->parent(), nullptr);
    bg->show();
    EXPECT_EQ(bg->picture(), picture) << "no reload";
    EXPECT_EQ(bg->pictureHolder()->parent(), bg);
}

// No frame is stepped here, so the callbacks must run within the call. fadeOut sets the mark
// before its callback and fadeIn clears it after, hence "in:marked" for a fade-in that follows a
// fade-out.
TEST_F(BackgroundTest, FadesOnlyFlipTheMarkAroundTheCallback) {
    Background::init(nullptr);
    auto* bg = Background::instance();
    std::vector<std::string> seen;
    bg->fadeIn(Fn<void()>([&] { seen.push_back(bg->bFadeOut() ? "in:marked" : "in:clear"); }));
    EXPECT_FALSE(bg->bFadeOut());
    bg->fadeOut(Fn<void()>([&] { seen.push_back(bg->bFadeOut() ? "out:marked" : "out:clear"); }));
    EXPECT_TRUE(bg->bFadeOut());
    bg->fadeIn(Fn<void()>([&] { seen.push_back(bg->bFadeOut() ? "in:marked" : "in:clear"); }));
    EXPECT_FALSE(bg->bFadeOut());
    EXPECT_EQ(seen, (std::vector<std::string>{"in:clear", "out:marked", "in:marked"}));
}

}  // namespace
}  // namespace vt::test
