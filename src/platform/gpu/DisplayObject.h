#pragma once
// Base of everything on the display tree. Display objects live in std::shared_ptr; a container owns its
// children and each child knows its parent by a raw pointer.
//
// Transform: scale (negative mirrors), then skew, then rotation (radians), then translation to (x, y); the
// pivot is the local point that lands on (x, y). Bounds are measured in any object's space; `width` and
// `height` read the bounds in the parent and are written by rescaling (an object with empty bounds keeps
// scale 1).
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/gpu/BlendMode.h"
#include "platform/gpu/EventDispatcher.h"
#include "platform/gpu/Matrix.h"
#include "platform/gpu/Rectangle.h"

namespace vt::gpu {

class DisplayObjectContainer;
class Stage;
class Renderer;
struct RenderState;

class DisplayObject : public EventDispatcher {
public:
    ~DisplayObject() override;

    // The display properties are virtual: a layered widget passes them on to its draw layers, a layer root
    // places and scales its layers instead of itself, a bitmap-font text field moves its icons along. The
    // renderer, hit tests and bounds read the object's own values (qualified calls), never these.
    virtual double x() const { return x_; }
    virtual double y() const { return y_; }
    virtual double pivotX() const { return pivotX_; }
    virtual double pivotY() const { return pivotY_; }
    virtual double scaleX() const { return scaleX_; }
    virtual double scaleY() const { return scaleY_; }
    virtual double skewX() const { return skewX_; }
    virtual double skewY() const { return skewY_; }
    virtual double rotation() const { return rotation_; }
    virtual double alpha() const { return alpha_; }
    virtual bool visible() const { return visible_; }
    virtual bool touchable() const { return touchable_; }
    virtual void setX(double v);
    virtual void setY(double v);
    virtual void setPivotX(double v);
    virtual void setPivotY(double v);
    virtual void setScaleX(double v);
    virtual void setScaleY(double v);
    virtual void setSkewX(double v);
    virtual void setSkewY(double v);
    // Kept in [-pi, pi].
    virtual void setRotation(double v);
    // Clamped to [0, 1].
    virtual void setAlpha(double v);
    virtual void setVisible(bool v) { visible_ = v; }
    virtual void setTouchable(bool v) { touchable_ = v; }

    // One of the BlendMode names; GpuError for any other text.
    virtual const char* blendMode() const { return BlendMode::name(blend_); }
    virtual void setBlendMode(const std::string& name);
    BlendMode::Id blendModeId() const { return blend_; }

    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }

    DisplayObjectContainer* parent() const { return parent_; }
    // The topmost ancestor (the object itself when it has no parent).
    DisplayObject* root() const;
    // The stage this object is on, or null.
    Stage* stage() const;
    std::shared_ptr<DisplayObject> shared() { return std::static_pointer_cast<DisplayObject>(shared_from_this()); }

    // Local space to the parent's space.
    const Matrix& transformationMatrix() const;
    // Local space to targetSpace (null: the space above the topmost ancestor, which is stage space on stage).
    Matrix getTransformationMatrix(const DisplayObject* targetSpace) const;
    // The bounding box of the object in targetSpace.
    virtual Rectangle getBounds(const DisplayObject* targetSpace) const = 0;
    Rectangle bounds() const;
    virtual double width() const;
    virtual double height() const;
    virtual void setWidth(double w);
    virtual void setHeight(double h);

    Point localToGlobal(const Point& local) const;
    Point globalToLocal(const Point& global) const;

    // The object under a local point, or null. For touch, invisible and untouchable objects are passed over.
    // With a hit area the test is point-in-polygon against it instead of the bounds.
    virtual DisplayObject* hitTest(const Point& local, bool forTouch = false);
    // A polygon in local coordinates that replaces the bounds in hit tests (irregular shapes); empty clears.
    void setHitArea(std::vector<Point> polygon) { hitArea_ = std::move(polygon); }
    const std::vector<Point>& hitArea() const { return hitArea_; }

    // Virtual for a layered widget merged into another, which leaves that widget's layers instead.
    virtual void removeFromParent(bool dispose = false);
    // Removes every listener; containers dispose their children too.
    virtual void dispose();
    bool isDisposed() const { return disposed_; }

    // Visible, not fully transparent, not scaled to nothing.
    bool hasVisibleArea() const { return alpha_ != 0 && visible_ && scaleX_ != 0 && scaleY_ != 0; }
    virtual void render(Renderer& renderer, const RenderState& state) = 0;

    static bool pointInPolygon(const Point& p, const std::vector<Point>& polygon);
    // This object as a container, or null (cheaper than a cast on every visit of a tree walk).
    virtual DisplayObjectContainer* asContainer() { return nullptr; }

protected:
    DisplayObject() = default;
    EventDispatcher* bubbleParent() const override;
    bool isStage_ = false;

private:
    friend class DisplayObjectContainer;
    double x_ = 0, y_ = 0, pivotX_ = 0, pivotY_ = 0, scaleX_ = 1, scaleY_ = 1, skewX_ = 0, skewY_ = 0,
           rotation_ = 0, alpha_ = 1;
    bool visible_ = true, touchable_ = true, disposed_ = false;
    BlendMode::Id blend_ = BlendMode::Auto;
    std::string name_;
    DisplayObjectContainer* parent_ = nullptr;
    std::vector<Point> hitArea_;
    mutable Matrix matrix_;
    mutable bool matrixDirty_ = true;
};

using DisplayObjectPtr = std::shared_ptr<DisplayObject>;

}  // namespace vt::gpu
