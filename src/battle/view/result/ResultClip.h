#pragma once
// Base of the result clips: a multi-layer clip of the result screen's atlas whose code-filled layers are slots,
// each addressed by its build position and the symbol its layer must carry. A matching layer's motion moves a
// carrier holding the slot's own container, so showing or hiding the container outlasts the clip's (re)start; a
// wrapped slot puts the layer's image into a new container, so the clip can show or hide the image while the
// motion plays. A layer that does not match is drawn as the art has it.
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "display/anim/MultiLayerMc.h"
#include "platform/gpu/Image.h"
#include "platform/gpu/Sprite.h"

namespace vt {

class GpuContentDisplayBase;

class ResultClip : public MultiLayerMc {
public:
    // Builds the clip from its description (nothing without one); the slots are filled as the layers are built.
    void build(const std::string& description, GpuContentDisplayBase* content, int32_t w, int32_t h);

    GpuContentDisplayBase* content() const { return content_; }
    int32_t screenW() const { return w_; }
    int32_t screenH() const { return h_; }
    int32_t halfExtra() const { return (h_ - 720) / 2; }
    // Whether the layer at that build position carried the slot's symbol.
    bool slotFilled(size_t position) const { return filled_.count(position) != 0; }

protected:
    ResultClip() { keepOnEnd = true; }

    struct Slot {
        std::string symbol;
        gpu::DisplayObjectPtr content;  // rides on the layer's motion; for a wrapped slot, the wrapper
        bool wrapped = false;
    };
    // The slots a clip fills, set before build.
    std::map<size_t, Slot> slots_;
    // The image a wrapped slot took from its layer.
    gpu::ImagePtr wrappedImage(size_t position) const;

    void createNormalLayer(const std::string& layerName, const XmlNode& xmlLayer, const TextureMapPtr& mapTexture,
                           const XMLInfoPtr& xmlInfoLayer, double scale, const TextureMapPtr& mapTexture2) override;
    // Raises a UI event through the result panel, when the content and its panel exist.
    void raise(const std::string& event) const;

    GpuContentDisplayBase* content_ = nullptr;
    int32_t w_ = 1280, h_ = 720;

private:
    std::map<size_t, bool> filled_;
    std::map<size_t, gpu::ImagePtr> wrappedImages_;
};

}  // namespace vt
