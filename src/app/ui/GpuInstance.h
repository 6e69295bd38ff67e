#pragma once
// One running GPU display: the runtime's stage (its size, full-screen size, frame rate and drawing quality),
// the classic overlay above it, the engine that draws both (absent in tests that draw nothing), and the root
// object, a GpuMain made by start(). dispose() takes the root off the stage and disposes it; the stage, the
// overlay and the engine belong to the runtime and stay.
#include <memory>

#include "platform/gpu/Engine.h"
#include "platform/gpu/Stage.h"
#include "platform/overlay/Stage.h"

namespace vt {

class GpuMain;

class GpuInstance {
public:
    GpuInstance(gpu::Stage& stage, overlay::Stage* classicOverlay, gpu::Engine* engine = nullptr)
        : stage_(stage), overlay_(classicOverlay), engine_(engine) {}
    ~GpuInstance();
    GpuInstance(const GpuInstance&) = delete;
    GpuInstance& operator=(const GpuInstance&) = delete;

    gpu::Stage& stage() { return stage_; }
    overlay::Stage* classicOverlay() { return overlay_; }
    gpu::Engine* engine() { return engine_; }
    const std::shared_ptr<GpuMain>& root() const { return root_; }

    // Builds the root (GpuMain, which sets the whole game up) and puts it on the stage.
    void start();
    void dispose();

private:
    gpu::Stage& stage_;
    overlay::Stage* overlay_;
    gpu::Engine* engine_;
    std::shared_ptr<GpuMain> root_;
};

}  // namespace vt
