/*
 * Lays three images out through SliceLayout::grid3() and adds them as children. The pieces join
 * the sprite in setSize(), not in the constructor, so it must be called before anything shows.
 */
#include "display/geom/UIGrid3Manager.h"

#include "display/geom/SliceLayout.h"

namespace vt {

UIGrid3Manager::UIGrid3Manager(std::vector<gpu::ImagePtr> images, bool isBroadwise)
    : images_(std::move(images)), _isBroadwise(isBroadwise) {}

void UIGrid3Manager::setSize(int32_t w, int32_t h) {
    w_ = w;
    h_ = h;
    // The wanted size is remembered even when a piece is missing, but then nothing is placed or
    // added.
    if (images_.size() < GRID3_SUM) return;
    for (int i = 0; i < GRID3_SUM; ++i)
        if (!images_[static_cast<size_t>(i)]) return;
    std::array<SliceLayout::Size, 3> sizes;
    // Sizes come from the textures, not the images, so an earlier stretch does not feed into the
    // next one.
    for (size_t i = 0; i < 3; ++i) sizes[i] = {images_[i]->texture()->width(), images_[i]->texture()->height()};
    auto pieces = SliceLayout::grid3(sizes, w, h, _isBroadwise);
    for (size_t i = 0; i < 3; ++i) {
        auto& img = *images_[i];
        img.setX(pieces[i].x);
        img.setY(pieces[i].y);
        // Only the stretched side is set: the other keeps whatever size the owner gave the piece.
        if (_isBroadwise && i == 1) {
            img.setScaleX(1);
            img.setWidth(pieces[i].width);
        } else if (!_isBroadwise && i == 1) {
            img.setScaleY(1);
            img.setHeight(pieces[i].height);
        }
        addChild(images_[i]);
    }
}

void UIGrid3Manager::setColor(const std::optional<ColorSet>& colors) {
    // No colours means white. Every piece gets the same four corner colours.
    ColorSet c = colors.value_or(ColorUtil::white());
    for (auto& img : images_)
        if (!img) continue;
        else
            for (int v = 0; v < 4; ++v) img->setVertexColor(v, c[static_cast<size_t>(v)]);
}

}  // namespace vt
