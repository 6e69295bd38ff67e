/*
 * Forwards notification calls, by method name and as text arguments, to a class reference that the
 * constructor looks up through ShellAgentEntry. The object is made by the first instance() call
 * and looks the class up only then, so the class space has to be set before that call; a failed
 * lookup is not repeated until resetForTests drops the object.
 */
#include "app/main/LocalNotificationControllerShell.h"

#include "app/main/ShellAgentEntry.h"
#include "core/base/Utility.h"

namespace vt {

namespace {
std::unique_ptr<LocalNotificationControllerShell>& slot() {
    static std::unique_ptr<LocalNotificationControllerShell> s;
    return s;
}
}  // namespace

LocalNotificationControllerShell& LocalNotificationControllerShell::instance() {
    // Built with new because the constructor is private, which std::make_unique could not reach.
    if (!slot()) slot().reset(new LocalNotificationControllerShell());
    return *slot();
}

void LocalNotificationControllerShell::resetForTests() { slot().reset(); }

LocalNotificationControllerShell::LocalNotificationControllerShell() {
    try {
        // getClazz throws for an unknown name; the catch below leaves wrapper_ null, which is the
        // state the other methods test.
        wrapper_ = ShellAgentEntry::getClazz(WRAPPER_CLASS);
    } catch (const ShellClassNotFound&) {
        Utility::debug(std::string("vt.updater.logic.LocalNotificationControllerShell"),
                       std::string("no wrapper class ") + WRAPPER_CLASS);
    }
}

bool LocalNotificationControllerShell::init() {
    if (!wrapper_) return false;
    wrapper_->call("subscribe", {"alert", "badge", "sound"});
    wrapper_->call("instance.init", {});
    return true;
}

void LocalNotificationControllerShell::notify(const std::string& fireTime, int32_t interval, const std::string& body,
                                              int32_t number) {
    // The numbers travel as decimal text, so an interval of 60 arrives as "60".
    if (wrapper_) wrapper_->call("instance.notifyMsg", {fireTime, std::to_string(interval), body, std::to_string(number)});
}

void LocalNotificationControllerShell::cancelAll() {
    if (wrapper_) wrapper_->call("instance.cancelAll", {});
}

}  // namespace vt
