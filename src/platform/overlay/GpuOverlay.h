#pragma once
// The overlay on the GPU layer: its stage has the GPU stage's size and coordinates, it is drawn after the GPU
// stage each frame (every quad of its draw list as a textured quad, in drawable pixels so text stays sharp),
// its handed-back work runs on the GPU stage's frame, and window events reach it as SDL takes them in (an event
// watch), before the GPU layer turns the same events into touches. What the overlay takes (a press on one of its
// objects, a key typed into its focused field) the GPU layer leaves alone: a tap on an overlay control must not
// also press the screen under it. Elsewhere the pointer goes through to the stage.
#include <cstdint>
#include <deque>
#include <memory>
#include <unordered_map>

#include "platform/overlay/Stage.h"
#include "platform/runtime/Fn.h"

union SDL_Event;

namespace vt::gpu {
class ConcreteTexture;
class Engine;
class Renderer;
}  // namespace vt::gpu

namespace vt::overlay {

class BitmapData;

class GpuOverlay {
public:
    // watchWindow: take window events by SDL's event watch (tests feed handleEvent by hand instead).
    explicit GpuOverlay(gpu::Engine& engine, bool watchWindow = true);
    ~GpuOverlay();
    GpuOverlay(const GpuOverlay&) = delete;
    GpuOverlay& operator=(const GpuOverlay&) = delete;

    Stage& stage() { return *stage_; }
    const StagePtr& stagePtr() const { return stage_; }

    // Feeds a window event to the overlay (pointer in window coordinates). Answers whether it was the overlay's;
    // the GPU layer then leaves that event alone.
    bool handleEvent(const SDL_Event& e);

    // Textures held for the overlay's bitmaps (those drawn recently).
    size_t textureCount() const { return textures_.size(); }

private:
    struct Entry {
        std::weak_ptr<BitmapData> bitmap;
        std::shared_ptr<gpu::ConcreteTexture> texture;
        uint64_t version = 0;
        uint64_t lastFrame = 0;
    };
    // An event the overlay took, as the GPU layer's copy of it is recognised.
    struct Taken {
        uint32_t type, timestamp;
        int32_t a, b;
        bool operator==(const Taken&) const = default;
    };
    static constexpr size_t TAKEN_KEPT = 64;
    static Taken takenOf(const SDL_Event& e);
    bool claims(const SDL_Event& e);
    bool route(const SDL_Event& e);
    static int watch(void* self, SDL_Event* e);
    void draw(gpu::Renderer& r);
    void onFrame();
    gpu::ConcreteTexture* textureFor(const std::shared_ptr<BitmapData>& bmp);

    gpu::Engine& engine_;
    StagePtr stage_;
    std::unordered_map<uint64_t, std::shared_ptr<Entry>> textures_;
    uint64_t frame_ = 0;
    bool watching_ = false;
    std::deque<Taken> taken_;
};

}  // namespace vt::overlay
