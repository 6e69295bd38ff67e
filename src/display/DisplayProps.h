#pragma once
// The display properties an animation reads and writes, on any display object. A layered widget hides the
// display object's own setters behind fan-outs to its draw layers (and has its layered parent for a parent),
// a layer sprite places and scales its ten layers itself, and a bitmap-font text field moves its icons along and
// keeps the scale its font size gives, so their own versions are used for them; every other object is used as
// it is.
#include <string>

#include "platform/gpu/DisplayObject.h"

namespace vt {

class GpuLayerDisplayBase;
class LayerSprite;
class UITextField;

class DisplayProps {
public:
    explicit DisplayProps(gpu::DisplayObject* o);

    double x() const;
    void setX(double v);
    double y() const;
    void setY(double v);
    double pivotX() const;
    void setPivotX(double v);
    double pivotY() const;
    void setPivotY(double v);
    double scaleX() const;
    void setScaleX(double v);
    double scaleY() const;
    void setScaleY(double v);
    double skewX() const;
    void setSkewX(double v);
    double skewY() const;
    void setSkewY(double v);
    double rotation() const;
    void setRotation(double v);
    double alpha() const;
    void setAlpha(double v);
    bool visible() const;
    void setVisible(bool v);
    std::string blendMode() const;
    void setBlendMode(const std::string& mode);
    double width() const;
    double height() const;

    bool hasParent() const;
    // Leaves the parent (the layered parent of a widget); the object itself is not disposed.
    void removeFromParent();

private:
    gpu::DisplayObject* o_;
    GpuLayerDisplayBase* l_;
    LayerSprite* s_;
    UITextField* t_;
};

}  // namespace vt
