/*
 * Routes property access to the version that fits the object's real class. The constructor finds
 * the class once, and each accessor then picks the layered widget, the layer sprite, the text
 * field or the plain object. Parent queries follow the layered parent of a merged widget, whose
 * own display object need not have a parent at all.
 */
#include "display/DisplayProps.h"

#include "display/GpuLayerDisplayBase.h"
#include "display/LayerSprite.h"
#include "display/UITextField.h"

namespace vt {

// At most one of l_, s_ and t_ is set. Each test reads the pointers before it, so the members must
// stay declared in this order. The object is not owned and must outlive this adapter.
DisplayProps::DisplayProps(gpu::DisplayObject* o)
    : o_(o),
      l_(dynamic_cast<GpuLayerDisplayBase*>(o)),
      s_(l_ ? nullptr : dynamic_cast<LayerSprite*>(o)),
      t_(l_ || s_ ? nullptr : dynamic_cast<UITextField*>(o)) {}

// Calls through o_ would reach the display object's own versions and miss the widget's hidden
// ones, hence the typed pointer.
#define VT_PROP(T, get, set)                                     \
    T DisplayProps::get() const { return l_ ? l_->get() : o_->get(); } \
    void DisplayProps::set(T v) {                               \
        if (l_) l_->set(v);                                     \
        else o_->set(v);                                        \
    }
// For these six only a layered widget differs. Position and scale, defined after them, also have
// branches for layer sprites and text fields.
VT_PROP(double, pivotX, setPivotX)
VT_PROP(double, pivotY, setPivotY)
VT_PROP(double, skewX, setSkewX)
VT_PROP(double, skewY, setSkewY)
VT_PROP(double, rotation, setRotation)
VT_PROP(double, alpha, setAlpha)
#undef VT_PROP

#define VT_PLACE(T, get, set)                                                     \
    T DisplayProps::get() const { return l_ ? l_->get() : s_ ? s_->get() : o_->get(); } \
    void DisplayProps::set(T v) {                                                \
        if (l_) l_->set(v);                                                      \
        else if (s_) s_->set(v);                                                 \
        else if (t_) t_->set(v);                                                 \
        else o_->set(v);                                                         \
    }
VT_PLACE(double, x, setX)
VT_PLACE(double, y, setY)
VT_PLACE(double, scaleX, setScaleX)
VT_PLACE(double, scaleY, setScaleY)
#undef VT_PLACE

bool DisplayProps::visible() const { return l_ ? l_->visible() : o_->visible(); }
// Text fields need their own setter here, although visible() reads the plain property for them.
void DisplayProps::setVisible(bool v) {
    if (l_) l_->setVisible(v);
    else if (t_) t_->setVisible(v);
    else o_->setVisible(v);
}

std::string DisplayProps::blendMode() const { return l_ ? l_->blendMode() : std::string(o_->blendMode()); }
void DisplayProps::setBlendMode(const std::string& mode) {
    if (l_) l_->setBlendMode(mode);
    else o_->setBlendMode(mode);
}
double DisplayProps::width() const { return l_ ? l_->width() : o_->width(); }
double DisplayProps::height() const { return l_ ? l_->height() : o_->height(); }

namespace {
// A widget merged into another: its layers hang under the other's layers instead of under itself.
bool merged(const GpuLayerDisplayBase* l) {
    // Looks at where the bottom layer hangs: no parent or the widget itself means not merged,
    // another holder means merged.
    auto* holder = l->panelBottomLayer()->parent();
    return holder && holder != l;
}
}  // namespace

bool DisplayProps::hasParent() const {
    if (l_ && merged(l_)) return true;
    return o_->parent() != nullptr;
}

// A merged widget leaves through its layered parent, which detaches the layers one by one. If that
// parent is no longer available, the plain removal is used.
void DisplayProps::removeFromParent() {
    if (l_ && merged(l_)) {
        if (auto p = l_->layerParent()) {
            p->removeChild(l_->shared());
            return;
        }
    }
    o_->removeFromParent();
}

}  // namespace vt
