/*
 * Keeps an ordered list of shared pointers to children in step with each child's raw parent
 * pointer, and passes bounds, hit tests, disposal and drawing on to them. Adding and removing
 * raise events in the middle of the work, and their listeners may change the same tree, so these
 * methods hold references and look again at the state after a dispatch. Reordering raises no
 * events and leaves the parent links alone.
 */
#include "platform/gpu/DisplayObjectContainer.h"

#include <algorithm>
#include <limits>

#include "platform/gpu/GpuError.h"
#include "platform/gpu/Renderer.h"
#include "platform/gpu/Stage.h"

namespace vt::gpu {

DisplayObjectContainer::~DisplayObjectContainer() {
    // Children held elsewhere outlive us: they must not point back.
    for (auto& c : children_) c->parent_ = nullptr;
}

void DisplayObjectContainer::collect(DisplayObject* o, std::vector<DisplayObjectPtr>& out) {
    out.push_back(o->shared());
    if (auto* c = o->asContainer())
        for (auto& ch : c->children_) collect(ch.get(), out);
}

void DisplayObjectContainer::broadcastEvent(Event& event) {
    std::vector<DisplayObjectPtr> all;
    // The list is complete before the first dispatch and holds strong references, so listeners can
    // add, remove or release objects during the loop. An object removed by an earlier listener
    // still gets the event.
    collect(this, all);
    for (auto& o : all) o->dispatchEvent(event);
}

void DisplayObjectContainer::broadcastEventWith(const std::string& type) {
    Event e(type);
    broadcastEvent(e);
}

static void broadcastTo(DisplayObject* o, const char* type) {
    if (auto* c = o->asContainer()) {
        c->broadcastEventWith(type);
        return;
    }
    Event e(type);
    o->dispatchEvent(e);
}

DisplayObjectPtr DisplayObjectContainer::addChild(const DisplayObjectPtr& child) {
    // A child already here moves to the end, and the last index does not count it twice: among
    // three children it goes to 2, while a new one goes to 3.
    return addChildAt(child, numChildren() - (child && child->parent_ == this ? 1 : 0));
}

DisplayObjectPtr DisplayObjectContainer::addChildAt(const DisplayObjectPtr& child, int index) {
    if (!child) throw GpuError("addChildAt: null child");
    // A cycle would make every walk up the parents endless, and the containers would keep each
    // other alive.
    if (auto* c = child->asContainer(); c && c->contains(this))
        throw GpuError("addChildAt: a container cannot be added to itself or to one of its descendants");
    if (child->parent_ == this) {
        setChildIndex(child, index);
        return child;
    }
    if (index < 0 || index > numChildren()) throw GpuError("addChildAt: index out of range");
    // The old parent drops its reference on removal; this one keeps the object alive until it is
    // in the new list.
    DisplayObjectPtr keep = child;
    child->DisplayObject::removeFromParent();
    index = std::min(index, numChildren());  // listeners of the removal may have changed this container
    children_.insert(children_.begin() + index, child);
    child->parent_ = this;
    Event added(Event::ADDED, true);
    child->dispatchEvent(added);
    // A listener of ADDED may have taken the child away again, so the parent is checked once more
    // before the stage event goes out.
    if (stage() && child->parent_ == this) broadcastTo(child.get(), Event::ADDED_TO_STAGE);
    return child;
}

DisplayObjectPtr DisplayObjectContainer::removeChild(DisplayObject* child, bool dispose) {
    int i = getChildIndex(child);
    if (i < 0) return nullptr;
    return removeChildAt(i, dispose);
}

DisplayObjectPtr DisplayObjectContainer::removeChildAt(int index, bool dispose) {
    if (index < 0 || index >= numChildren()) throw GpuError("removeChildAt: index out of range");
    // This copy keeps the child alive through the listeners, the erase and the return.
    DisplayObjectPtr child = children_[size_t(index)];
    Event removed(Event::REMOVED, true);
    // Both events go out before the child is detached, so listeners still find its parent and
    // stage.
    child->dispatchEvent(removed);
    if (stage()) broadcastTo(child.get(), Event::REMOVED_FROM_STAGE);
    // Listeners may have moved things: remove the child wherever it now stands, if still ours.
    auto it = std::find(children_.begin(), children_.end(), child);
    // If a listener has already moved the child elsewhere, its parent pointer belongs to the new
    // container and must stay.
    if (it != children_.end()) {
        children_.erase(it);
        child->parent_ = nullptr;
    }
    if (dispose) child->dispose();
    return child;
}

void DisplayObjectContainer::removeChildren(int beginIndex, int endIndex, bool dispose) {
    if (endIndex < 0 || endIndex >= numChildren()) endIndex = numChildren() - 1;
    // Later children slide down after each removal, so the same index is removed repeatedly: 1 to
    // 3 of five children takes index 1 three times and leaves the first and the last. The second
    // condition ends the loop if listeners have shortened the list.
    for (int i = beginIndex; i <= endIndex && beginIndex < numChildren(); ++i) removeChildAt(beginIndex, dispose);
}

DisplayObjectPtr DisplayObjectContainer::getChildAt(int index) const {
    if (index < 0 || index >= numChildren()) throw GpuError("getChildAt: index out of range");
    return children_[size_t(index)];
}

DisplayObjectPtr DisplayObjectContainer::getChildByName(const std::string& name) const {
    for (auto& c : children_)
        if (c->name() == name) return c;
    return nullptr;
}

int DisplayObjectContainer::getChildIndex(const DisplayObject* child) const {
    for (size_t i = 0; i < children_.size(); ++i)
        if (children_[i].get() == child) return int(i);
    return -1;
}

void DisplayObjectContainer::setChildIndex(const DisplayObjectPtr& child, int index) {
    int old = getChildIndex(child.get());
    if (old < 0) throw GpuError("setChildIndex: not a child");
    if (index < 0 || index >= numChildren()) throw GpuError("setChildIndex: index out of range");
    // The index counts in the finished list: moving A to 2 in A B C D first gives B C D, then B C
    // A D.
    children_.erase(children_.begin() + old);
    children_.insert(children_.begin() + index, child);
}

void DisplayObjectContainer::swapChildren(const DisplayObjectPtr& a, const DisplayObjectPtr& b) {
    int i = getChildIndex(a.get()), j = getChildIndex(b.get());
    if (i < 0 || j < 0) throw GpuError("swapChildren: not a child");
    swapChildrenAt(i, j);
}

void DisplayObjectContainer::swapChildrenAt(int a, int b) {
    if (a < 0 || b < 0 || a >= numChildren() || b >= numChildren()) throw GpuError("swapChildrenAt: index out of range");
    std::swap(children_[size_t(a)], children_[size_t(b)]);
}

void DisplayObjectContainer::sortChildren(const std::function<bool(const DisplayObject&, const DisplayObject&)>& less) {
    std::stable_sort(children_.begin(), children_.end(),
                     [&](const DisplayObjectPtr& x, const DisplayObjectPtr& y) { return less(*x, *y); });
}

bool DisplayObjectContainer::contains(const DisplayObject* o) const {
    // Climbing from the object costs its depth, not the size of this subtree; null gives false.
    for (; o; o = o->parent()) {
        if (o == this) return true;
    }
    return false;
}

Rectangle DisplayObjectContainer::getBounds(const DisplayObject* targetSpace) const {
    if (children_.empty()) {
        // An empty container still has a place: a box of zero size at its origin, which counts as
        // a point in its parent's union.
        Point p = getTransformationMatrix(targetSpace).transformPoint(0, 0);
        return Rectangle(p.x, p.y, 0, 0);
    }
    if (children_.size() == 1) return children_[0]->getBounds(targetSpace);
    // Inverted extremes let the first child set all four sides. Children spanning x 0 to 10 and 30
    // to 50 give x 0 and width 50.
    double minX = std::numeric_limits<double>::max(), minY = minX;
    double maxX = -minX, maxY = -minX;
    for (auto& c : children_) {
        Rectangle r = c->getBounds(targetSpace);
        minX = std::min(minX, r.x);
        minY = std::min(minY, r.y);
        maxX = std::max(maxX, r.right());
        maxY = std::max(maxY, r.bottom());
    }
    return Rectangle(minX, minY, maxX - minX, maxY - minY);
}

DisplayObject* DisplayObjectContainer::hitTest(const Point& local, bool forTouch) {
    if (forTouch && (!DisplayObject::visible() || !DisplayObject::touchable())) return nullptr;
    // With a hit area the container itself is the answer, and its children are not asked.
    if (!hitArea().empty()) return pointInPolygon(local, hitArea()) ? this : nullptr;
    // Backwards, because the last child is drawn on top and must be hit first. Without a hit area
    // the container is never the result itself, so gaps between children give null.
    for (int i = numChildren() - 1; i >= 0; --i) {
        DisplayObject* c = children_[size_t(i)].get();
        // A copy, as invert works in place and the child's cached matrix must stay intact. For a
        // child at (100, 50) with scale 2, the point (120, 60) becomes (10, 5).
        Matrix m = c->transformationMatrix();
        if (!m.invert()) continue;  // scaled to nothing
        if (DisplayObject* hit = c->hitTest(m.transformPoint(local), forTouch)) return hit;
    }
    return nullptr;
}

void DisplayObjectContainer::dispose() {
    // Children are disposed with their container; they stay attached, as the container itself does.
    auto copy = children_;
    // The copied list keeps the children alive and the iterators valid if a dispose changes this
    // container.
    for (auto it = copy.rbegin(); it != copy.rend(); ++it) (*it)->dispose();
    DisplayObject::dispose();
}

void DisplayObjectContainer::render(Renderer& renderer, const RenderState& state) {
    for (auto& c : children_) {
        if (!c->hasVisibleArea()) continue;
        // Each child gets a state derived afresh from the container's, so nothing carries over
        // between siblings. The loop walks the live list, so a child's render must not add or
        // remove children here.
        RenderState s = state.child(*c);
        c->render(renderer, s);
    }
}

}  // namespace vt::gpu
