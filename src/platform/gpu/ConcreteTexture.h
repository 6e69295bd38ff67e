#pragma once
// A GPU picture. Pixels are stored premultiplied by alpha. Made without a GPU context (logic tests), it keeps
// its pixels until a context exists and it is first drawn.
//
// Lost context: the GPU forgets every picture. Once the context is back, each texture is made again empty
// (transparent) and its restore hook runs; the hook refills it, usually by reading its file again and calling
// uploadBitmapData. A texture without a hook stays empty. Context::simulateContextLoss() lets tests do this.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/gpu/Texture.h"

namespace vt::gpu {

class ConcreteTexture : public Texture {
public:
    ConcreteTexture(int pixelWidth, int pixelHeight, double scale = 1, bool mipMapping = false,
                    bool optimizeForRenderToTexture = false, std::string format = "bgra");
    ~ConcreteTexture() override;

    double width() const override { return pixelWidth_ / scale_; }
    double height() const override { return pixelHeight_ / scale_; }
    double scale() const override { return scale_; }
    ConcreteTexture* root() const override { return const_cast<ConcreteTexture*>(this); }
    const Matrix& uvMatrix() const override;
    int pixelWidth() const { return pixelWidth_; }
    int pixelHeight() const { return pixelHeight_; }
    const std::string& format() const { return format_; }
    bool mipMapping() const { return mipMapping_; }
    bool optimizeForRenderToTexture() const { return optimizeForRenderToTexture_; }

    // Replaces the pixels; the bitmap must have the texture's pixel size (GpuError otherwise).
    void uploadBitmapData(const BitmapData& bitmap);
    // Makes the texture fully transparent.
    void clear();

    // Called once the GPU context is back after a loss; null removes it.
    void setOnRestore(std::function<void()> hook) { onRestore_ = std::move(hook); }
    const std::function<void()>& onRestore() const { return onRestore_; }

    // Frees the GPU picture; the texture then draws as transparent and is not restored.
    void dispose() override;
    bool isDisposed() const { return disposed_; }

    // The GL name, made (and filled with any pending pixels) on first use; 0 without a context.
    unsigned glName();

    // Context loss: every texture drops its GL name, then (restored) gets a new empty one and its hook runs.
    static void contextLost();
    static void contextRestored();
    static size_t liveCount();
    // Grows whenever the pixels of any texture may have changed (made, filled, disposed, lost): a frame drawn
    // from the same quads at the same count shows the same picture.
    static uint64_t pixelsGeneration() { return pixelsGeneration_; }

private:
    // A null buffer makes clear pixels, or leaves them to the caller when fill is false.
    void createGl(const uint8_t* premultipliedPixels, bool fill = true);
    int pixelWidth_, pixelHeight_;
    double scale_;
    bool mipMapping_, optimizeForRenderToTexture_;
    std::string format_;
    unsigned name_ = 0;
    bool disposed_ = false;
    std::vector<uint8_t> pending_;  // premultiplied pixels waiting for a context
    static inline uint64_t pixelsGeneration_ = 0;
    std::function<void()> onRestore_;
};

using ConcreteTexturePtr = std::shared_ptr<ConcreteTexture>;

}  // namespace vt::gpu
