#pragma once
// The client's resolution translator: the design resolution (display/core/DesignResolution.h) measured on the
// stage of the running GPU display.
#include <cstdint>

#include "display/core/DesignResolution.h"

namespace vt {

class ResolutionTranslator : public DesignResolution {
public:
    explicit ResolutionTranslator(int32_t type = TRANSLATE_TYPE_EXPAND, int32_t originalWidth = 1280,
                                  int32_t originalHeight = 720);

    // From the stage of the running GPU display (GpuMain.gpuInst); without one the values stay as they are.
    void calculateResolution();
    // The same from a given stage size.
    using DesignResolution::calculateResolution;
};

}  // namespace vt
