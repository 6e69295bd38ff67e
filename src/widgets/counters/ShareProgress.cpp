/*
 * Builds a framed bar and stretches its fill to a fraction of the width. create picks one of two
 * forms, a single slanted image or a three-slice with a short stand-by image, and setPct tells
 * them apart by whether imageFill_ exists. The fill keeps the size create gave it until the first
 * setPct, so callers set a value before showing the bar.
 */
#include "widgets/counters/ShareProgress.h"

#include <algorithm>

#include "display/geom/UIGrid3Manager.h"
#include "display/panel/UIUtil.h"
#include "widgets/buttons/WidgetTint.h"

namespace vt {

namespace {
constexpr double kSlant = 0.16;
}

std::shared_ptr<ShareProgress> ShareProgress::create(GpuContentDisplayBase* c, const std::string& fill, int32_t width,
                                                     int32_t /*height*/, bool grid3Fill,
                                                     const std::optional<ColorSet>& color) {
    // The constructor is protected and out of make_shared's reach; a local derived type has a
    // public one.
    struct Made : ShareProgress {};
    std::shared_ptr<ShareProgress> p = std::make_shared<Made>();
    p->width_ = width;
    p->frame_ = UIUtil::getUIGrid3(c, "progress_grid9_0", width + 20, 42);
    if (p->frame_) p->addChild(p->frame_);
    const ColorSet tint = color.value_or(ColorUtil::white());
    // The slanted image takes no tint; color affects only the three-slice and its short image.
    if (!grid3Fill) {
        p->imageFill_ = UIUtil::getImage(c, fill);
        if (p->imageFill_) {
            // Taken before any scaling, because setPct divides by it to turn a wanted width into a
            // scale.
            p->fillNativeW_ = p->imageFill_->width();
            p->imageFill_->setX(12);
            p->imageFill_->setY(5);
            p->imageFill_->setSkewX(kSlant);
            p->addChild(p->imageFill_);
        }
        return p;
    }
    p->grid3Fill_ = UIUtil::getUIGrid3(c, fill, width, 31);
    if (p->grid3Fill_) {
        p->grid3Fill_->setColor(tint);
        p->grid3Fill_->setX(7);
        p->grid3Fill_->setY(6);
        p->grid3Fill_->setHeight(31);
        p->addChild(p->grid3Fill_);
    }
    p->short_ = UIUtil::getImage(c, fill + "2");
    if (p->short_) {
        p->shortNativeW_ = p->short_->width();
        p->short_->setX(12);
        p->short_->setY(5);
        p->short_->setHeight(32);
        p->short_->setSkewX(kSlant);
        p->short_->setVisible(false);
        tintQuad(*p->short_, tint);
        p->addChild(p->short_);
    }
    return p;
}

void ShareProgress::setPct(double v) {
    pct_ = v;
    const double f = std::clamp(v, 0.0, 1.0);
    if (imageFill_) {
        // Widths of the slanted images are their own (texture width times scale), not their slanted bounds.
        if (fillNativeW_ > 0) imageFill_->setScaleX(width_ * f / fillNativeW_);
        return;
    }
    // With width_ 200 a full bar is 204 px. At 0.08 L is 16, not above the limit, so the short
    // image shows at 11 px; at 0.02 L is 4 and both fills are hidden.
    const int32_t L = int32_t((width_ + 4) * f);
    if (L > 16) {
        if (grid3Fill_) {
            grid3Fill_->setSize(L, grid3Fill_->sizeH());
            grid3Fill_->setVisible(true);
        }
        if (short_) short_->setVisible(false);
    } else {
        if (grid3Fill_) grid3Fill_->setVisible(false);
        if (short_) {
            // Below 5 px the short image would need a negative width: it shows nothing instead.
            const int32_t w = L - 5;
            short_->setVisible(w > 0);
            if (w > 0 && shortNativeW_ > 0) short_->setScaleX(w / shortNativeW_);
        }
    }
}

}  // namespace vt
