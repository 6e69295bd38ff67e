/*
 * Builds the thumb around its nine-slice and sends each size change through layout, which passes
 * the size on in whole numbers.
 */
#include "widgets/scroll/UIScrollBar.h"

#include "display/geom/UIGrid9Manager.h"
#include "display/panel/UIUtil.h"

namespace vt {

std::shared_ptr<UIScrollBar> UIScrollBar::create(GpuContentDisplayBase* c) {
    // The constructor is protected, so make_shared can reach it only through a derived type.
    struct Made : UIScrollBar {};
    std::shared_ptr<UIScrollBar> b = std::make_shared<Made>();
    b->grid_ = UIUtil::getUIGrid9(c, "scroll_bar_grid9_0", b->width_, int32_t(b->height_));
    if (b->grid_) b->addChild(b->grid_);
    b->layout();
    return b;
}

void UIScrollBar::setBarWidth(double w) {
    width_ = int32_t(w);
    layout();
}

void UIScrollBar::setBarHeight(double h) {
    // A request of 5 is kept as 21; 40.7 is kept whole and cut to 40 only for the slice.
    height_ = h < MIN_HEIGHT ? MIN_HEIGHT : h;
    layout();
}

void UIScrollBar::layout() {
    if (grid_) grid_->setSize(width_, int32_t(height_));
}

}  // namespace vt
