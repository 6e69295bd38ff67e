// Transforms and bounds: pivot, scale (mirroring), rotation and skew; width and height read and written.
#include <gtest/gtest.h>

#include <numbers>

#include "platform/gpu/Quad.h"
#include "platform/gpu/Sprite.h"

using namespace vt::gpu;
constexpr double PI = std::numbers::pi;

namespace {
void expectRect(const Rectangle& r, double x, double y, double w, double h, const std::string& what) {
    EXPECT_NEAR(r.x, x, 1e-9) << what;
    EXPECT_NEAR(r.y, y, 1e-9) << what;
    EXPECT_NEAR(r.width, w, 1e-9) << what;
    EXPECT_NEAR(r.height, h, 1e-9) << what;
}
}  // namespace

TEST(Bounds, OfAQuadInItsParentUnderEachTransform) {
    struct Case {
        const char* what;
        double x, y, px, py, sx, sy, rot, kx, ky;
        Rectangle expected;
    } cases[] = {
        {"plain", 5, 7, 0, 0, 1, 1, 0, 0, 0, {5, 7, 40, 20}},
        {"pivot", 5, 7, 10, 5, 1, 1, 0, 0, 0, {-5, 2, 40, 20}},
        {"scale", 0, 0, 0, 0, 2, 3, 0, 0, 0, {0, 0, 80, 60}},
        {"pivot scaled", 100, 100, 20, 10, 2, 2, 0, 0, 0, {60, 80, 80, 40}},
        {"mirror x", 0, 0, 0, 0, -1, 1, 0, 0, 0, {-40, 0, 40, 20}},
        {"mirror both", 50, 50, 0, 0, -1, -1, 0, 0, 0, {10, 30, 40, 20}},
        {"quarter turn", 0, 0, 0, 0, 1, 1, PI / 2, 0, 0, {-20, 0, 20, 40}},
        {"half turn about centre", 0, 0, 20, 10, 1, 1, PI, 0, 0, {-20, -10, 40, 20}},
        // skewX leans vertical lines: the bottom edge (y = 20) moves by -20 * sin(kx) in x.
        {"skew x 45", 0, 0, 0, 0, 1, 1, 0, PI / 4, 0,
         {-20 * std::sin(PI / 4), 0, 40 + 20 * std::sin(PI / 4), 20 * std::cos(PI / 4)}},
        // skewY leans horizontal lines: the right edge (x = 40) moves by 40 * sin(ky) in y.
        {"skew y 30", 0, 0, 0, 0, 1, 1, 0, 0, PI / 6, {0, 0, 40 * std::cos(PI / 6), 20 + 40 * std::sin(PI / 6)}},
    };
    auto parent = Sprite::create();
    for (auto& c : cases) {
        auto q = Quad::create(40, 20);
        parent->addChild(q);
        q->setX(c.x), q->setY(c.y), q->setPivotX(c.px), q->setPivotY(c.py), q->setScaleX(c.sx),
            q->setScaleY(c.sy), q->setRotation(c.rot), q->setSkewX(c.kx), q->setSkewY(c.ky);
        expectRect(q->bounds(), c.expected.x, c.expected.y, c.expected.width, c.expected.height, c.what);
        EXPECT_NEAR(q->width(), c.expected.width, 1e-9) << c.what;
        EXPECT_NEAR(q->height(), c.expected.height, 1e-9) << c.what;
        q->removeFromParent();
    }
}

TEST(Bounds, InAnySpaceThroughNestedContainers) {
    auto root = Sprite::create();
    auto mid = Sprite::create();
    auto q = Quad::create(10, 10);
    root->addChild(mid);
    mid->addChild(q);
    mid->setX(100);
    mid->setScaleX(2);
    q->setX(5);
    expectRect(q->getBounds(root.get()), 110, 0, 20, 10, "in root");
    expectRect(q->getBounds(mid.get()), 5, 0, 10, 10, "in parent");
    expectRect(q->getBounds(q.get()), 0, 0, 10, 10, "own");
    // A sibling's space: the inverse road through the common ancestor.
    auto other = Sprite::create();
    root->addChild(other);
    other->setX(50);
    other->setScaleY(0.5);
    expectRect(q->getBounds(other.get()), 60, 0, 20, 20, "sibling");
    // Points both ways.
    Point g = q->localToGlobal(Point(1, 1));
    EXPECT_NEAR(g.x, 112, 1e-9);
    Point l = q->globalToLocal(g);
    EXPECT_NEAR(l.x, 1, 1e-9);
    EXPECT_NEAR(l.y, 1, 1e-9);
}

TEST(Bounds, ContainerBoundsUniteChildren) {
    auto s = Sprite::create();
    auto a = Quad::create(10, 10), b = Quad::create(10, 10);
    a->setX(-5);
    b->setX(20), b->setY(30);
    s->addChild(a);
    s->addChild(b);
    expectRect(s->bounds(), -5, 0, 35, 40, "two children");
    auto empty = Sprite::create();
    empty->setX(7), empty->setY(9);
    expectRect(empty->bounds(), 7, 9, 0, 0, "empty at its origin");
}

TEST(Bounds, WidthAndHeightAreWrittenByRescaling) {
    auto s = Sprite::create();
    auto q = Quad::create(40, 20);
    s->addChild(q);
    s->setPivotX(10);
    s->setScaleX(3);  // the width is measured at scale 1 on the axis, whatever the scale was
    s->setWidth(100);
    EXPECT_NEAR(s->scaleX(), 2.5, 1e-12);
    EXPECT_NEAR(s->width(), 100, 1e-9);

    // Under rotation the width is that of the turned bounds in the parent: the scale becomes the asked
    // width over the turned width at scale 1.
    s->setRotation(0.3);
    s->setScaleX(1);
    double w1 = s->width();
    s->setWidth(2 * w1);
    EXPECT_NEAR(s->scaleX(), 2, 1e-12);

    // A mirrored object is measured unmirrored on that axis and keeps no mirror after the write.
    auto m = Quad::create(40, 20);
    m->setScaleY(-1);
    m->setHeight(60);
    EXPECT_NEAR(m->scaleY(), 3, 1e-9);
    EXPECT_NEAR(m->height(), 60, 1e-9);

    // Empty bounds keep scale 1.
    auto empty = Sprite::create();
    empty->setScaleX(5);
    empty->setWidth(100);
    empty->setHeight(100);
    EXPECT_EQ(empty->scaleX(), 1);
    EXPECT_EQ(empty->scaleY(), 1);
}

TEST(Bounds, RotationIsKeptWithinHalfTurns) {
    auto q = Quad::create(1, 1);
    q->setRotation(3 * PI / 2);
    EXPECT_NEAR(q->rotation(), -PI / 2, 1e-12);
    q->setRotation(-5 * PI / 2);
    EXPECT_NEAR(q->rotation(), -PI / 2, 1e-12);
}

TEST(Bounds, ClipRectLimitsASpritesBounds) {
    auto s = Sprite::create();
    s->addChild(Quad::create(100, 100));
    s->setClipRect(Rectangle(10, 20, 30, 40));
    s->setX(1);
    expectRect(s->bounds(), 11, 20, 30, 40, "clipped");
}
