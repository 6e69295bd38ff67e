/*
 * Loads a picture through the resource cache and swaps it into the holder once its pixels are
 * there.
 */
#include "display/texture/PictureSlot.h"

#include "core/res/ResManager.h"
#include "display/texture/ImageWrapper.h"

namespace vt {

PictureSlot::PictureSlot() : holder_(gpu::Sprite::create()), alive_(std::make_shared<PictureSlot*>(this)) {}

PictureSlot::~PictureSlot() { clear(); }

void PictureSlot::load(const std::string& path, const std::shared_ptr<gpu::DisplayObject>& owner) {
    std::weak_ptr<gpu::DisplayObject> weakOwner = owner;
    std::weak_ptr<PictureSlot*> weakSlot = alive_;
    // Only weak references are captured, so a pending load keeps neither owner nor slot alive; the
    // path is copied because the answer may outlive the caller's string.
    ResManager::instance().getDisplayRes(path, [weakOwner, weakSlot, path](const ImageViewPtr& v, const amf::Value&) {
        auto o = weakOwner.lock();
        auto slot = weakSlot.lock();
        if (!o || o->isDisposed() || !slot || !v || !v->hasPixels()) return;
        (*slot)->show(path, *v);
    });
}

void PictureSlot::show(const std::string& path, const ImageView& view) {
    clear();
    image_ = ImageWrapper::create(view, path);
    holder_->addChild(image_);
}

void PictureSlot::clear() {
    // The image leaves the holder before it is disposed, so the holder never shows a disposed one.
    holder_->removeChildren();
    if (image_) image_->dispose();
    image_.reset();
}

}  // namespace vt
