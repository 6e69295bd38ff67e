#pragma once
// The push button of every screen: normal, pressed and disabled skins, an optional icon and label, and four
// decorations (red tips dot, remaining-uses badge, VIP lock badge, max mark). A layered widget: its skins,
// holders and icon lie in its top layer (or bottom layer), its label in its text layer, so they merge into
// the layers of the widget it is added to. It calls the functions the screen registered and raises nothing.
//
// Touch: a press shows the pressed skin; a release with the finger never having left calls the release and
// click functions, each followed by a 500 ms touch lock, and plays "ButtonClick". Disabling disarms the
// handlers; it never changes touchability. Staging (its top layer put on the stage) lays it out again.
#include <cstdint>
#include <memory>

#include "core/events/GlobalTimer.h"
#include "display/panel/GpuEventDispatcher.h"
#include "display/panel/GpuLayerDisplayBase.h"
#include "display/text/UITextField.h"
#include "widgets/buttons/SimpleButtonUiData.h"

namespace vt {

class UITipsTime;
class UITipsVIPOpen;

class UISimpleButton : public GpuLayerDisplayBase {
public:
    // The button keeps the record itself, not a copy: later changes to its fields (the icon above all, which
    // the button also writes into) reach the button at its next layout or redraw.
    static std::shared_ptr<UISimpleButton> create(std::shared_ptr<SimpleButtonUiData> data, GpuLayerDisplayBase* owner,
                                                  bool isTop = true);
    // A record built for this call alone (the usual designated initialiser): the button keeps it.
    static std::shared_ptr<UISimpleButton> create(const SimpleButtonUiData& data, GpuLayerDisplayBase* owner,
                                                  bool isTop = true) {
        return create(std::make_shared<SimpleButtonUiData>(data), owner, isTop);
    }
    ~UISimpleButton() override;

    void registerClickBtnCallback(const ButtonFn& f) { click_ = f; }
    void registerMouseDownCallback(const ButtonFn& f) { down_ = f; }
    void registerMouseUpCallback(const ButtonFn& f) { up_ = f; }
    void registerMouseOutCallback(const ButtonFn& f) { out_ = f; }
    amf::Value param{amf::Undefined{}};

    void setEnabled(bool v);
    bool enabled() const { return _enable; }
    void setVipOpen(int32_t level, bool locked);
    bool vipOpen() const { return _vipEnabled; }
    void setText(const std::string& t);
    void setTips(bool v);
    void setTipsDisX(double v);
    void setTipsDisY(double v);
    void setTipsTime(int32_t t);
    void setIsMax(bool v);
    void dispose() override;

    // Pieces (tests and screens that restyle them).
    const gpu::DisplayObjectPtr& commonSkin() const { return common_; }
    const gpu::DisplayObjectPtr& highlightSkin() const { return highlight_; }
    const gpu::DisplayObjectPtr& disabledSkin() const { return disabled_; }
    const gpu::SpritePtr& skinHolder() const { return skinHolder_; }
    const gpu::SpritePtr& overlayHolder() const { return overlayHolder_; }
    const gpu::SpritePtr& tipsHolder() const { return tipsHolder_; }
    const gpu::ImagePtr& icon() const { return data_->btnIcon; }
    const std::shared_ptr<SimpleButtonUiData>& record() const { return data_; }
    const std::shared_ptr<UITextField>& caption() const { return caption_; }
    const std::shared_ptr<UITipsTime>& tipsTimeBadge() const { return tipsTime_; }
    const std::shared_ptr<UITipsVIPOpen>& vipBadge() const { return vipBadge_; }
    const gpu::ImagePtr& maxImage() const { return maxImg_; }
    GpuLayerDisplayBase* owner() const { return owner_; }
    bool skinsOnTop() const { return isTop_; }
    // The layer that holds the skins and takes the touches.
    const gpu::SpritePtr& skinLayer() const { return isTop_ ? panelTopLayer() : panelBottomLayer(); }

    // A skin: a three-slice of the given size for a name holding "grid9" (decided by the normal skin's name),
    // else a single image.
    static gpu::DisplayObjectPtr makeSkin(GpuContentDisplayBase* c, const std::string& name, bool slices,
                                          int32_t w, int32_t h, bool broadwise);

protected:
    UISimpleButton() = default;

private:
    void build();
    void onStaged(gpu::Event&);
    void layoutLabel(double W, double H);
    void redraw(bool enabled);
    void showSkin(const gpu::DisplayObjectPtr& skin);
    void callWithParam(const ButtonFn& f);
    void onDown(gpu::DisplayObject*, double, double);
    void onUp(gpu::DisplayObject*, double, double);
    void onOut(gpu::DisplayObject*, double, double);
    void unlock();
    double boxW() const;
    double boxH() const;

    std::shared_ptr<SimpleButtonUiData> data_;
    GpuLayerDisplayBase* owner_ = nullptr;
    bool isTop_ = true;
    gpu::DisplayObjectPtr common_, highlight_, disabled_;
    gpu::SpritePtr skinHolder_, overlayHolder_, tipsHolder_, maxHolder_;
    std::shared_ptr<UITextField> caption_;
    std::shared_ptr<UITipsTime> tipsTime_;
    std::shared_ptr<UITipsVIPOpen> vipBadge_;
    gpu::ImagePtr maxImg_;
    bool _enable = true, _vipEnabled = true, _mouseOut = false;
    bool armed_ = true;
    int32_t tipsDisX_ = 0, tipsDisY_ = 0;
    ButtonFn click_, down_, up_, out_;
    GpuEventDispatcherPtr adapter_;
    TimerHandle unlock_;  // gives the touch back after a press
};

using UISimpleButtonPtr = std::shared_ptr<UISimpleButton>;

}  // namespace vt
