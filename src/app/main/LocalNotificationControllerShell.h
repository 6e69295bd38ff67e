#pragma once
// The game's facade of the launcher's local-notification wrapper, found by class name when the facade is
// made; without it (the game started by itself) init answers false and the other calls do nothing.
#include <memory>
#include <string>

#include "platform/runtime/ClassSpace.h"

namespace vt {

class LocalNotificationControllerShell {
public:
    static constexpr const char* WRAPPER_CLASS = "com.kestova.ext.localnotification.LocalNotificationExt";
    static LocalNotificationControllerShell& instance();

    // Subscribes to the runtime's notifications ("alert", "badge", "sound") and starts the wrapper; false
    // without one.
    bool init();
    // fireTime: the epoch time in milliseconds as decimal digits.
    void notify(const std::string& fireTime, int32_t interval, const std::string& body, int32_t number);
    void cancelAll();

    static void resetForTests();

private:
    LocalNotificationControllerShell();
    std::shared_ptr<runtime::ClassRef> wrapper_;
};

}  // namespace vt
