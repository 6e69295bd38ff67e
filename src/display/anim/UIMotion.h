#pragma once
// A UI motion its owner keeps while it runs: played at once with a plain end handler, and quietly given up
// (the object back where it belongs, no end reported) when the owner moves on before the end.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/gpu/DisplayObject.h"

namespace vt {

class GpuContentDisplayBase;
class UIGpuAnimationNew;

class UIMotion {
public:
    // The wrapper of a layered widget is taken away by the end itself; rewind puts the object back to where it
    // stood at the start.
    static std::shared_ptr<UIGpuAnimationNew> play(GpuContentDisplayBase* c, const std::string& name,
                                                   const gpu::DisplayObjectPtr& o, int32_t authoredW,
                                                   int32_t authoredH, std::function<void()> done, bool rewind = false);
    // Empties the handle.
    static void quiet(std::shared_ptr<UIGpuAnimationNew>& a);
};

}  // namespace vt
