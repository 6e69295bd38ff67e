/*
 * Checks the plot dialog's bubble: its size by language, its fades and its callbacks. The fixture
 * loads the two bubble skins and a tiny font, then each test creates a dialog and moves it on
 * frame by frame with step(). A fade lasts five frames in either direction.
 */
#include <gtest/gtest.h>

#include "app/base/Constant.h"
#include "display/geom/UIGrid9Manager.h"
#include "display/text/UITextField.h"
#include "widgets/WidgetFixture.h"
#include "widgets/labels/UIPlotDialog.h"

using namespace vt;

namespace {
class PlotDialogTest : public test::WidgetFixture {
protected:
    void SetUp() override {
        WidgetFixture::SetUp();
        std::vector<test::Region> r;
        for (const char* p : {"plot_black_bg_grid9_0", "plot_blue_bg_grid9_0"})
            for (int i = 1; i <= 9; ++i) r.push_back({p + std::to_string(i), 10, 10});
        putAtlas("ui/p", "p.png", r);
        loadFolder("ui/p", &map);
        std::vector<test::Region> glyphs;
        // Glyph regions are named by character code, and 65 to 70 cover A to F, so test texts must
        // stay within those letters.
        for (int ch = 65; ch <= 70; ++ch) glyphs.push_back({std::to_string(ch), 10, 20});
        putAtlas("ui_assets/font", "font.png", glyphs);
        bool font = false;
        UITextFieldTextureManager::instance().loadTextures(Fn<void()>([&] { font = true; }));
        for (int i = 0; i < 5 && !font; ++i) step();
    }
    void TearDown() override {
        // The language is a global setting; without this reset the English test would change the
        // widths seen by later ones.
        Constant::CLIENT_CURRENT_LANGUAGE = "zh-CN";
        WidgetFixture::TearDown();
    }
    TextureMapPtr map;
};
}  // namespace

// The wrap width stays 115 below the bubble width in both languages.
TEST_F(PlotDialogTest, WidthAndWrapFollowTheLanguage) {
    EXPECT_EQ(UIPlotDialog::create(map)->bubbleWidth(), 325);
    EXPECT_EQ(UIPlotDialog::create(map)->text()->multilineW(), 210);
    Constant::CLIENT_CURRENT_LANGUAGE = "en";
    EXPECT_EQ(UIPlotDialog::create(map)->bubbleWidth(), 525);
    EXPECT_EQ(UIPlotDialog::create(map)->text()->multilineW(), 410);
}

// The bubble rises from y 25 by 5 a frame, so it is at 5 after four frames and at 0 on the fifth,
// when the callback comes.
TEST_F(PlotDialogTest, FadesInRisingAndOutStillRising) {
    auto d = UIPlotDialog::create(map);
    std::vector<std::string> log;
    d->cbFadeInFinished = PlotFadeFn([&](UIPlotDialog*, const std::any&) { log.push_back("in"); });
    d->cbFadeOutFinished = PlotFadeFn([&](UIPlotDialog*, const std::any& p) {
        log.push_back(p.has_value() ? "out " + std::any_cast<std::string>(p) : "out");
    });
    // Stored as std::string because the callback casts to exactly that type; a plain literal would
    // make any_cast throw.
    d->cbFadeOutParam = std::string("rec");
    d->showBlackDialog("ABC");
    const double h = d->text()->height();
    EXPECT_DOUBLE_EQ(d->blackBg()->y(), -(h + 90));
    EXPECT_EQ(d->blackBg()->sizeH(), int32_t(h + 90));
    EXPECT_DOUBLE_EQ(d->inner()->y(), 25);
    step(4);
    EXPECT_TRUE(log.empty());
    EXPECT_DOUBLE_EQ(d->inner()->y(), 5);
    step();
    EXPECT_EQ(log, std::vector<std::string>{"in"});
    EXPECT_DOUBLE_EQ(d->inner()->y(), 0);
    EXPECT_DOUBLE_EQ(d->inner()->alpha(), 1);
    d->hideDialog();
    step(5);
    EXPECT_EQ(log.back(), "out rec");
    EXPECT_DOUBLE_EQ(d->inner()->alpha(), 0);
    EXPECT_DOUBLE_EQ(d->inner()->y(), 0);
}

// Hiding after two of five frames jumps to full alpha and then runs a whole fade-out, so its
// callback comes on the fifth step from there.
TEST_F(PlotDialogTest, HidingDuringTheFadeInSkipsItsCallback) {
    auto d = UIPlotDialog::create(map);
    int ins = 0, outs = 0;
    d->cbFadeInFinished = PlotFadeFn([&] { ++ins; });
    d->cbFadeOutFinished = PlotFadeFn([&] { ++outs; });
    d->showAutoBlueDialog("AB");
    EXPECT_EQ(d->blueBg()->sizeW(), int32_t(d->text()->width()) + 60);
    step(2);
    d->hideDialog();
    EXPECT_DOUBLE_EQ(d->inner()->alpha(), 1);
    step(4);
    EXPECT_EQ(outs, 0);
    step();
    EXPECT_EQ(outs, 1);
    EXPECT_EQ(ins, 0);
    d->dispose();
    d->hideDialog();  // only logs
    step(6);
    EXPECT_EQ(outs, 1);
}
