#pragma once
// Draws display trees with OpenGL ES 2. Quads are collected for the whole frame and drawn at the end; quads
// that share texture, smoothing, blend mode and clip go into one draw call. A quad also joins an earlier run of
// its kind (up to a few runs back) when it overlaps none of the runs drawn after that one: layers that put
// pieces of one atlas side by side with other pictures between them still take one call for that atlas. Where
// pieces overlap, the tree's order decides (keep images of one atlas next to each other).
//
// A stage frame whose quads, clear colour and textures are those of the picture last drawn is not drawn again:
// renderStage then says there is nothing new to present, and the frame costs the walk of the tree only.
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
    // after-stage hooks. Nothing while the context is not open. True when the back buffer holds a picture not
    // yet presented (swap it); false when the frame is the picture already presented, which was not drawn
    // again (a swap would show the stale back buffer), or when there is nothing to draw into.
    bool renderStage(Stage& stage);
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
    // The picture of the last renderStage, as straight RGBA (or as the GPU holds it, premultiplied by alpha),
    // drawn again into the back buffer first when a swap has been made since; empty while the context is not
    // open.
    BitmapData readBackBuffer(bool straightAlpha = true);
    // The back buffer to a PNG file; false when the file cannot be written.
    bool saveScreenshot(const std::string& path);

    // Draw calls and quads of the last finished frame's picture (or drawToBitmapData's), drawn or not.
    int drawCalls() const { return lastDrawCalls_; }
    int quadCount() const { return lastQuads_; }
    // The GL draw calls made so far (a frame not drawn again adds none).
    uint64_t drawCallsMade() const { return drawCallsMade_; }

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
        size_t quads;
        float box[4];  // left, top, right, bottom of its quads in target pixels
        // Same texture, smoothing, blend mode and clip: one draw call can take both.
        bool sameKind(const Batch& o) const;
    };
    // The quads of one target: vertices in the order drawn, the batch of each quad, the batches in order.
    struct Frame {
        std::vector<Vertex> vertices;
        std::vector<uint32_t> quadBatch;
        std::vector<Batch> batches;
        void clear() {
            vertices.clear();
            quadBatch.clear();
            batches.clear();
        }
        bool operator==(const Frame& o) const;
    };
    void createResources();
    void destroyResources();
    void beginTarget(int width, int height);
    // Draws the frame's batches into the bound target (viewport and clearing are the caller's).
    void submit(const Frame& frame);
    void drawStagePicture(const Frame& frame);

    Context& context_;
    static constexpr int VBO_COUNT = 3;
    unsigned program_ = 0, ibo_ = 0, white_ = 0;
    unsigned vbos_[VBO_COUNT] = {};
    size_t vboBytes_[VBO_COUNT] = {};
    int vboIndex_ = 0;
    int uProj_ = -1, uTex_ = -1;
    int targetW_ = 0, targetH_ = 0;
    bool forceNoSmoothing_ = false;
    Frame frame_;
    // The stage's picture last drawn, with what else decides its pixels; valid until the context is lost.
    Frame shown_;
    bool shownValid_ = false;
    int shownW_ = 0, shownH_ = 0;
    uint32_t shownColor_ = 0;
    uint64_t shownPixels_ = 0;
    // The context's swap count when the picture was first drawn (a later count: it has been presented) and
    // when it was last drawn (a later count: the back buffer no longer holds it).
    uint64_t shownAtSwap_ = 0, drawnAtSwap_ = 0;
    std::vector<Vertex> upload_;
    std::vector<size_t> firstQuad_;
    std::vector<size_t> nextQuad_;  // where each batch's next quad goes while they are gathered
    std::vector<DrawHook> hooks_;
    RenderState stageState_;
    int lastDrawCalls_ = 0, lastQuads_ = 0;
    uint64_t drawCallsMade_ = 0;
};

}  // namespace vt::gpu
