#pragma once
// The base of everything on the overlay's display list: place, scale, rotation, alpha, visibility, bounds, hit
// tests, a mask, the cache-as-bitmap switch and event dispatch along the parent chain.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/overlay/EventTarget.h"
#include "platform/overlay/Geometry.h"

namespace vt::overlay {

class DisplayObjectContainer;
class Stage;

class DisplayObject : public EventTarget, public std::enable_shared_from_this<DisplayObject> {
public:
    DisplayObject();
    ~DisplayObject() override;
    DisplayObject(const DisplayObject&) = delete;
    DisplayObject& operator=(const DisplayObject&) = delete;

    std::string name;

    double x() const { return x_; }
    double y() const { return y_; }
    void setX(double v);
    void setY(double v);
    void setPosition(double x, double y);
    double scaleX() const { return scaleX_; }
    double scaleY() const { return scaleY_; }
    void setScaleX(double v);
    void setScaleY(double v);
    void setScale(double v) { setScaleX(v), setScaleY(v); }
    double rotation() const { return rotation_; }  // degrees, clockwise
    void setRotation(double degrees);
    double alpha() const { return alpha_; }
    void setAlpha(double v);
    bool visible() const { return visible_; }
    void setVisible(bool v);

    // Whether the pointer can hit this object. For shapes and bitmaps, which are never the target of a mouse
    // event themselves, a hit goes to the nearest ancestor that takes the mouse.
    bool mouseEnabled() const { return mouseEnabled_; }
    void setMouseEnabled(bool v) { mouseEnabled_ = v; }
    // Containers and text fields can be the target of mouse events.
    virtual bool isInteractive() const { return false; }

    // Size in the parent's space (bounds after this object's transform). Setting a size scales the object so its
    // bounds take it; an object without content keeps its scale.
    virtual double width() const;
    virtual double height() const;
    virtual void setWidth(double w);
    virtual void setHeight(double h);

    // The object's own transform: translation by (x, y) after rotation after scale.
    Matrix transform() const;
    // Local to stage coordinates (through every ancestor); local to the root of the tree when not staged.
    Matrix concatenatedMatrix() const;
    Point localToGlobal(Point p) const { return concatenatedMatrix().apply(p.x, p.y); }
    Point globalToLocal(Point p) const { return concatenatedMatrix().inverted().apply(p.x, p.y); }

    // Bounds of this object and its children in its own coordinates (empty when it draws nothing).
    virtual Rect contentBounds() const { return {}; }
    // Bounds in the space of `space` (null: the root's / stage's space).
    Rect getBounds(const DisplayObject* space) const;

    // Whether a stage point lies on the object's drawn content (shapeFlag) or inside its bounds.
    bool hitTestPoint(double stageX, double stageY, bool shapeFlag = false) const;

    // Clips drawing and hits to the mask's drawn area. The mask itself is not drawn while it masks.
    const std::shared_ptr<DisplayObject>& mask() const { return mask_; }
    void setMask(std::shared_ptr<DisplayObject> m);
    bool isMask() const { return maskedBy_ != nullptr; }

    // Draws the object and its children as one cached picture, redrawn only after something inside changed.
    bool cacheAsBitmap() const { return cacheAsBitmap_; }
    void setCacheAsBitmap(bool v);

    DisplayObjectContainer* parent() const { return parent_; }
    Stage* stage() const { return stage_; }
    // Removes the object from its parent, if any.
    void removeFromParent();

    // Runs the listeners of the target, then of each ancestor while the event bubbles and was not stopped.
    // Every object on the road is kept alive for the length of the call.
    void dispatchEvent(Event& e);

    // Marks the object's picture as changed (its caches and those of its ancestors).
    void invalidate();
    // Changes of content since creation; caches compare it.
    uint64_t renderVersion() const { return renderVersion_; }

    // Hit of this object's own drawn content at a local point (not its children).
    virtual bool hitContent(double, double) const { return false; }

    // Used by the display list.
    void attach(DisplayObjectContainer* parent);
    virtual void setStage(Stage* s);
    void setStageSilently(Stage* s) { stage_ = s; }

protected:
    virtual void onTransformChanged() {}
    Stage* stage_ = nullptr;

private:
    friend class DisplayObjectContainer;
    double x_ = 0, y_ = 0, scaleX_ = 1, scaleY_ = 1, rotation_ = 0, alpha_ = 1;
    bool visible_ = true;
    bool mouseEnabled_ = true;
    bool cacheAsBitmap_ = false;
    DisplayObjectContainer* parent_ = nullptr;
    std::shared_ptr<DisplayObject> mask_;
    DisplayObject* maskedBy_ = nullptr;
    uint64_t renderVersion_ = 0;
};

using DisplayObjectPtr = std::shared_ptr<DisplayObject>;

}  // namespace vt::overlay
