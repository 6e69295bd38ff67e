/*
 * Keeps an ordered child list in step with each child's parent and stage links. Adding links the
 * child first and then passes the stage down; removing passes down a null stage first and then
 * unlinks. Stage changes run listeners that may alter the tree, so positions are looked up again
 * and children are walked over a copy.
 */
#include "platform/overlay/DisplayObjectContainer.h"

#include <algorithm>

#include "platform/overlay/Stage.h"

namespace vt::overlay {

namespace {
// A tree that outlives its stage forgets it without events: the stage is gone and hears nothing any more.
void forgetStage(DisplayObject& o, Stage* gone) {
    // The walk ends at an object that is not on the given stage, without looking at its children.
    if (!gone || o.stage() != gone) return;
    o.setStageSilently(nullptr);
    if (auto* c = dynamic_cast<DisplayObjectContainer*>(&o))
        for (const auto& child : c->children()) forgetStage(*child, gone);
}
}  // namespace

// Children held elsewhere outlive the container, so their parent pointer and stage must be cleared
// before it goes.
DisplayObjectContainer::~DisplayObjectContainer() {
    for (auto& c : children_) {
        c->attach(nullptr);
        forgetStage(*c, c->stage());
    }
}

bool DisplayObjectContainer::addChild(const DisplayObjectPtr& child) {
    size_t index = children_.size();
    // A child already here is taken out before it is put back, so the top place is one lower: 2 in
    // a list of 3.
    if (child && child->parent() == this) --index;
    return addChildAt(child, index);
}

bool DisplayObjectContainer::addChildAt(const DisplayObjectPtr& child, size_t index) {
    if (!child) return false;
    if (auto* c = dynamic_cast<DisplayObjectContainer*>(child.get()); c && c->contains(this)) return false;
    DisplayObjectPtr keep = child;
    if (child->parent() == this) {
        // Moving within this container: no stage events.
        auto it = std::find(children_.begin(), children_.end(), child);
        children_.erase(it);
        // The index counts places after the child was taken out: moving A to 2 in A, B, C gives B,
        // C, A.
        children_.insert(children_.begin() + long(std::min(index, children_.size())), child);
        invalidate();
        return true;
    }
    if (child->parent()) child->parent()->removeChild(child.get());
    index = std::min(index, children_.size());
    children_.insert(children_.begin() + long(index), child);
    child->attach(this);
    invalidate();
    // Comes last, so that ADDED_TO_STAGE listeners find the child in the list with its parent set.
    child->setStage(stage_);
    return true;
}

DisplayObjectPtr DisplayObjectContainer::removeChild(const DisplayObject* child) {
    int i = getChildIndex(child);
    if (i < 0) return nullptr;
    return removeChildAt(size_t(i));
}

DisplayObjectPtr DisplayObjectContainer::removeChildAt(size_t index) {
    if (index >= children_.size()) return nullptr;
    DisplayObjectPtr child = children_[index];
    // Leaving the stage is announced while the child is still in place, as its listeners may look around.
    child->setStage(nullptr);
    // Listeners may have reordered the list, so the index passed in can no longer be relied on.
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return child;  // a listener took it away already
    children_.erase(it);
    child->attach(nullptr);
    invalidate();
    return child;
}

void DisplayObjectContainer::removeChildren() {
    while (!children_.empty()) removeChildAt(children_.size() - 1);
}

DisplayObjectPtr DisplayObjectContainer::getChildAt(size_t index) const {
    return index < children_.size() ? children_[index] : nullptr;
}

DisplayObjectPtr DisplayObjectContainer::getChildByName(const std::string& n) const {
    // When names repeat, the lowest child wins.
    for (const auto& c : children_)
        if (c->name == n) return c;
    return nullptr;
}

int DisplayObjectContainer::getChildIndex(const DisplayObject* child) const {
    for (size_t i = 0; i < children_.size(); ++i)
        if (children_[i].get() == child) return int(i);
    return -1;
}

bool DisplayObjectContainer::setChildIndex(const DisplayObject* child, size_t index) {
    int i = getChildIndex(child);
    if (i < 0) return false;
    // A copy rather than a reference into children_, because addChildAt erases from that list
    // before inserting again.
    DisplayObjectPtr c = children_[size_t(i)];
    return addChildAt(c, index);
}

bool DisplayObjectContainer::contains(const DisplayObject* obj) const {
    for (const DisplayObject* o = obj; o; o = o->parent())
        if (o == this) return true;
    return false;
}

// Children count even when hidden or acting as masks. A masked child counts only where its bounds
// meet the mask's, both taken in this container's space.
Rect DisplayObjectContainer::contentBounds() const {
    Rect r = ownBounds();
    for (const auto& c : children_) {
        Rect b = c->transform().mapRect(c->contentBounds());
        if (c->mask()) b = b.intersected(c->mask()->getBounds(this));
        r = r.united(b);
    }
    return r;
}

void DisplayObjectContainer::setStage(Stage* s) {
    if (stage_ == s) return;
    // The container hears of the change before its children do. A child that a listener took out
    // meanwhile fails the parent check below and is skipped.
    DisplayObject::setStage(s);
    if (stage_ != s) return;  // a listener moved the container again
    std::vector<DisplayObjectPtr> copy = children_;
    for (const auto& c : copy)
        if (c->parent() == this) c->setStage(s);
}

}  // namespace vt::overlay
