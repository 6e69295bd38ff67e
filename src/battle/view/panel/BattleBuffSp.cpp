/*
 * Draws one buff's icon and runs a looping per-frame check that compares the buff's end with a
 * pausable clock. initBuff swaps the image, restarts the clock and registers onFrame; clear() or
 * dispose() drops that registration. Once blinking starts, onFrame swings the opacity until the
 * icon is cleared or given a new record.
 */
#include "battle/view/panel/BattleBuffSp.h"

#include <cmath>

#include "display/panel/GpuContentDisplayBase.h"

namespace vt {

std::shared_ptr<BattleBuffSp> BattleBuffSp::create(GpuContentDisplayBase* content) {
    std::shared_ptr<BattleBuffSp> s(new BattleBuffSp());
    s->content_ = content;
    return s;
}

std::string BattleBuffSp::textureOf(const BattleBuffUiData& data) {
    return (data.isDeBuff ? "debuff_" : "buff_") + std::to_string(data.buffType);
}

void BattleBuffSp::initBuff(const BattleBuffUiData& data) {
    // Read before the clock restarts and put back after it, so a record that arrives during a
    // pause does not start counting.
    const bool paused = clock_.paused();
    data_ = data;
    if (image_) image_->removeFromParent(true);
    image_.reset();
    if (auto t = content_ ? content_->textureOf(textureOf(data)) : nullptr) {
        image_ = gpu::Image::create(t);
        addChild(image_);
    }
    setAlpha(1);
    rising_ = false;
    blinking_ = false;
    clock_.start();
    if (paused) clock_.pause();
    auto e = std::make_shared<GlobalTimerStruct>();
    e->byRealTime = false;
    e->frameInterval = 1;
    e->bLoop = true;
    frame_ = GlobalTimer::instance().addOwnedCallback(TimerFn(this, &BattleBuffSp::onFrame), e);
}

void BattleBuffSp::onFrame() {
    // endTime is in seconds and the clock in milliseconds. With endTime 10, 5500 ms elapsed leaves
    // 4.5, rounded up to 5, and no blinking; at 6000 ms it is 4 and blinking starts.
    const double left = std::ceil((data_.endTime * 1000 - double(clock_.elapsed())) / 1000);
    if (left >= BLINK_BELOW_SECONDS) return;
    blinking_ = true;
    double a = alpha() + (rising_ ? 0.1 : -0.1);
    // Clamping at both ends absorbs the rounding error of repeated 0.1 steps and turns the
    // direction.
    if (!rising_ && a <= 0) {
        a = 0;
        rising_ = true;
    } else if (rising_ && a >= 1) {
        a = 1;
        rising_ = false;
    }
    setAlpha(a);
}

void BattleBuffSp::clear() { frame_.reset(); }
void BattleBuffSp::pause() { clock_.pause(); }
void BattleBuffSp::resume() { clock_.resume(); }

void BattleBuffSp::dispose() {
    frame_.reset();
    content_ = nullptr;
    gpu::Sprite::dispose();
}

}  // namespace vt
