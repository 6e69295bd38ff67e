/*
 * Draws the debug shapes on a small headless stage and reads single pixels back, and prints a
 * small display tree as text. The drawing tests share one engine per test, and the printing test
 * needs none.
 */
#include <gtest/gtest.h>

#include "frame/GameUtil.h"
#include "platform/gpu/Image.h"
#include "platform/gpu/Quad.h"
#include "platform/gpu/Renderer.h"
#include "platform/gpu/Sprite.h"
#include "platform/gpu/Stage.h"
#include "support/HeadlessGl.h"

using namespace vt;

namespace {
class GameUtilDrawTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Larger than the 300 by 90 box, so the box's far edges at x 300 and y 90 still fall on
        // the stage and can be read.
        engine = test::headlessEngine(320, 100);
        engine->stage().setColor(0x000000);
    }
    // Empties the stage first, so that only the given object is drawn, and renders before reading
    // because the pixels come from the back buffer.
    uint32_t pixelOf(const gpu::DisplayObjectPtr& o, int x, int y) {
        engine->stage().removeChildren();
        engine->stage().addChild(o);
        engine->renderer().renderStage(engine->stage());
        return engine->renderer().readBackBuffer().pixel(x, y);
    }
    std::unique_ptr<gpu::Engine> engine;
};
// Pixels read back as red, green, blue, alpha from the high byte down, so an opaque colour ends in
// FF.
constexpr uint32_t kRed = 0xFF0000FFu, kBlack = 0x000000FFu;
}  // namespace

TEST_F(GameUtilDrawTest, CollideBoxIsAnOutlineSplitByEvenLines) {
    // Three parts of a height of 90 put the inner lines at y 30 and 60. The points at y 15, 45 and
    // 75 lie between the lines and stay black, and y 31 shows that a line doesn't spill downwards.
    auto box = GameUtil::getCollideBox(300, 90, 16711680, 3);
    ASSERT_TRUE(box);
    struct Case {
        int x, y;
        uint32_t want;
    };
    const Case cases[] = {{150, 0, kRed},  {150, 30, kRed},  {150, 60, kRed},  {150, 90, kRed},
                          {0, 45, kRed},   {300, 45, kRed},  {150, 45, kBlack}, {150, 15, kBlack},
                          {150, 75, kBlack}, {150, 31, kBlack}};
    for (const auto& c : cases) EXPECT_EQ(pixelOf(box, c.x, c.y), c.want) << c.x << "," << c.y;

    auto plain = GameUtil::getCollideBox(300, 90);
    EXPECT_EQ(pixelOf(plain, 150, 30), kBlack);
    EXPECT_EQ(pixelOf(plain, 150, 90), kRed);
    // A box without width gives no object at all rather than an empty one.
    EXPECT_EQ(GameUtil::getCollideBox(0, 90), nullptr);
}

TEST_F(GameUtilDrawTest, AnchorIsAFilledSquare) {
    auto a = GameUtil::getAnchor(5, 0x00FF00);
    ASSERT_TRUE(a);
    EXPECT_EQ(pixelOf(a, 0, 0), 0x00FF00FFu);
    EXPECT_EQ(pixelOf(a, 4, 4), 0x00FF00FFu);
    // A side of 5 covers pixels 0 to 4, so 5 is already outside.
    EXPECT_EQ(pixelOf(a, 5, 5), kBlack);
    EXPECT_EQ(pixelOf(GameUtil::getAnchor(), 2, 2), kRed);
}

TEST(GameUtil, PrintAllChildrenWalksTheTree) {
    auto root = gpu::Sprite::create();
    root->setName("root");
    auto sub = gpu::Sprite::create();
    sub->setName("sub");
    sub->addChild(gpu::Sprite::create());
    root->addChild(gpu::Quad::create(1, 1));
    root->addChild(sub);
    // A line is the depth, three dashes for each level of depth, then the name. An unnamed quad
    // falls back to its type text and an unnamed sprite to nothing. Children follow their parent
    // at once, in the order they were added.
    EXPECT_EQ(GameUtil::printAllChildren(root.get()), "0root\r\n1---[object Quad]\r\n1---sub\r\n2------\r\n");
    // A null object is reported at the given depth, here two levels and so six dashes, and without
    // a line break.
    EXPECT_EQ(GameUtil::printAllChildren(nullptr, 2), "2------!!! NULL !!!");
}
