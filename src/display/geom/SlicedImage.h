#pragma once
// A container of fixed images placed from the image list of an animation description (children named
// "Image" with name, x and y): the layers of the battle figures' frame animations. The first listed image
// lies on top.
#include <memory>

#include "core/data/XMLInfo.h"
#include "core/data/XmlDocument.h"
#include "display/texture/TextureLoaderContext.h"
#include "platform/gpu/Sprite.h"

namespace vt {

class SlicedImage : public gpu::Sprite {
public:
    // With a compact tree node the list is read from it (positions cut to integers) and the element is not
    // used; else from the element (positions as real numbers). Images are scaled by `scale`, positions not.
    static std::shared_ptr<SlicedImage> create(const XmlNode& element, const TextureMapPtr& map,
                                               const XMLInfoPtr& info = nullptr, double scale = 1);

protected:
    SlicedImage() = default;

private:
    void place(const std::string& name, double x, double y, const TextureMapPtr& map, double scale);
};

}  // namespace vt
