/*
 * Builds the layers of a widget and keeps their properties, size and merging in step. Setters go
 * through fanOut to the layers, not to the widget's own container, and getters read one or a few
 * layers back. Merging hangs a widget's layers under another's and records the link twice: the
 * parent's merged_ owns the widget, while the widget's layerParent_ points back weakly, so the two
 * form no ownership cycle. Removal undoes this, with removeFromParent handing over to the layer
 * parent's removeChild.
 */
#include "display/panel/GpuLayerDisplayBase.h"

#include <algorithm>
#include <limits>

#include "core/base/Utility.h"

namespace vt {

namespace {
// Indexed by Layer, so the order must match the enum; a name missing at the end would leave a null
// pointer there.
const char* kLayerNames[GpuLayerDisplayBase::LayerCount] = {
    "panelBottomLayer", "dynamicLayer", "equips",      "heroicons",    "item",     "skill",          "peticons",
    "panelTopLayer",    "topDynamicLayer", "topPanelLayer", "textLayer", "aniLayer", "allTopPanelLayer"};

// The order in which a merged widget's layers are attached (it decides nothing visible, but is kept stable).
constexpr GpuLayerDisplayBase::Layer kMergeOrder[] = {
    GpuLayerDisplayBase::Bottom, GpuLayerDisplayBase::Dynamic,    GpuLayerDisplayBase::Top,
    GpuLayerDisplayBase::TopPanel, GpuLayerDisplayBase::AllTop,   GpuLayerDisplayBase::TopDynamic,
    GpuLayerDisplayBase::Text,   GpuLayerDisplayBase::Ani,        GpuLayerDisplayBase::Equips,
    GpuLayerDisplayBase::HeroIcons, GpuLayerDisplayBase::Item,    GpuLayerDisplayBase::Skill,
    GpuLayerDisplayBase::PetIcons};
}  // namespace

void GpuLayerDisplayBase::addPlainChild(const gpu::DisplayObjectPtr& o) {
    if (!o) return;
    // Kept in the widget's own container, which only a layer root shows: on a merged widget the object is
    // held but not drawn. Screens put what must be seen on one of the layers.
    if (layers_[Bottom]->parent() != this)
        Utility::debug(this, "addChild: a plain object on a widget that is not a layer root is not drawn");
    // The base is named explicitly, because the virtual addChild would send a plain object back
    // here without end.
    gpu::Sprite::addChild(o);
}

// These must equal kLayerNames from Equips to PetIcons: LayerSprite looks each key up in
// dynamicDict_ with at(), which throws on a missing one.
const std::array<std::string, 5>& GpuLayerDisplayBase::iconKeys() {
    static const std::array<std::string, 5> keys = {"equips", "heroicons", "item", "skill", "peticons"};
    return keys;
}

GpuLayerDisplayBase::GpuLayerDisplayBase() {
    for (int i = 0; i < LayerCount; ++i) {
        layers_[i] = gpu::Sprite::create();
        layers_[i]->setName(kLayerNames[i]);
    }
    for (int i = Equips; i <= PetIcons; ++i) dynamicDict_[kLayerNames[i]] = layers_[i];
    for (int i : {Dynamic, TopDynamic, Text, Ani, Equips, HeroIcons, Item, Skill, PetIcons})
        layers_[i]->setTouchable(false);
}

bool GpuLayerDisplayBase::touchable() const { return layers_[Bottom]->touchable(); }
void GpuLayerDisplayBase::setTouchable(bool v) {
    fanOut(true, [v](gpu::Sprite& l) { l.setTouchable(v); });
}
double GpuLayerDisplayBase::x() const { return layers_[Bottom]->x(); }
// The container itself stays put. A merged widget's layers no longer hang under it, and on a layer
// root moving both would shift the layers twice.
void GpuLayerDisplayBase::setX(double v) {
    fanOut(true, [v](gpu::Sprite& l) { l.setX(v); });
}
double GpuLayerDisplayBase::y() const { return layers_[Bottom]->y(); }
void GpuLayerDisplayBase::setY(double v) {
    fanOut(true, [v](gpu::Sprite& l) { l.setY(v); });
}
double GpuLayerDisplayBase::scaleX() const { return layers_[Bottom]->scaleX(); }
// With false the animation layer is skipped: after setX(10) and setScaleX(2) it stands at 10 but
// keeps its own scale.
void GpuLayerDisplayBase::setScaleX(double v) {
    fanOut(false, [v](gpu::Sprite& l) { l.setScaleX(v); });
}
double GpuLayerDisplayBase::scaleY() const { return layers_[Bottom]->scaleY(); }
void GpuLayerDisplayBase::setScaleY(double v) {
    fanOut(false, [v](gpu::Sprite& l) { l.setScaleY(v); });
}
bool GpuLayerDisplayBase::visible() const { return layers_[Bottom]->visible(); }
void GpuLayerDisplayBase::setVisible(bool v) {
    fanOut(false, [v](gpu::Sprite& l) { l.setVisible(v); });
}
double GpuLayerDisplayBase::alpha() const { return layers_[Bottom]->alpha(); }
void GpuLayerDisplayBase::setAlpha(double v) {
    fanOut(false, [v](gpu::Sprite& l) { l.setAlpha(v); });
}
double GpuLayerDisplayBase::rotation() const { return layers_[Bottom]->rotation(); }
void GpuLayerDisplayBase::setRotation(double v) {
    fanOut(false, [v](gpu::Sprite& l) { l.setRotation(v); });
}
const char* GpuLayerDisplayBase::blendMode() const { return layers_[Bottom]->blendMode(); }
void GpuLayerDisplayBase::setBlendMode(const std::string& mode) {
    fanOut(false, [&mode](gpu::Sprite& l) { l.setBlendMode(mode); });
}
double GpuLayerDisplayBase::pivotX() const { return layers_[Bottom]->pivotX(); }
void GpuLayerDisplayBase::setPivotX(double v) {
    fanOut(false, [v](gpu::Sprite& l) { l.setPivotX(v); });
}
double GpuLayerDisplayBase::pivotY() const { return layers_[Bottom]->pivotY(); }
void GpuLayerDisplayBase::setPivotY(double v) {
    fanOut(false, [v](gpu::Sprite& l) { l.setPivotY(v); });
}
double GpuLayerDisplayBase::skewX() const { return layers_[Bottom]->skewX(); }
void GpuLayerDisplayBase::setSkewX(double v) {
    fanOut(false, [v](gpu::Sprite& l) { l.setSkewX(v); });
}
double GpuLayerDisplayBase::skewY() const { return layers_[Bottom]->skewY(); }
void GpuLayerDisplayBase::setSkewY(double v) {
    fanOut(false, [v](gpu::Sprite& l) { l.setSkewY(v); });
}

// Takes the largest single width, not the union: layers of 100 and 80 give 100 even when they
// stand side by side.
double GpuLayerDisplayBase::width() const {
    double w = 0;
    for (int i : {Bottom, Top, Dynamic, Text}) w = std::max(w, layers_[i]->width());
    return w;
}

// Unlike width, this spans positions: layers covering y 10 to 50 and 30 to 90 give 90 - 10 = 80.
// The search for the bottom starts at lowest() because min() of a double is a tiny positive
// number, which would hide negative bottoms.
double GpuLayerDisplayBase::height() const {
    double top = std::numeric_limits<double>::max(), bottom = std::numeric_limits<double>::lowest();
    for (int i : {Bottom, Top, Dynamic, TopDynamic, Text}) {
        gpu::Rectangle r = layers_[i]->bounds();
        top = std::min(top, r.y);
        bottom = std::max(bottom, r.bottom());
    }
    return bottom - top;
}

// Layers of unequal width get unequal scales: at w = 200 an unscaled layer 50 wide is scaled by 4
// and one 100 wide by 2.
void GpuLayerDisplayBase::setWidth(double w) {
    fanOut(false, [w](gpu::Sprite& l) { l.setWidth(w); });
}
void GpuLayerDisplayBase::setHeight(double h) {
    fanOut(false, [h](gpu::Sprite& l) { l.setHeight(h); });
}

gpu::DisplayObjectPtr GpuLayerDisplayBase::addChild(const gpu::DisplayObjectPtr& o) {
    auto w = asLayered(o);
    if (!w) {
        addPlainChild(o);
        return nullptr;
    }
    keepMerged(w);
    for (Layer l : kMergeOrder) layers_[l]->addChild(w->layers_[l]);
    return w;
}

void GpuLayerDisplayBase::keepMerged(const std::shared_ptr<GpuLayerDisplayBase>& w) {
    if (auto old = w->layerParent(); old && old.get() != this) std::erase(old->merged_, w);
    w->layerParent_ = std::static_pointer_cast<GpuLayerDisplayBase>(shared());
    if (std::find(merged_.begin(), merged_.end(), w) == merged_.end()) merged_.push_back(w);
}

gpu::DisplayObjectPtr GpuLayerDisplayBase::addLayerChildAt(const gpu::DisplayObjectPtr& o, int index) {
    auto w = asLayered(o);
    if (!w) {
        addPlainChild(o);
        return nullptr;
    }
    keepMerged(w);
    for (Layer l : kMergeOrder) {
        auto& mine = layers_[l];
        // Decided layer by layer: with index 2, a layer of three children gets an insert and a
        // layer of two an append. A negative index appends on every layer.
        if (index >= 0 && mine->numChildren() > index) mine->addChildAt(w->layers_[l], index);
        else mine->addChild(w->layers_[l]);
    }
    return w;
}

void GpuLayerDisplayBase::removeFromParent(bool dispose) {
    // Merged: the layers hang under the other widget's layers instead of under this widget.
    auto* holder = layers_[Bottom]->parent();
    // removeChild leaves layerParent_ set, so that link alone does not prove the widget is still
    // merged; the bottom layer's actual parent is tested first.
    if (holder && holder != this) {
        if (auto p = layerParent()) {
            p->removeChild(shared());
            if (dispose) this->dispose();
            return;
        }
    }
    gpu::Sprite::removeFromParent(dispose);
}

gpu::DisplayObjectPtr GpuLayerDisplayBase::removeChild(const gpu::DisplayObjectPtr& child, bool) {
    auto w = asLayered(child);
    if (!w) return nullptr;
    // Layers that have meanwhile moved elsewhere are left alone, while the entry in merged_ goes
    // in any case.
    for (int i = 0; i < LayerCount; ++i)
        if (w->layers_[i]->parent() == layers_[i].get()) layers_[i]->removeChild(w->layers_[i]);
    std::erase(merged_, w);
    return w;
}

void GpuLayerDisplayBase::removeChildren(int, int, bool) {
    for (auto& l : layers_) l->removeChildren();
    // Drops the owning references, so a merged widget with no other owner is destroyed here.
    merged_.clear();
}

}  // namespace vt
