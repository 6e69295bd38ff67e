#pragma once
// The server-clock countdown shown as the whole seconds left followed by the seconds word; at the end, and on
// stop, it hides its text and calls the end callback.
#include <cstdint>
#include <memory>

#include "display/text/UITextField.h"
#include "platform/runtime/Fn.h"
#include "widgets/counters/CountdownCore.h"

namespace vt {

class UICountdownServerSec {
public:
    UICountdownServerSec(double endTime, std::shared_ptr<UITextField> txt);
    UICountdownServerSec(const UICountdownServerSec&) = delete;
    UICountdownServerSec& operator=(const UICountdownServerSec&) = delete;

    void start();
    void stop();
    void setEndTime(double t);
    Fn<void()> cbCountDownEnd;

private:
    void show(int64_t left);
    void end();

    CountdownCore core_{CountdownCore::Clock::Server, CountdownCore::Tick::Rearmed};
    std::shared_ptr<UITextField> txt_;
};

}  // namespace vt
