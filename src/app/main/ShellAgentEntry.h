#pragma once
// The game's way to the launcher's classes by qualified name, through the class space the launcher handed to
// the module when it loaded it. A found class is cached; a name the program does not define raises
// ShellClassNotFound to the caller (the game started by itself has no launcher, so every lookup raises).
#include <memory>
#include <stdexcept>
#include <string>

#include "app/main/PlatformTopUpBillInfo.h"
#include "platform/runtime/ClassSpace.h"

namespace vt {

class ShellClassNotFound : public std::runtime_error {
public:
    explicit ShellClassNotFound(const std::string& name) : std::runtime_error("class not found: " + name) {}
};

class ShellAgentEntry {
public:
    // The launcher's space (the module's entry sets it); none for the game started by itself.
    static void setSpace(runtime::ClassSpace* space);
    static runtime::ClassSpace* space();

    static std::shared_ptr<runtime::ClassRef> getClazz(const std::string& clazzName);

    static std::shared_ptr<runtime::ClassRef> PlatformInitEvent() {
        return getClazz("vt.updater.shell.platform.PlatformInitEvent");
    }
    static std::shared_ptr<runtime::ClassRef> PlatformLoginEvent() {
        return getClazz("vt.updater.shell.platform.PlatformLoginEvent");
    }
    static std::shared_ptr<runtime::ClassRef> PlatformLogoutEvent() {
        return getClazz("vt.updater.shell.platform.PlatformLogoutEvent");
    }
    static std::shared_ptr<runtime::ClassRef> PlatformRegistEvent() {
        return getClazz("vt.updater.shell.platform.PlatformRegistEvent");
    }
    static std::shared_ptr<runtime::ClassRef> PlatformPaymentEvent() {
        return getClazz("vt.updater.shell.platform.PlatformPaymentEvent");
    }
    static std::shared_ptr<runtime::ClassRef> PlatformBindAccountEvent() {
        return getClazz("vt.updater.shell.platform.PlatformBindAccountEvent");
    }
    static std::shared_ptr<PlatformTopUpBillInfo> createPlatformTopUpBillInfoObject() {
        return std::static_pointer_cast<PlatformTopUpBillInfo>(getClazz(PlatformTopUpBillInfo::CLASS_NAME)->create());
    }

    static void resetForTests();
};

}  // namespace vt
