/*
 * Assembles a bar from two images, either of which may be null, and sizes the fill from a
 * fraction.
 */
#include "widgets/counters/UIHp.h"

#include <algorithm>

namespace vt {

std::shared_ptr<UIHp> UIHp::create(gpu::ImagePtr bg, gpu::ImagePtr fill, int32_t width) {
    struct Made : UIHp {};
    std::shared_ptr<UIHp> h = std::make_shared<Made>();
    h->bg_ = std::move(bg);
    h->fill_ = std::move(fill);
    h->width_ = width;
    if (h->bg_) {
        if (h->bg_->width() == 1) h->bg_->setWidth(width + 2);
        h->addChild(h->bg_);
    }
    if (h->fill_) {
        const double bw = h->bg_ ? h->bg_->width() : 0, bh = h->bg_ ? h->bg_->height() : 0;
        const double fh = h->fill_->height();
        // Centres the full width, not the current fill: a background of 60 and a width of 58 give
        // x = 1.
        h->fill_->setX(int32_t((bw - width) / 2));
        h->fill_->setY(int32_t((bh - fh) / 2));
        // Nothing of the fill shows until setPct puts the scale back to 1.
        h->fill_->setScaleX(0);
        h->addChild(h->fill_);
    }
    return h;
}

void UIHp::setPct(double p) {
    if (!fill_) return;
    const double w = std::min(p * width_, double(width_));
    fill_->setScaleX(1);
    fill_->setWidth(w);
}

}  // namespace vt
