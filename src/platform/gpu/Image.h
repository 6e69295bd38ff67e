#pragma once
// A quad showing a texture. Colours per corner tint it (multiply); texture coordinates per corner choose
// which part of the texture each corner shows (0..1 over the texture). Its size is that of the texture (its
// frame, when trimmed) until readjustSize() after a texture change.
#include <memory>
#include <string>

#include "platform/gpu/Quad.h"
#include "platform/gpu/Texture.h"

namespace vt::gpu {

class Image : public Quad {
public:
    static constexpr const char* SMOOTHING_NONE = "none";
    static constexpr const char* SMOOTHING_BILINEAR = "bilinear";
    static constexpr const char* SMOOTHING_TRILINEAR = "trilinear";

    // GpuError for a null texture.
    static std::shared_ptr<Image> create(const TexturePtr& texture) {
        return std::shared_ptr<Image>(new Image(texture));
    }

    const TexturePtr& texture() const { return texture_; }
    // Keeps the image's size; call readjustSize() to take the new texture's.
    void setTexture(const TexturePtr& texture);
    void readjustSize();

    Point getTexCoords(int vertexID) const;
    void setTexCoords(int vertexID, const Point& coords);

    // "none", "bilinear" (default) or "trilinear"; GpuError otherwise.
    const std::string& smoothing() const { return smoothing_; }
    void setSmoothing(const std::string& s);

    void render(Renderer& renderer, const RenderState& state) override;

protected:
    explicit Image(const TexturePtr& texture);
    void localVertices(Point out[4]) const override;

private:
    void updateRootCoords();
    TexturePtr texture_;
    Point texCoords_[4] = {Point(0, 0), Point(1, 0), Point(0, 1), Point(1, 1)};
    Point rootCoords_[4];
    bool rootDirty_ = true;
    std::string smoothing_ = SMOOTHING_BILINEAR;
};

using ImagePtr = std::shared_ptr<Image>;

}  // namespace vt::gpu
