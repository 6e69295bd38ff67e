#pragma once
// A tab: a plain container (not a layered widget) with its nine-slice (or single-image) skins, icon and caption.
#include <memory>

#include "display/UITextField.h"
#include "platform/gpu/Sprite.h"
#include "widgets/SimpleButtonUiData.h"

namespace vt {

class GpuLayerDisplayBase;

class UITabButton : public gpu::Sprite {
public:
    static std::shared_ptr<UITabButton> create(const SimpleButtonUiData& data, GpuLayerDisplayBase* owner);

    const gpu::DisplayObjectPtr& commonSkin() const { return common_; }
    const gpu::DisplayObjectPtr& selectedSkin() const { return selected_; }
    const gpu::DisplayObjectPtr& disabledSkin() const { return disabled_; }
    const std::shared_ptr<UITextField>& caption() const { return caption_; }

protected:
    UITabButton() = default;

private:
    GpuLayerDisplayBase* owner_ = nullptr;
    gpu::DisplayObjectPtr common_, selected_, disabled_;
    std::shared_ptr<UITextField> caption_;
};

}  // namespace vt
