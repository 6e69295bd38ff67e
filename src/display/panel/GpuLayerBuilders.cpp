// The builders of the layered widget: each creates one standard element from its record and puts it on the
// layer of its kind.
#include "core/base/Utility.h"
#include "display/base/DisplayHost.h"
#include "display/geom/CommonBgLayout.h"
#include "display/geom/UIGrid3Manager.h"
#include "display/geom/UIGrid9Manager.h"
#include "display/panel/GpuContentDisplayBase.h"
#include "display/panel/GpuLayerDisplayBase.h"
#include "display/panel/UIDummy.h"
#include "display/panel/WidgetKit.h"
#include "display/text/UITextField.h"

namespace vt {

namespace {
// The skew shared by slanted numbers, graphical buttons and tabs, so that they lean alike.
constexpr double kSlant = 0.15;

// Images are named after their texture, so screens and the tutorial can find them again.
gpu::ImagePtr imageOf(GpuContentDisplayBase* c, const std::string& name) {
    // Null stands for a missing content root, map or texture alike; callers skip the picture or
    // pass the null on.
    auto t = c ? c->textureOf(name) : nullptr;
    if (!t) return nullptr;
    auto img = gpu::Image::create(t);
    img->setName(name);
    return img;
}

// Numbers run from 1 to n. A missing picture is logged and kept as a null entry, so the others
// hold their places: with n = 3 and the second missing, the result is first, null, third.
std::vector<gpu::ImagePtr> pieces(GpuContentDisplayBase* c, const std::string& prefix, int n) {
    std::vector<gpu::ImagePtr> out;
    for (int i = 1; i <= n; ++i) {
        auto img = imageOf(c, prefix + std::to_string(i));
        if (!img) Utility::debug(std::string("vt::GpuLayerDisplayBase"), "切片贴图缺失：" + prefix + std::to_string(i));
        out.push_back(img);
    }
    return out;
}

// The installed kit, or null (and a debug line) before the kit has started.
WidgetKit* kit() {
    if (WidgetKit::installed()) return &WidgetKit::get();
    Utility::debug(std::string("vt::GpuLayerDisplayBase"), "控件库尚未安装，无法创建按钮");
    return nullptr;
}

// The kit's record of a button: a size of 0 leaves the record's own.
ButtonRecord buttonRecord(GpuContentDisplayBase* c, const std::string& icon, const std::string& text, int32_t w,
                          int32_t h, const std::string& common, const std::string& highlight,
                          const std::string& disabled) {
    ButtonRecord r;
    r.c = c;
    // An empty name and a name without a texture both leave the button without an icon.
    r.btnIcon = icon.empty() ? nullptr : imageOf(c, icon);
    if (w > 0) r.width = w;
    if (h > 0) r.height = h;
    r.btnTxt = text;
    r.btnCommonStr = common;
    r.btnHighlightStr = highlight;
    r.btnDisabledStr = disabled;
    return r;
}

std::shared_ptr<UITextField> textField(int32_t fontSize, const std::optional<ColorSet>& color) {
    auto f = UITextField::create();
    // Without a colour the field keeps the one it was created with.
    if (color) f->setColor(color);
    f->setFontSize(fontSize);
    return f;
}
}  // namespace

// True once the content root has its texture map. Builders that draw from the folder return null
// before that, so screens call them from the loaded callback or later; texts, numbers and input
// fields do not ask.
bool GpuLayerDisplayBase::guarded(GpuContentDisplayBase* c) const { return c && c->mapPanelToAtlas(); }

gpu::ImagePtr GpuLayerDisplayBase::placeImage(GpuContentDisplayBase* c, const ImageArgs& a,
                                              const gpu::SpritePtr& layer) {
    if (!guarded(c)) return nullptr;
    // The frame of the lowest item quality is never drawn.
    if (a.texture == "small_quality_1") return nullptr;
    auto img = imageOf(c, a.texture);
    if (!img) return nullptr;
    img->setX(a.x);
    img->setY(a.y);
    // A size of 0 keeps the texture's own: width 0 with height 40 changes the height and leaves
    // the width as it is.
    if (a.width != 0) img->setWidth(a.width);
    if (a.height != 0) img->setHeight(a.height);
    img->setAlpha(a.alpha);
    layer->addChild(img);
    return img;
}

gpu::ImagePtr GpuLayerDisplayBase::addBottomChild(GpuContentDisplayBase* c, const ImageArgs& a) {
    return placeImage(c, a, layers_[Bottom]);
}

gpu::ImagePtr GpuLayerDisplayBase::addTopChild(GpuContentDisplayBase* c, const ImageArgs& a) {
    return placeImage(c, a, layers_[Top]);
}

std::shared_ptr<UITextField> GpuLayerDisplayBase::addText(const TextArgs& a) {
    auto f = textField(a.fontSize, a.color);
    // Wrapping width, leading and maximum height are passed on only when above 0; otherwise the
    // field's own settings hold.
    if (a.multilineW > 0) f->setMultilineW(a.multilineW);
    if (a.leading > 0) f->setLeading(a.leading);
    if (a.maxHeight > 0) f->setMaxHeight(a.maxHeight);
    f->setStarX(a.x);
    f->setAlign(a.align);
    f->setText(a.text);
    f->setY(a.y);
    layers_[Text]->addChild(f);
    // The field is split over two layers: itself on Text, its iconSp() on Top.
    layers_[Top]->addChild(f->iconSp());
    return f;
}

std::shared_ptr<UITextField> GpuLayerDisplayBase::addNumber(const NumberArgs& a) {
    // Numbers are set two sizes smaller than asked: a requested 20 gives 18.
    auto f = textField(a.fontSize - 2, a.color);
    f->setStarX(a.x);
    f->setAlign(a.align);
    f->setText(a.text);
    f->setY(a.y);
    if (a.slanted) f->setSkewX(kSlant);
    layers_[Text]->addChild(f);
    layers_[Top]->addChild(f->iconSp());
    return f;
}

std::shared_ptr<UIGrid9Manager> GpuLayerDisplayBase::addUIGrid9(GpuContentDisplayBase* c, const Grid9Args& a) {
    if (!guarded(c)) return nullptr;
    // With a piece missing the nine-slice is still created, placed and returned, but it lays
    // nothing out; a non-null result is no proof that something is drawn.
    auto g = std::make_shared<UIGrid9Manager>(pieces(c, a.texture, 9));
    g->setSize(a.width, a.height);
    g->setX(a.x);
    g->setY(a.y);
    layers_[a.onTop ? Top : Bottom]->addChild(g);
    return g;
}

std::shared_ptr<UIGrid3Manager> GpuLayerDisplayBase::addUIGrid3(GpuContentDisplayBase* c, const Grid3Args& a) {
    if (!guarded(c)) return nullptr;
    // Three pieces instead of nine; broadwise is handed on to the three-slice.
    auto g = std::make_shared<UIGrid3Manager>(pieces(c, a.texture, 3), a.broadwise);
    g->setSize(a.width, a.height);
    g->setX(a.x);
    g->setY(a.y);
    layers_[a.onTop ? Top : Bottom]->addChild(g);
    return g;
}

namespace {
// The window background of addCommonBg, built in the order it is drawn: the body and its shadow, the border,
// the texture tiles and the highlight on the lower layer; the inner glow and the arrow strips above.
class CommonBgBuilder {
public:
    // The layout is computed once from the size given here, and the border and the tiles take
    // their lengths from it. The size stays fractional; steps that need whole numbers cut it, so
    // 400.7 becomes 400.
    CommonBgBuilder(const GpuLayerDisplayBase* owner, GpuContentDisplayBase* c, const CommonBgArgs& a)
        : owner_(owner), c_(c), w_(a.width), h_(a.height), geo_(CommonBgLayout::compute(a.width, a.height)) {}

    void body(const gpu::SpritePtr& layer) {
        auto body = std::make_shared<UIGrid9Manager>(pieces(c_, "bg_grid9_0", 9));
        body->setSize(static_cast<int32_t>(w_), static_cast<int32_t>(h_));
        body->setAlpha(0.8);
        layer->addChild(body);

        auto shadow = std::make_shared<UIGrid3Manager>(pieces(c_, "bg_shadow_grid9_0", 3), true);
        // 22 less in size and 11 in offset leave a margin of 11 on each side: at width 400 the
        // shadow runs from 11 to 389.
        shadow->setSize(static_cast<int32_t>(w_ - 22), static_cast<int32_t>(h_ - 22));
        shadow->setX(11);
        shadow->setY(11);
        // setSize takes whole numbers; this sets the uncut height, 278.5 for a window 300.5 high.
        shadow->setHeight(h_ - 22);
        shadow->setAlpha(0.8);
        layer->addChild(shadow);
    }

    void border(const gpu::SpritePtr& layer) {
        put(layer, image("bg_border_arrow", -1, -1));
        // Both scales are negative, so the picture is drawn up and to the left of its origin. The
        // origin (w + 1, h + 1) thus mirrors the first arrow at (-1, -1).
        if (auto a = image("bg_border_arrow", w_ + 1, h_ + 1)) {
            a->setScaleX(-1);
            a->setScaleY(-1);
            layer->addChild(a);
        }
        if (auto e = image("bg_border_y", 5, 21)) {
            e->setHeight(geo_.edgeY);
            layer->addChild(e);
        }
        // The right edge is the left one turned over. The flip sits on the picture and the stretch
        // on a holder, so setting the height does not touch the negative scale. The picture
        // reaches upwards from the holder's origin, 21 above the bottom, as the left edge starts
        // 21 below the top.
        if (auto e = image("bg_border_y", 0, 0)) {
            e->setScaleY(-1);
            auto holder = gpu::Sprite::create();
            holder->addChild(e);
            holder->setHeight(geo_.edgeY);
            holder->setX(w_ - 7);
            holder->setY(h_ - 21);
            layer->addChild(holder);
        }
        if (auto e = image("bg_border_x", 20, 5)) {
            e->setWidth(geo_.edgeX);
            layer->addChild(e);
        }
        // The bottom edge is built the same way: flipped sideways, it reaches left from w - 20,
        // matching the top edge that starts at 20.
        if (auto e = image("bg_border_x", 0, 0)) {
            e->setScaleX(-1);
            auto holder = gpu::Sprite::create();
            holder->addChild(e);
            holder->setWidth(geo_.edgeX);
            holder->setX(w_ - 20);
            holder->setY(h_ - 6);
            layer->addChild(holder);
        }
    }

    void textureTiles(const gpu::SpritePtr& layer) {
        for (const auto& t : geo_.tiles) {
            auto tile = image("common_bg_texture_grid9", t.x, t.y);
            // The tiles share one texture, so if it is missing for the first it is missing for the
            // rest; stopping leaves one debug line instead of one per tile.
            if (!tile) break;
            // The corners go top left, top right, bottom left, bottom right. A tile with u = 0.5
            // shows the left half of the picture instead of squeezing the whole into its width.
            tile->setTexCoords(0, gpu::Point(0, 0));
            tile->setTexCoords(1, gpu::Point(t.u, 0));
            tile->setTexCoords(2, gpu::Point(0, t.v));
            tile->setTexCoords(3, gpu::Point(t.u, t.v));
            tile->setWidth(t.width);
            tile->setHeight(t.height);
            tile->setAlpha(0.2);
            layer->addChild(tile);
        }
    }

    void highlight(const gpu::SpritePtr& layer) {
        if (auto hl = image("top_highlight_bg", 0, 10)) {
            // No value means the picture keeps its own width.
            if (auto hw = CommonBgLayout::highlightWidth(w_)) hl->setWidth(*hw);
            // Centred after the width is set, since it reads the final width. The result is cut to
            // a whole number: 401 wide with a highlight of 300 gives 50, not 50.5.
            hl->setX(static_cast<int32_t>((w_ - hl->width()) / 2));
            layer->addChild(hl);
        }
    }

    void innerGlow(const gpu::SpritePtr& layer) {
        auto glow = std::make_shared<UIGrid9Manager>(pieces(c_, "bg_Inner_glow_grid9_0", 9));
        // The glow keeps a margin of 12 on each side: 24 off the size, 12 in offset.
        glow->setSize(static_cast<int32_t>(w_ - 24), static_cast<int32_t>(h_ - 24));
        glow->setX(12);
        glow->setY(12);
        layer->addChild(glow);
    }

    // An arrow strip: the picture and its mirror, stretched over the width.
    void arrowStrip(const gpu::SpritePtr& layer, const std::string& name, double y) {
        auto holder = gpu::Sprite::create();
        if (auto a = image(name, 0, 0)) holder->addChild(a);
        // Flipped, the picture is drawn leftwards from x = 802, so that point is the right end of
        // the strip before stretching.
        if (auto m = image(name, 802, 0)) {
            m->setScaleX(-1);
            holder->addChild(m);
        }
        holder->setX(9);
        holder->setY(y);
        // Set after both halves are in, because the width scales the holder by the bounds of its
        // children. The strip then runs from 9 to w - 11.
        holder->setWidth(w_ - 20);
        layer->addChild(holder);
    }

    double height() const { return h_; }

private:
    static void put(const gpu::SpritePtr& layer, const gpu::DisplayObjectPtr& o) {
        if (o) layer->addChild(o);
    }
    // Logs a missing picture and returns null; the drawing steps leave that part out and go on
    // with the rest.
    gpu::ImagePtr image(const std::string& name, double x, double y) const {
        auto img = imageOf(c_, name);
        if (!img) {
            Utility::debug(owner_, "窗口背景贴图缺失：" + name);
            return img;
        }
        img->setX(x);
        img->setY(y);
        return img;
    }

    // Used only as the sender of the debug lines.
    const GpuLayerDisplayBase* owner_;
    GpuContentDisplayBase* c_;
    double w_, h_;
    CommonBgLayout geo_;
};
}  // namespace

std::shared_ptr<GpuLayerDisplayBase> GpuLayerDisplayBase::addCommonBg(GpuContentDisplayBase* c,
                                                                      const CommonBgArgs& a) {
    if (!guarded(c)) return nullptr;
    // The background is a layered widget of its own, so its parts lie on its layers and not on
    // those of this widget. The caller can move or remove it as one object.
    auto b = std::make_shared<GpuLayerDisplayBase>();
    const auto& lower = b->panelBottomLayer();
    // Without onTop both names mean the same layer. The glow and the strips still lie over the
    // body there, because they are added after it; keep the order of the calls below.
    const auto& upper = a.onTop ? b->panelTopLayer() : b->panelBottomLayer();
    CommonBgBuilder bg(this, c, a);
    bg.body(lower);
    bg.border(lower);
    bg.textureTiles(lower);
    bg.highlight(lower);
    bg.innerGlow(upper);
    if (a.showTopBg) bg.arrowStrip(upper, "bg_top_arrow_grid9", 10);
    // The lower strip starts 16 above the bottom edge, at 284 for a height of 300.
    bg.arrowStrip(upper, "bg_bottom_arrow_grid9", bg.height() - 16);

    // Touches are not caught by the window background.
    b->setTouchable(false);
    b->setX(a.x);
    b->setY(a.y);
    addChild(b);
    return b;
}

std::shared_ptr<UIDummy> GpuLayerDisplayBase::addDummy(GpuContentDisplayBase* c, const DummyArgs& a) {
    if (!guarded(c)) return nullptr;
    // The second argument tells the dummy whether there is a click handler at all.
    auto d = UIDummy::create(c, static_cast<bool>(a.onClick), a.scale);
    d->setName(a.name);
    d->setX(a.x);
    d->setY(a.y);
    // Sized after creation, so width and height apply to whatever the dummy holds by then.
    d->setWidth(a.width);
    d->setHeight(a.height);
    d->registerClickCallback(a.onClick);
    layers_[Top]->addChild(d);
    return d;
}

// Common path of the plain, cash and red buttons. The caller's texture prefixes and layer choice
// win; the parameters are the defaults of the kind and count only where the arguments leave a
// value out.
gpu::DisplayObjectPtr GpuLayerDisplayBase::placeButton(GpuContentDisplayBase* c, const ButtonArgs& a,
                                                       const char* common, const char* highlight, bool onTop) {
    if (!guarded(c)) return nullptr;
    auto* k = kit();
    if (!k) return nullptr;
    auto rec = buttonRecord(c, a.icon, a.text, a.width, a.height, a.common.value_or(common),
                            a.highlight.value_or(highlight), a.disabled.value_or("button_disabled_grid9_0"));
    auto btn = k->createSimpleButton(rec, this, a.onTop.value_or(onTop));
    if (!btn) return nullptr;
    // A button that is not a layered widget is returned without being positioned here.
    if (auto lw = asLayered(btn)) {
        lw->setX(a.x);
        lw->setY(a.y);
    }
    // With add off the button is finished but has no parent; attaching it is left to the caller.
    if (a.add) addChild(btn);
    return btn;
}

gpu::DisplayObjectPtr GpuLayerDisplayBase::addButton(GpuContentDisplayBase* c, const ButtonArgs& a) {
    return placeButton(c, a, "button_common_grid9_0", "button_highlight_grid9_0", true);
}

gpu::DisplayObjectPtr GpuLayerDisplayBase::addCashButton(GpuContentDisplayBase* c, const ButtonArgs& a) {
    // The one kind of the three whose onTop default is false.
    return placeButton(c, a, "button_common_yellow_grid9_0", "button_highlight_yellow_grid9_0", false);
}

gpu::DisplayObjectPtr GpuLayerDisplayBase::addRedButton(GpuContentDisplayBase* c, const ButtonArgs& a) {
    return placeButton(c, a, "button_common_red_grid9_0", "button_highlight_red_grid9_0", true);
}

gpu::DisplayObjectPtr GpuLayerDisplayBase::addGraphicalButton(GpuContentDisplayBase* c,
                                                              const GraphicalButtonArgs& a) {
    if (!guarded(c)) return nullptr;
    auto* k = kit();
    if (!k) return nullptr;
    // Graphical buttons have a fixed size of 107 by 97 and no label.
    auto rec = buttonRecord(c, a.icon, "", 107, 97, a.common, a.highlight, "button_graphical_disabled_grid9_0");
    if (rec.btnIcon) {
        // The offset goes to the picture and, below, into the record as well; the record gets it
        // even when there is no icon.
        rec.btnIcon->setX(a.iconOffsetX);
        rec.btnIcon->setY(a.iconOffsetY);
    }
    rec.iconDisX = a.iconOffsetX;
    rec.iconDisY = a.iconOffsetY;
    rec.bgIsBroadwise = false;
    rec.isGraphical = true;
    auto btn = k->createSimpleButton(rec, this, true);
    if (!btn) return nullptr;
    if (auto lw = asLayered(btn)) {
        // The whole button is slanted, not just its background.
        lw->setSkewX(kSlant);
        lw->setX(a.x);
        lw->setY(a.y);
    }
    if (a.add) addChild(btn);
    return btn;
}

gpu::DisplayObjectPtr GpuLayerDisplayBase::addTabButton(GpuContentDisplayBase* c, const TabButtonArgs& a) {
    if (!guarded(c)) return nullptr;
    auto* k = kit();
    if (!k) return nullptr;
    auto rec = buttonRecord(c, a.icon, a.text, a.width, a.height, a.common, a.highlight, a.disabled);
    rec.txtTop = a.textTop;
    auto tab = k->createTabButton(rec, this);
    if (!tab) return nullptr;
    tab->setX(a.x);
    tab->setY(a.y);
    tab->setSkewX(kSlant);
    // Tabs go on the Top layer, unlike the buttons above, which are added through addChild.
    if (a.add) layers_[Top]->addChild(tab);
    return tab;
}

gpu::DisplayObjectPtr GpuLayerDisplayBase::addSwitch(GpuContentDisplayBase* c, const SwitchArgs& a) {
    if (!guarded(c)) return nullptr;
    auto* k = kit();
    if (!k) return nullptr;
    // The kit gets texture names here, not a filled record, and the switch is put on the Top layer
    // without an option to leave it out.
    auto sw = k->createSwitch(c, "button_graphical_common", "button_graphical_disabled", a.icon, a.text, this);
    if (!sw) return nullptr;
    sw->setX(a.x);
    sw->setY(a.y);
    layers_[Top]->addChild(sw);
    return sw;
}

// Makes an input field of the 2D overlay. It joins the host's 2D layer and not a layer of this
// widget, so removing the widget does not take the field along; whoever asked for it has to remove
// it. Its position is not set here.
std::shared_ptr<overlay::TextField> GpuLayerDisplayBase::addTextField2D(const TextField2DArgs& a) {
    auto f = std::make_shared<overlay::TextField>();
    f->setHeight(a.height);
    f->setWidth(a.width);
    f->setDisplayAsPassword(a.password);
    f->setType(overlay::TextField::INPUT);
    overlay::TextFormat fmt;
    fmt.size = a.size;
    fmt.color = a.color;
    f->setDefaultTextFormat(fmt);
    // Without a 2D layer the field is still returned, so callers can go on using it, but it is on
    // no display list.
    if (auto* layer = DisplayHost::get().layer2d()) layer->addChild(f);
    else Utility::debug(this, "2D层不存在，输入框未加入显示列表");
    return f;
}

}  // namespace vt
