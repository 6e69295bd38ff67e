/*
 * Moves one text line by the clock: showAni stores the start time and plans a step, and each
 * onStep places the text and plans the next until the end tick. step_ holds the one pending step,
 * so dropping it stops the line.
 */
#include "screens/marquee/MarqueeAni.h"

#include "core/events/GlobalTimer.h"
#include "display/text/UITextField.h"
#include "platform/runtime/Clock.h"

namespace vt {

std::shared_ptr<MarqueeAni> MarqueeAni::create() {
    struct Made : MarqueeAni {};
    return std::make_shared<Made>();
}

MarqueeAni::MarqueeAni() : text_(UITextField::create()) {
    text_->setFontSize(20);
    addChild(text_);
    setClipRect(gpu::Rectangle{0, 0, WINDOW_W, WINDOW_H});
    stepFn_ = TimerFn(this, &MarqueeAni::onStep);
}

MarqueeAni::~MarqueeAni() { cancelStep(); }

void MarqueeAni::dispose() {
    cancelStep();
    cbStopAni = nullptr;
    gpu::Sprite::dispose();
}

double MarqueeAni::lineY(int64_t tick, double h) {
    if (tick <= 10) return 30 - 2.4 * static_cast<double>(tick);
    if (tick <= 70) return 6;
    // With h = 24 the text leaves y 6 at tick 70 and reaches -24, fully above the window, at tick
    // 77.
    if (tick < END_TICK) return 6 - ((6 + h) / 7) * static_cast<double>(tick - 70);
    return -h;
}

void MarqueeAni::showAni(const std::string& str) {
    startMs_ = runtime::Clock::processMs();
    text_->setY(30);
    text_->setText(str);
    step_ = GlobalTimer::instance().addOwnedDelayedCallback(stepFn_, 1);
}

void MarqueeAni::cancelStep() { step_.reset(); }

void MarqueeAni::onStep(const amf::Value&) {
    step_.release();  // this step has run
    // Whole ticks of 1000/30 ms since the start.
    const int64_t tick = (runtime::Clock::processMs() - startMs_) * 30 / 1000;
    text_->setY(lineY(tick, text_->height()));
    if (tick < END_TICK) {
        step_ = GlobalTimer::instance().addOwnedDelayedCallback(stepFn_, 1);
        return;
    }
    // No step is pending here, so the callback may start the next line at once through showAni.
    auto keep = shared_from_this();  // the callback may drop the line player
    if (cbStopAni) cbStopAni();
}

}  // namespace vt
