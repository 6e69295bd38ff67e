// An armature drawn headless: its pictures land where its bones put them, in draw order, in one draw call.
#include <gtest/gtest.h>

#include "platform/gpu/Engine.h"
#include "platform/gpu/Texture.h"
#include "platform/skeleton/Armature.h"
#include "platform/skeleton/ArmatureDisplay.h"
#include "platform/skeleton/SkeletonFactory.h"
#include "support/HeadlessGl.h"
#include "support/Pixels.h"
#include "support/SkeletonFixtures.h"

using namespace vt::skeleton;
using vt::test::near;
using vt::test::Rgb;

namespace {
// The fixture's picture: red, green and blue 10 x 10 squares side by side.
vt::gpu::TexturePtr armPicture() {
    vt::image::Bitmap bmp(32, 16);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 30; ++x) bmp.setPixel(x, y, x < 10 ? 0xFF0000FFu : x < 20 ? 0x00FF00FFu : 0x0000FFFFu);
    return vt::gpu::Texture::fromBitmapData(bmp);
}
}  // namespace

TEST(ArmatureRenderTest, DrawsSlotsWhereTheBonesAreInOneCall) {
    auto engine = vt::test::headlessEngine(200, 100);
    SkeletonFactory f;
    nlohmann::json s = vt::test::armSkeleton();
    s["animations"]["02"] = nlohmann::json::parse(
        R"({"duration": 1, "bones": {"arm": {"translate": [{"time": 0, "x": 0}, {"time": 1, "x": 40}]}},
            "drawOrder": [{"time": 0, "order": [1, 0]}]})");
    s["bones"][1]["x"] = 5;  // the hand overlaps the body by half in the set-up pose
    f.parseSkeletonData("arm", s.dump());
    f.parseTextureAtlas("arm", vt::test::armAtlas(), armPicture());
    auto a = f.buildArmature("arm");
    engine->stage().addChild(a->display());

    engine->nextFrame(0);
    auto frame = engine->renderer().readBackBuffer();
    EXPECT_TRUE(near(vt::test::at(frame, 97, 50), Rgb{255, 0, 0}));   // body centred on (100, 50)
    EXPECT_TRUE(near(vt::test::at(frame, 103, 50), Rgb{0, 255, 0}));  // the hand drawn over it
    EXPECT_TRUE(near(vt::test::at(frame, 109, 50), Rgb{0, 255, 0}));
    EXPECT_EQ(engine->statistics().drawCalls, 1);
    auto b = a->display()->getBounds(nullptr);
    EXPECT_NEAR(b.x, 95, 1e-9);
    EXPECT_NEAR(b.width, 15, 1e-9);

    a->play("02", 1);
    a->advanceTime(0.5);  // hand 20 px further right and now behind the body
    engine->nextFrame(0);
    frame = engine->renderer().readBackBuffer();
    EXPECT_TRUE(near(vt::test::at(frame, 103, 50), Rgb{255, 0, 0}));
    EXPECT_TRUE(near(vt::test::at(frame, 126, 50), Rgb{0, 255, 0}));
    EXPECT_TRUE(near(vt::test::at(frame, 140, 50), Rgb{0, 0, 0}));
}
