#pragma once
// The time left until a moment of server time, shown as prefix + hh:mm:ss in a text widget the screen made
// and placed, refreshed by a one-second one-shot tick that is re-armed at each tick; the time left is read
// from the server clock at every tick, so it never drifts. Optional callbacks at each whole minute and hour
// counted from startTime, and at the end.
//
// Life cycle: idle -> start (or the endTime setter) -> ticking -> the end (prefix + "00:00:00", end callback)
// or stop -> idle. Hosts stop it when their screen closes.
#include <cstdint>
#include <memory>
#include <string>

#include "display/text/UITextField.h"
#include "platform/runtime/Fn.h"
#include "widgets/counters/CountdownCore.h"

namespace vt {

class UICountdownServerMin {
public:
    UICountdownServerMin(double endTime, std::shared_ptr<UITextField> txt, std::string prefix = "");
    virtual ~UICountdownServerMin() = default;
    UICountdownServerMin(const UICountdownServerMin&) = delete;
    UICountdownServerMin& operator=(const UICountdownServerMin&) = delete;

    void start();
    void stop();
    void setEndTime(double t);
    void setStartTime(double t) { startTime_ = t; }
    bool running() const;

    Fn<void()> cbCountDownEnd;
    Fn<void(double)> cbCountDownMin, cbCountDownHour;

    // hh:mm:ss of a count of seconds (hours above 99 in full).
    static std::string formatHms(int64_t seconds);

protected:
    virtual std::string format(int64_t left);
    virtual std::string endText() const { return "00:00:00"; }
    const std::shared_ptr<UITextField>& txt() const { return txt_; }

private:
    void show(int64_t left);

    CountdownCore core_{CountdownCore::Clock::Server, CountdownCore::Tick::Rearmed};
    double startTime_ = -1;
    std::shared_ptr<UITextField> txt_;
    std::string prefix_;
    double lastMinPhase_ = 0, lastHourPhase_ = 0;
};

}  // namespace vt
