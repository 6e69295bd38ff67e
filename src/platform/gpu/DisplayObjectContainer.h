#pragma once
// A display object with ordered children: the first child is drawn first, at the bottom. Adding a child that
// has another parent takes it from there first. Added-to-stage and removed-from-stage events are raised on
// the child and every one of its descendants when the change puts them on or takes them off the stage.
#include <functional>
#include <memory>
#include <vector>

#include "platform/gpu/DisplayObject.h"

namespace vt::gpu {

class DisplayObjectContainer : public DisplayObject {
public:
    ~DisplayObjectContainer() override;

    int numChildren() const { return int(children_.size()); }
    const std::vector<DisplayObjectPtr>& children() const { return children_; }

    // The child itself. GpuError for null, for the container itself or one of its ancestors. Virtual (as are the
    // removals below): layered widgets route a child to their layers, also when reached through a container.
    virtual DisplayObjectPtr addChild(const DisplayObjectPtr& child);
    // index in [0, numChildren]; GpuError outside. A child of this container moves to the index.
    DisplayObjectPtr addChildAt(const DisplayObjectPtr& child, int index);
    // Null when the object is not a child.
    DisplayObjectPtr removeChild(DisplayObject* child, bool dispose = false);
    virtual DisplayObjectPtr removeChild(const DisplayObjectPtr& child, bool dispose = false) {
        return removeChild(child.get(), dispose);
    }
    DisplayObjectPtr removeChildAt(int index, bool dispose = false);
    // Children from beginIndex to endIndex inclusive; endIndex < 0 means the last child.
    virtual void removeChildren(int beginIndex = 0, int endIndex = -1, bool dispose = false);

    DisplayObjectPtr getChildAt(int index) const;
    DisplayObjectPtr getChildByName(const std::string& name) const;
    // -1 when the object is not a child.
    int getChildIndex(const DisplayObject* child) const;
    void setChildIndex(const DisplayObjectPtr& child, int index);
    void swapChildren(const DisplayObjectPtr& a, const DisplayObjectPtr& b);
    void swapChildrenAt(int a, int b);
    // Stable sort of the children by the comparison.
    void sortChildren(const std::function<bool(const DisplayObject&, const DisplayObject&)>& less);
    // The object is this container or one of its descendants.
    bool contains(const DisplayObject* o) const;

    Rectangle getBounds(const DisplayObject* targetSpace) const override;
    DisplayObject* hitTest(const Point& local, bool forTouch = false) override;
    void dispose() override;
    void render(Renderer& renderer, const RenderState& state) override;

    // Delivers the event to the container and every descendant (each its own target, no bubbling).
    void broadcastEvent(Event& event);
    void broadcastEventWith(const std::string& type);
    DisplayObjectContainer* asContainer() override { return this; }

protected:
    DisplayObjectContainer() = default;
    // The object and its descendants, parents before children.
    static void collect(DisplayObject* o, std::vector<DisplayObjectPtr>& out);

private:
    std::vector<DisplayObjectPtr> children_;
};

using DisplayObjectContainerPtr = std::shared_ptr<DisplayObjectContainer>;

}  // namespace vt::gpu
