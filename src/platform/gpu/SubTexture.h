#pragma once
// A rectangle of a parent texture. It keeps its parent alive; it disposes the parent only when it owns it.
#include "platform/gpu/Texture.h"

namespace vt::gpu {

class SubTexture : public Texture {
public:
    // region: in the parent's points, as the area lies in the parent; rotated: it lies there turned a
    // quarter turn clockwise, so this texture's width is region's height and its height region's width.
    SubTexture(std::shared_ptr<Texture> parent, std::optional<Rectangle> region, bool ownsParent = false,
               std::optional<Rectangle> frame = std::nullopt, bool rotated = false);

    double width() const override { return width_; }
    double height() const override { return height_; }
    double scale() const override { return parent_->scale(); }
    ConcreteTexture* root() const override { return parent_->root(); }
    const Matrix& uvMatrix() const override { return uv_; }
    const std::shared_ptr<Texture>& parent() const { return parent_; }
    const Rectangle& region() const { return region_; }
    bool rotated() const { return rotated_; }
    void dispose() override;

private:
    std::shared_ptr<Texture> parent_;
    Rectangle region_;
    bool ownsParent_, rotated_;
    double width_, height_;
    Matrix uv_;
};

}  // namespace vt::gpu
