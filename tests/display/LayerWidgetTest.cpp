#include <gtest/gtest.h>

#include "display/panel/GpuContentDisplayBase.h"
#include "display/panel/GpuLayerDisplayBase.h"
#include "display/panel/LayerSprite.h"
#include "platform/gpu/Quad.h"

using namespace vt;

namespace {
using L = GpuLayerDisplayBase;

std::shared_ptr<L> widget() { return std::make_shared<L>(); }

// A quad named after its widget and layer, placed in that layer of the widget.
gpu::QuadPtr piece(const std::shared_ptr<L>& w, L::Layer layer, const std::string& name) {
    auto q = gpu::Quad::create(10, 10);
    q->setName(name);
    w->layer(layer)->addChild(q);
    return q;
}

// The names of the pieces drawn by a root layer, in drawing order.
void collect(const gpu::DisplayObject* o, std::vector<std::string>& out) {
    if (auto* c = dynamic_cast<const gpu::DisplayObjectContainer*>(o)) {
        for (auto& ch : c->children()) collect(ch.get(), out);
    } else {
        out.push_back(o->name());
    }
}
std::vector<std::string> drawOrder(const gpu::DisplayObject& root) {
    std::vector<std::string> out;
    collect(&root, out);
    return out;
}
}  // namespace

TEST(LayerWidget, MergedLayerOrderOfTwoWidgets) {
    auto root = std::make_shared<GpuContentDisplayBase>();
    auto a = widget(), b = widget();
    piece(a, L::Bottom, "a.frame");
    piece(a, L::Top, "a.skin");
    piece(a, L::Text, "a.text");
    piece(b, L::Bottom, "b.frame");
    piece(b, L::Top, "b.skin");
    EXPECT_EQ(root->addChild(a), a);
    root->addChild(b);
    // Within a layer the later widget draws over the earlier; across layers, every lower-layer piece first.
    EXPECT_EQ(drawOrder(*root), (std::vector<std::string>{"a.frame", "b.frame", "a.skin", "b.skin", "a.text"}));
    EXPECT_EQ(a->layerParent(), root);
}

TEST(LayerWidget, ContentRootStacksThirteenLayers) {
    auto root = std::make_shared<GpuContentDisplayBase>();
    std::vector<std::string> names;
    for (auto& c : root->children()) names.push_back(c->name());
    EXPECT_EQ(names, (std::vector<std::string>{"panelBottomLayer", "dynamicLayer", "equips", "heroicons", "item",
                                               "skill", "peticons", "panelTopLayer", "topDynamicLayer",
                                               "topPanelLayer", "textLayer", "aniLayer", "allTopPanelLayer"}));
    EXPECT_NEAR(root->alpha(), 0.999, 1e-9);
    EXPECT_DOUBLE_EQ(root->aniLayer()->alpha(), 1);
}

TEST(LayerWidget, AddingToAnotherWidgetMovesThePieces) {
    auto root = std::make_shared<GpuContentDisplayBase>();
    auto holder = widget(), w = widget();
    root->addChild(holder);
    root->addChild(w);
    EXPECT_EQ(w->panelBottomLayer()->parent(), root->panelBottomLayer().get());
    holder->addChild(w);
    EXPECT_EQ(w->panelBottomLayer()->parent(), holder->panelBottomLayer().get());
    EXPECT_EQ(root->panelBottomLayer()->numChildren(), 1);
    EXPECT_EQ(w->layerParent(), holder);
}

TEST(LayerWidget, FanOutLeavesTheAnimationLayerAlone) {
    auto w = widget();
    w->setAlpha(0.5);
    w->setVisible(false);
    w->setScaleX(2);
    w->setX(30);
    for (int i = 0; i < L::LayerCount; ++i) {
        const auto& l = w->layer(static_cast<L::Layer>(i));
        EXPECT_DOUBLE_EQ(l->x(), 30) << i;
        if (i == L::Ani) {
            EXPECT_DOUBLE_EQ(l->alpha(), 1);
            EXPECT_TRUE(l->visible());
            EXPECT_DOUBLE_EQ(l->scaleX(), 1);
        } else {
            EXPECT_DOUBLE_EQ(l->alpha(), 0.5) << i;
            EXPECT_FALSE(l->visible()) << i;
            EXPECT_DOUBLE_EQ(l->scaleX(), 2) << i;
        }
    }
    EXPECT_DOUBLE_EQ(w->alpha(), 0.5);
    EXPECT_DOUBLE_EQ(w->gpu::Sprite::alpha(), 1);  // the widget's own container is untouched
}

TEST(LayerWidget, TouchabilityWhenBuiltAndAfterAssignment) {
    auto w = widget();
    for (int i : {L::Dynamic, L::TopDynamic, L::Text, L::Ani, L::Equips, L::PetIcons})
        EXPECT_FALSE(w->layer(static_cast<L::Layer>(i))->touchable()) << i;
    for (int i : {L::Bottom, L::Top, L::TopPanel, L::AllTop}) EXPECT_TRUE(w->layer(static_cast<L::Layer>(i))->touchable());
    w->setTouchable(true);
    for (int i = 0; i < L::LayerCount; ++i) EXPECT_TRUE(w->layer(static_cast<L::Layer>(i))->touchable()) << i;
}

TEST(LayerWidget, WidthAndHeightAreMeasuredOverTheirLayers) {
    auto w = widget();
    auto a = piece(w, L::Bottom, "a");
    a->setY(5);
    auto t = piece(w, L::Top, "t");
    t->setWidth(40);
    auto d = piece(w, L::TopDynamic, "d");  // counted in the height only
    d->setWidth(100);
    d->setY(50);
    EXPECT_DOUBLE_EQ(w->width(), 40);
    EXPECT_DOUBLE_EQ(w->height(), 60);  // 0 (empty layers sit at 0) .. 60
    w->setWidth(80);
    EXPECT_DOUBLE_EQ(w->panelTopLayer()->width(), 80);
    EXPECT_DOUBLE_EQ(w->panelBottomLayer()->width(), 80);
    EXPECT_DOUBLE_EQ(w->textLayer()->scaleX(), 1);  // empty bounds keep scale 1
}

TEST(LayerWidget, RemovalAndReAdding) {
    auto root = std::make_shared<GpuContentDisplayBase>();
    auto w = widget();
    piece(w, L::Bottom, "w.frame");
    piece(w, L::Ani, "w.movie");
    root->addChild(w);
    auto plain = gpu::Quad::create(1, 1);
    EXPECT_EQ(root->addChild(plain), nullptr);  // added although the answer is null
    EXPECT_EQ(plain->parent(), root.get());
    EXPECT_EQ(root->removeChild(w), w);
    for (int i = 0; i < L::LayerCount; ++i) EXPECT_EQ(w->layer(static_cast<L::Layer>(i))->parent(), nullptr);
    EXPECT_EQ(w->layerParent(), root);  // removal keeps it
    EXPECT_EQ(root->removeChild(plain), nullptr);
    EXPECT_EQ(plain->parent(), root.get());
    root->addChild(w);
    EXPECT_EQ(drawOrder(*root->panelBottomLayer()), std::vector<std::string>{"w.frame"});
    root->removeChildren();
    for (int i = 0; i < L::LayerCount; ++i) EXPECT_EQ(root->layer(static_cast<L::Layer>(i))->numChildren(), 0);
    EXPECT_EQ(plain->parent(), root.get());
}

TEST(LayerWidget, APlainObjectOnAWidgetThatIsNoRootIsKeptUndrawnInItsOwnContainer) {
    auto root = std::make_shared<GpuContentDisplayBase>();
    auto w = widget();
    piece(w, L::Bottom, "w.frame");
    auto plain = gpu::Quad::create(1, 1);
    plain->setName("w.plain");
    auto late = gpu::Quad::create(1, 1);
    late->setName("w.late");
    EXPECT_EQ(w->addChild(plain), nullptr);  // before the merge
    EXPECT_EQ(plain->parent(), w.get());
    root->addChild(w);
    EXPECT_EQ(w->addLayerChildAt(late, 0), nullptr);  // after it; the index is not used
    EXPECT_EQ(late->parent(), w.get());
    EXPECT_EQ(w->getChildIndex(late.get()), 1);
    // Neither is drawn: the merged widget's own container is not under the root.
    EXPECT_EQ(drawOrder(*root), std::vector<std::string>{"w.frame"});
    // Emptying the layers leaves them where they are.
    w->removeChildren();
    EXPECT_EQ(plain->parent(), w.get());
    EXPECT_EQ(late->parent(), w.get());
}

TEST(LayerWidget, APlainObjectOnALayerRootIsDrawnAsItsOwnChild) {
    auto root = std::make_shared<GpuContentDisplayBase>();
    auto plain = gpu::Quad::create(1, 1);
    plain->setName("root.plain");
    EXPECT_EQ(root->addChild(plain), nullptr);
    EXPECT_EQ(plain->parent(), root.get());
    root->removeChildren();
    EXPECT_EQ(drawOrder(*root).back(), "root.plain");
}

TEST(LayerWidget, AddLayerChildAtIndexPerLayer) {
    auto root = std::make_shared<GpuContentDisplayBase>();
    auto a = widget(), b = widget();
    piece(a, L::Bottom, "a");
    piece(b, L::Bottom, "b");
    root->addChild(a);
    root->addLayerChildAt(b, 0);
    EXPECT_EQ(drawOrder(*root->panelBottomLayer()), (std::vector<std::string>{"b", "a"}));
    auto c = widget();
    piece(c, L::Bottom, "c");
    root->addLayerChildAt(c, 7);  // beyond every layer's count: appended
    EXPECT_EQ(drawOrder(*root->panelBottomLayer()), (std::vector<std::string>{"b", "a", "c"}));
}

TEST(LayerWidget, LayerSpriteShowsTenLayersOnly) {
    auto s = LayerSprite::create();
    EXPECT_EQ(s->numChildren(), 10);
    auto w = widget();
    piece(w, L::Bottom, "frame");
    piece(w, L::TopDynamic, "icon");
    piece(w, L::TopPanel, "over");
    piece(w, L::Ani, "movie");
    piece(w, L::AllTop, "avatar");
    EXPECT_EQ(s->addChild(w), w);
    EXPECT_EQ(drawOrder(*s), (std::vector<std::string>{"frame", "icon"}));
    EXPECT_FALSE(w->layerParent());
    auto plain = gpu::Quad::create(1, 1);
    EXPECT_EQ(s->addChild(plain), nullptr);
    EXPECT_EQ(plain->parent(), s->panelTopLayer().get());
    EXPECT_EQ(s->addChild(nullptr), nullptr);
    s->setX(12);
    s->setScaleY(2);
    for (auto& l : s->children()) {
        EXPECT_DOUBLE_EQ(l->x(), 12);
        EXPECT_DOUBLE_EQ(l->scaleY(), 2);
    }
    EXPECT_DOUBLE_EQ(s->x(), 12);
    s->removeChildren();
    EXPECT_EQ(drawOrder(*s), std::vector<std::string>{});
}

// Code that knows only the display object (motions, tweens) reaches the layers, not the invisible holder.
TEST(LayerWidget, PropertiesSetThroughThePlainDisplayObject) {
    auto w = widget();
    auto s = LayerSprite::create();
    struct Case {
        gpu::DisplayObject& o;
        const gpu::SpritePtr& layer;
    } cases[] = {{*w, w->panelBottomLayer()}, {*s, s->panelBottomLayer()}};
    for (auto& c : cases) {
        c.o.setX(12);
        c.o.setY(-4);
        c.o.setScaleX(2);
        EXPECT_DOUBLE_EQ(c.layer->x(), 12);
        EXPECT_DOUBLE_EQ(c.layer->y(), -4);
        EXPECT_DOUBLE_EQ(c.layer->scaleX(), 2);
        EXPECT_DOUBLE_EQ(c.o.x(), 12);
        EXPECT_DOUBLE_EQ(c.o.gpu::DisplayObject::x(), 0);  // the holder itself stays where it is
    }
    gpu::DisplayObject& o = *w;
    o.setAlpha(0.25);
    o.setBlendMode("add");
    EXPECT_DOUBLE_EQ(w->panelTopLayer()->alpha(), 0.25);
    EXPECT_STREQ(o.blendMode(), "add");
    EXPECT_DOUBLE_EQ(w->aniLayer()->alpha(), 1);
}

// Code that holds only the container (a generic parent, a builder) adds and removes through the layers too.
TEST(LayerWidget, ChildrenRoutedThroughThePlainContainer) {
    auto w = widget();
    auto s = LayerSprite::create();
    struct Case {
        gpu::DisplayObjectContainer& c;
        const gpu::SpritePtr& bottom;
        const gpu::SpritePtr& top;
    } cases[] = {{*w, w->panelBottomLayer(), w->panelTopLayer()}, {*s, s->panelBottomLayer(), s->panelTopLayer()}};
    for (auto& c : cases) {
        auto child = widget();
        piece(child, L::Bottom, "child.frame");
        EXPECT_EQ(c.c.addChild(child), child);
        EXPECT_EQ(child->panelBottomLayer()->parent(), c.bottom.get());
        EXPECT_EQ(child->parent(), nullptr);  // never a plain child of the holder
        auto plain = gpu::Quad::create(1, 1);
        EXPECT_EQ(c.c.addChild(plain), nullptr);
        c.c.removeChildren();
        EXPECT_EQ(c.bottom->numChildren(), 0);
        EXPECT_EQ(c.top->numChildren(), 0);
    }
    // A plain object goes to the widget's own container and stays there; a LayerSprite puts it on its top layer.
    auto plain = gpu::Quad::create(1, 1);
    w->addChild(plain);
    EXPECT_EQ(plain->parent(), w.get());
    auto onSprite = gpu::Quad::create(1, 1);
    s->addChild(onSprite);
    EXPECT_EQ(onSprite->parent(), s->panelTopLayer().get());
    auto child = widget();
    gpu::DisplayObjectContainer& c = *w;
    c.addChild(child);
    EXPECT_EQ(c.removeChild(child), child);
    EXPECT_EQ(child->panelBottomLayer()->parent(), nullptr);
}

// A widget merged into another leaves that widget when told to leave its parent.
TEST(LayerWidget, MergedWidgetLeavesItsLayerParent) {
    auto holder = widget(), w = widget();
    piece(w, L::Bottom, "w.frame");
    holder->addChild(w);
    static_cast<gpu::DisplayObject&>(*w).removeFromParent();
    EXPECT_EQ(holder->panelBottomLayer()->numChildren(), 0);
    EXPECT_EQ(w->panelBottomLayer()->parent(), nullptr);
}

// A merged widget lives as long as its layers hang under another widget's, even when nobody else keeps it: its
// listeners and handlers stay bound to a live object.
TEST(LayerWidget, AMergedWidgetLivesWhileItsLayersAreMerged) {
    auto root = std::make_shared<GpuContentDisplayBase>();
    auto other = widget();
    std::weak_ptr<L> kept, removed, moved;
    {
        auto a = widget(), b = widget(), c = widget();
        root->addChild(a);
        root->addChild(b);
        root->addLayerChildAt(c, 0);
        kept = a, removed = b, moved = c;
        root->removeChild(b);
        other->addChild(c);  // taken by another widget: the first lets go of it
    }
    EXPECT_FALSE(kept.expired());
    EXPECT_TRUE(removed.expired());
    EXPECT_FALSE(moved.expired());
    other.reset();
    EXPECT_TRUE(moved.expired());
    root->removeChildren();
    EXPECT_TRUE(kept.expired());
    // A widget that leaves by itself is let go as well.
    auto d = widget();
    std::weak_ptr<L> left = d;
    root->addChild(d);
    d->removeFromParent();
    d.reset();
    EXPECT_TRUE(left.expired());
}
