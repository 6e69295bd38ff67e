// Hit tests (touchable, visible, hit areas, clips) and touch phases delivered to the touched object.
#include <gtest/gtest.h>

#include <numbers>

#include "platform/gpu/Quad.h"
#include "platform/gpu/Sprite.h"
#include "platform/gpu/Stage.h"
#include "platform/gpu/TouchProcessor.h"

using namespace vt::gpu;

namespace {
// Passing true asks for a touch hit test, so touchable and visible flags both count. The result is
// a bare pointer, compared by identity with objects the test still holds.
DisplayObject* hitAt(Stage& s, double x, double y) { return s.hitTest(Point(x, y), true); }
}  // namespace

TEST(HitTest, TopmostTouchableVisibleObjectWins) {
    // The quads overlap: `under` covers 0 to 100 on both axes and `over` 25 to 75, so (30, 30)
    // lies in both and (10, 10) only in `under`. The child added later is on top.
    auto stage = Stage::create(200, 200);
    auto under = Quad::create(100, 100), over = Quad::create(50, 50);
    over->setX(25), over->setY(25);
    stage->addChild(under);
    stage->addChild(over);
    EXPECT_EQ(hitAt(*stage, 30, 30), over.get());
    EXPECT_EQ(hitAt(*stage, 10, 10), under.get());
    EXPECT_EQ(hitAt(*stage, 150, 150), stage.get());  // empty stage area: the stage itself
    EXPECT_EQ(hitAt(*stage, 250, 10), nullptr);       // outside the stage

    over->setTouchable(false);
    EXPECT_EQ(hitAt(*stage, 30, 30), under.get());
    // Each flag is set back before the next is changed, so every check depends on one flag alone.
    over->setTouchable(true);
    over->setVisible(false);
    EXPECT_EQ(hitAt(*stage, 30, 30), under.get());
    // Not for touch, invisible objects still answer.
    EXPECT_EQ(stage->hitTest(Point(30, 30), false), over.get());
    over->setVisible(true);
    // alpha 0 stays touchable (invisible touch areas rely on it).
    over->setAlpha(0);
    EXPECT_EQ(hitAt(*stage, 30, 30), over.get());

    // An untouchable container hides all its children from touch.
    auto box = Sprite::create();
    auto inner = Quad::create(10, 10);
    box->addChild(inner);
    box->setX(150), box->setY(150);
    stage->addChild(box);
    EXPECT_EQ(hitAt(*stage, 155, 155), inner.get());
    // `inner` is still touchable itself. The stage answering shows that the flag of the container
    // is enough to shut out the child.
    box->setTouchable(false);
    EXPECT_EQ(hitAt(*stage, 155, 155), stage.get());
}

TEST(HitTest, HitAreaPolygonReplacesTheBounds) {
    // An L-shaped building on a 100 x 100 image: the top-right square is not part of it.
    auto stage = Stage::create(300, 300);
    auto building = Quad::create(100, 100);
    building->setX(100), building->setY(100);
    // The corners are in the quad's own coordinates. With the quad at (100, 100), stage point
    // (175, 125) becomes (75, 25), which falls in the missing top-right square though it is inside
    // the bounds.
    building->setHitArea({{0, 0}, {50, 0}, {50, 50}, {100, 50}, {100, 100}, {0, 100}});
    stage->addChild(building);
    struct Case {
        double x, y;
        bool hit;
    } cases[] = {{110, 110, true}, {175, 125, false}, {175, 175, true}, {140, 160, true}, {205, 150, false}};
    // A miss returns the stage, not null, so each row only asks whether the building itself was
    // hit.
    for (auto& c : cases) EXPECT_EQ(hitAt(*stage, c.x, c.y) == building.get(), c.hit) << c.x << "," << c.y;

    // On a container the area stands for all of it.
    auto group = Sprite::create();
    group->addChild(Quad::create(300, 300));
    // The triangle holds (2, 2) but not (50, 50). The 300 x 300 child covers both points, yet the
    // first hit reports the group rather than the child, and the second passes through to the
    // stage.
    group->setHitArea({{0, 0}, {10, 0}, {0, 10}});
    auto s2 = Stage::create(300, 300);
    s2->addChild(group);
    EXPECT_EQ(hitAt(*s2, 2, 2), group.get());
    EXPECT_EQ(hitAt(*s2, 50, 50), s2.get());
}

TEST(HitTest, ClipRectCutsHits) {
    auto stage = Stage::create(200, 200);
    auto view = Sprite::create();
    view->addChild(Quad::create(200, 200));
    view->setClipRect(Rectangle(0, 0, 50, 50));
    stage->addChild(view);
    // The quad has no variable to compare with, so the check is that something other than the bare
    // stage answers inside the clip.
    EXPECT_NE(hitAt(*stage, 10, 10), stage.get());
    EXPECT_EQ(hitAt(*stage, 100, 100), stage.get());
}

TEST(HitTest, RotatedAndScaledChildren) {
    auto stage = Stage::create(200, 200);
    auto q = Quad::create(20, 10);
    q->setX(100), q->setY(100);
    q->setRotation(std::numbers::pi / 2);  // now covers x 90..100, y 100..120
    stage->addChild(q);
    // Turned back into the quad's space, (95, 115) is (15, 5), inside 20 x 10. The next point,
    // (105, 105), becomes (5, -5) and misses.
    EXPECT_EQ(hitAt(*stage, 95, 115), q.get());
    EXPECT_EQ(hitAt(*stage, 105, 105), stage.get());
    q->setScaleX(0);  // scaled to nothing: never hit
    // Before the scaling this point was local (1, 5), a hit, so the miss comes from the zero scale
    // alone.
    EXPECT_EQ(hitAt(*stage, 95, 101), stage.get());
}

namespace {
// The lists grow together, one entry per delivered event, so the same index in each describes the
// same delivery.
struct TouchLog {
    std::vector<TouchPhase> phases;
    std::vector<Point> local;
    std::vector<int> counts;
};
}  // namespace

TEST(Touch, PhasesGoToTheObjectFirstTouchedAndBubble) {
    auto stage = Stage::create(200, 200);
    auto button = Sprite::create();
    auto skin = Quad::create(50, 50);
    button->addChild(skin);
    button->setX(10), button->setY(20);
    stage->addChild(button);

    TouchLog log;
    button->addEventListener(TouchEvent::TOUCH, [&](Event& e) {
        auto* te = e.as<TouchEvent>();
        ASSERT_NE(te, nullptr);
        EXPECT_EQ(te->target(), skin.get());  // the hit object; the button hears it by bubbling
        // The touch's target is `skin`, yet asking for the button finds it: the filter also
        // accepts touches on descendants of the object given.
        const Touch* t = te->getTouch(button.get());
        ASSERT_NE(t, nullptr);
        log.phases.push_back(t->phase);
        log.local.push_back(t->getLocation(button.get()));
        log.counts.push_back(int(te->touches().size()));
    });
    TouchProcessor tp(*stage);
    // The button stands at (10, 20), so this point is (5, 5) in its space, and the end at (160,
    // 170) is (150, 150).
    tp.touch(0, TouchPhase::BEGAN, 15, 25);
    tp.touch(0, TouchPhase::MOVED, 150, 150);  // outside the button: still its touch
    tp.touch(0, TouchPhase::ENDED, 160, 170);
    EXPECT_EQ(log.phases, (std::vector<TouchPhase>{TouchPhase::BEGAN, TouchPhase::MOVED, TouchPhase::ENDED}));
    ASSERT_EQ(log.local.size(), 3u);
    EXPECT_EQ(log.local[0], Point(5, 5));
    EXPECT_EQ(log.local[2], Point(150, 150));
    EXPECT_EQ(tp.activeTouches(), 0u);
}

TEST(Touch, GetTouchFiltersByTargetAndPhase) {
    auto stage = Stage::create(200, 200);
    auto a = Quad::create(50, 50), b = Quad::create(50, 50);
    b->setX(100);
    stage->addChild(a);
    stage->addChild(b);
    int aBegan = 0, aAny = 0, bStationary = 0;
    // Listening on the stage hears the touches of both quads through bubbling, so one listener can
    // count for each target.
    stage->addEventListener(TouchEvent::TOUCH, [&](Event& e) {
        auto* te = e.as<TouchEvent>();
        if (te->getTouch(a.get(), TouchPhase::BEGAN)) ++aBegan;
        if (te->getTouch(a.get())) ++aAny;
        if (te->getTouch(b.get(), TouchPhase::STATIONARY)) ++bStationary;
    });
    TouchProcessor tp(*stage);
    tp.touch(1, TouchPhase::BEGAN, 110, 10);  // on b
    tp.touch(2, TouchPhase::BEGAN, 10, 10);   // on a, b's touch rides along stationary
    tp.touch(2, TouchPhase::MOVED, 12, 10);
    EXPECT_EQ(aBegan, 1);
    // Touch 2 began and moved, giving two events with a touch on `a`; the first event of all held
    // only the touch on `b`.
    EXPECT_EQ(aAny, 2);
    EXPECT_EQ(bStationary, 2);
}

TEST(Touch, StrayPhasesAreIgnored) {
    auto stage = Stage::create(100, 100);
    int events = 0;
    stage->addEventListener(TouchEvent::TOUCH, [&](Event&) { ++events; });
    TouchProcessor tp(*stage);
    // No touch with this id has begun, so the move and the end are dropped without an event.
    tp.touch(0, TouchPhase::MOVED, 1, 1);
    tp.touch(0, TouchPhase::ENDED, 1, 1);
    EXPECT_EQ(events, 0);
    tp.touch(0, TouchPhase::BEGAN, 1, 1);
    // Id 0 is still down, so a second BEGAN for it raises nothing and the count stays at 1.
    tp.touch(0, TouchPhase::BEGAN, 2, 2);
    EXPECT_EQ(events, 1);
    // Cancelling raises one more event for the touch still held and leaves none active.
    tp.cancelAll();
    EXPECT_EQ(events, 2);
    EXPECT_EQ(tp.activeTouches(), 0u);
}

TEST(Touch, TargetRemovedDuringTheTouchStillGetsItsEnd) {
    auto stage = Stage::create(100, 100);
    auto q = Quad::create(50, 50);
    stage->addChild(q);
    std::vector<TouchPhase> seen;
    q->addEventListener(TouchEvent::TOUCH, [&](Event& e) {
        auto* t = e.as<TouchEvent>()->getTouch(q.get());
        seen.push_back(t->phase);
        // Removal happens inside the delivery of BEGAN. The later ENDED must go to the target
        // remembered from the start, since a fresh hit test would no longer find the quad.
        if (t->phase == TouchPhase::BEGAN) q->removeFromParent();
    });
    TouchProcessor tp(*stage);
    tp.touch(0, TouchPhase::BEGAN, 5, 5);
    tp.touch(0, TouchPhase::ENDED, 5, 5);
    EXPECT_EQ(seen, (std::vector<TouchPhase>{TouchPhase::BEGAN, TouchPhase::ENDED}));
}

TEST(Touch, ATouchRaisedFromAListenerLeavesTheEventUnderWayWhole) {
    auto stage = Stage::create(200, 200);
    auto q = Quad::create(50, 50);
    stage->addChild(q);
    TouchProcessor tp(*stage);
    std::vector<std::vector<int>> heard;  // the ids each event holds, once its listener has run
    bool nested = false;
    q->addEventListener(TouchEvent::TOUCH, [&](Event& e) {
        auto* te = e.as<TouchEvent>();
        if (!nested && te->touches().front().phase == TouchPhase::MOVED) {
            // Set before the nested call, because that call enters this same listener again before
            // it returns.
            nested = true;
            tp.touch(1, TouchPhase::BEGAN, 20, 20);  // a second finger, delivered inside this delivery
        }
        // The ids are read after the nested call, so a touch list shared between events would show
        // up here as an extra id 1.
        std::vector<int> ids;
        for (const auto& t : te->touches()) ids.push_back(t.id);
        heard.push_back(ids);
    });
    tp.touch(0, TouchPhase::BEGAN, 5, 5);
    tp.touch(0, TouchPhase::MOVED, 6, 6);
    tp.touch(0, TouchPhase::MOVED, 7, 7);
    // The nested event finishes first, so its {0, 1} is recorded ahead of the outer move's {0}.
    // The last move carries both because finger 1 is still down.
    EXPECT_EQ(heard, (std::vector<std::vector<int>>{{0}, {0, 1}, {0}, {0, 1}}));
}

TEST(Touch, AnEventHoldsItsTargetOnlyWhileItIsDelivered) {
    auto stage = Stage::create(100, 100);
    auto q = Quad::create(50, 50);
    stage->addChild(q);
    TouchProcessor tp(*stage);
    tp.touch(0, TouchPhase::BEGAN, 5, 5);
    tp.touch(0, TouchPhase::ENDED, 5, 5);
    std::weak_ptr<DisplayObject> gone = q;
    q->removeFromParent();
    q.reset();
    // The stage and the test have both let go, so the weak pointer expires only if the processor,
    // still alive here, kept no owning reference after ENDED.
    EXPECT_TRUE(gone.expired());
}

TEST(Touch, EveryAncestorOfADeepTreeHearsTheBubblingTouch) {
    auto stage = Stage::create(100, 100);
    std::vector<std::shared_ptr<Sprite>> chain;
    int heard = 0;
    // A bare pointer is enough to walk down, since `chain` and the parent sprites own what it
    // points to.
    DisplayObjectContainer* parent = stage.get();
    for (int i = 0; i < 70; ++i) {  // deeper than any screen, so the road outgrows its in-place part
        auto s = Sprite::create();
        s->addEventListener(TouchEvent::TOUCH, [&](Event&) { ++heard; });
        parent->addChild(s);
        parent = s.get();
        chain.push_back(s);
    }
    parent->addChild(Quad::create(10, 10));
    TouchProcessor tp(*stage);
    tp.touch(0, TouchPhase::BEGAN, 5, 5);
    EXPECT_EQ(heard, 70);
}
