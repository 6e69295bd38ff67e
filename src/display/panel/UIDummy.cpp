/*
 * Turns touch events into click, down and move callbacks for a touch area. Whether there is a
 * dispatcher is decided once, in create; the register calls store a callback and set or clear its
 * handler. onOut and onUp share outMark_, so that leaving the area cancels the click of the next
 * release.
 */
#include "display/panel/UIDummy.h"

#include "display/base/DisplayHost.h"
#include "display/panel/GpuContentDisplayBase.h"
#include "platform/gpu/Image.h"

namespace vt {

std::shared_ptr<UIDummy> UIDummy::create(GpuContentDisplayBase* content, bool touch, double divisor) {
    struct Made : UIDummy {};
    std::shared_ptr<UIDummy> d = std::make_shared<Made>();
    d->content_ = content;
    if (content)
        if (auto t = content->textureOf("Dummy")) d->addChild(gpu::Image::create(t));
    // Without touch no dispatcher exists, and callbacks registered later are stored but not wired.
    if (touch) {
        d->dispatcher_ = GpuEventDispatcher::create(d.get(), divisor);
        d->dispatcher_->onMouseOut(TouchFn(d.get(), &UIDummy::onOut));
    }
    return d;
}

void UIDummy::registerClickCallback(const DummyFn& cb) {
    click_ = cb;
    if (dispatcher_) dispatcher_->onMouseUp(cb ? TouchFn(this, &UIDummy::onUp) : TouchFn());
}

void UIDummy::registerDownClickCallback(const DummyFn& cb) {
    down_ = cb;
    if (dispatcher_) dispatcher_->onMouseDown(cb ? TouchFn(this, &UIDummy::onDown) : TouchFn());
}

void UIDummy::registerMoveClickCallback(const DummyFn& cb) {
    move_ = cb;
    if (dispatcher_) dispatcher_->onMouseMove(cb ? TouchFn(this, &UIDummy::onMove) : TouchFn());
}

void UIDummy::call(const DummyFn& f, double x, double y) {
    if (!f) return;
    // Coordinates are cut towards zero, so 12.7 arrives as 12.
    if (isCallBackX) f(this, static_cast<int32_t>(x), static_cast<int32_t>(y));
    else f(this, 0, 0);
}

void UIDummy::onDown(gpu::DisplayObject*, double x, double y) { call(down_, x, y); }
void UIDummy::onMove(gpu::DisplayObject*, double x, double y) { call(move_, x, y); }

void UIDummy::onOut(gpu::DisplayObject*, double x, double y) {
    auto self = shared();
    outMark_ = true;
    if (out_) {
        call(out_, x, y);
    } else if (click_ && isOutCallback) {
        DisplayHost::get().hideMode();
        call(click_, x, y);
    }
}

void UIDummy::onUp(gpu::DisplayObject*, double x, double y) {
    // Keeps the widget alive through the callback, which may drop its last other owner; outMark_
    // is still written afterwards.
    auto self = shared();
    if (!outMark_ && click_) {
        DisplayHost::get().hideMode();
        call(click_, x, y);
    }
    outMark_ = false;
}

void UIDummy::dispose() {
    click_ = down_ = move_ = out_ = nullptr;
    content_ = nullptr;
    if (dispatcher_) {
        dispatcher_->dispose();
        dispatcher_.reset();
    }
    gpu::Sprite::dispose();
}

}  // namespace vt
