#pragma once
// One slanted tab: a plain container (its builder slants it) with normal, current and disabled looks, a
// selection frame, an overlay texture and a red tips dot; its label lies in the owner's text layer, upright.
// Any release of a touch that began on it clicks it, while it is enabled and not the current tab.
#include <cstdint>
#include <memory>

#include "display/panel/GpuEventDispatcher.h"
#include "display/text/UITextField.h"
#include "platform/gpu/Sprite.h"
#include "widgets/buttons/SimpleButtonUiData.h"

namespace vt {

class GpuLayerDisplayBase;

class UITabButton : public gpu::Sprite {
public:
    static std::shared_ptr<UITabButton> create(const SimpleButtonUiData& data, GpuLayerDisplayBase* owner);
    ~UITabButton() override;

    void registerClickBtnCallback(const ButtonFn& f) { click_ = f; }
    void setParam(const amf::Value& p) { param_ = p; }
    void setEnabled(bool v);
    bool enabled() const { return enabled_; }
    void setCurTab(bool v);
    bool curTab() const { return cur_; }
    void setTipsVisible(bool v) { dotHolder_->setVisible(v); }
    bool tipsVisible() const { return dotHolder_->visible(); }
    void setVisible(bool v) override;
    void dispose() override;

    const gpu::DisplayObjectPtr& commonSkin() const { return common_; }
    const gpu::DisplayObjectPtr& selectedSkin() const { return selected_; }
    const gpu::DisplayObjectPtr& disabledSkin() const { return disabled_; }
    const gpu::DisplayObjectPtr& selectFrame() const { return frame_; }
    const gpu::SpritePtr& skinHolder() const { return skinHolder_; }
    const gpu::SpritePtr& overlayHolder() const { return overlayHolder_; }
    const gpu::ImagePtr& icon() const { return data_.btnIcon; }
    const std::shared_ptr<UITextField>& caption() const { return caption_; }
    bool releaseArmed() const { return armed_; }

protected:
    UITabButton() = default;

private:
    void build();
    void onStaged(gpu::Event&);
    void applyLook();
    void onUp(gpu::DisplayObject*, double, double);

    SimpleButtonUiData data_;
    GpuLayerDisplayBase* owner_ = nullptr;
    gpu::DisplayObjectPtr common_, selected_, disabled_, frame_;
    gpu::SpritePtr skinHolder_, overlayHolder_, dotHolder_;
    std::shared_ptr<UITextField> caption_;
    bool enabled_ = true, cur_ = false, armed_ = true;
    amf::Value param_{amf::Undefined{}};
    ButtonFn click_;
    GpuEventDispatcherPtr adapter_;
};

using UITabButtonPtr = std::shared_ptr<UITabButton>;

}  // namespace vt
