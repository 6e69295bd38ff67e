/*
 * Moves a body inside a clip rectangle by swapping the touch handlers on an adapter: at rest it
 * listens for press and out, and a press adds move and up. onMove settles the direction while the
 * body is still touchable, then passes each allowed axis to axisStep, which records the step and
 * places the body. onUp and onOut both go through leave, which deals with a body past its bounds,
 * and only onUp may add a fling. Both kinds of motion share one timer, and onRoll looks at the
 * return flags before it coasts.
 */
#include "widgets/scroll/ScrollPanelOmni.h"

#include <algorithm>
#include <cmath>

#include "app/base/Constant.h"
#include "core/base/Utility.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Screen.h"

namespace vt {

namespace {
int64_t now() { return runtime::Clock::processMs(); }
int32_t trunc32(double v) { return int32_t(std::trunc(v)); }
}  // namespace

std::shared_ptr<ScrollPanelOmni> ScrollPanelOmni::create(gpu::DisplayObjectPtr body, int32_t width, int32_t height,
                                                         int32_t scrollDirection, bool moveOut, bool autoRoll) {
    struct Made : ScrollPanelOmni {};
    std::shared_ptr<ScrollPanelOmni> v = std::make_shared<Made>();
    // Exists even in a refused view, because getBounds reads it without a check; hence the minimum
    // size of 1.
    v->touchQuad_ = gpu::Quad::create(width > 0 ? width : 1, height > 0 ? height : 1);
    v->touchQuad_->setAlpha(0);
    v->gpu::DisplayObjectContainer::addChild(v->touchQuad_);
    v->globalScale = Constant::UIMAIN_SCALE_Y > 0 ? Constant::UIMAIN_SCALE_Y : 1;
    // As with a bad size, the caller gets a view with valid_ false and neither container nor
    // adapter, so the methods that use these test for it.
    if (!body) {
        Utility::debug(v.get(), "创建失败！body 和 scroll bar 显示资源均不能为 null");
        return v;
    }
    if (width <= 0 || height <= 0) {
        Utility::debug(v.get(), "创建失败！大小必须是正数，width:" + std::to_string(width) +
                                    ", height:" + std::to_string(height));
        return v;
    }
    v->valid_ = true;
    v->body_ = std::move(body);
    v->width_ = width;
    v->height_ = height;
    v->direction_ = scrollDirection;
    v->moveOut_ = moveOut;
    v->autoRoll_ = autoRoll;
    v->container_ = gpu::Sprite::create();
    v->container_->setClipRect(gpu::Rectangle(0, 0, width, height));
    v->container_->addChild(v->body_);
    v->gpu::DisplayObjectContainer::addChild(v->container_);
    v->adapter_ = GpuEventDispatcher::create(v.get());
    // Needs the adapter made just above.
    v->armRest();
    v->addEventListener(gpu::Event::ADDED_TO_STAGE, gpu::Listener(v.get(), &ScrollPanelOmni::onStaged));
    return v;
}

ScrollPanelOmni::~ScrollPanelOmni() {
    // The adapter was given a raw pointer to this view, so it is disposed before the view's memory
    // goes. A refused view has none.
    if (adapter_) adapter_->dispose();
}

void ScrollPanelOmni::onStaged(gpu::Event&) {
    // Until the view is staged the threshold is 40; a screen of 160 dpi then makes it 16.
    clickDistance_ = int32_t(runtime::Screen::dpi() * MOUSE_OVER_CLICK_DISTANCE_DPI);
}

// A positive bodyWidth overrides the measured width; the default of -1 means measure.
double ScrollPanelOmni::innerWidth() const { return bodyWidth > 0 ? bodyWidth : body_->width(); }
double ScrollPanelOmni::innerHeight() const { return bodyHeight > 0 ? bodyHeight : body_->height(); }
// Never above 0, which leave relies on: std::clamp requires a lower bound no greater than its
// upper one. A window of 300 gives -700 for a body of 1000 and 0 for one of 200.
int32_t ScrollPanelOmni::minX() const { return valid_ ? std::min(0, trunc32(width_ - innerWidth())) : 0; }
int32_t ScrollPanelOmni::minY() const { return valid_ ? std::min(0, trunc32(height_ - innerHeight())) : 0; }

void ScrollPanelOmni::armRest() {
    adapter_->onMouseDown(TouchFn(this, &ScrollPanelOmni::onDown));
    adapter_->onMouseOut(TouchFn(this, &ScrollPanelOmni::onOut));
    adapter_->onMouseMove(nullptr);
    adapter_->onMouseUp(nullptr);
}

void ScrollPanelOmni::onDown(gpu::DisplayObject* t, double x, double y) {
    adapter_->onMouseMove(TouchFn(this, &ScrollPanelOmni::onMove));
    adapter_->onMouseUp(TouchFn(this, &ScrollPanelOmni::onUp));
    adapter_->onMouseDown(nullptr);
    if (isReturnX_ || isReturnY_) return;
    dragStartedX_ = int32_t(body_->x());
    dragStartedY_ = int32_t(body_->y());
    dragStartedMouseX_ = lastMoveX_ = int32_t(x);
    dragStartedMouseY_ = lastMoveY_ = int32_t(y);
    dragStartedTime_ = roll_.lastMoveTime = now();
    record_.clear();
    roll_.count = 0;
    roll_.speed = 0;
    moveXAbsDistance_ = moveYAbsDistance_ = 0;
    // A press catches a coasting body: the fling stops here, and the drag goes on from the
    // position read above.
    stopRoll();
    // With no distance covered, a touchable body gets direction none and does not move.
    onMove(t, x, y);
}

// One axis of a drag move; false when the whole move ends here (the body is no larger than the window).
bool ScrollPanelOmni::axisStep(bool vertical, int32_t finger, int32_t last, int32_t total, int64_t duration,
                               int64_t t) {
    if (vertical ? innerHeight() < height_ : innerWidth() < width_) return false;
    record_.push(finger - last, duration, t);
    // Adds the average recorded step as a lead: a total of 50 after steps of 30 and 20 gives 75,
    // or 50 at a scale of 1.5. The push above keeps the divisor at 1 or more.
    int32_t offset = trunc32(total + double(record_.moveDistance()) / record_.size());
    offset = trunc32(offset / globalScale);
    int32_t pos = (vertical ? dragStartedY_ : dragStartedX_) + offset;
    const int32_t hi = 0, lo = vertical ? minY() : minX();
    // With moveOut_ a target of 200 past the edge is shown at 60; without it the body stops dead
    // at 0 or lo.
    if (pos > hi) pos = moveOut_ ? trunc32(pos - OUT_RESISTANCE_PARAMETER * (pos - hi)) : hi;
    else if (pos < lo) pos = moveOut_ ? trunc32(pos + OUT_RESISTANCE_PARAMETER * (lo - pos)) : lo;
    if (vertical) {
        // The setter is called only when the position really changes.
        if (pos != body_->y()) body_->setY(pos);
    } else if (pos != body_->x()) {
        body_->setX(pos);
    }
    return true;
}

void ScrollPanelOmni::onMove(gpu::DisplayObject*, double fx, double fy) {
    if (!valid_) return;
    auto self = shared();
    const int32_t x = int32_t(fx), y = int32_t(fy);
    moveXAbsDistance_ += std::abs(x - lastMoveX_);
    moveYAbsDistance_ += std::abs(y - lastMoveY_);
    // A touchable body means the gesture may still be a tap. The larger distance picks the axis,
    // which also needs a body larger than the window; equal distances pick none. In a view open to
    // both directions either winner unlocks both axes: 30 across and 10 down gives
    // MOVE_DIRECT_ALL.
    if (body_->touchable()) {
        const bool allowX = direction_ == SCROLL_DIRECTION_X || direction_ == SCROLL_DIRECTION_BOTH;
        const bool allowY = direction_ == SCROLL_DIRECTION_Y || direction_ == SCROLL_DIRECTION_BOTH;
        const bool both = direction_ == SCROLL_DIRECTION_BOTH;
        if (allowX && moveYAbsDistance_ < moveXAbsDistance_ && innerWidth() > width_)
            moveDirect_ = both ? MOVE_DIRECT_ALL : MOVE_DIRECT_X;
        else if (allowY && moveYAbsDistance_ > moveXAbsDistance_ && innerHeight() > height_)
            moveDirect_ = both ? MOVE_DIRECT_ALL : MOVE_DIRECT_Y;
        else moveDirect_ = MOVE_DIRECT_NONE;
        // Turning touch off locks the direction for the rest of the drag, since the block above is
        // then skipped until leave turns it on again.
        if (moveXAbsDistance_ > clickDistance_ || moveYAbsDistance_ > clickDistance_) body_->setTouchable(false);
        if (body_->touchable()) return;
    }
    const int64_t t = now();
    const bool vert = moveDirect_ == MOVE_DIRECT_Y || moveDirect_ == MOVE_DIRECT_ALL;
    const bool horiz = moveDirect_ == MOVE_DIRECT_X || moveDirect_ == MOVE_DIRECT_ALL;
    // Taken before the vertical step moves lastMoveTime up to t.
    int64_t duration = t - roll_.lastMoveTime;
    if (vert) {
        if (!axisStep(true, y, lastMoveY_, y - dragStartedMouseY_, duration, t)) return;
        roll_.lastMoveTime = t;
        duration = 0;  // in a drag in both axes the horizontal step follows at once
    }
    if (horiz) {
        if (!axisStep(false, x, lastMoveX_, x - dragStartedMouseX_, duration, t)) return;
        roll_.lastMoveTime = t;
    }
    lastMoveX_ = x;
    lastMoveY_ = y;
}

void ScrollPanelOmni::onUp(gpu::DisplayObject* t, double fx, double fy) {
    if (!valid_) return;
    // Keeps the view alive until the handler ends, even if something called on the way drops the
    // last other reference.
    auto self = shared();
    // A quick swipe may bring few moves before the release; a far end point is then fed in as one
    // more move.
    if (std::abs(int32_t(fy) - lastMoveY_) > clickDistance_ && record_.size() < 2) onMove(t, fx, fy);
    leave();
    const int64_t n = now();
    // Drags in both axes do not fling, nor does a finger that rested 100 ms or more since the last
    // recorded step.
    if (autoRoll_ && (moveDirect_ == MOVE_DIRECT_X || moveDirect_ == MOVE_DIRECT_Y) && record_.size() > 1 &&
        n - roll_.lastMoveTime < 100) {
        double D = 0, T = 0;
        // Starting from zero, the oldest step has weight 0. Steps of 10, 12 and 14 px at 16 ms
        // each give D = 12 + 28 = 40 and T = 16 + 32 = 48, about 0.83 px/ms, and a factor of 0.7
        // makes that about 0.58.
        record_.weightedSums(n, D, T);
        D = std::trunc(D / globalScale);
        roll_.speed = T != 0 ? std::clamp(D / T, -easingSpeedMax, easingSpeedMax) * easingSpeedFactor : 0;
        // Has no effect when leave has already begun a spring-back, as the timer is then running.
        if (T != 0 && std::abs(roll_.speed) > 0.2) startRoll();
    }
    adapter_->onMouseMove(nullptr);
    adapter_->onMouseUp(nullptr);
}

void ScrollPanelOmni::onOut(gpu::DisplayObject*, double, double) {
    if (valid_) leave();
}

void ScrollPanelOmni::leave() {
    body_->setTouchable(true);
    const double x = body_->x(), y = body_->y();
    if (!autoRoll_) {
        // No spring-back can run: a body left past its bounds is put on them at once, or it would stay marked
        // as returning and no later press could start a drag.
        const double bx = std::clamp(x, double(minX()), 0.0), by = std::clamp(y, double(minY()), 0.0);
        if (bx != x) body_->setX(bx);
        if (by != y) body_->setY(by);
        isReturnX_ = isReturnY_ = false;
    } else if (y > 0 || y < minY()) {
        isReturnY_ = true;
        startRoll();
    } else if (x > 0 || x < minX()) {
        isReturnX_ = true;
        startRoll();
    } else {
        isReturnX_ = isReturnY_ = false;
    }
    // Undoes the removal in onDown, so the next press is heard.
    adapter_->onMouseDown(TouchFn(this, &ScrollPanelOmni::onDown));
}

void ScrollPanelOmni::startRoll() {
    if (!autoRoll_) return;
    roll_.start(TimerFn(this, &ScrollPanelOmni::onRoll));
}

void ScrollPanelOmni::stopRoll() {
    roll_.stop();
}

void ScrollPanelOmni::onRoll() {
    // Moves one axis a tick closer to its bound and clears the caller's flag on arrival: 60 goes
    // to 35, 10, then 0. The last step is cut short so that the body lands on the bound.
    auto springBack = [&](bool vertical, bool& flag) {
        const double pos = vertical ? body_->y() : body_->x();
        const double lo = vertical ? minY() : minX();
        auto set = [&](double v) { vertical ? body_->setY(v) : body_->setX(v); };
        if (pos > 0) {
            if (pos - RETURN_SPEED <= 0) {
                set(0);
                stopRoll();
                flag = false;
            } else {
                set(pos - RETURN_SPEED);
            }
        } else if (pos < lo) {
            if (pos + RETURN_SPEED >= lo) {
                set(lo);
                stopRoll();
                flag = false;
            } else {
                set(pos + RETURN_SPEED);
            }
        } else {
            stopRoll();
            flag = false;
        }
    };
    if (isReturnY_) return springBack(true, isReturnY_);
    if (isReturnX_) return springBack(false, isReturnX_);
    // Coasting needs a single axis, so any other direction ends the roll.
    if (moveDirect_ != MOVE_DIRECT_X && moveDirect_ != MOVE_DIRECT_Y) {
        stopRoll();
        return;
    }
    const bool vertical = moveDirect_ == MOVE_DIRECT_Y;
    const int64_t t = now();
    const int32_t step = roll_.step(t, 1);
    // Zero means that braking has used up the fling.
    if (step == 0) {
        stopRoll();
        return;
    }
    const double pos = (vertical ? body_->y() : body_->x()) + step;
    const double lo = vertical ? minY() : minX();
    // Coasting stops at the bound even when moveOut_ lets a drag go past it.
    const double clamped = pos > 0 ? 0 : pos < lo ? lo : pos;
    vertical ? body_->setY(clamped) : body_->setX(clamped);
    if (clamped != pos) stopRoll();
}

void ScrollPanelOmni::setSize(double w, double h) {
    if (!valid_) return;
    // width_ stays as created, so the clip keeps its width; w reaches only the touch quad and,
    // through it, getBounds. The body is not moved.
    height_ = int32_t(h);
    container_->setClipRect(gpu::Rectangle(0, 0, width_, height_));
    touchQuad_->setWidth(w);
    touchQuad_->setHeight(h);
}

void ScrollPanelOmni::destroy() {
    hide();
    // The container is null in a refused view and may already have been taken out, so both are
    // checked.
    if (container_ && container_->parent() == this) removeChild(container_);
}

}  // namespace vt
