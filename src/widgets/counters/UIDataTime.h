#pragma once
// The device's clock as hh:mm (24-hour), refreshed every 10 seconds.
#include <memory>

#include "core/events/GlobalTimer.h"
#include "display/text/UITextField.h"

namespace vt {

class UIDataTime {
public:
    explicit UIDataTime(std::shared_ptr<UITextField> txt) : txt_(std::move(txt)) {}
    UIDataTime(const UIDataTime&) = delete;
    UIDataTime& operator=(const UIDataTime&) = delete;

    void start();
    void stop() { tick_.reset(); }

private:
    void onTick();
    std::shared_ptr<UITextField> txt_;
    TimerHandle tick_;
};

}  // namespace vt
