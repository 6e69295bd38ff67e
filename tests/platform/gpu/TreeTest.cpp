// Display tree: child order, moves between parents, stage events on every descendant, dispose.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gpu/GpuError.h"
#include "platform/gpu/Quad.h"
#include "platform/gpu/Sprite.h"
#include "platform/gpu/Stage.h"

using namespace vt::gpu;

namespace {

// Tests use one-letter names so that a whole child list can be compared as a short string.
SpritePtr named(const std::string& n) {
    auto s = Sprite::create();
    s->setName(n);
    return s;
}

// Joins the child names from index 0 upwards with no separator, so with one-letter names a
// character's position in the result is the child's index.
std::string names(const DisplayObjectContainer& c) {
    std::string out;
    for (auto& ch : c.children()) out += ch->name();
    return out;
}

// Records "type:name" for stage events raised on the objects it watches.
struct Recorder {
    std::vector<std::string> log;
    // The name is copied when watch is called, so it has to be set beforehand. The listeners keep
    // a pointer to this recorder, which must therefore stay in place as long as the watched
    // objects can raise stage events.
    void watch(const DisplayObjectPtr& o) {
        std::string n = o->name();
        o->addEventListener(Event::ADDED_TO_STAGE, [this, n](Event&) { log.push_back("+" + n); });
        o->addEventListener(Event::REMOVED_FROM_STAGE, [this, n](Event&) { log.push_back("-" + n); });
    }
};

}  // namespace

TEST(Tree, OrderOfAddAddAtRemoveAndMoves) {
    auto p = named("p");
    auto a = named("a"), b = named("b"), c = named("c"), d = named("d");
    p->addChild(a);
    p->addChild(b);
    p->addChildAt(c, 0);
    EXPECT_EQ(names(*p), "cab");
    // An index equal to the child count is valid and appends: with three children, 3 is the last
    // slot.
    p->addChildAt(d, 3);
    EXPECT_EQ(names(*p), "cabd");
    // Adding an existing child again moves it to the top; addChildAt moves it to the index.
    p->addChild(c);
    EXPECT_EQ(names(*p), "abdc");
    // d leaves index 2 of "abdc" before it goes in at 0, so the others shift up and no duplicate
    // remains.
    p->addChildAt(d, 0);
    EXPECT_EQ(names(*p), "dabc");
    EXPECT_EQ(p->getChildIndex(b.get()), 2);
    EXPECT_EQ(p->getChildByName("c"), c);

    EXPECT_EQ(p->removeChildAt(1), a);
    EXPECT_EQ(a->parent(), nullptr);
    EXPECT_EQ(names(*p), "dbc");
    // Removing an object that is not a child gives null, whereas a bad index raises an error.
    EXPECT_EQ(p->removeChild(a), nullptr);  // not a child any more
    b->removeFromParent();
    EXPECT_EQ(names(*p), "dc");

    // A child added elsewhere leaves its old parent.
    auto q = named("q");
    q->addChild(c);
    EXPECT_EQ(names(*p), "d");
    EXPECT_EQ(c->parent(), q.get());
}

TEST(Tree, RemoveChildrenRanges) {
    // The end index is inclusive: {1, 2} takes out b and c and leaves "ad". An end of -1 means up
    // to the last child, and an end past the list is cut short, so {3, 10} removes only d.
    struct Case {
        int begin, end;
        const char* left;
    } cases[] = {{0, -1, ""}, {1, 2, "ad"}, {2, -1, "ab"}, {0, 0, "bcd"}, {3, 10, "abc"}};
    for (auto& cs : cases) {
        auto p = named("p");
        for (const char* n : {"a", "b", "c", "d"}) p->addChild(named(n));
        p->removeChildren(cs.begin, cs.end);
        EXPECT_EQ(names(*p), cs.left) << cs.begin << ".." << cs.end;
    }
}

TEST(Tree, BadArgumentsRaise) {
    auto p = named("p"), c = named("c");
    p->addChild(c);
    // With one child, the insert positions are 0 and 1, so 5 and -1 are both out of range.
    EXPECT_THROW(p->addChildAt(named("x"), 5), GpuError);
    EXPECT_THROW(p->addChildAt(named("x"), -1), GpuError);
    // Index 1 would be accepted for an insert, but removal needs an existing child, and here only
    // index 0 has one.
    EXPECT_THROW(p->removeChildAt(1), GpuError);
    EXPECT_THROW(p->getChildAt(3), GpuError);
    EXPECT_THROW(p->addChild(p), GpuError);
    EXPECT_THROW(c->addChild(p), GpuError);  // an ancestor into its own descendant
    EXPECT_THROW(p->addChild(nullptr), GpuError);
    // None of the rejected calls may leave a partial change behind.
    EXPECT_EQ(names(*p), "c");
}

TEST(Tree, ContainsSelfAndDescendantsOnly) {
    auto a = named("a"), b = named("b"), c = named("c"), other = named("o");
    a->addChild(b);
    b->addChild(c);
    EXPECT_TRUE(a->contains(a.get()));
    EXPECT_TRUE(a->contains(c.get()));
    EXPECT_FALSE(b->contains(a.get()));
    EXPECT_FALSE(a->contains(other.get()));
    EXPECT_FALSE(a->contains(nullptr));
}

TEST(Tree, StageEventsReachEveryDescendantParentsFirst) {
    auto stage = Stage::create(100, 100);
    auto a = named("a"), b = named("b"), c = named("c");
    a->addChild(b);
    b->addChild(c);
    Recorder r;
    for (auto& o : {a, b, c}) r.watch(o);

    stage->addChild(a);
    EXPECT_EQ(r.log, (std::vector<std::string>{"+a", "+b", "+c"}));
    EXPECT_EQ(c->stage(), stage.get());

    // Moving within the stage: off and on again.
    r.log.clear();
    auto holder = named("h");
    stage->addChild(holder);
    // b moves from a to holder while both are on stage. Its whole subtree hears the removal before
    // any of it hears the addition, so c is logged as well.
    holder->addChild(b);
    EXPECT_EQ(r.log, (std::vector<std::string>{"-b", "-c", "+b", "+c"}));

    r.log.clear();
    // The holder is not watched, so only b and c, which now sit under it, appear in the log.
    holder->removeFromParent();
    EXPECT_EQ(r.log, (std::vector<std::string>{"-b", "-c"}));
    EXPECT_EQ(c->stage(), nullptr);

    // Changes off the stage raise no stage events.
    r.log.clear();
    holder->removeChild(b);
    a->addChild(named("x"));
    // a is still on stage here, which accounts for the single "-a". b and c moved away earlier and
    // get nothing.
    a->removeFromParent();
    auto loose = named("l");
    loose->addChild(b);
    EXPECT_EQ(r.log, (std::vector<std::string>{"-a"}));
}

TEST(Tree, AddedAndRemovedBubble) {
    auto p = named("p"), c = named("c");
    std::vector<std::string> heard;
    p->addEventListener(Event::ADDED, [&](Event& e) {
        // The listener sits on p, but the target is the object that was added or removed, which is
        // how a grandchild's name gets into the list.
        heard.push_back("added:" + static_cast<DisplayObject*>(e.target())->name());
    });
    p->addEventListener(Event::REMOVED, [&](Event& e) {
        heard.push_back("removed:" + static_cast<DisplayObject*>(e.target())->name());
    });
    auto mid = named("m");
    p->addChild(mid);
    mid->addChild(c);
    // p hears this only if the event still travels from c through mid, although c is being
    // detached.
    c->removeFromParent();
    EXPECT_EQ(heard, (std::vector<std::string>{"added:m", "added:c", "removed:c"}));
}

TEST(Tree, ListenerThatRemovesTheChildDuringItsStageEventIsSafe) {
    auto stage = Stage::create(100, 100);
    auto a = named("a"), b = named("b");
    a->addChild(b);
    // The listener runs inside stage->addChild(a) and takes out the very subtree being announced.
    // The removal must win once addChild returns.
    b->addEventListener(Event::ADDED_TO_STAGE, [&](Event&) { a->removeFromParent(); });
    stage->addChild(a);
    EXPECT_EQ(stage->numChildren(), 0);
    EXPECT_EQ(a->stage(), nullptr);
}

TEST(Tree, DisposeIsRecursiveAndDropsListeners) {
    auto a = named("a"), b = named("b");
    auto q = Quad::create(1, 1);
    a->addChild(b);
    b->addChild(q);
    int calls = 0;
    q->addEventListener("ping", [&](Event&) { ++calls; });
    a->dispose();
    EXPECT_TRUE(b->isDisposed());
    EXPECT_TRUE(q->isDisposed());
    // Dispatching on a disposed object is allowed; it simply finds no listener.
    q->dispatchEventWith("ping");
    EXPECT_EQ(calls, 0);
}

TEST(Tree, ChildOutlivesItsParent) {
    auto c = named("c");
    {
        // This scope holds the only outside reference to p. The child must not keep its parent
        // alive, and its parent pointer must read null afterwards instead of dangling.
        auto p = named("p");
        p->addChild(c);
    }
    EXPECT_EQ(c->parent(), nullptr);
}

namespace {
struct Counter {
    int n = 0;
    void onPing() { ++n; }
};
}  // namespace

// Each Listener here is a separate temporary, so they can match only by object and method. That
// match makes the second add a no-op and lets a freshly built Listener remove the first.
TEST(Tree, RemoveEventListenerFindsTheSameMethod) {
    auto o = named("o");
    Counter k;
    o->addEventListener("ping", Listener(&k, &Counter::onPing));
    o->addEventListener("ping", Listener(&k, &Counter::onPing));  // once only
    o->dispatchEventWith("ping");
    EXPECT_EQ(k.n, 1);
    o->removeEventListener("ping", Listener(&k, &Counter::onPing));
    o->dispatchEventWith("ping");
    EXPECT_EQ(k.n, 1);
    EXPECT_FALSE(o->hasEventListener("ping"));
}

TEST(Tree, BubblingStopsWhereAsked) {
    auto a = named("a"), b = named("b"), c = named("c");
    a->addChild(b);
    b->addChild(c);
    std::string road;
    for (auto& o : {a, b, c}) {
        std::string n = o->name();
        o->addEventListener("hit", [&road, n](Event& e) {
            road += n;
            // The name is appended before propagation stops, so b is recorded and a, the next one
            // up, is not.
            if (n == "b") e.stopPropagation();
        });
    }
    // The second argument makes the event bubble; without it only c would hear it.
    Event e("hit", true);
    c->dispatchEvent(e);
    EXPECT_EQ(road, "cb");
}

TEST(Tree, EnterFrameReachesOnlyObjectsOnStage) {
    auto stage = Stage::create(10, 10);
    auto on = named("on"), off = named("off");
    stage->addChild(on);
    double seen = 0;
    int offCalls = 0;
    // Two steps of 0.25 add up to 0.5, so the event has to carry the time of its own step, not a
    // running total.
    on->addEventListener(Event::ENTER_FRAME, [&](Event& e) { seen += e.as<EnterFrameEvent>()->passedTime(); });
    off->addEventListener(Event::ENTER_FRAME, [&](Event&) { ++offCalls; });
    int frames = 0;
    stage->addFrameListener([&] { ++frames; });
    stage->advanceTime(0.25);
    stage->advanceTime(0.25);
    EXPECT_DOUBLE_EQ(seen, 0.5);
    EXPECT_EQ(offCalls, 0);
    EXPECT_EQ(frames, 2);
    // 30 is the rate a stage has when none was set.
    EXPECT_EQ(stage->frameRate(), 30);
    stage->setFrameRate(10);
    EXPECT_EQ(stage->frameRate(), 10);
}
