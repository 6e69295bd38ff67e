/*
 * Draws a hero card from atlas pieces, a centred star row and a picture that may arrive later than
 * the rest. fill() rebuilds the card and requests the picture, onPicture() crops and places it,
 * and dropPicture() releases it. A generation counter shared by the three tells an outdated answer
 * from the current one.
 */
#include "screens/getcard/CommonCard.h"

#include <algorithm>

#include "core/base/Utility.h"
#include "core/res/ResManager.h"
#include "display/classic/LoaderSwf.h"
#include "display/panel/UIUtil.h"
#include "display/texture/ImageWrapper.h"
#include "platform/gpu/Event.h"

namespace vt {

// Half of the surplus width as a fraction of the whole, since texture coordinates run from 0 to 1.
// A picture 530 wide gives (530 - 265) / 2 / 530 = 0.25, so its middle half is shown. One of 265
// or less is not cropped.
double CommonCard::cropOf(double pictureWidth) {
    if (pictureWidth <= PICTURE_W) return 0;
    return (pictureWidth - PICTURE_W) / 2 / pictureWidth;
}

std::string CommonCard::picturePath(const std::string& pictureId) {
    const std::string fallback = std::string(BUST_FOLDER) + DEFAULT_PICTURE + ".png";
    // A picture id from data names a file of the bust folder, never a path.
    if (!LoaderSwf::isPageName(pictureId)) {
        Utility::debugStatic("CommonCard", "半身像名称不是文件名，使用默认图片：" + pictureId);
        return fallback;
    }
    const std::string path = std::string(BUST_FOLDER) + pictureId + ".png";
    return ResManager::instance().checkRes(path) ? path : fallback;
}

std::shared_ptr<CommonCard> CommonCard::create(GpuContentDisplayBase* c) {
    struct Made : CommonCard {
        explicit Made(GpuContentDisplayBase* c) : CommonCard(c) {}
    };
    return std::make_shared<Made>(c);
}

CommonCard::~CommonCard() = default;

void CommonCard::fill(const std::string& pictureId, int32_t stars) {
    removeChildren();
    addBottomChild(c_, {.texture = "card_bg"});
    addBottomChild(c_, {.texture = "card_border_bottom", .x = 42, .y = 44});
    addTopChild(c_, {.texture = "card_border_top", .x = FRAME_X, .y = FRAME_TOP, .width = FRAME_W, .height = FRAME_H});
    stars_->removeChildren(0, -1, true);
    // The count comes from the record: the row draws no more stars than fit its width.
    const int32_t shown = std::min(stars, STAR_ROW_WIDTH / STAR_GAP);
    // 380 / 30 allows 12 stars at most; a count of zero or less draws none.
    for (int32_t i = 0; i < shown; ++i) {
        auto s = UIUtil::getImage(c_, "star");
        if (!s) break;
        s->setX(i * STAR_GAP);
        stars_->addChild(s);
    }
    // Centred by the drawn width: a row 170 wide starts at (380 - 170) / 2 = 105.
    stars_->setX(stars_->numChildren() ? static_cast<int32_t>((STAR_ROW_WIDTH - stars_->width()) / 2) : 0);
    stars_->setY(330);
    panelTopLayer()->addChild(stars_);

    // This raises the generation, so a request still pending from an earlier fill is refused when
    // it answers. The new request must therefore read the value after this call.
    dropPicture();
    path_ = picturePath(pictureId);
    const uint64_t gen = generation_;
    std::weak_ptr<gpu::DisplayObject> weak = shared();
    ResManager::instance().getDisplayRes(path_, [weak, gen](const ImageViewPtr& v, const amf::Value&) {
        auto self = std::static_pointer_cast<CommonCard>(weak.lock());
        if (self && !self->isDisposed()) self->onPicture(gen, v);
    });
}

void CommonCard::onPicture(uint64_t generation, const ImageViewPtr& view) {
    if (generation != generation_ || !view || !view->hasPixels()) return;
    // The generation goes up here too, so a second answer to the same request is ignored.
    dropPicture();
    picture_ = ImageWrapper::create(*view, path_);
    const double c = cropOf(picture_->width());
    // The middle 265 px and the top 80 % of the picture; the head stands out above the frame.
    picture_->setTexCoords(0, {c, 0});
    picture_->setTexCoords(1, {1 - c, 0});
    picture_->setTexCoords(2, {c, PICTURE_SHOWN});
    picture_->setTexCoords(3, {1 - c, PICTURE_SHOWN});
    picture_->setWidth(PICTURE_W);
    picture_->setHeight(PICTURE_H);
    picture_->setX(PICTURE_X);
    picture_->setY(PICTURE_Y);
    std::weak_ptr<gpu::DisplayObject> weak = shared();
    picture_->addEventListener(gpu::Event::REMOVED_FROM_STAGE, gpu::Listener([weak](gpu::Event&) {
        if (auto self = std::static_pointer_cast<CommonCard>(weak.lock()); self && !self->isDisposed()) self->dropPicture();
    }));
    dynamicLayer()->addChild(picture_);
}

void CommonCard::dropPicture() {
    // Raised even when no picture is held, so that a hide or dispose also turns away an answer
    // still on its way.
    ++generation_;
    if (!picture_) return;
    auto p = std::move(picture_);
    // The listener goes before the removal, which could otherwise call back into this method.
    p->removeEventListeners(gpu::Event::REMOVED_FROM_STAGE);
    p->removeFromParent();
    p->dispose();
}

void CommonCard::hide() { dropPicture(); }

void CommonCard::dispose() {
    dropPicture();
    GpuLayerDisplayBase::dispose();
}

}  // namespace vt
