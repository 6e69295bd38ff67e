/*
 * Feeds stage sizes to the translator and checks the scene size and scale it derives from a
 * 1280x720 design, plus its fallback for an unknown type.
 */
#include "launcher/display/ShellResolutionTranslator.h"

#include <gtest/gtest.h>

using namespace vt;

TEST(ShellResolutionTranslator, ShrinkFillsExpandShowsAllAndLargeStagesComeDownTo1920) {
    struct Case {
        int type;
        double w, h;
        double sceneW, sceneH, virtualScale;
    };
    // Type 1 takes the smaller of w/1280 and h/720, type 2 the larger. For 960x640 these are 0.75
    // and 0.889, giving scenes of 1280x853.3 and 1080x720.
    const Case cases[] = {
        {2, 1280, 720, 1280, 720, 1},
        {1, 960, 640, 1280, 1280.0 * 640 / 960, 960.0 / 1280},  // taller than the design: it grows downwards
        {2, 960, 640, 720.0 * 960 / 640, 720, 640.0 / 720},     // cut at the sides
        {1, 2560, 1440, 1280, 720, 2},           // 2560 -> 1920 first (deviceScale 4/3), then 1.5
        {2, 3000, 1000, 1280, 1280.0 / 3, 3000.0 / 1280},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + " " + std::to_string(c.w) + "x" + std::to_string(c.h));
        ShellResolutionTranslator t(c.type);
        t.calculateResolution(c.w, c.h);
        EXPECT_DOUBLE_EQ(t.sceneWidth(), c.sceneW);
        EXPECT_DOUBLE_EQ(t.sceneHeight(), c.sceneH);
        EXPECT_DOUBLE_EQ(t.virtualScale(), c.virtualScale);
        // Scene times scale gives back the stage, so no margin is left on either axis.
        EXPECT_DOUBLE_EQ(t.sceneWidth() * t.virtualScale(), c.w);
        EXPECT_DOUBLE_EQ(t.sceneHeight() * t.virtualScale(), c.h);
    }
    EXPECT_EQ(ShellResolutionTranslator(7).type(), ShellResolutionTranslator::TRANSLATE_TYPE_EXPAND);
}
