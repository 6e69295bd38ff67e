// The progress screen over the generated launcher art, drawn headless.
#include "launcher/display/ShellInit.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/res/ResManager.h"
#include "launcher/core/ShellGlobalTimer.h"
#include "launcher/display/ShellTextureManager.h"
#include "platform/runtime/Clock.h"
#include "support/HeadlessGl.h"
#include "support/Pixels.h"
#include "support/TempRoots.h"

using namespace vt;

namespace {

// Gives the screen a headless stage of 1280 by 720, a layer to build on, the art through a link in
// a temporary install folder, and frames raised by hand. Tests set a fraction and read back the
// bar's width, the glyph names or the pixels.
class ShellInitTest : public ::testing::Test {
protected:
    void SetUp() override {
        clock = runtime::Clock::installManual();
        GlobalTimer::instance().resetForTests();
        ResManager::instance().resetForTests();
        ShellTextureManager::instance().resetForTests();
        std::filesystem::create_directory_symlink(std::filesystem::path(VT_ASSETS_DIR) / "ui_assets_shell",
                                                  std::filesystem::path(roots.install) / "ui_assets_shell");
        engine = test::headlessEngine(1280, 720);
        ShellGlobalTimer::instance().initialize(&engine->stage());
        layer = gpu::Sprite::create();
        engine->stage().addChild(layer);
    }
    void TearDown() override {
        // The screen was built on the layer, so it goes before it. The managers are reset while
        // the engine is still there, and the clock is taken out last.
        screen.reset();
        layer.reset();
        ShellTextureManager::instance().resetForTests();
        ResManager::instance().resetForTests();
        GlobalTimer::instance().resetForTests();
        engine.reset();
        runtime::Clock::install(nullptr);
    }
    void step() {
        clock->advance(33);
        engine->stage().raise();
    }
    void open() {
        screen = std::make_unique<ShellInit>(*layer, nullptr, 1280, 720);
        for (int i = 0; i < 20 && !screen->built(); ++i) step();
        ASSERT_TRUE(screen->built()) << "the progress art did not load";
    }
    std::vector<std::string> glyphs() const {
        std::vector<std::string> out;
        const auto& row = screen->percent()->row();
        for (int i = 0; i < row->numChildren(); ++i) out.push_back(row->getChildAt(i)->name());
        return out;
    }
    // Draws the stage as it stands and reads the result back, so a changed fraction can be seen
    // without a step in between.
    image::Bitmap frame() {
        engine->renderer().renderStage(engine->stage());
        return engine->renderer().readBackBuffer();
    }

    test::TempRoots roots;
    std::shared_ptr<runtime::ManualClock> clock;
    std::unique_ptr<gpu::Engine> engine;
    gpu::SpritePtr layer;
    std::unique_ptr<ShellInit> screen;
};

}  // namespace

TEST_F(ShellInitTest, AFractionSetsTheBarAndThePercentage) {
    open();
    struct Case {
        double fraction;
        double bar;
        std::vector<std::string> digits;
    };
    // The full bar is 1060 wide, so 0.5 gives 530. The percentage is cut, not rounded: 0.999 is
    // 99.9 percent and shows 99, so 100 appears only when the progress is complete, while the bar
    // already stands at 1058.94.
    const std::vector<Case> cases = {
        {0.5, 530, {"number_5", "number_0", "number_pct"}},
        {0.999, 1060 * 0.999, {"number_9", "number_9", "number_pct"}},
        // Above 1 counts as 1, below 0 as 0.
        {1.7, 1060, {"number_1", "number_0", "number_0", "number_pct"}},
        {-0.2, 0, {"number_0", "number_pct"}},
    };
    for (const auto& c : cases) {
        screen->progressPct(c.fraction);
        EXPECT_DOUBLE_EQ(screen->barWidth(), c.bar) << c.fraction;
        EXPECT_EQ(glyphs(), c.digits) << c.fraction;
    }
}

TEST_F(ShellInitTest, AFractionBeforeTheArtHasLoadedShowsOnceItHas) {
    screen = std::make_unique<ShellInit>(*layer, nullptr, 1280, 720);
    screen->progressPct(0.15);
    EXPECT_FALSE(screen->built());
    for (int i = 0; i < 20 && !screen->built(); ++i) step();
    ASSERT_TRUE(screen->built());
    // The width is 159, set when the art arrived, with no second call to progressPct.
    EXPECT_DOUBLE_EQ(screen->barWidth(), 1060 * 0.15);
    EXPECT_EQ(glyphs(), (std::vector<std::string>{"number_1", "number_5", "number_pct"}));
}

TEST_F(ShellInitTest, WithoutItsArtTheScreenDrawsNothingAndKeepsTheFraction) {
    // Removing a symbolic link leaves its target alone, so this test loses the art while the
    // shared assets folder stays whole. It must happen before the screen is created, which starts
    // the loading.
    std::filesystem::remove(std::filesystem::path(roots.install) / "ui_assets_shell");
    screen = std::make_unique<ShellInit>(*layer, nullptr, 1280, 720);
    for (int i = 0; i < 5; ++i) step();
    screen->progressPct(0.4);
    EXPECT_FALSE(screen->built());
    EXPECT_EQ(screen->root()->numChildren(), 0);
    EXPECT_DOUBLE_EQ(screen->fraction(), 0.4);
}

// The frame is 1062 wide and centred in 1280, so it starts at 109 and the bar at 110. The sample
// points below are counted from there.
TEST_F(ShellInitTest, TheBarFillsTheFrameAsTheProgressGoes) {
    open();
    // The bar's row, in the middle of the frame; the bar starts 1 inside the frame.
    const int y = 665, left = (1280 - 1062) / 2 + 1;
    // The two limits lie far apart, so a half blended pixel counts as neither lit nor dark and
    // fails whichever check it meets.
    auto lit = [](const test::Rgb& c) { return c.r > 230 && c.g > 230 && c.b > 230; };
    auto dark = [](const test::Rgb& c) { return c.r < 90 && c.g < 90 && c.b < 90; };
    screen->progressPct(0.25);
    auto b = frame();
    // Lit to its ends: a stretched texel must not fade into its neighbours in the sheet.
    EXPECT_TRUE(lit(test::at(b, left + 1, y)));
    // A quarter of 1060 is 265, so 262 is still inside the bar and 280 is past its end.
    EXPECT_TRUE(lit(test::at(b, left + 262, y)));
    EXPECT_TRUE(dark(test::at(b, left + 280, y))) << "past the bar the frame shows";
    EXPECT_TRUE(dark(test::at(b, left + 1000, y)));
    screen->progressPct(0.75);
    b = frame();
    // Three quarters make 795, which lies between the two points checked here.
    EXPECT_TRUE(lit(test::at(b, left + 792, y)));
    EXPECT_TRUE(dark(test::at(b, left + 800, y)));
    // Above the frame the scene shows something else than the bar's white.
    EXPECT_FALSE(lit(test::at(b, left + 10, y - 8)));
}

TEST_F(ShellInitTest, ANewSceneSizeCentresTheDesignFrameAgain) {
    open();
    screen->progressPct(0.5);
    screen->setSize(1600, 900);
    ASSERT_TRUE(screen->built());
    const auto& root = *screen->root();
    ASSERT_GT(root.numChildren(), 1);
    EXPECT_DOUBLE_EQ(root.getChildAt(0)->width(), 1600) << "the backdrop covers the scene";
    EXPECT_DOUBLE_EQ(root.getChildAt(1)->width(), 1600) << "the picture is as wide as the scene";
    // The design frame is 720 high, so centring it in 900 leaves (900 - 720) / 2 = 90 above.
    EXPECT_DOUBLE_EQ(root.getChildAt(1)->y(), 90);
    // Half of 1060 again: the bar keeps its design width and does not grow with the scene.
    EXPECT_DOUBLE_EQ(screen->barWidth(), 530) << "the fraction shown stays";
}
