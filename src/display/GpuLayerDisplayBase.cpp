/*
 * Builds widgets from a fixed stack of layers, so that images, icons and text of many nested
 * widgets end up in the same few containers. Adding one layered widget to another moves its layers
 * under the matching layers of the parent, while the child object itself stays outside the display
 * list and remembers its layered parent. Property setters fan out over the layers, and reads use
 * the bottom layer. The builders in the second half look up textures, create the parts and put
 * them in the layer where they belong; they need the content's atlas to be mapped first and give
 * null when it is not.
 */
#include "display/GpuLayerDisplayBase.h"

#include <algorithm>
#include <limits>

namespace vt {

namespace {
// Indexed by Layer, so the names must keep the order of the enum.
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

// These strings equal the names of the layers from Equips to PetIcons, which are also the keys of
// dynamicDict_. Change them together.
const std::array<std::string, 5>& GpuLayerDisplayBase::iconKeys() {
    static const std::array<std::string, 5> keys = {"equips", "heroicons", "item", "skill", "peticons"};
    return keys;
}

// Only creates and names the layers; they are not attached to the widget here.
GpuLayerDisplayBase::GpuLayerDisplayBase() {
    for (int i = 0; i < LayerCount; ++i) {
        layers_[i] = gpu::Sprite::create();
        layers_[i]->setName(kLayerNames[i]);
    }
    // Relies on the five icon layers being neighbours in the enum, from Equips to PetIcons.
    for (int i = Equips; i <= PetIcons; ++i) dynamicDict_[kLayerNames[i]] = layers_[i];
    // Touches are switched off for these nine layers; Bottom, Top, TopPanel and AllTop keep their
    // default.
    for (int i : {Dynamic, TopDynamic, Text, Ani, Equips, HeroIcons, Item, Skill, PetIcons})
        layers_[i]->setTouchable(false);
}

// Bottom stands for the whole widget in this and the following getters. A layer changed directly,
// past the setters, can therefore differ from what they report.
bool GpuLayerDisplayBase::touchable() const { return layers_[Bottom]->touchable(); }
void GpuLayerDisplayBase::setTouchable(bool v) {
    // The first argument of fanOut is true for touchable, x and y, and false for the other
    // properties. Keep that split when adding a property.
    fanOut(true, [v](gpu::Sprite& l) { l.setTouchable(v); });
}
double GpuLayerDisplayBase::x() const { return layers_[Bottom]->x(); }
void GpuLayerDisplayBase::setX(double v) {
    fanOut(true, [v](gpu::Sprite& l) { l.setX(v); });
}
double GpuLayerDisplayBase::y() const { return layers_[Bottom]->y(); }
void GpuLayerDisplayBase::setY(double v) {
    fanOut(true, [v](gpu::Sprite& l) { l.setY(v); });
}
double GpuLayerDisplayBase::scaleX() const { return layers_[Bottom]->scaleX(); }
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

// Takes the widest of four layers and ignores how they are offset: widths of 200, 180, 0 and 150
// give 200. The icon layers do not count.
double GpuLayerDisplayBase::width() const {
    double w = 0;
    for (int i : {Bottom, Top, Dynamic, Text}) w = std::max(w, layers_[i]->width());
    return w;
}

// Unlike width(), this spans the layers from the highest top to the lowest bottom. A layer from 0
// to 100 and another from 90 to 130 give 130. TopDynamic counts here but not in width().
double GpuLayerDisplayBase::height() const {
    double top = std::numeric_limits<double>::max(), bottom = std::numeric_limits<double>::lowest();
    for (int i : {Bottom, Top, Dynamic, TopDynamic, Text}) {
        gpu::Rectangle r = layers_[i]->bounds();
        top = std::min(top, r.y);
        bottom = std::max(bottom, r.bottom());
    }
    return bottom - top;
}

// Hands the same width to each layer it reaches, instead of working out one scale factor for the
// widget.
void GpuLayerDisplayBase::setWidth(double w) {
    fanOut(false, [w](gpu::Sprite& l) { l.setWidth(w); });
}
void GpuLayerDisplayBase::setHeight(double h) {
    fanOut(false, [h](gpu::Sprite& l) { l.setHeight(h); });
}

// Merges a layered child, or adds a plain object to the widget itself. The plain case returns null
// although the object was added, so the result tells whether a merge took place, not whether the
// call succeeded.
gpu::DisplayObjectPtr GpuLayerDisplayBase::addChild(const gpu::DisplayObjectPtr& o) {
    auto w = asLayered(o);
    if (!w) {
        if (o) gpu::Sprite::addChild(o);
        return nullptr;
    }
    // Recorded because the child is not put in the display list itself, so its parent() does not
    // lead here.
    w->layerParent_ = std::static_pointer_cast<GpuLayerDisplayBase>(shared());
    for (Layer l : kMergeOrder) layers_[l]->addChild(w->layers_[l]);
    return w;
}

// Like addChild, but the index is applied in each layer separately. A plain object ignores the
// index and goes to the end.
gpu::DisplayObjectPtr GpuLayerDisplayBase::addLayerChildAt(const gpu::DisplayObjectPtr& o, int index) {
    auto w = asLayered(o);
    if (!w) {
        if (o) gpu::Sprite::addChild(o);
        return nullptr;
    }
    w->layerParent_ = std::static_pointer_cast<GpuLayerDisplayBase>(shared());
    for (Layer l : kMergeOrder) {
        auto& mine = layers_[l];
        // With index 2, a layer holding five children inserts at 2, while a layer holding one or
        // two appends. A negative index appends everywhere.
        if (index >= 0 && mine->numChildren() > index) mine->addChildAt(w->layers_[l], index);
        else mine->addChild(w->layers_[l]);
    }
    return w;
}

void GpuLayerDisplayBase::removeFromParent(bool dispose) {
    // Merged: the layers hang under the other widget's layers instead of under this widget.
    auto* holder = layers_[Bottom]->parent();
    // Bottom's actual parent decides, because removeChild leaves layerParent_ set after a widget
    // has been taken out. Removal comes before disposal, so the layers are detached from the other
    // widget first.
    if (holder && holder != this) {
        if (auto p = layerParent()) {
            p->removeChild(shared());
            if (dispose) this->dispose();
            return;
        }
    }
    gpu::Sprite::removeFromParent(dispose);
}

// Undoes a merge. A plain child is left where it is and gives null, and the flag is ignored:
// nothing is disposed here.
gpu::DisplayObjectPtr GpuLayerDisplayBase::removeChild(const gpu::DisplayObjectPtr& child, bool) {
    auto w = asLayered(child);
    if (!w) return nullptr;
    // Each layer is checked on its own, so a widget that hangs elsewhere keeps its layers. It is
    // still returned in that case.
    for (int i = 0; i < LayerCount; ++i)
        if (w->layers_[i]->parent() == layers_[i].get()) layers_[i]->removeChild(w->layers_[i]);
    return w;
}

// The range and the flag are ignored: each layer is emptied completely, including images and text
// added by the builders. The layers themselves stay where they are.
void GpuLayerDisplayBase::removeChildren(int, int, bool) {
    for (auto& l : layers_) l->removeChildren();
}

}  // namespace vt

// ---------------------------------------------------------------- builders

#include "core/Utility.h"
#include "display/CommonBgLayout.h"
#include "display/GpuContentDisplayBase.h"
#include "display/UIDummy.h"
#include "display/UIGrid3Manager.h"
#include "display/UIGrid9Manager.h"
#include "display/UITextField.h"
#include "display/WidgetKit.h"
#include "display/DisplayHost.h"

namespace vt {

namespace {
// Shared by slanted numbers, graphical buttons and tab buttons, so that they lean alike.
constexpr double kSlant = 0.15;

// Images are named after their texture, so screens and the tutorial can find them again.
gpu::ImagePtr imageOf(GpuContentDisplayBase* c, const std::string& name) {
    // Null content and an unknown texture both give null, and nothing is logged here; callers that
    // want a message write it themselves.
    auto t = c ? c->textureOf(name) : nullptr;
    if (!t) return nullptr;
    auto img = gpu::Image::create(t);
    img->setName(name);
    return img;
}

// Numbers the pieces from 1: the prefix "bg_grid9_0" with n = 9 gives "bg_grid9_01" to
// "bg_grid9_09". A missing piece stays in the list as null, so the others keep their positions and
// the list has n entries.
std::vector<gpu::ImagePtr> pieces(GpuContentDisplayBase* c, const std::string& prefix, int n) {
    std::vector<gpu::ImagePtr> out;
    for (int i = 1; i <= n; ++i) {
        auto img = imageOf(c, prefix + std::to_string(i));
        if (!img) Utility::debug(std::string("vt::GpuLayerDisplayBase"), "切片贴图缺失：" + prefix + std::to_string(i));
        out.push_back(img);
    }
    return out;
}

// Null until a widget kit is installed, so the button builders check it before use.
WidgetKit* kit() {
    auto* k = WidgetKit::instance();
    if (!k) Utility::debug(std::string("vt::GpuLayerDisplayBase"), "控件库尚未安装，无法创建按钮");
    return k;
}
}  // namespace

// Asks the content to map its panel to the atlas before textures are looked up. The builders that
// take a content object call this first and give up on false.
bool GpuLayerDisplayBase::guarded(GpuContentDisplayBase* c) const { return c && c->mapPanelToAtlas(); }

// Shared by the bottom and top variants. Null can mean an unmapped atlas, a skipped frame or a
// missing texture, so callers must check the result before using it.
gpu::ImagePtr GpuLayerDisplayBase::placeImage(GpuContentDisplayBase* c, const std::string& tStr, double x, double y,
                                              double w, double h, const gpu::SpritePtr& layer) {
    if (!guarded(c)) return nullptr;
    // The frame of the lowest item quality is never drawn.
    if (tStr == "small_quality_1") return nullptr;
    auto img = imageOf(c, tStr);
    if (!img) return nullptr;
    img->setX(x);
    img->setY(y);
    // A size of 0 keeps the texture's own: w = 50 with h = 0 sets the width and leaves the height
    // alone.
    if (w != 0) img->setWidth(w);
    if (h != 0) img->setHeight(h);
    layer->addChild(img);
    return img;
}

gpu::ImagePtr GpuLayerDisplayBase::addBottomChild(GpuContentDisplayBase* c, const std::string& tStr, double x,
                                                  double y, double w, double h, double alpha) {
    auto img = placeImage(c, tStr, x, y, w, h, layers_[Bottom]);
    if (img) img->setAlpha(alpha);
    return img;
}

gpu::ImagePtr GpuLayerDisplayBase::addTopChild(GpuContentDisplayBase* c, const std::string& tStr, double x, double y,
                                               double w, double h) {
    return placeImage(c, tStr, x, y, w, h, layers_[Top]);
}

// Sets only colour and size. The string and the position are left to the caller, which applies
// them after its own layout settings.
std::shared_ptr<UITextField> GpuLayerDisplayBase::makeText(const std::string& str, int32_t fontSize,
                                                           const std::optional<ColorSet>& color, int32_t x,
                                                           int32_t y) {
    (void)str;
    (void)x;
    (void)y;
    auto f = UITextField::create();
    if (color) f->setColor(color);
    f->setFontSize(fontSize);
    return f;
}

std::shared_ptr<UITextField> GpuLayerDisplayBase::addText(const std::string& str, int32_t fontSize,
                                                          const std::optional<ColorSet>& color, int32_t x, int32_t y,
                                                          int32_t mW, double leading, int32_t maxH, int32_t align) {
    auto f = makeText(str, fontSize, color, x, y);
    // Limits of 0 or less leave the field's defaults. Width, leading, height and alignment are all
    // in place before the text is set.
    if (mW > 0) f->setMultilineW(mW);
    if (leading > 0) f->setLeading(leading);
    if (maxH > 0) f->setMaxHeight(maxH);
    // The horizontal position goes in through setStarX together with the alignment, not through
    // setX.
    f->setStarX(x);
    f->setAlign(align);
    f->setText(str);
    f->setY(y);
    layers_[Text]->addChild(f);
    // The field's icons are drawn from a separate sprite, which goes to the Top layer while the
    // glyphs stay in the Text layer.
    layers_[Top]->addChild(f->iconSp());
    return f;
}

std::shared_ptr<UITextField> GpuLayerDisplayBase::addNumber(const std::string& str, int32_t fontSize,
                                                            const std::optional<ColorSet>& color, int32_t x,
                                                            int32_t y, bool isSkewX, int32_t align) {
    // Numbers are set two sizes smaller than asked: 20 becomes 18. A caller that compares sizes
    // with addText must allow for this.
    auto f = makeText(str, fontSize - 2, color, x, y);
    f->setStarX(x);
    f->setAlign(align);
    f->setText(str);
    f->setY(y);
    // The qualified call picks the sprite's own skew, whatever the text field declares under that
    // name.
    if (isSkewX) f->gpu::Sprite::setSkewX(kSlant);
    layers_[Text]->addChild(f);
    layers_[Top]->addChild(f->iconSp());
    return f;
}

// The prefix must lead to nine numbered textures. Missing ones are logged and passed on as null,
// so a grid is returned even then.
std::shared_ptr<UIGrid9Manager> GpuLayerDisplayBase::addUIGrid9(GpuContentDisplayBase* c, const std::string& tStr,
                                                                int32_t w, int32_t h, double x, double y,
                                                                bool isTop) {
    if (!guarded(c)) return nullptr;
    auto g = std::make_shared<UIGrid9Manager>(pieces(c, tStr, 9));
    g->setSize(w, h);
    g->setX(x);
    g->setY(y);
    layers_[isTop ? Top : Bottom]->addChild(g);
    return g;
}

// Works like addUIGrid9 with three pieces; isBroadwise is passed on to the grid as its direction.
std::shared_ptr<UIGrid3Manager> GpuLayerDisplayBase::addUIGrid3(GpuContentDisplayBase* c, const std::string& tStr,
                                                                int32_t w, int32_t h, double x, double y,
                                                                bool isBroadwise, bool isTop) {
    if (!guarded(c)) return nullptr;
    auto g = std::make_shared<UIGrid3Manager>(pieces(c, tStr, 3), isBroadwise);
    g->setSize(w, h);
    g->setX(x);
    g->setY(y);
    layers_[isTop ? Top : Bottom]->addChild(g);
    return g;
}

// Assembles a window background as a separate layered widget and merges it into this one at the
// end. Parts added later to the same layer lie over earlier ones, so the order of the put calls is
// the drawing order. With isTop set, the glow and the arrow strips go to the Top layer; everything
// else stays in Bottom.
std::shared_ptr<GpuLayerDisplayBase> GpuLayerDisplayBase::addCommonBg(GpuContentDisplayBase* c, double w, double h,
                                                                      double x, double y, bool isTop,
                                                                      bool isShowTopBg) {
    if (!guarded(c)) return nullptr;
    auto b = std::make_shared<GpuLayerDisplayBase>();
    const auto& bottom = b->panelBottomLayer();
    const auto& upper = isTop ? b->panelTopLayer() : b->panelBottomLayer();
    // Accepts null, so a missing texture costs only its own part of the background.
    auto put = [&](const gpu::SpritePtr& layer, const gpu::DisplayObjectPtr& o) {
        if (o) layer->addChild(o);
    };
    auto image = [&](const std::string& name, double ix, double iy) {
        auto img = imageOf(c, name);
        if (!img) {
            Utility::debug(this, "窗口背景贴图缺失：" + name);
            return img;
        }
        img->setX(ix);
        img->setY(iy);
        return img;
    };
    const auto geo = CommonBgLayout::compute(w, h);

    auto body = std::make_shared<UIGrid9Manager>(pieces(c, "bg_grid9_0", 9));
    body->setSize(static_cast<int32_t>(w), static_cast<int32_t>(h));
    body->setAlpha(0.8);
    put(bottom, body);

    auto shadow = std::make_shared<UIGrid3Manager>(pieces(c, "bg_shadow_grid9_0", 3), true);
    // Inset by 11 on each side: a 400 × 300 window gets a 378 × 278 shadow at (11, 11).
    shadow->setSize(static_cast<int32_t>(w - 22), static_cast<int32_t>(h - 22));
    shadow->setX(11);
    shadow->setY(11);
    shadow->setHeight(h - 22);
    shadow->setAlpha(0.8);
    put(bottom, shadow);

    put(bottom, image("bg_border_arrow", -1, -1));
    // The same corner turned to the lower right. Both scales are -1, so the image extends up and
    // left from its position, which is why it is placed at the far corner.
    if (auto a = image("bg_border_arrow", w + 1, h + 1)) {
        a->setScaleX(-1);
        a->setScaleY(-1);
        put(bottom, a);
    }

    if (auto e = image("bg_border_y", 5, 21)) {
        e->setHeight(geo.edgeY);
        put(bottom, e);
    }
    // The flip is on the image and the height on a holder around it, so sizing does not touch the
    // negative scale. In a 400 × 300 window the holder sits at (393, 279) and the edge runs
    // upwards from there.
    if (auto e = image("bg_border_y", 0, 0)) {
        e->setScaleY(-1);
        auto holder = gpu::Sprite::create();
        holder->addChild(e);
        holder->setHeight(geo.edgeY);
        holder->setX(w - 7);
        holder->setY(h - 21);
        put(bottom, holder);
    }
    if (auto e = image("bg_border_x", 20, 5)) {
        e->setWidth(geo.edgeX);
        put(bottom, e);
    }
    // Built the same way for the bottom edge: at 400 × 300 the holder sits at (380, 294) and the
    // edge runs to the left.
    if (auto e = image("bg_border_x", 0, 0)) {
        e->setScaleX(-1);
        auto holder = gpu::Sprite::create();
        holder->addChild(e);
        holder->setWidth(geo.edgeX);
        holder->setX(w - 20);
        holder->setY(h - 6);
        put(bottom, holder);
    }

    for (const auto& t : geo.tiles) {
        auto tile = image("common_bg_texture_grid9", t.x, t.y);
        // All tiles use this one texture, so if it is missing the remaining ones would fail too,
        // each with its own message.
        if (!tile) break;
        // The corners go top left, top right, bottom left, bottom right. A tile with u = 0.5 and v
        // = 1 shows the left half of the texture, so a cut tile is cropped and not squeezed.
        tile->setTexCoords(0, gpu::Point(0, 0));
        tile->setTexCoords(1, gpu::Point(t.u, 0));
        tile->setTexCoords(2, gpu::Point(0, t.v));
        tile->setTexCoords(3, gpu::Point(t.u, t.v));
        tile->setWidth(t.width);
        tile->setHeight(t.height);
        tile->setAlpha(0.2);
        put(bottom, tile);
    }

    if (auto hl = image("top_highlight_bg", 0, 10)) {
        // No value means the texture keeps its own width. The width has to be settled before the
        // next line, which centres by it: a 301 wide highlight in a 400 wide window lands at 49,
        // with the fraction cut off.
        if (auto hw = CommonBgLayout::highlightWidth(w)) hl->setWidth(*hw);
        hl->setX(static_cast<int32_t>((w - hl->width()) / 2));
        put(bottom, hl);
    }

    auto glow = std::make_shared<UIGrid9Manager>(pieces(c, "bg_Inner_glow_grid9_0", 9));
    // Inset by 12 on each side, so a 400 × 300 window gets a 376 × 276 glow.
    glow->setSize(static_cast<int32_t>(w - 24), static_cast<int32_t>(h - 24));
    glow->setX(12);
    glow->setY(12);
    put(upper, glow);

    // Joins an image and its mirror copy into one symmetrical strip. The copy is placed at 802 and
    // extends left from there; the holder is then scaled as a whole, so both halves shrink alike.
    // For w = 400 it starts at 9 and is 380 wide.
    auto strip = [&](const std::string& name, double sy) {
        auto holder = gpu::Sprite::create();
        if (auto a = image(name, 0, 0)) holder->addChild(a);
        if (auto m = image(name, 802, 0)) {
            m->setScaleX(-1);
            holder->addChild(m);
        }
        holder->setX(9);
        holder->setY(sy);
        holder->setWidth(w - 20);
        put(upper, holder);
    };
    if (isShowTopBg) strip("bg_top_arrow_grid9", 10);
    strip("bg_bottom_arrow_grid9", h - 16);

    b->setTouchable(false);
    b->setX(x);
    b->setY(y);
    // This is the layered merge, so the background's Bottom parts land in this widget's Bottom
    // layer and its Top parts in Top. Content added to those layers later is drawn over it.
    addChild(b);
    return b;
}

std::shared_ptr<UIDummy> GpuLayerDisplayBase::addDummy(GpuContentDisplayBase* c, int32_t x, int32_t y, double w,
                                                       double h, const DummyFn& callback, const std::string& name,
                                                       double scale) {
    if (!guarded(c)) return nullptr;
    // The dummy is told at creation whether there is a callback, so an empty one must be decided
    // on before this call.
    auto d = UIDummy::create(c, static_cast<bool>(callback), scale);
    d->setName(name);
    d->setX(x);
    d->setY(y);
    d->setWidth(w);
    d->setHeight(h);
    d->registerClickCallback(callback);
    layers_[Top]->addChild(d);
    return d;
}

namespace {
// Gathers the arguments for the widget kit. A width or height of 0 or less keeps the default of
// ButtonSpec, and without an icon name the icon stays null.
ButtonSpec buttonSpec(GpuContentDisplayBase* c, const std::string& iconStr, const std::string& btnTxt, int32_t w,
                      int32_t h, const std::string& common, const std::string& highlight,
                      const std::string& disabled) {
    ButtonSpec s;
    s.c = c;
    s.btnIcon = iconStr.empty() ? nullptr : imageOf(c, iconStr);
    if (w > 0) s.width = w;
    if (h > 0) s.height = h;
    s.btnTxt = btnTxt;
    s.btnCommonStr = common;
    s.btnHighlightStr = highlight;
    s.btnDisabledStr = disabled;
    return s;
}
}  // namespace

// Gives null when the atlas is not mapped, no kit is installed or the kit makes no button. With
// isAdd false the button is returned unattached, and the caller has to add it.
gpu::DisplayObjectPtr GpuLayerDisplayBase::addButton(GpuContentDisplayBase* c, const std::string& iconStr,
                                                     const std::string& btnTxt, int32_t x, int32_t y, int32_t w,
                                                     int32_t h, bool isAdd, const std::string& btnCommonStr,
                                                     const std::string& btnHightlightStr,
                                                     const std::string& btnDisabledStr, bool isTop) {
    if (!guarded(c)) return nullptr;
    auto* k = kit();
    if (!k) return nullptr;
    auto rec = buttonSpec(c, iconStr, btnTxt, w, h, btnCommonStr, btnHightlightStr, btnDisabledStr);
    auto btn = k->createSimpleButton(rec, this, isTop);
    if (!btn) return nullptr;
    // The position is set through the layered type, so that it reaches the button's layers; a
    // button of another kind is returned without one.
    if (auto lw = asLayered(btn)) {
        lw->setX(x);
        lw->setY(y);
    }
    if (isAdd) addChild(btn);
    return btn;
}

gpu::DisplayObjectPtr GpuLayerDisplayBase::addCashButton(GpuContentDisplayBase* c, const std::string& iconStr,
                                                         const std::string& btnTxt, int32_t x, int32_t y, int32_t w,
                                                         int32_t h, bool isAdd, bool isTop,
                                                         const std::string& btnCommonStr,
                                                         const std::string& btnHightlightStr,
                                                         const std::string& btnDisabledStr) {
    // The same button as addButton makes; only the order of the parameters differs, with isTop
    // before the texture names.
    return addButton(c, iconStr, btnTxt, x, y, w, h, isAdd, btnCommonStr, btnHightlightStr, btnDisabledStr, isTop);
}

gpu::DisplayObjectPtr GpuLayerDisplayBase::addRedButton(GpuContentDisplayBase* c, const std::string& iconStr,
                                                        const std::string& btnTxt, int32_t x, int32_t y, int32_t w,
                                                        int32_t h, bool isAdd, const std::string& btnCommonStr,
                                                        const std::string& btnHightlightStr,
                                                        const std::string& btnDisabledStr) {
    // Passes true for isTop, which callers of this variant cannot change.
    return addButton(c, iconStr, btnTxt, x, y, w, h, isAdd, btnCommonStr, btnHightlightStr, btnDisabledStr, true);
}

gpu::DisplayObjectPtr GpuLayerDisplayBase::addGraphicalButton(GpuContentDisplayBase* c, const std::string& iconStr,
                                                              int32_t x, int32_t y, bool isAdd,
                                                              const std::string& btnCommonStr,
                                                              const std::string& btnHighlightStr, int32_t iconDisX,
                                                              int32_t iconDisY) {
    if (!guarded(c)) return nullptr;
    auto* k = kit();
    if (!k) return nullptr;
    // Graphical buttons have a fixed size of 107 × 97, no label and a fixed texture name for the
    // disabled state.
    auto rec = buttonSpec(c, iconStr, "", 107, 97, btnCommonStr, btnHighlightStr,
                           "button_graphical_disabled_grid9_0");
    // The offset is set on the icon and also stored in the record, so the two must be changed
    // together.
    if (rec.btnIcon) {
        rec.btnIcon->setX(iconDisX);
        rec.btnIcon->setY(iconDisY);
    }
    rec.iconDisX = iconDisX;
    rec.iconDisY = iconDisY;
    rec.bgIsBroadwise = false;
    rec.isGraphical = true;
    auto btn = k->createSimpleButton(rec, this, true);
    if (!btn) return nullptr;
    if (auto lw = asLayered(btn)) {
        lw->setSkewX(kSlant);
        lw->setX(x);
        lw->setY(y);
    }
    if (isAdd) addChild(btn);
    return btn;
}

gpu::DisplayObjectPtr GpuLayerDisplayBase::addTabButton(GpuContentDisplayBase* c, const std::string& iconStr,
                                                        const std::string& btnTxt, int32_t x, int32_t y, int32_t w,
                                                        int32_t h, int32_t top, bool isAdd,
                                                        const std::string& btnCommonStr,
                                                        const std::string& btnHightlightStr,
                                                        const std::string& btnDisabledStr) {
    if (!guarded(c)) return nullptr;
    auto* k = kit();
    if (!k) return nullptr;
    auto rec = buttonSpec(c, iconStr, btnTxt, w, h, btnCommonStr, btnHightlightStr, btnDisabledStr);
    rec.txtTop = top;
    // A tab is placed directly and goes into the Top layer as one object, unlike the other
    // buttons, which are merged through addChild.
    auto tab = k->createTabButton(rec, this);
    if (!tab) return nullptr;
    tab->setX(x);
    tab->setY(y);
    tab->setSkewX(kSlant);
    if (isAdd) layers_[Top]->addChild(tab);
    return tab;
}

// There is no isAdd choice here: a switch that could be created is always added to the Top layer.
// Its two background textures are fixed.
gpu::DisplayObjectPtr GpuLayerDisplayBase::addSwitch(GpuContentDisplayBase* c, const std::string& iconStr,
                                                     const std::string& txt, int32_t x, int32_t y) {
    if (!guarded(c)) return nullptr;
    auto* k = kit();
    if (!k) return nullptr;
    auto sw = k->createSwitch(c, "button_graphical_common", "button_graphical_disabled", iconStr, txt, this);
    if (!sw) return nullptr;
    sw->setX(x);
    sw->setY(y);
    layers_[Top]->addChild(sw);
    return sw;
}

// The input field goes to the host's 2D layer and not into this widget, so moving, hiding or
// removing the widget does not affect it. No position is set; the caller places the returned field
// and takes it away again.
std::shared_ptr<overlay::TextField> GpuLayerDisplayBase::addTextField2D(double w, double h, double size,
                                                                    uint32_t color, bool isPassword) {
    auto f = std::make_shared<overlay::TextField>();
    f->setHeight(h);
    f->setWidth(w);
    f->setDisplayAsPassword(isPassword);
    f->setType(overlay::TextField::INPUT);
    overlay::TextFormat fmt;
    fmt.size = size;
    fmt.color = color;
    f->setDefaultTextFormat(fmt);
    // Without a 2D layer the field is still returned, but it is not on display until the caller
    // adds it somewhere.
    if (auto* layer = DisplayHost::instance().layer2d()) layer->addChild(f);
    else Utility::debug(this, "2D层不存在，输入框未加入显示列表");
    return f;
}

}  // namespace vt
