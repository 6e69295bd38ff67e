/*
 * Lays nine images out through SliceLayout::grid9(), in rows from the top left, and colours them.
 * As the constructor only stores the images, setSize() has to run before they are children of this
 * sprite.
 */
#include "display/geom/UIGrid9Manager.h"

#include "display/geom/SliceLayout.h"

namespace vt {

namespace {
void paint(gpu::Image& img, const ColorSet& c) {
    for (int v = 0; v < 4; ++v) img.setVertexColor(v, c[static_cast<size_t>(v)]);
}
}  // namespace

UIGrid9Manager::UIGrid9Manager(std::vector<gpu::ImagePtr> images) : images_(std::move(images)) {}

void UIGrid9Manager::setSize(int32_t w, int32_t h) {
    w_ = w;
    h_ = h;
    if (images_.size() < GRID9_SUM) return;
    // All nine are checked before the first is touched, so a gap leaves the former layout whole.
    for (int i = 0; i < GRID9_SUM; ++i)
        if (!images_[static_cast<size_t>(i)]) return;
    std::array<SliceLayout::Size, 9> sizes;
    for (size_t i = 0; i < 9; ++i) sizes[i] = {images_[i]->texture()->width(), images_[i]->texture()->height()};
    auto pieces = SliceLayout::grid9(sizes, w, h);
    for (size_t i = 0; i < 9; ++i) {
        auto& img = *images_[i];
        img.setX(pieces[i].x);
        img.setY(pieces[i].y);
        // The scales return to 1 first, so none from an earlier layout is in force when the size
        // is set.
        img.setScaleX(1);
        img.setScaleY(1);
        img.setWidth(pieces[i].width);
        img.setHeight(pieces[i].height);
        addChild(images_[i]);
    }
}

// Adds up the top row's textures: 10, 30 and 10 give 50, whatever size was set. One missing piece
// makes the result 0.
int32_t UIGrid9Manager::ownWidth() const {
    if (images_.size() < GRID9_SUM) return 0;
    int32_t w = 0;
    for (size_t i = 0; i < 3; ++i) {
        if (!images_[i] || !images_[i]->texture()) return 0;
        w += images_[i]->texture()->width();
    }
    return w;
}

void UIGrid9Manager::setVertexColor(uint32_t color) {
    for (auto& img : images_)
        if (img) img->setColor(color);
}

void UIGrid9Manager::setColor(const std::optional<ColorSet>& colors) {
    ColorSet c = colors.value_or(ColorUtil::white());
    // The four colours go to the corners of each piece, so a gradient repeats in every piece and
    // does not run across the whole slice.
    for (auto& img : images_)
        if (img) paint(*img, c);
}

}  // namespace vt
