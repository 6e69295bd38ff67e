#pragma once
// A GPU image made from a classic display object: usually the image view the resource cache delivered for a
// file (made from its pixels unchanged, restored from the file after a lost context), sometimes a vector shape
// drawn at run time (drawn into a bitmap first, not restored). It owns the texture it made.
#include <memory>
#include <optional>
#include <string>

#include "core/res/ImageView.h"
#include "platform/gpu/ConcreteTexture.h"
#include "platform/gpu/Image.h"
#include "platform/overlay/DisplayObject.h"

namespace vt {

class ImageWrapper : public gpu::Image {
public:
    // An image view: with equal scales its pixels are used unchanged at scale 1/sx (the offset is not used);
    // with unequal scales it is drawn like any other object.
    static std::shared_ptr<ImageWrapper> create(const ImageView& view, const std::optional<std::string>& url = {},
                                                double tx = 0, double ty = 0, double scaleX = 1, double scaleY = 1);
    // Any other classic object: drawn into a bitmap of its width x scaleX by its height x scaleY through a
    // move by (tx, ty) and then a scale by (scaleX, scaleY).
    static std::shared_ptr<ImageWrapper> create(overlay::DisplayObject& object,
                                                const std::optional<std::string>& url = {}, double tx = 0,
                                                double ty = 0, double scaleX = 1, double scaleY = 1);

    const gpu::ConcreteTexturePtr& ownTexture() const { return own_; }
    // Disposes its texture, then itself.
    void dispose() override;

protected:
    explicit ImageWrapper(gpu::ConcreteTexturePtr t) : gpu::Image(t), own_(std::move(t)) {}

private:
    static std::shared_ptr<ImageWrapper> make(gpu::ConcreteTexturePtr t);
    gpu::ConcreteTexturePtr own_;
};

}  // namespace vt
