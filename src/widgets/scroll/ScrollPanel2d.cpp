/*
 * Scrolls a body behind a mask by changing its y, which runs from 0 at the top of the page down to
 * minY at its end. A press swaps the listeners over to drag mode, move turns pointer positions
 * into body positions, and leave ends the drag on release or when the pointer goes out. After that
 * one roll timer either coasts at the speed measured from the recorded steps or springs the body
 * back, and isReturn_ tells onRoll which of the two to do. Pointer distances are divided by
 * globalScale_ before they reach the body.
 */
#include "widgets/scroll/ScrollPanel2d.h"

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
std::shared_ptr<overlay::Shape> filledRect(double w, double h, double alpha) {
    auto s = std::make_shared<overlay::Shape>();
    s->graphics.beginFill(0xFFFFFF, alpha);
    s->graphics.drawRect(0, 0, w, h);
    s->graphics.endFill();
    return s;
}
}  // namespace

std::shared_ptr<ScrollPanel2d> ScrollPanel2d::ofPage(const std::shared_ptr<overlay::DisplayObject>& page,
                                                     int32_t width, int32_t height) {
    auto body = std::make_shared<DisplayBase>();
    body->addChild(page);
    auto bar = std::make_shared<overlay::Shape>();
    bar->graphics.beginFill(0xBBBBBB);
    // The height of 40 is only a start: placeThumb sets a new one whenever it shows the thumb.
    bar->graphics.drawRect(0, 0, 4, 40);
    bar->graphics.endFill();
    return create(body, bar, width, height, 1, false);
}

std::shared_ptr<ScrollPanel2d> ScrollPanel2d::create(std::shared_ptr<DisplayBase> body,
                                                     std::shared_ptr<overlay::DisplayObject> bar, int32_t width,
                                                     int32_t height, int32_t, bool, bool, bool backwardShow) {
    // The constructor is protected, so make_shared cannot call it directly; this local type has a
    // public one and adds nothing else.
    struct Made : ScrollPanel2d {};
    std::shared_ptr<ScrollPanel2d> v = std::make_shared<Made>();
    // Made before the checks and at least 1 by 1, so a refused view has a hit area too. Added
    // first, it lies beneath the window and the bar.
    v->hit_ = filledRect(width > 0 ? width : 1, height > 0 ? height : 1, 0);
    v->addChild(v->hit_);
    // move and onUp divide by this, so a scale of zero or less is replaced by 1.
    v->globalScale_ = Constant::UIMAIN_SCALE_Y > 0 ? Constant::UIMAIN_SCALE_Y : 1;
    // A refusal still returns a view, not null: valid_ stays false and no listener is added, so a
    // caller has to ask valid().
    if (!body || !bar) {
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
    v->bar_ = std::move(bar);
    v->width_ = width;
    v->height_ = height;
    v->container_ = std::make_shared<overlay::Sprite>();
    v->maskShape_ = filledRect(width, height, 1);
    v->container_->addChild(v->maskShape_);
    v->container_->setMask(v->maskShape_);
    v->container_->addChild(v->body_);
    v->addChild(v->container_);
    v->addChild(v->bar_);
    v->bar_->setMouseEnabled(false);
    v->bar_->setX(width - v->bar_->width() - 2);
    // Opens at the end of the page. This has to precede placeThumb, which reads the body's y.
    if (backwardShow) v->body_->setY(v->minY());
    v->placeThumb();
    v->body_->setCacheAsBitmap(true);  // dragging moves one picture instead of redrawing the page
    v->addEventListener(overlay::Event::ADDED_TO_STAGE, overlay::Listener(v.get(), &ScrollPanel2d::onStaged));
    v->addEventListener(overlay::Event::MOUSE_DOWN, overlay::Listener(v.get(), &ScrollPanel2d::onDown));
    return v;
}

ScrollPanel2d::~ScrollPanel2d() = default;

void ScrollPanel2d::onStaged(overlay::Event&) {
    clickDistance_ = int32_t(runtime::Screen::dpi() * 0.1);
}

// A window of 300 over a page of 1000 gives -700; over a page of 200 it gives 0, so a short page
// has no range to scroll.
double ScrollPanel2d::minY() const { return std::min(0.0, height_ - innerHeight()); }

void ScrollPanel2d::placeThumb() {
    if (!valid_) return;
    const double H = height_, inner = innerHeight();
    if (inner == 0) {
        Utility::debug(this, "innerHeight is 0!");
        return;
    }
    // The thumb takes the share of the track that the window takes of the page. For H 300 and
    // inner 1000 that is 296 / 1000 * 296, about 87.6; with the body at -700, y becomes about
    // 209.2 and the height is then cut to 86.8 to end at 296.
    double h = (H - 4) / inner * (H - 4);
    if (h >= H) {
        bar_->setVisible(false);
        return;
    }
    bar_->setVisible(true);
    // A page no taller than the window less the margins has nowhere to scroll: its thumb stays at the top
    // (dividing by inner - (H - 4) would divide by zero at exactly H - 4).
    const double span = inner - (H - 4);
    double y = -(H - 4 - h) * (span > 0 ? body_->y() / span : 0) + 2;
    if (y + h > H - 4) h = H - 4 - y;
    // Past the top the thumb shrinks instead of leaving its track: in the same example a body at
    // 50 gives y of about -12.8, so the height drops to 74.8 and y is held at 2.
    if (y < 2) {
        h += y;
        y = 2;
    }
    bar_->setHeight(h);
    bar_->setY(y);
}

// The press listener is attached only outside a drag, so a second press cannot reset the start
// values halfway through one.
void ScrollPanel2d::listenDrag(bool on) {
    const overlay::Listener mv(this, &ScrollPanel2d::onMove), up(this, &ScrollPanel2d::onUp),
        lv(this, &ScrollPanel2d::onLeave), down(this, &ScrollPanel2d::onDown);
    if (on) {
        addEventListener(overlay::Event::MOUSE_MOVE, mv);
        addEventListener(overlay::Event::MOUSE_UP, up);
        addEventListener(overlay::Event::ROLL_OUT, lv);
        addEventListener(overlay::Event::RELEASE_OUTSIDE, lv);
        removeEventListener(overlay::Event::MOUSE_DOWN, down);
    } else {
        removeEventListener(overlay::Event::MOUSE_MOVE, mv);
        removeEventListener(overlay::Event::MOUSE_UP, up);
        removeEventListener(overlay::Event::ROLL_OUT, lv);
        removeEventListener(overlay::Event::RELEASE_OUTSIDE, lv);
        addEventListener(overlay::Event::MOUSE_DOWN, down);
    }
}

void ScrollPanel2d::onDown(overlay::Event& e) {
    if (!valid_ || isReturn_) return;
    dragStartedY_ = int32_t(body_->y());
    dragStartedMouseX_ = lastMoveX_ = int32_t(e.stageX);
    dragStartedMouseY_ = lastMoveY_ = int32_t(e.stageY);
    dragStartedTime_ = roll_.lastMoveTime = now();
    record_.clear();
    roll_.count = 0;
    roll_.speed = 0;
    moveXAbsDistance_ = moveYAbsDistance_ = 0;
    stopRoll();
    listenDrag(true);
    // Runs the press point through move: no distance has been covered yet, so with the children
    // enabled the direction is reset to 0 and the body stays put.
    move(e.stageX, e.stageY, nullptr);
}

void ScrollPanel2d::onMove(overlay::Event& e) { move(e.stageX, e.stageY, &e); }

void ScrollPanel2d::move(double fx, double fy, overlay::Event* e) {
    removeEventListener(overlay::Event::MOUSE_DOWN, overlay::Listener(this, &ScrollPanel2d::onDown));
    const int32_t x = int32_t(fx), y = int32_t(fy);
    moveXAbsDistance_ += std::abs(x - lastMoveX_);
    moveYAbsDistance_ += std::abs(y - lastMoveY_);
    // Enabled children mean the gesture may still be a click. The direction is chosen anew on each
    // move until either distance passes clickDistance_; disabling the children then locks it until
    // leave enables them again.
    if (mouseChildren()) {
        moveDirect_ = moveYAbsDistance_ > moveXAbsDistance_ && innerHeight() > height_ ? 2 : 0;
        if (moveXAbsDistance_ > clickDistance_ || moveYAbsDistance_ > clickDistance_) setMouseChildren(false);
        // Returning here leaves lastMoveX_ and lastMoveY_ at the press point, so the first
        // recorded step spans the whole way from the press.
        if (mouseChildren()) return;
    }
    if (moveDirect_ == 2) {
        if (innerHeight() < height_) return;
        const int64_t t = now();
        record_.push(y - lastMoveY_, t - roll_.lastMoveTime, t);
        roll_.lastMoveTime = t;
        // The body runs ahead of the finger by the average recorded step: after steps of 60 and 20
        // the finger is 80 from its start, the lead is 40 and the offset 120, or 80 at a scale of
        // 1.5. The push above guarantees a size of at least 1.
        int32_t offset = trunc32((y - dragStartedMouseY_) + double(record_.moveDistance()) / record_.size());
        offset = trunc32(offset / globalScale_);
        int32_t newY = dragStartedY_ + offset;
        const double lo = minY();
        // Past either end only 30 percent of the overshoot shows: 100 becomes 30, and with minY at
        // -700 a target of -800 becomes -730.
        if (newY > 0) newY = trunc32(newY - 0.7 * newY);
        else if (newY < lo) newY = trunc32(newY + 0.7 * (lo - newY));
        body_->setY(newY);
        placeThumb();
        body_->setX(0);
        if (e) e->stopPropagation();
    }
    lastMoveX_ = x;
    lastMoveY_ = y;
}

void ScrollPanel2d::onUp(overlay::Event& e) {
    auto self = shared_from_this();
    // Read before the move below, which may overwrite it; the 100 ms test must measure the pause
    // before the release, so that a finger held still does not fling.
    const int64_t lastT = roll_.lastMoveTime;
    if (std::abs(int32_t(e.stageY) - lastMoveY_) > clickDistance_) move(e.stageX, e.stageY, nullptr);
    leave();
    const int64_t n = now();
    if (moveDirect_ == 2 && record_.size() > 1 && n - lastT < 100) {
        const int last = record_.size() - 1;
        // The newest step counts once more than its weight. Steps of 10, 12 and 14 px at 16 ms
        // each give D = 14 + 12 + 28 = 54 and T = 16 + 16 + 32 = 64, a speed of about 0.84 px/ms.
        double D = record_.distance(last), T = double(record_.duration(last));
        record_.weightedSums(n, D, T);
        D = std::trunc(D / globalScale_);
        roll_.speed = T != 0 ? std::clamp(D / T, -MAX_SPEED, MAX_SPEED) : 0;
        // If leave has already started the spring-back, the timer is running and this start
        // changes nothing.
        if (T != 0 && std::abs(roll_.speed) > 0.2) startRoll();
    }
}

void ScrollPanel2d::onLeave(overlay::Event&) { leave(); }

void ScrollPanel2d::leave() {
    setMouseChildren(true);
    listenDrag(false);
    const double y = body_->y();
    if (y > 0 || y < minY()) {
        isReturn_ = true;
        startRoll();
    } else {
        isReturn_ = false;
    }
    body_->setX(0);
}

void ScrollPanel2d::startRoll() {
    roll_.start(TimerFn(this, &ScrollPanel2d::onRoll));
}

void ScrollPanel2d::stopRoll() {
    roll_.stop();
}

void ScrollPanel2d::onRoll() {
    double y = body_->y();
    const double lo = minY();
    if (!isReturn_) {
        const int64_t t = now();
        const int32_t step = roll_.step(t, 1);
        y += step;
        // A fling ends at the first zero step or at an end of the page, where y is set exactly on
        // the bound, so coasting never overshoots.
        if (step == 0) stopRoll();
        else if (y > 0 || y < lo) {
            y = y > 0 ? 0 : lo;
            stopRoll();
        }
        body_->setY(y);
        placeThumb();
        return;
    }
    // Spring-back moves 25 px per tick and lands on the bound: 60 goes to 35, 10, then 0. Clearing
    // isReturn_ there lets onDown accept presses again.
    if (y > 0) {
        y -= 25;
        if (y <= 0) {
            y = 0;
            stopRoll();
            isReturn_ = false;
        }
    } else if (y < lo) {
        y += 25;
        if (y >= lo) {
            y = lo;
            stopRoll();
            isReturn_ = false;
        }
    } else {
        stopRoll();
        isReturn_ = false;
    }
    body_->setY(y);  // the thumb stays where the drag left it
}

void ScrollPanel2d::setSize(double w, double h) {
    if (!valid_) return;
    // Only the window's height changes; width_ keeps its value from create, and w reaches just the
    // hit area. The body keeps its position.
    height_ = int32_t(h);
    maskShape_->graphics.clear();
    maskShape_->graphics.beginFill(0xFFFFFF, 1);
    maskShape_->graphics.drawRect(0, 0, width_, h);
    maskShape_->graphics.endFill();
    bar_->setX(width_ - bar_->width() - 2);
    hit_->graphics.clear();
    hit_->graphics.beginFill(0xFFFFFF, 0);
    hit_->graphics.drawRect(0, 0, w, h);
    hit_->graphics.endFill();
    placeThumb();
}

void ScrollPanel2d::hide() {
    // A refused view has no body.
    if (body_) body_->hide();
    stopRoll();
}

void ScrollPanel2d::destroy() {
    // The timer is stopped first, so no tick moves the body while it is being taken apart.
    hide();
    if (bar_) bar_->removeFromParent();
    if (container_) container_->removeFromParent();
    if (body_) body_->destroy();
    DisplayBase::destroy();
}

}  // namespace vt
