/*
 * Keeps a rectangle's size with a colour and an alpha per corner, and turns the size into four
 * local points for bounds and drawing. Rendering asks the virtual localVertices(), so a subclass
 * can move the drawn corners, while getBounds() stays with the full rectangle. Corner indices are
 * checked before the arrays are touched.
 */
#include "platform/gpu/Quad.h"

#include <algorithm>

#include "platform/gpu/GpuError.h"
#include "platform/gpu/Renderer.h"

namespace vt::gpu {

static void checkVertex(int id) {
    if (id < 0 || id > 3) throw GpuError("vertex index out of range: " + std::to_string(id));
}

Quad::Quad(double width, double height, uint32_t color) : width_(width), height_(height) {
    colors_.fill(color & 0xFFFFFF);
}

uint32_t Quad::getVertexColor(int vertexID) const {
    checkVertex(vertexID);
    return colors_[size_t(vertexID)];
}

void Quad::setVertexColor(int vertexID, uint32_t color) {
    checkVertex(vertexID);
    // The mask drops bits above 0xRRGGBB, so 0xFF336699 is kept as 0x336699.
    colors_[size_t(vertexID)] = color & 0xFFFFFF;
}

double Quad::getVertexAlpha(int vertexID) const {
    checkVertex(vertexID);
    return alphas_[size_t(vertexID)];
}

void Quad::setVertexAlpha(int vertexID, double alpha) {
    checkVertex(vertexID);
    alphas_[size_t(vertexID)] = float(std::clamp(alpha, 0.0, 1.0));
}

void Quad::localVertices(Point out[4]) const {
    out[0] = Point(0, 0);
    out[1] = Point(width_, 0);
    out[2] = Point(0, height_);
    out[3] = Point(width_, height_);
}

Rectangle Quad::getBounds(const DisplayObject* targetSpace) const {
    // The whole rectangle, also for a trimmed image: its size is that of the untrimmed frame.
    Point v[4];
    Quad::localVertices(v);
    Matrix m = getTransformationMatrix(targetSpace);
    Point p = m.transformPoint(v[0]);
    double l = p.x, t = p.y, r = p.x, b = p.y;
    // Once rotated, any corner may lie furthest out: a 10 x 20 quad turned by 90 degrees about its
    // origin spans x from -20 to 0 and y from 0 to 10.
    for (int i = 1; i < 4; ++i) {
        p = m.transformPoint(v[i]);
        l = std::min(l, p.x), t = std::min(t, p.y), r = std::max(r, p.x), b = std::max(b, p.y);
    }
    return Rectangle(l, t, r - l, b - t);
}

void Quad::render(Renderer& renderer, const RenderState& state) {
    Point v[4];
    localVertices(v);
    static const Point uv[4] = {Point(0, 0), Point(1, 0), Point(0, 1), Point(1, 1)};
    renderer.drawQuad(state, v, uv, colors_.data(), alphas_.data(), nullptr, false);
}

}  // namespace vt::gpu
