#pragma once
// A display object holding an ordered list of children (first is drawn first, lies lowest).
#include <memory>
#include <string>
#include <vector>

#include "platform/overlay/DisplayObject.h"

namespace vt::overlay {

class DisplayObjectContainer : public DisplayObject {
public:
    ~DisplayObjectContainer() override;

    bool isInteractive() const override { return true; }

    // Adds on top (or at an index); a child with another parent leaves it first. Adding an ancestor of this
    // container, or the container itself, is refused (it would make a cycle).
    bool addChild(const DisplayObjectPtr& child);
    bool addChildAt(const DisplayObjectPtr& child, size_t index);
    DisplayObjectPtr removeChild(const DisplayObject* child);
    DisplayObjectPtr removeChildAt(size_t index);
    void removeChildren();
    DisplayObjectPtr getChildAt(size_t index) const;
    DisplayObjectPtr getChildByName(const std::string& name) const;
    // Index of a direct child, or -1.
    int getChildIndex(const DisplayObject* child) const;
    bool setChildIndex(const DisplayObject* child, size_t index);
    size_t numChildren() const { return children_.size(); }
    const std::vector<DisplayObjectPtr>& children() const { return children_; }
    // True for the container itself and any object below it.
    bool contains(const DisplayObject* obj) const;

    // Whether the children can be targets of mouse events. When false, a hit on a child targets this container.
    bool mouseChildren() const { return mouseChildren_; }
    void setMouseChildren(bool v) { mouseChildren_ = v; }

    Rect contentBounds() const override;
    void setStage(Stage* s) override;

protected:
    // Own drawing below the children (a sprite's graphics), in local coordinates.
    virtual Rect ownBounds() const { return {}; }

private:
    std::vector<DisplayObjectPtr> children_;
    bool mouseChildren_ = true;
};

using ContainerPtr = std::shared_ptr<DisplayObjectContainer>;

}  // namespace vt::overlay
