#pragma once
// A layered button: its skins (normal, pressed, disabled), graphical overlay and icon lie on its own top layer
// (or bottom layer), its caption on its text layer. It places its own icon and caption.
#include <memory>

#include "display/GpuLayerDisplayBase.h"
#include "display/UITextField.h"
#include "widgets/SimpleButtonUiData.h"

namespace vt {

class UISimpleButton : public GpuLayerDisplayBase {
public:
    static std::shared_ptr<UISimpleButton> create(const SimpleButtonUiData& data, GpuLayerDisplayBase* owner,
                                                  bool isTop = true);

    const gpu::DisplayObjectPtr& commonSkin() const { return common_; }
    const gpu::DisplayObjectPtr& highlightSkin() const { return highlight_; }
    const gpu::DisplayObjectPtr& disabledSkin() const { return disabled_; }
    const gpu::ImagePtr& icon() const { return icon_; }
    const std::shared_ptr<UITextField>& caption() const { return caption_; }
    GpuLayerDisplayBase* owner() const { return owner_; }
    bool skinsOnTop() const { return isTop_; }

    // A skin: a three-slice of the given size for a name holding "grid9", else a single image.
    static gpu::DisplayObjectPtr makeSkin(GpuContentDisplayBase* c, const std::string& name, int32_t w, int32_t h,
                                          bool broadwise);

private:
    void build(const SimpleButtonUiData& d);
    GpuLayerDisplayBase* owner_ = nullptr;
    bool isTop_ = true;
    gpu::DisplayObjectPtr common_, highlight_, disabled_;
    gpu::ImagePtr icon_;
    std::shared_ptr<UITextField> caption_;
};

}  // namespace vt
