#pragma once
// Plays one named UI motion on one object, by default wrapped in a fresh layer sprite on the content's
// animation layer; at the end the object leaves and is disposed (once cbFinished has returned).
#include <memory>
#include <string>

#include "core/events/Binding.h"
#include "core/net/Message.h"
#include "display/anim/GpuAnimation.h"
#include "platform/runtime/Fn.h"

namespace vt {

class GpuContentDisplayBase;

class UIGpuAnimation : public ICallback, public std::enable_shared_from_this<UIGpuAnimation> {
public:
    // x and y of 0 leave that coordinate unchanged; a 0 size leaves that axis unscaled.
    UIGpuAnimation(GpuContentDisplayBase* c, const std::string& url, gpu::DisplayObjectPtr content,
                   const std::string& name = "", double x = 0, double y = 0, int32_t xmlAniW = 0,
                   int32_t xmlAniH = 0, bool isLoop = false, bool isAddLayer = true, bool rewind = true);

    void start();
    void stop() { _uiAni->stop(); }
    const GpuAnimationPtr& uiAni() const { return _uiAni; }
    const gpu::DisplayObjectPtr& target() const { return _target; }

    Fn<void(const gpu::DisplayObjectPtr&)> cbFinished;

    void callback(const MessagePtr& msg) override;

private:
    // Held from the start to the end when the instance is shared, so an owner may drop it after starting it.
    std::shared_ptr<UIGpuAnimation> self_;
    GpuAnimationPtr _uiAni;
    gpu::DisplayObjectPtr _target;
    Binding stopped_;  // after _uiAni: it leaves the motion first
};

}  // namespace vt
