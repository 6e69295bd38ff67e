#pragma once
// One marquee line: a bitmap-font text behind a 775 x 30 window that slides up into the window, stays, and slides
// up out of it. Timing follows the clock in ticks of 1000/30 ms, so a slow frame rate makes the line jump, never
// last longer: ticks 0-10 slide in (y 30 -> 6), 10-70 hold, 70-80 slide out, then the stop callback runs.
#include <cstdint>
#include <memory>
#include <string>

#include "core/events/GlobalTimer.h"
#include "platform/gpu/Sprite.h"
#include "platform/runtime/Fn.h"

namespace vt {

class UITextField;

class MarqueeAni : public gpu::Sprite {
public:
    static constexpr double WINDOW_W = 775;
    static constexpr double WINDOW_H = 30;
    static constexpr int32_t END_TICK = 80;

    static std::shared_ptr<MarqueeAni> create();
    ~MarqueeAni() override;

    void showAni(const std::string& str);
    // The y of the text at a tick (text height h).
    static double lineY(int64_t tick, double h);

    Fn<void()> cbStopAni;
    const std::shared_ptr<UITextField>& text() const { return text_; }
    bool playing() const { return static_cast<bool>(step_); }
    void dispose() override;

protected:
    MarqueeAni();

private:
    void onStep(const amf::Value&);
    void cancelStep();

    std::shared_ptr<UITextField> text_;
    int64_t startMs_ = 0;
    TimerHandle step_;
    TimerFn stepFn_;
};

}  // namespace vt
