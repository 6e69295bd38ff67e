#pragma once
// A GPU engine on an offscreen GL context for the tests that draw and read back pixels.
// Header-only: each test program that includes it links vt_gpu itself.
#include <memory>

#include "platform/gpu/Engine.h"

namespace vt::test {

// A stage of stageW x stageH shown in a window of windowW x windowH.
inline std::unique_ptr<gpu::Engine> headlessEngine(int stageW, int stageH, int windowW, int windowH) {
    gpu::ContextOptions o;
    o.width = windowW;
    o.height = windowH;
    o.headless = true;
    return std::make_unique<gpu::Engine>(stageW, stageH, o);
}

// Stage and window of the same size.
inline std::unique_ptr<gpu::Engine> headlessEngine(int w, int h) { return headlessEngine(w, h, w, h); }

}  // namespace vt::test
