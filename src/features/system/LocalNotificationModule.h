#pragma once
// Local notifications: none is pending while the game is in the foreground. initLocalNotify (each start of
// the login road) starts the notification facade, cancels what an earlier run left and subscribes the two
// handlers to the application's activate and deactivate events: going to the background schedules every
// record of LocalNotificationContainer, coming back cancels them all. Without the extension nothing is
// subscribed and nothing is ever scheduled or cancelled.
// The single instance is the module's own, so it survives logouts; initialising or starting it again adds
// nothing (each event runs each handler once).
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/main/BaseModule.h"
#include "core/base/Installed.h"
#include "features/system/LocalNotificationContainer.h"
#include "platform/gpu/EventDispatcher.h"

namespace vt {

// Where the application's activate and deactivate events come from: the running stage, unless a test gives a
// dispatcher of its own.
class LocalNotificationEvents : public Installed<LocalNotificationEvents> {
public:
    virtual gpu::EventDispatcher* appEvents();
};

class LocalNotificationModule : public BaseModule {
public:
    static const std::shared_ptr<LocalNotificationModule>& instance();
    ~LocalNotificationModule() override;

    bool initSuccess = false;

    void initDesignData() override;
    void initLocalNotify();

    void onActivate(gpu::Event& e);
    void onDeactivate(gpu::Event& e);

    // Schedules every record of the table (repeating ones first), each fire time at most once.
    void registAllNotification();

    // The fire time of a delayed record (no fixedTime) when the application goes to the background at the
    // device time `now`: now + delay, moved into the record's daily window when it has one.
    static int64_t delayedFireTime(const LocalNotificationData& data, int64_t now);
    // The window end "hh:mm:ss" as its three numbers; none for any other text.
    static std::optional<std::array<int, 3>> parseDayTime(const std::string& text);

    static void resetForTests();

private:
    void registNotification(const LocalNotificationData& data, std::vector<int64_t>& used);
    gpu::EventDispatcher* subscribed_ = nullptr;
    std::weak_ptr<gpu::EventDispatcher> subscribedLife_;
};

}  // namespace vt
