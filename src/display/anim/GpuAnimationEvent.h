#pragma once
// The event object of a key-frame player: also names the player that raised it.
#include "display/anim/ManualAnimationEvent.h"

namespace vt {

class GpuAnimation;

class GpuAnimationEvent : public ManualAnimationEvent {
public:
    GpuAnimationEvent(const std::string& type, AnimContent content, GpuAnimation* animation,
                      const amf::Value& context = amf::Value(), const std::string& name = "")
        : ManualAnimationEvent(type, std::move(content), context, name), gpuAni_(animation) {}

    // The player owns the event; it is valid while the player is.
    GpuAnimation* gpuAni() const { return gpuAni_; }

private:
    GpuAnimation* gpuAni_;
};

}  // namespace vt
