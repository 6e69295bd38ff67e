/*
 * Passes the touches of one target to the registered callbacks and leaves the click and crossing
 * decisions to gesture_. create() adds the listener with a raw pointer to the dispatcher, so
 * dispose() has to remove it before the dispatcher goes, which the destructor also sees to. The
 * target is held weakly and is not kept alive from here.
 */
#include "display/panel/GpuEventDispatcher.h"

#include "core/base/Utility.h"
#include "platform/gpu/Stage.h"
#include "platform/gpu/TouchEvent.h"
#include "platform/runtime/Clock.h"

namespace vt {

// A divisor of 0 becomes 1, so onTouch never divides by zero.
GpuEventDispatcher::GpuEventDispatcher(gpu::DisplayObject* target, double divisor)
    : target_(target->shared()), divisor_(divisor == 0 ? 1 : divisor) {}

std::shared_ptr<GpuEventDispatcher> GpuEventDispatcher::create(gpu::DisplayObject* target, double divisor) {
    auto d = std::shared_ptr<GpuEventDispatcher>(new GpuEventDispatcher(target, divisor));
    target->addEventListener(gpu::TouchEvent::TOUCH, gpu::Listener(d.get(), &GpuEventDispatcher::onTouch));
    return d;
}

GpuEventDispatcher::~GpuEventDispatcher() { dispose(); }

void GpuEventDispatcher::dispose() {
    if (auto t = target_.lock())
        t->removeEventListener(gpu::TouchEvent::TOUCH, gpu::Listener(this, &GpuEventDispatcher::onTouch));
    target_.reset();
    click_ = up_ = down_ = move_ = out_ = in_ = nullptr;
}

void GpuEventDispatcher::onTouch(gpu::Event& e) {
    if (disabled) return;
    auto target = target_.lock();
    gpu::Stage* stage = target ? target->stage() : nullptr;
    if (!stage) {
        Utility::debug(this, "_target 或 _target.stage 为 null，无法触发 onTouch() 方法！");
        return;
    }
    auto* te = e.as<gpu::TouchEvent>();
    const gpu::Touch* touch = te ? te->getTouch(stage) : nullptr;
    if (!touch) return;
    auto self = shared_from_this();  // a callback may dispose the owner and with it this adapter
    const double px = touch->globalX, py = touch->globalY;
    // With a divisor of 2 the stage point (300, 200) reaches the callbacks as (150, 100).
    const double sx = px / divisor_, sy = py / divisor_;
    gpu::DisplayObject* t = target.get();
    switch (touch->phase) {
        case gpu::TouchPhase::BEGAN:
            if (down_) down_(t, sx, sy);
            gesture_.began(px, py, runtime::Clock::processMs());
            break;
        case gpu::TouchPhase::ENDED: {
            if (up_) up_(t, sx, sy);
            // Called whether or not a click callback is set, because it also allows clicking again
            // for the next touch. With the default limit, a press at 1000 ms clicks on a release
            // at 1200 but not at 1201.
            auto r = gesture_.ended(runtime::Clock::processMs());
            if (!r.hadPress) Utility::debug(this, "为什么没有down就up了？");
            else if (r.click && click_) click_(t, sx, sy);
            break;
        }
        case gpu::TouchPhase::MOVED: {
            bool inside = t->getBounds(stage).contains(px, py);
            auto crossing = gesture_.moved(px, py, inside);
            if (crossing == ClickGesture::Crossing::Left && out_) out_(t, sx, sy);
            else if (crossing == ClickGesture::Crossing::Entered && in_) in_(t, sx, sy);
            // Runs on each move, after a possible leaving or entering callback.
            if (move_) move_(t, sx, sy);
            break;
        }
        default:
            break;
    }
}

}  // namespace vt
