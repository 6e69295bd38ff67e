/*
 * Turns classic display content into a GPU image that holds its own texture. The two create()
 * overloads end in make(): an image view with equal scales goes there directly, while other
 * content is first drawn into a bitmap. An image view with unequal scales reaches that drawing by
 * being wrapped in a display object and passed to the second overload.
 */
#include "display/texture/ImageWrapper.h"

#include <cmath>

#include "display/texture/TextureAgent.h"
#include "platform/gpu/GpuError.h"
#include "platform/overlay/Bitmap.h"
#include "platform/overlay/SoftwareRenderer.h"
#include "platform/overlay/Sprite.h"

namespace vt {

std::shared_ptr<ImageWrapper> ImageWrapper::make(gpu::ConcreteTexturePtr t) {
    // The constructor is protected, so make_shared cannot call it; this local subclass gives it a
    // public one.
    struct Made : ImageWrapper {
        explicit Made(gpu::ConcreteTexturePtr t) : ImageWrapper(std::move(t)) {}
    };
    return std::make_shared<Made>(std::move(t));
}

std::shared_ptr<ImageWrapper> ImageWrapper::create(const ImageView& view, const std::optional<std::string>& url,
                                                   double tx, double ty, double scaleX, double scaleY) {
    if (!view.hasPixels()) throw gpu::GpuError("ImageWrapper: the image view has no pixels");
    // A scale of 2 on both axes gives a texture scale of 0.5. Zero is kept out because of the
    // division.
    if (scaleX == scaleY && scaleX != 0)
        return make(TextureAgent::fromBitmap(view, url, false, false, 1 / scaleX));
    // The pixels are copied since BitmapData takes them over, and the view keeps its own.
    image::Bitmap copy = *view.bitmap;
    auto shown = std::make_shared<overlay::Bitmap>(std::make_shared<overlay::BitmapData>(std::move(copy)));
    return create(*shown, url, tx, ty, scaleX, scaleY);
}

std::shared_ptr<ImageWrapper> ImageWrapper::create(overlay::DisplayObject& object,
                                                   const std::optional<std::string>& url, double tx, double ty,
                                                   double scaleX, double scaleY) {
    // The cast drops the fraction: a width of 33 at scale 1.5 gives 49 pixels.
    const int w = static_cast<int>(object.width() * scaleX);
    const int h = static_cast<int>(object.height() * scaleY);
    // The object is drawn without its own place: it is moved into a scaled holder for the drawing and then put
    // back where it was.
    auto* parent = object.parent();
    // Read before the holder takes the object, as afterwards its place in the old parent is lost.
    const int index = parent ? parent->getChildIndex(&object) : -1;
    // Holds the object while it is between parents; it must already be owned by a shared_ptr.
    auto keep = object.shared_from_this();
    const double ox = object.x(), oy = object.y();
    auto holder = std::make_shared<overlay::Sprite>();
    holder->setScaleX(scaleX);
    holder->setScaleY(scaleY);
    holder->addChild(keep);
    // The holder's scale applies to this offset too: tx = 10 at scaleX = 2 lands on pixel 20.
    object.setX(tx);
    object.setY(ty);
    auto drawn = overlay::SoftwareRenderer::render(*holder, std::max(w, 1), std::max(h, 1));
    holder->removeChild(&object);
    object.setX(ox);
    object.setY(oy);
    if (parent) parent->addChildAt(keep, static_cast<size_t>(index));
    return make(TextureAgent::fromBitmapData(drawn->bitmap(), url));
}

void ImageWrapper::dispose() {
    if (own_) own_->dispose();
    gpu::Image::dispose();
}

}  // namespace vt
