#include "display/DisplayProps.h"

#include "display/GpuLayerDisplayBase.h"
#include "display/LayerSprite.h"

namespace vt {

DisplayProps::DisplayProps(gpu::DisplayObject* o)
    : o_(o), l_(dynamic_cast<GpuLayerDisplayBase*>(o)), s_(l_ ? nullptr : dynamic_cast<LayerSprite*>(o)) {}

#define VT_PROP(T, get, set)                                     \
    T DisplayProps::get() const { return l_ ? l_->get() : o_->get(); } \
    void DisplayProps::set(T v) {                               \
        if (l_) l_->set(v);                                     \
        else o_->set(v);                                        \
    }
VT_PROP(double, pivotX, setPivotX)
VT_PROP(double, pivotY, setPivotY)
VT_PROP(double, skewX, setSkewX)
VT_PROP(double, skewY, setSkewY)
VT_PROP(double, rotation, setRotation)
VT_PROP(double, alpha, setAlpha)
VT_PROP(bool, visible, setVisible)
#undef VT_PROP

#define VT_PLACE(get, set)                                                          \
    double DisplayProps::get() const { return l_ ? l_->get() : s_ ? s_->get() : o_->get(); } \
    void DisplayProps::set(double v) {                                              \
        if (l_) l_->set(v);                                                         \
        else if (s_) s_->set(v);                                                    \
        else o_->set(v);                                                            \
    }
VT_PLACE(x, setX)
VT_PLACE(y, setY)
VT_PLACE(scaleX, setScaleX)
VT_PLACE(scaleY, setScaleY)
#undef VT_PLACE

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
    auto* holder = l->panelBottomLayer()->parent();
    return holder && holder != l;
}
}  // namespace

bool DisplayProps::hasParent() const {
    if (l_ && merged(l_)) return true;
    return o_->parent() != nullptr;
}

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
