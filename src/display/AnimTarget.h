#pragma once
// What an animation changes on the object it moves: its transform, opacity, visibility and blend mode, its bounds
// as its parent sees them, and its place in its parent. The display objects of the GPU layer are adapted to it.
#include <memory>
#include <string>

namespace vt {

class AnimTarget {
public:
    virtual ~AnimTarget() = default;

    virtual double x() const = 0;
    virtual void setX(double v) = 0;
    virtual double y() const = 0;
    virtual void setY(double v) = 0;
    virtual double pivotX() const = 0;
    virtual void setPivotX(double v) = 0;
    virtual double pivotY() const = 0;
    virtual void setPivotY(double v) = 0;
    virtual double scaleX() const = 0;
    virtual void setScaleX(double v) = 0;
    virtual double scaleY() const = 0;
    virtual void setScaleY(double v) = 0;
    // Angles in radians.
    virtual double skewX() const = 0;
    virtual void setSkewX(double v) = 0;
    virtual double skewY() const = 0;
    virtual void setSkewY(double v) = 0;
    virtual double rotation() const = 0;
    virtual void setRotation(double v) = 0;
    virtual double alpha() const = 0;
    virtual void setAlpha(double v) = 0;
    virtual bool visible() const = 0;
    virtual void setVisible(bool v) = 0;
    virtual std::string blendMode() const = 0;
    virtual void setBlendMode(const std::string& mode) = 0;

    // Bounds as seen from the parent.
    virtual double width() const = 0;
    virtual double height() const = 0;

    virtual bool hasParent() const = 0;
    // Leaves the parent; the object itself is not disposed.
    virtual void removeFromParent() = 0;
    virtual void dispose() = 0;
};

using AnimContent = std::shared_ptr<AnimTarget>;

}  // namespace vt
