/*
 * Draws a textured rectangle by adding texture handling to the size, corner colours and alphas
 * that Quad keeps. Texture coordinates are held relative to the texture, and their counterparts in
 * the root texture are cached until a change marks them stale. Rendering refreshes that cache if
 * needed, works out the corners and hands both to the renderer.
 */
#include "platform/gpu/Image.h"

#include "platform/gpu/ConcreteTexture.h"
#include "platform/gpu/GpuError.h"
#include "platform/gpu/Renderer.h"

namespace vt::gpu {

static Rectangle sizeOf(const Texture& t) {
    if (t.frame()) return Rectangle(0, 0, t.frame()->width, t.frame()->height);
    return Rectangle(0, 0, t.width(), t.height());
}

Image::Image(const TexturePtr& texture) : Quad(0, 0, 0xFFFFFF), texture_(texture) {
    if (!texture) throw GpuError("Image: null texture");
    readjustSize();
}

// The new texture may sit elsewhere in its root, so the cached root coordinates are marked stale
// here.
void Image::setTexture(const TexturePtr& texture) {
    if (!texture) throw GpuError("Image: null texture");
    texture_ = texture;
    rootDirty_ = true;
}

void Image::readjustSize() {
    Rectangle r = sizeOf(*texture_);
    setLocalSize(r.width, r.height);
}

Point Image::getTexCoords(int vertexID) const {
    if (vertexID < 0 || vertexID > 3) throw GpuError("vertex index out of range");
    return texCoords_[vertexID];
}

void Image::setTexCoords(int vertexID, const Point& coords) {
    if (vertexID < 0 || vertexID > 3) throw GpuError("vertex index out of range");
    texCoords_[vertexID] = coords;
    rootDirty_ = true;
}

void Image::setSmoothing(const std::string& s) {
    if (s != SMOOTHING_NONE && s != SMOOTHING_BILINEAR && s != SMOOTHING_TRILINEAR)
        throw GpuError("unknown smoothing: " + s);
    smoothing_ = s;
}

void Image::localVertices(Point out[4]) const {
    Quad::localVertices(out);
    // A trimmed texture covers only its part of the frame: move the corners in by the trim, scaled to the
    // image's present size.
    const auto& f = texture_->frame();
    // The scale below divides by the frame's size, so a frame without width or height keeps the
    // full rectangle.
    if (!f || f->width == 0 || f->height == 0) return;
    double sx = localWidth() / f->width, sy = localHeight() / f->height;
    // With a frame of x -10 and width 100 around a texture 50 wide, an image 200 wide has sx 2, so
    // l is 20 and r is 120.
    double l = -f->x * sx, t = -f->y * sy;
    double r = l + texture_->width() * sx, b = t + texture_->height() * sy;
    out[0] = Point(l, t);
    out[1] = Point(r, t);
    out[2] = Point(l, b);
    out[3] = Point(r, b);
}

void Image::updateRootCoords() {
    const Matrix& m = texture_->uvMatrix();
    for (int i = 0; i < 4; ++i) rootCoords_[i] = m.transformPoint(texCoords_[i]);
    rootDirty_ = false;
}

void Image::render(Renderer& renderer, const RenderState& state) {
    if (rootDirty_) updateRootCoords();
    Point v[4];
    localVertices(v);
    renderer.drawQuad(state, v, rootCoords_, colors_.data(), alphas_.data(), texture_->root(),
                      smoothing_ != SMOOTHING_NONE);
}

}  // namespace vt::gpu
