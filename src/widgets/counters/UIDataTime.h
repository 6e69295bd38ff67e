#pragma once
// The device's clock as hh:mm (24-hour), refreshed every 10 seconds.
#include <memory>

#include "display/text/UITextField.h"

namespace vt {

class UIDataTime {
public:
    explicit UIDataTime(std::shared_ptr<UITextField> txt) : txt_(std::move(txt)) {}
    ~UIDataTime();
    UIDataTime(const UIDataTime&) = delete;
    UIDataTime& operator=(const UIDataTime&) = delete;

    void start();
    void stop();

private:
    void onTick();
    std::shared_ptr<UITextField> txt_;
};

}  // namespace vt
