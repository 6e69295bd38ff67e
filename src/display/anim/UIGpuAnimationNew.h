#pragma once
// Plays one named UI motion on one object, scaled from its authored size to the object's size. A layered widget
// is moved inside a temporary layered wrapper for the time of the motion and put back into its layered parent
// at the end (its own position, scale and opacity stay untouched). The owner keeps the instance until the end.
#include <memory>
#include <string>

#include "core/events/Binding.h"
#include "core/net/Message.h"
#include "display/anim/GpuAnimation.h"
#include "platform/runtime/Fn.h"

namespace vt {

class GpuContentDisplayBase;
class GpuLayerDisplayBase;

class UIGpuAnimationNew : public ICallback, public std::enable_shared_from_this<UIGpuAnimationNew> {
public:
    // c is accepted and not read; url is the motion name without ".xml"; a 0 size leaves that axis unscaled.
    UIGpuAnimationNew(GpuContentDisplayBase* c, const std::string& url, gpu::DisplayObjectPtr aniObj,
                      int32_t xmlAniW = 0, int32_t xmlAniH = 0, bool rewind = false, bool loop = false);

    void start();
    // Ends the motion at once, with the usual end handling.
    void stop();
    void autoRemove(bool v) { _uiAni->autoRemove(v); }
    const GpuAnimationPtr& uiAni() const { return _uiAni; }

    Fn<void(const gpu::DisplayObjectPtr&)> cbFinished;

    void callback(const MessagePtr& msg) override;

private:
    // Held from the start to the end when the instance is shared, so an owner may drop it after starting it.
    std::shared_ptr<UIGpuAnimationNew> self_;
    GpuAnimationPtr _uiAni;
    gpu::DisplayObjectPtr _aniObj;
    std::shared_ptr<GpuLayerDisplayBase> _widget;  // the object, when it is a layered widget
    std::shared_ptr<GpuLayerDisplayBase> _aniSp;
    std::shared_ptr<GpuLayerDisplayBase> _parent;
    Binding stopped_;  // after _uiAni: it leaves the motion first
};

}  // namespace vt
