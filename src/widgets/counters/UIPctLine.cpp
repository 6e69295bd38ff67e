/*
 * Stacks a background, a fill and dividers made from one white texture, each stretched to size.
 * The fill and dividers get their colours by tinting. After that only the fill changes, in colour
 * or in width, and both setters do nothing when its image was not found.
 */
#include "widgets/counters/UIPctLine.h"

#include "display/panel/UIUtil.h"
#include "widgets/buttons/WidgetTint.h"

namespace vt {

std::shared_ptr<UIPctLine> UIPctLine::create(GpuContentDisplayBase* c, int32_t width, int32_t height,
                                             int32_t segments) {
    struct Made : UIPctLine {};
    std::shared_ptr<UIPctLine> l = std::make_shared<Made>();
    l->width_ = width;
    if (auto bg = UIUtil::getImage(c, "white_grid9")) {
        bg->setWidth(width);
        bg->setHeight(height);
        bg->setAlpha(0.5);
        l->addChild(bg);
    }
    l->fill_ = UIUtil::getImage(c, "white_grid9");
    if (l->fill_) {
        l->fill_->setHeight(height);
        tintQuad(*l->fill_, ColorUtil::pctPurple());
        l->addChild(l->fill_);
    }
    // Runs to segments inclusive, so both ends get a divider; zero or fewer segments give none.
    for (int32_t i = 0; segments > 0 && i <= segments; ++i) {
        auto d = UIUtil::getImage(c, "white_grid9");
        if (!d) break;
        d->setWidth(2);
        d->setHeight(height);
        tintQuad(*d, 0x3A3A3A);
        // Divides as double so the spacing does not drift: width 205 with 20 segments steps by
        // 10.25, and the last divider lands at 205.
        d->setX(i * (double(width) / segments));
        l->addChild(d);
        l->dividers_.push_back(d);
    }
    return l;
}

void UIPctLine::setColor(const std::optional<ColorSet>& c) {
    // An empty colour brings back the purple set at creation.
    if (fill_) tintQuad(*fill_, c.value_or(ColorUtil::pctPurple()));
}

void UIPctLine::setPct(double p) {
    if (fill_) fill_->setWidth(width_ * (p > 1 ? 1 : p));
}

}  // namespace vt
