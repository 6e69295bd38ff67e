#pragma once
// Turns the touches of one display object into plain callbacks: press, release, move, leaving and re-entering
// its bounds, and a click (a release at most clickInterval ms after the press of a touch that never moved more
// than clickCancelDistance stage pixels away). Callbacks get (target, x, y), the stage point divided by the
// scale divisor; the limits and the bounds test use the undivided stage point.
#include <cstdint>
#include <memory>

#include "display/panel/ClickGesture.h"
#include "platform/gpu/DisplayObject.h"
#include "platform/runtime/Fn.h"

namespace vt {

using TouchFn = Fn<void(gpu::DisplayObject*, double, double)>;

class GpuEventDispatcher : public std::enable_shared_from_this<GpuEventDispatcher> {
public:
    // Starts listening to the target's touches. Owners call dispose when they are disposed.
    static std::shared_ptr<GpuEventDispatcher> create(gpu::DisplayObject* target, double divisor = 1);
    ~GpuEventDispatcher();

    void onClick(const TouchFn& f) { click_ = f; }
    void onMouseUp(const TouchFn& f) { up_ = f; }
    void onMouseDown(const TouchFn& f) { down_ = f; }
    void onMouseMove(const TouchFn& f) { move_ = f; }
    void onMouseOut(const TouchFn& f) { out_ = f; }
    void onMouseIn(const TouchFn& f) { in_ = f; }

    int32_t& clickInterval() { return gesture_.clickInterval; }
    int32_t& clickCancelDistance() { return gesture_.clickCancelDistance; }
    bool disabled = false;

    void dispose();

private:
    GpuEventDispatcher(gpu::DisplayObject* target, double divisor);
    void onTouch(gpu::Event& e);
    std::weak_ptr<gpu::DisplayObject> target_;
    double divisor_;
    TouchFn click_, up_, down_, move_, out_, in_;
    ClickGesture gesture_;
};

using GpuEventDispatcherPtr = std::shared_ptr<GpuEventDispatcher>;

}  // namespace vt
