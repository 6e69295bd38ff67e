#pragma once
// Base of every layered widget. A widget does not hold the pieces it shows: it owns thirteen draw layers and
// puts each piece into the layer of its kind. Merging a widget into another (addChild) attaches each of its
// layers under the parent's layer of the same name, so the pieces of one kind of every widget of a screen
// follow each other in drawing order (one atlas after another, one batch each). Only a layer root (the
// panel's content root, LayerSprite) shows its layers as its own children; other widgets are invisible by
// themselves, and their display properties are passed on to their layers one by one.
#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "display/panel/LayerBuilderArgs.h"
#include "display/text/ColorUtil.h"
#include "platform/gpu/Image.h"
#include "platform/gpu/Sprite.h"
#include "platform/overlay/TextField.h"
#include "platform/runtime/Fn.h"

namespace vt {

class GpuContentDisplayBase;
class UIGrid9Manager;
class UIGrid3Manager;
class UITextField;
class UIDummy;

class GpuLayerDisplayBase : public gpu::Sprite {
public:
    // The five shared icon atlases, each with a layer of its own (the folder "art_assets/" + key).
    static const std::array<std::string, 5>& iconKeys();

    enum Layer {
        Bottom,
        Dynamic,
        Equips,
        HeroIcons,
        Item,
        Skill,
        PetIcons,
        Top,
        TopDynamic,
        TopPanel,
        Text,
        Ani,
        AllTop,
        LayerCount
    };

    GpuLayerDisplayBase();
    ~GpuLayerDisplayBase() override = default;

    // --- layers
    const gpu::SpritePtr& textLayer() const { return layers_[Text]; }
    const gpu::SpritePtr& topPanelLayer() const { return layers_[TopPanel]; }
    const gpu::SpritePtr& allTopPanelLayer() const { return layers_[AllTop]; }
    const gpu::SpritePtr& panelTopLayer() const { return layers_[Top]; }
    const gpu::SpritePtr& panelBottomLayer() const { return layers_[Bottom]; }
    const gpu::SpritePtr& dynamicLayer() const { return layers_[Dynamic]; }
    const std::map<std::string, gpu::SpritePtr>& dynamicDict() const { return dynamicDict_; }
    const gpu::SpritePtr& topDynamicLayer() const { return layers_[TopDynamic]; }
    const gpu::SpritePtr& aniLayer() const { return layers_[Ani]; }
    const gpu::SpritePtr& layer(Layer l) const { return layers_[l]; }
    std::shared_ptr<GpuLayerDisplayBase> layerParent() const { return layerParent_.lock(); }
    void setLayerParent(const std::shared_ptr<GpuLayerDisplayBase>& p) { layerParent_ = p; }

    // --- property fan-outs (read from the bottom layer unless stated)
    bool touchable() const override;
    void setTouchable(bool v) override;  // all thirteen layers
    double x() const override;
    void setX(double v) override;  // all thirteen layers
    double y() const override;
    void setY(double v) override;
    // The rest leave the animation layer alone.
    double scaleX() const override;
    void setScaleX(double v) override;
    double scaleY() const override;
    void setScaleY(double v) override;
    bool visible() const override;
    void setVisible(bool v) override;
    double alpha() const override;
    void setAlpha(double v) override;
    double rotation() const override;
    void setRotation(double v) override;
    const char* blendMode() const override;
    void setBlendMode(const std::string& mode) override;
    double pivotX() const override;
    void setPivotX(double v) override;
    double pivotY() const override;
    void setPivotY(double v) override;
    double skewX() const override;
    void setSkewX(double v) override;
    double skewY() const override;
    void setSkewY(double v) override;
    // Widest of the bottom, top, dynamic and text layers.
    double width() const override;
    // From the smallest y to the largest bottom over the bottom, top, dynamic, top-dynamic and text layers.
    double height() const override;
    // Each layer but the animation layer is scaled so that its own bounds take the size.
    void setWidth(double w) override;
    void setHeight(double h) override;

    // Empty: widgets and contents replace them to fill or refresh themselves.
    virtual void show() {}
    virtual void hide() {}

    // --- builders (each creates one standard element, puts it on its layer and returns it; those given a
    // content build nothing, answering null, until the content's atlas map is loaded). Defined in
    // GpuLayerBuilders.cpp; the records and their defaults are in LayerBuilderArgs.h.
    gpu::ImagePtr addBottomChild(GpuContentDisplayBase* c, const ImageArgs& a);
    gpu::ImagePtr addTopChild(GpuContentDisplayBase* c, const ImageArgs& a);
    std::shared_ptr<UITextField> addText(const TextArgs& a);
    std::shared_ptr<UITextField> addNumber(const NumberArgs& a);
    std::shared_ptr<UIGrid9Manager> addUIGrid9(GpuContentDisplayBase* c, const Grid9Args& a);
    std::shared_ptr<UIGrid3Manager> addUIGrid3(GpuContentDisplayBase* c, const Grid3Args& a);
    std::shared_ptr<GpuLayerDisplayBase> addCommonBg(GpuContentDisplayBase* c, const CommonBgArgs& a);
    std::shared_ptr<UIDummy> addDummy(GpuContentDisplayBase* c, const DummyArgs& a);
    // Skins left out: "button_common_grid9_0", "button_highlight_grid9_0", "button_disabled_grid9_0", on the
    // top layer.
    gpu::DisplayObjectPtr addButton(GpuContentDisplayBase* c, const ButtonArgs& a);
    // Skins left out: the yellow ones, on the bottom layer.
    gpu::DisplayObjectPtr addCashButton(GpuContentDisplayBase* c, const ButtonArgs& a);
    // Skins left out: the red ones, on the top layer.
    gpu::DisplayObjectPtr addRedButton(GpuContentDisplayBase* c, const ButtonArgs& a);
    gpu::DisplayObjectPtr addGraphicalButton(GpuContentDisplayBase* c, const GraphicalButtonArgs& a);
    gpu::DisplayObjectPtr addTabButton(GpuContentDisplayBase* c, const TabButtonArgs& a);
    gpu::DisplayObjectPtr addSwitch(GpuContentDisplayBase* c, const SwitchArgs& a);

    // A classic input field of the overlay, put on the GPU root's classic container (not part of the widget;
    // it stays there until its owner removes it).
    std::shared_ptr<overlay::TextField> addTextField2D(const TextField2DArgs& a);

    // --- merging
    // A layered widget: its layers join this widget's layers of the same name (answer: o). Any other object
    // becomes a plain child of this widget's own container, which only a layer root draws (answer: null,
    // although it was added); removeChildren leaves it there.
    gpu::DisplayObjectPtr addChild(const gpu::DisplayObjectPtr& o) override;
    // The same with each layer inserted at index of this widget's layer (appended when the layer is shorter).
    gpu::DisplayObjectPtr addLayerChildAt(const gpu::DisplayObjectPtr& o, int index);
    // A widget merged into another leaves that widget (its layer parent) instead of its own container.
    void removeFromParent(bool dispose = false) override;
    // Detaches a layered child's layers where they are attached directly; nothing is disposed. Plain objects
    // are left in place (answer: null).
    gpu::DisplayObjectPtr removeChild(const gpu::DisplayObjectPtr& child, bool dispose = false) override;
    // Empties every layer (what other widgets merged into them included), without disposing; plain children stay.
    void removeChildren(int beginIndex = 0, int endIndex = -1, bool dispose = false) override;

    static std::shared_ptr<GpuLayerDisplayBase> asLayered(const gpu::DisplayObjectPtr& o) {
        return std::dynamic_pointer_cast<GpuLayerDisplayBase>(o);
    }

protected:
    std::array<gpu::SpritePtr, LayerCount> layers_;

private:
    template <class F>
    void fanOut(bool withAni, F f) {
        for (int i = 0; i < LayerCount; ++i)
            if (withAni || i != Ani) f(*layers_[i]);
    }
    bool guarded(GpuContentDisplayBase* c) const;
    void addPlainChild(const gpu::DisplayObjectPtr& o);
    gpu::ImagePtr placeImage(GpuContentDisplayBase* c, const ImageArgs& a, const gpu::SpritePtr& layer);
    gpu::DisplayObjectPtr placeButton(GpuContentDisplayBase* c, const ButtonArgs& a, const char* common,
                                      const char* highlight, bool onTop);

    // Keeps a merged widget alive while its layers hang under this widget's: its layers hold no reference to
    // it, so a widget added and not kept by the caller (a button with its click handler) would die at once and
    // leave its listeners bound to a destroyed object.
    void keepMerged(const std::shared_ptr<GpuLayerDisplayBase>& w);

    std::map<std::string, gpu::SpritePtr> dynamicDict_;
    std::weak_ptr<GpuLayerDisplayBase> layerParent_;
    std::vector<std::shared_ptr<GpuLayerDisplayBase>> merged_;
};

using GpuLayerDisplayBasePtr = std::shared_ptr<GpuLayerDisplayBase>;

}  // namespace vt
