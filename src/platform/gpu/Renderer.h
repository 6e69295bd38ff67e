#pragma once
// Draws display trees with OpenGL ES 2. Quads are collected for the whole frame and drawn at the end;
// consecutive quads that share texture, smoothing, blend mode and clip go into one draw call, so the order of
// the tree decides how many calls a frame takes (keep images of one atlas next to each other).
//
// Drawing above the stage (the classic overlay): register an after-stage hook. Each frame, after the stage's
// tree, every hook runs in the order added, with the renderer, and may draw with drawTexture() (a texture made
// from an RGBA bitmap with Texture::fromBitmapData, refreshed with ConcreteTexture::uploadBitmapData) or with
// renderObject() (a whole display tree of its own). Coordinates are stage coordinates; what a hook draws lies
// above everything the stage drew. Example:
//     auto tex = gpu::Texture::fromBitmapData(bitmap);          // once; tex->uploadBitmapData(b) on change
//     renderer.addAfterStageDraw(gpu::Renderer::DrawHook(this, &Overlay::draw));
//     void Overlay::draw(gpu::Renderer& r) { gpu::Matrix m; m.translate(10, 20); r.drawTexture(*tex, m); }
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/gpu/BlendMode.h"
#include "platform/gpu/Matrix.h"
#include "platform/gpu/Rectangle.h"
#include "platform/gpu/Texture.h"
#include "platform/runtime/Fn.h"

namespace vt::gpu {

class Context;
class ConcreteTexture;
class DisplayObject;
class Stage;

// What a display object draws with: its transform to the render target's pixels, its combined alpha, its
// resolved blend mode and the clip in target pixels.
struct RenderState {
    Matrix matrix;
    double alpha = 1;
    BlendMode::Id blend = BlendMode::Normal;
    bool clipped = false;
    Rectangle clip;

    // The state of a child drawn inside this one.
    RenderState child(const DisplayObject& o) const;
};

class Renderer {
public:
    using DrawHook = Fn<void(Renderer&)>;

    // Needs the current context, or a deferred one not yet open (the shaders are built when it opens);
    // GpuError when its shaders cannot be built.
    explicit Renderer(Context& context);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Clears the back buffer with the stage colour and draws the stage scaled to the drawable area, then the
    // after-stage hooks. Nothing while the context is not open.
    void renderStage(Stage& stage);
    void addAfterStageDraw(const DrawHook& hook);
    void removeAfterStageDraw(const DrawHook& hook);

    // For hooks (inside renderStage): draws a texture at its size through a stage-space transform.
    void drawTexture(const Texture& texture, const Matrix& toStage, double alpha = 1,
                     BlendMode::Id blend = BlendMode::Normal, bool smoothing = true, uint32_t color = 0xFFFFFF);
    // For hooks: draws a display tree that is not on the stage, its root through toStage.
    void renderObject(DisplayObject& object, const Matrix& toStage, double alpha = 1);

    // Draws a display object into a new bitmap of width x height (straight RGBA, transparent where nothing was
    // drawn) through the transform (default: the object's own place in its parent is ignored, origin at 0, 0).
    // GpuError while the context is not open.
    BitmapData drawToBitmapData(DisplayObject& object, int width, int height,
                                std::optional<Matrix> transform = std::nullopt);
    // The back buffer as last drawn by renderStage (before it is presented), as straight RGBA (or as the GPU
    // holds it, premultiplied by alpha); empty while the context is not open.
    BitmapData readBackBuffer(bool straightAlpha = true) const;
    // The back buffer to a PNG file; false when the file cannot be written.
    bool saveScreenshot(const std::string& path) const;

    // Draw calls and quads of the last finished frame (or drawToBitmapData).
    int drawCalls() const { return lastDrawCalls_; }
    int quadCount() const { return lastQuads_; }

    // Used by display objects while drawing: one quad, corners in local coordinates in the vertex order
    // (top-left, top-right, bottom-left, bottom-right), texture coordinates of the root texture, 0xRRGGBB and
    // alpha per corner; a null texture draws plain colour.
    void drawQuad(const RenderState& state, const Point local[4], const Point uv[4], const uint32_t rgb[4],
                  const float alpha[4], ConcreteTexture* texture, bool smoothing);
    // The state of stage coordinates in the current frame.
    const RenderState& stageState() const { return stageState_; }

private:
    struct Vertex {
        float x, y, u, v;
        uint32_t rgba;
    };
    struct Batch {
        unsigned texture;
        bool smoothing;
        BlendMode::Id blend;
        bool clipped;
        int clip[4];
        size_t firstQuad, quads;
    };
    void createResources();
    void destroyResources();
    void beginTarget(int width, int height);
    void endTarget();

    Context& context_;
    static constexpr int VBO_COUNT = 3;
    unsigned program_ = 0, ibo_ = 0, white_ = 0;
    unsigned vbos_[VBO_COUNT] = {};
    size_t vboBytes_[VBO_COUNT] = {};
    int vboIndex_ = 0;
    int uProj_ = -1, uTex_ = -1;
    int targetW_ = 0, targetH_ = 0;
    bool forceNoSmoothing_ = false;
    std::vector<Vertex> vertices_;
    std::vector<Batch> batches_;
    std::vector<DrawHook> hooks_;
    RenderState stageState_;
    int lastDrawCalls_ = 0, lastQuads_ = 0;
};

}  // namespace vt::gpu
