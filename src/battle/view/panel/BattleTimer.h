#pragma once
// The battle countdown of the top bar: mm:ss, counting down each second of the local clock, paused spans left
// out. It only shows the time; the battle's own time-out is the flow's.
#include <memory>

#include "display/panel/GpuLayerDisplayBase.h"
#include "widgets/counters/UICountdownMin.h"

namespace vt {

class BattleTimer : public GpuLayerDisplayBase {
public:
    explicit BattleTimer(GpuContentDisplayBase* content);

    // The first call makes the countdown; n > 0 (re)starts it at n seconds, n <= 0 stops it.
    void refreshTimer(double seconds);
    void timerPause();
    void timerResume();

    const std::shared_ptr<UITextField>& timeText() const { return text_; }
    UICountdownMin* countdown() const { return countdown_.get(); }

private:
    std::shared_ptr<UITextField> text_;
    std::unique_ptr<UICountdownMin> countdown_;
};

}  // namespace vt
