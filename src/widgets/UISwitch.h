#pragma once
// A switch: a plain container with its on and off skins, an icon and a caption of size 20 in the yellow set.
#include <memory>
#include <string>

#include "display/UITextField.h"
#include "platform/gpu/Image.h"
#include "platform/gpu/Sprite.h"

namespace vt {

class GpuContentDisplayBase;
class GpuLayerDisplayBase;

class UISwitch : public gpu::Sprite {
public:
    static std::shared_ptr<UISwitch> create(GpuContentDisplayBase* c, const std::string& onSkin,
                                            const std::string& offSkin, const std::string& icon,
                                            const std::string& caption, GpuLayerDisplayBase* owner);

    const gpu::ImagePtr& onSkin() const { return on_; }
    const gpu::ImagePtr& offSkin() const { return off_; }
    const gpu::ImagePtr& icon() const { return icon_; }
    const std::shared_ptr<UITextField>& caption() const { return caption_; }

protected:
    UISwitch() = default;

private:
    GpuLayerDisplayBase* owner_ = nullptr;
    gpu::ImagePtr on_, off_, icon_;
    std::shared_ptr<UITextField> caption_;
};

}  // namespace vt
