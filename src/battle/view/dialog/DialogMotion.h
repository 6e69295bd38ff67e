#pragma once
// Plays one UI motion of the dialogue on an object and reports its end; a motion the snapshot does not hold
// ends at once, so a dialogue without its motion files still runs its steps in order.
#include <functional>
#include <memory>
#include <string>

#include "display/anim/UIGpuAnimationNew.h"

namespace vt {

class GpuContentDisplayBase;

struct DialogMotion {
    static std::shared_ptr<UIGpuAnimationNew> play(GpuContentDisplayBase* c, const std::string& name,
                                                   const gpu::DisplayObjectPtr& target, int32_t refW, int32_t refH,
                                                   std::function<void()> onEnd, bool rewind = false, bool loop = false);
};

}  // namespace vt
