/*
 * Collects filled rectangles, each with the colour and alpha set by the latest beginFill();
 * outside a fill, drawRect() adds nothing.
 */
#include "platform/overlay/Graphics.h"

#include <algorithm>

namespace vt::overlay {

void Graphics::beginFill(uint32_t color, double alpha) {
    filling_ = true;
    color_ = color & 0xFFFFFF;
    alpha_ = std::clamp(alpha, 0.0, 1.0);
}

void Graphics::drawRect(double x, double y, double width, double height) {
    // A rectangle given with a negative size covers the same area as its normalised form.
    if (width < 0) x += width, width = -width;
    // A height of -4 at y 10 becomes 4 at y 6; contains() and isEmpty() need positive sizes.
    if (height < 0) y += height, height = -height;
    if (!filling_ || width == 0 || height == 0) return;
    fills_.push_back({{x, y, width, height}, color_, alpha_});
    if (onChange) onChange();
}

// Rectangles already drawn stay; only clear() removes them.
void Graphics::endFill() { filling_ = false; }

void Graphics::clear() {
    fills_.clear();
    filling_ = false;
    if (onChange) onChange();
}

Rect Graphics::bounds() const {
    Rect r;
    for (const Fill& f : fills_) r = r.united(f.rect);
    return r;
}

bool Graphics::hit(double x, double y) const {
    return std::any_of(fills_.begin(), fills_.end(), [&](const Fill& f) { return f.rect.contains(x, y); });
}

}  // namespace vt::overlay
