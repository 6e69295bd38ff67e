#pragma once
// A local countdown of a duration in seconds on the runtime clock, less the time paused, shown as
// prefix + mm:ss by a looping one-second tick. stop and the end call the end callback.
#include <cstdint>
#include <memory>
#include <string>

#include "display/text/UITextField.h"
#include "platform/runtime/Fn.h"
#include "widgets/counters/CountdownCore.h"

namespace vt {

class UICountdownMin {
public:
    UICountdownMin(int32_t seconds, std::shared_ptr<UITextField> txt, std::string prefix = "");
    UICountdownMin(const UICountdownMin&) = delete;
    UICountdownMin& operator=(const UICountdownMin&) = delete;

    void start();
    void pause();
    void resume();
    void stop();
    void setEndTime(int32_t seconds);
    Fn<void()> cbCountDownEnd;

    // mm:ss (minutes above 99 in full).
    static std::string formatMs(int64_t seconds);

private:
    CountdownCore core_{CountdownCore::Clock::Local, CountdownCore::Tick::Looping};
    int32_t duration_;
    std::shared_ptr<UITextField> txt_;
    std::string prefix_;
};

}  // namespace vt
