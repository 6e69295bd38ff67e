/*
 * Checks what a stage tree turns into when drawn, at two levels: the quads from DrawList::build
 * and the pixels from SoftwareRenderer::render. Quad checks show how masks, transforms and cached
 * pictures are resolved before painting, and pixel checks show that the result lands where it
 * should. Rectangles have whole-pixel edges wherever exact counts are expected, so no partly
 * covered pixels blur the numbers. The ink helper counts pixels with any alpha and gives their
 * bounding box.
 */
#include <gtest/gtest.h>

#include "PixelProbe.h"
#include "platform/overlay/Bitmap.h"
#include "platform/overlay/DrawList.h"
#include "platform/overlay/Shape.h"
#include "platform/overlay/SoftwareRenderer.h"
#include "platform/overlay/Sprite.h"
#include "platform/overlay/Stage.h"
#include "platform/overlay/TextField.h"

namespace vt::overlay {
namespace {

// Masks are made with this too; their colour plays no part, so those calls pass 0.
std::shared_ptr<Shape> rect(double x, double y, double w, double h, uint32_t color, double alpha = 1) {
    auto s = std::make_shared<Shape>();
    s->graphics.beginFill(color, alpha);
    s->graphics.drawRect(x, y, w, h);
    return s;
}

TEST(Render, FillsLandWhereTheScaledLayerPutsThem) {
    auto stage = std::make_shared<Stage>(64, 64);
    auto layer = std::make_shared<Sprite>();
    layer->setScale(2);
    stage->addChild(layer);
    auto box = rect(0, 0, 10, 5, 0xFF0000);
    box->setPosition(3, 4);
    layer->addChild(box);
    layer->addChild(rect(0, 0, 4, 4, 0x0000FF, 0.5));  // half-transparent, over nothing

    auto out = SoftwareRenderer::render(*stage, 64, 64);
    // Position (3, 4) and size 10 x 5 double to (6, 8) and 20 x 10, so the box fills x 6 to 25 and
    // y 8 to 17. The four probes are its first and last pixel and the nearest ones just outside.
    EXPECT_EQ(out->getPixel32(6, 8), 0xFFFF0000u);
    EXPECT_EQ(out->getPixel32(25, 17), 0xFFFF0000u);
    EXPECT_EQ(out->getPixel32(26, 17), 0u);
    EXPECT_EQ(out->getPixel32(25, 18), 0u);
    // Half alpha becomes 0x80 while the blue stays at full FF, so colours are read back without
    // being multiplied by alpha.
    EXPECT_EQ(out->getPixel32(1, 1), 0x800000FFu);
    test::Ink i = test::ink(*out);
    // The blue square ends at y 7 and the red box starts at y 8, so the areas do not overlap and
    // simply add up to 264.
    EXPECT_EQ(i.count, 20 * 10 + 8 * 8);
}

TEST(Render, InvisibleAndTransparentObjectsDrawNothing) {
    auto stage = std::make_shared<Stage>(16, 16);
    // Three ways to be unseen: a is hidden, b has an object alpha of 0, and c has a fill alpha of
    // 0.
    auto a = rect(0, 0, 8, 8, 0xFFFFFF), b = rect(8, 8, 8, 8, 0xFFFFFF), c = rect(0, 8, 8, 8, 0xFFFFFF, 0);
    a->setVisible(false);
    b->setAlpha(0);
    for (auto& s : {a, b, c}) stage->addChild(s);
    EXPECT_EQ(test::ink(*SoftwareRenderer::render(*stage, 16, 16)).count, 0);
    // The list itself is empty, so such objects are dropped before painting and cost no quad.
    EXPECT_TRUE(DrawList::build(*stage).empty());
}

TEST(Render, MasksCutQuadsAndTheirTextureCoordinates) {
    auto stage = std::make_shared<Stage>(100, 100);
    auto view = std::make_shared<Sprite>();
    view->setPosition(10, 10);
    stage->addChild(view);
    // A 2-row picture: top half red, bottom half green, shown 40 x 40.
    auto data = std::make_shared<BitmapData>(1, 2);
    data->setPixel32(0, 0, 0xFFFF0000u);
    data->setPixel32(0, 1, 0xFF00FF00u);
    auto pic = std::make_shared<Bitmap>(data);
    // Without smoothing each pixel takes one row's colour; blending the two rows would spoil the
    // exact green expected below.
    pic->smoothing = false;
    pic->setScaleX(40);
    pic->setScaleY(20);
    pic->setY(-20);  // scrolled up by half its height
    view->addChild(pic);
    auto mask = rect(0, 0, 40, 10, 0);
    view->addChild(mask);
    pic->setMask(mask);

    auto quads = DrawList::build(*stage);
    ASSERT_EQ(quads.size(), 1u);  // the mask is not drawn
    EXPECT_FALSE(quads[0].clip.has_value());
    // The picture is 40 tall and starts 20 above the mask, so the 10 visible pixels are its rows
    // 20 to 30: 20 / 40 = 0.5 and 30 / 40 = 0.75. Cutting the quad without moving its texture
    // range would squeeze the picture.
    EXPECT_DOUBLE_EQ(quads[0].v0, 0.5);
    EXPECT_DOUBLE_EQ(quads[0].v1, 0.75);
    EXPECT_EQ(quads[0].corners[0], (Point{10, 10}));
    // Corner 0 is the top left and corner 3 the bottom right; the view's offset of 10 turns the 40
    // x 10 opening into (10, 10) to (50, 20).
    EXPECT_EQ(quads[0].corners[3], (Point{50, 20}));
    auto out = SoftwareRenderer::render(*stage, 100, 100);
    EXPECT_EQ(out->getPixel32(20, 15), 0xFF00FF00u);
    EXPECT_EQ(test::ink(*out).count, 40 * 10);
}

TEST(Render, TurnedQuadsUnderAMaskKeepAClipRectangle) {
    auto stage = std::make_shared<Stage>(100, 100);
    auto holder = std::make_shared<Sprite>();
    stage->addChild(holder);
    // Drawn around its own origin, so the rotation turns it about its centre at (50, 50).
    auto turned = rect(-20, -20, 40, 40, 0xFFFFFF);
    turned->setPosition(50, 50);
    turned->setRotation(45);
    holder->addChild(turned);
    auto mask = rect(0, 0, 50, 100, 0);
    // The mask sits on the stage, not beside the object it masks inside one holder, so it has to
    // be applied in stage coordinates.
    stage->addChild(mask);
    holder->setMask(mask);
    auto quads = DrawList::build(*stage);
    ASSERT_EQ(quads.size(), 1u);
    // Cutting a turned square with an upright edge does not in general leave a four-cornered
    // piece, so the quad stays whole and carries the rectangle for the painter to apply.
    ASSERT_TRUE(quads[0].clip.has_value());
    auto out = SoftwareRenderer::render(*stage, 100, 100);
    test::Ink i = test::ink(*out);
    EXPECT_LE(i.maxX, 49);
    // The square's area is 1600 and the mask keeps its left half, about 800, so 500 leaves room
    // for edge pixels.
    EXPECT_GT(i.count, 500);
}

TEST(Render, CachedObjectsAreDrawnOnceUntilSomethingInsideChanges) {
    auto stage = std::make_shared<Stage>(200, 200);
    auto body = std::make_shared<Sprite>();
    body->addChild(rect(0, 0, 50, 100, 0x00FF00));
    auto label = std::make_shared<TextField>();
    label->setText("页");
    body->addChild(label);
    body->setCacheAsBitmap(true);
    stage->addChild(body);

    auto first = DrawList::build(*stage);
    // The rectangle and the label are merged into one picture, hence a single quad.
    ASSERT_EQ(first.size(), 1u);
    body->setY(-30);  // scrolling moves the picture, it does not redraw it
    auto moved = DrawList::build(*stage);
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(moved[0].bitmap, first[0].bitmap);
    EXPECT_DOUBLE_EQ(moved[0].corners[0].y, -30);

    label->setText("页面");
    auto changed = DrawList::build(*stage);
    // The change is two levels from the stage, in a child of the cached object, and must still
    // cause a new picture.
    EXPECT_NE(changed[0].bitmap, first[0].bitmap);

    // The cached picture shows the same pixels as drawing the tree directly.
    body->setY(0);
    auto cached = SoftwareRenderer::render(*stage, 200, 200);
    // Switching the cache off makes the same tree draw piece by piece, which gives the reference
    // for the comparison.
    body->setCacheAsBitmap(false);
    auto direct = SoftwareRenderer::render(*stage, 200, 200);
    EXPECT_EQ(test::ink(*cached).count, test::ink(*direct).count);
    EXPECT_EQ(cached->getPixel32(25, 90), direct->getPixel32(25, 90));
}

TEST(Render, ACachedPictureFollowsTheScaleItIsShownAt) {
    auto stage = std::make_shared<Stage>(200, 200);
    auto layer = std::make_shared<Sprite>();
    stage->addChild(layer);
    auto body = std::make_shared<Sprite>();
    body->addChild(rect(0, 0, 30, 20, 0xFFFFFF));
    body->setCacheAsBitmap(true);
    layer->addChild(body);
    EXPECT_EQ(DrawList::build(*stage)[0].bitmap->width(), 30);
    layer->setScale(1.5);
    // 30 * 1.5 = 45: the picture is made again at the shown size, not stretched from the old one.
    // The scale that changed belongs to the parent, not to the cached object itself.
    EXPECT_EQ(DrawList::build(*stage)[0].bitmap->width(), 45);
}

}  // namespace
}  // namespace vt::overlay
