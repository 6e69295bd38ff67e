#pragma once
// A rectangle of width x height with one colour and alpha per corner. Corner (vertex) order everywhere:
// 0 top-left, 1 top-right, 2 bottom-left, 3 bottom-right.
#include <array>
#include <cstdint>
#include <memory>

#include "platform/gpu/DisplayObject.h"

namespace vt::gpu {

class Quad : public DisplayObject {
public:
    static std::shared_ptr<Quad> create(double width, double height, uint32_t color = 0xFFFFFF) {
        return std::shared_ptr<Quad>(new Quad(width, height, color));
    }

    // 0xRRGGBB of a corner; GpuError for an index outside 0..3.
    uint32_t getVertexColor(int vertexID) const;
    void setVertexColor(int vertexID, uint32_t color);
    double getVertexAlpha(int vertexID) const;
    void setVertexAlpha(int vertexID, double alpha);
    // The top-left colour; setting paints all four corners.
    uint32_t color() const { return colors_[0]; }
    void setColor(uint32_t color) { colors_.fill(color & 0xFFFFFF); }

    Rectangle getBounds(const DisplayObject* targetSpace) const override;
    void render(Renderer& renderer, const RenderState& state) override;

protected:
    Quad(double width, double height, uint32_t color);
    // The four corners in local coordinates.
    virtual void localVertices(Point out[4]) const;
    void setLocalSize(double w, double h) {
        width_ = w;
        height_ = h;
    }
    double localWidth() const { return width_; }
    double localHeight() const { return height_; }
    std::array<uint32_t, 4> colors_;
    std::array<float, 4> alphas_{1, 1, 1, 1};

private:
    double width_, height_;
};

using QuadPtr = std::shared_ptr<Quad>;

}  // namespace vt::gpu
