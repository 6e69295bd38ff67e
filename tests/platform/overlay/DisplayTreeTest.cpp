/*
 * Checks the display tree as plain data, with nothing drawn: parent links, stage events,
 * listeners, bubbling and bounds. Nodes are built through shared pointers, linked with addChild,
 * and then queried or sent events, so each expected value follows from the shape of the small tree
 * a test builds. Event order is observed by listeners that append to a local vector, which is
 * compared as a whole so that extra or swapped events fail too. Lifetime matters as well: one test
 * lets a stage die while parts of its tree live on.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/overlay/Shape.h"
#include "platform/overlay/Sprite.h"
#include "platform/overlay/Stage.h"

namespace vt::overlay {
namespace {

// Draws the rectangle at x, y inside the shape and leaves the shape's own position alone, so a
// test can move the object separately from its geometry.
std::shared_ptr<Shape> rect(double x, double y, double w, double h, uint32_t color = 0, double alpha = 1) {
    auto s = std::make_shared<Shape>();
    s->graphics.beginFill(color, alpha);
    s->graphics.drawRect(x, y, w, h);
    s->graphics.endFill();
    return s;
}

TEST(DisplayTree, ReparentingMovesTheChildAndRefusesCycles) {
    auto a = std::make_shared<Sprite>(), b = std::make_shared<Sprite>(), c = std::make_shared<Sprite>();
    ASSERT_TRUE(a->addChild(b));
    ASSERT_TRUE(b->addChild(c));
    EXPECT_FALSE(c->addChild(a));  // would make a cycle
    EXPECT_FALSE(b->addChild(b));
    EXPECT_TRUE(a->addChild(c));   // leaves b
    EXPECT_EQ(b->numChildren(), 0u);
    EXPECT_EQ(c->parent(), a.get());
    // b is still child 0 of a, so c was appended behind it.
    EXPECT_EQ(a->getChildIndex(c.get()), 1);
    EXPECT_TRUE(a->addChildAt(c, 0));  // move within the same parent
    EXPECT_EQ(a->getChildIndex(c.get()), 0);
    // Moving c to the front reorders [b, c] into [c, b]; the count of 2 shows that it was not
    // inserted a second time.
    EXPECT_EQ(a->numChildren(), 2u);
    EXPECT_TRUE(a->contains(c.get()));
    EXPECT_FALSE(b->contains(c.get()));
}

TEST(DisplayTree, StageEventsReachEveryObjectOnTheWayInAndOut) {
    auto stage = std::make_shared<Stage>();
    auto parent = std::make_shared<Sprite>(), child = std::make_shared<Sprite>();
    parent->addChild(child);
    std::vector<std::string> log;
    auto rec = [&](const std::string& who) {
        // The name is captured by value because the returned lambda outlives this call, while the
        // log is shared by reference among the four listeners.
        return [&log, who](Event& e) { log.push_back(who + ":" + e.type); };
    };
    parent->addEventListener(Event::ADDED_TO_STAGE, rec("parent"));
    child->addEventListener(Event::ADDED_TO_STAGE, rec("child"));
    parent->addEventListener(Event::REMOVED_FROM_STAGE, rec("parent"));
    child->addEventListener(Event::REMOVED_FROM_STAGE, rec("child"));

    // The child was attached before the parent had a stage, so this one call has to announce the
    // stage to the whole subtree, parent first.
    stage->addChild(parent);
    EXPECT_EQ(child->stage(), stage.get());
    auto other = std::make_shared<Sprite>();
    stage->addChild(other);
    other->addChild(parent);  // stays on the stage: leaves and comes back
    // Only the grandparent is removed here, yet parent and child must both hear that they left; it
    // has no listener of its own and so adds nothing to the log.
    stage->removeChild(other.get());
    EXPECT_EQ(child->stage(), nullptr);
    // The eight entries are four parent and child pairs: joining the stage, leaving it for the new
    // parent, coming back with it, and leaving for good.
    EXPECT_EQ((std::vector<std::string>{"parent:addedToStage", "child:addedToStage", "parent:removedFromStage",
                                        "child:removedFromStage", "parent:addedToStage", "child:addedToStage",
                                        "parent:removedFromStage", "child:removedFromStage"}),
              log);
}

TEST(DisplayTree, ObjectsOutlivingTheirStageForgetIt) {
    auto child = std::make_shared<Sprite>(), grandchild = std::make_shared<Sprite>();
    child->addChild(grandchild);
    {
        auto stage = std::make_shared<Stage>();
        auto mid = std::make_shared<Sprite>();
        stage->addChild(mid);
        mid->addChild(child);
        // Focus is put on an object that survives the block, so the stage goes away while its
        // focus concerns something still alive.
        stage->setFocus(grandchild.get());
    }
    // The stage and the middle sprite died with the block; the outer pointers keep these two
    // alive, and their stage pointer must read null instead of dangling.
    EXPECT_EQ(child->stage(), nullptr);
    EXPECT_EQ(grandchild->stage(), nullptr);
    auto other = std::make_shared<Stage>();
    other->addChild(child);  // nothing reaches the old stage
    EXPECT_EQ(grandchild->stage(), other.get());
}

TEST(DisplayTree, ListenersHaveIdentityAndMayRemoveThemselves) {
    struct Counter {
        int n = 0;
        void on(Event&) { ++n; }
    } counter;
    auto s = std::make_shared<Sprite>();
    s->addEventListener("x", Listener(&counter, &Counter::on));
    // Two separately built listeners for the same object and method compare equal, so this adds
    // nothing and the dispatch below counts 1, not 2. The same equality lets a third one remove
    // it.
    s->addEventListener("x", Listener(&counter, &Counter::on));  // the same listener again
    Event e("x");
    s->dispatchEvent(e);
    EXPECT_EQ(counter.n, 1);
    s->removeEventListener("x", Listener(&counter, &Counter::on));
    EXPECT_FALSE(s->hasEventListener("x"));

    int second = 0;
    Listener self;
    // The listener is captured by reference and declared beforehand, because it needs its own
    // identity to remove itself; by the time it runs, the assignment has finished.
    self = Listener([&](Event&) { s->removeEventListener("y", self); });
    s->addEventListener("y", self);
    s->addEventListener("y", [&](Event&) { ++second; });
    Event y1("y"), y2("y");
    s->dispatchEvent(y1);
    s->dispatchEvent(y2);
    // One call for each event: removing the first listener in the middle of the first dispatch
    // must not make the loop skip the one behind it.
    EXPECT_EQ(second, 2);
}

TEST(DisplayTree, BubblingStopsWhereAListenerSaysSo) {
    auto top = std::make_shared<Sprite>(), mid = std::make_shared<Sprite>(), leaf = std::make_shared<Sprite>();
    top->addChild(mid);
    mid->addChild(leaf);
    std::vector<std::string> seen;
    top->addEventListener("m", [&](Event& e) { seen.push_back("top"); (void)e; });
    mid->addEventListener("m", [&](Event& e) {
        seen.push_back("mid");
        EXPECT_EQ(e.target, leaf.get());
        EXPECT_EQ(e.currentTarget, mid.get());
        e.stopPropagation();
    });
    mid->addEventListener("m", [&](Event&) { seen.push_back("mid2"); });  // same object still hears it
    Event bubbling("m", true);
    leaf->dispatchEvent(bubbling);
    EXPECT_EQ((std::vector<std::string>{"mid", "mid2"}), seen);
    seen.clear();
    // Without bubbling the event stays on the leaf, which has no listener, so nothing is recorded.
    Event flat("m", false);
    leaf->dispatchEvent(flat);
    EXPECT_TRUE(seen.empty());
}

TEST(DisplayTree, BoundsFollowChildrenTransformsAndMasks) {
    auto layer = std::make_shared<Sprite>();
    layer->setScale(1.5);
    auto view = std::make_shared<Sprite>();
    view->setPosition(10, 20);
    layer->addChild(view);
    EXPECT_EQ(view->width(), 0);
    auto body = rect(0, 0, 100, 400);
    body->setY(-50);
    view->addChild(body);
    EXPECT_EQ(view->getBounds(view.get()), (Rect{0, -50, 100, 400}));
    // A null target asks for bounds with all parents applied: x is 10 * 1.5 = 15, y is (20 - 50) *
    // 1.5 = -45, and the size 100 x 400 grows to 150 x 600.
    EXPECT_EQ(view->getBounds(nullptr), (Rect{15, -45, 150, 600}));
    // The view's offset is added before the layer's scale: (2 + 10) * 1.5 = 18 and (2 + 20) * 1.5
    // = 33.
    EXPECT_EQ(view->localToGlobal({2, 2}), (Point{18, 33}));
    EXPECT_EQ(view->globalToLocal({18, 33}), (Point{2, 2}));

    auto mask = rect(0, 0, 100, 200);
    view->addChild(mask);
    body->setMask(mask);
    // The body spans y from -50 to 350 and the mask 0 to 200, so only the shared part, 0 to 200,
    // counts.
    EXPECT_EQ(view->getBounds(view.get()), (Rect{0, 0, 100, 200}));

    // A 1 x 1 placeholder sized by setting width and height reaches exactly that far.
    auto holder = std::make_shared<Sprite>();
    // The fill is fully transparent, yet it still has to count towards bounds.
    auto ph = rect(0, 0, 1, 1, 0, 0);
    holder->addChild(ph);
    ph->setWidth(300);
    ph->setHeight(80);
    EXPECT_EQ(holder->width(), 300);
    EXPECT_EQ(holder->height(), 80);
}

}  // namespace
}  // namespace vt::overlay
