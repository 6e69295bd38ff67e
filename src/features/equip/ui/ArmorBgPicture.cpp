/*
 * Loads a background picture asynchronously and inserts it into a layer's bottom panel; load and
 * dispose both raise a generation counter, so a late reply is dropped.
 */
#include "features/equip/ui/ArmorBgPicture.h"

#include <algorithm>

#include "core/res/ResManager.h"
#include "display/panel/GpuLayerDisplayBase.h"
#include "display/texture/ImageWrapper.h"

namespace vt {

void ArmorBgPicture::load(const std::weak_ptr<gpu::DisplayObject>& owner, std::function<void()> loaded) {
    const uint64_t gen = ++generation_;
    ResManager::instance().getDisplayRes(path_, [this, owner, gen, loaded = std::move(loaded)](const ImageViewPtr& v, const amf::Value&) {
        auto alive = owner.lock();
        // The owner is tested before any member is read, since the captured this is a raw pointer;
        // a failed load keeps the previous picture.
        if (!alive || alive->isDisposed() || gen != generation_ || !v || !v->hasPixels()) return;
        if (picture_) picture_->dispose();
        auto pic = ImageWrapper::create(*v, path_);
        pic->setX(X);
        pic->setY(Y);
        picture_ = pic;
        if (loaded) loaded();
    });
}

void ArmorBgPicture::placeIn(GpuLayerDisplayBase& layer, int frameParts) {
    if (!picture_) return;
    const auto& bottom = layer.panelBottomLayer();
    picture_->removeFromParent();
    // Counted after the removal, so with 3 other children a frameParts of 5 becomes index 3.
    bottom->addChildAt(picture_, std::clamp(frameParts, 0, bottom->numChildren()));
}

void ArmorBgPicture::dispose() {
    ++generation_;
    if (picture_) picture_->dispose();
    picture_.reset();
}

}  // namespace vt
